// What auto-save costs the GUI thread while a value changes 100 times a second: a Live page
// workspace bound with auto-save on (edit mode 0), one value changed through a registered
// observer on a 10 ms timer with the event loop running between changes; beside it, in the
// same run and as the floor, the same changes each written by a plain settings object on
// the GUI thread (set, then sync: Qt's own ini writer, which flushes the file on commit);
// and as a second floor the same changes set in memory only (a table of values, no disk):
// what the changes themselves cost, so that the store's time beyond it says what the store
// costs, whatever the disk. The three take turns, a second of changes each, so that all meet
// the same load of the disk.
//
// The GUI thread's time spent is the wall time it spends delivering events (outermost
// QCoreApplication::notify calls on that thread), from the first change of a second until its
// last change is on the disk and a short while after: the timer slots that make the changes
// and every event they cause (the store's writes, results coming back from other threads).
// Wall time, not CPU time, so that a flush the GUI thread waits for counts in full. The timer
// that looks for the last change on the disk is left out. A GUI thread that cannot keep up
// makes its changes later: each kind makes the same number of changes, whatever they take.
//
// Prints "name value" lines: the folder and its file system, the workspace's size, one flush
// of a small file there, the busy times, the ratio of the store's to the plain write's and
// its goal, the store's time beyond the changes in memory (in all and per change), the
// longest single event of each, the seconds the changes took, and whether the last change
// of every second reached the disk ("last_change_on_disk yes|no", and how long after it at
// most), followed by "last change on disk: yes|no". Exits with 1 when a last change did not
// reach the disk.
//   bench_AutoSave [--seconds S] [--dir DIR] [--workspace FILE]
//     --seconds S       seconds of changes of each kind (default 3)
//     --dir DIR         folder on the disk to measure in (default: the folder of this
//                       program, in the build tree); a temporary folder is made inside it
//     --workspace FILE  the workspace to bind (default: bench/LiveWorkspace.ini)
// Run with LD_PRELOAD of the slow-flush library (bench/SlowFlush.cpp) to see a slow disk.
#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/statfs.h>
#include <unistd.h>
#include <vector>

#ifndef DECKHAND_BENCH_WORKSPACE
#define DECKHAND_BENCH_WORKSPACE "LiveWorkspace.ini"
#endif

namespace {

using Clock = std::chrono::steady_clock;

const QString kGroup = QStringLiteral("Input_IN1");
const QString kKey = QStringLiteral("GAIN");
constexpr int kChangeIntervalMs = 10;
// The changes of one second.
constexpr int kBlockChanges = 1000 / kChangeIntervalMs;
constexpr int kPollIntervalMs = 20;
constexpr int kOnDiskBoundMs = 2000;
// Events still delivered after the last change is on the disk (a write's result coming
// back) count too.
constexpr int kSettleMs = 300;

// The application object: adds up the wall time the GUI thread spends delivering events
// while a run is measured.
class BusyClockApplication : public QCoreApplication
{
public:
    using QCoreApplication::QCoreApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!mMeasuring || mDepth > 0 || receiver == mLeftOut || QThread::currentThread() != thread())
            return QCoreApplication::notify(receiver, event);
        ++mDepth;
        const Clock::time_point begin = Clock::now();
        const bool result = QCoreApplication::notify(receiver, event);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        --mDepth;
        mBusyMs += ms;
        mLongestMs = std::max(mLongestMs, ms);
        return result;
    }

    void startMeasuring(QObject* leftOut)
    {
        mLeftOut = leftOut;
        mBusyMs = 0;
        mLongestMs = 0;
        mMeasuring = true;
    }
    void stopMeasuring() { mMeasuring = false; }
    double busyMs() const { return mBusyMs; }
    double longestMs() const { return mLongestMs; }

private:
    bool mMeasuring = false;
    int mDepth = 0;
    QObject* mLeftOut = nullptr;
    double mBusyMs = 0;
    double mLongestMs = 0;
};

// The strip whose gain the runs turn.
class GainStrip : public WorkspaceObserver
{
public:
    GainStrip() { mGroupName = kGroup; }
    void loadFromWorkspace() override {}
    void turnTo(float value) { saveValue(kKey, value); }
};

// The sums over the blocks of one kind.
struct RunResult
{
    double busyMs = 0;
    double longestMs = 0;
    double changesSeconds = 0;
    // Every block's last change reached the disk, at most this long after it was made.
    bool lastOnDisk = true;
    double onDiskAfterMs = 0;
};

// The value of key in group as the ini file at path holds it; empty when it has none.
QString valueOnDisk(const QString& path, const QString& group, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QList<QByteArray> lines = file.readAll().split('\n');
    const QByteArray header = '[' + group.toUtf8() + ']';
    const QByteArray prefix = key.toUtf8() + '=';
    bool inGroup = false;
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.startsWith('['))
            inGroup = line == header;
        else if (inGroup && line.startsWith(prefix))
            return QString::fromUtf8(line.mid(prefix.size()));
    }
    return QString();
}

// The gain of change i: every change differs from the one before.
float gainOf(int i)
{
    return float(26 + i % 40);
}

QString textOf(float gain)
{
    return QString::number(double(gain), 'g', 6);
}

// Makes changes first..first+count-1 through change(i), one every 10 ms with the event loop
// running between them (as often as the GUI thread lets the timer fire), then waits up to 2 s
// until holds(text) tells that the last one, as text, has landed, and a short while more;
// the GUI thread's busy time over all of it is added to result.
void measure(BusyClockApplication& app, int first, int count, const std::function<void(int)>& change,
             const std::function<bool(const QString&)>& holds, RunResult& result)
{
    QEventLoop loop;
    QTimer changer;
    changer.setTimerType(Qt::PreciseTimer);
    changer.setInterval(kChangeIntervalMs);
    QTimer poller;
    poller.setInterval(kPollIntervalMs);
    const QString last = textOf(gainOf(first + count - 1));
    QElapsedTimer sinceFirst;
    QElapsedTimer sinceLast;
    int made = 0;
    bool onDisk = false;
    QObject::connect(&changer, &QTimer::timeout, &loop, [&] {
        change(first + made);
        if (++made < count)
            return;
        changer.stop();
        result.changesSeconds += double(sinceFirst.elapsed()) / 1000.0;
        sinceLast.start();
        poller.start();
    });
    QObject::connect(&poller, &QTimer::timeout, &loop, [&] {
        onDisk = holds(last);
        if (!onDisk && sinceLast.elapsed() < kOnDiskBoundMs)
            return;
        poller.stop();
        if (onDisk)
            result.onDiskAfterMs = std::max(result.onDiskAfterMs, double(sinceLast.elapsed()));
        QTimer::singleShot(kSettleMs, &loop, &QEventLoop::quit);
    });
    app.startMeasuring(&poller);
    sinceFirst.start();
    changer.start();
    loop.exec();
    app.stopMeasuring();
    result.busyMs += app.busyMs();
    result.longestMs = std::max(result.longestMs, app.longestMs());
    result.lastOnDisk = result.lastOnDisk && onDisk;
}

// Milliseconds one small write and its flush take in folder (median of several).
double flushMs(const QString& folder)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("flush-probe")));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return -1;
    const QByteArray block(4096, 'x');
    std::vector<double> times;
    for (int i = 0; i < 11; ++i) {
        const Clock::time_point begin = Clock::now();
        if (::pwrite(fd, block.constData(), size_t(block.size()), 0) != block.size() || ::fdatasync(fd) != 0)
            break;
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    ::close(fd);
    ::unlink(path.constData());
    if (times.empty())
        return -1;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

const char* fileSystemOf(const QString& folder)
{
    struct statfs info;
    if (::statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return "unknown";
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53UL:
        return "ext4";
    case 0x58465342UL:
        return "xfs";
    case 0x9123683EUL:
        return "btrfs";
    case 0x01021994UL:
        return "tmpfs";
    case 0x794C7630UL:
        return "overlayfs";
    default:
        return "other";
    }
}

// The groups, keys and bytes of the workspace file at path.
void printSize(const QString& path)
{
    QSettings settings(path, QSettings::IniFormat);
    std::printf("workspace_groups %d\nworkspace_keys %d\nworkspace_bytes %lld\n", int(settings.childGroups().size()),
                int(settings.allKeys().size()), QFileInfo(path).size());
}

void setPrivate(const QString& folder, const char* variable)
{
    QDir().mkpath(folder);
    ::setenv(variable, QFile::encodeName(folder).constData(), 1);
}

int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s [--seconds S] [--dir DIR] [--workspace FILE]\n", program);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    int seconds = 3;
    QString folder;
    QString workspace = QStringLiteral(DECKHAND_BENCH_WORKSPACE);
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
            seconds = std::atoi(argv[++i]);
            if (seconds < 1 || seconds > 600)
                return usage(argv[0]);
        } else if (!std::strcmp(argv[i], "--dir") && i + 1 < argc) {
            folder = QString::fromLocal8Bit(argv[++i]);
        } else if (!std::strcmp(argv[i], "--workspace") && i + 1 < argc) {
            workspace = QString::fromLocal8Bit(argv[++i]);
        } else {
            return usage(argv[0]);
        }
    }
    if (folder.isEmpty()) {
        char self[4096] = {};
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        folder = n > 0 ? QFileInfo(QFile::decodeName(self)).absolutePath() : QDir::currentPath();
    }
    if (!QFileInfo(workspace).isFile()) {
        std::fprintf(stderr, "no workspace file %s\n", qPrintable(workspace));
        return 1;
    }

    // Made before the application object, so that it goes after the store's last writes,
    // which are made as the application object goes.
    QTemporaryDir scratch(QDir(folder).filePath(QStringLiteral("autosave-XXXXXX")));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(folder));
        return 1;
    }
    // Settings, data and temporary files of this run stay in its folder.
    const QDir home(scratch.path());
    setPrivate(home.filePath(QStringLiteral("config")), "XDG_CONFIG_HOME");
    setPrivate(home.filePath(QStringLiteral("data")), "XDG_DATA_HOME");
    setPrivate(home.filePath(QStringLiteral("cache")), "XDG_CACHE_HOME");
    setPrivate(home.filePath(QStringLiteral("tmp")), "TMPDIR");

    BusyClockApplication app(argc, argv);
    const QString root = home.filePath(QStringLiteral("Workspace/R75/Live"));
    QDir().mkpath(root);
    const QString floorPath = home.filePath(QStringLiteral("floor.ini"));
    const QString storePath = QDir(root).filePath(QStringLiteral("R75_Live_Bench.ini"));
    if (!QFile::copy(workspace, floorPath) || !QFile::copy(workspace, storePath)) {
        std::fprintf(stderr, "cannot copy %s into %s\n", qPrintable(workspace), qPrintable(scratch.path()));
        return 1;
    }
    QFile::setPermissions(floorPath, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(storePath, QFile::ReadOwner | QFile::WriteOwner);

    std::printf("folder %s\nfile_system %s\n", qPrintable(scratch.path()), fileSystemOf(scratch.path()));
    printSize(workspace);
    std::printf("flush_ms %.2f\n", flushMs(scratch.path()));
    std::printf("changes %d\n", seconds * kBlockChanges);
    std::fflush(stdout);

    // The floor: each change written by a plain settings object on the GUI thread.
    const auto writePlainly = [&floorPath](int i) {
        QSettings settings(floorPath, QSettings::IniFormat);
        settings.setValue(kGroup + QLatin1Char('/') + kKey, textOf(gainOf(i)));
        settings.sync();
    };
    // The second floor: each change set in a table of values in memory.
    QHash<QString, QVariant> memory;
    const auto setInMemory = [&memory](int i) { memory.insert(kGroup + QLatin1Char('/') + kKey, textOf(gainOf(i))); };
    // The store: the workspace bound with auto-save on, a strip's gain turned.
    GainStrip strip;
    WorkspaceSubject& store = WorkspaceSubject::instance();
    store.setWorkspaceInfo(QStringLiteral("R75"), root, QStringLiteral("R75_Live_"));
    store.addObserver(&strip);
    store.modifyWorkspace(QStringLiteral("Bench"), WorkspaceSubject::EditMode::SaveAsYouGo);
    const auto turn = [&strip](int i) { strip.turnTo(gainOf(i)); };

    // A second of changes of each kind in turn, so that both meet the same load of the disk.
    const auto onDisk = [](const QString& path) {
        return [path](const QString& last) { return valueOnDisk(path, kGroup, kKey) == last; };
    };
    const auto inMemory = [&memory](const QString& last) {
        return memory.value(kGroup + QLatin1Char('/') + kKey).toString() == last;
    };
    RunResult floorRun;
    RunResult memoryRun;
    RunResult storeRun;
    for (int block = 0; block < seconds; ++block) {
        measure(app, block * kBlockChanges, kBlockChanges, writePlainly, onDisk(floorPath), floorRun);
        measure(app, block * kBlockChanges, kBlockChanges, setInMemory, inMemory, memoryRun);
        measure(app, block * kBlockChanges, kBlockChanges, turn, onDisk(storePath), storeRun);
    }

    std::printf("floor_busy_ms %.1f\nmemory_busy_ms %.1f\nstore_busy_ms %.1f\n", floorRun.busyMs, memoryRun.busyMs,
                storeRun.busyMs);
    // What the store costs beyond the changes themselves.
    const double beyondMs = storeRun.busyMs - memoryRun.busyMs;
    std::printf("store_beyond_memory_ms %.1f\nstore_beyond_memory_per_change_us %.1f\n", beyondMs,
                beyondMs * 1000.0 / double(seconds * kBlockChanges));
    if (floorRun.busyMs > 0)
        std::printf("ratio %.3f\n", storeRun.busyMs / floorRun.busyMs);
    else
        std::printf("ratio none\n");
    std::printf("goal_ratio 0.25\n");
    // What the store costs against the same changes in memory only.
    if (memoryRun.busyMs > 0)
        std::printf("memory_ratio %.2f\n", storeRun.busyMs / memoryRun.busyMs);
    else
        std::printf("memory_ratio none\n");
    std::printf("floor_longest_ms %.1f\nmemory_longest_ms %.1f\nstore_longest_ms %.1f\n", floorRun.longestMs,
                memoryRun.longestMs, storeRun.longestMs);
    std::printf("floor_changes_s %.2f\nmemory_changes_s %.2f\nstore_changes_s %.2f\n", floorRun.changesSeconds,
                memoryRun.changesSeconds, storeRun.changesSeconds);
    std::printf("floor_last_change_on_disk %s\n", floorRun.lastOnDisk ? "yes" : "no");
    std::printf("last_change_on_disk %s\n", storeRun.lastOnDisk ? "yes" : "no");
    std::printf("last_change_on_disk_after_ms %.0f\n", storeRun.onDiskAfterMs);
    std::printf("last change on disk: %s\n", storeRun.lastOnDisk ? "yes" : "no");
    store.removeObserver(&strip);
    return storeRun.lastOnDisk && floorRun.lastOnDisk ? 0 : 1;
}
