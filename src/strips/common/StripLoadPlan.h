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
//   2. no marker: marker = true, "ChannelName" = default name, then the first-load
//      values in firstLoadOrder (the table order when empty), without echoes;
//   3. afterFirstLoad (the mixer strips' other-bus step);
//   4. apply: the controls take the stored values silently;
//   5. save-notify on: "Save_ChannelName", the enable echo, then echo where set, else
//      echoKeys (the table order when empty);
//   6. sending on, push (pushAtEnd where set, else the strip's pushStateToDevice).
// With keepSendFlag (strips whose push ignores the sending flag) steps 1 and 6 leave the
// flag as it is.
struct StripLoadPlan
{
    QList<StripKey> keys;
    QStringList firstLoadOrder;
    QStringList echoKeys;
    std::function<void()> resetLastSent;
    std::function<void()> afterFirstLoad;
    std::function<void()> apply;
    std::function<void()> pushAtEnd;
    // The echoes after the enable echo, for strips that echo under other names.
    std::function<void()> echo;
    bool keepSendFlag = false;

    const StripKey* find(const QString& key) const
    {
        for (const StripKey& entry : keys)
            if (entry.key == key)
                return &entry;
        return nullptr;
    }
};
