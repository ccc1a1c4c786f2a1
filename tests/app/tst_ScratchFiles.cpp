#include "support/AppSettings.h"
#include "support/LogCapture.h"
#include "support/ServedFileSystem.h"
#include "support/TestMain.h"
#include "support/TestUser.h"

#include "app/AutoStartManager.h"
#include "app/ScratchFiles.h"
#include "app/WorkspaceHome.h"
#include "app/WorkspaceSubject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSettings>
#include <QSysInfo>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

// Runs step in a forked child process, as a run of its own, and waits for it; its exit
// code. For steps that start no thread and run none of the program's writing (taking a lock
// file): a run of the program is started as a process of its own (startAnotherRun).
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

// What this program does when started again as another run of the application
// (startAnotherRun), or empty in the test's own process.
QString anotherRunsRole()
{
    return qEnvironmentVariable("DECKHAND_TEST_ROLE");
}

// Starts this program again as another run of the application in this process's world and
// working folder: it binds the workspace "Studio" and does what role names (see
// TstScratchFiles::actAsAnotherRun), with DECKHAND_TEST_FOLDER set to folder and the other
// variables of more.
QProcessEnvironment anotherRunsEnvironment(const QString& role, const QString& folder,
                                           const QHash<QString, QString>& more)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DECKHAND_TEST_SHARED_ROOT"), TestEnvironment::root());
    env.insert(QStringLiteral("DECKHAND_TEST_ROLE"), role);
    env.insert(QStringLiteral("DECKHAND_TEST_FOLDER"), folder);
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        env.insert(it.key(), it.value());
    return env;
}

std::unique_ptr<QProcess> startAnotherRun(const QString& role, const QString& folder,
                                          const QHash<QString, QString>& more = {})
{
    auto child = std::make_unique<QProcess>();
    child->setProcessEnvironment(anotherRunsEnvironment(role, folder, more));
    child->setWorkingDirectory(QDir::currentPath());
    child->setProcessChannelMode(QProcess::MergedChannels);
    child->start(QCoreApplication::applicationFilePath(), {TestEnvironment::currentTestCase()});
    return child;
}

// Another run as startAnotherRun starts it, made ready beforehand for a forked child to
// start: a child forked from this process, whose threads run, may do little but exec a
// program (it may start no thread of its own), so all it needs is built before the fork.
class AnotherRunCommand
{
public:
    AnotherRunCommand(const QString& role, const QString& folder)
        : mProgram(QFile::encodeName(QCoreApplication::applicationFilePath())),
          mTestCase(TestEnvironment::currentTestCase().toLocal8Bit())
    {
        for (const QString& variable : anotherRunsEnvironment(role, folder, {}).toStringList())
            mEnvironment << variable.toLocal8Bit();
        mArgv = {mProgram.data(), mTestCase.data(), nullptr};
        for (QByteArray& variable : mEnvironment)
            mEnvp.push_back(variable.data());
        mEnvp.push_back(nullptr);
    }

    // Starts the run (in the current folder) with pipes for its input and output; its
    // process id, or -1.
    pid_t start(int& input, int& output) const
    {
        int in[2];
        int out[2];
        if (::pipe2(in, O_CLOEXEC) != 0)
            return -1;
        if (::pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return -1;
        }
        const pid_t run = ::fork();
        if (run == 0) {
            if (::dup2(in[0], STDIN_FILENO) < 0 || ::dup2(out[1], STDOUT_FILENO) < 0)
                ::_exit(126);
            ::execve(mArgv[0], mArgv.data(), mEnvp.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        if (run < 0) {
            ::close(in[1]);
            ::close(out[0]);
            return -1;
        }
        input = in[1];
        output = out[0];
        return run;
    }

private:
    QByteArray mProgram;
    QByteArray mTestCase;
    QByteArrayList mEnvironment;
    std::vector<char*> mArgv;
    std::vector<char*> mEnvp;
};

// Reads output until it has said line, up to bound; whether it did (false when it ended first).
bool waitToSay(int output, const QByteArray& line, std::chrono::milliseconds bound)
{
    QByteArray said;
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!said.contains(line)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd polled{output, POLLIN, 0};
        const int ready = ::poll(&polled, 1, int(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char buffer[4096];
        const ssize_t got = ::read(output, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        said.append(buffer, qsizetype(got));
    }
    return true;
}

// Waits up to bound for process run to end: its exit code, or -1 (it is then killed) when it
// did not end so or did not end by itself.
int exitCodeWithin(pid_t run, std::chrono::milliseconds bound)
{
    const auto end = std::chrono::steady_clock::now() + bound;
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(run, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        ::kill(run, SIGKILL);
        ::waitpid(run, &status, 0);
        return -1;
    }
    return ended == run && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits up to a minute for a run startAnotherRun started: its exit code, or -1 (what it said
// printed) when it did not end so.
int exitCodeOf(QProcess& child)
{
    const bool ended = child.waitForFinished(60000);
    if (!ended) {
        child.kill();
        child.waitForFinished(30000);
    }
    if (ended && child.exitStatus() == QProcess::NormalExit)
        return child.exitCode();
    qWarning().noquote() << "another run did not end by itself:" << QString::fromLocal8Bit(child.readAll().right(4000));
    return -1;
}

// The hidden names below folder: what a broken-off write leaves there (the folders the
// tests write to hold nothing else hidden).
QStringList scratchNames(const QString& folder)
{
    QStringList names;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (name.startsWith(QLatin1Char('.')))
            names << name;
    return names;
}

// The name a scratch file for a file named target is given, with unique for its six random
// letters.
QString scratchName(const QString& target, const QString& unique)
{
    QString name = QFileInfo(ScratchFiles::scratchTemplate(QStringLiteral("/any/") + target)).fileName();
    return name.replace(QStringLiteral("XXXXXX"), unique);
}

// A folder opener that makes one folder wait until the test lets it go (or, should that
// never come, until bound has passed).
struct HeldFolder
{
    std::mutex mutex;
    std::condition_variable changed;
    std::chrono::seconds bound{60};
    bool entered = false;  // its opening has begun
    bool released = false; // the test let it go
    bool timedOut = false; // it went by itself, nobody having let it go

    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
    bool hasEntered()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return entered;
    }
    bool waitUntilEntered(std::chrono::seconds timeout)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, timeout, [this] { return entered; });
    }
    bool hasTimedOut()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return timedOut;
    }
};

ScratchFiles::FolderOpener holdingOpener(const std::shared_ptr<HeldFolder>& held, const QString& folder)
{
    return [held, path = QFile::encodeName(folder)](const QByteArray& opened) {
        if (opened == path) {
            std::unique_lock<std::mutex> lock(held->mutex);
            held->entered = true;
            held->changed.notify_all();
            held->timedOut = !held->changed.wait_for(lock, held->bound, [&held] { return held->released; });
        }
        return ::open(opened.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    };
}
} // namespace

// A save, a "Save as" or an export killed midway leaves its scratch file (and the lock of
// the settings writing it) beside its target; the next start removes those of runs that
// have ended from the workspace folders, and the next export to a folder from that folder,
// and nothing else: a name without the program's mark stays, however much it looks like
// one. A folder exports went to is looked in only when an export goes there, so that one
// that does not answer holds nothing else.
class TstScratchFiles : public QObject
{
    Q_OBJECT

private:
    WorkspaceSubject& store = WorkspaceSubject::instance();
    int mCounter = 0;
    QString mLive;      // a workspace folder below the current folder
    QString mExports;   // a folder an earlier run exported to
    QString mElsewhere; // a folder no write went to

    // What a later run does: its start's clean-up, then an export to folder.
    bool startAndExportTo(const QString& folder)
    {
        WorkspaceSubject::removeAbandonedCopies();
        return store.exportWorkspace(folder + QStringLiteral("/Studio.R75_Live"), QString());
    }

    // An export of the bound workspace to folder, by a run of its own that ends.
    bool exportInAnotherRun(const QString& folder)
    {
        const std::unique_ptr<QProcess> run = startAnotherRun(QStringLiteral("export"), folder);
        return exitCodeOf(*run) == 0;
    }

    // In this program started again by startAnotherRun: the run its role names, with the
    // workspace "Studio" bound as the test's own process binds it. It ends the process.
    [[noreturn]] void actAsAnotherRun()
    {
        const QString role = anotherRunsRole();
        const QString folder = qEnvironmentVariable("DECKHAND_TEST_FOLDER");
        const QString exported = folder + QStringLiteral("/Studio.R75_Live");
        store.setWorkspaceInfo(QStringLiteral("R75"), QStringLiteral("./Workspace/R75/Live"),
                               QStringLiteral("R75_Live_"));
        if (role == QLatin1String("export")) {
            store.modifyWorkspace(QStringLiteral("Studio"), WorkspaceSubject::EditMode::SaveAsYouGo);
            ::_exit(store.exportWorkspace(exported, QString()) ? 0 : 1);
        }
        if (role == QLatin1String("saving")) {
            // Saves and exports until it is killed; says first that it runs, so that a loaded
            // machine that has not yet given it a turn does not count as a kill.
            store.modifyWorkspace(QStringLiteral("Studio"), WorkspaceSubject::EditMode::SaveOnRequest);
            std::printf("deckhand-saving\n");
            std::fflush(stdout);
            for (;;) {
                store.saveWorkspace();
                store.exportWorkspace(exported, QString());
            }
        }
        if (role == QLatin1String("stuck")) {
            // The folders of DECKHAND_TEST_STUCK wait as the kernel would when looked in.
            store.modifyWorkspace(QStringLiteral("Studio"), WorkspaceSubject::EditMode::SaveAsYouGo);
            const QString name = qEnvironmentVariable("DECKHAND_TEST_NAME");
            QList<QByteArray> stuck;
            for (const QString& share : qEnvironmentVariable("DECKHAND_TEST_STUCK").split(QLatin1Char('\n')))
                stuck << QFile::encodeName(share);
            static std::atomic<int> inKernel{0};
            ScratchFiles::setFolderOpener([stuck](const QByteArray& opened) {
                if (stuck.contains(opened)) {
                    ++inKernel;
                    for (;;)
                        ::pause();
                }
                return ::open(opened.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            });
            int code = startAndExportTo(folder) ? 0 : 1;
            if (standsAt(folder + QLatin1Char('/') + name))
                code |= 2;
            // As main ends: the application object goes; the process then ends once no look
            // is still in the kernel.
            QCoreApplication::instance()->~QCoreApplication();
            while (inKernel.load() > 0)
                ::pause();
            std::exit(code);
        }
        if (role == QLatin1String("linked-share")) {
            // Its start, in a child's mount namespace where one of the program's own folders
            // leads to a share that does not answer; it ends once its input does, after the
            // share has been let answer.
            WorkspaceSubject::removeAbandonedCopies();
            std::printf("deckhand-started\n");
            std::fflush(stdout);
            char ignored = 0;
            while (::read(STDIN_FILENO, &ignored, 1) > 0) {
            }
            std::exit(0);
        }
        ::_exit(125);
    }

private slots:
    void init()
    {
        if (!anotherRunsRole().isEmpty())
            actAsAnotherRun();
        ++mCounter;
        mLive = QDir::current().absoluteFilePath(QStringLiteral("Workspace/R75/Live"));
        QDir(mLive).removeRecursively();
        mExports = TestEnvironment::root() + QStringLiteral("/exports%1").arg(mCounter);
        mElsewhere = TestEnvironment::root() + QStringLiteral("/elsewhere%1").arg(mCounter);
        QVERIFY(QDir().mkpath(mElsewhere));
        store.setWorkspaceInfo(QStringLiteral("R75"), QStringLiteral("./Workspace/R75/Live"),
                               QStringLiteral("R75_Live_"));
        store.createWorkspace(QStringLiteral("Studio"));
        store.modifyWorkspace(QStringLiteral("Studio"), WorkspaceSubject::EditMode::SaveAsYouGo);
        QVERIFY(exportInAnotherRun(mExports));
        QVERIFY(QFileInfo::exists(mExports + QStringLiteral("/Studio.R75_Live")));
    }

    void cleanup() { ScratchFiles::setFolderOpener({}); }

    // Folders earlier exports went to that do not answer (network shares gone away, whose
    // listing the kernel waits on: no signal ends it, and a process waiting so cannot end)
    // hold neither the start nor the quit nor another folder: a fifth folder is cleaned by
    // the export that goes there, and the process ends. Run in another run of its own with a
    // bound; its looks in the four wait as the kernel would, and its end waits for them.
    void foldersThatDoNotAnswerHoldNothingElse()
    {
        const QString name = scratchName(QStringLiteral("Studio.R75_Live"), QStringLiteral("QwErTy"));
        QStringList shares;
        for (int i = 1; i <= 5; ++i)
            shares << TestEnvironment::root() + QStringLiteral("/share%1-%2").arg(mCounter).arg(i);
        for (const QString& share : std::as_const(shares)) {
            QVERIFY(exportInAnotherRun(share));
            writeAll(share + QLatin1Char('/') + name, "[Input_IN1]\nGain=");
            dateBack(share + QLatin1Char('/') + name);
        }
        const QString fifth = shares.last();

        const std::unique_ptr<QProcess> run =
            startAnotherRun(QStringLiteral("stuck"), fifth,
                            {{QStringLiteral("DECKHAND_TEST_STUCK"), QStringList(shares.mid(0, 4)).join(QLatin1Char('\n'))},
                             {QStringLiteral("DECKHAND_TEST_NAME"), name}});
        QCOMPARE(exitCodeOf(*run), 0);
        for (const QString& share : shares.mid(0, 4))
            QVERIFY(standsAt(share + QLatin1Char('/') + name));
    }

    void scratchFilesOfEndedRunsAreRemoved_data()
    {
        QTest::addColumn<QString>("folder"); // "workspace", "exports" or "elsewhere"
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("stands");
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("old"); // written before this run started
        QTest::addColumn<bool>("removed");

        const QString save = scratchName(QStringLiteral("R75_Live_Burst.ini"), QStringLiteral("AbCdEf"));
        const QString exported = scratchName(QStringLiteral("Studio.R75_Live"), QStringLiteral("QwErTy"));
        const QString copied = scratchName(QStringLiteral("EQ_HP_EQSourceFile.csv"), QStringLiteral("Ab1dE2"));
        const auto row = [](const char* what, const char* folder, const QString& name, Stands stands, Lock lock,
                            bool old, bool removed) {
            QTest::newRow(what) << folder << name << int(stands) << int(lock) << old << removed;
        };
        row("a save's, its lock left by a process that ended", "workspace", save, Stands::File, Lock::Ended, true,
            true);
        row("a save's, without a lock", "workspace", save, Stands::File, Lock::None, true, true);
        row("a save's lock alone", "workspace", save, Stands::Nothing, Lock::Ended, true, true);
        row("a save's, with a garbled lock", "workspace", save, Stands::File, Lock::Garbled, true, true);
        row("a curve copy's", "workspace", copied, Stands::File, Lock::None, true, true);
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
        // A name too long for ".<name>.deckhand~XXXXXX" is cut short in its scratch name.
        const QString longName =
            scratchName(QString(241, QLatin1Char('x')) + QStringLiteral(".R75_Live"), QStringLiteral("LoNg42"));
        const QString chineseName = scratchName(
            QStringLiteral("a") + QString(82, QChar(0x5DE5)) + QStringLiteral(".R75_Live"), QStringLiteral("ZhOng7"));
        row("a long name's, cut short", "exports", longName, Stands::File, Lock::Ended, true, true);
        row("a long Chinese name's, cut short", "exports", chineseName, Stands::File, Lock::None, true, true);
        row("the temporary file a long name's was written through", "exports", longName + QStringLiteral(".GhIjKl"),
            Stands::File, Lock::None, true, true);
        row("a long name's look-alike without the mark", "exports",
            QString(longName).replace(QLatin1String(".deckhand~"), QLatin1String(".deckhand-")), Stands::File,
            Lock::Ended, true, false);
        row("a long Chinese name's look-alike without the mark", "exports",
            QString(chineseName).replace(QLatin1String(".deckhand~"), QLatin1String(".backup~~~")), Stands::File,
            Lock::None, true, false);
        row("five letters", "workspace", save.chopped(1), Stands::File, Lock::None, true, false);
        row("not hidden", "workspace", save.mid(1), Stands::File, Lock::None, true, false);
        row("more behind", "workspace", save + QStringLiteral(".bak"), Stands::File, Lock::None, true, false);
        row("a lock's name with more behind", "workspace", save + QStringLiteral(".lock.GhIjKl"), Stands::File,
            Lock::None, true, false);

        // Files a person named (notes, copies kept by hand), and the scratch files of earlier
        // versions, which had no mark: nothing shows the program made them.
        const QString unmarked[] = {
            QStringLiteral(".R75_Live_Gig.ini.backup"),   QStringLiteral(".R75_Live_Studio.ini.before"),
            QStringLiteral(".Show.R75_Live.backup"),      QStringLiteral(".Gig.R75_Live.2024v1"),
            QStringLiteral(".R75_Live_Burst.ini.AbCdEf"), QStringLiteral(".Studio.R75_Live.QwErTy"),
        };
        for (const char* folder : {"workspace", "exports"}) {
            for (const QString& name : unmarked) {
                const QByteArray what = QStringLiteral("%1 in the %2 folder").arg(name, QLatin1String(folder)).toUtf8();
                row(what.constData(), folder, name, Stands::File, Lock::None, true, false);
                row((what + ", its lock left").constData(), folder, name, Stands::File, Lock::Ended, true, false);
            }
        }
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
        QVERIFY(startAndExportTo(mExports));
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

    // A save killed while the settings commit leaves their lock beside the workspace
    // ("R75_Live_<workspace>.ini.lock", without the program's mark). The start removes it only
    // when what it holds names this program, this computer and a process that no longer
    // runs, and it is this user's regular file written before the start; anything else keeps
    // it.
    void settingsLocksOfEndedSavesAreRemoved_data()
    {
        QTest::addColumn<QString>("lock"); // how it is made
        QTest::addColumn<QString>("name"); // below the workspace folder
        QTest::addColumn<bool>("removed");
        const QString beside = QStringLiteral("R75_Live_Studio.ini.lock");
        QTest::newRow("ours, its process ended") << "ended" << beside << true;
        QTest::newRow("ours, beside a workspace no longer there")
            << "ended" << QStringLiteral("R75_Live_Gone.ini.lock") << true;
        QTest::newRow("ours, its process runs") << "running" << beside << false;
        QTest::newRow("another program's") << "other program" << beside << false;
        QTest::newRow("another computer's") << "other computer" << beside << false;
        QTest::newRow("garbage") << "garbage" << beside << false;
        QTest::newRow("empty") << "empty" << beside << false;
        QTest::newRow("larger than a lock") << "large" << beside << false;
        QTest::newRow("unreadable") << "unreadable" << beside << false;
        QTest::newRow("a link to ours") << "link" << beside << false;
        QTest::newRow("another user's") << "other user" << beside << false;
        QTest::newRow("written since this run started") << "new" << beside << false;
        QTest::newRow("beside a file that is no workspace") << "ended" << QStringLiteral("notes.txt.lock") << false;
    }

    void settingsLocksOfEndedSavesAreRemoved()
    {
        QFETCH(QString, lock);
        QFETCH(QString, name);
        QFETCH(bool, removed);
        if (lock == QLatin1String("unreadable") && !TestUser::permissionsHold())
            QSKIP(TestUser::whyPermissionsDoNotHold());
        if (lock == QLatin1String("other user") && TestUser::permissionsHold())
            QSKIP("only root can give a file to another user");
        const QString path = mLive + QLatin1Char('/') + name;
        const QString elsewhere = mElsewhere + QLatin1Char('/') + name;
        const pid_t ended = ::fork();
        if (ended == 0)
            ::_exit(0);
        QCOMPARE(::waitpid(ended, nullptr, 0), ended);
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const QString host = QSysInfo::machineHostName();
        const auto holding = [](qint64 pid, const QString& by, const QString& on) {
            return QStringLiteral("%1\n%2\n%3\n").arg(pid).arg(by, on).toUtf8();
        };
        if (lock == QLatin1String("ended") || lock == QLatin1String("new") || lock == QLatin1String("unreadable") ||
            lock == QLatin1String("other user")) {
            // As the settings leave it: their process ends holding it.
            QCOMPARE(inChild([&] { return (new QLockFile(path))->tryLock(0) ? 0 : 1; }), 0);
        } else if (lock == QLatin1String("running")) {
            writeAll(path, holding(QCoreApplication::applicationPid(), program, host));
        } else if (lock == QLatin1String("other program")) {
            writeAll(path, holding(ended, QStringLiteral("another-program"), host));
        } else if (lock == QLatin1String("other computer")) {
            writeAll(path, holding(ended, program, QStringLiteral("another-computer")));
        } else if (lock == QLatin1String("garbage")) {
            writeAll(path, "\x01\x02 not a lock\n\n");
        } else if (lock == QLatin1String("empty")) {
            writeAll(path, "");
        } else if (lock == QLatin1String("large")) {
            writeAll(path, holding(ended, program, host) + QByteArray(8192, '\n'));
        } else if (lock == QLatin1String("link")) {
            QCOMPARE(inChild([&] { return (new QLockFile(elsewhere))->tryLock(0) ? 0 : 1; }), 0);
            dateBack(elsewhere);
            QVERIFY(QFile::link(elsewhere, path));
        }
        if (lock == QLatin1String("unreadable"))
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        if (lock == QLatin1String("other user"))
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        if (lock != QLatin1String("new"))
            dateBack(path);

        LogCapture log;
        WorkspaceSubject::removeAbandonedCopies();
        QCOMPARE(standsAt(path), !removed);
        if (lock == QLatin1String("link"))
            QVERIFY(standsAt(elsewhere));
        QCOMPARE(log.messages().filter(QStringLiteral("//removed")),
                 removed ? QStringList{QStringLiteral("ScratchFiles::removeEnded //removed %1 (the lock of a save that "
                                                      "was broken off)")
                                           .arg(path)}
                         : QStringList{});
        QVERIFY(QFileInfo(mLive + QStringLiteral("/R75_Live_Studio.ini")).isFile());
    }

    // A folder an earlier export went to is not looked in at the start; the next export
    // there looks in it first (the user waits on the folder they chose, as the export's own
    // write does) and removes what killed exports left.
    void aFolderIsLookedInWhenAnExportGoesThere()
    {
        const QString name = scratchName(QStringLiteral("Studio.R75_Live"), QStringLiteral("QwErTy"));
        const QString left = mExports + QLatin1Char('/') + name;
        writeAll(left, "[Input_IN1]\nGain=");
        dateBack(left);
        const auto held = std::make_shared<HeldFolder>();
        ScratchFiles::setFolderOpener(holdingOpener(held, mExports));
        const auto letGo = qScopeGuard([held] { held->release(); });

        LogCapture log;
        WorkspaceSubject::removeAbandonedCopies();
        QVERIFY(!held->hasEntered());
        QVERIFY(standsAt(left));

        // The folder answers once the export waits on it.
        std::thread answer([held] {
            if (held->waitUntilEntered(std::chrono::seconds(60)))
                held->release();
        });
        const bool exported = store.exportWorkspace(mExports + QStringLiteral("/Studio.R75_Live"), QString());
        held->release();
        answer.join();
        QVERIFY(exported);
        QVERIFY(held->hasEntered());
        QVERIFY(!held->hasTimedOut());
        QVERIFY(!standsAt(left));
        QCOMPARE(log.messages().filter(QStringLiteral("//removed")),
                 QStringList{QStringLiteral("ScratchFiles::removeEnded //removed %1 (left by a write that was broken "
                                            "off)")
                                 .arg(left)});
        QVERIFY(store.verifyChecksum(mExports + QStringLiteral("/Studio.R75_Live")));
    }

    // A folder an export goes to that cannot be looked in (a share that fails, a folder the
    // user may not read) is said, and looked in again at the next export there; one that no
    // longer exists is made by the export, and where a file stands in its place the export
    // fails as before: nothing is said of a look.
    void anExportFolderThatCannotBeLookedIn_data()
    {
        QTest::addColumn<QString>("what"); // "gone", "failing", "unreadable" or "a file"
        QTest::addColumn<QString>("said"); // none: nothing
        QTest::newRow("no longer exists") << "gone"
                                          << "";
        QTest::newRow("fails to open") << "failing"
                                       << "//cannot look in %1 (" + qt_error_string(EIO) + ")";
        QTest::newRow("may not be read") << "unreadable"
                                         << "//cannot look in %1 (" + qt_error_string(EACCES) + ")";
        QTest::newRow("a file in its place") << "a file"
                                             << "";
    }

    void anExportFolderThatCannotBeLookedIn()
    {
        QFETCH(QString, what);
        QFETCH(QString, said);
        if (what == QLatin1String("unreadable") && !TestUser::permissionsHold())
            QSKIP(TestUser::whyPermissionsDoNotHold());
        const QString name = scratchName(QStringLiteral("Studio.R75_Live"), QStringLiteral("QwErTy"));
        writeAll(mExports + QLatin1Char('/') + name, "[Input_IN1]\nGain=");
        dateBack(mExports + QLatin1Char('/') + name);
        const auto readable = qScopeGuard(
            [this] { QFile::setPermissions(mExports, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        if (what == QLatin1String("gone")) {
            QVERIFY(QDir(mExports).removeRecursively());
        } else if (what == QLatin1String("failing")) {
            ScratchFiles::setFolderOpener([path = QFile::encodeName(mExports)](const QByteArray& opened) {
                if (opened == path) {
                    errno = EIO;
                    return -1;
                }
                return ::open(opened.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            });
        } else if (what == QLatin1String("unreadable")) {
            QVERIFY(QFile::setPermissions(mExports, QFile::WriteOwner | QFile::ExeOwner));
        } else {
            QVERIFY(QDir(mExports).removeRecursively());
            writeAll(mExports, "a file");
        }

        LogCapture log;
        const bool exported = startAndExportTo(mExports);
        QCOMPARE(exported, what != QLatin1String("a file"));
        QCOMPARE(log.messages().filter(QStringLiteral("ScratchFiles::")),
                 said.isEmpty() ? QStringList{}
                                : QStringList{QStringLiteral("ScratchFiles::removeEnded ") + said.arg(mExports)});
        // The next export there looks in it again, and what it holds goes once it can be.
        if (what == QLatin1String("failing") || what == QLatin1String("unreadable")) {
            QVERIFY(standsAt(mExports + QLatin1Char('/') + name));
            ScratchFiles::setFolderOpener({});
            QVERIFY(QFile::setPermissions(mExports, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QVERIFY(store.exportWorkspace(mExports + QStringLiteral("/Studio.R75_Live"), QString()));
            QVERIFY(!standsAt(mExports + QLatin1Char('/') + name));
        }
    }

    // Writes on several threads at once (the workspace store may write on a thread of its
    // own while an export writes on the window's) look in each folder once in the run: one
    // of them looks, the others go on, and each file left goes once.
    void eachFolderIsLookedInOnceWhateverTheThreads()
    {
        constexpr int kFolders = 12;
        constexpr int kThreads = 6;
        QStringList folders;
        QStringList left;
        for (int i = 0; i < kFolders; ++i) {
            folders << TestEnvironment::root() + QStringLiteral("/threads%1-%2").arg(mCounter).arg(i);
            left << folders.last() + QLatin1Char('/') +
                        scratchName(QStringLiteral("Show.R75_Live"), QStringLiteral("ThReAd"));
            writeAll(left.last(), "[Input_IN1]\nGain=");
            dateBack(left.last());
        }
        struct Opens
        {
            std::mutex mutex;
            QHash<QByteArray, int> count;
        };
        const auto opens = std::make_shared<Opens>();
        ScratchFiles::setFolderOpener([opens](const QByteArray& path) {
            {
                std::lock_guard<std::mutex> lock(opens->mutex);
                ++opens->count[path];
            }
            return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        });

        LogCapture log;
        std::mutex mutex;
        std::condition_variable go;
        bool started = false;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    go.wait(lock, [&started] { return started; });
                }
                for (const QString& folder : std::as_const(folders))
                    ScratchFiles::removeEndedIn(folder);
            });
        {
            std::lock_guard<std::mutex> lock(mutex);
            started = true;
            go.notify_all();
        }
        for (std::thread& thread : threads)
            thread.join();

        for (int i = 0; i < kFolders; ++i) {
            QCOMPARE(opens->count.value(QFile::encodeName(folders.at(i))), 1);
            QVERIFY(!standsAt(left.at(i)));
        }
        QCOMPARE(log.messages().filter(QStringLiteral("//removed")).size(), kFolders);
    }

    // The folders the program keeps its own files in (the settings' folder, the data folder
    // with its record and mark, the auto-start entry's folder) are cleaned at the start as
    // the workspace folders are: only the marked files of ended runs go.
    void ownFoldersAreCleanedAtTheStart_data()
    {
        QTest::addColumn<QString>("folder"); // "settings", "data" or "auto-start"
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("old"); // written before this run started
        QTest::addColumn<bool>("removed");
        const QString settings =
            scratchName(QStringLiteral("KELVARO Professional Deckhand.conf"), QStringLiteral("AbCdEf"));
        const QString record = scratchName(QStringLiteral("Workspace-brought-over.json"), QStringLiteral("GhIjKl"));
        const QString began = scratchName(QStringLiteral("Workspace-brought-over.began"), QStringLiteral("MnOpQr"));
        const QString entry =
            scratchName(QStringLiteral("kelvaro-professional-deckhand.desktop"), QStringLiteral("StUvWx"));
        const auto row = [](const char* what, const char* folder, const QString& name, Lock lock, bool old,
                            bool removed) { QTest::newRow(what) << folder << name << int(lock) << old << removed; };
        row("the settings' scratch file, its lock left", "settings", settings, Lock::Ended, true, true);
        row("the settings' scratch file", "settings", settings, Lock::None, true, true);
        row("the temporary file the settings wrote it through", "settings", settings + QStringLiteral(".YzAbCd"),
            Lock::None, true, true);
        row("the settings' scratch file, its lock held", "settings", settings, Lock::Running, true, false);
        row("the settings' scratch file, written since the start", "settings", settings, Lock::None, false, false);
        row("a look-alike of the settings' without the mark", "settings",
            QStringLiteral(".KELVARO Professional Deckhand.conf.AbCdEf"), Lock::None, true, false);
        row("the record's", "data", record, Lock::None, true, true);
        row("its mark's", "data", began, Lock::None, true, true);
        row("a look-alike of the record's without the mark", "data",
            QStringLiteral(".Workspace-brought-over.json.GhIjKl"), Lock::None, true, false);
        row("the auto-start entry's", "auto-start", entry, Lock::None, true, true);
        row("a look-alike of the entry's without the mark", "auto-start",
            QStringLiteral(".kelvaro-professional-deckhand.desktop~"), Lock::None, true, false);
    }

    void ownFoldersAreCleanedAtTheStart()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(int, lock);
        QFETCH(bool, old);
        QFETCH(bool, removed);
        const QString in = folder == QLatin1String("settings") ? QFileInfo(AppSettings().fileName()).absolutePath()
                           : folder == QLatin1String("data")   ? WorkspaceHome::folder()
                                                             : QFileInfo(AutoStartManager::entryPath()).absolutePath();
        const QString path = in + QLatin1Char('/') + name;
        const QString lockPath = path + QStringLiteral(".lock");
        writeAll(path, "left");
        std::unique_ptr<QLockFile> held;
        if (Lock(lock) == Lock::Ended)
            QCOMPARE(inChild([&] { return (new QLockFile(lockPath))->tryLock(0) ? 0 : 1; }), 0);
        if (Lock(lock) == Lock::Running) {
            held = std::make_unique<QLockFile>(lockPath);
            QVERIFY(held->tryLock(0));
        }
        if (old) {
            for (const QString& written : {path, lockPath})
                if (standsAt(written))
                    dateBack(written);
        }
        const auto gone = qScopeGuard([&] {
            held.reset();
            QFile::remove(path);
            QFile::remove(lockPath);
        });

        LogCapture log;
        WorkspaceSubject::removeAbandonedCopies();
        QCOMPARE(standsAt(path), !removed);
        QCOMPARE(standsAt(lockPath), Lock(lock) != Lock::None && !removed);
        QStringList said;
        if (removed) {
            said << QStringLiteral("ScratchFiles::removeEnded //removed %1 (left by a write that was broken off)")
                        .arg(path);
            if (Lock(lock) != Lock::None)
                said << QStringLiteral("ScratchFiles::removeEnded //removed %1 (left by a write that was broken off)")
                            .arg(lockPath);
        }
        QCOMPARE(log.messages().filter(QStringLiteral("ScratchFiles::")), said);
    }

    // One of the program's own folders that does not answer (a home on a share that went
    // away) holds the start a few seconds at most, said once; it is looked in meanwhile, and
    // what it holds goes once it answers, and so does what the folders after it hold.
    void anOwnFolderThatDoesNotAnswerHoldsNotTheStart()
    {
        const QString settings = QFileInfo(AppSettings().fileName()).absolutePath();
        const QString autoStart = QFileInfo(AutoStartManager::entryPath()).absolutePath();
        QStringList left;
        left << settings + QLatin1Char('/') +
                    scratchName(QStringLiteral("KELVARO Professional Deckhand.conf"), QStringLiteral("StUcK1"));
        left << autoStart + QLatin1Char('/') +
                    scratchName(QStringLiteral("kelvaro-professional-deckhand.desktop"), QStringLiteral("StUcK2"));
        for (const QString& path : std::as_const(left)) {
            writeAll(path, "left");
            dateBack(path);
        }
        const auto held = std::make_shared<HeldFolder>();
        ScratchFiles::setFolderOpener(holdingOpener(held, settings));
        const auto letGo = qScopeGuard([held] { held->release(); });

        LogCapture log;
        WorkspaceSubject::removeAbandonedCopies();
        QVERIFY(held->hasEntered());
        QVERIFY(!held->hasTimedOut());
        QCOMPARE(log.messages().filter(QStringLiteral("ScratchFiles::")),
                 QStringList{QStringLiteral("ScratchFiles::removeEnded //no answer from %1 within 5 s: it is looked "
                                            "in meanwhile")
                                 .arg(settings)});
        QVERIFY(standsAt(left.first()));

        held->release();
        QTRY_VERIFY_WITH_TIMEOUT(!standsAt(left.first()) && !standsAt(left.last()), 60000);
        QVERIFY(!held->hasTimedOut());
    }

    // One of the program's own folders that is a link to a share that has stopped answering
    // (where the folder really is cannot be told before the share answers) holds the start
    // no longer than a folder that does not answer: where each folder really is is asked on
    // the look's own thread. Run in another run, started in a child process with a share of
    // its own.
    void anOwnFolderLinkedToAShareThatDoesNotAnswerHoldsNotTheStart()
    {
        const QString autoStart = QFileInfo(AutoStartManager::entryPath()).absolutePath();
        const QString aside = autoStart + QStringLiteral(".aside");
        const QString share = TestEnvironment::root() + QStringLiteral("/stalled-share%1").arg(mCounter);
        QVERIFY(QDir().mkpath(autoStart));
        QVERIFY(QDir().rename(autoStart, aside));
        const auto back = qScopeGuard([&] {
            QFile::remove(autoStart);
            QDir().rename(aside, autoStart);
        });
        QVERIFY(QFile::link(share + QStringLiteral("/autostart"), autoStart));

        // The start is another run's, started in the child (it sees the child's share).
        const AnotherRunCommand command(QStringLiteral("linked-share"), QString());
        const int result =
            ServedFileSystem::inServedFileSystem(share, {255, true}, [&command](ServedFileSystem::Control& share) {
                int input = -1;
                int output = -1;
                const pid_t run = command.start(input, output);
                if (run < 0)
                    return 3;
                const bool started = waitToSay(output, "deckhand-started\n", std::chrono::minutes(2));
                // The start went on while the look still waited on the share.
                const int waiting = share.held();
                share.release();
                ::close(input); // the run ends
                const int code = exitCodeWithin(run, std::chrono::minutes(1));
                ::close(output);
                if (!started || code != 0)
                    return 2;
                return waiting > 0 ? 0 : 1;
            });
        if (result == ServedFileSystem::kNotPermitted)
            QSKIP("this process may not mount a file system of its own");
        // 1: the start waited for the share; 2: the run did not start or did not end well.
        QCOMPARE(result, 0);
    }

    // A workspace whose file is a link is written beside the file the link leads to: its
    // next save looks in that folder first (once in the run, however the folder is reached)
    // and removes what killed saves left there; the link stays.
    void aLinkedWorkspacesFolderIsLookedInAtItsNextSave()
    {
        const QString link = mLive + QStringLiteral("/R75_Live_Linked.ini");
        const QString real = mElsewhere + QStringLiteral("/Linked-real.ini");
        store.createWorkspace(QStringLiteral("Linked"));
        QVERIFY(QFile::rename(link, real));
        QVERIFY(QFile::link(real, link));
        const QString left =
            mElsewhere + QLatin1Char('/') + scratchName(QStringLiteral("Linked-real.ini"), QStringLiteral("AbCdEf"));
        const QString notes = mElsewhere + QStringLiteral("/.Linked-real.ini.AbCdEf");
        for (const QString& path : {left, notes}) {
            writeAll(path, "[Input_IN1]\nGain=");
            dateBack(path);
        }
        // The same folder, reached through a link to it.
        const QString viaLink = TestEnvironment::root() + QStringLiteral("/elsewhere-link%1").arg(mCounter);
        QVERIFY(QFile::link(mElsewhere, viaLink));
        auto looks = std::make_shared<std::atomic<int>>(0);
        ScratchFiles::setFolderOpener(
            [looks, paths = QList<QByteArray>{QFile::encodeName(mElsewhere), QFile::encodeName(viaLink)}](
                const QByteArray& opened) {
                if (paths.contains(opened))
                    ++*looks;
                return ::open(opened.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            });

        LogCapture log;
        store.modifyWorkspace(QStringLiteral("Linked"), WorkspaceSubject::EditMode::SaveOnRequest);
        store.saveWorkspace();
        QVERIFY(!standsAt(left));
        QVERIFY(standsAt(notes));
        QCOMPARE(log.messages().filter(QStringLiteral("//removed")),
                 QStringList{QStringLiteral("ScratchFiles::removeEnded //removed %1 (left by a write that was broken "
                                            "off)")
                                 .arg(left)});
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QSettings(real, QSettings::IniFormat).value(QStringLiteral("ConfigFileHeader/DeviceName")).toString(),
                 QStringLiteral("R75_Live"));
        // Once in the run, by where the folder really is.
        store.saveWorkspace();
        QVERIFY(store.exportWorkspace(viaLink + QStringLiteral("/Linked.R75_Live"), QString()));
        QCOMPARE(looks->load(), 1);
        QCOMPARE(scratchNames(mElsewhere), QStringList{QFileInfo(notes).fileName()});
    }

    // An export and a "Save as" under the longest names the folder takes are written whole,
    // where ".<name>.deckhand~XXXXXX" would be longer than a name may be: the scratch name is
    // cut short, and nothing stays behind.
    void longNamesAreExportedAndSaved_data()
    {
        QTest::addColumn<bool>("exported"); // else saved as a workspace of that name
        QTest::addColumn<QString>("name");
        QTest::newRow("export, 250 bytes") << true << QString(241, QLatin1Char('x')) + QStringLiteral(".R75_Live");
        QTest::newRow("export, 255 bytes") << true << QString(246, QLatin1Char('y')) + QStringLiteral(".R75_Live");
        QTest::newRow("export, Chinese") << true << QString(82, QChar(0x5DE5)) + QStringLiteral(".R75_Live");
        QTest::newRow("Save as, 255 bytes") << false << QString(242, QLatin1Char('z'));
        QTest::newRow("Save as, Chinese") << false << QStringLiteral("a") + QString(80, QChar(0x97F3));
    }

    void longNamesAreExportedAndSaved()
    {
        QFETCH(bool, exported);
        QFETCH(QString, name);
        const QString folder = exported ? mExports : mLive;
        const QString path =
            folder + QLatin1Char('/') + (exported ? name : QStringLiteral("R75_Live_") + name + QStringLiteral(".ini"));
        QVERIFY(QFile::encodeName(QFileInfo(path).fileName()).size() <= 255);
        QVERIFY(exported ? store.exportWorkspace(path, QString()) : store.workspaceSaveAs(name));
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("ConfigFileHeader/DeviceName")).toString(),
                 QStringLiteral("R75_Live"));
        if (exported)
            QVERIFY(store.verifyChecksum(path));
        QCOMPARE(scratchNames(folder), QStringList{});
    }

    // Runs killed in bursts of saves and exports: the next start finds what they left (its
    // names and locks as the writes make them) and removes it, and the workspace and the
    // export that were being replaced are whole.
    void whatKilledSavesLeaveIsRemoved()
    {
        store.modifyWorkspace(QStringLiteral("Studio"), WorkspaceSubject::EditMode::SaveOnRequest);
        const QString exported = mExports + QStringLiteral("/Studio.R75_Live");
        const auto leftSomething = [this] {
            return !scratchNames(mLive).isEmpty() || !scratchNames(mExports).isEmpty();
        };
        int kills = 0;
        for (; kills < 40 && !leftSomething(); ++kills) {
            const std::unique_ptr<QProcess> run = startAnotherRun(QStringLiteral("saving"), mExports);
            QByteArray said;
            const QDeadlineTimer started(60000);
            while (!said.contains("deckhand-saving\n") && !started.hasExpired() &&
                   run->state() != QProcess::NotRunning) {
                run->waitForReadyRead(100);
                said += run->readAll();
            }
            const bool runs = said.contains("deckhand-saving\n");
            // Killed at a moment of its own each time.
            if (runs)
                QThread::usleep(1000 + QRandomGenerator::global()->bounded(20000));
            run->kill();
            QVERIFY(run->waitForFinished(30000));
            QVERIFY2(runs, said.constData());
        }
        QVERIFY2(kills < 40, "no kill left a scratch file");
        for (const QString& folder : {mLive, mExports})
            for (const QString& name : scratchNames(folder))
                dateBack(folder + QLatin1Char('/') + name);

        QCOMPARE(QSettings(mLive + QStringLiteral("/R75_Live_Studio.ini"), QSettings::IniFormat)
                     .value(QStringLiteral("ConfigFileHeader/DeviceName"))
                     .toString(),
                 QStringLiteral("R75_Live"));
        QVERIFY(store.verifyChecksum(exported));
        QVERIFY(startAndExportTo(mExports));
        QCOMPARE(scratchNames(mLive), QStringList{});
        QCOMPARE(scratchNames(mExports), QStringList{});
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstScratchFiles)
#include "tst_ScratchFiles.moc"
