/*
 * Compares band records and turns them into the (attribute, value) texts that are sent on, either
 * all five or those marked in the mask.
 */
#include "equalizer/EqWidgetItemData.h"

#include "strips/common/ValueText.h"

namespace {

// Registered during static initialisation, so the type is known to Qt by name, as queued signals
// need.
const int kItemDataRegistered = qRegisterMetaType<EqWidgetItemData>("EqWidgetItemData");

} // namespace

bool EqWidgetItemData::operator==(const EqWidgetItemData& other) const
{
    return type == other.type && gain == other.gain && freq == other.freq && q == other.q &&
           enabled == other.enabled;
}

QList<QPair<QString, QString>> EqWidgetItemData::changedAttributes() const
{
    Q_UNUSED(kItemDataRegistered);
    QList<QPair<QString, QString>> pairs;
    const QList<QPair<QString, QString>> all = allAttributes();
    // Bit n of the mask stands for entry n of allAttributes, so the enum and that list must keep
    // the same order. A mask of 3 gives Type and Gain.
    for (int bit = 0; bit < 5; ++bit) {
        if (changed & (1 << bit))
            pairs.append(all.at(bit));
    }
    return pairs;
}

QList<QPair<QString, QString>> EqWidgetItemData::allAttributes() const
{
    return {{QStringLiteral("Type"), type},
            {QStringLiteral("Gain"), ValueText::ofNumber(gain)},
            {QStringLiteral("Freq"), ValueText::ofNumber(freq)},
            {QStringLiteral("Q"), ValueText::ofNumber(q)},
            {QStringLiteral("Switch"), enabled ? QStringLiteral("1") : QStringLiteral("0")}};
}

// Leaves the type unset; EqWidgetIem's constructor puts "0" in its place for a new row.
EqWidgetItemData EqWidgetItemData::defaultRecord(int index)
{
    EqWidgetItemData data;
    data.index = index;
    data.type = QString();
    data.gain = 0.0f;
    data.freq = 632.0f;
    data.q = 0.7f;
    data.enabled = false;
    data.changed = 0;
    return data;
}
