#include "app/AppSettingsSubject.h"

#include "app/AppSettingsObserver.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>

namespace {
constexpr int kResetFlag = 6;
constexpr float kLargestScaleFactor = 10.0f;

// Built during static initialisation: the application identity is thereby in place
// before main runs and before anything touches the settings store.
[[maybe_unused]] AppSettingsSubject& gAppSettingsConstruction = AppSettingsSubject::instance();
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
    writeDefault(QStringLiteral("ScaleFactor"), double(DefaultScaleFactor));
    writeDefault(QStringLiteral("FollowSystemScale"), true);
    writeDefault(QStringLiteral("AutoStartOnBoot"), true);
    writeDefault(QStringLiteral("AutoCheckForUpdates"), true);
    writeDefault(QStringLiteral("AutoSaveWorkspace"), true);
    settings.sync();
    return true;
}

namespace {
QVariant stored(const char* key)
{
    // The subject sets the application identity that keys the store.
    AppSettingsSubject::instance();
    return QSettings().value(QLatin1String(key));
}

bool storedBool(const char* key, bool fallback)
{
    const QVariant value = stored(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}
} // namespace

float AppSettingsSubject::scaleFactor()
{
    bool ok = false;
    const float factor = stored("ScaleFactor").toFloat(&ok);
    if (!ok || !(factor > 0.0f) || factor > kLargestScaleFactor)
        return DefaultScaleFactor;
    return factor;
}

QString AppSettingsSubject::language()
{
    const QString language = stored("Language").toString();
    if (language == QLatin1String("Chinese"))
        return language;
    return QStringLiteral("English");
}

bool AppSettingsSubject::followSystemScale()
{
    return storedBool("FollowSystemScale", true);
}

bool AppSettingsSubject::autoStartOnBoot()
{
    return storedBool("AutoStartOnBoot", true);
}

bool AppSettingsSubject::autoCheckForUpdates()
{
    return storedBool("AutoCheckForUpdates", true);
}

bool AppSettingsSubject::autoSaveWorkspace()
{
    return storedBool("AutoSaveWorkspace", true);
}

void AppSettingsSubject::setAutoCheckForUpdates(bool on)
{
    QSettings().setValue(QStringLiteral("AutoCheckForUpdates"), on);
}
