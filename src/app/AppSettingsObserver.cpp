#include "app/AppSettingsObserver.h"

#include <QSettings>

AppSettingsObserver::~AppSettingsObserver() = default;

QVariant AppSettingsObserver::appSetting(const QString& key)
{
    return QSettings().value(key);
}
