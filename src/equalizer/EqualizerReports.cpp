/*
 * Turns a device frame's address and value into one setter call on an equalizer dialog. Fixed
 * addresses for meters, gains and switches are matched first; what remains of the band page is
 * split into band and parameter and goes to band(), which both R75 methods share. Nothing is kept
 * between calls, and a false result means that no setter was called.
 */
#include "equalizer/EqualizerReports.h"

#include "device/GainIndex.h"
#include "equalizer/EqualizerBase.h"

namespace {

// Gives up to six significant digits without trailing zeros: -35 over 10.0 becomes "-3.5" and 7070
// over 10000.0 becomes "0.707".
QString divided(qint32 value, double divisor)
{
    return QString::number(value / divisor, 'g', 6);
}

} // namespace

bool EqualizerReports::band(EqualizerBase& dialog, int band, int parameter, qint32 value)
{
    if (band < 1 || band > 10)
        return false;
    const QString b = QString::number(band);
    switch (parameter) {
    case 1:
        dialog.setBandAttribute(b, QStringLiteral("Switch"), QString::number(value));
        return true;
    case 2:
        // Types count from 1 in the report and from 0 in the attribute; widening first keeps the
        // subtraction from overflowing at the lowest qint32.
        dialog.setBandAttribute(b, QStringLiteral("Type"), QString::number(qint64(value) - 1));
        return true;
    case 3:
        dialog.setBandAttribute(b, QStringLiteral("Gain"), divided(value, 10.0));
        return true;
    case 4:
        dialog.setBandAttribute(b, QStringLiteral("Freq"), QString::number(value));
        return true;
    case 5:
        dialog.setBandAttribute(b, QStringLiteral("Q"), divided(value, 10000.0));
        return true;
    default:
        return false;
    }
}

bool EqualizerReports::outputR75(EqualizerBase& dialog, quint16 address, qint32 value)
{
    switch (address) {
    case 0x6301:
        dialog.setMeterInputLeft(value);
        return true;
    case 0x6401:
        dialog.setMeterInputRight(value);
        return true;
    case 0x6403:
        dialog.setGainOutputLeft(dbFromGainIndexBoost(value));
        return true;
    case 0xAB0B:
        dialog.setMeterOutputLeft(value);
        return true;
    case 0xAB0C:
        dialog.setMeterOutputRight(value);
        return true;
    case 0xAB0F:
        dialog.setSwitch(value != 0, false);
        return true;
    case 0xAB14:
        dialog.setGainInputLeft(float(value));
        return true;
    default:
        break;
    }
    // The second hex digit is the band and the low byte the parameter: 0xA203 is the gain of band
    // 2. An 0xAB address not matched above gives band 11, which band() refuses.
    if ((address & 0xF000) == 0xA000)
        return band(dialog, (address >> 8) & 0xF, address & 0xFF, value);
    return false;
}

bool EqualizerReports::inputsR75(EqualizerBase& in1, EqualizerBase& in2, quint16 address, qint32 value)
{
    switch (address) {
    case 0x2101:
        in1.setMeterInputLeft(value);
        return true;
    case 0x2201:
        in2.setMeterInputLeft(value);
        return true;
    case 0x9B0B:
        in1.setMeterOutputLeft(value);
        return true;
    case 0x9B0C:
        in2.setMeterOutputLeft(value);
        return true;
    case 0x9B0F:
        in1.setSwitch(value != 0, false);
        return true;
    case 0x9B10:
        in2.setSwitch(value != 0, false);
        return true;
    case 0x9B12:
        in1.setGainOutputLeft(float(value));
        return true;
    case 0x9B13:
        in2.setGainOutputLeft(float(value));
        return true;
    default:
        break;
    }
    if ((address & 0xF000) == 0x9000) {
        const int b = (address >> 8) & 0xF;
        const int p = address & 0xFF;
        // The inputs share each band's page, in2's parameters lying 5 higher: 0x9307 is parameter
        // 2, the type, of band 3 on in2.
        if (p >= 1 && p <= 5)
            return band(in1, b, p, value);
        if (p >= 6 && p <= 10)
            return band(in2, b, p - 5, value);
    }
    return false;
}
