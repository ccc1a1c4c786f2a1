#include "app/AppSettingsSubject.h"

#include "app/AppSettingsObserver.h"

#include "app/EndOfRun.h"
#include "app/IniStore.h"
#include "app/IniText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QThread>
#include <QtDebug>

namespace {
constexpr int kResetFlag = 6;
constexpr float kLargestScaleFactor = 10.0f;
// Changes made within this long of the first of a burst are written together.
constexpr int kGatherMs = 200;

// Built during static initialisation: the application identity is thereby in place
// before main runs and before anything touches the settings.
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

AppSettingsSubject::~AppSettingsSubject()
{
    // The store goes with the application object (saveAtTheEnd); one left here would outlive
    // what its writer uses.
    (void)mStore.release();
}

QString AppSettingsSubject::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           QLatin1String(organizationName()) + QLatin1Char('/') + QLatin1String(applicationName()) +
           QStringLiteral(".conf");
}

IniStore* AppSettingsSubject::store()
{
    AppSettingsSubject& subject = instance();
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return subject.mReadable.load();
    // Once the end of the run has let the store go, nothing is written any more.
    if (!subject.mStore && !subject.mEnding) {
        subject.mStore = std::make_unique<IniStore>(filePath(), kGatherMs);
        connect(subject.mStore.get(), &IniStore::writeFailed, &subject, [&subject](QString path, QString why) {
            qWarning().noquote() << "AppSettingsSubject //cannot save" << path << why;
            emit subject.settingsNotSaved(path, why);
        });
        connect(subject.mStore.get(), &IniStore::written, &subject, &AppSettingsSubject::settingsSaved);
        qAddPostRoutine(saveAtTheEnd);
        subject.mReadable = subject.mStore.get();
    }
    return subject.mStore.get();
}

namespace {
// The settings as the file holds them, for a reader that comes before the store.
QVariantMap fileValues()
{
    QVariantMap values;
    IniText::readFile(AppSettingsSubject::filePath(), &values);
    return values;
}
} // namespace

QVariant AppSettingsSubject::value(const QString& key, const QVariant& fallback)
{
    const IniStore* settings = store();
    return settings ? settings->value(key, fallback) : fileValues().value(key, fallback);
}

bool AppSettingsSubject::contains(const QString& key)
{
    const IniStore* settings = store();
    return settings ? settings->contains(key) : fileValues().contains(key);
}

QStringList AppSettingsSubject::allKeys()
{
    const IniStore* settings = store();
    return settings ? settings->allKeys() : fileValues().keys();
}

void AppSettingsSubject::setValue(const QString& key, const QVariant& value)
{
    IniStore* settings = store();
    if (settings && settings->thread() != QThread::currentThread()) {
        qWarning().noquote() << "AppSettingsSubject::setValue //not on the application's thread, not kept:" << key;
        return;
    }
    if (settings) {
        settings->setValue(key, value);
        if (instance().mEnding)
            settings->settle(EndOfRun::deadline());
    }
}

void AppSettingsSubject::remove(const QString& key)
{
    IniStore* settings = store();
    if (settings && settings->thread() == QThread::currentThread()) {
        settings->remove(key);
        if (instance().mEnding)
            settings->settle(EndOfRun::deadline());
    }
}

void AppSettingsSubject::requestWrite()
{
    IniStore* settings = store();
    if (settings && settings->thread() == QThread::currentThread())
        settings->requestWrite();
}

bool AppSettingsSubject::saveStore(QDeadlineTimer deadline)
{
    IniStore* settings = store();
    return !settings || settings->thread() != QThread::currentThread() || settings->settle(deadline);
}

void AppSettingsSubject::saveAtTheEnd()
{
    AppSettingsSubject& subject = instance();
    subject.mEnding = true;
    IniStore* settings = subject.mStore.get();
    if (!settings)
        return;
    // Let go with the application object, while what its writer uses still exists; a write
    // the disk still holds keeps its store, as its thread may still use it.
    settings->settle(EndOfRun::deadline());
    subject.mReadable = nullptr;
    if (!settings->isWriting())
        subject.mStore.reset();
    else
        (void)subject.mStore.release();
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
    // An unchanged value is not written again.
    setValue(key, value);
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
    if (value(QStringLiteral("ResetFlag"), 0).toInt() != kResetFlag) {
        remove(QString());
        setValue(QStringLiteral("ResetFlag"), kResetFlag);
    }
    const auto writeDefault = [](const QString& key, const QVariant& fallback) {
        if (!contains(key))
            setValue(key, fallback);
    };
    const bool chinese = QLocale::system().language() == QLocale::Chinese;
    writeDefault(QStringLiteral("Language"), chinese ? QStringLiteral("Chinese") : QStringLiteral("English"));
    writeDefault(QStringLiteral("ScaleFactor"), double(DefaultScaleFactor));
    writeDefault(QStringLiteral("FollowSystemScale"), true);
    writeDefault(QStringLiteral("AutoStartOnBoot"), true);
    writeDefault(QStringLiteral("AutoCheckForUpdates"), true);
    writeDefault(QStringLiteral("AutoSaveWorkspace"), true);
    return true;
}

namespace {
QVariant stored(const char* key)
{
    return AppSettingsSubject::value(QLatin1String(key));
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
    setValue(QStringLiteral("AutoCheckForUpdates"), on);
}
