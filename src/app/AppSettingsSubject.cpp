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
        // A file that is there but cannot be read is left as it is for the whole run: the
        // settings are the defaults, and nothing changed is kept. Logged here once; the
        // window says it once (takeReadFailure).
        if (!subject.mStore->readFailure().isEmpty())
            qWarning().noquote() << "AppSettingsSubject //cannot read" << filePath() << subject.mStore->readFailure()
                                 << "- the default settings are used and no change is kept in this run";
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

IniStore* AppSettingsSubject::changeableStore(const char* operation, const QString& key)
{
    IniStore* settings = store();
    if (settings && settings->thread() == QThread::currentThread())
        return settings;
    // Only the application object's thread changes the settings, once it exists (and before
    // the end of the run has let them go): a change from anywhere else is refused, said here.
    const char* where = "not on the application's thread";
    if (!settings && instance().mEnding)
        where = "after the settings were let go";
    else if (!settings && !QCoreApplication::instance())
        where = "before the application object exists";
    qWarning().noquote()
        << QStringLiteral("AppSettingsSubject::%1 //%2, not kept:").arg(QLatin1String(operation), QLatin1String(where))
        << key;
    return nullptr;
}

void AppSettingsSubject::setValue(const QString& key, const QVariant& value)
{
    if (IniStore* settings = changeableStore("setValue", key)) {
        settings->setValue(key, value);
        if (instance().mEnding)
            settings->writeNowAndWait(EndOfRun::deadline());
    }
}

void AppSettingsSubject::remove(const QString& key)
{
    if (IniStore* settings = changeableStore("remove", key)) {
        settings->remove(key);
        if (instance().mEnding)
            settings->writeNowAndWait(EndOfRun::deadline());
    }
}

void AppSettingsSubject::requestWrite()
{
    if (IniStore* settings = changeableStore("requestWrite", QString()))
        settings->requestWrite();
}

bool AppSettingsSubject::saveStore(QDeadlineTimer deadline)
{
    IniStore* settings = changeableStore("saveStore", QString());
    return settings && settings->writeNowAndWait(deadline);
}

QString AppSettingsSubject::readFailure()
{
    const IniStore* settings = instance().mReadable.load();
    return settings ? settings->readFailure() : QString();
}

bool AppSettingsSubject::takeReadFailure(QString* why)
{
    AppSettingsSubject& subject = instance();
    const QString failure = readFailure();
    if (failure.isEmpty() || subject.mReadFailureTold)
        return false;
    subject.mReadFailureTold = true;
    if (why)
        *why = failure;
    return true;
}

void AppSettingsSubject::saveAtTheEnd()
{
    AppSettingsSubject& subject = instance();
    subject.mEnding = true;
    IniStore* settings = subject.mStore.get();
    if (!settings)
        return;
    // Let go with the application object, while what its writer uses still exists; a write
    // the disk still holds keeps its store, as its thread may still use it. A file that could
    // not be read was said at the start, and is left as it is.
    if (!settings->writeNowAndWait(EndOfRun::begin()) && settings->readFailure().isEmpty())
        qWarning().noquote() << "AppSettingsSubject //settings not written at the end of the run:" << filePath()
                             << (settings->isWriting() ? "the write was given up at the end's bound"
                                                       : "the last write failed");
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
