#include "strips/common/StripBase.h"

#include "strips/common/HoverCloseController.h"
#include "strips/common/NamedObservers.h"
#include "strips/common/ValueText.h"

StripBase::StripBase(QWidget* parent) : QWidget(parent) {}

StripBase::~StripBase()
{
    // The hover filters read the flags above: they go before the widget part is torn down.
    qDeleteAll(findChildren<HoverCloseController*>(Qt::FindDirectChildrenOnly));
}

NamedObservers* StripBase::observers()
{
    return dynamic_cast<NamedObservers*>(this);
}

StripBase* StripBase::setName(QString name)
{
    setObjectName(name);
    if (NamedObservers* parts = observers())
        parts->setObserverNames(name);
    return this;
}

StripBase* StripBase::setDefaultName(QString name)
{
    mDefaultName = name;
    return this;
}

StripBase* StripBase::setSaveNotify(bool on)
{
    mSaveNotify = on;
    return this;
}

StripBase* StripBase::setEnableFlag(bool on)
{
    mEnabled = on;
    return this;
}

StripBase* StripBase::setClosable(bool on)
{
    mClosable = on;
    return this;
}

StripBase* StripBase::setSendEnabled(bool on)
{
    mSendEnabled = on;
    return this;
}

StripBase* StripBase::setChannelEnabled(bool enabled)
{
    if (enabled != mEnabled)
        reportSoloForEnable(enabled);
    mEnabled = enabled;
    if (mSaveNotify)
        emitAttribute(enableEchoAttribute(), ValueText::ofBool(enabled));
    pushStateToDevice();
    return this;
}

void StripBase::reportSoloForEnable(bool) {}

QString StripBase::enableEchoAttribute() const
{
    return QStringLiteral("Save_Enable");
}

void StripBase::emitAttribute(const QString& attribute, const QString& value)
{
    emit attributeChanged(objectName(), attribute, value);
}

void StripBase::saveAttribute(const QString& key, const QVariant& value)
{
    if (NamedObservers* parts = observers())
        parts->saveValue(key, value);
    if (mSaveNotify)
        emitAttribute(QStringLiteral("Save_") + key, ValueText::ofStored(value));
}

void StripBase::echoStored(const QString& key, StripValueType type)
{
    NamedObservers* parts = observers();
    if (!parts)
        return;
    emitAttribute(QStringLiteral("Save_") + key, ValueText::ofStored(parts->loadTyped(key, type)));
}

void StripBase::runWorkspaceLoad(const StripLoadPlan& plan)
{
    NamedObservers* parts = observers();
    if (plan.resetLastSent)
        plan.resetLastSent();
    if (!plan.keepSendFlag)
        mSendEnabled = false;
    if (parts && !parts->hasWorkspaceMarker() && parts->hasBoundWorkspace()) {
        parts->saveValue(objectName(), true);
        parts->saveValue(QStringLiteral("ChannelName"), mDefaultName);
        if (plan.firstLoadOrder.isEmpty()) {
            for (const StripKey& entry : plan.keys)
                parts->saveValue(entry.key, entry.firstValue);
        } else {
            for (const QString& key : plan.firstLoadOrder)
                if (const StripKey* entry = plan.find(key))
                    parts->saveValue(entry->key, entry->firstValue);
        }
    }
    if (plan.afterFirstLoad)
        plan.afterFirstLoad();
    if (plan.apply)
        plan.apply();
    if (mSaveNotify && parts) {
        emitAttribute(QStringLiteral("Save_ChannelName"), parts->loadText(QStringLiteral("ChannelName")));
        emitAttribute(enableEchoAttribute(), ValueText::ofBool(mEnabled));
        if (plan.echo) {
            plan.echo();
        } else if (plan.echoKeys.isEmpty()) {
            for (const StripKey& entry : plan.keys)
                echoStored(entry.key, entry.type);
        } else {
            for (const QString& key : plan.echoKeys)
                if (const StripKey* entry = plan.find(key))
                    echoStored(entry->key, entry->type);
        }
    }
    if (!plan.keepSendFlag)
        mSendEnabled = true;
    if (plan.pushAtEnd)
        plan.pushAtEnd();
    else
        pushStateToDevice();
}
