#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <QDeadlineTimer>
#include <QStringList>

#include <atomic>
#include <cstddef>
#include <memory>

class AppSettingsObserver;
class IniStore;
class QWidget;

// The application settings: one store of values for the per-user settings file (IniStore:
// read once, changed in memory, changes gathered and written whole off the GUI thread, the
// file replaced only by a copy whose every write and flush was checked; a file that cannot be
// read is never written over), its reset rule and defaults, and
// the spreading of language and scale changes to the registered observers and to anyone
// connected to attributeChanged. Every reader and writer of the application settings goes
// through here. The file is read when a setting is first asked for once the application
// object exists; a value changed in the file from outside while the program runs is not
// taken (the next write replaces the file with what the program holds).
// One process-wide instance, built before main. The settings are changed on the application
// object's thread only (a change from elsewhere is refused and logged); they are read on any.
class AppSettingsSubject : public QObject
{
    Q_OBJECT

public:
    static AppSettingsSubject& instance();

    // Organisation and application names, which name the settings file. They are set when
    // the subject is built, before any setting is read or written.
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

    // The settings file: "<organisation>/<application>.conf" in the user's configuration
    // folder ($XDG_CONFIG_HOME, or ~/.config).
    static QString filePath();

    // The stored value of key; fallback when there is none. Readable on any thread: before
    // the application object's thread has read the file, another thread reads it itself.
    static QVariant value(const QString& key, const QVariant& fallback = QVariant());
    static bool contains(const QString& key);
    static QStringList allKeys();
    // Sets key (a value the settings hold already changes nothing) or removes it and the
    // keys below it; the file is written a short while later, off the GUI thread. A write
    // that fails is told once (the log and settingsNotSaved) until a write succeeds, and
    // the values stay for the next write.
    static void setValue(const QString& key, const QVariant& value);
    static void remove(const QString& key);

    // Has the settings file written again with the next write (the next change, or the end
    // of the run), so that settingsSaved comes then even when no setting changed.
    static void requestWrite();

    // Writes what is not written yet now and waits for it, within deadline; true only when
    // the file then holds every setting the program holds (false off the application
    // object's thread, before the settings are there, and for a file that could not be read).
    // The end of the run does this within its own bound.
    static bool saveStore(QDeadlineTimer deadline = QDeadlineTimer(SaveBoundMs));
    static constexpr int SaveBoundMs = 10000;

    // Why the settings file, which is there, could not be read in this run; empty when it was
    // read or there was none. The program then runs on the default settings and writes
    // nothing to that file.
    static QString readFailure();
    // The same, handed out once in the run, so that only one window says it; false when there
    // is nothing (more) to say.
    static bool takeReadFailure(QString* why);

    // The one reader of each application setting, validated here so every reader agrees.
    // "ScaleFactor" read as a float; a missing, unreadable, non-positive or absurd
    // (above 10) value gives the default 1.5.
    static float scaleFactor();
    // "Language": "Chinese" when stored so; "English" for "English" and for anything
    // else (missing, or a language the application has no texts for).
    static QString language();
    // The boolean settings; a missing value or one that is no boolean gives the default, true.
    static bool followSystemScale();
    static bool autoStartOnBoot();
    static bool autoCheckForUpdates();
    static bool autoSaveWorkspace();
    static void setAutoCheckForUpdates(bool on);

    static constexpr float DefaultScaleFactor = 1.5f;

    const QList<AppSettingsObserver*>& observers() const { return mObservers; }

    // A pointer to a widget that becomes null when the widget is destroyed, kept without
    // the store knowing what a widget is: it is assigned only where the window class is
    // complete (the conversions to QObject and QWidget happen there).
    class WindowPointer
    {
    public:
        template <typename Window>
        WindowPointer& operator=(Window* window)
        {
            mObject = window;
            mWidget = window;
            return *this;
        }
        WindowPointer& operator=(std::nullptr_t)
        {
            mObject = nullptr;
            mWidget = nullptr;
            return *this;
        }
        QWidget* data() const { return mObject ? mWidget : nullptr; }
        operator QWidget*() const { return data(); }
        bool isNull() const { return data() == nullptr; }

    private:
        QPointer<QObject> mObject;
        QWidget* mWidget = nullptr;
    };

    // The current main window (null until a device has authenticated, and again once that
    // window is gone); dialogs centre and size themselves on it.
    WindowPointer mMainWindow;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);
    // The settings file at path could not be written, for the reason why; told once until
    // a write succeeds again.
    void settingsNotSaved(QString path, QString why);
    // A write of the settings file landed whole.
    void settingsSaved();

private:
    AppSettingsSubject();
    ~AppSettingsSubject() override;
    void change(const QString& key, const QString& modifyAttribute, const QString& changeAttribute,
                const QString& value);
    // The store, made (and its file read) at the first call on the application object's
    // thread; null before the application object exists, and on another thread until then.
    static IniStore* store();
    // The store, where key may be changed from here; otherwise null, and the refusal logged.
    static IniStore* changeableStore(const char* operation, const QString& key);
    // Run by the application object as it goes: what is not written yet is written within
    // the end of the run's bound.
    static void saveAtTheEnd();

    QList<AppSettingsObserver*> mObservers;
    std::unique_ptr<IniStore> mStore;
    // mStore once it is made, for readers on other threads.
    std::atomic<IniStore*> mReadable{nullptr};
    // The end of the run has begun: a change is written at once, and once the store is let
    // go, no other is made.
    bool mEnding = false;
    bool mReadFailureTold = false;
};
