#include "support/FullDisk.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"
#include "support/TestMain.h"
#include "support/preload/SignalAtCallPreload.h"

#include "app/FolderOwner.h"
#include "app/WorkingCopyFolder.h"
#include "connector/UpdaterBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// This program defines the calls that open a file (open, openat and their kin) itself, in
// front of the C library's, so that a test can put something in a folder at the moment the
// folder's owner file is opened to be read: after the folder was looked at, before anything
// in it is removed. Every call goes on to the C library's.
namespace {
// The folder watched ("" while none is), and what appears in it once its owner file is
// opened: a file "late.txt", or a folder "late" holding one.
char gWatched[4096];
std::atomic<bool> gArmed{false};
std::atomic<bool> gLateFolder{false};
std::atomic<int> gAppeared{0};

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

// Puts what appears in the watched folder when path (relative to the folder dirfd holds,
// or absolute) is its owner file, opened to be read.
void opening(int dirfd, const char* path, int flags)
{
    if (!gArmed.load() || !path || (flags & O_ACCMODE) != O_RDONLY)
        return;
    char folder[4096] = {};
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    if (std::strcmp(name, "owner") != 0)
        return;
    if (slash && path[0] == '/') {
        std::memcpy(folder, path, std::min(size_t(slash - path), sizeof folder - 1));
    } else if (!slash && dirfd != AT_FDCWD) {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        if (::readlink(link, folder, sizeof folder - 1) <= 0)
            return;
    } else {
        return;
    }
    if (std::strcmp(folder, gWatched) != 0 || !gArmed.exchange(false))
        return;
    const QString late = QFile::decodeName(folder) +
                         (gLateFolder.load() ? QStringLiteral("/late/notes.txt") : QStringLiteral("/late.txt"));
    QDir().mkpath(QFileInfo(late).absolutePath());
    QFile file(late);
    if (file.open(QIODevice::WriteOnly) && file.write("mine") == 4)
        ++gAppeared;
}
} // namespace

#define DECKHAND_PASS_ON(name, type, ...)                                                                              \
    static const auto real = next<type>(#name);                                                                        \
    return real(__VA_ARGS__)

extern "C" {
int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    opening(AT_FDCWD, path, flags);
    DECKHAND_PASS_ON(open, int (*)(const char*, int, ...), path, flags, mode);
}
int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    opening(AT_FDCWD, path, flags);
    DECKHAND_PASS_ON(open64, int (*)(const char*, int, ...), path, flags, mode);
}
int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    opening(folder, path, flags);
    DECKHAND_PASS_ON(openat, int (*)(int, const char*, int, ...), folder, path, flags, mode);
}
int openat64(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    opening(folder, path, flags);
    DECKHAND_PASS_ON(openat64, int (*)(int, const char*, int, ...), folder, path, flags, mode);
}
}

namespace {
const QString kPrefix = QStringLiteral("deckhand-workspace-");

bool writeAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// Sets the time path (never through a link) was last changed seconds back.
bool setBack(const QString& path, int seconds)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec -= seconds;
    const timespec times[2] = {now, now};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// The text of an owner file that names a run that has ended: a process's id is known while
// it runs.
QByteArray endedRun()
{
    QProcess ended;
    ended.start(QStringLiteral("/bin/sleep"), {QStringLiteral("600")});
    if (!ended.waitForStarted(30000))
        return QByteArray();
    const QByteArray text = QByteArray::number(ended.processId()) + " 4242\n";
    ended.kill();
    return ended.waitForFinished(30000) ? text : QByteArray();
}

QStringList workingCopyFolders()
{
    return QDir(QDir::tempPath())
        .entryList({kPrefix + QLatin1Char('*')}, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

// What FolderOwner said of path.
QStringList toldOf(const LogCapture& log, const QString& path)
{
    return log.messages().filter(QStringLiteral("FolderOwner::")).filter(QStringLiteral(" %1 (").arg(path));
}

// Runs this program again in the role "make" (the current test alone), killed just before
// its count-th call that changes a file or a folder in the temporary folder
// (support/preload/SignalAtCall.c). Returns that call ("mkdir <path>", ...); an empty string
// when the child ended before it; "?" and what the child said when it ended otherwise.
QString madeKilledAt(int count)
{
    const QString said = TestEnvironment::root() + QStringLiteral("/signalled-call");
    QFile::remove(said);
    const QString preload = signalAtCallPreload();
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    TestEnvironment::startAgain(child, QStringLiteral("make"), {TestEnvironment::currentTestCase()},
                                {{QStringLiteral("LD_PRELOAD"), preload},
                                 {QStringLiteral("DECKHAND_CALLS_BELOW"), QDir::tempPath()},
                                 {QStringLiteral("DECKHAND_CALL_COUNT"), QString::number(count)},
                                 {QStringLiteral("DECKHAND_CALL_SAID"), said}});
    const bool ended = child.waitForStarted(60000) && child.waitForFinished(60000);
    if (!ended) {
        child.kill();
        child.waitForFinished(30000);
    }
    QFile file(said);
    const QString call = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    if (ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && call.isEmpty())
        return QString();
    if (ended && child.exitStatus() == QProcess::CrashExit && !call.isEmpty())
        return call;
    return QStringLiteral("? %1").arg(QString::fromLocal8Bit(child.readAll().right(4000)));
}
} // namespace

// The private folders of runs in the temporary folder: which of them a later start removes.
class TstFolderOwner : public QObject
{
    Q_OBJECT

private slots:
    // A run killed after it made its folder and before its owner file was in place leaves
    // the folder empty, or holding only the scratch file of that write: nothing of a
    // person's, and it goes, but only once it has not changed for a minute (a younger one
    // may be another start's, making it now, and stays silently). Anything else in a folder
    // without an owner file keeps it, said once with the reason; so does a name that is not
    // the program's, a link and another user's folder. The updaters' folders go by the same
    // rule.
    void foldersWithoutAnOwnerFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("entries"); // files, or "name/" a folder
        QTest::addColumn<bool>("old");            // not changed for longer than a minute
        QTest::addColumn<QString>("kind");        // "folder", "link" (to such a folder), "other user"
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("said"); // "removed", "left" or nothing
        QTest::addColumn<QString>("why");
        const char* madeByEnded = "left by a run that ended as it made it";
        const char* noOwner = "no owner file names its run";
        const QString ownerScratch = QStringLiteral(".owner.deckhand~AbC12z");
        const auto row = [](const char* what, const QString& name, const QStringList& entries, bool old,
                            const char* kind, bool removed, const char* said, const char* why) {
            QTest::newRow(what) << name << entries << old << QString(kind) << removed << QString(said) << QString(why);
        };
        row("empty, a minute old", kPrefix + "EmPtyA", {}, true, "folder", true, "removed", madeByEnded);
        row("the owner file's scratch file, a minute old", kPrefix + "ScRatA", {ownerScratch}, true, "folder", true,
            "removed", madeByEnded);
        row("two of the owner file's scratch files, a minute old", kPrefix + "ScRatB",
            {ownerScratch, QStringLiteral(".owner.deckhand~x9Y8w7")}, true, "folder", true, "removed", madeByEnded);
        row("an update's download folder, empty, a minute old", QStringLiteral("deckhand-download-EmPtyD"), {}, true,
            "folder", true, "removed", madeByEnded);
        row("empty, just made", kPrefix + "EmPtyN", {}, false, "folder", false, "", "");
        row("the owner file's scratch file, just made", kPrefix + "ScRatN", {ownerScratch}, false, "folder", false, "",
            "");
        row("a working copy, a minute old", kPrefix + "CoPyAa", {QStringLiteral("R75_Live_Lost.ini")}, true, "folder",
            false, "left", noOwner);
        row("another write's scratch file, a minute old", kPrefix + "ScRatC",
            {QStringLiteral(".R75_Live_Lost.ini.deckhand~AbCdEf")}, true, "folder", false, "left", noOwner);
        row("a lock named after the owner file's scratch file, a minute old", kPrefix + "LoCkAa",
            {ownerScratch + QStringLiteral(".lock")}, true, "folder", false, "left", noOwner);
        row("a person's file, a minute old", kPrefix + "NoTesA", {QStringLiteral("notes.txt")}, true, "folder", false,
            "left", "it holds notes.txt, which the program does not put there");
        row("a folder inside, a minute old", kPrefix + "SuBdiR", {QStringLiteral("inside/")}, true, "folder", false,
            "left", "it holds inside, which the program does not put there");
        row("a person's empty folder named alike", kPrefix + "mynotes", {}, true, "folder", false, "left",
            "not a name the program gives its folders");
        row("a link to an empty folder", kPrefix + "LiNkEd", {}, true, "link", false, "left", "a link");
        row("another user's empty folder", kPrefix + "FoReig", {}, true, "other user", false, "left", "another user's");
    }

    void foldersWithoutAnOwnerFile()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, entries);
        QFETCH(bool, old);
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        QFETCH(QString, said);
        QFETCH(QString, why);
        const QString temp = QDir::tempPath();
        const QString path = temp + QLatin1Char('/') + name;
        const QString holder = kind == QLatin1String("link") ? temp + QStringLiteral("/elsewhere") : path;
        const auto tidy = qScopeGuard([&] {
            QFile::remove(path);
            QDir(path).removeRecursively();
            QDir(holder).removeRecursively();
        });
        QVERIFY(QDir().mkpath(holder));
        for (const QString& entry : entries) {
            if (entry.endsWith(QLatin1Char('/')))
                QVERIFY(QDir().mkpath(holder + QLatin1Char('/') + entry));
            else
                QVERIFY(writeAll(holder + QLatin1Char('/') + entry, "x"));
        }
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(holder, path));
        if (kind == QLatin1String("other user")) {
            constexpr uid_t nobody = 65534;
            if (::getuid() == nobody || ::chown(QFile::encodeName(path).constData(), nobody, nobody) != 0)
                QSKIP("cannot give a folder to another user here");
        }
        // Set last, as what is made in a folder changes it.
        QVERIFY(setBack(holder, old ? 120 : 0));

        LogCapture log;
        if (name.startsWith(kPrefix)) {
            WorkingCopyFolder::removeAbandoned();
            WorkingCopyFolder::removeAbandoned();
        } else {
            UpdaterBase::removeAbandonedFolders();
            UpdaterBase::removeAbandonedFolders();
        }
        const QStringList expected =
            said.isEmpty() ? QStringList()
                           : QStringList{QStringLiteral("FolderOwner::removeEnded //%1 %2 (%3)").arg(said, path, why)};
        QCOMPARE(toldOf(log, path), expected);
        QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
        for (const QString& entry : entries)
            QVERIFY2(QFileInfo::exists(holder + QLatin1Char('/') + entry) == !removed, qPrintable(entry));
        // A link's folder stays where it is.
        if (holder != path)
            QVERIFY(QFileInfo(holder).isDir());
    }

    // The folder of a run that ended is emptied file by file, by the names its look found,
    // and removed last: what appears in it meanwhile (here once its owner file is opened to
    // be read, after the look) stays, and so does the folder, said once; the working copy
    // and the owner file the look found go.
    void whatAppearsDuringTheRemovalStays_data()
    {
        QTest::addColumn<bool>("lateFolder");
        QTest::newRow("a file") << false;
        QTest::newRow("a folder holding a file") << true;
    }

    void whatAppearsDuringTheRemovalStays()
    {
        QFETCH(bool, lateFolder);
        // A folder of its own for each row: what is left is said once in a run.
        const QString path = QDir::tempPath() + QLatin1Char('/') + kPrefix +
                             (lateFolder ? QStringLiteral("LaTeFo") : QStringLiteral("LaTeFi"));
        const auto tidy = qScopeGuard([&] {
            gArmed = false;
            QDir(path).removeRecursively();
        });
        const QByteArray owner = endedRun();
        QVERIFY(!owner.isEmpty());
        QVERIFY(QDir().mkpath(path));
        QVERIFY(writeAll(path + QStringLiteral("/R75_Live_Lost.ini"), "[Input_IN1]\nGain=16\n"));
        QVERIFY(writeAll(path + QStringLiteral("/owner"), owner));
        const QByteArray watched = QFile::encodeName(path);
        QVERIFY(size_t(watched.size()) < sizeof gWatched);
        std::memcpy(gWatched, watched.constData(), size_t(watched.size()) + 1);
        gLateFolder = lateFolder;
        gAppeared = 0;
        gArmed = true;

        LogCapture log;
        WorkingCopyFolder::removeAbandoned();
        gArmed = false;
        QVERIFY2(gAppeared.load() == 1, "nothing appeared: the owner file was not opened to be read");
        const QString late = path + (lateFolder ? QStringLiteral("/late/notes.txt") : QStringLiteral("/late.txt"));
        QVERIFY2(QFileInfo::exists(late), "what appeared in the folder after its look was removed with it");
        QCOMPARE(QFile(late).size(), qint64(4));
        QVERIFY2(!QFileInfo::exists(path + QStringLiteral("/R75_Live_Lost.ini")), "the working copy was not removed");
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("/owner")));
        QCOMPARE(toldOf(log, path), QStringList{QStringLiteral("FolderOwner::removeEnded //left %1 (cannot be "
                                                               "removed: %2)")
                                                    .arg(path, qt_error_string(ENOTEMPTY))});
    }

    // The owner file is read only as a regular file, without waiting and within the size of
    // an owner file: a pipe, a link (even to this run's owner file) or a longer file under
    // its name names no run, and no look at it waits.
    void anOwnerFileThatIsNoOwnerFileNamesNoRun_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a pipe") << QStringLiteral("pipe");
        QTest::newRow("a link to this run's owner file") << QStringLiteral("link");
        QTest::newRow("this run's owner file, made longer") << QStringLiteral("long");
    }

    void anOwnerFileThatIsNoOwnerFileNamesNoRun()
    {
        QFETCH(QString, kind);
        const QString folder = TestEnvironment::root() + QStringLiteral("/owned-") + kind;
        const QString elsewhere = TestEnvironment::root() + QStringLiteral("/elsewhere-") + kind;
        const QString owner = folder + QStringLiteral("/owner");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(FolderOwner::mark(elsewhere));
        QVERIFY(FolderOwner::runs(elsewhere));
        if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(owner).constData(), 0600), 0);
        } else if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(elsewhere + QStringLiteral("/owner"), owner));
        } else {
            QFile file(elsewhere + QStringLiteral("/owner"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(writeAll(owner, file.readAll() + QByteArray(100, ' ') + '\n'));
        }

        std::atomic<int> answer{-1};
        std::thread look([&answer, &folder] { answer = FolderOwner::runs(folder) ? 1 : 0; });
        const auto end = qScopeGuard([&] {
            // A look that waits for a writer is let go, so that the test ends.
            const int writer = ::open(QFile::encodeName(owner).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            look.join();
        });
        QTRY_VERIFY_WITH_TIMEOUT(answer.load() != -1, 20000);
        QCOMPARE(answer.load(), 0);
    }

    // A folder whose owner file cannot be written (the temporary folder full as it is made)
    // is not used: every later start would keep it and the copies in it, as nothing names the
    // run that made them. It goes at once, and the next copy, with room again, gets a folder
    // that names this run.
    void folderThatCannotNameItsRunIsNotUsed()
    {
        const auto none = [](const QString&) { return false; };
        WorkingCopyFolder folder;
        {
            FullDisk full;
            QVERIFY(full.isFull());
            QCOMPARE(folder.copyPath(QStringLiteral("R75_Live_Full.ini"), none), QString());
        }
        QCOMPARE(workingCopyFolders(), QStringList());
        const QString copy = folder.copyPath(QStringLiteral("R75_Live_Full.ini"), none);
        QVERIFY(!copy.isEmpty());
        QVERIFY(FolderOwner::runs(QFileInfo(copy).absolutePath()));
    }

    // A run killed at any step of making its folder, naming itself in it and removing it
    // leaves nothing a later start keeps: once the folder has not changed for a minute it
    // goes, and before that only a folder without an owner file (that a start may still be
    // making) stays. Nothing is said but the removal.
    void aRunKilledAtAnyStepLeavesNothing()
    {
        if (qEnvironmentVariable("DECKHAND_TEST_ROLE") == QLatin1String("make")) {
            WorkingCopyFolder folder;
            QVERIFY(!folder.copyPath(QStringLiteral("R75_Live_Killed.ini"), [](const QString&) { return false; })
                         .isEmpty());
            return;
        }
        if (!QFileInfo(QCoreApplication::applicationFilePath()).isExecutable())
            QSKIP("this program cannot be started again as this user");
        QStringList killedAt;
        for (int count = 1;; ++count) {
            QVERIFY2(count < 100, "the run did not end");
            QCOMPARE(workingCopyFolders(), QStringList());
            const QString step = madeKilledAt(count);
            QVERIFY2(!step.startsWith(QLatin1Char('?')), qPrintable(step));
            if (step.isEmpty())
                break;
            killedAt << step;
            const QByteArray where = QStringLiteral("killed before call %1 (%2)").arg(count).arg(step).toUtf8();

            LogCapture log;
            WorkingCopyFolder::removeAbandoned();
            for (const QString& name : workingCopyFolders()) {
                const QString folder = QDir::tempPath() + QLatin1Char('/') + name;
                QVERIFY2(!QFileInfo::exists(folder + QStringLiteral("/owner")), where.constData());
                QVERIFY(setBack(folder, 120));
            }
            WorkingCopyFolder::removeAbandoned();
            QVERIFY2(workingCopyFolders().isEmpty(),
                     (where + ": " + workingCopyFolders().join(", ").toUtf8()).constData());
            QVERIFY2(log.warnings().isEmpty(), (where + ": " + log.warnings().join("\n").toUtf8()).constData());
        }
        // The steps the folder is made and named in were among those killed at.
        for (const char* call : {"mkdir ", "chmod ", "rename ", "rmdir "})
            QVERIFY2(!killedAt.filter(QRegularExpression(QStringLiteral("^") + QLatin1String(call))).isEmpty(),
                     qPrintable(call + killedAt.join(QLatin1Char('\n'))));
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstFolderOwner)
#include "tst_FolderOwner.moc"
