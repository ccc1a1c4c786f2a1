#include "support/AppSettings.h"
#include "support/FullDisk.h"
#include "support/HeldFlush.h"
#include "support/LogCapture.h"
#include "support/NearlyFullDisk.h"
#include "support/TestMain.h"

#include "app/AppSettingsSubject.h"
#include "app/EndOfRun.h"
#include "app/FolderOwner.h"
#include "app/IniText.h"
#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"
#include "platform/VerifiedFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
QStringList gEvents;
// The log line of a settings write that failed.
const QRegularExpression kSettingsNotSaved(QStringLiteral("AppSettingsSubject //cannot save "));

// Who a private folder names as the run that made it, and what stands under its name.
enum class Owner
{
    Ended,   // a process that has ended
    Reused,  // this process, with another start time: its id taken by a later run
    None,    // no owner file
    Garbled, // an owner file that names nothing
    This,    // this run
};
enum class Kind
{
    Folder,
    Link,      // a link to a folder elsewhere
    OtherUser, // a folder another user owns
};

class Strip : public WorkspaceObserver
{
public:
    explicit Strip(const QString& group) { mGroupName = group; }
    void loadFromWorkspace() override
    {
        loaded = loadValue(QStringLiteral("Gain"));
        gEvents << QStringLiteral("load:%1:%2").arg(mGroupName, loaded.toString());
    }
    bool registered() const { return mStore != nullptr; }
    void removeValue(const QString& key) { mStore->removeBoundValue(mGroupName + QLatin1Char('/') + key); }
    QVariant loaded;
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray header(const char* device, const char* date)
{
    QByteArray text = "[ConfigFileHeader]\nDeviceName=" + QByteArray(device) + "\nCreateUser=alice\n";
    if (date)
        text += "CreateDate=" + QByteArray(date) + "\n";
    return text;
}

// An exported Live streaming workspace; its digest was computed by hand from the
// checksum text (groups and keys in code-unit order, nested keys and every
// "ExportCheckSum" key left out).
const char* const kFixtureDigest = "139e8571ef4cf85af191e7eb851c759a36a708092090e399d6036554fd50f7d7";
const QByteArray kFixtureText = "Aux/Level=-3.5\n"
                                "ConfigFileHeader/CreateDate=2025-06-30 18:05:09\n"
                                "ConfigFileHeader/CreateUser=alice\n"
                                "ConfigFileHeader/DeviceName=R75_Live\n"
                                "Input_IN1/Gain=12\n"
                                "Input_IN1/Label=Gesang \xc3\xa4\n"
                                "Input_IN1/Mute=true\n"
                                "Input_IN1/pan=0\n"
                                "mixer/Solo=false\n";

QByteArray fixture(const QByteArray& digest = kFixtureDigest)
{
    return "[ConfigFileHeader]\n"
           "DeviceName=R75_Live\n"
           "CreateUser=alice\n"
           "CreateDate=2025-06-30 18:05:09\n"
           "\n"
           "[Input_IN1]\n"
           "pan=0\n"
           "Mute=true\n"
           "Label=Gesang \xc3\xa4\n"
           "Gain=12\n"
           "ExportCheckSum=stale\n"
           "Sub\\Deep=1\n"
           "\n"
           "[mixer]\n"
           "Solo=false\n"
           "\n"
           "[Aux]\n"
           "Level=-3.5\n"
           "\n"
           "[ExportCheckSum]\n"
           "ExportCheckSum=" +
           digest + "\n";
}
} // namespace

class TstWorkspaceSubject : public QObject
{
    Q_OBJECT

private:
    WorkspaceSubject& store = WorkspaceSubject::instance();
    QString mRoot;
    int mCounter = 0;

    QString path(const QString& name) const { return mRoot + QStringLiteral("/R75_Live_") + name + ".ini"; }

    // The bound of a wait for the writes of a file in a test that holds a write past it: a
    // third of the program's, and still far beyond what a write the disk does not hold takes
    // on a loaded machine.
    static constexpr std::chrono::milliseconds kHeldPastBound{10000};

    // A value written to a file, as the raw file holds it.
    static bool fileHolds(const QString& file, const QByteArray& line) { return readAll(file).contains(line); }
    // Two workspaces of the mode: "Desk" (gain 1) and "Other" (gain 3), made second.
    void writeDeskAndOther()
    {
        writeAll(path("Desk"), header("R75_Live", "2020-02-02 02:02:02") + "[Input_IN1]\nGain=1\n");
        writeAll(path("Other"), header("R75_Live", "2020-02-02 02:02:03") + "[Input_IN1]\nGain=3\n");
    }

    // Desk opened, Gain=2 set on a disk that is full, and Other opened meanwhile: Desk is let
    // go with values its file has not taken.
    void letDeskGoOnAFullDisk(Strip& strip)
    {
        writeDeskAndOther();
        store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode::SaveAsYouGo);
        // The settings written: the workspace remembered on the full disk below is told.
        QVERIFY(AppSettingsSubject::saveStore());
        {
            FullDisk disk;
            strip.saveValue(QStringLiteral("Gain"), 2);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("WorkspaceSubject //cannot save .*")));
            store.saveWorkspace();
            QTest::ignoreMessage(QtWarningMsg, kSettingsNotSaved);
            store.modifyWorkspace(QStringLiteral("Other"), WorkspaceSubject::EditMode::SaveAsYouGo);
            // The remembered name's gathered write, made now.
            AppSettingsSubject::saveStore();
        }
    }

private slots:
    void initTestCase()
    {
        // The program waits 30 s for the writes of a file; the tests that hold a write past
        // that set a shorter bound.
        QCOMPARE(WorkspaceSubject::WaitBoundMs, 30000);
        QCOMPARE(store.waitBound(), std::chrono::milliseconds(WorkspaceSubject::WaitBoundMs));
        connect(&store, &WorkspaceSubject::attributeChanged, this,
                [](const QString& o, const QString& a, const QString& v) {
                    gEvents << QStringLiteral("%1:%2:%3").arg(o, a, v);
                });
    }

    void init()
    {
        // A fresh mode folder per test; relative, as the main windows pass it.
        mRoot = QStringLiteral("./Workspace/T%1/Live").arg(++mCounter);
        store.clearObservers().setWorkspaceInfo(QStringLiteral("R75"), mRoot, QStringLiteral("R75_Live_"));
        store.setWaitBound(std::chrono::milliseconds(WorkspaceSubject::WaitBoundMs));
        gEvents.clear();
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    void emptyWorkspaceInfoStopsEveryOperation_data()
    {
        QTest::addColumn<QString>("operation");
        for (const char* op :
             {"createWorkspace", "modifyWorkspace", "modifyWorkspacePreprocessing", "saveWorkspace", "workspaceSaveAs",
              "removeWorkspace", "clearWorkspace", "exportWorkspace", "importWorkspace"})
            QTest::newRow(op) << QString::fromLatin1(op);
    }

    void emptyWorkspaceInfoStopsEveryOperation()
    {
        QFETCH(QString, operation);
        store.createWorkspace(QStringLiteral("Kept"));
        const QByteArray before = readAll(path(QStringLiteral("Kept")));
        const QMap<QString, std::function<void()>> calls = {
            {"createWorkspace", [&] { store.createWorkspace(QStringLiteral("New")); }},
            {"modifyWorkspace",
             [&] { store.modifyWorkspace(QStringLiteral("Kept"), WorkspaceSubject::EditMode::SaveAsYouGo); }},
            {"modifyWorkspacePreprocessing",
             [&] { store.modifyWorkspacePreprocessing(WorkspaceSubject::EditMode::SaveOnRequest); }},
            {"saveWorkspace", [&] { store.saveWorkspace(); }},
            {"workspaceSaveAs", [&] { store.workspaceSaveAs(QStringLiteral("New")); }},
            {"removeWorkspace", [&] { store.removeWorkspace(QStringLiteral("Kept")); }},
            {"clearWorkspace", [&] { store.clearWorkspace(); }},
            {"exportWorkspace", [&] { store.exportWorkspace(QStringLiteral("out.R75_Live"), QString()); }},
            {"importWorkspace", [&] { store.importWorkspace(path(QStringLiteral("Kept")), QStringLiteral("New")); }},
        };
        for (const QString& empty : {QStringLiteral("model"), QStringLiteral("folder"), QStringLiteral("prefix")}) {
            store.setWorkspaceInfo(empty == "model" ? QString() : QStringLiteral("R75"),
                                   empty == "folder" ? QString() : mRoot,
                                   empty == "prefix" ? QString() : QStringLiteral("R75_Live_"));
            QTest::ignoreMessage(
                QtWarningMsg,
                qPrintable(QStringLiteral("WorkspaceSubject::%1 //workspace info is empty").arg(operation)));
            calls.value(operation)();
        }
        store.setWorkspaceInfo(QStringLiteral("R75"), mRoot, QStringLiteral("R75_Live_"));
        QCOMPARE(store.listWorkspaces(), QStringList{QStringLiteral("Kept")});
        QCOMPARE(readAll(path(QStringLiteral("Kept"))), before);
        QVERIFY(gEvents.isEmpty());
    }

    void listingOrder()
    {
        QCOMPARE(store.listWorkspaces(), QStringList());
        writeAll(path("b_late"), header("R75_Live", "2025-06-30 18:05:09"));
        writeAll(path("A_early"), header("R75_Live", "2024-01-02 03:04:05"));
        writeAll(path("c_tie"), header("R75_Live", "2024-01-02 03:04:05"));
        writeAll(path("B_tie"), header("R75_Live", "2024-01-02 03:04:05"));
        writeAll(path("undated"), header("R75_Live", nullptr));
        writeAll(path("garbled"), header("R75_Live", "30.06.2025 18:05"));
        writeAll(mRoot + "/R75_Live_.ini", header("R75_Live", "2023-05-05 05:05:05"));
        writeAll(mRoot + "/R75_Prof_Other.ini", header("R75_Prof", "2020-01-01 00:00:00"));
        writeAll(mRoot + "/R75_Live_Backup.ini.bak", header("R75_Live", "2020-01-01 00:00:00"));
        writeAll(mRoot + "/R75_Live_Sub.ini/inner.txt", "");
        // Undated first (in name order), then by date; ties keep name order regardless of case.
        QCOMPARE(store.listWorkspaces(),
                 (QStringList{"garbled", "undated", "", "A_early", "B_tie", "c_tie", "b_late"}));
    }

    void openingAnnouncesAndReloadsObservers()
    {
        Strip section(QStringLiteral("Section"));
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObservers({&section, &strip});
        writeAll(path("Studio"), header("R75_Live", "2025-01-01 10:00:00") + "[Input_IN1]\nGain=-6\n");

        QCOMPARE(&store.modifyWorkspace(QStringLiteral("Studio"), WorkspaceSubject::EditMode::SaveAsYouGo), &store);
        const QString file = path("Studio");
        QCOMPARE(gEvents, (QStringList{"Workspace:ModifyFile:" + file, "Workspace:LoadSettings:1",
                                       "load:Section:", "load:Input_IN1:-6", "Workspace:LoadSettings:0"}));
        QVERIFY(!section.loaded.isValid());
        QCOMPARE(AppSettings().value("R75/R75_Live_Workspace").toString(), QStringLiteral("Studio"));
        QCOMPARE(store.workingPath(), file);

        // A name without a file: created with the device name only, and listed first.
        gEvents.clear();
        store.modifyWorkspace(QStringLiteral("Fresh"), WorkspaceSubject::EditMode::SaveAsYouGo);
        QCOMPARE(gEvents.size(), 5);
        const QSettings fresh(path("Fresh"), QSettings::IniFormat);
        QCOMPARE(fresh.allKeys(), QStringList{"ConfigFileHeader/DeviceName"});
        QCOMPARE(fresh.value("ConfigFileHeader/DeviceName").toString(), QStringLiteral("R75_Live"));
        QCOMPARE(store.listWorkspaces(), (QStringList{"Fresh", "Studio"}));

        // A missing file leaves the binding as it is.
        QTest::ignoreMessage(QtWarningMsg, "WorkspaceSubject::modifyFile //file does not exist");
        store.modifyFile(mRoot + "/nothing.ini", WorkspaceSubject::EditMode::SaveAsYouGo);
        QCOMPARE(store.filePath(), path("Fresh"));
    }

    void removedObserverIsNoLongerLoaded()
    {
        Strip kept(QStringLiteral("Input_IN1"));
        auto* leaving = new Strip(QStringLiteral("Input_IN2"));
        store.addObservers({leaving, &kept, leaving});
        store.removeObserver(leaving);
        delete leaving;
        store.removeObserver(nullptr);
        gEvents.clear();
        // The next load reaches only the observer still alive.
        store.modifyWorkspace(QStringLiteral("Studio"), WorkspaceSubject::EditMode::SaveAsYouGo);
        QCOMPARE(gEvents.filter(QStringLiteral("load:")), QStringList{"load:Input_IN1:"});
    }

    // An observer on the list follows the binding; taken off the list (a page switch clears
    // it) it leaves the bound workspace alone, and added again it follows it again.
    void observersFollowTheBindingWhileListed()
    {
        Strip unregistered(QStringLiteral("Loose"));
        Strip strip(QStringLiteral("Input_IN1"));
        store.createWorkspace(QStringLiteral("Solo"));
        store.addObserver(&strip);
        store.modifyWorkspace(QStringLiteral("Solo"), WorkspaceSubject::EditMode::SaveAsYouGo);
        strip.saveValue(QStringLiteral("Gain"), 4);
        strip.saveValue(QStringLiteral("Mute"), true);
        QCOMPARE(strip.loadValue(QStringLiteral("Gain")), QVariant(4));
        QVERIFY(!strip.loadValue(QStringLiteral("Missing")).isValid());
        unregistered.saveValue(QStringLiteral("Gain"), 5);
        QCOMPARE(unregistered.loadValue(QStringLiteral("Gain")), QVariant(0));
        QVERIFY(!unregistered.registered());

        store.clearObservers();
        strip.saveValue(QStringLiteral("Gain"), 9);
        strip.saveDefaultValue(QStringLiteral("Balance"), 7);
        QCOMPARE(strip.loadValue(QStringLiteral("Gain")), QVariant(0));
        QVERIFY(strip.marker(QStringLiteral("Mute")) == WorkspaceObserver::Marker::Unbound);

        store.saveWorkspace();
        QVERIFY(fileHolds(path("Solo"), "[Input_IN1]\nGain=4\nMute=true\n"));
        QVERIFY(!fileHolds(path("Solo"), "Loose"));

        store.addObserver(&strip);
        QCOMPARE(strip.loadValue(QStringLiteral("Gain")), QVariant(4));
        QVERIFY(strip.marker(QStringLiteral("Mute")) == WorkspaceObserver::Marker::Present);
    }

    // A number is written as the controls show it: a float in at most six significant
    // digits, never widened to a double with the float's binary error; whether changed or
    // written as a first-use value.
    void numbersWrittenAsShown_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("float 0.7") << QVariant(0.7f) << QByteArray("0.7");
        QTest::newRow("float -9.5") << QVariant(-9.5f) << QByteArray("-9.5");
        QTest::newRow("float from a linear gain") << QVariant(-6.0000005f) << QByteArray("-6");
        QTest::newRow("float 1e6") << QVariant(1e6f) << QByteArray("1e+06");
        QTest::newRow("double 0.7") << QVariant(0.7) << QByteArray("0.7");
        QTest::newRow("int -20") << QVariant(-20) << QByteArray("-20");
    }

    void numbersWrittenAsShown()
    {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, text);
        Strip strip(QStringLiteral("Effect"));
        store.createWorkspace(QStringLiteral("Numbers"));
        store.addObserver(&strip);
        store.modifyWorkspace(QStringLiteral("Numbers"), WorkspaceSubject::EditMode::SaveAsYouGo);
        strip.saveValue(QStringLiteral("Changed"), value);
        strip.saveDefaultValue(QStringLiteral("First"), value);
        store.saveWorkspace();
        QVERIFY2(fileHolds(path("Numbers"), "[Effect]\nChanged=" + text + "\nFirst=" + text + "\n"),
                 readAll(path("Numbers")).constData());
    }

    // A value set to what the workspace holds, as its file holds it (a number or a truth value
    // set where its text was read, a first-use value where the key is there), is no change:
    // nothing is written to the file or working copy the changes go to, not even once the
    // store is settled, and it stays the same file.
    void sameValueWritesNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("asDefault");
        const struct
        {
            const char* name;
            const char* key;
            QVariant value;
            bool asDefault;
        } cases[] = {
            {"an int where its text was read", "Gain", QVariant(-6), false},
            {"a float where its text was read", "Level", QVariant(-3.5f), false},
            {"a truth value where its text was read", "Mute", QVariant(true), false},
            {"a text", "Label", QVariant(QStringLiteral("Vox")), false},
            {"a list of numbers where its text was read", "List", QVariant(QVariantList{1, 2}), false},
            {"a first-use value where the key is held", "Gain", QVariant(9), true},
        };
        for (const int mode : {0, 1})
            for (const auto& c : cases)
                QTest::addRow("%s, %s", mode == 0 ? "auto-save on" : "auto-save off", c.name)
                    << mode << QString::fromLatin1(c.key) << c.value << c.asDefault;
    }

    void sameValueWritesNothing()
    {
        QFETCH(int, mode);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(bool, asDefault);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeAll(path("Same"), header("R75_Live", "2020-02-02 02:02:02") +
                                   "[Input_IN1]\nGain=-6\nLabel=Vox\nLevel=-3.5\nList=1, 2\nMute=true\n");
        store.modifyWorkspace(QStringLiteral("Same"), WorkspaceSubject::EditMode(mode));
        const QString target = store.workingPath();
        QVERIFY(store.settle());
        const auto stamp = [&target] {
            struct stat info;
            if (::stat(QFile::encodeName(target).constData(), &info) != 0)
                return QByteArray();
            return QByteArray::number(quint64(info.st_ino)) + ' ' + QByteArray::number(qint64(info.st_mtim.tv_sec)) +
                   '.' + QByteArray::number(qint64(info.st_mtim.tv_nsec));
        };
        const QByteArray before = stamp();
        const QByteArray text = readAll(target);
        QVERIFY(!before.isEmpty());
        if (asDefault)
            strip.saveDefaultValue(key, value);
        else
            strip.saveValue(key, value);
        QVERIFY(store.settle());
        store.saveWorkspace();
        QCOMPARE(stamp(), before);
        QCOMPARE(readAll(target), text);
        // A value that does change is written as ever.
        strip.saveValue(key, QStringLiteral("changed"));
        QVERIFY(store.settle());
        QVERIFY(stamp() != before);
        QVERIFY(fileHolds(target, key.toLatin1() + "=changed\n"));
    }

    // A detached observer neither writes into nor reads from the workspace the store keeps
    // bound, and is no longer loaded; the others go on; added again, it follows again.
    void detachedObserversLeaveTheBoundWorkspaceAlone()
    {
        Strip detached(QStringLiteral("EQ_IN1"));
        Strip kept(QStringLiteral("Input_IN1"));
        store.addObservers({&detached, &kept});
        store.modifyWorkspace(QStringLiteral("Studio"), WorkspaceSubject::EditMode::SaveAsYouGo);
        detached.saveValue(QStringLiteral("Gain"), 4);
        store.saveWorkspace();
        const QByteArray before = readAll(path("Studio"));
        QVERIFY(before.contains("[EQ_IN1]\nGain=4\n"));

        store.detachObservers({&detached, nullptr});
        QVERIFY(!detached.registered());
        detached.saveValue(QStringLiteral("Gain"), 9);
        detached.saveValue(QStringLiteral("Mute"), true);
        QCOMPARE(detached.loadValue(QStringLiteral("Gain")), QVariant(0));
        store.saveWorkspace();
        QCOMPARE(readAll(path("Studio")), before);
        kept.saveValue(QStringLiteral("Gain"), 5);
        QCOMPARE(kept.loadValue(QStringLiteral("Gain")), QVariant(5));

        gEvents.clear();
        store.modifyWorkspace(QStringLiteral("Studio"), WorkspaceSubject::EditMode::SaveAsYouGo);
        QCOMPARE(gEvents.filter(QStringLiteral("load:")), QStringList{"load:Input_IN1:5"});

        store.addObserver(&detached);
        QCOMPARE(detached.loadValue(QStringLiteral("Gain")), QVariant(4));
    }

    void editModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("auto-save on") << 0;
        QTest::newRow("auto-save off") << 1;
    }

    void editModes()
    {
        QFETCH(int, mode);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        store.createWorkspace(QStringLiteral("One")).createWorkspace(QStringLiteral("Two"));
        store.modifyWorkspace(QStringLiteral("One"), WorkspaceSubject::EditMode(mode));
        QCOMPARE(int(store.editMode()), mode);

        const QString working = store.workingPath();
        if (mode == 1) {
            // The copy lives in a private folder of its own, not in the shared temp folder.
            const QFileInfo folder(QFileInfo(working).absolutePath());
            QVERIFY(working != path("One"));
            QCOMPARE(QFileInfo(working).fileName(), QStringLiteral("R75_Live_One.ini"));
            QVERIFY(folder.absoluteFilePath() != QFileInfo(QDir::tempPath()).absoluteFilePath());
            struct stat info;
            QCOMPARE(::stat(QFile::encodeName(folder.absoluteFilePath()).constData(), &info), 0);
            QCOMPARE(info.st_mode & 0777, 0700u);
            QCOMPARE(info.st_uid, ::getuid());
        } else {
            QCOMPARE(working, path("One"));
        }

        strip.saveValue(QStringLiteral("Gain"), 9);
        store.saveWorkspace();
        QVERIFY(fileHolds(path("One"), "Gain=9"));
        QVERIFY(QFile::exists(working));

        // An edit left unsaved, then another workspace opened.
        strip.saveValue(QStringLiteral("Gain"), 10);
        store.modifyWorkspace(QStringLiteral("Two"), WorkspaceSubject::EditMode(mode));
        QCOMPARE(fileHolds(path("One"), "Gain=10"), mode == 0);
        QCOMPARE(QFile::exists(working), mode == 0);
        QCOMPARE(strip.loadValue(QStringLiteral("Gain")), QVariant());
    }

    void switchingEditModeKeepsTheEdits()
    {
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        store.createWorkspace(QStringLiteral("Live"));
        store.modifyWorkspace(QStringLiteral("Live"), WorkspaceSubject::EditMode::SaveOnRequest);
        const QString copy = store.workingPath();
        strip.saveValue(QStringLiteral("Gain"), 2);
        QVERIFY(!fileHolds(path("Live"), "Gain"));

        gEvents.clear();
        store.modifyWorkspacePreprocessing(WorkspaceSubject::EditMode::SaveAsYouGo);
        QVERIFY(fileHolds(path("Live"), "Gain=2"));
        QVERIFY(!QFile::exists(copy));
        QCOMPARE(store.workingPath(), path("Live"));
        QCOMPARE(int(store.editMode()), 0);

        store.modifyWorkspacePreprocessing(WorkspaceSubject::EditMode::SaveAsYouGo);
        store.modifyWorkspacePreprocessing(WorkspaceSubject::EditMode::SaveOnRequest);
        QCOMPARE(int(store.editMode()), 1);
        strip.saveValue(QStringLiteral("Gain"), 3);
        store.modifyWorkspacePreprocessing(WorkspaceSubject::EditMode::SaveOnRequest);
        QVERIFY(fileHolds(path("Live"), "Gain=2"));
        QVERIFY(gEvents.isEmpty());
        QCOMPARE(strip.loadValue(QStringLiteral("Gain")).toInt(), 3);
    }

    // With auto-save off the working copy of a workspace stays while that workspace is
    // opened again, also after one of another mode was opened in between (the device
    // switched modes); choosing another workspace of the same mode drops it; opened again
    // with auto-save on, its edits are saved first.
    void workingCopyFollowsReopening_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("sameCopy"); // working on the copy made first
        QTest::newRow("the same again") << "same" << 5 << QByteArray("Gain=1") << true;
        QTest::newRow("another mode and back") << "mode" << 5 << QByteArray("Gain=1") << true;
        QTest::newRow("another mode, back with auto-save on")
            << "mode, auto-save" << 5 << QByteArray("Gain=5") << false;
        QTest::newRow("another workspace and back") << "workspace" << 1 << QByteArray("Gain=1") << false;
    }

    void workingCopyFollowsReopening()
    {
        QFETCH(QString, way);
        QFETCH(int, loaded);
        QFETCH(QByteArray, file);
        QFETCH(bool, sameCopy);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        const QString pro = QFileInfo(mRoot).path() + QStringLiteral("/Prof");
        writeAll(path("A"), header("R75_Live", "2020-02-02 02:02:02") + "[Input_IN1]\nGain=1\n");
        writeAll(path("B"), header("R75_Live", "2020-02-02 02:02:03") + "[Input_IN1]\nGain=2\n");
        writeAll(pro + "/R75_Prof_P.ini", header("R75_Prof", "2020-02-02 02:02:04") + "[Input_IN1]\nGain=3\n");
        store.modifyWorkspace(QStringLiteral("A"), WorkspaceSubject::EditMode::SaveOnRequest);
        strip.saveValue(QStringLiteral("Gain"), 5);
        const QString firstCopy = store.workingPath();
        QString otherCopy;

        int mode = 1;
        if (way == QLatin1String("same")) {
            store.modifyWorkspace(QStringLiteral("A"), WorkspaceSubject::EditMode::SaveOnRequest);
        } else if (way.startsWith(QLatin1String("mode"))) {
            store.setWorkspaceInfo(QStringLiteral("R75"), pro, QStringLiteral("R75_Prof_"));
            store.modifyWorkspace(QStringLiteral("P"), WorkspaceSubject::EditMode::SaveOnRequest);
            QCOMPARE(strip.loaded, QVariant(3));
            otherCopy = store.workingPath();
            store.setWorkspaceInfo(QStringLiteral("R75"), mRoot, QStringLiteral("R75_Live_"));
            mode = way.endsWith(QLatin1String("auto-save")) ? 0 : 1;
            store.modifyWorkspace(QStringLiteral("A"), WorkspaceSubject::EditMode(mode));
        } else {
            store.modifyWorkspace(QStringLiteral("B"), WorkspaceSubject::EditMode::SaveOnRequest);
            QCOMPARE(strip.loaded, QVariant(2));
            otherCopy = store.workingPath();
            store.modifyWorkspace(QStringLiteral("A"), WorkspaceSubject::EditMode::SaveOnRequest);
        }
        QCOMPARE(store.filePath(), path("A"));
        QCOMPARE(int(store.editMode()), mode);
        QCOMPARE(strip.loaded, QVariant(loaded));
        QVERIFY(fileHolds(path("A"), file));
        QVERIFY(fileHolds(pro + "/R75_Prof_P.ini", "Gain=3"));
        // A copy is removed once it is dropped or saved; one of another mode is kept.
        if (sameCopy)
            QCOMPARE(store.workingPath(), firstCopy);
        else if (mode == 0)
            QVERIFY(!QFileInfo::exists(firstCopy));
        if (!otherCopy.isEmpty())
            QCOMPARE(QFileInfo::exists(otherCopy), way.startsWith(QLatin1String("mode")));
        // What the window shows is what a save writes.
        store.saveWorkspace();
        QVERIFY(fileHolds(path("A"), "Gain=" + QByteArray::number(loaded)));
    }

    void saveAsCopiesTheCurrentState_data() { editModes_data(); }

    void saveAsCopiesTheCurrentState()
    {
        QFETCH(int, mode);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeAll(path("Base"), header("R75_Live", "2020-02-02 02:02:02"));
        store.modifyWorkspace(QStringLiteral("Base"), WorkspaceSubject::EditMode(mode));
        strip.saveValue(QStringLiteral("Gain"), 5);
        writeAll(path("Copy"), "[Old]\nStale=1\n");

        store.workspaceSaveAs(QStringLiteral("Copy"));
        const QSettings copy(path("Copy"), QSettings::IniFormat);
        QCOMPARE(copy.value("Input_IN1/Gain").toInt(), 5);
        QVERIFY(!copy.contains("Old/Stale"));
        QCOMPARE(copy.value("ConfigFileHeader/DeviceName").toString(), QStringLiteral("R75_Live"));
        QCOMPARE(copy.value("ConfigFileHeader/CreateUser").toString(), QDir::home().dirName());
        QVERIFY(copy.value("ConfigFileHeader/CreateDate").toString() != QStringLiteral("2020-02-02 02:02:02"));
        QCOMPARE(store.filePath(), path("Base"));
        QCOMPARE(fileHolds(path("Base"), "Gain=5"), mode == 0);
    }

    // "Overwrite" with the bound workspace's own name saves it and keeps the file.
    void saveAsOntoItselfIsASave_data() { editModes_data(); }

    void saveAsOntoItselfIsASave()
    {
        QFETCH(int, mode);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeAll(path("Self"), header("R75_Live", "2020-02-02 02:02:02"));
        store.modifyWorkspace(QStringLiteral("Self"), WorkspaceSubject::EditMode(mode));
        strip.saveValue(QStringLiteral("Gain"), 8);
        store.workspaceSaveAs(QStringLiteral("Self"));
        QVERIFY(fileHolds(path("Self"), "Gain=8"));
        QVERIFY(fileHolds(path("Self"), "CreateDate=2020-02-02 02:02:02"));
        QCOMPARE(strip.loadValue(QStringLiteral("Gain")), QVariant(8));
        strip.saveValue(QStringLiteral("Gain"), 11);
        store.saveWorkspace();
        QVERIFY(fileHolds(path("Self"), "Gain=11"));
    }

    // A write that fails (the disk is full) leaves the previous workspace file whole and
    // the values shown; a working copy that cannot be written is told once and costs nothing
    // else, as a save writes the values the window shows.
    void failedSaveKeepsTheFile()
    {
        QSignalSpy copyTold(&store, &WorkspaceSubject::workingCopyNotMade);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeAll(path("Safe"), header("R75_Live", "2020-02-02 02:02:02") + "[Input_IN1]\nGain=1\n");
        store.modifyWorkspace(QStringLiteral("Safe"), WorkspaceSubject::EditMode::SaveOnRequest);
        strip.saveValue(QStringLiteral("Gain"), 2);
        const QByteArray before = readAll(path("Safe"));
        QVERIFY(before.contains("Gain=1"));
        writeAll(path("Target"), "[Keep]\nMe=1\n");

        {
            FullDisk disk;
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("WorkspaceSubject //the temporary copy is not kept: "
                                                                   ".*R75_Live_Safe\\.ini.*")));
            QTest::ignoreMessage(QtWarningMsg, "WorkspaceSubject::saveFile //failed to copy file from temp folder");
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("WorkspaceSubject //cannot save .*Safe.*")));
            store.saveWorkspace();
            QCOMPARE(readAll(path("Safe")), before);
            QTest::ignoreMessage(QtWarningMsg,
                                 "WorkspaceSubject::modifyFilePreprocessing //failed to copy file from temp folder");
            store.modifyWorkspacePreprocessing(WorkspaceSubject::EditMode::SaveAsYouGo);
            QCOMPARE(readAll(path("Safe")), before);
            QCOMPARE(int(store.editMode()), 1);
            QTest::ignoreMessage(QtWarningMsg, "WorkspaceSubject::fileSaveAs //failed to copy file to target folder");
            QVERIFY(!store.workspaceSaveAs(QStringLiteral("Target")));
            QCOMPARE(readAll(path("Target")), QByteArray("[Keep]\nMe=1\n"));
        }
        QCOMPARE(strip.loadValue(QStringLiteral("Gain")), QVariant(2));
        QCOMPARE(copyTold.count(), 1);
        // Nothing staged is left beside the files.
        QCOMPARE(QDir(mRoot).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"R75_Live_Safe.ini", "R75_Live_Target.ini"}));

        const QString copy = store.workingPath();
        QVERIFY(QFile::remove(copy));
        QVERIFY(QDir().mkdir(copy));
        strip.saveValue(QStringLiteral("Gain"), 3);
        store.saveWorkspace();
        QVERIFY(fileHolds(path("Safe"), "Gain=3"));
        QVERIFY(QDir().rmdir(copy));
    }

    // A workspace folder that cannot be written (a regular file stands where it was, which
    // stops root as well): the values stay in memory, the failure is reported once per
    // workspace, and a save that succeeds writes them and ends the report.
    void unwritableWorkspaceIsReportedOnceUntilSaved_data() { editModes_data(); }

    void unwritableWorkspaceIsReportedOnceUntilSaved()
    {
        QFETCH(int, mode);
        QSignalSpy told(&store, &WorkspaceSubject::workspaceNotSaved);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeAll(path("Desk"), header("R75_Live", "2020-02-02 02:02:02") + "[Input_IN1]\nGain=26\n");
        store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode(mode));
        const QString file = QFileInfo(path("Desk")).absoluteFilePath();
        const QString folder = QFileInfo(file).absolutePath();
        const auto block = [&folder] {
            QVERIFY(QDir(folder).removeRecursively());
            writeAll(folder, "not a folder");
        };
        const QRegularExpression notSaved(QStringLiteral("WorkspaceSubject //cannot save .*/R75_Live_Desk\\.ini"));
        const auto failedCopy = [mode] {
            if (mode == 1)
                QTest::ignoreMessage(QtWarningMsg, "WorkspaceSubject::saveFile //failed to copy file from temp folder");
        };

        block();
        strip.saveValue(QStringLiteral("Gain"), 16);
        QTest::ignoreMessage(QtWarningMsg, notSaved);
        failedCopy();
        store.saveWorkspace();
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.at(0).at(0).toString(), file);
        QCOMPARE(strip.loadValue(QStringLiteral("Gain")), QVariant(16));

        // Once per workspace.
        strip.saveValue(QStringLiteral("Gain"), 17);
        failedCopy();
        store.saveWorkspace();
        QCoreApplication::processEvents();
        QCOMPARE(told.count(), 1);
        QCOMPARE(strip.loadValue(QStringLiteral("Gain")), QVariant(17));

        // Writable again: the next save writes what the window shows.
        QVERIFY(QFile::remove(folder));
        store.saveWorkspace();
        QVERIFY(fileHolds(file, "Gain=17"));
        QCOMPARE(told.count(), 1);

        // Reported again after a save that succeeded.
        block();
        strip.saveValue(QStringLiteral("Gain"), 18);
        QTest::ignoreMessage(QtWarningMsg, notSaved);
        failedCopy();
        store.saveWorkspace();
        QCOMPARE(told.count(), 2);
        QVERIFY(QFile::remove(folder));
    }

    // With auto-save on the values are written as they change, gathered and off the GUI
    // thread: a failure is reported from there, without a save being asked for.
    void unwritableWorkspaceIsReportedAsValuesChange()
    {
        QSignalSpy told(&store, &WorkspaceSubject::workspaceNotSaved);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        store.modifyWorkspace(QStringLiteral("Live"), WorkspaceSubject::EditMode::SaveAsYouGo);
        const QString folder = QFileInfo(path("Live")).absolutePath();
        QVERIFY(QDir(folder).removeRecursively());
        writeAll(folder, "not a folder");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("WorkspaceSubject //cannot save .*")));
        strip.saveValue(QStringLiteral("Gain"), 16);
        QVERIFY(told.wait(10000));
        strip.saveValue(QStringLiteral("Gain"), 15);
        QVERIFY(!store.settle());
        QCOMPARE(told.count(), 1);
        QVERIFY(QFile::remove(folder));
        strip.saveValue(QStringLiteral("Gain"), 14);
        QTRY_VERIFY_WITH_TIMEOUT(fileHolds(path("Live"), "Gain=14"), 10000);
    }

    // A control moved through the event loop changes a value many times: the changes make
    // one write or very few, never one per change, and each is made off the GUI thread, so
    // that the thread that turns a value never waits on the disk; the last change lands.
    void burstOfChangesIsWrittenOffTheGuiThread_data() { editModes_data(); }

    void burstOfChangesIsWrittenOffTheGuiThread()
    {
        QFETCH(int, mode);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        store.createWorkspace(QStringLiteral("Burst"));
        store.modifyWorkspace(QStringLiteral("Burst"), WorkspaceSubject::EditMode(mode));
        const QString target = store.workingPath();
        const Qt::HANDLE gui = QThread::currentThreadId();
        std::mutex seenMutex;
        QList<Qt::HANDLE> writers;
        VerifiedFile::setWriteFunction([&](int fd, const char* data, size_t size) {
            {
                std::lock_guard<std::mutex> lock(seenMutex);
                writers.append(QThread::currentThreadId());
            }
            return ::write(fd, data, size);
        });
        // No write is left using the function once the test ends, whatever way it ends.
        const auto restore = qScopeGuard([this] {
            store.settle();
            VerifiedFile::setWriteFunction(nullptr);
        });
        for (int gain = 1; gain <= 50; ++gain) {
            strip.saveValue(QStringLiteral("Gain"), gain);
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY_WITH_TIMEOUT(fileHolds(target, "Gain=50\n"), 10000);
        QVERIFY(store.settle());
        std::lock_guard<std::mutex> lock(seenMutex);
        QVERIFY(!writers.isEmpty());
        QVERIFY2(writers.size() <= 5, qPrintable(QStringLiteral("%1 writes").arg(writers.size())));
        for (const Qt::HANDLE thread : std::as_const(writers))
            QVERIFY(thread != gui);
    }

    // A change is on the disk within a short while of the first change of its burst: a run
    // killed (SIGKILL, nothing flushed at its end) a second after its last change keeps it.
    void lastChangeSurvivesAKillASecondLater_data()
    {
        QTest::addColumn<int>("changes");
        QTest::newRow("one change") << 1;
        QTest::newRow("a burst, 100 changes a second") << 50;
    }

    void lastChangeSurvivesAKillASecondLater()
    {
        QFETCH(int, changes);
        // A folder of its own, the same in the run killed (a child of this one).
        const QString root = QStringLiteral("./Workspace/Kill%1/Live").arg(changes);
        store.setWorkspaceInfo(QStringLiteral("R75"), root, QStringLiteral("R75_Live_"));
        const QString file = root + QStringLiteral("/R75_Live_Kill.ini");
        if (qEnvironmentVariable("DECKHAND_TEST_ROLE") == QLatin1String("killed")) {
            Strip strip(QStringLiteral("Input_IN1"));
            store.addObserver(&strip);
            store.modifyWorkspace(QStringLiteral("Kill"), WorkspaceSubject::EditMode::SaveAsYouGo);
            for (int gain = 1; gain <= changes; ++gain) {
                strip.saveValue(QStringLiteral("Gain"), gain);
                if (gain < changes)
                    QTest::qWait(10);
            }
            std::printf("deckhand-changed\n");
            std::fflush(stdout);
            // Runs until it is killed.
            QTest::qWait(600000);
            return;
        }
        QProcess child;
        TestEnvironment::startAgain(child, QStringLiteral("killed"), {TestEnvironment::currentTestCase()});
        QByteArray said;
        const QDeadlineTimer started(60000);
        while (!said.contains("deckhand-changed\n") && !started.hasExpired() && child.state() != QProcess::NotRunning) {
            child.waitForReadyRead(100);
            said += child.readAllStandardOutput();
        }
        const bool changed = said.contains("deckhand-changed\n");
        if (changed)
            QThread::msleep(1000); // the kill comes a second after the last change
        child.kill();
        QVERIFY(child.waitForFinished(30000));
        QVERIFY2(changed, said.constData());
        QVERIFY2(fileHolds(file, "[Input_IN1]\nGain=" + QByteArray::number(changes) + "\n"), readAll(file).constData());
    }

    // A write under way when the same file is written or removed at once ends first and does
    // not land after it: a late write never undoes what followed it. The writer's thread is
    // held inside such a write for a while, as a slow disk holds it.
    void lateWriteNeverUndoesWhatFollows_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("the bound workspace overwritten") << "overwritten";
        QTest::newRow("the bound workspace imported over") << "imported";
        QTest::newRow("a workspace let go with values held, removed") << "removed";
    }

    void lateWriteNeverUndoesWhatFollows()
    {
        QFETCH(QString, way);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeDeskAndOther();
        const QString exported = QFileInfo(mRoot).path() + QStringLiteral("/late.R75_Live");
        store.modifyWorkspace(QStringLiteral("Other"), WorkspaceSubject::EditMode::SaveAsYouGo);
        QVERIFY(store.exportWorkspace(exported, QString()));
        store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode::SaveAsYouGo);
        if (way == QLatin1String("removed")) {
            // Desk is let go with a value its file could not take.
            {
                FullDisk disk;
                strip.saveValue(QStringLiteral("Gain"), 2);
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression(QStringLiteral("WorkspaceSubject //cannot save .*Desk.*")));
                store.saveWorkspace();
                // Other is remembered as the workspace chosen, which the full disk refuses too.
                QTest::ignoreMessage(QtWarningMsg, kSettingsNotSaved);
                store.modifyWorkspace(QStringLiteral("Other"), WorkspaceSubject::EditMode::SaveAsYouGo);
                // The remembered name's gathered write, made now.
                AppSettingsSubject::saveStore();
            }
            QVERIFY(fileHolds(path("Desk"), "Gain=1\n"));
        }
        // The writer's writes of Desk are held a second each.
        std::atomic<bool> held{false};
        VerifiedFile::setWriteFunction([&](int fd, const char* data, size_t size) -> ssize_t {
            char link[4096];
            const ssize_t length =
                ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), link, sizeof link);
            if (length > 0 && QByteArray(link, int(length)).contains("R75_Live_Desk.ini") &&
                QThread::currentThread() != QCoreApplication::instance()->thread()) {
                held = true;
                QThread::msleep(1000);
            }
            return ::write(fd, data, size);
        });
        // No write is left using the function once the test ends, whatever way it ends.
        const auto restore = qScopeGuard([this] {
            store.settle();
            VerifiedFile::setWriteFunction(nullptr);
        });
        // A write of Desk on the writer's thread: the bound one's change, or the held values
        // of Desk, which go once a write of the bound Other succeeds.
        strip.saveValue(QStringLiteral("Gain"), way == QLatin1String("removed") ? 4 : 2);
        QTRY_VERIFY_WITH_TIMEOUT(held.load(), 10000);
        if (way == QLatin1String("overwritten")) {
            QVERIFY(store.overwriteWorkspace(QStringLiteral("Desk")));
        } else if (way == QLatin1String("imported")) {
            QVERIFY(store.importWorkspace(exported, QStringLiteral("Desk")));
        } else {
            store.removeWorkspace(QStringLiteral("Desk"));
        }
        QVERIFY(store.settle());
        if (way == QLatin1String("removed")) {
            QVERIFY(!QFileInfo::exists(path("Desk")));
        } else {
            QVERIFY2(!fileHolds(path("Desk"), "Gain=2"), readAll(path("Desk")).constData());
            QCOMPARE(fileHolds(path("Desk"), "Gain=3\n"), way == QLatin1String("imported"));
        }
    }

    // With auto-save on, a file another program changed meanwhile is taken up: its values
    // count, with the changes made here since it was last read or written on top (one
    // removed here stays removed). A file that does not read as a workspace (emptied, without
    // its header) is not taken: the values held stand and are written over it, and that is
    // told once.
    void fileChangedFromOutsideIsTakenUp_data()
    {
        QTest::addColumn<QByteArray>("outside"); // the file another program leaves
        QTest::addColumn<QString>("here");       // K1=7, K3=6, or "remove K1"
        QTest::addColumn<QString>("kept");       // K1, K2, K3 as the file and memory hold them then
        QTest::addColumn<bool>("told");
        QTest::addColumn<QString>("meanwhile"); // a change made here while that write is under way
        const QByteArray head = header("R75_Live", "2020-02-02 02:02:02");
        QTest::newRow("K2 changed outside, K3 here") << head + "[Input_IN1]\nK1=2\nK2=88\nK3=5\n"
                                                     << "K3=6"
                                                     << "2 88 6" << false << QString();
        QTest::newRow("K2 changed outside, K1 removed here") << head + "[Input_IN1]\nK1=2\nK2=88\nK3=5\n"
                                                             << "remove K1"
                                                             << "- 88 5" << false << QString();
        QTest::newRow("emptied outside, K1 here") << QByteArray() << "K1=7"
                                                  << "7 9 5" << true << QString();
        QTest::newRow("header gone outside, K1 here") << QByteArray("[Input_IN1]\nK2=8\n") << "K1=7"
                                                      << "7 9 5" << true << QString();
        QTest::newRow("K2 changed outside, K3 here, K1 here while it is written")
            << head + "[Input_IN1]\nK1=2\nK2=88\nK3=5\n"
            << "K3=6"
            << "8 88 6" << false << "K1=8";
    }

    void fileChangedFromOutsideIsTakenUp()
    {
        QFETCH(QByteArray, outside);
        QFETCH(QString, here);
        QFETCH(QString, kept);
        QFETCH(bool, told);
        QFETCH(QString, meanwhile);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeAll(path("Merge"), header("R75_Live", "2020-02-02 02:02:02") + "[Input_IN1]\nK1=2\nK2=9\nK3=5\n");
        const auto change = [&strip](const QString& what) {
            strip.saveValue(what.section(QLatin1Char('='), 0, 0), what.section(QLatin1Char('='), 1).toInt());
        };
        std::unique_ptr<HeldFlush> disk;
        if (!meanwhile.isEmpty())
            disk = std::make_unique<HeldFlush>(
                QFile::encodeName(QFileInfo(mRoot).canonicalFilePath() + QStringLiteral("/.R75_Live_Merge.ini")));
        store.modifyWorkspace(QStringLiteral("Merge"), WorkspaceSubject::EditMode::SaveAsYouGo);
        writeAll(path("Merge"), outside);
        if (told)
            QTest::ignoreMessage(
                QtWarningMsg, QRegularExpression(QStringLiteral("WorkspaceSubject //not a workspace "
                                                                ".*R75_Live_Merge\\.ini: the values held are kept")));
        if (here == QLatin1String("remove K1"))
            strip.removeValue(QStringLiteral("K1"));
        else
            change(here);
        if (disk) {
            // The gathered write takes the file's change in and is held on its way to the disk.
            QTRY_COMPARE_WITH_TIMEOUT(disk->held(), 1, 30000);
            change(meanwhile);
            disk.reset();
        }
        // The gathered write lands.
        const QStringList values = kept.split(QLatin1Char(' '));
        const auto holds = [&](const QVariantMap& file) {
            for (int k = 0; k < 3; ++k) {
                const QString key = QStringLiteral("Input_IN1/K%1").arg(k + 1);
                if (values.at(k) == QLatin1String("-") ? file.contains(key)
                                                       : file.value(key).toString() != values.at(k))
                    return false;
            }
            return file.value(QStringLiteral("ConfigFileHeader/DeviceName")).toString() == QLatin1String("R75_Live") &&
                   file.value(QStringLiteral("ConfigFileHeader/CreateDate")).toString() ==
                       QLatin1String("2020-02-02 02:02:02");
        };
        const auto fileValues = [&] {
            QVariantMap file;
            IniText::readFile(path("Merge"), &file);
            return file;
        };
        QTRY_VERIFY_WITH_TIMEOUT(holds(fileValues()), 10000);
        // The values shown follow once the write's result is back.
        for (int k = 0; k < 3; ++k) {
            const auto shown = [&] {
                const QVariant value = strip.loadValue(QStringLiteral("K%1").arg(k + 1));
                return value.isValid() ? value.toString() : QStringLiteral("-");
            };
            QTRY_COMPARE_WITH_TIMEOUT(shown(), values.at(k), 10000);
        }
        // Told once: the next change finds the file as this run wrote it.
        strip.saveValue(QStringLiteral("K2"), 11);
        QVERIFY(store.settle());
        QCOMPARE(fileValues().value(QStringLiteral("Input_IN1/K2")).toInt(), 11);
    }

    // A write the disk holds longer than the wait for it is given up, and said: the caller is
    // told it failed, and the write, once the disk lets it go on, no longer takes the file's
    // name, so a failure told never turns into a file written later.
    void aWriteNotEndedInTimeNeverLands()
    {
        writeDeskAndOther();
        store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode::SaveAsYouGo);
        store.setWaitBound(kHeldPastBound);
        const QString folder = QFileInfo(path("Copy")).absolutePath();
        HeldFlush disk(QFile::encodeName(QFileInfo(mRoot).canonicalFilePath() + QStringLiteral("/.R75_Live_Copy.ini")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "WorkspaceSubject //a write of .*R75_Live_Copy\\.ini did not end in time.*")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("WorkspaceSubject::fileSaveAs //failed to copy.*")));
        QElapsedTimer waited;
        waited.start();
        QVERIFY(!store.workspaceSaveAs(QStringLiteral("Copy")));
        // Given up at the bound set, not the program's own.
        const qint64 took = waited.elapsed();
        QVERIFY2(took >= kHeldPastBound.count() - 1000 && took < WorkspaceSubject::WaitBoundMs,
                 qPrintable(
                     QStringLiteral("the wait took %1 ms; its bound is %2 ms").arg(took).arg(kHeldPastBound.count())));
        QCOMPARE(disk.held(), 1);
        disk.release();
        QVERIFY(store.settle());
        QVERIFY2(!QFileInfo::exists(path("Copy")), readAll(path("Copy")).constData());
        QVERIFY(NearlyFullDisk::scratchIn(folder).isEmpty());
    }

    // The bound workspace's write given up (the disk held it longer than the wait) is made
    // again once the disk answers, without another change: its values are not left behind,
    // also when the disk holds the write until the gathered write the give-up started has
    // fallen due and found the file still busy.
    void aWriteGivenUpIsMadeAgain()
    {
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeDeskAndOther();
        store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode::SaveAsYouGo);
        store.setWaitBound(kHeldPastBound);
        auto disk = std::make_unique<HeldFlush>(
            QFile::encodeName(QFileInfo(mRoot).canonicalFilePath() + QStringLiteral("/.R75_Live_Desk.ini")));
        strip.saveValue(QStringLiteral("Gain"), 2);
        QTRY_COMPARE_WITH_TIMEOUT(disk->held(), 1, 30000);
        {
            LogCapture log;
            QVERIFY(!store.settle());
            QVERIFY2(log.warningsContaining(QStringLiteral("did not end in time")) > 0,
                     qPrintable(log.warnings().join(QLatin1Char('\n'))));
        }
        // The gathered write falls due (a fifth of a second after the give-up) before a timer
        // of five times as long, started after it, fires.
        QTimer due;
        due.setSingleShot(true);
        due.setInterval(1000);
        QSignalSpy passed(&due, &QTimer::timeout);
        due.start();
        QVERIFY(passed.wait(30000));
        QCOMPARE(disk->held(), 1);
        QVERIFY2(fileHolds(path("Desk"), "[Input_IN1]\nGain=1\n"), readAll(path("Desk")).constData());
        disk.reset();
        QTRY_VERIFY2_WITH_TIMEOUT(fileHolds(path("Desk"), "[Input_IN1]\nGain=2\n"), readAll(path("Desk")).constData(),
                                  10000);
        QVERIFY(store.settle());
    }

    // A change made while the disk holds a write of the open workspace's file that no store
    // made (an import onto it) longer than the wait for it: the change's gathered write falls
    // due while that write is still under way, and is made once it has ended, without another
    // change.
    void aChangeWaitsForAnImportHeldByTheDisk()
    {
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeDeskAndOther();
        store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode::SaveAsYouGo);
        const QString source = QFileInfo(mRoot).path() + QStringLiteral("/held.R75_Live");
        writeAll(source, header("R75_Live", "2020-02-02 02:02:05") + "[Input_IN1]\nGain=4\n");
        store.setWaitBound(kHeldPastBound);
        // The first flush of a copy staged for this file only: the import's.
        HeldFlush disk(QFile::encodeName(QFileInfo(mRoot).canonicalFilePath() + QStringLiteral("/.R75_Live_Desk.ini")),
                       1);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "WorkspaceSubject //a write of .*R75_Live_Desk\\.ini did not end in time.*")));
        QTest::ignoreMessage(QtWarningMsg, "WorkspaceSubject::importWorkspace //failed to copy file to target folder");
        QVERIFY(!store.importWorkspace(source, QStringLiteral("Desk")));
        QCOMPARE(disk.held(), 1);
        strip.saveValue(QStringLiteral("Gain"), 7);
        // The change's gathered write falls due (a fifth of a second after it) before a timer
        // of five times as long, started after it, fires.
        QTimer due;
        due.setSingleShot(true);
        due.setInterval(1000);
        QSignalSpy passed(&due, &QTimer::timeout);
        due.start();
        QVERIFY(passed.wait(30000));
        QCOMPARE(disk.held(), 1);
        QVERIFY2(fileHolds(path("Desk"), "[Input_IN1]\nGain=1\n"), readAll(path("Desk")).constData());
        disk.release();
        QTRY_VERIFY2_WITH_TIMEOUT(fileHolds(path("Desk"), "[Input_IN1]\nGain=7\n"), readAll(path("Desk")).constData(),
                                  30000);
        QVERIFY(store.settle());
        QVERIFY(fileHolds(path("Desk"), "[Input_IN1]\nGain=7\n"));
    }

    // A file cut short from outside (its header group still there) costs no value the
    // workspace holds: a file that lacks a group the workspace had is not taken (told once),
    // and a held value whose key the file lacks stays; a value changed outside in a file that
    // reads whole is taken. After the next change the file holds every key, and the workspace
    // opened again shows them.
    void fileCutShortFromOutsideCostsNoValue_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("told");
        QTest::addColumn<int>("k2"); // Input_IN2/K2 in the end
        QTest::newRow("cut mid-file") << "cut" << true << 5;
        QTest::newRow("cut inside the last value") << "value" << true << 5;
        QTest::newRow("cut at the end of a line") << "line" << true << 5;
        QTest::newRow("a group missing") << "group" << true << 5;
        // A key removed from outside, in a group that is still there, comes back with the
        // next write: the value held is written again (a value changed outside is taken).
        QTest::newRow("a key removed outside comes back") << "key" << false << 5;
        QTest::newRow("a present key changed outside") << "changed" << false << 99;
    }

    void fileCutShortFromOutsideCostsNoValue()
    {
        QFETCH(QString, way);
        QFETCH(bool, told);
        QFETCH(int, k2);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        const QByteArray text =
            header("R75_Live", "2020-02-02 02:02:02") +
            "[Input_IN1]\nK1=1\nK2=2\nK3=3\n\n[Input_IN2]\nK1=4\nK2=5\nK3=6\n\n[mixer]\nSolo=false\n";
        writeAll(path("Cut"), text);
        writeAll(path("Other"), header("R75_Live", "2020-02-02 02:02:03"));
        store.modifyWorkspace(QStringLiteral("Cut"), WorkspaceSubject::EditMode::SaveAsYouGo);
        QVariantMap expected;
        QVERIFY(IniText::readText(text, &expected));
        expected.insert(QStringLiteral("Input_IN1/K1"), QStringLiteral("7"));
        expected.insert(QStringLiteral("Input_IN2/K2"), QString::number(k2));
        if (way == QLatin1String("cut")) {
            QCOMPARE(::truncate(QFile::encodeName(path("Cut")).constData(), text.indexOf("K2=5") + 2), 0);
        } else if (way == QLatin1String("value") || way == QLatin1String("line")) {
            // What this run last wrote there (the text it writes), cut short: inside the last
            // line's value ("Solo=fa", read as a value of its own), or after a whole line.
            QVERIFY(store.settle());
            QVariantMap held;
            QCOMPARE(IniText::readFile(path("Cut"), &held), IniText::FileRead::Read);
            const QByteArray written = IniText::text(held);
            const qsizetype at =
                way == QLatin1String("value") ? written.indexOf("Solo=false") + 7 : written.indexOf("K3=3\n") + 5;
            QVERIFY(at > 7);
            writeAll(path("Cut"), written.left(at));
        } else if (way == QLatin1String("group")) {
            writeAll(path("Cut"), text.left(text.indexOf("[mixer]")));
        } else if (way == QLatin1String("key")) {
            writeAll(path("Cut"), QByteArray(text).replace("K2=5\n", ""));
        } else {
            writeAll(path("Cut"), QByteArray(text).replace("K2=5\n", "K2=99\n"));
        }
        if (told)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("WorkspaceSubject //not a workspace "
                                                                   ".*R75_Live_Cut\\.ini: the values held are kept")));
        strip.saveValue(QStringLiteral("K1"), 7);
        const auto fileValues = [&] {
            QVariantMap file;
            IniText::readFile(path("Cut"), &file);
            return file;
        };
        QTRY_COMPARE_WITH_TIMEOUT(fileValues(), expected, 10000);
        // Told once: the next change finds the file as this run wrote it.
        strip.saveValue(QStringLiteral("K3"), 8);
        QVERIFY(store.settle());
        expected.insert(QStringLiteral("Input_IN1/K3"), QStringLiteral("8"));
        QCOMPARE(fileValues(), expected);
        store.modifyWorkspace(QStringLiteral("Other"), WorkspaceSubject::EditMode::SaveAsYouGo);
        store.modifyWorkspace(QStringLiteral("Cut"), WorkspaceSubject::EditMode::SaveAsYouGo);
        Strip second(QStringLiteral("Input_IN2"));
        store.addObserver(&second);
        QCOMPARE(second.loadValue(QStringLiteral("K2")).toInt(), k2);
        QCOMPARE(strip.loadValue(QStringLiteral("K1")).toInt(), 7);
        QCOMPARE(strip.loadValue(QStringLiteral("K2")).toInt(), 2);
    }

    // With auto-save on, what calls for the bound workspace's file to hold its values writes
    // the changes at once, before it returns, without waiting for the gathered write: an
    // export of another workspace, a switch of the edit mode, the bound workspace opened
    // again.
    void changesWrittenAtOnce_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("an export of another workspace") << "export";
        QTest::newRow("a switch of the edit mode") << "switch";
        QTest::newRow("the bound workspace opened again") << "reopen";
    }

    void changesWrittenAtOnce()
    {
        QFETCH(QString, way);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeDeskAndOther();
        store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode::SaveAsYouGo);
        // No event loop runs from here on: the gathered write cannot come first.
        strip.saveValue(QStringLiteral("Gain"), 2);
        if (way == QLatin1String("export")) {
            QVERIFY(store.exportWorkspace(QFileInfo(mRoot).path() + QStringLiteral("/other.R75_Live"),
                                          QStringLiteral("Other")));
        } else if (way == QLatin1String("switch")) {
            store.modifyWorkspacePreprocessing(WorkspaceSubject::EditMode::SaveOnRequest);
        } else {
            store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode::SaveAsYouGo);
        }
        QVERIFY2(fileHolds(path("Desk"), "[Input_IN1]\nGain=2\n"), readAll(path("Desk")).constData());
        QVERIFY(store.settle());
    }

    // A control held and moved on and on (a drag) is written while it moves, a short while
    // after its first change, and then again and again: the gathered writes are not put off
    // by every new change, and the changes are gathered, not written one by one.
    void continuousDragIsWrittenWhileItGoesOn_data() { editModes_data(); }

    void continuousDragIsWrittenWhileItGoesOn()
    {
        QFETCH(int, mode);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeAll(path("Drag"), header("R75_Live", "2020-02-02 02:02:02") + "[Input_IN1]\nGain=0\n");
        store.modifyWorkspace(QStringLiteral("Drag"), WorkspaceSubject::EditMode(mode));
        const QString target = store.workingPath();
        std::atomic<int> writes{0};
        VerifiedFile::setWriteFunction([&](int fd, const char* data, size_t size) {
            ++writes;
            return ::write(fd, data, size);
        });
        // No write is left using the function once the test ends, whatever way it ends.
        const auto restore = qScopeGuard([this] {
            store.settle();
            VerifiedFile::setWriteFunction(nullptr);
        });
        QElapsedTimer moving;
        moving.start();
        int changes = 0;
        bool writtenWhileMoving = false;
        // At least a second and a half of moving, until a value it set is on the disk (or 20 s).
        while (moving.elapsed() < 20000 && !(writtenWhileMoving && moving.elapsed() > 1500)) {
            strip.saveValue(QStringLiteral("Gain"), ++changes);
            QTest::qWait(20);
            writtenWhileMoving = writtenWhileMoving || !fileHolds(target, "[Input_IN1]\nGain=0\n");
        }
        QVERIFY2(writtenWhileMoving, qPrintable(QStringLiteral("%1 changes, nothing written").arg(changes)));
        QVERIFY2(writes.load() * 3 <= changes,
                 qPrintable(QStringLiteral("%1 writes for %2 changes").arg(writes.load()).arg(changes)));
        QVERIFY(store.settle());
        QVERIFY(fileHolds(target, "[Input_IN1]\nGain=" + QByteArray::number(changes) + "\n"));
    }

    // A bound workspace's file damaged from outside while nothing changes here (cut inside its
    // last value, a group taken out) is mended from the values held when the run ends, and
    // said once.
    void damageFromOutsideIsMendedAtTheEnd_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("cut inside the last value") << "value";
        QTest::newRow("a group taken out") << "group";
    }

    void damageFromOutsideIsMendedAtTheEnd()
    {
        QFETCH(QString, way);
        const QString root = QStringLiteral("./Workspace/Mend-%1/Live").arg(way);
        store.setWorkspaceInfo(QStringLiteral("R75"), root, QStringLiteral("R75_Live_"));
        const QString cut = root + QStringLiteral("/R75_Live_Cut.ini");
        const QByteArray text = header("R75_Live", "2020-02-02 02:02:02") +
                                "[Input_IN1]\nK1=1\n\n[Input_IN2]\nK1=4\n\n[mixer]\nSolo=false\n";
        if (qEnvironmentVariable("DECKHAND_TEST_ROLE") == QLatin1String("mending")) {
            // Opened, nothing changed; the run ends once the parent has damaged the file.
            store.modifyWorkspace(QStringLiteral("Cut"), WorkspaceSubject::EditMode::SaveAsYouGo);
            std::printf("deckhand-ready\n");
            std::fflush(stdout);
            char line[16];
            QVERIFY(std::fgets(line, sizeof line, stdin) != nullptr);
            return;
        }
        writeAll(cut, text);
        QVariantMap held;
        QVERIFY(IniText::readText(text, &held));
        QProcess child;
        TestEnvironment::startAgain(child, QStringLiteral("mending"), {TestEnvironment::currentTestCase()});
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += child.readAllStandardOutput()).contains("deckhand-ready\n") ||
                                     child.state() == QProcess::NotRunning,
                                 60000);
        QVERIFY2(said.contains("deckhand-ready\n"), said.constData());
        if (way == QLatin1String("value"))
            writeAll(cut, text.left(text.indexOf("Solo=false") + 7));
        else
            writeAll(cut, QByteArray(text).replace("[Input_IN2]\nK1=4\n\n", ""));
        child.write("go\n");
        QVERIFY(child.waitForFinished(120000));
        const QByteArray errors = child.readAllStandardError();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVariantMap file;
        QCOMPARE(IniText::readFile(cut, &file), IniText::FileRead::Read);
        QCOMPARE(file, held);
        QVERIFY2(errors.count("not a workspace") == 1, errors.constData());
    }

    // The end of the run writes what the workspaces hold: the bound workspace's last change,
    // and the values of one let go that its file could not take. All of it within the one
    // bound of the end of the run, also when the disk holds a write for good: that write is
    // given up, said once, and nothing more is written at the end.
    void endOfTheRun_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("the disk answers") << false;
        QTest::newRow("the disk holds a write for good") << true;
    }

    void endOfTheRun()
    {
        QFETCH(bool, held);
        // A folder of its own, the same in the run that ends (a child of this one).
        const QString root = QStringLiteral("./Workspace/End%1/Live").arg(held ? 1 : 0);
        store.setWorkspaceInfo(QStringLiteral("R75"), root, QStringLiteral("R75_Live_"));
        const QString desk = root + QStringLiteral("/R75_Live_Desk.ini");
        const QString other = root + QStringLiteral("/R75_Live_Other.ini");
        // The program's bound is 30 s; the run that ends here has a shorter one, so that the
        // test sees the bound kept within a small margin without waiting half a minute.
        QCOMPARE(EndOfRun::BoundMs, 30000);
        QCOMPARE(EndOfRun::bound(), std::chrono::milliseconds(EndOfRun::BoundMs));
        constexpr qint64 kBoundMs = 10000;
        // What the end may take beyond its bound: the program's own going (its last events,
        // the writer's thread told to stop) on a loaded machine.
        constexpr qint64 kMarginMs = 4000;
        if (qEnvironmentVariable("DECKHAND_TEST_ROLE") == QLatin1String("ending")) {
            EndOfRun::setBound(std::chrono::milliseconds(kBoundMs));
            Strip strip(QStringLiteral("Input_IN1"));
            store.addObserver(&strip);
            writeAll(desk, header("R75_Live", "2020-02-02 02:02:02") + "[Input_IN1]\nGain=1\n");
            writeAll(other, header("R75_Live", "2020-02-02 02:02:03") + "[Input_IN1]\nGain=3\n");
            store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode::SaveAsYouGo);
            // The settings written: the workspace remembered on the full disk below is told.
            QVERIFY(AppSettingsSubject::saveStore());
            {
                // Desk is let go with a value its file could not take.
                FullDisk disk;
                strip.saveValue(QStringLiteral("Gain"), 2);
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression(QStringLiteral("WorkspaceSubject //cannot save .*Desk.*")));
                store.saveWorkspace();
                QTest::ignoreMessage(QtWarningMsg, kSettingsNotSaved);
                store.modifyWorkspace(QStringLiteral("Other"), WorkspaceSubject::EditMode::SaveAsYouGo);
            }
            if (held) {
                // From now on the disk never ends a flush of a workspace file.
                static std::atomic<bool> holding{false};
                VerifiedFile::setFlushFunction([](int fd) {
                    char link[4096];
                    const ssize_t length = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(),
                                                      link, sizeof link);
                    if (length > 0 && QByteArray(link, int(length)).contains("R75_Live_")) {
                        holding = true;
                        for (;;)
                            ::pause();
                    }
                    return ::fsync(fd);
                });
                strip.saveValue(QStringLiteral("Gain"), 4);
                QTRY_VERIFY_WITH_TIMEOUT(holding.load(), 10000);
            }
            // Not written yet as the run ends.
            strip.saveValue(QStringLiteral("Gain"), 5);
            std::printf("deckhand-ending\n");
            std::fflush(stdout);
            return;
        }
        QProcess child;
        TestEnvironment::startAgain(child, QStringLiteral("ending"), {TestEnvironment::currentTestCase()});
        QByteArray said;
        const QDeadlineTimer started(60000);
        while (!said.contains("deckhand-ending\n") && !started.hasExpired() && child.state() != QProcess::NotRunning) {
            child.waitForReadyRead(100);
            said += child.readAllStandardOutput();
        }
        QElapsedTimer ending;
        ending.start();
        // A run that waited for each write on its own would take three times as long, or for
        // good.
        const bool ended = child.waitForFinished(4 * EndOfRun::BoundMs);
        const qint64 took = ending.elapsed();
        if (!ended) {
            child.kill();
            child.waitForFinished(30000);
        }
        said += child.readAllStandardOutput();
        const QByteArray errors = child.readAllStandardError();
        QVERIFY2(said.contains("deckhand-ending\n"), said.constData());
        // Held: the write is given up at the bound, and the end comes right after.
        QVERIFY2(ended && took < kBoundMs + kMarginMs && (!held || took >= kBoundMs - 1000),
                 qPrintable(QStringLiteral("the end of the run took %1 ms; its bound is %2 ms, with a margin of %3 ms")
                                .arg(ended ? took : -1)
                                .arg(kBoundMs)
                                .arg(kMarginMs)));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(errors.count("given up"), held ? 1 : 0);
        QCOMPARE(errors.count("did not end in time"), 0);
        if (held) {
            // Nothing was written at the end: the files hold what they held.
            QVERIFY2(fileHolds(desk, "Gain=1\n"), readAll(desk).constData());
            QVERIFY2(fileHolds(other, "Gain=3\n"), readAll(other).constData());
        } else {
            QVERIFY2(fileHolds(desk, "Gain=2\n"), readAll(desk).constData());
            QVERIFY2(fileHolds(other, "Gain=5\n"), readAll(other).constData());
        }
    }

    // With auto-save off, a temporary copy the disk has no room for is never cut short: it
    // stays as last written, whole, the failure is told once however many changes follow,
    // the window's values are never read back from it, and a save writes the whole
    // workspace once there is room.
    void workingCopyOnANearlyFullDisk_data()
    {
        QTest::addColumn<qint64>("room"); // bytes the writes find free; -1: a full disk for every write
        QTest::newRow("disk full") << qint64(0);
        QTest::newRow("64 bytes free") << qint64(64);
        QTest::newRow("a full disk, for the settings' own writes too") << qint64(-1);
    }

    void workingCopyOnANearlyFullDisk()
    {
        QFETCH(qint64, room);
        QSignalSpy told(&store, &WorkspaceSubject::workingCopyNotMade);
        std::vector<std::unique_ptr<Strip>> strips;
        for (int group = 0; group < 20; ++group) {
            strips.push_back(std::make_unique<Strip>(QStringLiteral("Input_IN%1").arg(group)));
            store.addObserver(strips.back().get());
        }
        QByteArray content = header("R75_Live", "2020-02-02 02:02:02");
        for (int group = 0; group < 20; ++group)
            content += "[Input_IN" + QByteArray::number(group) + "]\nGain=1\nPan=1\nMute=false\n";
        writeAll(path("Copy"), content);
        store.modifyWorkspace(QStringLiteral("Copy"), WorkspaceSubject::EditMode::SaveOnRequest);
        // The workspace remembered before the disk fills.
        QVERIFY(AppSettingsSubject::saveStore());
        const QString copy = store.workingPath();
        const QByteArray whole = readAll(copy);
        QVERIFY(whole.contains("[Input_IN19]\nGain=1\n"));

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "WorkspaceSubject //the temporary copy is not kept: .*R75_Live_Copy\\.ini.*")));
        {
            std::unique_ptr<NearlyFullDisk::ShortWrites> shortWrites;
            std::unique_ptr<FullDisk> full;
            if (room >= 0)
                shortWrites = std::make_unique<NearlyFullDisk::ShortWrites>(room);
            else
                full = std::make_unique<FullDisk>();
            // No write is left on the short disk once it goes, whatever way the test ends.
            const auto settled = qScopeGuard([this] { store.settle(); });
            for (int round = 2; round <= 4; ++round) {
                for (const auto& strip : strips)
                    strip->saveValue(QStringLiteral("Gain"), round * 100);
                QVERIFY(QTest::qWaitFor([&] { return told.count() > 0; }, 10000));
                QVERIFY(!store.settle());
                QCOMPARE(readAll(copy), whole);
            }
            QCOMPARE(told.count(), 1);
            // Opened again, the workspace shows what the window held, not what the copy holds.
            store.modifyWorkspace(QStringLiteral("Copy"), WorkspaceSubject::EditMode::SaveOnRequest);
            for (const auto& strip : strips)
                QCOMPARE(strip->loaded, QVariant(400));
            QCOMPARE(readAll(copy), whole);
        }
        QVERIFY(NearlyFullDisk::scratchIn(QFileInfo(copy).absolutePath()).isEmpty());
        store.saveWorkspace();
        const QSettings saved(path("Copy"), QSettings::IniFormat);
        for (int group = 0; group < 20; ++group) {
            QCOMPARE(saved.value(QStringLiteral("Input_IN%1/Gain").arg(group)).toInt(), 400);
            QCOMPARE(saved.value(QStringLiteral("Input_IN%1/Pan").arg(group)).toInt(), 1);
        }
        QCOMPARE(saved.value(QStringLiteral("ConfigFileHeader/DeviceName")).toString(), QStringLiteral("R75_Live"));
        // Room again, the copy takes the values as they change.
        strips.front()->saveValue(QStringLiteral("Pan"), 2);
        QVERIFY(store.settle());
        QVERIFY(fileHolds(copy, "[Input_IN0]\nGain=400\nMute=false\nPan=2\n"));
        QVERIFY(fileHolds(copy, "[Input_IN19]\nGain=400\n"));
        QCOMPARE(told.count(), 1);
    }

    // Values the file cannot take stay when another workspace is opened: opened again, the
    // workspace shows them, and the next write that succeeds (of whichever workspace)
    // stores them; so do edits kept for another mode's page and taken up with auto-save
    // on. With auto-save off, edits go when another workspace is opened, as they always
    // do; where the user tried to save them, that is told, naming the file.
    void valuesThatCannotBeWrittenStayUntilWritten_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QByteArray>("reopened"); // the file while the disk is full, then what opening shows
        QTest::addColumn<QByteArray>("stored");   // the file once there is room again
        QTest::addColumn<bool>("lost");
        QTest::newRow("auto-save on, another opened and this again")
            << 0 << "again" << QByteArray("Gain=2") << QByteArray("Gain=2") << false;
        QTest::newRow("auto-save on, the other one written")
            << 0 << "other written" << QByteArray("Gain=2") << QByteArray("Gain=2") << false;
        QTest::newRow("auto-save off, a save failed")
            << 1 << "save failed" << QByteArray("Gain=1") << QByteArray("Gain=1") << true;
        QTest::newRow("auto-save off, never saved")
            << 1 << "never saved" << QByteArray("Gain=1") << QByteArray("Gain=1") << false;
        QTest::newRow("auto-save off, kept for another mode, taken up with auto-save on")
            << 1 << "kept" << QByteArray("Gain=2") << QByteArray("Gain=2") << false;
    }

    void valuesThatCannotBeWrittenStayUntilWritten()
    {
        QFETCH(int, mode);
        QFETCH(QString, way);
        QFETCH(QByteArray, reopened);
        QFETCH(QByteArray, stored);
        QFETCH(bool, lost);
        QSignalSpy told(&store, &WorkspaceSubject::workspaceChangesLost);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        const QString pro = QFileInfo(mRoot).path() + QStringLiteral("/Prof");
        writeDeskAndOther();
        writeAll(pro + "/R75_Prof_P.ini", header("R75_Prof", "2020-02-02 02:02:04") + "[Input_IN1]\nGain=4\n");
        store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode(mode));
        // The settings written: the workspace remembered on the full disk below is told.
        QVERIFY(AppSettingsSubject::saveStore());
        const QRegularExpression notSaved(QStringLiteral("WorkspaceSubject //cannot save .*/R75_Live_Desk\\.ini"));
        {
            FullDisk disk;
            strip.saveValue(QStringLiteral("Gain"), 2);
            if (mode == 0 || way == QLatin1String("save failed")) {
                if (mode == 1) {
                    QTest::ignoreMessage(QtWarningMsg,
                                         QRegularExpression(QStringLiteral("WorkspaceSubject //the temporary copy is "
                                                                           "not kept: .*R75_Live_Desk\\.ini.*")));
                    QTest::ignoreMessage(QtWarningMsg,
                                         "WorkspaceSubject::saveFile //failed to copy file from temp folder");
                }
                QTest::ignoreMessage(QtWarningMsg, notSaved);
                store.saveWorkspace();
            }
            if (way == QLatin1String("kept")) {
                disk.free();
                store.setWorkspaceInfo(QStringLiteral("R75"), pro, QStringLiteral("R75_Prof_"));
                store.modifyWorkspace(QStringLiteral("P"), WorkspaceSubject::EditMode::SaveOnRequest);
                store.setWorkspaceInfo(QStringLiteral("R75"), mRoot, QStringLiteral("R75_Live_"));
                disk.fill();
                QTest::ignoreMessage(QtWarningMsg, notSaved);
                store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode::SaveAsYouGo);
            } else {
                // A working copy of the other one needs room.
                if (mode == 1)
                    disk.free();
                if (lost)
                    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                                           "WorkspaceSubject //changes lost .*/R75_Live_Desk\\.ini")));
                // With the disk full the settings cannot remember the workspace opened.
                if (mode == 0)
                    QTest::ignoreMessage(QtWarningMsg, kSettingsNotSaved);
                store.modifyWorkspace(QStringLiteral("Other"), WorkspaceSubject::EditMode(mode));
                // The remembered name's gathered write, made now.
                AppSettingsSubject::saveStore();
                QCOMPARE(strip.loaded, QVariant(3));
                if (way == QLatin1String("other written")) {
                    disk.free();
                    strip.saveValue(QStringLiteral("Gain"), 5);
                    store.saveWorkspace();
                    QVERIFY(fileHolds(path("Other"), "Gain=5"));
                    QVERIFY(fileHolds(path("Desk"), stored));
                }
                store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode(mode));
            }
            QCOMPARE(store.filePath(), path("Desk"));
            QCOMPARE(int(store.editMode()), way == QLatin1String("kept") ? 0 : mode);
            QCOMPARE(strip.loaded.toByteArray(), reopened.mid(5));
            if (way != QLatin1String("other written"))
                QVERIFY(fileHolds(path("Desk"), "Gain=1"));
        }
        // Room again: a save stores what the workspace shows.
        store.saveWorkspace();
        QVERIFY(fileHolds(path("Desk"), stored));
        QCOMPARE(told.count(), lost ? 1 : 0);
        if (lost)
            QCOMPARE(told.at(0).at(0).toString(), QFileInfo(path("Desk")).absoluteFilePath());
    }

    // A workspace's failure is told once until a write of its file succeeds, whoever made it:
    // once an import or an overwrite has written the file, the next save that fails is told.
    void failureAfterTheFileWasWrittenOverIsTold_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("imported onto it") << "import";
        QTest::newRow("overwritten") << "overwrite";
    }

    void failureAfterTheFileWasWrittenOverIsTold()
    {
        QFETCH(QString, way);
        QSignalSpy told(&store, &WorkspaceSubject::workspaceNotSaved);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeDeskAndOther();
        store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode::SaveAsYouGo);
        const QRegularExpression notSaved(QStringLiteral("WorkspaceSubject //cannot save .*/R75_Live_Desk\\.ini"));
        {
            FullDisk disk;
            strip.saveValue(QStringLiteral("Gain"), 2);
            QTest::ignoreMessage(QtWarningMsg, notSaved);
            store.saveWorkspace();
        }
        QCOMPARE(told.count(), 1);
        if (way == QLatin1String("import")) {
            const QString source = QFileInfo(mRoot).path() + QStringLiteral("/over.R75_Live");
            writeAll(source, header("R75_Live", "2020-02-02 02:02:05") + "[Input_IN1]\nGain=4\n");
            QVERIFY(store.importWorkspace(source, QStringLiteral("Desk")));
        } else {
            QVERIFY(store.overwriteWorkspace(QStringLiteral("Desk")));
        }
        QCOMPARE(told.count(), 1);
        {
            FullDisk disk;
            strip.saveValue(QStringLiteral("Gain"), 9);
            QTest::ignoreMessage(QtWarningMsg, notSaved);
            store.saveWorkspace();
        }
        QCOMPARE(told.count(), 2);
        QCOMPARE(told.at(1).at(0).toString(), QFileInfo(path("Desk")).absoluteFilePath());
        QVERIFY(store.settle());
        QVERIFY(fileHolds(path("Desk"), "Gain=9\n"));
    }

    // A save that succeeds hands the values a workspace let go could not write over once:
    // written at once with it, and not again from the event loop.
    void saveHandsWhatWasLetGoOverOnce()
    {
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        letDeskGoOnAFullDisk(strip);
        if (QTest::currentTestFailed())
            return;
        // Desk's file still cannot take its values; Other's can.
        static std::atomic<int> deskWrites{0};
        deskWrites = 0;
        VerifiedFile::setWriteFunction([](int fd, const char* data, size_t size) -> ssize_t {
            char link[4096];
            const ssize_t length =
                ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), link, sizeof link);
            if (length > 0 && QByteArray(link, int(length)).contains(".R75_Live_Desk.ini")) {
                ++deskWrites;
                errno = ENOSPC;
                return -1;
            }
            return ::write(fd, data, size);
        });
        const auto restore = qScopeGuard([] { VerifiedFile::setWriteFunction(nullptr); });
        strip.saveValue(QStringLiteral("Gain"), 5);
        store.saveWorkspace();
        QVERIFY(fileHolds(path("Other"), "Gain=5\n"));
        QCOMPARE(deskWrites.load(), 1);
        // What the event loop runs next: nothing hands Desk's values over again.
        QTimer due;
        due.setSingleShot(true);
        due.setInterval(1000);
        QSignalSpy passed(&due, &QTimer::timeout);
        due.start();
        QVERIFY(passed.wait(30000));
        QCOMPARE(deskWrites.load(), 1);
        VerifiedFile::setWriteFunction(nullptr);
        QVERIFY(store.settle());
        QVERIFY(fileHolds(path("Desk"), "Gain=2\n"));
    }

    // Values a workspace let go could not write never come back over what has replaced or
    // removed its file since (an overwrite, an import, its removal) when a later write
    // succeeds.
    void valuesNotWrittenYieldToWhatReplacedTheFile_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QByteArray>("file"); // what the file holds in the end ("" without a file)
        QTest::newRow("overwritten") << "overwritten" << QByteArray("DeviceName=R75_Live");
        QTest::newRow("imported") << "imported" << QByteArray("Gain=3");
        QTest::newRow("removed") << "removed" << QByteArray();
    }

    void valuesNotWrittenYieldToWhatReplacedTheFile()
    {
        QFETCH(QString, way);
        QFETCH(QByteArray, file);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        letDeskGoOnAFullDisk(strip);
        if (QTest::currentTestFailed())
            return;
        if (way == QLatin1String("overwritten")) {
            QVERIFY(store.overwriteWorkspace(QStringLiteral("Desk")));
        } else if (way == QLatin1String("imported")) {
            const QString exported = QFileInfo(mRoot).path() + QStringLiteral("/other.R75_Live");
            QVERIFY(store.exportWorkspace(exported, QString()));
            QVERIFY(store.importWorkspace(exported, QStringLiteral("Desk")));
        } else {
            store.removeWorkspace(QStringLiteral("Desk"));
        }
        strip.saveValue(QStringLiteral("Gain"), 5);
        store.saveWorkspace();
        QVERIFY(fileHolds(path("Other"), "Gain=5"));
        QCOMPARE(QFileInfo::exists(path("Desk")), !file.isEmpty());
        if (!file.isEmpty()) {
            QVERIFY(fileHolds(path("Desk"), file));
            QVERIFY(!fileHolds(path("Desk"), "Gain=2"));
        }
    }

    // A workspace that cannot be made where it belongs (its folder lies under a regular file)
    // is opened all the same, from memory: the observers load as from a new workspace, the
    // user is told, and no name of a file that does not exist is remembered.
    void workspaceThatCannotBeMadeOpensFromMemory_data() { editModes_data(); }

    void workspaceThatCannotBeMadeOpensFromMemory()
    {
        QFETCH(int, mode);
        QSignalSpy told(&store, &WorkspaceSubject::workspaceNotSaved);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        const QString above = QFileInfo(mRoot).absolutePath();
        QVERIFY(QDir(above).removeRecursively());
        writeAll(above, "not a folder");
        AppSettings().remove(QStringLiteral("R75/R75_Live_Workspace"));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("WorkspaceSubject //cannot save .*")));
        store.createWorkspace(QStringLiteral("New"));
        QCOMPARE(told.count(), 1);
        gEvents.clear();
        store.modifyWorkspace(QStringLiteral("New"), WorkspaceSubject::EditMode(mode));
        const QString file = QFileInfo(path("New")).absoluteFilePath();
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(store.isBound());
        QCOMPARE(store.filePath(), path("New"));
        QCOMPARE(gEvents.mid(1),
                 (QStringList{"Workspace:LoadSettings:1", "load:Input_IN1:", "Workspace:LoadSettings:0"}));
        QVERIFY(!strip.loaded.isValid());
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.at(0).at(0).toString(), file);
        QVERIFY(!AppSettings().contains(QStringLiteral("R75/R75_Live_Workspace")));
        strip.saveValue(QStringLiteral("Gain"), 16);
        QCOMPARE(strip.loadValue(QStringLiteral("Gain")), QVariant(16));

        // The way cleared, a save makes the file with what the window shows.
        QVERIFY(QFile::remove(above));
        store.saveWorkspace();
        QVERIFY(fileHolds(file, "Gain=16"));
        QVERIFY(fileHolds(file, "DeviceName=R75_Live"));
    }

    // At start the private folders of runs that have ended are removed with the copies in
    // them, each said once; only a folder the program can show it made goes: named as it
    // names them (the prefix and six letters), this user's, no link, holding only working
    // copies, the scratch files of their writes and an owner file that names a run that has
    // ended. Anything else whose name begins with the prefix (a person's folder with another
    // suffix, a folder holding a file of someone else's, a folder or a link named like a
    // working copy, one without an owner file) stays with all it holds, and is said once with
    // the reason; the folder of this run stays silently.
    void abandonedCopiesAreRemoved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("owner");
        QTest::addColumn<int>("kind");
        // A file beside the copy, a folder ("name/"), a link to a workspace file elsewhere
        // ("name@"), or none.
        QTest::addColumn<QString>("beside");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("said"); // what is said once: "removed", "left" or nothing
        QTest::addColumn<QString>("why");  // and the reason given with it
        const QString prefix = QStringLiteral("deckhand-workspace-");
        const auto row = [](const char* what, const QString& name, Owner owner, Kind kind, const QString& beside,
                            bool removed, const char* said, const char* why) {
            QTest::newRow(what) << name << int(owner) << int(kind) << beside << removed << QString(said)
                                << QString(why);
        };
        const char* ended = "left by a run that ended";
        const char* notOurName = "not a name the program gives its folders";
        row("run ended", prefix + "EnDedA", Owner::Ended, Kind::Folder, QString(), true, "removed", ended);
        row("process id reused", prefix + "ReUsed", Owner::Reused, Kind::Folder, QString(), true, "removed", ended);
        row("a write's scratch file beside the copy", prefix + "ScRatc", Owner::Ended, Kind::Folder,
            ".R75_Live_Lost.ini.deckhand~AbCdEf", true, "removed", ended);
        row("a copy kept beside another of its name", prefix + "NuMber", Owner::Ended, Kind::Folder,
            "2-R75_Live_Lost.ini", true, "removed", ended);
        row("this run's", prefix + "ThIsRn", Owner::This, Kind::Folder, QString(), false, "", "");
        row("a person's folder, another suffix", prefix + "mynotes", Owner::Ended, Kind::Folder, "notes.txt", false,
            "left", notOurName);
        row("a person's folder, a longer name", prefix + "backup2024", Owner::Ended, Kind::Folder, QString(), false,
            "left", notOurName);
        row("the program's name, a file it does not put there", prefix + "AbCdEf", Owner::Ended, Kind::Folder,
            "notes.txt", false, "left", "it holds notes.txt, which the program does not put there");
        row("the program's name, a folder inside", prefix + "SuBdir", Owner::Ended, Kind::Folder, "R75_Live_Sub.ini/",
            false, "left", "it holds R75_Live_Sub.ini, which the program does not put there");
        row("the program's name, a link named like a working copy inside", prefix + "LiNkIn", Owner::Ended,
            Kind::Folder, "R75_Live_Link.ini@", false, "left",
            "it holds R75_Live_Link.ini, which the program does not put there");
        row("no owner file", prefix + "UnNamd", Owner::None, Kind::Folder, QString(), false, "left",
            "no owner file names its run");
        row("an owner file that names no run", prefix + "GarBld", Owner::Garbled, Kind::Folder, QString(), false,
            "left", "its owner file names no run");
        row("another name", QStringLiteral("someone-else"), Owner::Reused, Kind::Folder, QString(), false, "", "");
        row("link", prefix + "LiNked", Owner::Ended, Kind::Link, QString(), false, "left", "a link");
        row("another user's", prefix + "FoReig", Owner::Ended, Kind::OtherUser, QString(), false, "left",
            "another user's");
    }

    void abandonedCopiesAreRemoved()
    {
        QFETCH(QString, name);
        QFETCH(int, owner);
        QFETCH(int, kind);
        QFETCH(QString, beside);
        QFETCH(bool, removed);
        QFETCH(QString, said);
        QFETCH(QString, why);
        store.createWorkspace(QStringLiteral("Own"));
        store.modifyWorkspace(QStringLiteral("Own"), WorkspaceSubject::EditMode::SaveOnRequest);
        const QString own = QFileInfo(store.workingPath()).absolutePath();
        QVERIFY(QFileInfo(own).fileName().startsWith(QStringLiteral("deckhand-workspace-")));

        QByteArray ownerText;
        switch (Owner(owner)) {
        case Owner::Ended: {
            // A process's id is known while it runs.
            QProcess ended;
            ended.start(QStringLiteral("/bin/sleep"), {QStringLiteral("600")});
            QVERIFY(ended.waitForStarted(30000));
            ownerText = QByteArray::number(ended.processId()) + " 4242\n";
            ended.kill();
            QVERIFY(ended.waitForFinished(30000));
            break;
        }
        case Owner::Reused:
            ownerText = QByteArray::number(QCoreApplication::applicationPid()) + " 1\n";
            break;
        case Owner::Garbled:
            ownerText = "nonsense";
            break;
        case Owner::None:
        case Owner::This:
            break;
        }
        const QString temp = QDir::tempPath();
        const QString path = temp + QLatin1Char('/') + name;
        // The folder that holds the copy: the named folder itself, or for a link the folder
        // it points to.
        const QString holder = Kind(kind) == Kind::Link ? temp + QStringLiteral("/linked") : path;
        // What a link beside the copy leads to: this user's workspace file, elsewhere.
        const QString linked = temp + QStringLiteral("/R75_Live_Elsewhere.ini");
        const auto tidy = qScopeGuard([&] {
            QFile::remove(path);
            QDir(path).removeRecursively();
            QDir(holder).removeRecursively();
            QFile::remove(linked);
        });
        const QString copy = holder + QStringLiteral("/R75_Live_Lost.ini");
        writeAll(copy, "[Input_IN1]\nGain=16\n");
        QString besidePath = beside.isEmpty() ? QString() : holder + QLatin1Char('/') + beside;
        if (beside.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(besidePath));
        } else if (beside.endsWith(QLatin1Char('@'))) {
            besidePath.chop(1);
            writeAll(linked, "[Input_IN1]\nGain=8\n");
            QVERIFY(QFile::link(linked, besidePath));
        } else if (!beside.isEmpty()) {
            writeAll(besidePath, "mine");
        }
        if (!ownerText.isNull())
            writeAll(holder + "/owner", ownerText);
        if (Owner(owner) == Owner::This)
            QVERIFY(FolderOwner::mark(holder));
        const bool hasOwner = !ownerText.isNull() || Owner(owner) == Owner::This;
        if (Kind(kind) == Kind::Link)
            QVERIFY(QFile::link(holder, path));
        if (Kind(kind) == Kind::OtherUser) {
            constexpr uid_t nobody = 65534;
            if (::chown(QFile::encodeName(path).constData(), nobody, nobody) != 0)
                QSKIP("cannot give a folder to another user here");
            QCOMPARE(QFileInfo(path).ownerId(), uint(nobody));
        }

        LogCapture log;
        WorkspaceSubject::removeAbandonedCopies();
        // A later start in the same run says nothing again.
        WorkspaceSubject::removeAbandonedCopies();
        const QStringList told =
            log.messages().filter(QStringLiteral("FolderOwner::")).filter(QStringLiteral(" %1 (").arg(path));
        if (said.isEmpty())
            QCOMPARE(told, QStringList());
        else
            QCOMPARE(told, QStringList{QStringLiteral("FolderOwner::removeEnded //%1 %2 (%3)").arg(said, path, why)});
        // A folder left keeps all it holds.
        QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
        QCOMPARE(QFileInfo::exists(copy), !removed);
        if (!besidePath.isEmpty())
            QCOMPARE(QFileInfo::exists(besidePath) || QFileInfo(besidePath).isSymLink(), !removed);
        if (hasOwner)
            QCOMPARE(QFileInfo::exists(holder + "/owner"), !removed);
        if (beside.endsWith(QLatin1Char('@')))
            QCOMPARE(readAll(linked), QByteArray("[Input_IN1]\nGain=8\n"));
        QVERIFY(QFileInfo::exists(store.workingPath()));
        QVERIFY(QDir(own).exists());
    }

    // A working copy that goes during the run (another workspace opened with auto-save on,
    // auto-save switched on) goes by its name, in the private folder the run made, never
    // through a link put in that folder's place: a file of the copy's name in the folder the
    // link leads to stays, and the log says why.
    void workingCopyIsNotRemovedThroughALink_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("another workspace opened with auto-save on") << "open";
        QTest::newRow("auto-save switched on") << "switch";
    }

    void workingCopyIsNotRemovedThroughALink()
    {
        QFETCH(QString, way);
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeDeskAndOther();
        store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode::SaveOnRequest);
        strip.saveValue(QStringLiteral("Gain"), 7);
        QVERIFY(store.settle());
        const QString copy = store.workingPath();
        const QString folder = QFileInfo(copy).path();
        QVERIFY(QFileInfo(folder).fileName().startsWith(QStringLiteral("deckhand-workspace-")));
        QVERIFY(fileHolds(copy, "Gain=7"));

        // The folder moved away, and a link to a person's folder put in its place.
        const QString moved = folder + QStringLiteral("-moved");
        const QString person = QDir::tempPath() + QStringLiteral("/person");
        const QString theirs = person + QLatin1Char('/') + QFileInfo(copy).fileName();
        const auto restore = qScopeGuard([&] {
            QFile::remove(folder);
            QDir().rename(moved, folder);
            QDir(person).removeRecursively();
        });
        writeAll(theirs, "mine");
        QVERIFY(QDir().rename(folder, moved));
        QVERIFY(QFile::link(person, folder));

        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("WorkingCopyFolder::removeCopy //left %1 (its folder: a link)").arg(copy)));
        if (way == QLatin1String("open"))
            store.modifyWorkspace(QStringLiteral("Other"), WorkspaceSubject::EditMode::SaveAsYouGo);
        else
            store.modifyWorkspacePreprocessing(WorkspaceSubject::EditMode::SaveAsYouGo);
        QCOMPARE(int(store.editMode()), 0);
        QCOMPARE(readAll(theirs), QByteArray("mine"));
        QCOMPARE(QDir(person).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(copy).fileName()});
        // The copy stays in the folder the run made, which goes by the same rules as the run
        // ends.
        QVERIFY(fileHolds(moved + QLatin1Char('/') + QFileInfo(copy).fileName(), "Gain=7"));
    }

    void createRemoveAndClear_data() { editModes_data(); }

    void createRemoveAndClear()
    {
        QFETCH(int, mode);
        const QByteArray full = header("R75_Live", "2021-03-04 05:06:07") + "[Input_IN1]\nGain=4\n[Aux]\nLevel=1\n";
        writeAll(path("Full"), full);
        // A name that has a file is refused; replacing it once confirmed is an overwrite.
        QTest::ignoreMessage(QtWarningMsg, "WorkspaceSubject::createWorkspace //workspace already exists");
        store.createWorkspace(QStringLiteral("Full"));
        QCOMPARE(readAll(path("Full")), full);
        QVERIFY(store.overwriteWorkspace(QStringLiteral("Full")));
        const QSettings created(path("Full"), QSettings::IniFormat);
        QCOMPARE(created.allKeys(), (QStringList{"ConfigFileHeader/CreateDate", "ConfigFileHeader/CreateUser",
                                                 "ConfigFileHeader/DeviceName"}));
        QVERIFY(QDateTime::fromString(created.value("ConfigFileHeader/CreateDate").toString(), "yyyy-MM-dd HH:mm:ss")
                    .isValid());
        QVERIFY(gEvents.isEmpty());

        writeAll(path("Clear"), header("R75_Live", "2021-03-04 05:06:07") + "[Input_IN1]\nGain=4\n[Aux]\nLevel=1\n");
        store.modifyWorkspace(QStringLiteral("Clear"), WorkspaceSubject::EditMode(mode));
        store.clearWorkspace();
        const QSettings cleared(path("Clear"), QSettings::IniFormat);
        QCOMPARE(cleared.allKeys(), (QStringList{"ConfigFileHeader/CreateDate", "ConfigFileHeader/CreateUser",
                                                 "ConfigFileHeader/DeviceName"}));
        QCOMPARE(cleared.value("ConfigFileHeader/CreateDate").toString(), QStringLiteral("2021-03-04 05:06:07"));
        QVERIFY(!fileHolds(path("Clear"), "Gain"));

        store.removeWorkspace(QStringLiteral("Full")).removeWorkspace(QStringLiteral("Never"));
        QVERIFY(!QFile::exists(path("Full")));
        QCOMPARE(store.listWorkspaces(), QStringList{"Clear"});
        QTest::ignoreMessage(QtWarningMsg, "WorkspaceSubject::removeFile //file is empty");
        store.removeFile(QString());
        QTest::ignoreMessage(QtWarningMsg, "WorkspaceSubject::createFile //file is empty");
        store.createFile(QString(), QStringLiteral("R75_Live"));
    }

    void namesWithSeparatorsAreRefused_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("name");
        for (const char* op : {"createWorkspace", "modifyWorkspace", "workspaceSaveAs", "removeWorkspace",
                               "exportWorkspace", "importWorkspace"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 slash").arg(op))) << op << "../Escape";
            QTest::newRow(qPrintable(QStringLiteral("%1 backslash").arg(op))) << op << "..\\Escape";
        }
    }

    void namesWithSeparatorsAreRefused()
    {
        QFETCH(QString, operation);
        QFETCH(QString, name);
        store.createWorkspace(QStringLiteral("Bound"))
            .modifyWorkspace(QStringLiteral("Bound"), WorkspaceSubject::EditMode::SaveAsYouGo);
        writeAll(mRoot + "/source.R75_Live", header("R75_Live", "2020-01-01 00:00:00"));
        gEvents.clear();
        QTest::ignoreMessage(
            QtWarningMsg, qPrintable(QStringLiteral("WorkspaceSubject::%1 //invalid workspace name").arg(operation)));
        if (operation == "createWorkspace")
            store.createWorkspace(name);
        else if (operation == "modifyWorkspace")
            store.modifyWorkspace(name, WorkspaceSubject::EditMode::SaveAsYouGo);
        else if (operation == "workspaceSaveAs")
            store.workspaceSaveAs(name);
        else if (operation == "removeWorkspace")
            store.removeWorkspace(name);
        else if (operation == "exportWorkspace")
            store.exportWorkspace(mRoot + "/out.R75_Live", name);
        else
            store.importWorkspace(mRoot + "/source.R75_Live", name);
        QVERIFY(gEvents.isEmpty());
        QCOMPARE(QDir(mRoot + "/..").entryList(QDir::Files), QStringList());
        QCOMPARE(store.filePath(), path("Bound"));
        QVERIFY(!QFile::exists(mRoot + "/out.R75_Live"));
    }

    // A line written by hand into a workspace file that is no ini line is passed over: the
    // workspace opens with the rest of its values, and exports them.
    void aStrayLineInAWorkspaceFileIsPassedOver()
    {
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeAll(path("Hand"), header("R75_Live", "2020-02-02 02:02:02") + "[Input_IN1]\nGain=4\nmy notes\n");
        const QString exported = QFileInfo(mRoot).path() + QStringLiteral("/hand.R75_Live");
        QVERIFY(store.exportWorkspace(exported, QStringLiteral("Hand")));
        QVERIFY2(fileHolds(exported, "[Input_IN1]\nGain=4\n"), readAll(exported).constData());
        store.modifyWorkspace(QStringLiteral("Hand"), WorkspaceSubject::EditMode::SaveAsYouGo);
        QCOMPARE(strip.loadValue(QStringLiteral("Gain")).toInt(), 4);
        QVERIFY(store.settle());
        store.clearObservers();
    }

    void checksumTextFollowsTheFixture()
    {
        writeAll(mRoot + "/fixture.R75_Live", fixture());
        QCOMPARE(WorkspaceSubject::checksumText(mRoot + "/fixture.R75_Live"), kFixtureText);
        QCOMPARE(WorkspaceSubject::checksum(mRoot + "/fixture.R75_Live"), QString::fromLatin1(kFixtureDigest));
    }

    void verifyChecksum_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("accepted");
        const QByteArray ok = fixture();
        const QByteArray upper = QByteArray(kFixtureDigest).toUpper();
        QTest::newRow("intact") << ok << "R75_Live_" << true;
        QTest::newRow("other mode") << ok << "R75_Prof_" << false;
        QTest::newRow("other model") << QByteArray(ok).replace("DeviceName=R75_Live", "DeviceName=ZT40_Prof")
                                     << "ZT40_Prof_" << false;
        QTest::newRow("edited value") << QByteArray(ok).replace("Gain=12", "Gain=13") << "R75_Live_" << false;
        QTest::newRow("added key") << QByteArray(ok).replace("[mixer]\n", "[mixer]\nMute=false\n") << "R75_Live_"
                                   << false;
        QTest::newRow("removed key") << QByteArray(ok).replace("pan=0\n", "") << "R75_Live_" << false;
        QTest::newRow("renamed key case") << QByteArray(ok).replace("pan=0", "Pan=0") << "R75_Live_" << false;
        QTest::newRow("renamed group case") << QByteArray(ok).replace("[mixer]", "[Mixer]") << "R75_Live_" << false;
        QTest::newRow("upper-case digest") << fixture(upper) << "R75_Live_" << false;
        QTest::newRow("no checksum") << QByteArray(ok).replace("[ExportCheckSum]", "[Other]") << "R75_Live_" << false;
        QTest::newRow("stray checksum key edited")
            << QByteArray(ok).replace("ExportCheckSum=stale", "ExportCheckSum=fresh") << "R75_Live_" << true;
        QTest::newRow("nested key edited")
            << QByteArray(ok).replace("Sub\\Deep=1", "Sub\\Deep=2") << "R75_Live_" << true;
        QTest::newRow("top-level key added") << "[General]\nExtra=1\n" + ok << "R75_Live_" << false;
        QTest::newRow("key added before every group") << "Extra=1\n" + ok << "R75_Live_" << false;
    }

    void verifyChecksum()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, prefix);
        QFETCH(bool, accepted);
        store.setWorkspaceInfo(QStringLiteral("R75"), mRoot, prefix);
        const QString file = mRoot + "/check." + prefix.chopped(1);
        writeAll(file, content);
        QCOMPARE(store.verifyChecksum(file), accepted);
    }

    void exportAndImport()
    {
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeAll(path("Live"), header("R75_Live", "2020-02-02 02:02:02") +
                                   "[ExportCheckSum]\nExportCheckSum=0000\n[Input_IN1]\nGain=1\n");
        writeAll(path("Other"), header("R75_Live", "2019-09-09 09:09:09") + "[Input_IN1]\nGain=2\n");
        store.modifyWorkspace(QStringLiteral("Live"), WorkspaceSubject::EditMode::SaveOnRequest);
        strip.saveValue(QStringLiteral("Gain"), 7);

        // The bound workspace, with its unsaved edits; an earlier checksum is replaced.
        const QString exported = mRoot + "/../Live.R75_Live";
        writeAll(exported, "previous export");
        QVERIFY(store.exportWorkspace(exported, QString()));
        QVERIFY(store.verifyChecksum(exported));
        const QSettings out(exported, QSettings::IniFormat);
        QCOMPARE(out.value("Input_IN1/Gain").toInt(), 7);
        QCOMPARE(out.value("ExportCheckSum/ExportCheckSum").toString(), WorkspaceSubject::checksum(exported));
        QCOMPARE(out.value("ConfigFileHeader/CreateUser").toString(), QDir::home().dirName());
        QVERIFY(out.value("ConfigFileHeader/CreateDate").toString() != QStringLiteral("2020-02-02 02:02:02"));
        QVERIFY(!fileHolds(path("Live"), "Gain=7"));

        // Another workspace by name: its file as saved.
        store.exportWorkspace(mRoot + "/../Other.R75_Live", QStringLiteral("Other"));
        QVERIFY(store.verifyChecksum(mRoot + "/../Other.R75_Live"));
        QCOMPARE(QSettings(mRoot + "/../Other.R75_Live", QSettings::IniFormat).value("Input_IN1/Gain").toInt(), 2);

        // Exporting onto the source file writes the export in place.
        store.exportWorkspace(path("Other"), QStringLiteral("Other"));
        QVERIFY(store.verifyChecksum(path("Other")));
        QVERIFY(fileHolds(path("Other"), "Gain=2"));

        QVERIFY(store.importWorkspace(exported, QStringLiteral("Imported")));
        const QSettings in(path("Imported"), QSettings::IniFormat);
        QCOMPARE(in.childGroups(), (QStringList{"ConfigFileHeader", "Input_IN1"}));
        QCOMPARE(in.value("ConfigFileHeader/CreateDate"), out.value("ConfigFileHeader/CreateDate"));
        QCOMPARE(in.value("ConfigFileHeader/CreateUser"), out.value("ConfigFileHeader/CreateUser"));
        QCOMPARE(in.value("Input_IN1/Gain").toInt(), 7);
        QVERIFY(store.listWorkspaces().contains(QStringLiteral("Imported")));
        QCOMPARE(store.filePath(), path("Live"));
    }

    void exportAndImportFailures()
    {
        writeAll(path("Existing"), "[Input_IN1]\nGain=3\n");
        QTest::ignoreMessage(QtWarningMsg, "WorkspaceSubject::importWorkspace //failed to copy file to target folder");
        QVERIFY(!store.importWorkspace(mRoot + "/missing.R75_Live", QStringLiteral("Existing")));
        QCOMPARE(readAll(path("Existing")), QByteArray("[Input_IN1]\nGain=3\n"));
        QTest::ignoreMessage(QtWarningMsg, "WorkspaceSubject::importWorkspace //file or workspaceName is empty");
        QVERIFY(!store.importWorkspace(path("Existing"), QString()));
        QTest::ignoreMessage(QtWarningMsg, "WorkspaceSubject::exportWorkspace //file is empty");
        QVERIFY(!store.exportWorkspace(QString(), QStringLiteral("Existing")));

        writeAll(mRoot + "/old.R75_Live", "old export");
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable("WorkspaceSubject::exportWorkspace //failed to copy file to target "
                                        "folder: " +
                                        path("Missing") + " is not a file"));
        QString why;
        QVERIFY(!store.exportWorkspace(mRoot + "/old.R75_Live", QStringLiteral("Missing"), &why));
        QCOMPARE(why, path("Missing") + " is not a file");
        QCOMPARE(readAll(mRoot + "/old.R75_Live"), QByteArray("old export"));
    }

    // A target that cannot be written (running as root, permissions would not stop it):
    // the export says so, naming the export, and writes nothing, whether the open workspace
    // or another is asked.
    void exportToAnUnwritableTarget_data()
    {
        QTest::addColumn<QString>("target"); // below the mode folder
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason"); // how the reason ends, in the log and in why
        QTest::newRow("under a regular file, open one") << "plain.txt/out.R75_Live"
                                                        << ""
                                                        << ": Not a directory";
        QTest::newRow("under a regular file, named") << "plain.txt/out.R75_Live"
                                                     << "Other"
                                                     << ": Not a directory";
        QTest::newRow("a folder, open one") << "folder.R75_Live"
                                            << ""
                                            << "/folder.R75_Live is a folder";
        QTest::newRow("a folder, named") << "folder.R75_Live"
                                         << "Other"
                                         << "/folder.R75_Live is a folder";
    }

    void exportToAnUnwritableTarget()
    {
        QFETCH(QString, target);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        writeAll(path("Open"), header("R75_Live", "2020-02-02 02:02:02") + "[Input_IN1]\nGain=1\n");
        writeAll(path("Other"), header("R75_Live", "2020-02-02 02:02:03") + "[Input_IN1]\nGain=2\n");
        store.modifyWorkspace(QStringLiteral("Open"), WorkspaceSubject::EditMode::SaveAsYouGo);
        writeAll(mRoot + "/plain.txt", "plain");
        QVERIFY(QDir().mkpath(mRoot + "/folder.R75_Live"));
        const QStringList before = QDir(mRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^WorkspaceSubject::exportWorkspace //failed to copy file to target "
                                                "folder: .*" +
                                                QRegularExpression::escape(reason) + "$"));
        QString why;
        QVERIFY(!store.exportWorkspace(mRoot + QLatin1Char('/') + target, name, &why));
        QVERIFY2(why.endsWith(reason), qPrintable(why));
        QCOMPARE(QDir(mRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(readAll(mRoot + "/plain.txt"), QByteArray("plain"));
        QVERIFY(QFileInfo(mRoot + "/folder.R75_Live").isDir());
        QVERIFY(QDir(mRoot + "/folder.R75_Live").isEmpty());
    }

    // One write of the bound file at a time: a burst whose gathered write falls due while the
    // write of the burst before is under way waits for its result. Handed over beside it, it
    // would find the file as that write left it and take the run's own write for a change
    // from outside: a value set back meanwhile would give way to what the earlier write held.
    void gatheredWriteWaitsForTheWriteUnderWay()
    {
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        writeAll(path("Desk"), header("R75_Live", "2020-02-02 02:02:02") + "[Input_IN1]\nGain=1\n");
        store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode::SaveAsYouGo);
        const auto fileValues = [this] {
            QVariantMap values;
            IniText::readFile(path("Desk"), &values);
            return values;
        };
        // The first flush of a copy staged for this file (never one of another test's Desk).
        HeldFlush disk(QFile::encodeName(QFileInfo(mRoot).canonicalFilePath() + QStringLiteral("/.R75_Live_Desk.ini")),
                       1);
        strip.saveValue(QStringLiteral("Gain"), 2);
        QTRY_COMPARE_WITH_TIMEOUT(disk.held(), 1, 30000);
        // Set back, with a value new to the file, while the disk holds that write.
        strip.saveValue(QStringLiteral("Gain"), 1);
        strip.saveValue(QStringLiteral("Solo"), true);
        // The burst's gathered write falls due (a fifth of a second after its first change)
        // before a timer of five times as long, started after it, fires.
        QTimer due;
        due.setSingleShot(true);
        due.setInterval(1000);
        QSignalSpy passed(&due, &QTimer::timeout);
        due.start();
        QVERIFY(passed.wait(30000));
        QCOMPARE(disk.held(), 1);
        disk.release();
        // The value new to the file lands with the burst's write.
        QTRY_VERIFY_WITH_TIMEOUT(fileValues().contains(QStringLiteral("Input_IN1/Solo")), 30000);
        QVERIFY2(fileValues().value(QStringLiteral("Input_IN1/Gain")).toInt() == 1,
                 qPrintable("the gain set back while the earlier write was under way gave way to that write's: " +
                            readAll(path("Desk"))));
        QCOMPARE(store.boundValue(QStringLiteral("Input_IN1/Gain")).toInt(), 1);
        QVERIFY(store.settle());
        QCOMPARE(fileValues().value(QStringLiteral("Input_IN1/Gain")).toInt(), 1);
    }

    // An import of a text the reader reports malformed (a section's name without its ']', a
    // line without '=') is refused: nothing is written, neither a new workspace nor over
    // one of that name.
    void malformedImportIsRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        const QByteArray head = header("R75_Live", "2020-02-02 02:02:02");
        QTest::newRow("a section's name without ']'") << head + "[Input_IN1\nGain=3\n";
        QTest::newRow("a line without '='") << head + "[Input_IN1]\nGain=3\nMute\n";
    }

    void malformedImportIsRefused()
    {
        QFETCH(QByteArray, text);
        const QString source = mRoot + QStringLiteral("/broken.R75_Live");
        writeAll(source, text);
        const QByteArray existing = header("R75_Live", "2020-02-02 02:02:03") + "[Input_IN1]\nGain=1\n";
        writeAll(path("Existing"), existing);
        for (const QString& name : {QStringLiteral("New"), QStringLiteral("Existing")}) {
            QTest::ignoreMessage(QtWarningMsg,
                                 "WorkspaceSubject::importWorkspace //failed to copy file to target folder");
            QVERIFY2(!store.importWorkspace(source, name), qPrintable("a malformed text imported as " + name));
        }
        QVERIFY(!QFileInfo::exists(path("New")));
        QCOMPARE(readAll(path("Existing")), existing);
        QCOMPARE(store.listWorkspaces(), QStringList{QStringLiteral("Existing")});
    }

    // A burst that only removes (a key, or a group with every key below it) is a change like
    // any other: its gathered write leaves the file without what was removed.
    void removalAloneIsWritten_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::newRow("a key") << "Input_IN1/Mute";
        QTest::newRow("a group") << "Input_IN2";
    }

    void removalAloneIsWritten()
    {
        QFETCH(QString, removed);
        writeAll(path("Desk"), header("R75_Live", "2020-02-02 02:02:02") +
                                   "[Input_IN1]\nGain=1\nMute=true\n\n[Input_IN2]\nGain=4\nPan=2\n");
        store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode::SaveAsYouGo);
        const auto fileKeys = [this] {
            QVariantMap values;
            IniText::readFile(path("Desk"), &values);
            return values.keys();
        };
        const QStringList before = fileKeys();
        QStringList kept;
        for (const QString& key : before)
            if (key != removed && !key.startsWith(removed + QLatin1Char('/')))
                kept << key;
        QVERIFY(kept.size() < before.size());
        store.removeBoundValue(removed);
        QVERIFY(!store.holdsBoundValue(removed + QStringLiteral("/Gain")) && !store.holdsBoundValue(removed));
        QTRY_VERIFY2_WITH_TIMEOUT(
            fileKeys() == kept,
            qPrintable("the removal alone was not written: the file holds " + fileKeys().join(QStringLiteral(", "))),
            30000);
        QCOMPARE(fileKeys(), kept);
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstWorkspaceSubject)
#include "tst_WorkspaceSubject.moc"
