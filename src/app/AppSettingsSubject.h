#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <memory>

class AppSettingsObserver;
class QSettings;
class QWidget;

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

    // Writes the values of the store that are not in its file yet (every settings object
    // writes them too, when it ends or is synced), and again as the application object
    // goes; false when they could not be written, which the log tells once until a write
    // succeeds. The file is replaced only by one verified whole on the disk: a full disk
    // leaves it as it was, and the values stay for the next write, however many other
    // settings files are read or written meanwhile (see mStore).
    static bool saveStore();
    // Sets one setting and writes the store as saveStore does, with the same answer: a
    // failure is told once in the log until a write succeeds, and the value stays for the
    // next write. The rest of the program writes its settings through here rather than
    // through a settings object of its own whose answer nobody reads.
    static bool setValue(const QString& key, const QVariant& value);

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

private:
    AppSettingsSubject();
    ~AppSettingsSubject() override;
    void change(const QString& key, const QString& modifyAttribute, const QString& changeAttribute,
                const QString& value);
    // Sets key (none when empty) and writes the store; see saveStore.
    static bool write(const QString& key, const QVariant& value);
    // Run by the application object as it goes: the last write, then the store let go.
    static void saveAtTheEnd();

    QList<AppSettingsObserver*> mObservers;
    // A settings object on the store, kept from the first write while the application object
    // exists until it goes. The values of the store that its file does not hold yet live in
    // Qt's one record of that file, shared by every settings object on it; once no settings
    // object refers to it, Qt keeps that record in a small cache that settings objects on
    // other files push it out of, and values not written yet would go with it. Made at the
    // first write rather than with the subject, which exists before main, before the
    // settings' folders are known.
    std::unique_ptr<QSettings> mStore;
};
