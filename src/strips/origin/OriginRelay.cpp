/*
 * Translates a strip report into the writes the device expects under its own object names, then
 * delivers them. forward asks deviceTriples for the list, which picks the target from the object
 * name and attribute and runs loopback gains through linearGain. It then invokes the slot named by
 * slotName for each triple. No state is kept between calls, so the same report gives the same
 * triples.
 */
#include "strips/origin/OriginRelay.h"

#include "device/AttributeConversion.h"
#include "strips/common/StripKeys.h"

#include <QMetaObject>
#include <QObject>
#include <QStringList>

namespace {
using StripKeys::kMute;
const QString kGainPrefix = QStringLiteral("GAIN");
} // namespace

QString OriginRelay::linearGain(const QString& dB)
{
    // The device map's linear conversion, except that a text that is no number (or not a
    // finite one) means silence rather than unity.
    bool ok = false;
    dB.toDouble(&ok);
    if (!ok)
        return QStringLiteral("0");
    // An empty result from the conversion also ends as "0", so a failed conversion can't raise the
    // level.
    return QString::number(AttributeConversion::linear(dB).value_or(0));
}

QList<OriginRelay::DeviceTriple> OriginRelay::deviceTriples(const QString& objectName, const QString& attribute,
                                                            const QString& value)
{
    if (objectName == QLatin1String("Output_LB12")) {
        const QString device = QStringLiteral("Loopback_A");
        if (attribute.startsWith(kGainPrefix))
            return {{Slot::Loopback, device, attribute, linearGain(value)}};
        if (attribute == kMute)
            return {{Slot::Loopback, device, kMute, value}};
        return {};
    }
    if (objectName == QLatin1String("Input_PB12")) {
        const QString device = QStringLiteral("Loopback_B");
        // A report for one side still sets both: "GAINLeft" alone yields the left and the right
        // triple with one shared value.
        if (attribute.startsWith(kGainPrefix)) {
            const QString linear = linearGain(value);
            return {{Slot::Loopback, device, QStringLiteral("GAINLeft"), linear},
                    {Slot::Loopback, device, QStringLiteral("GAINRight"), linear}};
        }
        if (attribute == kMute)
            return {{Slot::Loopback, device, kMute, value}};
        return {};
    }
    if (objectName == QLatin1String("Mixer_PB12") || objectName == QLatin1String("Mixer_PB34")) {
        static const QStringList cells = {QStringLiteral("GainMLCL"), QStringLiteral("GainMLCR"),
                                          QStringLiteral("GainMRCL"), QStringLiteral("GainMRCR")};
        if (!cells.contains(attribute))
            return {};
        // The value stays dB text here. "GainMLCL" with "-6" becomes MixA_GainMLCL "0",
        // MixB_GainMLCL "-6" and MixC_GainMLCL "-6".
        return {{Slot::Mixer, objectName, QStringLiteral("MixA_") + attribute, QStringLiteral("0")},
                {Slot::Mixer, objectName, QStringLiteral("MixB_") + attribute, value},
                {Slot::Mixer, objectName, QStringLiteral("MixC_") + attribute, value}};
    }
    return {};
}

const char* OriginRelay::slotName(Slot slot)
{
    // The slot is looked up by this text at run time, so renaming it on the device still compiles
    // but delivers nothing.
    return slot == Slot::Loopback ? "in_fieldLoopback_attributeChanged" : "in_fieldMixer_attributeChanged";
}

int OriginRelay::forward(QObject* device, const QString& objectName, const QString& attribute, const QString& value)
{
    if (!device)
        return 0;
    int delivered = 0;
    for (const DeviceTriple& triple : deviceTriples(objectName, attribute, value)) {
        // A direct connection finishes each slot before the next triple starts, which keeps the
        // order. A failed call is just not counted; the remaining triples still go out.
        if (QMetaObject::invokeMethod(device, slotName(triple.slot), Qt::DirectConnection,
                                      Q_ARG(QString, triple.objectName), Q_ARG(QString, triple.attribute),
                                      Q_ARG(QString, triple.value)))
            ++delivered;
    }
    return delivered;
}
