/*
 * Finds the device addresses that an attribute change writes to, and the values for them. frames
 * scans the rows of one table and converts the text once per target, through choose for name
 * tables and through convert for the rest. mixerFrames and eqBandFrames need no row per cell or
 * band: they compose the address from a block, a group and a channel or parameter number.
 * equalizerFrames picks between a table and the band rule.
 */
#include "device/AttributeMap.h"

#include "device/AttributeConversion.h"

AttributeMap::AttributeMap(std::initializer_list<Row> rows) : mRows(rows) {}

AttributeMap::AttributeMap(QList<Row> rows) : mRows(std::move(rows)) {}

bool AttributeMap::isWorkspaceOnly(const QString& attribute)
{
    // Only this exact prefix counts: "Save_x" qualifies, while "Save preset1" with a blank does
    // not and can still be mapped to an address.
    return attribute.startsWith(QLatin1String("Save_"));
}

std::optional<qint32> AttributeMap::choose(const QList<Choice>& choices, const QString& text,
                                           std::optional<qint32> otherChoice)
{
    for (const Choice& choice : choices) {
        if (text == QLatin1String(choice.text)) {
            return choice.value;
        }
    }
    // With a fallback value an unlisted text is still sent, as that value; with nullopt it sends
    // nothing.
    return otherChoice;
}

std::optional<qint32> AttributeMap::convert(Conversion conversion, const QString& value)
{
    switch (conversion) {
    case Conversion::Int:
        return AttributeConversion::toInt(value);
    case Conversion::Not:
        return AttributeConversion::inverted(value);
    case Conversion::One:
        return 1;
    case Conversion::PlusOne:
        return AttributeConversion::plusOne(value);
    case Conversion::X10:
        return AttributeConversion::scaled(value, 10.0);
    case Conversion::X100:
        return AttributeConversion::scaled(value, 100.0);
    case Conversion::X10000:
        return AttributeConversion::scaled(value, 10000.0);
    case Conversion::Trunc:
        return AttributeConversion::scaled(value, 1.0);
    case Conversion::Lin:
        return AttributeConversion::linear(value);
    case Conversion::Boost:
        return AttributeConversion::boostIndex(value);
    case Conversion::Unity:
        return AttributeConversion::unityIndex(value);
    case Conversion::Choice:
        // The name table belongs to the row, which is not known here; frames handles this case
        // through choose and does not call convert for it.
        break;
    }
    return std::nullopt;
}

QList<AttributeMap::Frame> AttributeMap::frames(const QString& objectName, const QString& attribute,
                                                const QString& value) const
{
    for (const Row& row : mRows) {
        // Because the first match returns, a row with an empty objects list must stand after rows
        // for single objects with the same attribute, or it hides them.
        if (row.attribute != attribute || (!row.objects.isEmpty() && !row.objects.contains(objectName))) {
            continue;
        }
        QList<Frame> result;
        for (const Target& target : row.targets) {
            const std::optional<qint32> converted = target.conversion == Conversion::Choice
                                                        ? choose(row.choices, value, row.otherChoice)
                                                        : convert(target.conversion, value);
            if (!converted) {
                // One target without a value also drops the frames already gathered, so a change
                // yields frames for all its addresses or for none.
                return {};
            }
            result.append({target.address, *converted});
        }
        return result;
    }
    return {};
}

QList<AttributeMap::Frame> AttributeMap::mixerFrames(int block, const QList<Bus>& buses, const QList<Choice>& channels,
                                                     const QString& objectName, const QString& attribute,
                                                     const QString& value)
{
    const Bus* bus = nullptr;
    for (const Bus& candidate : buses) {
        // The name may stand anywhere in the attribute and the first hit wins, so a bus whose name
        // is contained in another's must be listed after it.
        if (attribute.contains(QLatin1String(candidate.name))) {
            bus = &candidate;
            break;
        }
    }
    if (!bus) {
        return {};
    }
    static const char* const cells[] = {"GainMLCL", "GainMLCR", "GainMRCL", "GainMRCR"};
    const char* cell = nullptr;
    for (const char* candidate : cells) {
        if (attribute.contains(QLatin1String(candidate))) {
            cell = candidate;
            break;
        }
    }
    if (!cell) {
        return {};
    }
    const QString cellName = QLatin1String(cell);
    // The cell name holds the bus side first and the strip's channel last. On block 0x3000 with
    // MixB at left group 3, "MixB_GainMRCL" for "Mixer_IN12" is the right side, group 4, and looks
    // up "Mixer_IN12L", channel 9: the address is 0x3409.
    const int group = cellName.startsWith(QLatin1String("GainML")) ? bus->leftGroup : bus->leftGroup + 1;
    const QString channelName = objectName + (cellName.endsWith(QLatin1String("CL")) ? "L" : "R");
    // 0 stands for an unknown channel, so the entries of the channel table must be numbered from
    // 1.
    const int channel = choose(channels, channelName, 0).value_or(0);
    if (channel == 0) {
        return {};
    }
    return {{block | (group << 8) | channel, AttributeConversion::toInt(value)}};
}

QList<AttributeMap::Frame> AttributeMap::equalizerFrames(const AttributeMap& globalMap,
                                                         const QList<Equalizer>& equalizers,
                                                         const QList<Choice>& parameters, const QString& objectName,
                                                         const QString& attribute, const QString& value)
{
    if (!objectName.contains(QLatin1Char('@'))) {
        return globalMap.frames(objectName, attribute, value);
    }
    return eqBandFrames(equalizers, parameters, objectName, attribute, value);
}

QList<AttributeMap::Frame> AttributeMap::eqBandFrames(const QList<Equalizer>& equalizers,
                                                      const QList<Choice>& parameters, const QString& objectName,
                                                      const QString& attribute, const QString& value)
{
    const QStringList parts = objectName.split(QLatin1Char('@'));
    // This method can be called directly, without the "@" check of equalizerFrames, so the access
    // to parts.at(1) is guarded here. Parts after the second are ignored.
    if (parts.size() < 2) {
        return {};
    }
    const Equalizer* equalizer = nullptr;
    for (const Equalizer& candidate : equalizers) {
        if (parts.at(0) == QLatin1String(candidate.name)) {
            equalizer = &candidate;
            break;
        }
    }
    if (!equalizer) {
        return {};
    }
    std::optional<qint32> converted;
    if (attribute == QLatin1String("Switch")) {
        converted = AttributeConversion::toInt(value);
    } else if (attribute == QLatin1String("Type")) {
        converted = AttributeConversion::plusOne(value);
    } else if (attribute == QLatin1String("Gain")) {
        converted = AttributeConversion::scaled(value, 10.0);
    } else if (attribute == QLatin1String("Freq")) {
        converted = AttributeConversion::scaled(value, 1.0);
    } else if (attribute == QLatin1String("Q")) {
        converted = AttributeConversion::scaled(value, 10000.0);
    } else {
        return {};
    }
    const int group = AttributeConversion::eqBandGroup(parts.at(1));
    if (!converted || group == 0) {
        return {};
    }
    QList<Frame> result;
    // Each letter of sides gives one frame, all with the same value. For "EQ_HP@3", "Gain" and
    // "-2.5" with block 0xA000 and sides "LR", LGain is 3 and RGain is 8, giving 0xA303 and
    // 0xA308, both with -25.
    for (const char* side = equalizer->sides; *side; ++side) {
        const int parameter = choose(parameters, QLatin1Char(*side) + attribute, 0).value_or(0);
        result.append({equalizer->block | group | parameter, *converted});
    }
    return result;
}
