#include "support/AppSettings.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"
#include "support/NearlyFullDisk.h"
#include "support/TestMain.h"
#include "support/WorkspaceFileReader.h"
#include "support/hid/EmulatedModel.h"
#include "support/hid/EmulatedRegisterFile.h"

#include "app/AppSettingsSubject.h"
#include "app/AutoStartManager.h"
#include "app/SmallFile.h"
#include "app/WorkspaceHome.h"
#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"
#include "platform/VerifiedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <sys/stat.h>

// Every file the program replaces, on a disk that fills while the file is written and on
// one already full: the old file stays byte for byte, no scratch file is left beside it,
// and the failure is told once, as each writer tells it (the window's notice, a "failed"
// answer to the dialog, the log). The rows are made from the list of writers below: each
// runs with writes that stop short (every user) and on a real small file system (where
// this process may mount one: root).
namespace {

class Strip : public WorkspaceObserver
{
public:
    explicit Strip(const QString& group) { mGroupName = group; }
    void loadFromWorkspace() override {}
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

bool writeAll(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size() &&
           file.flush();
}

constexpr int kGroups = 60;
const char* const kKeys[] = {"Gain", "Pan", "Threshold", "Attack", "Release", "Ratio", "Makeup", "Solo"};

// A workspace of a few KiB, as a window leaves it: a new one alone needs more than a page of
// a disk, so that a disk with a page free cuts it.
QByteArray workspaceText(const char* device, int gain)
{
    QByteArray text =
        "[ConfigFileHeader]\nDeviceName=" + QByteArray(device) + "\nCreateUser=alice\nCreateDate=2020-02-02 02:02:02\n";
    for (int group = 0; group < kGroups; ++group) {
        text += "\n[Input_IN" + QByteArray::number(group) + "]\n";
        for (const char* key : kKeys)
            text += QByteArray(key) + "=" + QByteArray::number(gain + group) + "\n";
    }
    return text;
}

// Changes every value the strips of workspaceText hold, to values they did not hold before;
// the value of the first group's gain.
int changeEveryValue()
{
    static int value = 5000;
    value += 100;
    for (int group = 0; group < kGroups; ++group) {
        Strip strip(QStringLiteral("Input_IN%1").arg(group));
        WorkspaceSubject::instance().addObserver(&strip);
        for (const char* key : kKeys)
            strip.saveValue(QLatin1String(key), value + group);
        WorkspaceSubject::instance().removeObserver(&strip);
    }
    return value;
}

const QString kModeRoot = QStringLiteral("./Workspace/R75/Live");

QString workspace(const QString& name)
{
    return QFileInfo(kModeRoot + QStringLiteral("/R75_Live_") + name + QStringLiteral(".ini")).absoluteFilePath();
}

QString exportFolder()
{
    return QDir::current().absoluteFilePath(QStringLiteral("exports"));
}

// One writer: where its file lies, what stands there before, the write, and how a failure
// is told (a log line that matches, or the answer the write gives its caller).
struct Writer
{
    const char* name;
    std::function<QString()> target;
    // Writes the old file (and binds what the write needs); false when that failed.
    std::function<bool()> prepare;
    // The write; true when it answered that it failed.
    std::function<bool()> write;
    // The log line that tells the failure; empty when the answer tells it.
    QString told;
    // Whether the new content is larger than a page, so that a disk with a page free cuts it.
    bool large;
};

bool bindWorkspace(const QString& name, int editMode)
{
    WorkspaceSubject& store = WorkspaceSubject::instance();
    store.clearObservers().setWorkspaceInfo(QStringLiteral("R75"), kModeRoot, QStringLiteral("R75_Live_"));
    if (!writeAll(workspace(name), workspaceText("R75_Live", 1)))
        return false;
    store.modifyWorkspace(name, WorkspaceSubject::EditMode(editMode));
    // A save that succeeds: a failure of an earlier row is no longer pending, so the next
    // one is told again.
    store.saveWorkspace();
    return QFileInfo(store.filePath()).absoluteFilePath() == workspace(name) && int(store.editMode()) == editMode;
}

// In the child, the small file system mounted on the run's private folder stands for the
// folder the run made: its writes are let go there as into that folder (VerifiedFile writes
// nothing in another folder that has come to stand in a private folder's place).
void takeMountedFolderAsMade(const QString& folder)
{
    struct stat status;
    if (::lstat(QFile::encodeName(folder).constData(), &status) == 0)
        VerifiedFile::guardFolder(folder, quint64(status.st_dev), quint64(status.st_ino));
}

// The bound Desk's temporary copy (edit mode 1), bound so when it is not.
QString workingCopy()
{
    WorkspaceSubject& store = WorkspaceSubject::instance();
    if (int(store.editMode()) != 1 ||
        QFileInfo(store.filePath()).absoluteFilePath() != workspace(QStringLiteral("Desk")) ||
        store.workingPath().isEmpty())
        bindWorkspace(QStringLiteral("Desk"), 1);
    return QFileInfo(store.workingPath()).absoluteFilePath();
}

const QList<Writer>& writers()
{
    static const QList<Writer> list = {
        {"workspace, auto-save", [] { return workspace(QStringLiteral("Desk")); },
         [] { return bindWorkspace(QStringLiteral("Desk"), 0); },
         [] {
             QSignalSpy told(&WorkspaceSubject::instance(), &WorkspaceSubject::workspaceNotSaved);
             changeEveryValue();
             WorkspaceSubject::instance().saveWorkspace();
             return told.count() == 1;
         },
         QStringLiteral("WorkspaceSubject //cannot save .*R75_Live_Desk\\.ini"), true},
        {"workspace, save with auto-save off", [] { return workspace(QStringLiteral("Desk")); },
         [] { return bindWorkspace(QStringLiteral("Desk"), 1); },
         [] {
             QSignalSpy told(&WorkspaceSubject::instance(), &WorkspaceSubject::workspaceNotSaved);
             changeEveryValue();
             WorkspaceSubject::instance().saveWorkspace();
             return told.count() == 1;
         },
         QStringLiteral("WorkspaceSubject //cannot save .*R75_Live_Desk\\.ini"), true},
        {"workspace, temporary copy with auto-save off", [] { return workingCopy(); },
         [] {
             takeMountedFolderAsMade(QFileInfo(workingCopy()).absolutePath());
             // Bound anew, so that the copy is made where it is looked for.
             return bindWorkspace(QStringLiteral("Desk"), 0) && bindWorkspace(QStringLiteral("Desk"), 1) &&
                    QFileInfo(workingCopy()).isFile();
         },
         [] {
             changeEveryValue();
             WorkspaceSubject::instance().settle();
             return false;
         },
         QStringLiteral("WorkspaceSubject //the temporary copy is not kept: .*R75_Live_Desk\\.ini"), true},
        {"workspace, Save as a new name", [] { return workspace(QStringLiteral("New")); },
         [] { return bindWorkspace(QStringLiteral("Desk"), 0); },
         [] { return !WorkspaceSubject::instance().workspaceSaveAs(QStringLiteral("New")); },
         QStringLiteral("fileSaveAs //failed to copy file to target folder"), true},
        {"workspace, Save as onto another", [] { return workspace(QStringLiteral("Other")); },
         [] {
             return writeAll(workspace(QStringLiteral("Other")), workspaceText("R75_Live", 7)) &&
                    bindWorkspace(QStringLiteral("Desk"), 1);
         },
         [] { return !WorkspaceSubject::instance().workspaceSaveAs(QStringLiteral("Other")); },
         QStringLiteral("fileSaveAs //failed to copy file to target folder"), true},
        {"workspace, Overwrite", [] { return workspace(QStringLiteral("Other")); },
         [] {
             return writeAll(workspace(QStringLiteral("Other")), workspaceText("R75_Live", 7)) &&
                    bindWorkspace(QStringLiteral("Desk"), 0);
         },
         [] { return !WorkspaceSubject::instance().overwriteWorkspace(QStringLiteral("Other")); },
         QStringLiteral("overwriteWorkspace //failed to copy file to target folder"), false},
        {"workspace, export", [] { return exportFolder() + QStringLiteral("/Show.R75_Live"); },
         [] {
             return writeAll(exportFolder() + QStringLiteral("/Show.R75_Live"), workspaceText("R75_Live", 9)) &&
                    bindWorkspace(QStringLiteral("Desk"), 0);
         },
         [] {
             return !WorkspaceSubject::instance().exportWorkspace(exportFolder() + QStringLiteral("/Show.R75_Live"),
                                                                  QString());
         },
         QStringLiteral("failed to copy file to target folder"), true},
        {"application settings", [] { return AppSettings().fileName(); },
         [] {
             // A write that succeeds: what an earlier row could not write is written.
             static int count = 0;
             AppSettings settings;
             settings.setValue(QStringLiteral("R75/R75_Live_Workspace"), QStringLiteral("Desk%1").arg(++count));
             return settings.sync();
         },
         [] {
             static int count = 0;
             AppSettings settings;
             // More than a page of text: a disk with a page free cuts it.
             for (int i = 0; i < 200; ++i)
                 settings.setValue(QStringLiteral("Window/Splitter%1").arg(i),
                                   QStringLiteral("%1 %2").arg(++count).arg(QString(20, QLatin1Char('s'))));
             AppSettingsSubject::saveStore();
             return false;
         },
         QStringLiteral("AppSettingsSubject //cannot save"), true},
        {"remembered workspace", [] { return AppSettings().fileName(); },
         [] {
             // The settings remember the workspace bound; a write that succeeds, so that a
             // failure of an earlier row is no longer pending.
             return writeAll(workspace(QStringLiteral("Other")), workspaceText("R75_Live", 7)) &&
                    bindWorkspace(QStringLiteral("Desk"), 0) && AppSettingsSubject::saveStore();
         },
         [] {
             WorkspaceSubject::instance().modifyWorkspace(QStringLiteral("Other"),
                                                          WorkspaceSubject::EditMode::SaveAsYouGo);
             // The remembered name's gathered write, made now.
             AppSettingsSubject::saveStore();
             return false;
         },
         QStringLiteral("AppSettingsSubject //cannot save"), false},
        {"bring-over record",
         [] { return QDir(WorkspaceHome::folder()).filePath(QStringLiteral("Workspace-brought-over.json")); },
         [] {
             return writeAll(QDir(WorkspaceHome::folder()).filePath(QStringLiteral("Workspace-brought-over.json")),
                             "[\n    \"R75/Live/R75_Live_Old.ini\"\n]\n");
         },
         [] {
             QStringList names;
             for (int i = 0; i < 200; ++i)
                 names << QStringLiteral("R75/Live/R75_Live_Brought%1.ini").arg(i);
             return !SmallFile::write(
                 QDir(WorkspaceHome::folder()).filePath(QStringLiteral("Workspace-brought-over.json")),
                 QJsonDocument(QJsonArray::fromStringList(names)).toJson());
         },
         QString(), true},
        {"autostart entry", [] { return AutoStartManager::entryPath(); },
         [] { return writeAll(AutoStartManager::entryPath(), "[Desktop Entry]\nType=Application\nName=old\n"); },
         [] {
             AutoStartManager::instance().setAutoStart(true);
             return false;
         },
         QStringLiteral("AutoStartManager::setAutoStart //cannot save"), false},
        {"emulated register file",
         [] { return QDir::current().absoluteFilePath(QStringLiteral("device/registers.json")); },
         [] {
             return writeAll(QDir::current().absoluteFilePath(QStringLiteral("device/registers.json")),
                             "{\"format\": \"old\"}\n");
         },
         [] {
             const EmulatedRegisterFile file(EmulatedModel::R75,
                                             QDir::current().absoluteFilePath(QStringLiteral("device/registers.json")));
             QString error;
             return !file.write(EmulatedModel::get(EmulatedModel::R75).registers, &error) && !error.isEmpty();
         },
         QString(), false},
    };
    return list;
}

// Reads count settings files of names of their own, as the program reads workspaces and
// scratch copies: each a settings object on another file.
void readOtherSettingsFiles(int count)
{
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("others"));
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/R75_Live_Other%2.ini").arg(folder).arg(i);
        if (!QFileInfo::exists(path))
            writeAll(path, workspaceText("R75_Live", i));
        const QSettings file(path, QSettings::IniFormat);
        file.value(QStringLiteral("ConfigFileHeader/DeviceName"));
    }
}

int countLines(const QStringList& messages, const QString& text)
{
    int count = 0;
    for (const QString& message : messages)
        if (message.contains(text))
            ++count;
    return count;
}

// The disk stays full until the run ends (the row that checks what the end then says).
bool gFullToTheEnd = false;

// This program started again to run the current test function alone (DECKHAND_TEST_ROLE
// "alone"), in this process's world, so that its run ends as the application's does.
bool inOwnProcess()
{
    return qEnvironmentVariable("DECKHAND_TEST_ROLE") == QLatin1String("alone");
}

// Runs the current test row alone; the child's output when it did not pass, else empty (and
// its output in said, when given).
QString runAlone(QString* said = nullptr)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    TestEnvironment::startAgain(child, QStringLiteral("alone"), {TestEnvironment::currentTestCase()});
    const bool ended = child.waitForFinished(180000);
    if (!ended) {
        child.kill();
        child.waitForFinished(30000);
    }
    const QString output = QString::fromLocal8Bit(child.readAll());
    if (said)
        *said = output;
    if (ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        return QString();
    return QStringLiteral("ended %1, exit %2: %3").arg(ended).arg(child.exitCode()).arg(output.right(4000));
}

// How a disk is full: the writes of the file refused (the settings take their lock, and
// their writer fails), or no room even for the settings' lock.
enum class Full
{
    WritesRefused,
    NoRoomForTheLock
};

const Writer* writerNamed(const QString& name)
{
    for (const Writer& writer : writers())
        if (QLatin1String(writer.name) == name)
            return &writer;
    return nullptr;
}

// What went wrong, or nothing: the old file is kept byte for byte (or no file stands where
// none stood), no scratch file is left, and the failure is told once.
QString outcome(const Writer& writer)
{
    const QString target = writer.target();
    const bool existed = QFileInfo::exists(target);
    const QByteArray old = readAll(target);
    int told = 0;
    {
        LogCapture log;
        if (writer.write())
            ++told;
        if (!writer.told.isEmpty()) {
            told = 0;
            const QRegularExpression line(writer.told);
            for (const QString& message : log.warnings())
                if (line.match(message).hasMatch())
                    ++told;
        }
    }
    if (QFileInfo::exists(target) != existed)
        return QStringLiteral("a file appeared or went");
    if (readAll(target) != old)
        return QStringLiteral("the old file changed: %1 bytes, was %2").arg(readAll(target).size()).arg(old.size());
    const QStringList left = NearlyFullDisk::scratchIn(QFileInfo(target).absolutePath());
    if (!left.isEmpty())
        return QStringLiteral("scratch left: ") + left.join(QLatin1Char(' '));
    if (told != 1)
        return QStringLiteral("told %1 times").arg(told);
    return QString();
}
} // namespace

class TstSaveOnFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QDir().mkpath(kModeRoot);
        QDir().mkpath(exportFolder());
        QDir().mkpath(WorkspaceHome::folder());
        QVERIFY(!writers().isEmpty());
    }

    void cleanup()
    {
        WorkspaceSubject::instance().clearObservers();
        if (!gFullToTheEnd)
            VerifiedFile::setWriteFunction(nullptr);
    }

    void writeStoppedShort_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<qint64>("room");
        for (const Writer& writer : writers()) {
            QTest::addRow("%s, disk full", writer.name) << QString::fromLatin1(writer.name) << qint64(0);
            QTest::addRow("%s, 64 bytes free", writer.name) << QString::fromLatin1(writer.name) << qint64(64);
        }
    }

    void writeStoppedShort()
    {
        QFETCH(QString, writer);
        QFETCH(qint64, room);
        const Writer* row = writerNamed(writer);
        QVERIFY(row);
        QVERIFY(row->prepare());
        NearlyFullDisk::ShortWrites disk(room);
        QCOMPARE(outcome(*row), QString());
    }

    // A setting changed while its file cannot be written stays with the program until a
    // write succeeds, whatever else is written meanwhile: workspaces auto-saved, and other
    // settings files read (each a settings object on a name of its own). The run's end
    // writes it. The run is a child process, so that its end is the application's own.
    void settingChangedOnAFullDiskIsWrittenAtTheEnd_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("full");
        QTest::addColumn<int>("saves");
        QTest::addColumn<bool>("fullAtTheEnd"); // the disk still full as the run ends
        QTest::newRow("auto check off, disk full, ten auto-saves meanwhile")
            << "AutoCheckForUpdates" << int(Full::WritesRefused) << 10 << false;
        QTest::newRow("auto-save off, disk full, two auto-saves meanwhile")
            << "AutoSaveWorkspace" << int(Full::WritesRefused) << 2 << false;
        QTest::newRow("auto check off, no room for the lock, ten auto-saves meanwhile")
            << "AutoCheckForUpdates" << int(Full::NoRoomForTheLock) << 10 << false;
        QTest::newRow("auto check off, disk full, nothing written meanwhile")
            << "AutoCheckForUpdates" << int(Full::WritesRefused) << 0 << false;
        // Not written at the end either: the log says so.
        QTest::newRow("auto check off, disk still full at the end")
            << "AutoCheckForUpdates" << int(Full::WritesRefused) << 0 << true;
    }

    void settingChangedOnAFullDiskIsWrittenAtTheEnd()
    {
        QFETCH(QString, key);
        QFETCH(int, full);
        QFETCH(int, saves);
        QFETCH(bool, fullAtTheEnd);
        const QString file = AppSettings().fileName();
        if (!inOwnProcess()) {
            QString said;
            const QString failed = runAlone(&said);
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
            const WorkspaceFileReader stored(file);
            QVERIFY(stored.isValid());
            QCOMPARE(stored.value(key).toString(), fullAtTheEnd ? QStringLiteral("true") : QStringLiteral("false"));
            QCOMPARE(said.count(QStringLiteral("settings not written at the end of the run")), fullAtTheEnd ? 1 : 0);
            return;
        }
        // The run: the setting stands on the disk, and its change cannot be written.
        AppSettingsSubject::setValue(key, true);
        QVERIFY(AppSettingsSubject::saveStore());
        if (saves > 0)
            QVERIFY(bindWorkspace(QStringLiteral("Desk"), 0));
        {
            LogCapture log;
            {
                std::unique_ptr<NearlyFullDisk::ShortWrites> refused;
                std::unique_ptr<FullDisk> noRoom;
                if (Full(full) == Full::WritesRefused)
                    refused = std::make_unique<NearlyFullDisk::ShortWrites>(0);
                else
                    noRoom = std::make_unique<FullDisk>();
                AppSettingsSubject::setValue(key, false);
                QVERIFY(!AppSettingsSubject::saveStore());
            }
            QCOMPARE(countLines(log.warnings(), QStringLiteral("AppSettingsSubject //cannot save")), 1);
        }
        QCOMPARE(WorkspaceFileReader(file).value(key).toString(), QStringLiteral("true"));
        if (fullAtTheEnd) {
            // Full until the process ends: the end of the run cannot write the change.
            static NearlyFullDisk::ShortWrites stillFull(0);
            gFullToTheEnd = true;
            return;
        }
        // Room again: the workspace's changes are auto-saved, and other settings files read.
        const auto gainOnDisk = [] {
            return WorkspaceFileReader(workspace(QStringLiteral("Desk"))).value(QStringLiteral("Input_IN0/Gain"));
        };
        for (int i = 0; i < saves; ++i) {
            const QString gain = QString::number(changeEveryValue());
            QTRY_COMPARE_WITH_TIMEOUT(gainOnDisk().toString(), gain, 30000);
            readOtherSettingsFiles(4);
        }
        // The run ends here; the test that started it reads the file once it has ended.
    }

    // The auto-start entry switched on while the disk is full is written once there is room
    // again, with the next write of the settings: another setting changed, or the end of the
    // run (a child process, so that its end is the application's own).
    void autoStartEntryIsWrittenWithTheSettings_data()
    {
        QTest::addColumn<bool>("runEnds");
        QTest::newRow("another setting changed") << false;
        QTest::newRow("the run ends") << true;
    }

    void autoStartEntryIsWrittenWithTheSettings()
    {
        QFETCH(bool, runEnds);
        const QString entry = AutoStartManager::entryPath();
        const QString key = QStringLiteral("AutoStartOnBoot");
        if (runEnds && !inOwnProcess()) {
            QFile::remove(entry);
            const QString failed = runAlone();
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
            QVERIFY(QFileInfo(entry).isFile());
            QCOMPARE(WorkspaceFileReader(AppSettings().fileName()).value(key).toString(), QStringLiteral("true"));
            return;
        }
        AutoStartManager::instance().setAutoStart(false);
        AppSettingsSubject::setValue(key, false);
        QVERIFY(AppSettingsSubject::saveStore());
        QVERIFY(!QFile::exists(entry));
        {
            LogCapture log;
            NearlyFullDisk::ShortWrites refused(0);
            // As the settings dialog's switch does.
            AppSettingsSubject::setValue(key, true);
            AutoStartManager::instance().setAutoStart(true);
            QVERIFY(!AppSettingsSubject::saveStore());
            QVERIFY(!QFile::exists(entry));
        }
        if (runEnds)
            return; // the test that started this run looks once it has ended
        AppSettingsSubject::setAutoCheckForUpdates(!AppSettingsSubject::autoCheckForUpdates());
        QVERIFY(AppSettingsSubject::saveStore());
        QVERIFY(QFileInfo(entry).isFile());
        QCOMPARE(WorkspaceFileReader(AppSettings().fileName()).value(key).toString(), QStringLiteral("true"));
    }

    void realNearlyFullFileSystem_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<qint64>("room");
        for (const Writer& writer : writers()) {
            QTest::addRow("%s, disk full", writer.name) << QString::fromLatin1(writer.name) << qint64(0);
            if (writer.large)
                QTest::addRow("%s, 4 KiB free", writer.name) << QString::fromLatin1(writer.name) << qint64(4096);
        }
    }

    void realNearlyFullFileSystem()
    {
        QFETCH(QString, writer);
        QFETCH(qint64, room);
        const Writer* row = writerNamed(writer);
        QVERIFY(row);
        const QString folder = QFileInfo(row->target()).absolutePath();
        QString failure;
        // The child reports what went wrong through a file outside the small file system.
        const QString report = QDir::current().absoluteFilePath(QStringLiteral("report.txt"));
        QFile::remove(report);
        // The copy of this process has no thread but the one that forks: the store's writes
        // end here first.
        WorkspaceSubject::instance().settle();
        const int result = NearlyFullDisk::inNearlyFullFileSystem(
            folder, room,
            [row] {
                if (!row->prepare())
                    ::_exit(70);
            },
            [row, &report] {
                const QString what = outcome(*row);
                if (what.isEmpty())
                    return 0;
                writeAll(report, what.toUtf8());
                return 1;
            });
        if (result == NearlyFullDisk::kNotPermitted)
            QSKIP("this process may not mount a file system of its own");
        QVERIFY2(result == 0, qPrintable(QStringLiteral("%1: %2").arg(result).arg(QString::fromUtf8(readAll(report)))));
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstSaveOnFullDisk)
#include "tst_SaveOnFullDisk.moc"
