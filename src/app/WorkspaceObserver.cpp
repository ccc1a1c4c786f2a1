#include "app/WorkspaceObserver.h"

#include "app/WorkspaceSubject.h"

#include <QSettings>

WorkspaceObserver::~WorkspaceObserver() = default;

QSettings* WorkspaceObserver::boundSettings() const
{
    return mSettingsSlot ? *mSettingsSlot : nullptr;
}

void WorkspaceObserver::saveValue(QString key, QVariant value)
{
    QSettings* settings = boundSettings();
    if (!settings)
        return;
    if (WorkspaceSubject::instance().keepReportAside(mGroupName, key, value))
        return;
    settings->beginGroup(mGroupName);
    settings->setValue(key, value);
    settings->endGroup();
}

void WorkspaceObserver::saveDefaultValue(const QString& key, const QVariant& value)
{
    QSettings* settings = boundSettings();
    if (!settings)
        return;
    settings->beginGroup(mGroupName);
    if (!settings->contains(key))
        settings->setValue(key, value);
    settings->endGroup();
}

QVariant WorkspaceObserver::loadValue(QString key)
{
    QSettings* settings = boundSettings();
    if (!settings)
        return QVariant(0);
    const QVariant held = WorkspaceSubject::instance().heldReport(mGroupName, key);
    if (held.isValid())
        return held;
    settings->beginGroup(mGroupName);
    const QVariant value = settings->value(key);
    settings->endGroup();
    return value;
}

WorkspaceObserver::Marker WorkspaceObserver::marker(const QString& key) const
{
    QSettings* settings = boundSettings();
    if (!settings)
        return Marker::Unbound;
    settings->beginGroup(mGroupName);
    const bool found = settings->contains(key);
    settings->endGroup();
    return found ? Marker::Present : Marker::Missing;
}
