#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/TestUser.h"

#include "app/WorkspaceSubject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// What stands under a scratch file's name, and what beside it under its lock's.
enum class Stands
{
    File,
    Nothing,
    Link, // a link to a file elsewhere
    Folder,
    OtherUser, // a file another user owns
};
enum class Lock
{
    None,
    Ended,         // left by a process that ended holding it
    Running,       // held by a process that runs (this one)
    OtherComputer, // names a process on another computer
    Garbled,
};

void writeAll(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Whether anything stands at path, a link included.
bool standsAt(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// Dates what stands at path (never through a link) an hour back: written before this run
// started, as a later start sees what an ended run left.
void dateBack(const QString& path)
{
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Runs step in a child process, as a run of its own, and waits for it; its exit code.
int inChild(const std::function<int()>& step)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(step());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The names below folder that a broken-off write leaves: hidden, ending in six letters, or
// that and ".lock".
QStringList scratchNames(const QString& folder)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[A-Za-z]{6}(\\.lock)?$"));
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System))
        if (pattern.match(name).hasMatch())
            names << name;
    return names;
}
} // namespace

// A save, a "Save as" or an export killed midway leaves its scratch file (and the lock of
// the settings writing it) beside its target; the next start removes those of runs that
// have ended, and nothing else.
class TstScratchFiles : public QObject
{
    Q_OBJECT

private:
    WorkspaceSubject& store = WorkspaceSubject::instance();
    int mCounter = 0;
    QString mLive;      // a workspace folder below the current folder
    QString mExports;   // a folder an earlier run exported to
    QString mElsewhere; // a folder no write went to

    // An export of the bound workspace to folder, by a run of its own that ends.
    bool exportInAnotherRun(const QString& folder)
    {
        return inChild([&] {
                   return store.exportWorkspace(folder + QStringLiteral("/Studio.R75_Live"), QString()) ? 0 : 1;
               }) == 0;
    }

private slots:
    void init()
    {
        ++mCounter;
        mLive = QDir::current().absoluteFilePath(QStringLiteral("Workspace/R75/Live"));
        QDir(mLive).removeRecursively();
        mExports = TestEnvironment::root() + QStringLiteral("/exports%1").arg(mCounter);
        mElsewhere = TestEnvironment::root() + QStringLiteral("/elsewhere%1").arg(mCounter);
        QVERIFY(QDir().mkpath(mElsewhere));
        store.setWorkspaceInfo(QStringLiteral("R75"), QStringLiteral("./Workspace/R75/Live"),
                               QStringLiteral("R75_Live_"));
        store.createWorkspace(QStringLiteral("Studio"));
        store.modifyWorkspace(QStringLiteral("Studio"), 0);
        QVERIFY(exportInAnotherRun(mExports));
        QVERIFY(QFileInfo::exists(mExports + QStringLiteral("/Studio.R75_Live")));
    }

    void scratchFilesOfEndedRunsAreRemoved_data()
    {
        QTest::addColumn<QString>("folder"); // "workspace", "exports" or "elsewhere"
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("stands");
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("old"); // written before this run started
        QTest::addColumn<bool>("removed");

        const QString save = QStringLiteral(".R75_Live_Burst.ini.AbCdEf");
        const QString exported = QStringLiteral(".Studio.R75_Live.QwErTy");
        const auto row = [](const char* what, const char* folder, const QString& name, Stands stands, Lock lock,
                            bool old, bool removed) {
            QTest::newRow(what) << folder << name << int(stands) << int(lock) << old << removed;
        };
        row("a save's, its lock left by a process that ended", "workspace", save, Stands::File, Lock::Ended, true,
            true);
        row("a save's, without a lock", "workspace", save, Stands::File, Lock::None, true, true);
        row("a save's lock alone", "workspace", save, Stands::Nothing, Lock::Ended, true, true);
        row("a save's, with a garbled lock", "workspace", save, Stands::File, Lock::Garbled, true, true);
        row("a curve copy's", "workspace", QStringLiteral(".EQ_HP_EQSourceFile.csv.AbCdEf"), Stands::File, Lock::None,
            true, true);
        row("an export's, its lock left", "exports", exported, Stands::File, Lock::Ended, true, true);
        row("an export's, without a lock", "exports", exported, Stands::File, Lock::None, true, true);
        row("an export's beside a workspace", "workspace", exported, Stands::File, Lock::None, true, true);
        // The settings write a file through a temporary file of their own beside it.
        row("the temporary file a save's was written through", "workspace", save + QStringLiteral(".GhIjKl"),
            Stands::File, Lock::None, true, true);
        row("the temporary file an export's was written through", "exports", exported + QStringLiteral(".GhIjKl"),
            Stands::File, Lock::None, true, true);

        row("its lock held by a process that runs", "workspace", save, Stands::File, Lock::Running, true, false);
        row("its lock names a process on another computer", "exports", exported, Stands::File, Lock::OtherComputer,
            true, false);
        row("written since this run started", "workspace", save, Stands::File, Lock::None, false, false);
        row("its lock written since this run started", "workspace", save, Stands::Nothing, Lock::Ended, false, false);
        row("in a folder no write went to", "elsewhere", exported, Stands::File, Lock::Ended, true, false);
        row("a link", "workspace", save, Stands::Link, Lock::None, true, false);
        row("a folder", "exports", exported, Stands::Folder, Lock::None, true, false);
        row("another user's", "workspace", save, Stands::OtherUser, Lock::None, true, false);
        row("another program's", "exports", QStringLiteral(".notes.txt.AbCdEf"), Stands::File, Lock::Ended, true,
            false);
        row("five letters", "workspace", QStringLiteral(".R75_Live_Burst.ini.AbCde"), Stands::File, Lock::None, true,
            false);
        row("not hidden", "workspace", QStringLiteral("R75_Live_Burst.ini.AbCdEf"), Stands::File, Lock::None, true,
            false);
        row("more behind", "workspace", save + QStringLiteral(".bak"), Stands::File, Lock::None, true, false);
    }

    void scratchFilesOfEndedRunsAreRemoved()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(int, stands);
        QFETCH(int, lock);
        QFETCH(bool, old);
        QFETCH(bool, removed);
        const QString in = folder == QLatin1String("workspace") ? mLive
                           : folder == QLatin1String("exports") ? mExports
                                                                : mElsewhere;
        const QString path = in + QLatin1Char('/') + name;
        const QString lockPath = path + QStringLiteral(".lock");
        const QString target = mElsewhere + QStringLiteral("/target");
        QVERIFY(QDir().mkpath(in));

        switch (Stands(stands)) {
        case Stands::File:
            writeAll(path, "[Input_IN1]\nGain=");
            break;
        case Stands::Nothing:
            break;
        case Stands::Link:
            writeAll(target, "elsewhere");
            QVERIFY(QFile::link(target, path));
            break;
        case Stands::Folder:
            QVERIFY(QDir().mkpath(path));
            break;
        case Stands::OtherUser:
            if (TestUser::permissionsHold())
                QSKIP("only root can give a file to another user");
            writeAll(path, "[Input_IN1]\nGain=");
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
            break;
        }
        std::unique_ptr<QLockFile> held;
        switch (Lock(lock)) {
        case Lock::None:
            break;
        case Lock::Ended:
            // As the settings leave it when their process is killed while writing: the
            // process ends holding it.
            QCOMPARE(inChild([&] { return (new QLockFile(lockPath))->tryLock(0) ? 0 : 1; }), 0);
            break;
        case Lock::Running:
            held = std::make_unique<QLockFile>(lockPath);
            QVERIFY(held->tryLock(0));
            break;
        case Lock::OtherComputer:
            writeAll(lockPath, "4242\ndeckhand\nanother-computer\n");
            break;
        case Lock::Garbled:
            writeAll(lockPath, "nonsense");
            break;
        }
        QCOMPARE(standsAt(lockPath), Lock(lock) != Lock::None);
        if (old) {
            for (const QString& written : {path, lockPath})
                if (standsAt(written))
                    dateBack(written);
        }
        const bool wasThere = standsAt(path);

        LogCapture log;
        WorkspaceSubject::removeAbandonedCopies();
        QCOMPARE(standsAt(path), wasThere && !removed);
        QCOMPARE(standsAt(lockPath), Lock(lock) != Lock::None && !removed);
        if (Stands(stands) == Stands::Link)
            QVERIFY(QFileInfo::exists(target));
        QStringList said;
        for (const QString& gone : {path, lockPath})
            if (removed && (gone == lockPath ? Lock(lock) != Lock::None : wasThere))
                said << QStringLiteral("ScratchFiles::removeEnded //removed %1 (left by a write that was broken off)")
                            .arg(gone);
        QCOMPARE(log.messages().filter(QStringLiteral("//removed")), said);
        // What was brought there stays.
        QVERIFY(QFileInfo(mExports + QStringLiteral("/Studio.R75_Live")).isFile());
        QVERIFY(QFileInfo(mLive + QStringLiteral("/R75_Live_Studio.ini")).isFile());
    }

    // Runs killed in bursts of saves and exports: the next start finds what they left (its
    // names and locks as the writes make them) and removes it, and the workspace and the
    // export that were being replaced are whole.
    void whatKilledSavesLeaveIsRemoved()
    {
        store.modifyWorkspace(QStringLiteral("Studio"), 1);
        const QString exported = mExports + QStringLiteral("/Studio.R75_Live");
        const auto leftSomething = [this] {
            return !scratchNames(mLive).isEmpty() || !scratchNames(mExports).isEmpty();
        };
        int kills = 0;
        for (; kills < 40 && !leftSomething(); ++kills) {
            const pid_t child = ::fork();
            if (child == 0) {
                for (;;) {
                    store.saveWorkspace();
                    store.exportWorkspace(exported, QString());
                }
            }
            QVERIFY(child > 0);
            // Killed at a moment of its own each time.
            QThread::usleep(1000 + QRandomGenerator::global()->bounded(20000));
            ::kill(child, SIGKILL);
            QCOMPARE(::waitpid(child, nullptr, 0), child);
        }
        QVERIFY2(kills < 40, "no kill left a scratch file");
        for (const QString& folder : {mLive, mExports})
            for (const QString& name : scratchNames(folder))
                dateBack(folder + QLatin1Char('/') + name);

        WorkspaceSubject::removeAbandonedCopies();
        QCOMPARE(scratchNames(mLive), QStringList{});
        QCOMPARE(scratchNames(mExports), QStringList{});
        QCOMPARE(QSettings(mLive + QStringLiteral("/R75_Live_Studio.ini"), QSettings::IniFormat)
                     .value(QStringLiteral("ConfigFileHeader/DeviceName"))
                     .toString(),
                 QStringLiteral("R75_Live"));
        QVERIFY(store.verifyChecksum(exported));
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstScratchFiles)
#include "tst_ScratchFiles.moc"
