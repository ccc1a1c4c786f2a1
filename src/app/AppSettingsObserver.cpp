/*
 * Passes setting lookups to AppSettingsSubject's static reader, so they work even for unregistered
 * observers.
 */
#include "app/AppSettingsObserver.h"

#include "app/AppSettingsSubject.h"

AppSettingsObserver::~AppSettingsObserver() = default;

QVariant AppSettingsObserver::appSetting(const QString& key)
{
    return AppSettingsSubject::value(key);
}
