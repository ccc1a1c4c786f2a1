/*
 * Turns a number or address and the raw integer reported with it into a setter call on a dialog or
 * block. Setters that take a send flag get false, so a report is taken over without being sent out
 * again. The two dynamics functions pick out the level readings themselves and leave other numbers
 * to dynamicsValue. A false result means the number was not recognised and no setter ran.
 */
#include "effects/EffectReports.h"

#include "effects/DenoiseS1M1.h"
#include "effects/DynamicsDialog.h"
#include "effects/EffectS1M3.h"
#include "effects/EffectS1M4.h"
#include "effects/EffectS1M5.h"

namespace {

// Parameters 1 to 8, alike on both models.
bool dynamicsValue(DynamicsDialog& dialog, int parameter, qint32 value)
{
    switch (parameter) {
    case 1:
        // Inverted: 0 turns the processor on, any other value turns it off.
        dialog.setSwitch(value == 0, false);
        return true;
    case 2:
        dialog.setThreshold(value, false);
        return true;
    case 3:
        // Reported in tenths: 25 becomes 2.5, where integer division would give 2.
        dialog.setRatio(value / 10.0, false);
        return true;
    case 4:
        dialog.setAttack(value, false);
        return true;
    case 5:
        dialog.setRelease(value, false);
        return true;
    case 6:
        dialog.setGain(value, false);
        return true;
    case 7:
        dialog.setGainAuto(value != 0, false);
        return true;
    case 8:
        dialog.setMix(value, false);
        return true;
    default:
        return false;
    }
}

} // namespace

bool EffectReports::compressorR75(DynamicsDialog& dialog, quint16 address, qint32 value)
{
    // The high byte must match before the low one counts, otherwise 0x4709 would pass for 0x4609.
    if ((address & 0xFF00) != 0x4600)
        return false;
    const int parameter = address & 0xFF;
    switch (parameter) {
    case 0x09:
        dialog.setInputLevel(value);
        return true;
    case 0x0A:
        dialog.setGainReduction(value);
        return true;
    case 0x0C:
        dialog.setOutputBackLevel(value);
        return true;
    case 0x0D:
        dialog.setInputBackLevel(value);
        return true;
    default:
        return dynamicsValue(dialog, parameter, value);
    }
}

bool EffectReports::dynamicsZT40(DynamicsDialog& dialog, int parameter, qint32 value)
{
    // Levels are numbered differently from compressorR75: 9 is gain reduction here but input level
    // there.
    switch (parameter) {
    case 9:
        dialog.setGainReduction(value);
        return true;
    case 10:
        dialog.setInputLevel(value);
        return true;
    case 11:
        dialog.setOutputBackLevel(value);
        return true;
    case 12:
        dialog.setInputBackLevel(value);
        return true;
    default:
        return dynamicsValue(dialog, parameter, value);
    }
}

bool EffectReports::denoiseZT40(DenoiseS1M1& dialog, int parameter, qint32 value)
{
    switch (parameter) {
    case 2:
        dialog.setNoiseReduction(value, false);
        return true;
    case 3:
        // Stored as a change in the dialog would be, so the next load sends it back as it is.
        dialog.setSwitch(value != 0, false);
        return true;
    default:
        return false;
    }
}

bool EffectReports::compactCompressorR75(EffectS1M5& block, quint16 address, qint32 value)
{
    // Whole addresses are compared, so no mask is needed; 0x4603 returns false.
    switch (address) {
    case 0x4601:
        block.setBypass(value != 0, false);
        return true;
    case 0x4602:
        block.setThreshold(float(value), false);
        return true;
    case 0x4606:
        block.setGain(float(value), false);
        return true;
    default:
        return false;
    }
}

bool EffectReports::noiseReductionR75(EffectS1M3& block, quint16 address, qint32 value)
{
    // The block itself decides whether the address is known.
    return block.reportFrame(address, value);
}

bool EffectReports::reverbR75(EffectS1M4& block, quint16 address, qint32 value)
{
    return block.reportFrame(address, value);
}
