#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

#include "strips/common/StripLoadPlan.h"

class NamedObservers;

// What every strip family shares: the default name, the four flags (enabled, closable,
// send-enabled, save-notify, all off when built), the upward attribute report, the
// workspace write with its "Save_" echo, enabling and disabling the channel, and the
// workspace load sequence driven by a StripLoadPlan.
//
// The family bases (Solo for the input and mixer strips, LoopbackBase, OriginBase,
// OutputBase, the effect strip base) derive from it and give the setters their own
// return type. A concrete strip also derives from NamedObservers, which the base finds
// by a cross-cast when it names the strip or writes a value.
class StripBase : public QWidget
{
    Q_OBJECT

public:
    explicit StripBase(QWidget* parent = nullptr);
    ~StripBase() override;

    // Object name and the names of both observer parts (the workspace group).
    StripBase* setName(QString name);
    StripBase* setDefaultName(QString name);
    StripBase* setSaveNotify(bool on);
    StripBase* setEnableFlag(bool on);
    StripBase* setClosable(bool on);
    StripBase* setSendEnabled(bool on);

    // Stores the flag, reports the solo change where the family counts solos, echoes the
    // enable when save-notify is on, then pushes; the echo and the push also happen when
    // the value did not change.
    StripBase* setChannelEnabled(bool enabled);

    QString defaultName() const { return mDefaultName; }
    bool isChannelEnabled() const { return mEnabled; }
    bool isClosable() const { return mClosable; }
    bool isSendEnabled() const { return mSendEnabled; }
    bool isSaveNotify() const { return mSaveNotify; }

    // Sends what differs from the last-sent values (nothing while sending is off).
    virtual void pushStateToDevice() = 0;

    // Writes key = value into the strip's group, then echoes "Save_" + key when
    // save-notify is on (bools as "1"/"0", everything else as its text).
    void saveAttribute(const QString& key, const QVariant& value);

    // The workspace part of the strip (null for a strip without one).
    NamedObservers* observers();

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    // Called by setChannelEnabled before the flag changes, only when it changes.
    virtual void reportSoloForEnable(bool enabled);
    // Attribute of the enable echo: "Save_Enable" unless the family keys it per bus.
    virtual QString enableEchoAttribute() const;

    // The load sequence: last-sent reset, sending off, marker test and first-load
    // writes (no echo), apply, echoes, sending on, push.
    void runWorkspaceLoad(const StripLoadPlan& plan);
    // Its steps for a strip whose load runs them itself. Without the marker (and with a
    // workspace bound): marker = true, "ChannelName" = the default name, then the keys'
    // first-load values, without echoes.
    void writeFirstUse(const QList<StripKey>& keys);
    // With save-notify on: "Save_ChannelName" and the enable echo, then each key's.
    void echoLoad(const QList<StripKey>& keys);

    // Emits ("Save_" + key, text of the stored value) as the strip's echo.
    void echoStored(const QString& key, StripValueType type);

    void emitAttribute(const QString& attribute, const QString& value);

    QString mDefaultName;
    bool mEnabled = false;
    bool mClosable = false;
    bool mSendEnabled = false;
    bool mSaveNotify = false;
};

// The family bases redeclare the flag setters so that they return the family's type.
#define STRIP_BASE_SETTERS(Family)                                                   \
    Family* setDefaultName(QString name)                                             \
    {                                                                                \
        StripBase::setDefaultName(name);                                             \
        return this;                                                                 \
    }                                                                                \
    Family* setSaveNotify(bool on)                                                   \
    {                                                                                \
        StripBase::setSaveNotify(on);                                                \
        return this;                                                                 \
    }                                                                                \
    Family* setEnableFlag(bool on)                                                   \
    {                                                                                \
        StripBase::setEnableFlag(on);                                                \
        return this;                                                                 \
    }                                                                                \
    Family* setClosable(bool on)                                                     \
    {                                                                                \
        StripBase::setClosable(on);                                                  \
        return this;                                                                 \
    }                                                                                \
    Family* setSendEnabled(bool on)                                                  \
    {                                                                                \
        StripBase::setSendEnabled(on);                                               \
        return this;                                                                 \
    }                                                                                \
    Family* setChannelEnabled(bool enabled)                                          \
    {                                                                                \
        StripBase::setChannelEnabled(enabled);                                       \
        return this;                                                                 \
    }                                                                                \
    Family* setName(QString name)                                                    \
    {                                                                                \
        StripBase::setName(name);                                                    \
        return this;                                                                 \
    }
