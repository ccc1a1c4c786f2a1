#pragma once

#include <QString>
#include <QWidget>

// Base of the effect strips, blocks and panels: the one upward report (attributeChanged),
// a default channel label by which the page sections find the strip, and four switches
// set by the owners: enable, closable, send-enabled and save-notify. Every setter returns
// the strip so that owners configure it in one chain.
class EffectBase : public QWidget
{
    Q_OBJECT

public:
    explicit EffectBase(QWidget* parent = nullptr);
    ~EffectBase() override;

    EffectBase& setDefaultName(QString label);
    EffectBase& setSaveNotify(bool on);
    EffectBase& setEnableFlag(bool on);
    EffectBase& setChannelEnabled(bool on);
    EffectBase& setClosable(bool on);
    EffectBase& setSendEnabled(bool on);
    // Object name, and the names of the observer parts of the deriving strip.
    EffectBase& setName(QString name);

    QString defaultName() const { return mDefaultName; }
    bool isChannelEnabled() const { return mEnable; }
    bool isClosable() const { return mClosable; }
    bool isSendEnabled() const { return mSendEnabled; }
    bool saveNotify() const { return mSaveNotify; }

    // Emits every device attribute whose value differs from the one last emitted.
    virtual void pushStateToDevice() = 0;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    // Called by setName after the object name; strips with observer parts name them here.
    virtual void applyObserverNames(const QString& name) { Q_UNUSED(name); }

    QString mDefaultName;
    bool mEnable = false;
    bool mClosable = false;
    bool mSendEnabled = false;
    bool mSaveNotify = false;
};
