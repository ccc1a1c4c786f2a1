/*
 * Tests how application settings are defaulted, read back, announced to observers and written to
 * disk, including writes cut short by a kill. The executable plays three parts: with
 * DECKHAND_TEST_ROLE set to "write" or "start" it acts as a child process and runs no tests,
 * otherwise it runs the suite. Signals and observer calls go into the one list gEvents, so their
 * relative order can be compared, and init empties it along with the observers and the store
 * before each row. A kill row starts the executable twice, first as the writer that strace kills,
 * then as the start that cleans up.
 */
#include "support/AppSettings.h"
#include "support/TestMain.h"

#include "app/AppSettingsObserver.h"
#include "app/AppSettingsSubject.h"

#include "app/IniText.h"
#include "app/ScratchFiles.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// Every announcement and observer call, in the order they happened.
QStringList gEvents;

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look
// alike to the caller.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The settings a child run writes: a value changed and keys added, so that the new text is
// longer than the old.
QVariantMap changedByTheChild(QVariantMap values)
{
    // values is a copy, so the caller's map stays as it was. The child applies this change to what
    // it read and the parent to the values of the old file; both must reach the same map, or the
    // parent's expected text would not match the child's file.
    values.insert(QStringLiteral("Language"), QStringLiteral("Chinese"));
    for (int i = 0; i < 40; ++i)
        values.insert(QStringLiteral("Kill/Key%1").arg(i), QString(100, QLatin1Char('k')));
    return values;
}

// Run as a child (DECKHAND_TEST_ROLE "write"): reads the settings, says "ready", and once a
// line comes on its standard input changes them and writes them. 0 when they were written.
int writeSettingsAsAChild()
{
    // Read before "ready" is printed, so that file calls made by the reading are over when the
    // tracer attaches and do not count towards the nth call.
    const QVariantMap before = [] {
        QVariantMap values;
        for (const QString& key : AppSettingsSubject::allKeys())
            values.insert(key, AppSettingsSubject::value(key));
        return values;
    }();
    std::printf("ready\n");
    // Standard output is a pipe here and therefore fully buffered. Without the flush the parent
    // would wait for the line while this process waits for its input.
    std::fflush(stdout);
    char line[16];
    // Blocks until the parent has the tracer attached and sends a line. End of input means that no
    // line will come, and the child leaves without writing.
    if (!std::fgets(line, sizeof line, stdin))
        return 2;
    const QVariantMap after = changedByTheChild(before);
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        AppSettingsSubject::setValue(it.key(), it.value());
    // Allows the save up to 60 seconds. The kill rows expect the process to die before it can
    // return either code.
    return AppSettingsSubject::saveStore(QDeadlineTimer(60000)) ? 0 : 1;
}

// Run as a child (DECKHAND_TEST_ROLE "start"): the clean-up of a start of the program.
int cleanAsAStart()
{
    ScratchFiles::removeEnded();
    return 0;
}

// Records a call as "name:(object,attribute,value)", the name telling several observers apart. All
// four texts go to one arg call, which replaces the markers in a single pass, so a "%1" inside a
// value would stay as it is.
class RecordingObserver : public AppSettingsObserver
{
public:
    explicit RecordingObserver(const QString& name) { mObserverName = name; }
    void appSettingChanged(QString objectName, QString attribute, QString value) override
    {
        gEvents << QStringLiteral("%1:(%2,%3,%4)").arg(mObserverName, objectName, attribute, value);
    }
};
} // namespace

class TstAppSettingsSubject : public QObject
{
    Q_OBJECT

private:
    // Refers to the one shared instance, so observers and stored values outlast a test function;
    // init is what separates the rows.
    AppSettingsSubject& subject = AppSettingsSubject::instance();

    // The language a first run is expected to store. It is worked out from the system locale so
    // that the tests hold on a Chinese system as well as on others.
    static QString defaultLanguage()
    {
        return QLocale::system().language() == QLocale::Chinese ? QStringLiteral("Chinese") : QStringLiteral("English");
    }

private slots:
    void initTestCase()
    {
        // Connected once for the whole run: a connection made in init would add one more for every
        // row, and each signal would then be recorded several times.
        connect(&subject, &AppSettingsSubject::attributeChanged, this,
                [](const QString& o, const QString& a, const QString& v) {
                    gEvents << QStringLiteral("signal:(%1,%2,%3)").arg(o, a, v);
                });
    }

    void init()
    {
        // The observers a test registers are its own local variables, so none may stay registered
        // into the next row.
        subject.clearObservers();
        gEvents.clear();
        AppSettings().clear();
    }

    void identityIsSetBeforeMain()
    {
        // Organization and application name make up the path of the settings file; under other
        // names a different file would be read and written.
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("KELVARO"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("KELVARO Professional Deckhand"));
        AppSettings settings;
        QVERIFY2(settings.fileName().contains(QStringLiteral("KELVARO/KELVARO Professional Deckhand")),
                 qPrintable(settings.fileName()));
        QVERIFY(subject.mMainWindow.isNull());
    }

    void resetRule_data()
    {
        // An invalid QVariant stands for a store without any ResetFlag. The marker 6 must also
        // count when it is text, since an ini file hands plain values back as text.
        QTest::addColumn<QVariant>("resetFlag");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("first run") << QVariant() << true;
        QTest::newRow("older marker") << QVariant(5) << true;
        QTest::newRow("marker as text") << QVariant(QStringLiteral("6")) << false;
        QTest::newRow("current marker") << QVariant(6) << false;
    }

    void resetRule()
    {
        QFETCH(QVariant, resetFlag);
        QFETCH(bool, cleared);
        {
            // The block ends the life of this settings object before initialiseSettings runs; the
            // checks below read through a new one.
            AppSettings settings;
            if (resetFlag.isValid())
                settings.setValue(QStringLiteral("ResetFlag"), resetFlag);
            settings.setValue(QStringLiteral("R75/PageID"), 3);
            settings.setValue(QStringLiteral("R75/R75_Live_Workspace"), QStringLiteral("Studio"));
            // "Klingon" here and false below differ from every default, so finding them afterwards
            // shows that the stored values survived, and finding the defaults shows that they were
            // cleared.
            settings.setValue(QStringLiteral("Language"), QStringLiteral("Klingon"));
            settings.setValue(QStringLiteral("AutoSaveWorkspace"), false);
        }
        QVERIFY(subject.initialiseSettings());

        AppSettings settings;
        QCOMPARE(settings.value(QStringLiteral("ResetFlag")).toInt(), 6);
        QCOMPARE(settings.contains(QStringLiteral("R75/PageID")), !cleared);
        QCOMPARE(settings.contains(QStringLiteral("R75/R75_Live_Workspace")), !cleared);
        QCOMPARE(settings.value(QStringLiteral("Language")).toString(),
                 cleared ? defaultLanguage() : QStringLiteral("Klingon"));
        // cleared is itself the expected value: a cleared store gets the default true back, a kept
        // one still holds the false written above.
        QCOMPARE(settings.value(QStringLiteral("AutoSaveWorkspace")).toBool(), cleared);
    }

    void defaultsAreWrittenOnlyWhereMissing()
    {
        QVERIFY(subject.initialiseSettings());
        {
            AppSettings settings;
            // The seven keys are ResetFlag, Language, ScaleFactor and the four booleans checked
            // below. A new default written at start has to raise this number.
            QCOMPARE(settings.allKeys().size(), 7);
            QCOMPARE(settings.value(QStringLiteral("Language")).toString(), defaultLanguage());
            QCOMPARE(settings.value(QStringLiteral("ScaleFactor")).toDouble(), 1.5);
            for (const char* key : {"FollowSystemScale", "AutoStartOnBoot", "AutoCheckForUpdates", "AutoSaveWorkspace"})
                QVERIFY2(settings.value(QLatin1String(key)).toBool(), key);
            // Two values that differ from their defaults and one missing key: the second
            // initialisation may fill in only the missing one. The factor is stored and compared
            // as text because a rewrite as a number would read back as "2", not "2.0".
            settings.setValue(QStringLiteral("ScaleFactor"), QStringLiteral("2.0"));
            settings.setValue(QStringLiteral("AutoStartOnBoot"), false);
            settings.remove(QStringLiteral("AutoCheckForUpdates"));
        }
        QVERIFY(subject.initialiseSettings());
        AppSettings settings;
        QCOMPARE(settings.value(QStringLiteral("ScaleFactor")).toString(), QStringLiteral("2.0"));
        QCOMPARE(settings.value(QStringLiteral("AutoStartOnBoot")).toBool(), false);
        QCOMPARE(settings.value(QStringLiteral("AutoCheckForUpdates")).toBool(), true);
    }

    void changeAnnouncesInOrder_data()
    {
        QTest::addColumn<bool>("language");
        QTest::addColumn<QString>("value");
        QTest::newRow("language") << true << "Chinese";
        QTest::newRow("scale factor") << false << "1.25";
    }

    void changeAnnouncesInOrder()
    {
        QFETCH(bool, language);
        QFETCH(QString, value);
        const QString key = language ? QStringLiteral("Language") : QStringLiteral("ScaleFactor");
        const QString modify = QStringLiteral("Modify") + key;
        const QString change = QStringLiteral("Change") + key;

        RecordingObserver first(QStringLiteral("A"));
        RecordingObserver second(QStringLiteral("B"));
        // first is added twice on purpose. Duplicates are kept and calls follow the order of
        // adding, so the expected sequence is A, B, A.
        subject.addObserver(&first).addObservers({&second, &first});

        AppSettingsSubject& returned = language ? subject.changeLanguage(value) : subject.changeScaleFactor(value);
        QCOMPARE(&returned, &subject);
        // The Modify signal carries the new value, then Change goes to 1 before the observers are
        // called and back to 0 after the last of them. Observers get an empty object name, hence
        // the comma right after the bracket. For the language row the third entry is
        // "A:(,Language,Chinese)".
        const QStringList expected = {
            QStringLiteral("signal:(AppSettings,%1,%2)").arg(modify, value),
            QStringLiteral("signal:(AppSettings,%1,1)").arg(change),
            QStringLiteral("A:(,%1,%2)").arg(key, value),
            QStringLiteral("B:(,%1,%2)").arg(key, value),
            QStringLiteral("A:(,%1,%2)").arg(key, value),
            QStringLiteral("signal:(AppSettings,%1,0)").arg(change),
        };
        QCOMPARE(gEvents, expected);
        QCOMPARE(AppSettings().value(key).toString(), value);
        QCOMPARE(first.appSetting(key).toString(), value);
    }

    void changeWithoutObserversStillWritesAndAnnounces()
    {
        RecordingObserver gone(QStringLiteral("Gone"));
        subject.addObserver(&gone).clearObservers();
        // Each call gives three events, so the chain gives six, although the second call sets the
        // same value again. The Change signals with 1 and 0 come even with no observer to call
        // between them.
        subject.changeLanguage(QStringLiteral("English")).changeLanguage(QStringLiteral("English"));
        const QStringList once = {QStringLiteral("signal:(AppSettings,ModifyLanguage,English)"),
                                  QStringLiteral("signal:(AppSettings,ChangeLanguage,1)"),
                                  QStringLiteral("signal:(AppSettings,ChangeLanguage,0)")};
        QCOMPARE(gEvents, once + once);
        QCOMPARE(AppSettings().value(QStringLiteral("Language")).toString(), QStringLiteral("English"));
    }

    void scaleFactorIsReadAsAFloatWithOneFallback_data()
    {
        // Whatever cannot serve as a factor reads as 1.5, whether it is missing, no number, not
        // above zero, too large or not finite. The upper limit lies between the last two ordinary
        // cases: 10 is accepted and 10.5 is not.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<float>("factor");
        QTest::newRow("missing") << QVariant() << 1.5f;
        QTest::newRow("default as written") << QVariant(1.5) << 1.5f;
        QTest::newRow("text") << QVariant(QStringLiteral("1.25")) << 1.25f;
        QTest::newRow("whole number") << QVariant(QStringLiteral("1")) << 1.0f;
        // 1.4 has no exact binary form, and 1.4f is the float nearest to it. A reader that
        // returned even the neighbouring float would fail the exact comparison.
        QTest::newRow("not exact in binary") << QVariant(QStringLiteral("1.4")) << 1.4f;
        QTest::newRow("largest") << QVariant(QStringLiteral("10")) << 10.0f;
        QTest::newRow("no number") << QVariant(QStringLiteral("large")) << 1.5f;
        QTest::newRow("empty") << QVariant(QString()) << 1.5f;
        QTest::newRow("zero") << QVariant(QStringLiteral("0")) << 1.5f;
        QTest::newRow("negative") << QVariant(QStringLiteral("-1.5")) << 1.5f;
        QTest::newRow("too large") << QVariant(QStringLiteral("10.5")) << 1.5f;
        QTest::newRow("not a number") << QVariant(QStringLiteral("nan")) << 1.5f;
        QTest::newRow("infinite") << QVariant(QStringLiteral("inf")) << 1.5f;
    }

    void scaleFactorIsReadAsAFloatWithOneFallback()
    {
        QFETCH(QVariant, stored);
        QFETCH(float, factor);
        if (stored.isValid())
            AppSettings().setValue(QStringLiteral("ScaleFactor"), stored);
        // Exact: the bits of the float read, not a fuzzy comparison.
        QCOMPARE(qFloatDistance(AppSettingsSubject::scaleFactor(), factor), quint32(0));
        // Reading never writes.
        QCOMPARE(AppSettings().contains(QStringLiteral("ScaleFactor")), stored.isValid());
    }

    void booleanSettings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("expected");
        // All four settings default to true, so only the false row tells a stored value from the
        // default; the missing row fixes the default itself.
        for (const char* key : {"FollowSystemScale", "AutoStartOnBoot", "AutoCheckForUpdates", "AutoSaveWorkspace"}) {
            QTest::addRow("%s missing", key) << key << QVariant() << true;
            QTest::addRow("%s false", key) << key << QVariant(false) << false;
            QTest::addRow("%s true", key) << key << QVariant(true) << true;
        }
        QTest::newRow("text false") << "AutoSaveWorkspace" << QVariant(QStringLiteral("false")) << false;
        QTest::newRow("text 0") << "AutoSaveWorkspace" << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("text TRUE") << "AutoCheckForUpdates" << QVariant(QStringLiteral("TRUE")) << true;
        // "off" is not among the texts taken as false, so the setting reads as true, the same as
        // its default.
        QTest::newRow("no boolean") << "AutoCheckForUpdates" << QVariant(QStringLiteral("off")) << true;
    }

    void booleanSettings()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(bool, expected);
        if (stored.isValid())
            AppSettings().setValue(key, stored);
        // Maps each key to its reading function so that one body serves all rows. A key without an
        // entry would give a null function pointer and crash the call below, so a new key in the
        // data needs one here too.
        const QHash<QString, bool (*)()> readers{
            {QStringLiteral("FollowSystemScale"), &AppSettingsSubject::followSystemScale},
            {QStringLiteral("AutoStartOnBoot"), &AppSettingsSubject::autoStartOnBoot},
            {QStringLiteral("AutoCheckForUpdates"), &AppSettingsSubject::autoCheckForUpdates},
            {QStringLiteral("AutoSaveWorkspace"), &AppSettingsSubject::autoSaveWorkspace},
        };
        QCOMPARE(readers.value(key)(), expected);
    }

    void autoCheckIsStoredAsABoolean()
    {
        // false goes first because a missing key already reads as true; only after a stored false
        // does reading true again show that the second call wrote it.
        AppSettingsSubject::setAutoCheckForUpdates(false);
        QCOMPARE(AppSettings().value(QStringLiteral("AutoCheckForUpdates")).toBool(), false);
        QVERIFY(!AppSettingsSubject::autoCheckForUpdates());
        AppSettingsSubject::setAutoCheckForUpdates(true);
        QCOMPARE(AppSettings().value(QStringLiteral("AutoCheckForUpdates")).toBool(), true);
        QVERIFY(AppSettingsSubject::autoCheckForUpdates());
    }

    // The two languages the application has texts for are read as stored; anything else
    // reads as English, and reading never writes.
    void languageReadsAsEnglishUnlessKnown_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("language");
        QTest::newRow("missing") << QVariant() << "English";
        QTest::newRow("English") << QVariant(QStringLiteral("English")) << "English";
        QTest::newRow("Chinese") << QVariant(QStringLiteral("Chinese")) << "Chinese";
        QTest::newRow("unknown") << QVariant(QStringLiteral("Klingon")) << "English";
        // The names are compared with regard to case, so "chinese" is as unknown as "Klingon".
        QTest::newRow("other case") << QVariant(QStringLiteral("chinese")) << "English";
        QTest::newRow("empty") << QVariant(QString()) << "English";
        QTest::newRow("number") << QVariant(7) << "English";
    }

    void languageReadsAsEnglishUnlessKnown()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, language);
        AppSettings().remove(QStringLiteral("Language"));
        if (stored.isValid())
            AppSettings().setValue(QStringLiteral("Language"), stored);
        QCOMPARE(AppSettingsSubject::language(), language);
        // A row that stored a value must still find the key, and the missing row must not have
        // gained one by being read.
        QCOMPARE(AppSettings().contains(QStringLiteral("Language")), stored.isValid());
    }

    void languageChangedIsReadBack()
    {
        // Chinese goes first because English is also what a missing or unknown value reads as. The
        // change back then shows that the stored Chinese was really replaced.
        subject.changeLanguage(QStringLiteral("Chinese"));
        QCOMPARE(AppSettingsSubject::language(), QStringLiteral("Chinese"));
        subject.changeLanguage(QStringLiteral("English"));
        QCOMPARE(AppSettingsSubject::language(), QStringLiteral("English"));
    }

    // Writing a value already stored leaves the settings file alone (it is replaced on
    // every write); the change is announced all the same.
    void unchangedValueLeavesTheFileAlone()
    {
        const QString file = AppSettings().fileName();
        subject.changeLanguage(QStringLiteral("Chinese"));
        // Written out before the inode is taken; a write still pending would otherwise replace the
        // file later and look as if the unchanged value had caused it.
        QVERIFY(AppSettings().sync());
        // A replaced file has a new inode number, as the new file is created while the old one
        // still exists. Equal numbers before and after therefore mean that no write took place. 0
        // stands for a file that could not be examined, which the check of written rules out.
        const auto inode = [&file] {
            struct stat info = {};
            return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : ino_t(0);
        };
        const ino_t written = inode();
        QVERIFY(written != 0);
        gEvents.clear();
        subject.changeLanguage(QStringLiteral("Chinese"));
        QVERIFY(AppSettings().sync());
        QCOMPARE(inode(), written);
        // The three events are Modify and the two Change signals; init has removed all observers.
        QCOMPARE(gEvents.size(), 3);
        subject.changeLanguage(QStringLiteral("English"));
        QVERIFY(AppSettings().sync());
        // A real change has to give another inode, which shows that the comparison above can
        // notice a write at all.
        QVERIFY(inode() != written);
        QCOMPARE(AppSettings().value(QStringLiteral("Language")).toString(), QStringLiteral("English"));
    }

    // The settings file is the one the toolkit's native settings of this application name.
    void fileIsTheNativeSettingsFile()
    {
        QCOMPARE(AppSettingsSubject::filePath(), QSettings().fileName());
        // Spells the path out as well, so that the check does not rest only on two lookups that
        // use the same application names.
        QCOMPARE(AppSettingsSubject::filePath(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     QStringLiteral("/KELVARO/KELVARO Professional Deckhand.conf"));
    }

    // The file holds what the toolkit's own settings write for the same values, byte for
    // byte: texts, numbers, truth values, a splitter's state, a text of other scripts.
    void fileIsWrittenAsTheToolkitWritesIt()
    {
        AppSettings settings;
        // The values need different notations in an ini file: a plain word, numbers, a truth
        // value, a byte array, and a text whose semicolon, quotes and non-Latin characters need
        // quoting or escaping. The byte array is given its length, 8, because it begins with a
        // zero byte and would otherwise end there.
        const QVariantMap values{
            {QStringLiteral("Language"), QStringLiteral("Chinese")},
            {QStringLiteral("ScaleFactor"), 1.5},
            {QStringLiteral("AutoSaveWorkspace"), false},
            {QStringLiteral("ResetFlag"), 6},
            {QStringLiteral("R75/PageLiveFactor1"), QByteArray("\x00\x00\x00\xff\x00\x00\x00\x01", 8)},
            {QStringLiteral("R75/R75_Live_Workspace"), QStringLiteral("现场 = Gig; \"A\"")},
        };
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
        QVERIFY(settings.sync());
        const QString toolkitPath = QDir::current().absoluteFilePath(QStringLiteral("toolkit.conf"));
        {
            QSettings toolkit(toolkitPath, QSettings::IniFormat);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                toolkit.setValue(it.key(), it.value());
            // Forces the write now, so that the status checked next covers it and the file is
            // complete before it is compared.
            toolkit.sync();
            QCOMPARE(toolkit.status(), QSettings::NoError);
        }
        QCOMPARE(readAll(AppSettingsSubject::filePath()), readAll(toolkitPath));
    }

    // The settings file replaced by root keeps its owner, its group and its mode.
    void replacedFileKeepsItsOwner()
    {
        if (::geteuid() != 0)
            QSKIP("only root can give the file to another user");
        AppSettings settings;
        settings.setValue(QStringLiteral("Language"), QStringLiteral("English"));
        QVERIFY(settings.sync());
        const QByteArray file = QFile::encodeName(AppSettingsSubject::filePath());
        // The two numbers differ so that a mix-up of user and group would show. chown takes plain
        // numbers, so no such account has to exist.
        const uid_t user = 54321;
        const gid_t group = 54322;
        QCOMPARE(::chown(file.constData(), user, group), 0);
        QCOMPARE(::chmod(file.constData(), 0640), 0);
        // The file given back afterwards: a scratch file of another user is never removed.
        const auto givenBack = qScopeGuard([&file] {
            (void)::chown(file.constData(), ::getuid(), ::getgid());
            (void)::chmod(file.constData(), 0644);
        });
        // Has to differ from the stored value: an unchanged one would not replace the file, and
        // the owner would then be kept without proving anything.
        settings.setValue(QStringLiteral("Language"), QStringLiteral("Chinese"));
        QVERIFY(settings.sync());
        // Confirms that the file was written again before its owner, group and mode are looked at.
        QVERIFY(readAll(AppSettingsSubject::filePath()).contains("Language=Chinese"));
        struct stat status = {};
        QCOMPARE(::stat(file.constData(), &status), 0);
        QCOMPARE(status.st_uid, user);
        QCOMPARE(status.st_gid, group);
        // st_mode also holds the file type; the mask leaves only the permission bits and the
        // set-id and sticky bits.
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
    }

    // A run killed at any step of a settings write (the system call named, its nth time on
    // the writer's thread) leaves the old file or the new one, whole, and nothing beside it
    // that the next start does not remove.
    void killDuringAWriteLeavesNothing_data()
    {
        // Nine rows, one for each call at which the child dies: three openat, two write, one
        // fchmod, two fsync and one rename. The counts have to fit the calls a write really makes.
        // If the nth call never came, the child would end normally and the check for a crash exit
        // would fail, so a change to the sequence of a write means going through these rows again.
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("nth");
        for (int nth = 1; nth <= 3; ++nth)
            QTest::addRow("openat %d", nth) << "openat" << nth;
        for (int nth = 1; nth <= 2; ++nth)
            QTest::addRow("write %d", nth) << "write" << nth;
        QTest::newRow("fchmod") << "fchmod" << 1;
        for (int nth = 1; nth <= 2; ++nth)
            QTest::addRow("fsync %d", nth) << "fsync" << nth;
        QTest::newRow("rename") << "rename" << 1;
    }

    void killDuringAWriteLeavesNothing()
    {
        QFETCH(QString, call);
        QFETCH(int, nth);
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty())
            QSKIP("strace is not installed (scripts/deps.sh installs it)");
        // The old file, written whole.
        AppSettings settings;
        settings.setValue(QStringLiteral("Language"), QStringLiteral("English"));
        settings.setValue(QStringLiteral("R75/PageID"), 3);
        // The child of the row before wrote the file behind this store's back: written over
        // even where the store holds what it last wrote there.
        AppSettingsSubject::requestWrite();
        QVERIFY(settings.sync());
        const QString path = AppSettingsSubject::filePath();
        const QByteArray old = readAll(path);
        QVariantMap oldValues;
        // The expected new text is built from what the file holds, not from this process's store.
        // The child reads the same file and applies the same change, so its finished file must
        // match byte for byte.
        QCOMPARE(IniText::readFile(path, &oldValues), IniText::FileRead::Read);
        const QByteArray changed = IniText::text(changedByTheChild(oldValues));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Hands this run's root to the child, so that both processes work on the same settings
        // file.
        env.insert(QStringLiteral("DECKHAND_TEST_SHARED_ROOT"), TestEnvironment::root());
        QProcess child;
        env.insert(QStringLiteral("DECKHAND_TEST_ROLE"), QStringLiteral("write"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted(30000));
        // Also stops waiting when the child ends early; the comparison below then fails at once
        // instead of after a minute.
        QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine() || child.state() != QProcess::Running, 60000);
        QCOMPARE(child.readLine(), QByteArray("ready\n"));

        // Every thread of the child followed from here: the writer's thread is made for the
        // write, so its calls are counted from its start.
        QProcess tracer;
        tracer.setProcessChannelMode(QProcess::SeparateChannels);
        // Attaches to the running child with -p and follows its threads with -f. For the row
        // "fsync 2" the injection reads "fsync:signal=KILL:when=2", which kills the child at the
        // second fsync of a thread. The trace itself goes to /dev/null, while strace's own
        // messages stay on standard error, where the loop below looks for "attached".
        tracer.start(strace, {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                              QStringLiteral("-e"), QStringLiteral("trace=") + call, QStringLiteral("-e"),
                              QStringLiteral("inject=%1:signal=KILL:when=%2").arg(call).arg(nth), QStringLiteral("-p"),
                              QString::number(child.processId())});
        QVERIFY(tracer.waitForStarted(30000));
        QByteArray said;
        // The message may arrive in pieces, so the output is collected. Going on before strace is
        // attached could let the write finish without being killed.
        QTRY_VERIFY_WITH_TIMEOUT(
            (said += tracer.readAllStandardError()).contains("attached") || tracer.state() != QProcess::Running, 60000);
        // The system may forbid tracing. The child is then still waiting for its line, so it is
        // ended here before the row is skipped.
        if (!said.contains("attached")) {
            child.kill();
            child.waitForFinished(30000);
            QSKIP(qPrintable(QStringLiteral("strace cannot follow the child: ") + QString::fromLocal8Bit(said)));
        }
        // Ends the child's wait in fgets; the write it now starts is followed from its first call.
        child.write("go\n");
        QVERIFY(child.waitForFinished(120000));
        QVERIFY(tracer.waitForFinished(120000));
        // A child that had finished its write normally would make the checks below say nothing
        // about an interrupted one.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // The old file or the new one, whole.
        const QByteArray after = readAll(path);
        // Either text is accepted, since the kill may come before or after the new file takes the
        // old one's place. A cut or mixed file matches neither, and its contents then become the
        // failure message.
        QVERIFY2(after == old || after == changed, after.constData());

        // The next start removes whatever the killed write left.
        QProcess start;
        // Overwrites the role "write" but keeps the shared root, so the clean-up runs over the
        // directory in which the write was killed.
        env.insert(QStringLiteral("DECKHAND_TEST_ROLE"), QStringLiteral("start"));
        start.setProcessEnvironment(env);
        start.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(start.waitForFinished(120000));
        QCOMPARE(start.exitCode(), 0);
        // Hidden and system entries are listed too, so that a temporary file with a leading dot
        // would also be found. Only the settings file may remain, and the clean-up must not have
        // altered it.
        const QStringList left = QDir(QFileInfo(path).absolutePath())
                                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QCOMPARE(left, QStringList{QFileInfo(path).fileName()});
        QCOMPARE(readAll(path), after);
    }

    // A change asked for off the application's thread is refused and said, never dropped
    // without a word, and a save asked for there reports failure.
    void changesOffTheApplicationThreadAreRefused_data()
    {
        QTest::addColumn<QString>("call");
        for (const char* call : {"setValue", "remove", "requestWrite", "saveStore"})
            QTest::newRow(call) << QString::fromLatin1(call);
    }

    void changesOffTheApplicationThreadAreRefused()
    {
        QFETCH(QString, call);
        // Saves a known value first, so that a set or a removal wrongly accepted below would show
        // both in the store and in the file.
        AppSettingsSubject::setValue(QStringLiteral("Kept/Key"), 1);
        QVERIFY(AppSettingsSubject::saveStore());
        const QByteArray before = readAll(AppSettingsSubject::filePath());
        // Has to be set up before the thread runs. It keeps the warning out of the log and makes
        // the row fail if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("AppSettingsSubject::%1 //not on the application's "
                                                               "thread, not kept")
                                                    .arg(call)));
        // Only the saveStore row assigns this, so it starts as true and the check after the join
        // demands false in that row alone.
        bool saved = true;
        std::thread other([&] {
            if (call == QLatin1String("setValue"))
                AppSettingsSubject::setValue(QStringLiteral("Kept/Key"), 2);
            else if (call == QLatin1String("remove"))
                AppSettingsSubject::remove(QStringLiteral("Kept/Key"));
            else if (call == QLatin1String("requestWrite"))
                AppSettingsSubject::requestWrite();
            else
                saved = AppSettingsSubject::saveStore();
        });
        // Joined before anything is compared: no call can still be running, and saved is read only
        // after the thread has written it.
        other.join();
        QCOMPARE(AppSettingsSubject::value(QStringLiteral("Kept/Key")).toInt(), 1);
        QVERIFY(!saved || call != QLatin1String("saveStore"));
        // Saving on the application's thread must still work and give the same bytes, which shows
        // that no refused change was kept for a later write.
        QVERIFY(AppSettingsSubject::saveStore());
        QCOMPARE(readAll(AppSettingsSubject::filePath()), before);
    }

    void appSettingOfAMissingKeyIsInvalid()
    {
        RecordingObserver observer(QStringLiteral("A"));
        // A missing key gives an invalid QVariant rather than an empty text, so a caller can tell
        // it from a stored empty value.
        QVERIFY(!observer.appSetting(QStringLiteral("NeverWritten")).isValid());
    }
};

// A child started by the kill rows plays a run's write ("write") or a start's clean-up
// ("start").
int main(int argc, char* argv[])
{
    // Created before the application object and, as a local, destroyed after it, so it surrounds
    // the child roles as well as the suite.
    TestEnvironment environment;
    QCoreApplication app(argc, argv);
    const QString role = qEnvironmentVariable("DECKHAND_TEST_ROLE");
    // The roles return before the test object is made. A child that ran on would go through the
    // whole suite, kill rows included, and start children of its own.
    if (role == QLatin1String("write"))
        return writeSettingsAsAChild();
    if (role == QLatin1String("start"))
        return cleanAsAStart();
    TstAppSettingsSubject tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return ConnectionWarningGuard::run(&tc, argc, argv);
}
#include "tst_AppSettingsSubject.moc"
