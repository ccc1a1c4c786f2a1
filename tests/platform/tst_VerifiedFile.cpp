#include "platform/VerifiedFile.h"
#include "support/NearlyFullDisk.h"
#include "support/ServedFileSystem.h"
#include "support/TestMain.h"
#include "support/TestUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

// This program defines rename and fsync itself, in front of the C library's (for the
// libraries it loads too), so that a test sees in which order a replace renames its copy
// and flushes the folder: every call goes on to the C library's.
namespace {
std::mutex gCallsMutex;
// The folder watched (as the system names it); empty while nothing is watched.
QByteArray gWatchedFolder;
// The calls seen: "rename <to>" for a rename into the folder, "flush folder" for a flush of
// the folder itself.
QList<QByteArray> gCalls;

template <typename Function>
Function nextDefinition(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// The file or folder an open descriptor holds, as the system names it.
QByteArray fileOf(int fd)
{
    char link[4096];
    const ssize_t length =
        ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), link, sizeof link);
    return length > 0 ? QByteArray(link, int(length)) : QByteArray();
}

// While it exists, the renames into folder and the flushes of folder are recorded.
class FolderCalls
{
public:
    explicit FolderCalls(const QString& folder)
    {
        std::lock_guard<std::mutex> lock(gCallsMutex);
        gWatchedFolder = QFile::encodeName(QFileInfo(folder).canonicalFilePath());
        gCalls.clear();
    }
    ~FolderCalls()
    {
        std::lock_guard<std::mutex> lock(gCallsMutex);
        gWatchedFolder.clear();
    }
    FolderCalls(const FolderCalls&) = delete;
    FolderCalls& operator=(const FolderCalls&) = delete;

    QList<QByteArray> calls() const
    {
        std::lock_guard<std::mutex> lock(gCallsMutex);
        return gCalls;
    }
};
} // namespace

extern "C" {
int rename(const char* from, const char* to) noexcept
{
    static const auto real = nextDefinition<int (*)(const char*, const char*)>("rename");
    const int result = real(from, to);
    const int error = errno;
    {
        std::lock_guard<std::mutex> lock(gCallsMutex);
        if (!gWatchedFolder.isEmpty() && result == 0) {
            const QByteArray folder =
                QFile::encodeName(QFileInfo(QFileInfo(QFile::decodeName(to)).absolutePath()).canonicalFilePath());
            if (folder == gWatchedFolder)
                gCalls << "rename " + QFile::encodeName(QFileInfo(QFile::decodeName(to)).fileName());
        }
    }
    errno = error;
    return result;
}

int fsync(int fd)
{
    static const auto real = nextDefinition<int (*)(int)>("fsync");
    {
        std::lock_guard<std::mutex> lock(gCallsMutex);
        struct stat status;
        if (!gWatchedFolder.isEmpty() && ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) &&
            fileOf(fd) == gWatchedFolder)
            gCalls << "flush folder";
    }
    return real(fd);
}
}

namespace {
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void writeAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// Text as a record or a workspace holds it, of about `size` bytes.
QByteArray text(int size, char mark)
{
    QByteArray line = QByteArray("Key") + mark + "=value of some length\n";
    QByteArray out;
    while (out.size() < size)
        out += line;
    return out.left(size);
}
// Users and groups no account needs to have: a user's own group has its number.
constexpr uint kAlice = 61001;
constexpr uint kBob = 61002;
constexpr uint kCarol = 61003;
constexpr uint kShared = 61010; // Alice's and Bob's
constexpr uint kOther = 61011;  // nobody's

enum Fault
{
    ShortWrites,       // the disk fills as the copy is written
    TakesNothing,      // a write takes no byte (returns 0), after some bytes were taken
    FlushFails,        // the flush to the disk fails
    ReadsBackOtherwise // the copy on the disk reads back otherwise
};

// While it exists, the program's writes meet fault.
class Faults
{
public:
    Faults(Fault fault, qint64 room, int error)
    {
        if (fault == ShortWrites)
            mDisk = std::make_unique<NearlyFullDisk::ShortWrites>(room);
        if (fault == TakesNothing)
            VerifiedFile::setWriteFunction([room](int fd, const char* data, size_t size) mutable -> ssize_t {
                if (room <= 0)
                    return 0;
                const ssize_t wrote = ::write(fd, data, std::min(size, size_t(room)));
                if (wrote > 0)
                    room -= wrote;
                return wrote;
            });
        if (fault == FlushFails)
            VerifiedFile::setFlushFunction([error](int) {
                errno = error;
                return -1;
            });
    }
    ~Faults()
    {
        mDisk.reset();
        VerifiedFile::setWriteFunction(nullptr);
        VerifiedFile::setFlushFunction(nullptr);
    }
    Faults(const Faults&) = delete;
    Faults& operator=(const Faults&) = delete;

private:
    std::unique_ptr<NearlyFullDisk::ShortWrites> mDisk;
};
} // namespace

class TstVerifiedFile : public QObject
{
    Q_OBJECT

    QString mFolder;
    int mCounter = 0;

private slots:
    void init()
    {
        mFolder = QDir::current().absoluteFilePath(QStringLiteral("verified-%1").arg(++mCounter));
        QVERIFY(QDir().mkpath(mFolder));
    }

    void replacesWholeAndKeepsThePermissions()
    {
        const QString path = mFolder + QStringLiteral("/file");
        writeAll(path, "old");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QString why = QStringLiteral("stale");
        QVERIFY(VerifiedFile::replace(path, text(6000, 'a'), &why));
        QVERIFY(why.isEmpty());
        QCOMPARE(readAll(path), text(6000, 'a'));
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
        QCOMPARE(NearlyFullDisk::scratchIn(mFolder), QStringList());

        // Through a link: the file it names takes the content, the link stays.
        const QString link = mFolder + QStringLiteral("/link");
        QVERIFY(QFile::link(path, link));
        QVERIFY(VerifiedFile::replace(link, "new"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(path), QByteArray("new"));
    }

    // A write that stops short (the disk fills), one that takes nothing, a disk already full,
    // a flush to the disk that fails and a copy that reads back otherwise: the old file stays
    // byte for byte, no scratch file is left, and the caller is told why.
    void failureKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<qint64>("room"); // ShortWrites: bytes the disk takes; TakesNothing: bytes taken first
        QTest::addColumn<int>("error");   // FlushFails: the flush's errno
        QTest::addColumn<bool>("existing");
        QTest::newRow("no byte free") << int(ShortWrites) << qint64(0) << 0 << true;
        QTest::newRow("4 KiB free") << int(ShortWrites) << qint64(4096) << 0 << true;
        QTest::newRow("one byte short") << int(ShortWrites) << qint64(5999) << 0 << true;
        QTest::newRow("no byte free, new file") << int(ShortWrites) << qint64(0) << 0 << false;
        QTest::newRow("4 KiB free, new file") << int(ShortWrites) << qint64(4096) << 0 << false;
        QTest::newRow("a write takes nothing") << int(TakesNothing) << qint64(0) << 0 << true;
        QTest::newRow("a write takes nothing after 4 KiB") << int(TakesNothing) << qint64(4096) << 0 << true;
        QTest::newRow("a write takes nothing, new file") << int(TakesNothing) << qint64(0) << 0 << false;
        QTest::newRow("the flush fails: I/O error") << int(FlushFails) << qint64(0) << EIO << true;
        QTest::newRow("the flush fails: disk full") << int(FlushFails) << qint64(0) << ENOSPC << true;
        QTest::newRow("the flush fails, new file") << int(FlushFails) << qint64(0) << EIO << false;
        QTest::newRow("reads back otherwise") << int(ReadsBackOtherwise) << qint64(0) << 0 << true;
    }

    void failureKeepsTheOldFile()
    {
        QFETCH(int, fault);
        QFETCH(qint64, room);
        QFETCH(int, error);
        QFETCH(bool, existing);
        const QString path = mFolder + QStringLiteral("/file");
        const QByteArray old = text(5498, 'o');
        if (existing)
            writeAll(path, old);
        QString why;
        bool written = false;
        {
            const Faults faults(Fault(fault), room, error);
            written = VerifiedFile::replace(path, text(6000, 'n'), &why, [fault](const QString&) {
                return fault == ReadsBackOtherwise ? QStringLiteral("the copy reads back otherwise") : QString();
            });
        }
        QVERIFY(!written);
        QVERIFY(!why.isEmpty());
        if (fault == FlushFails)
            QVERIFY2(why.contains(qt_error_string(error)), qPrintable(why));
        QCOMPARE(QFileInfo::exists(path), existing);
        if (existing)
            QCOMPARE(readAll(path), old);
        QCOMPARE(NearlyFullDisk::scratchIn(mFolder), QStringList());
        // Room again: the next write goes through.
        QVERIFY(VerifiedFile::replace(path, text(6000, 'n')));
        QCOMPARE(readAll(path), text(6000, 'n'));
    }

    // The new name is on the disk as well as the content: once the copy has taken the
    // target's name, the folder is flushed, for a file that was there and for a new one.
    void folderIsFlushedAfterTheRename_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("file replaced") << true;
        QTest::newRow("new file") << false;
    }

    void folderIsFlushedAfterTheRename()
    {
        QFETCH(bool, existing);
        const QString path = mFolder + QStringLiteral("/file");
        if (existing)
            writeAll(path, "old");
        QList<QByteArray> calls;
        {
            const FolderCalls watch(mFolder);
            QString why;
            QVERIFY2(VerifiedFile::replace(path, "new", &why), qPrintable(why));
            calls = watch.calls();
        }
        QCOMPARE(readAll(path), QByteArray("new"));
        const QByteArray seen = "calls seen: " + (calls.isEmpty() ? QByteArray("none") : calls.join(", "));
        const qsizetype renamed = calls.indexOf("rename file");
        QVERIFY2(renamed >= 0, qPrintable("the copy was not renamed to the target; " + seen));
        QVERIFY2(calls.indexOf("flush folder", renamed + 1) > renamed,
                 qPrintable("the folder was not flushed after the copy took the target's name; " + seen));
    }

    // Every name the folder takes can be written, also where ".<name>.deckhand~XXXXXX" would
    // be longer: the scratch name then holds the name cut short at the end of a whole
    // character (still text, which the clean-up reads), keeps the mark, and leaves room for
    // what the settings add to it while they write it.
    void longNamesAreWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("231 bytes") << QString(231, QLatin1Char('a'));
        QTest::newRow("232 bytes") << QString(232, QLatin1Char('a'));
        QTest::newRow("250 bytes") << QString(246, QLatin1Char('b')) + QStringLiteral(".txt");
        QTest::newRow("255 bytes") << QString(251, QLatin1Char('c')) + QStringLiteral(".ini");
        // Three bytes a character: the cut falls inside one.
        QTest::newRow("Chinese, after a letter")
            << QStringLiteral("a") + QString(80, QChar(0x5DE5)) + QStringLiteral(".R75_Live");
        QTest::newRow("Chinese, 85 characters") << QString(85, QChar(0x97F3));
        QTest::newRow("a four-byte character across the cut")
            << QString(229, QLatin1Char('d')) + QString::fromUtf8("\xF0\x9F\x8E\xB5") + QString(20, QLatin1Char('e'));
    }

    void longNamesAreWritten()
    {
        QFETCH(QString, name);
        const QByteArray bytes = QFile::encodeName(name);
        QVERIFY(bytes.size() <= 255);
        const QString path = mFolder + QLatin1Char('/') + name;

        const QByteArray scratch =
            QFile::encodeName(QFileInfo(VerifiedFile::scratchTemplate(path)).fileName()).replace("XXXXXX", "AbCdEf");
        QVERIFY(scratch.isValidUtf8());
        QVERIFY(scratch.endsWith(QByteArray(VerifiedFile::Mark) + "AbCdEf"));
        const QByteArray kept = scratch.mid(1, scratch.size() - 1 - qsizetype(sizeof(VerifiedFile::Mark) - 1) - 6);
        QVERIFY(!kept.isEmpty());
        QVERIFY(bytes.startsWith(kept));
        QVERIFY(scratch.startsWith('.'));
        // The settings' lock and temporary file beside it fit as well.
        for (const QByteArray& added : {QByteArray(), QByteArray(".lock"), QByteArray(".GhIjKl")}) {
            const QString beside = mFolder + QLatin1Char('/') + QFile::decodeName(scratch + added);
            QFile file(beside);
            QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
            QVERIFY(file.remove());
        }

        QString why;
        QVERIFY2(VerifiedFile::replace(path, "first", &why), qPrintable(why));
        QVERIFY2(VerifiedFile::replace(path, text(6000, 'n'), &why), qPrintable(why));
        QCOMPARE(readAll(path), text(6000, 'n'));
        QCOMPARE(NearlyFullDisk::scratchIn(mFolder), QStringList());
    }

    // A folder whose file system takes shorter names than most (a memory card's, a share's):
    // the scratch name of a file there is cut to what that file system takes, with room for
    // what the settings add to it, at the end of a whole character.
    void scratchNamesFitTheFoldersOwnLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("name"); // the longest the folder takes
        QTest::newRow("64 bytes") << 64 << QString(60, QLatin1Char('n')) + QStringLiteral(".ini");
        QTest::newRow("100 bytes, Chinese") << 100 << QString(32, QChar(0x97F3)) + QStringLiteral(".ini");
    }

    void scratchNamesFitTheFoldersOwnLimit()
    {
        QFETCH(int, limit);
        QFETCH(QString, name);
        QCOMPARE(QFile::encodeName(name).size(), limit);
        const QString folder = mFolder + QStringLiteral("/small-names");
        const int result =
            ServedFileSystem::inServedFileSystem(folder, {limit, false}, [&](ServedFileSystem::Control&) {
                if (::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX) != limit)
                    return 10;
                const QByteArray scratch = QFile::encodeName(
                    QFileInfo(VerifiedFile::scratchTemplate(folder + QLatin1Char('/') + name)).fileName());
                if (scratch.size() + VerifiedFile::SuffixRoom > limit)
                    return 1;
                if (!scratch.isValidUtf8() || !scratch.endsWith(QByteArray(VerifiedFile::Mark) + "XXXXXX"))
                    return 2;
                const QByteArray kept =
                    scratch.mid(1, scratch.size() - 1 - qsizetype(sizeof(VerifiedFile::Mark) - 1) - 6);
                if (!scratch.startsWith('.') || kept.isEmpty() || !QFile::encodeName(name).startsWith(kept))
                    return 3;
                return 0;
            });
        if (result == ServedFileSystem::kNotPermitted)
            QSKIP("this process may not mount a file system of its own");
        QCOMPARE(result, 0);
    }

    // A name longer than the folder takes is refused with the reason a user can act on: its
    // bytes and the most the folder takes. Nothing is left behind.
    void tooLongNameIsRefusedWithItsLength_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bytes");
        QTest::newRow("256 letters") << QString(256, QLatin1Char('a')) << 256;
        QTest::newRow("85 Chinese characters and an extension")
            << QString(85, QChar(0x4E2D)) + QStringLiteral(".R75_Live") << 264;
    }

    void tooLongNameIsRefusedWithItsLength()
    {
        QFETCH(QString, name);
        QFETCH(int, bytes);
        QCOMPARE(QFile::encodeName(name).size(), bytes);
        QString why;
        QVERIFY(!VerifiedFile::replace(mFolder + QLatin1Char('/') + name, "content", &why));
        QVERIFY2(
            why.endsWith(QStringLiteral(": the name is longer than the folder takes (%1 of 255 bytes)").arg(bytes)),
            qPrintable(why));
        QCOMPARE(QDir(mFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // A replaced file keeps its owner and group where the writer may give them: root keeps
    // both; a member of the file's group keeps the group, and as the owner is not theirs to
    // give, the file becomes theirs, in that group, with the same bits, so that the group
    // (its owner too) can still write it. A writer outside the group makes it their own, in
    // their own group.
    void ownerAndGroupAreKept_data()
    {
        QTest::addColumn<uint>("owner");
        QTest::addColumn<uint>("group");
        QTest::addColumn<uint>("mode");
        QTest::addColumn<uint>("writer"); // a user whose own group has the same number
        QTest::addColumn<QList<uint>>("writerGroups");
        QTest::addColumn<uint>("keptOwner");
        QTest::addColumn<uint>("keptGroup");
        QTest::addColumn<bool>("ownerWritesAgain");
        QTest::newRow("another member of the group")
            << kAlice << kShared << 0664u << kBob << QList<uint>{kShared} << kBob << kShared << true;
        QTest::newRow("the owner, a member of the group")
            << kAlice << kShared << 0640u << kAlice << QList<uint>{kShared} << kAlice << kShared << false;
        QTest::newRow("the owner, no longer in the group")
            << kAlice << kOther << 0644u << kAlice << QList<uint>{} << kAlice << kAlice << false;
        QTest::newRow("another user, outside the group")
            << kAlice << kShared << 0666u << kCarol << QList<uint>{} << kCarol << kCarol << false;
        QTest::newRow("root") << kAlice << kShared << 0640u << 0u << QList<uint>{} << kAlice << kShared << false;
        // A change of owner or group clears the set-id bits: the bits come after it.
        QTest::newRow("root, a set-id program")
            << kAlice << kShared << 06750u << 0u << QList<uint>{} << kAlice << kShared << false;
        QTest::newRow("another member of the group, set-group-id")
            << kAlice << kShared << 02775u << kBob << QList<uint>{kShared} << kBob << kShared << true;
    }

    void ownerAndGroupAreKept()
    {
        QFETCH(uint, owner);
        QFETCH(uint, group);
        QFETCH(uint, mode);
        QFETCH(uint, writer);
        QFETCH(QList<uint>, writerGroups);
        QFETCH(uint, keptOwner);
        QFETCH(uint, keptGroup);
        QFETCH(bool, ownerWritesAgain);
        if (TestUser::permissionsHold())
            QSKIP("only root can write as other users");
        // A folder every user of the rows may write in, below the test's private folder,
        // which they may pass through.
        const QByteArray root = QFile::encodeName(TestEnvironment::root());
        QCOMPARE(::chmod(root.constData(), 0711), 0);
        const auto closed = qScopeGuard([&root] { ::chmod(root.constData(), 0700); });
        const QString shared = TestEnvironment::root() + QStringLiteral("/shared-%1").arg(mCounter);
        QVERIFY(QDir().mkpath(shared));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
        const QString path = shared + QStringLiteral("/R75_Live_Band.ini");
        const QByteArray file = QFile::encodeName(path);
        writeAll(path, "old");
        QCOMPARE(::chown(file.constData(), owner, group), 0);
        QCOMPARE(::chmod(file.constData(), mode), 0);

        const auto writeAs = [&path](uint user, const QList<uint>& groups, const QByteArray& content) {
            return TestUser::runAs(user, user, std::vector<gid_t>(groups.cbegin(), groups.cend()),
                                   [&] { return VerifiedFile::replace(path, content) ? 0 : 1; });
        };
        QCOMPARE(writeAs(writer, writerGroups, "written"), 0);
        struct stat status;
        QCOMPARE(::stat(file.constData(), &status), 0);
        QCOMPARE(uint(status.st_uid), keptOwner);
        QCOMPARE(uint(status.st_gid), keptGroup);
        QCOMPARE(uint(status.st_mode & 07777), mode);
        QCOMPARE(readAll(path), QByteArray("written"));
        QCOMPARE(NearlyFullDisk::scratchIn(shared), QStringList());

        if (ownerWritesAgain) {
            QCOMPARE(writeAs(owner, {group}, "written again"), 0);
            QCOMPARE(::stat(file.constData(), &status), 0);
            QCOMPARE(uint(status.st_uid), owner);
            QCOMPARE(uint(status.st_gid), group);
            QCOMPARE(uint(status.st_mode & 07777), mode);
            QCOMPARE(readAll(path), QByteArray("written again"));
        }
    }

    // A target this user may not write, and a folder in its place, are refused and kept.
    void unwritableTargetIsKept()
    {
        const QString folder = mFolder + QStringLiteral("/folder");
        QVERIFY(QDir().mkdir(folder));
        QString why;
        QVERIFY(!VerifiedFile::replace(folder, "x", &why));
        QVERIFY(QFileInfo(folder).isDir());
        if (!TestUser::permissionsHold())
            QSKIP(TestUser::whyPermissionsDoNotHold());
        const QString path = mFolder + QStringLiteral("/read-only");
        writeAll(path, "old");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        QVERIFY(!VerifiedFile::replace(path, "new", &why));
        QVERIFY(why.contains(QStringLiteral("not writable")));
        QCOMPARE(readAll(path), QByteArray("old"));
        QCOMPARE(NearlyFullDisk::scratchIn(mFolder), QStringList());
    }

    // A real file system with 4 KiB left, and one with none.
    void realNearlyFullFileSystem_data()
    {
        QTest::addColumn<qint64>("room");
        QTest::newRow("4 KiB free") << qint64(4096);
        QTest::newRow("no byte free") << qint64(0);
    }

    void realNearlyFullFileSystem()
    {
        QFETCH(qint64, room);
        const QString folder = mFolder + QStringLiteral("/small");
        const QString path = folder + QStringLiteral("/file");
        const QByteArray old = text(6000, 'o');
        const int result = NearlyFullDisk::inNearlyFullFileSystem(
            folder, room,
            [&] {
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(old) != old.size() || !file.flush())
                    ::_exit(70);
            },
            [&] {
                if (VerifiedFile::replace(path, text(9000, 'n')))
                    return 1;
                if (readAll(path) != old)
                    return 2;
                if (!NearlyFullDisk::scratchIn(folder).isEmpty())
                    return 3;
                return 0;
            });
        if (result == NearlyFullDisk::kNotPermitted)
            QSKIP("this process may not mount a file system of its own");
        QCOMPARE(result, 0);
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstVerifiedFile)
#include "tst_VerifiedFile.moc"
