#include "app/AppSettingsObserver.h"

#include "app/AppSettingsSubject.h"

#include <QSettings>

AppSettingsObserver::~AppSettingsObserver() = default;

QVariant AppSettingsObserver::appSetting(const QString& key)
{
    // The subject sets the application identity that keys the store.
    AppSettingsSubject::instance();
    return QSettings().value(key);
}
