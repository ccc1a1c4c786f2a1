#include "effects/EffectBase.h"

EffectBase::EffectBase(QWidget* parent) : QWidget(parent)
{
}

EffectBase::~EffectBase() = default;

EffectBase& EffectBase::setDefaultName(QString label)
{
    mDefaultName = label;
    return *this;
}

EffectBase& EffectBase::setSaveNotify(bool on)
{
    mSaveNotify = on;
    return *this;
}

EffectBase& EffectBase::setEnableFlag(bool on)
{
    mEnable = on;
    return *this;
}

EffectBase& EffectBase::setChannelEnabled(bool on)
{
    mEnable = on;
    if (mSaveNotify)
        emit attributeChanged(objectName(), QStringLiteral("Save_Enable"), on ? QStringLiteral("1") : QStringLiteral("0"));
    pushStateToDevice();
    return *this;
}

EffectBase& EffectBase::setClosable(bool on)
{
    mClosable = on;
    return *this;
}

EffectBase& EffectBase::setSendEnabled(bool on)
{
    mSendEnabled = on;
    return *this;
}

EffectBase& EffectBase::setName(QString name)
{
    setObjectName(name);
    applyObserverNames(name);
    return *this;
}
