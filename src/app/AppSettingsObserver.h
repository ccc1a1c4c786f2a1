#pragma once

#include <QString>
#include <QVariant>

// Mixed into every widget that shows text or scales its geometry: reads application
// settings and is told by AppSettingsSubject about language and scale changes.
class AppSettingsObserver
{
public:
    virtual ~AppSettingsObserver();

    // The value of key in the application settings store, read fresh; an invalid value
    // when the key is missing.
    virtual QVariant appSetting(const QString& key);

    // Called for every registered observer on a language or scale change, with an empty
    // objectName, the attribute "Language" or "ScaleFactor" and the new value.
    virtual void appSettingChanged(QString objectName, QString attribute, QString value) = 0;

protected:
    // Set by the deriving widget to its object name.
    QString mObserverName;
};
