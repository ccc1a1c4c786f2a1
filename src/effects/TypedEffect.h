#pragma once

#include "effects/TypedEffectTable.h"
#include "strips/common/LastSentFloat.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

class WorkspaceObserver;

// The rule of an effect whose values are kept per effect type (noise reduction, reverb),
// written once for every panel that shows one: each type has its own workspace key for
// every value, and "Bypass" is a type of its own that turns the effect off.
//
// The owner gives the effect's description (TypedEffectTable: the types, the keys, the
// values in the order they are sent) and the hooks by which it shows the effect; the rule
// keeps the current type, the type Bypass returns to and what was last sent per value and
// type, and reads and writes the owner's workspace group.
// - The device holds the state, one value of each kind whatever the type: a reported type
//   becomes the current one, a reported value is shown (held to its control) and stored as
//   shown for the current type, and counts as what the device holds; nothing is sent back.
// - A type the user chooses, or a load applies, shows the values kept for it and sends
//   them after the type, so that screen, workspace and device agree.
// - A value the user sets is stored for the current type and sent when it differs from
//   what was last sent for it.
// - While bypassed the disabled dials show the values of the type Bypass returns to, and
//   those are what a load sends after the type; a value the device reports while bypassed
//   belongs to no type and changes neither the dials nor the workspace. Bypass returns to
//   the last other type chosen, reported or loaded, which the workspace keeps while it
//   holds Bypass.
// - A load that applies nothing leaves the type unknown until the device reports it; the
//   device answers in address order, so values may come before their type. Those are kept
//   and taken for the type once it comes (shown, stored, counted as what the device holds),
//   or dropped when it is Bypass or the type is set otherwise first.
// - Nothing stored (no workspace bound, a key missing or holding no finite number) is told
//   apart from a stored value: the type reads as Bypass and a value as the description says
//   (its first-use value on the R75), never as a type "0".
class TypedEffect
{
public:
    using Table = TypedEffectTable;

    // How the owner shows the effect; every hook works silently.
    struct View
    {
        std::function<void(const QString& type)> showType; // type buttons, pictures, Bypass checked
        std::function<void(bool on)> enableDials;
        // Sets the control of value index, held to its range; returns what it shows.
        std::function<double(int index, double value)> showValue;
        std::function<void(const QString& attribute, const QString& value)> emitAttribute;
    };

    TypedEffect(const Table& table, WorkspaceObserver& store, View view);

    // What observer holds under key: nothing when no workspace is bound or the key is missing.
    static std::optional<QVariant> stored(WorkspaceObserver& observer, const QString& key);
    // Value index of type as observer keeps it: the stored number read as the description
    // says (whole, float or double), or when nothing is stored what the description reads
    // then (the first-use value, or 0); 0 for a type the description does not list.
    static double savedValue(const Table& table, WorkspaceObserver& observer, int index, const QString& type);
    // The keys a first load writes where missing, with their values: the type (Bypass) and
    // every value of each type a button offers.
    static QList<std::pair<QString, QVariant>> firstUseValues(const Table& table);

    const Table& table() const { return mTable; }
    QString currentType() const { return mCurrentType; }
    QString lastType() const { return mLastType; }
    // The type whose values the dials show and a load sends: the current one, or while
    // bypassed the type the effect returns to.
    QString valuesType() const;
    // The type the workspace holds ("Bypass" when it holds none).
    QString storedType() const;
    double savedValue(int index, const QString& type) const;

    // The user's choice of a type: the dials show the values kept for it, and the type is
    // sent, then (but for Bypass) those values. Choosing the current type changes nothing.
    void choose(const QString& type);
    // The user's BYPASS button: on selects Bypass, off the type it returns to.
    void bypassClicked(bool on);
    // A device report of the type; with restore the dials show the values kept for it.
    void report(const QString& type, bool restore);
    // A device report of value index for the current type; while a load awaits the type,
    // kept for the type the device reports next.
    void reportValue(int index, double value);
    // A device frame: the type's address or a value's (scaled as the device carries it);
    // false for any other address.
    bool reportFrame(quint16 address, qint32 value);
    // The user set value index: shown (held to its control) and stored for the current
    // type; where send is on, sent when it differs from what was last sent for it.
    void userValue(int index, double value, bool send = true);

    // A workspace load: first the type Bypass returns to, as the workspace keeps it, and the
    // shown state (Bypass, dials disabled and showing that type's values, nothing stored or sent) ...
    void beginLoad();
    // ... then, where the load applies the stored state, the stored type and its values
    // shown ...
    void applyLoad();
    // ... and sent: the type, then every value the dials show.
    void sendLoad();

    // The type the workspace holds, when it is not the current one, becomes current as a
    // load applies it, and is sent (the values then go with sendChanged).
    void adoptStoredType();
    // Sends each value the dials show that differs from what was last sent for it.
    void sendChanged();

private:
    int valueCount() const { return int(mTable.valueCount); }
    bool hasKeys(const QString& type) const { return mTable.hasType(type); }
    QString bypass() const { return mTable.bypassName(); }
    QString key(int index, const QString& type) const { return mTable.key(std::size_t(index), type); }
    std::optional<QString> storedText(const QString& key) const;
    void takeType(const QString& type, bool restore);
    void takeValue(int index, double value);
    void takeLastValuesForBypass();
    void keepLastType();
    void showValues(const QString& type);
    void sendValue(int index, double value);
    // Sends every value the dials show, whatever was sent before.
    void sendAll();
    // Sends the values the dials show: all, or only those that differ from what was last sent.
    void sendValues(bool onlyChanged);
    void resetSent();
    void save(const QString& key, Table::Store store, double value);

    const Table& mTable;
    WorkspaceObserver& mStore;
    View mView;
    QString mLastType;
    QString mCurrentType;
    QList<QHash<QString, LastSentFloat>> mSent;
    // Set from a load that applies nothing until a type is reported, chosen or applied; the
    // values reported meanwhile, by index.
    bool mAwaitingType = false;
    QHash<int, double> mEarlyValues;
};
