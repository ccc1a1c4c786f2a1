#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

// One equalizer band as the equalizer widgets pass it around.
struct EqWidgetItemData
{
    // Bits of `changed`: what the last user action changed.
    enum ChangedBit : quint8
    {
        ChangedType = 1,
        ChangedGain = 2,
        ChangedFreq = 4,
        ChangedQ = 8,
        ChangedSwitch = 16
    };

    int index = 1;
    // Filter type as the decimal text of its number: "0" peaking ... "4" highshelf.
    QString type;
    float gain = 0.0f;
    float freq = 0.0f;
    float q = 0.0f;
    bool enabled = false;
    quint8 changed = 0;

    // Type, gain, frequency, Q and switch; the band number and the mask are not compared.
    bool operator==(const EqWidgetItemData& other) const;
    bool operator!=(const EqWidgetItemData& other) const { return !(*this == other); }

    // (attribute, value) for each bit set in `changed`, in the order Type, Gain, Freq, Q,
    // Switch; numbers with six significant digits.
    QList<QPair<QString, QString>> changedAttributes() const;
    // The five attributes of the band, in that order.
    QList<QPair<QString, QString>> allAttributes() const;

    // The record of a band the editor has no values for.
    static EqWidgetItemData defaultRecord(int index);
};

Q_DECLARE_METATYPE(EqWidgetItemData)
