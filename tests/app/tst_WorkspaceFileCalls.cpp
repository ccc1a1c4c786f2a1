#include "support/TestMain.h"

#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstdarg>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// This program defines the file system calls that look at or open a path (stat, open,
// access and their kin) itself, in front of the C library's, so that it sees which of them
// the GUI thread makes: every one goes on to the C library's.
namespace {
std::atomic<bool> gWatching{false};
std::atomic<int> gSeen{0};
char gFirstSeen[4096];
// The paths watched hold one of these.
const char* const kWatched[] = {"/Watched/", "R75_Live_Desk"};

void note(const char* call, const char* path)
{
    if (!gWatching.load() || !path || ::gettid() != ::getpid())
        return;
    bool watched = false;
    for (const char* word : kWatched)
        watched = watched || std::strstr(path, word);
    if (!watched || gSeen++ != 0)
        return;
    std::snprintf(gFirstSeen, sizeof gFirstSeen, "%s %s", call, path);
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}
} // namespace

#define DECKHAND_PASS_ON(name, type, ...)                                                                              \
    static const auto real = next<type>(#name);                                                                        \
    return real(__VA_ARGS__)

extern "C" {
int stat(const char* __restrict path, struct stat* __restrict buffer) noexcept
{
    note("stat", path);
    DECKHAND_PASS_ON(stat, int (*)(const char*, struct stat*), path, buffer);
}
int lstat(const char* __restrict path, struct stat* __restrict buffer) noexcept
{
    note("lstat", path);
    DECKHAND_PASS_ON(lstat, int (*)(const char*, struct stat*), path, buffer);
}
int stat64(const char* __restrict path, struct stat64* __restrict buffer) noexcept
{
    note("stat64", path);
    DECKHAND_PASS_ON(stat64, int (*)(const char*, struct stat64*), path, buffer);
}
int lstat64(const char* __restrict path, struct stat64* __restrict buffer) noexcept
{
    note("lstat64", path);
    DECKHAND_PASS_ON(lstat64, int (*)(const char*, struct stat64*), path, buffer);
}
int fstatat(int folder, const char* __restrict path, struct stat* __restrict buffer, int flags) noexcept
{
    note("fstatat", path);
    DECKHAND_PASS_ON(fstatat, int (*)(int, const char*, struct stat*, int), folder, path, buffer, flags);
}
int fstatat64(int folder, const char* __restrict path, struct stat64* __restrict buffer, int flags) noexcept
{
    note("fstatat64", path);
    DECKHAND_PASS_ON(fstatat64, int (*)(int, const char*, struct stat64*, int), folder, path, buffer, flags);
}
int statx(int folder, const char* __restrict path, int flags, unsigned int mask,
          struct statx* __restrict buffer) noexcept
{
    note("statx", path);
    DECKHAND_PASS_ON(statx, int (*)(int, const char*, int, unsigned int, struct statx*), folder, path, flags, mask,
                     buffer);
}
int access(const char* path, int how) noexcept
{
    note("access", path);
    DECKHAND_PASS_ON(access, int (*)(const char*, int), path, how);
}
int faccessat(int folder, const char* path, int how, int flags) noexcept
{
    note("faccessat", path);
    DECKHAND_PASS_ON(faccessat, int (*)(int, const char*, int, int), folder, path, how, flags);
}
int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    note("open", path);
    DECKHAND_PASS_ON(open, int (*)(const char*, int, ...), path, flags, mode);
}
int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    note("open64", path);
    DECKHAND_PASS_ON(open64, int (*)(const char*, int, ...), path, flags, mode);
}
int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    note("openat", path);
    DECKHAND_PASS_ON(openat, int (*)(int, const char*, int, ...), folder, path, flags, mode);
}
int openat64(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    note("openat64", path);
    DECKHAND_PASS_ON(openat64, int (*)(int, const char*, int, ...), folder, path, flags, mode);
}
int __open_2(const char* path, int flags)
{
    note("open", path);
    DECKHAND_PASS_ON(__open_2, int (*)(const char*, int), path, flags);
}
int __open64_2(const char* path, int flags)
{
    note("open64", path);
    DECKHAND_PASS_ON(__open64_2, int (*)(const char*, int), path, flags);
}
int __openat_2(int folder, const char* path, int flags)
{
    note("openat", path);
    DECKHAND_PASS_ON(__openat_2, int (*)(int, const char*, int), folder, path, flags);
}
int __openat64_2(int folder, const char* path, int flags)
{
    note("openat64", path);
    DECKHAND_PASS_ON(__openat64_2, int (*)(int, const char*, int), folder, path, flags);
}
DIR* opendir(const char* path)
{
    note("opendir", path);
    DECKHAND_PASS_ON(opendir, DIR * (*)(const char*), path);
}
int mkdir(const char* path, mode_t mode) noexcept
{
    note("mkdir", path);
    DECKHAND_PASS_ON(mkdir, int (*)(const char*, mode_t), path, mode);
}
}

namespace {
class Strip : public WorkspaceObserver
{
public:
    explicit Strip(const QString& group) { mGroupName = group; }
    void loadFromWorkspace() override {}
};

void writeAll(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

bool fileHolds(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}
} // namespace

// A control moved changes the workspace many times a second: the GUI thread makes no file
// call for it (no look at the workspace's file or folder, no read, no write), also when the
// file is changed from outside meanwhile, nor for the write at once that follows: that is the
// writer's.
class TstWorkspaceFileCalls : public QObject
{
    Q_OBJECT

private:
    WorkspaceSubject& store = WorkspaceSubject::instance();

    // What the GUI thread looked at while watched, or nothing.
    static QString seen()
    {
        return gSeen.load() ? QStringLiteral("%1 calls, first: %2").arg(gSeen.load()).arg(QLatin1String(gFirstSeen))
                            : QString();
    }

private slots:
    void aBurstMakesNoFileCallOnTheGuiThread_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("outside"); // the file changed from outside during the burst
        QTest::newRow("auto-save on") << 0 << false;
        QTest::newRow("auto-save on, the file changed from outside") << 0 << true;
        QTest::newRow("auto-save off") << 1 << false;
    }

    void aBurstMakesNoFileCallOnTheGuiThread()
    {
        QFETCH(int, mode);
        QFETCH(bool, outside);
        const QString root = QDir::current().absoluteFilePath(QStringLiteral("Watched/Live"));
        const QString desk = root + QStringLiteral("/R75_Live_Desk.ini");
        const QByteArray header = "[ConfigFileHeader]\nDeviceName=R75_Live\nCreateUser=alice\n"
                                  "CreateDate=2020-02-02 02:02:02\n";
        writeAll(desk, header + "[Input_IN1]\nGain=0\nLabel=a\n");
        store.clearObservers().setWorkspaceInfo(QStringLiteral("R75"), root, QStringLiteral("R75_Live_"));
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode(mode));
        QVERIFY(store.settle());
        const QString target = store.workingPath();
        gSeen = 0;
        // Looks by the test itself are not counted.
        const auto unwatched = [](const std::function<bool()>& look) {
            gWatching = false;
            const bool result = look();
            gWatching = true;
            return result;
        };
        gWatching = true;
        for (int gain = 1; gain <= 60; ++gain) {
            strip.saveValue(QStringLiteral("Gain"), gain);
            QTest::qWait(10);
            if (outside && gain == 30) {
                // Once the burst so far is on the disk (no write under way, whose rename could
                // land over it: a write already past its look at the file is not taken back).
                QTRY_VERIFY_WITH_TIMEOUT(unwatched([&] { return fileHolds(target, "Gain=30\n"); }), 30000);
                unwatched([&] {
                    writeAll(desk, header + "[Input_IN1]\nGain=30\nLabel=b\n");
                    return true;
                });
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(unwatched([&] { return fileHolds(target, "Gain=60\n"); }), 30000);
        // A write at once (a save, another workspace chosen, the end) looks at the file on the
        // writer's thread too, for a change from outside.
        QVERIFY(store.settle());
        gWatching = false;
        QVERIFY2(seen().isEmpty(), qPrintable(seen()));
        QCOMPARE(fileHolds(target, "Label=b\n"), outside);
        store.clearObservers();
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstWorkspaceFileCalls)
#include "tst_WorkspaceFileCalls.moc"
