#include "app/AppSettingsSubject.h"

#include "app/AppSettingsObserver.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>

namespace {
constexpr int kResetFlag = 6;

// Built during static initialisation: the application identity is thereby in place
// before main runs and before anything touches the settings store.
[[maybe_unused]] AppSettingsSubject& gForceConstruction = AppSettingsSubject::instance();
} // namespace

AppSettingsSubject& AppSettingsSubject::instance()
{
    static AppSettingsSubject subject;
    return subject;
}

AppSettingsSubject::AppSettingsSubject()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(organizationName()));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(organizationDomain()));
    QCoreApplication::setApplicationName(QString::fromLatin1(applicationName()));
}

AppSettingsSubject& AppSettingsSubject::addObserver(AppSettingsObserver* observer)
{
    mObservers.append(observer);
    return *this;
}

AppSettingsSubject& AppSettingsSubject::addObservers(const QList<AppSettingsObserver*>& observers)
{
    for (AppSettingsObserver* observer : observers)
        addObserver(observer);
    return *this;
}

AppSettingsSubject& AppSettingsSubject::clearObservers()
{
    mObservers.clear();
    return *this;
}

AppSettingsSubject& AppSettingsSubject::changeLanguage(const QString& language)
{
    change(QStringLiteral("Language"), QStringLiteral("ModifyLanguage"), QStringLiteral("ChangeLanguage"), language);
    return *this;
}

AppSettingsSubject& AppSettingsSubject::changeScaleFactor(const QString& factor)
{
    change(QStringLiteral("ScaleFactor"), QStringLiteral("ModifyScaleFactor"), QStringLiteral("ChangeScaleFactor"),
           factor);
    return *this;
}

void AppSettingsSubject::change(const QString& key, const QString& modifyAttribute, const QString& changeAttribute,
                                const QString& value)
{
    {
        // An unchanged value is not written again: every write replaces the file and
        // waits for the disk.
        QSettings settings;
        if (!settings.contains(key) || settings.value(key).toString() != value)
            settings.setValue(key, value);
    }
    const QString source = QStringLiteral("AppSettings");
    emit attributeChanged(source, modifyAttribute, value);
    emit attributeChanged(source, changeAttribute, QStringLiteral("1"));
    // A copy: an observer may register or clear observers while being told.
    const QList<AppSettingsObserver*> observers = mObservers;
    for (AppSettingsObserver* observer : observers)
        observer->appSettingChanged(QString(), key, value);
    emit attributeChanged(source, changeAttribute, QStringLiteral("0"));
}

bool AppSettingsSubject::initialiseSettings()
{
    QSettings settings;
    if (settings.value(QStringLiteral("ResetFlag"), 0).toInt() != kResetFlag) {
        const QStringList keys = settings.allKeys();
        for (const QString& key : keys)
            settings.remove(key);
        settings.setValue(QStringLiteral("ResetFlag"), kResetFlag);
    }
    const auto writeDefault = [&settings](const QString& key, const QVariant& value) {
        if (!settings.contains(key))
            settings.setValue(key, value);
    };
    const bool chinese = QLocale::system().language() == QLocale::Chinese;
    writeDefault(QStringLiteral("Language"), chinese ? QStringLiteral("Chinese") : QStringLiteral("English"));
    writeDefault(QStringLiteral("ScaleFactor"), 1.5);
    writeDefault(QStringLiteral("FollowSystemScale"), true);
    writeDefault(QStringLiteral("AutoStartOnBoot"), true);
    writeDefault(QStringLiteral("AutoCheckForUpdates"), true);
    writeDefault(QStringLiteral("AutoSaveWorkspace"), true);
    settings.sync();
    return true;
}
