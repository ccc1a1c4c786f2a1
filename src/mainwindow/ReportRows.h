#pragma once

#include "effects/TypedEffectTable.h"

#include <QDebug>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <array>
#include <bitset>
#include <cstddef>

// What the rows of the windows' report tables say about the value a device report carries,
// and the list of addresses a window takes, made from those rows.
namespace ReportRows {

// The kind of value an address carries.
enum class Kind : quint8
{
    Level,      // a meter level: shown, never stored
    State,      // a state the device tells (availability, battery): shown, never stored
    Switch,     // on or off: any value but 0 is on
    Number,     // a number the control holds to its range
    LinearGain, // a gain as a linear factor (unity 2^25), shown in dB
    Choice      // one of a few codes; any other names no choice
};

// The codes a choice takes.
struct Codes
{
    std::array<qint32, 6> values;
    std::size_t count;

    constexpr bool contains(qint32 value) const
    {
        for (std::size_t i = 0; i < count; ++i)
            if (values[i] == value)
                return true;
        return false;
    }
    QList<qint32> list() const { return QList<qint32>(values.cbegin(), values.cbegin() + count); }
};

// A row's value: its kind and, for a choice, its codes. A choice whose target refuses an
// unknown code itself (an equalizer band's type) is passed on whatever its code.
struct Value
{
    Kind kind;
    const Codes* codes;
    bool targetRefuses = false;

    constexpr bool takes(qint32 value) const
    {
        return kind != Kind::Choice || targetRefuses || !codes || codes->contains(value);
    }
};

constexpr Value kLevel{Kind::Level, nullptr};
constexpr Value kState{Kind::State, nullptr};
constexpr Value kSwitch{Kind::Switch, nullptr};
constexpr Value kNumber{Kind::Number, nullptr};
constexpr Value kLinearGain{Kind::LinearGain, nullptr};
constexpr Value choice(const Codes& codes) { return {Kind::Choice, &codes}; }
// The type codes of an effect whose values are kept per type, as its description lists them.
constexpr Codes typeCodes(const TypedEffectTable& effect)
{
    Codes codes{{}, effect.typeCount};
    const auto listed = effect.codes();
    for (std::size_t i = 0; i < effect.typeCount; ++i)
        codes.values[i] = listed[i];
    return codes;
}
// The type of an equalizer band: 1 to 5 (peaking, low pass, high pass, low shelf, high
// shelf); the dialog refuses any other.
inline constexpr Codes kBandTypeCodes{{1, 2, 3, 4, 5, 0}, 5};
constexpr Value kBandType{Kind::Choice, &kBandTypeCodes, true};
// The value of an equalizer band's parameter: 1 its switch, 2 its type, 3 gain, 4 frequency
// and 5 Q.
constexpr Value bandParameter(int parameter)
{
    return parameter == 1 ? kSwitch : parameter == 2 ? kBandType : kNumber;
}

// One address a window takes, as its tables list it.
struct Address
{
    quint16 address;
    Value value;
    QList<qint32> codes() const { return value.codes ? value.codes->list() : QList<qint32>{}; }
};

// Appends the rows' addresses to list, each address once: an address already listed (by
// another table of the same window) keeps its first entry.
template <class Row, std::size_t N>
void listRows(QList<Address>& list, const std::array<Row, N>& rows)
{
    for (const Row& row : rows) {
        bool listed = false;
        for (const Address& a : std::as_const(list))
            listed = listed || a.address == row.address;
        if (listed || row.address == 0)
            continue;
        list.append({row.address, row.value});
    }
}

// The choices among a list's addresses (the only rows whose values a window refuses
// itself), found by address: one bit per address tells whether one is a choice, so that
// the reports of every other address (meters above all) pass at the cost of a bit test.
class ChoiceIndex
{
public:
    explicit ChoiceIndex(const QList<Address>& list)
    {
        for (const Address& a : list) {
            if (a.value.kind != Kind::Choice || a.value.targetRefuses)
                continue;
            mChoices.append(a);
            mIsChoice.set(a.address);
        }
    }
    const Address* find(quint16 address) const
    {
        if (!mIsChoice.test(address))
            return nullptr;
        for (const Address& a : mChoices)
            if (a.address == address)
                return &a;
        return nullptr;
    }

private:
    std::bitset<65536> mIsChoice;
    QList<Address> mChoices;
};

// The reports a window refused because their value names no choice: each address and value
// is logged once, however often the device reports it.
class RefusedChoices
{
public:
    // Whether the row takes value: anything but a choice, or one of its choices; a value
    // that names no choice is logged (once) for the window named by who.
    bool takes(const char* who, const Address* row, qint32 value)
    {
        if (!row || row->value.takes(value))
            return true;
        const quint16 address = row->address;
        const quint64 key = (quint64(address) << 32) | quint32(value);
        // A device that reports ever new values fills no memory: past a bound, the rest go
        // unlogged, said once.
        if (mLogged.size() >= kMostLogged) {
            if (!mBoundSaid)
                qWarning().noquote() << QStringLiteral("%1 //further values that name no choice are not logged")
                                            .arg(QLatin1String(who));
            mBoundSaid = true;
            return false;
        }
        if (!mLogged.contains(key)) {
            mLogged.insert(key);
            qWarning().noquote() << QStringLiteral("%1 //0x%2: value %3 names no choice; the control keeps its choice")
                                        .arg(QLatin1String(who),
                                             QString::number(address, 16).toUpper().rightJustified(4, QLatin1Char('0')),
                                             QString::number(value));
        }
        return false;
    }

private:
    static constexpr qsizetype kMostLogged = 1024;
    QSet<quint64> mLogged;
    bool mBoundSaid = false;
};

} // namespace ReportRows
