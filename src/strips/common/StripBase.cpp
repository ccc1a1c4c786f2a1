/*
 * Carries a strip's values along two routes: into the workspace through its NamedObservers part,
 * and outward through attributeChanged, stamped with the object name. The derived strip's
 * pushStateToDevice covers the device side. The name must be set before a load, because it tags
 * the signals and is also the key under which first use is recorded. A load fills missing values
 * before the controls read them, then echoes, then pushes.
 */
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
    // The cast follows the dynamic type, so it gives null while StripBase's own constructor or
    // destructor runs, even for a strip that has the part.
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
    // The enable state is only echoed here, not written to the workspace as saveAttribute would
    // do.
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
    // The echo does not depend on the write: a strip without a workspace part still reports "GAIN"
    // as "Save_GAIN".
    if (mSaveNotify)
        emitAttribute(QStringLiteral("Save_") + key, ValueText::ofStored(value));
}

void StripBase::echoStored(const QString& key, StripValueType type)
{
    NamedObservers* parts = observers();
    if (!parts)
        return;
    // Reads the value back by type, so the echo shows what is stored, not what a control displays.
    // Save-notify is left to the caller to test.
    emitAttribute(QStringLiteral("Save_") + key, ValueText::ofStored(parts->loadTyped(key, type)));
}

void StripBase::writeFirstUse(const QList<StripKey>& keys)
{
    NamedObservers* parts = observers();
    // An existing marker ends the step, so later loads do not put defaults over stored values.
    if (!parts || parts->hasWorkspaceMarker() || !parts->hasBoundWorkspace())
        return;
    parts->saveValue(objectName(), true);
    parts->saveDefaultValue(QStringLiteral("ChannelName"), mDefaultName);
    for (const StripKey& entry : keys)
        parts->saveDefaultValue(entry.key, entry.firstValue);
}

void StripBase::echoLoad(const QList<StripKey>& keys)
{
    NamedObservers* parts = observers();
    if (!mSaveNotify || !parts)
        return;
    emitAttribute(QStringLiteral("Save_ChannelName"), parts->loadText(QStringLiteral("ChannelName")));
    emitAttribute(enableEchoAttribute(), ValueText::ofBool(mEnabled));
    for (const StripKey& entry : keys)
        echoStored(entry.key, entry.type);
}

void StripBase::runWorkspaceLoad(const StripLoadPlan& plan)
{
    if (plan.resetLastSent)
        plan.resetLastSent();
    // Holds back pushes that controls may trigger while they take their values.
    mSendEnabled = false;
    writeFirstUse(plan.firstLoadKeys());
    if (plan.afterFirstLoad)
        plan.afterFirstLoad();
    if (plan.apply)
        plan.apply();
    echoLoad(plan.echoedKeys());
    // Must come before the final push, and turns sending on even if it was off before the load.
    mSendEnabled = true;
    // A plan's own push replaces the default one.
    if (plan.pushAtEnd)
        plan.pushAtEnd();
    else
        pushStateToDevice();
}
