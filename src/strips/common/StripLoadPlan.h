#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// How a stored value is read back and echoed.
enum class StripValueType
{
    Bool,
    Int,
    Float,
    Text
};

// One workspace key of a strip: its name, the value a first load writes, its type.
struct StripKey
{
    QString key;
    QVariant firstValue;
    StripValueType type = StripValueType::Int;
};

// A strip's workspace load: the ordered key table plus the hooks where the families
// differ. StripBase::runWorkspaceLoad runs it:
//   1. resetLastSent; sending off;
//   2. no marker: marker = true, then "ChannelName" = default name and the first-load
//      values in firstLoadOrder (the table order when empty), each only where the group
//      lacks it, without echoes;
//   3. afterFirstLoad (the mixer strips' other-bus step);
//   4. apply: the controls take the stored values silently;
//   5. save-notify on: "Save_ChannelName", the enable echo, then the keys' echoes in
//      echoKeys order (the table order when empty);
//   6. sending on, push (pushAtEnd where set, else the strip's pushStateToDevice).
// A strip whose load goes otherwise runs the steps it has itself (StripBase's
// writeFirstUse and echoLoad).
struct StripLoadPlan
{
    QList<StripKey> keys;
    QStringList firstLoadOrder;
    QStringList echoKeys;
    std::function<void()> resetLastSent;
    std::function<void()> afterFirstLoad;
    std::function<void()> apply;
    std::function<void()> pushAtEnd;

    // The keys in firstLoadOrder, and in echoKeys order (the table order when empty);
    // names the table lacks are passed over.
    QList<StripKey> firstLoadKeys() const { return ordered(firstLoadOrder); }
    QList<StripKey> echoedKeys() const { return ordered(echoKeys); }

private:
    QList<StripKey> ordered(const QStringList& order) const
    {
        if (order.isEmpty())
            return keys;
        QList<StripKey> list;
        for (const QString& key : order)
            for (const StripKey& entry : keys)
                if (entry.key == key) {
                    list.append(entry);
                    break;
                }
        return list;
    }
};
