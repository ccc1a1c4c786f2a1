#pragma once

#include <QList>
#include <QString>

class QObject;

// What the simplified pages send to the device under other object names:
//   - Mobile "Output_LB12" (recording): an attribute beginning with "GAIN" goes out as
//     ("Loopback_A", the same attribute, linear gain), "MUTE" as ("Loopback_A", "MUTE", v);
//   - Mobile "Input_PB12" (playback 1/2): an attribute beginning with "GAIN" goes out as
//     ("Loopback_B", "GAINLeft", linear) then ("Loopback_B", "GAINRight", linear), "MUTE"
//     as ("Loopback_B", "MUTE", v);
//   - Easy "Mixer_PB12"/"Mixer_PB34": a cell report "GainMLCL", "GainMLCR", "GainMRCL" or
//     "GainMRCR" goes to the mixer as ("MixA_" + cell, "0"), then ("MixB_" + cell, v) and
//     ("MixC_" + cell, v): the recording loopback takes Mix A, so playback stays out of it.
// The loopback registers hold linear gains: the strip's dB text becomes the gain with
// unity 2^25, 0 at or below -90 dB (and for a text that is no number). Everything else
// relays nothing. The caller knows the page: Live and Pro strips of the same names are
// connected to the device directly.
class OriginRelay
{
public:
    enum class Slot
    {
        Loopback, // in_fieldLoopback_attributeChanged
        Mixer     // in_fieldMixer_attributeChanged
    };

    struct DeviceTriple
    {
        Slot slot;
        QString objectName;
        QString attribute;
        QString value;

        bool operator==(const DeviceTriple& other) const
        {
            return slot == other.slot && objectName == other.objectName && attribute == other.attribute &&
                   value == other.value;
        }
    };

    // The device triples for one report of a relayed strip, in sending order.
    static QList<DeviceTriple> deviceTriples(const QString& objectName, const QString& attribute,
                                             const QString& value);

    // The linear gain text for a dB text.
    static QString linearGain(const QString& dB);

    // The name of a slot's method on the device object.
    static const char* slotName(Slot slot);

    // Calls the device object's slot for each triple, directly and in order. Returns the
    // number of triples delivered (a device without the slot takes none).
    static int forward(QObject* device, const QString& objectName, const QString& attribute, const QString& value);
};
