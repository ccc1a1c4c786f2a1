#include "app/AppSettingsSubject.h"

#include "app/AppSettingsObserver.h"

#include "app/IniText.h"
#include "platform/VerifiedFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QSettings>
#include <QtDebug>

#include <atomic>


namespace {
constexpr int kResetFlag = 6;
constexpr float kLargestScaleFactor = 10.0f;

// Tells a store (its file at path) that could not be written once, until a write succeeds
// again. No settings object may be made here: it runs while one writes.
void noteStoreWritten(bool written, const QString& path, const QString& why = QString())
{
    static std::atomic<bool> failing{false};
    if (!written && !failing.exchange(true))
        qWarning().noquote() << "AppSettingsSubject //cannot save" << path << why;
    if (written)
        failing = false;
}

// The store's file, read and written as the native settings read and write theirs (an ini
// file), but checked: the settings report success when a full disk cut their file short.
bool readStore(QIODevice& device, QSettings::SettingsMap& map)
{
    auto* file = qobject_cast<QFileDevice*>(&device);
    return file && IniText::read(file->handle(), &map);
}

// The settings stage the file (beside it, under a name of their own) and rename it over
// the old one once this has written it; this makes the text in memory and checks it there
// (IniText), then writes it whole and flushes it to the disk. Where any of that fails the old
// file stays as it was, the values stay in memory for the next write, and the log tells it,
// once until a write succeeds again.
bool writeStore(QIODevice& device, const QSettings::SettingsMap& map)
{
    auto* file = qobject_cast<QSaveFile*>(&device);
    const QString path = file ? file->fileName() : QString();
    QByteArray text;
    QString why;
    const bool written =
        file && IniText::make(map, &text, &why) && VerifiedFile::writeAndFlush(file->handle(), text, &why);
    noteStoreWritten(written, path, why);
    return written;
}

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
    // Every settings object made without a file name uses the store's file, with the same
    // name and text as the native format's, written as above.
    QSettings::setDefaultFormat(QSettings::registerFormat(QStringLiteral("conf"), readStore, writeStore));
}

AppSettingsSubject::~AppSettingsSubject() = default;

bool AppSettingsSubject::saveStore()
{
    return write(QString(), QVariant());
}

bool AppSettingsSubject::setValue(const QString& key, const QVariant& value)
{
    return write(key, value);
}

bool AppSettingsSubject::write(const QString& key, const QVariant& value)
{
    AppSettingsSubject& subject = instance();
    if (!subject.mStore && QCoreApplication::instance()) {
        subject.mStore = std::make_unique<QSettings>();
        qAddPostRoutine(saveAtTheEnd);
    }
    // A settings object keeps the first error it met: a fresh one tells this write's.
    QSettings settings;
    if (!key.isEmpty())
        settings.setValue(key, value);
    settings.sync();
    const bool written = settings.status() == QSettings::NoError;
    noteStoreWritten(written, settings.fileName());
    return written;
}

void AppSettingsSubject::saveAtTheEnd()
{
    saveStore();
    instance().mStore.reset();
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
    saveStore();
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
    saveStore();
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
    setValue(QStringLiteral("AutoCheckForUpdates"), on);
}
