#include "app/WorkspaceObserver.h"

#include "app/WorkspaceSubject.h"

#include <QSettings>

namespace {

// A float is written as the number the controls show, in at most six significant digits
// (0.7): written as it is, it would be widened to a double and keep the float's binary
// error (0.699999988079071).
QVariant storable(const QVariant& value)
{
    if (value.typeId() == QMetaType::Float)
        return QString::number(double(value.toFloat()), 'g', 6);
    return value;
}

} // namespace

WorkspaceObserver::~WorkspaceObserver() = default;

QSettings* WorkspaceObserver::boundSettings() const
{
    if (!mSettingsSlot || !WorkspaceSubject::instance().hasObserver(this))
        return nullptr;
    return *mSettingsSlot;
}

void WorkspaceObserver::saveValue(QString key, QVariant value)
{
    QSettings* settings = boundSettings();
    if (!settings)
        return;
    settings->beginGroup(mGroupName);
    settings->setValue(key, storable(value));
    settings->endGroup();
}

void WorkspaceObserver::saveDefaultValue(const QString& key, const QVariant& value)
{
    QSettings* settings = boundSettings();
    if (!settings)
        return;
    settings->beginGroup(mGroupName);
    if (!settings->contains(key))
        settings->setValue(key, storable(value));
    settings->endGroup();
}

QVariant WorkspaceObserver::loadValue(QString key)
{
    QSettings* settings = boundSettings();
    if (!settings)
        return QVariant(0);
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
