#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class AppSettingsObserver;

// The application settings store: the native per-user QSettings of the application,
// its reset rule and defaults, and the spreading of language and scale changes to the
// registered observers and to anyone connected to attributeChanged.
// One process-wide instance, built before main; GUI thread only.
class AppSettingsSubject : public QObject
{
    Q_OBJECT

public:
    static AppSettingsSubject& instance();

    // Organisation and application names of the native settings store. They are set
    // when the subject is built, before any setting is read or written.
    static const char* organizationName() { return "KELVARO"; }
    static const char* organizationDomain() { return "kelvaro.com"; }
    static const char* applicationName() { return "KELVARO Professional Deckhand"; }

    AppSettingsSubject& addObserver(AppSettingsObserver* observer);
    AppSettingsSubject& addObservers(const QList<AppSettingsObserver*>& observers);
    AppSettingsSubject& clearObservers();
    AppSettingsSubject& changeLanguage(const QString& language);
    AppSettingsSubject& changeScaleFactor(const QString& factor);

    // Clears the store unless its "ResetFlag" is 6, then writes every missing default.
    bool initialiseSettings();

    const QList<AppSettingsObserver*>& observers() const { return mObservers; }

    // The current main window (null until a device has authenticated); dialogs centre and
    // size themselves on it.
    QPointer<QWidget> mMainWindow;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

private:
    AppSettingsSubject();
    void change(const QString& key, const QString& modifyAttribute, const QString& changeAttribute,
                const QString& value);

    QList<AppSettingsObserver*> mObservers;
};
