/*
 * Tests RegularFile against the kinds of things a name can stand for. A table of cases builds one
 * target per row and reads it twice, once through the static read and once through an object, and
 * both must end in the same status. The remaining tests hold an object open while its file grows,
 * measure how little is read of a huge file, take a file in pieces, and read through a descriptor
 * the caller owns. The tests share one folder that is not emptied between rows, so a case whose
 * set-up would fail on an existing name removes that name first.
 */
#include "platform/RegularFile.h"
#include "support/BytesRead.h"
#include "support/TestMain.h"
#include "support/TestUser.h"
#include "support/preload/ReadFailure.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// QFETCH and addColumn carry values in QVariant, which needs these enums declared as metatypes
// before the test class uses them.
Q_DECLARE_METATYPE(RegularFile::Status)
Q_DECLARE_METATYPE(RegularFile::Links)

namespace {

// The reason expected for an oversized file spells this number out as "larger than 1024 bytes" in
// the table below, so the two must change together.
constexpr qint64 kBound = 1024;

bool writeAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// A socket bound under path, open while it lives.
class BoundSocket
{
public:
    // Any failure leaves mBound false, so the caller must ask isBound() before relying on the
    // socket. A successful bind also creates the name in the file system.
    explicit BoundSocket(const QString& path) : mFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // The name must leave room for a terminating zero, which the zeroed address supplies: with
        // a sun_path of 108 bytes, 107 fit and 108 are refused.
        if (mFd < 0 || size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        mBound = ::bind(mFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    // Closing the descriptor does not remove the name from the folder, so a later bind to the same
    // path needs it removed first.
    ~BoundSocket()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    // A copy would close the same descriptor a second time.
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool isBound() const { return mBound; }

private:
    int mFd;
    bool mBound = false;
};

} // namespace

// The one way the program reads a file it keeps: whatever stands under the name, the read
// neither waits nor takes more than the bound, and a file that cannot be read says why.
class TstRegularFile : public QObject
{
    Q_OBJECT

    QString mFolder;

    QString path(const QString& name) const { return mFolder + QLatin1Char('/') + name; }

private slots:
    void initTestCase()
    {
        mFolder = QDir::current().absoluteFilePath(QStringLiteral("files"));
        QVERIFY(QDir().mkpath(mFolder));
    }

    // Qt Test calls this after every row, also after a failed or skipped one, so a read failure
    // set up for one row does not carry over to the next.
    void cleanup() { deckhand_fail_reads_below(nullptr, 0); }

    void readsWhatStandsThere_data()
    {
        // Selects the set-up branch in the test and is also the target's name in the folder,
        // unless that branch picks another path.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<RegularFile::Links>("links");
        QTest::addColumn<RegularFile::Status>("status");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why"); // a part of the reason; empty: none is given
        using S = RegularFile::Status;
        const auto follow = RegularFile::Links::Follow;
        const auto refuse = RegularFile::Links::Refuse;
        const QByteArray full(kBound, 'x');
        QTest::newRow("a regular file") << "file" << follow << S::Readable << QByteArray("[G]\nk=1\n") << "";
        QTest::newRow("an empty file") << "empty" << follow << S::Readable << QByteArray("") << "";
        QTest::newRow("a file as large as the bound") << "full" << follow << S::Readable << full << "";
        // The kernel reports size 0 for this file, so trusting the size would give no bytes. The
        // content is the process's name, which Linux cuts to 15 characters; "tst_RegularFile" has
        // exactly 15, so the test program must keep that name.
        QTest::newRow("a file of the kernel's that tells no size")
            << "kernel" << follow << S::Readable << QByteArray("tst_RegularFile\n") << "";
        QTest::newRow("missing") << "missing" << follow << S::Missing << QByteArray() << "";
        // The system reports a path that goes through a regular file with ENOTDIR rather than
        // ENOENT; both count as missing.
        QTest::newRow("below a file") << "below a file" << follow << S::Missing << QByteArray() << "";
        QTest::newRow("a pipe") << "pipe" << follow << S::NotRegular << QByteArray() << "not a regular file";
        QTest::newRow("the null device") << "null" << follow << S::NotRegular << QByteArray() << "not a regular file";
        QTest::newRow("a folder") << "folder" << follow << S::NotRegular << QByteArray() << "not a regular file";
        QTest::newRow("a socket") << "socket" << follow << S::NotRegular << QByteArray() << "not a regular file";
        QTest::newRow("a link followed") << "link" << follow << S::Readable << QByteArray("[G]\nk=1\n") << "";
        QTest::newRow("a link refused") << "link" << refuse << S::NotRegular << QByteArray() << "not a regular file";
        QTest::newRow("a link to a pipe")
            << "link to a pipe" << follow << S::NotRegular << QByteArray() << "not a regular file";
        QTest::newRow("a link that leads nowhere") << "dangling" << follow << S::Missing << QByteArray() << "";
        QTest::newRow("over the bound") << "over" << follow << S::TooLarge << QByteArray() << "larger than 1024 bytes";
        QTest::newRow("a read error") << "error" << follow << S::Failed << QByteArray() << "Input/output error";
        // This kind matches both the "over" prefix and the "error" suffix in the test. The read
        // error must win over the size, so the size alone may not settle the status.
        QTest::newRow("over the bound, its reads failing")
            << "over, error" << follow << S::Failed << QByteArray() << "Input/output error";
        QTest::newRow("no right to read it")
            << "mode 0200" << follow << S::Failed << QByteArray() << "Permission denied";
    }

    void readsWhatStandsThere()
    {
        QFETCH(QString, kind);
        QFETCH(RegularFile::Links, links);
        QFETCH(RegularFile::Status, status);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        const QString file = path(QStringLiteral("file"));
        // Written anew for each row, as it is the target of "file", the file the link points to
        // and the parent of "below a file". The kinds "file" and "missing" therefore need no
        // branch of their own.
        QVERIFY(writeAll(file, "[G]\nk=1\n"));
        QString target = path(kind);
        // Declared outside the branches so that the socket stays open until the reads below are
        // done.
        std::unique_ptr<BoundSocket> socket;
        if (kind == QLatin1String("empty")) {
            QVERIFY(writeAll(target, QByteArray()));
        } else if (kind == QLatin1String("full")) {
            QVERIFY(writeAll(target, QByteArray(kBound, 'x')));
        } else if (kind == QLatin1String("kernel")) {
            target = QStringLiteral("/proc/self/comm");
        } else if (kind == QLatin1String("below a file")) {
            target = file + QStringLiteral("/inside");
        } else if (kind == QLatin1String("pipe") || kind == QLatin1String("link to a pipe")) {
            const QString pipe = path(QStringLiteral("a pipe"));
            // Both pipe rows use this name, and mkfifo fails on one that exists. Nobody opens the
            // pipe for writing, so a plain blocking open for reading would hang here.
            QFile::remove(pipe);
            QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
            if (kind == QLatin1String("pipe")) {
                target = pipe;
            } else {
                QFile::remove(target);
                QVERIFY(QFile::link(pipe, target));
            }
        } else if (kind == QLatin1String("null")) {
            target = QStringLiteral("/dev/null");
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(target));
        } else if (kind == QLatin1String("socket")) {
            QFile::remove(target);
            socket = std::make_unique<BoundSocket>(target);
            QVERIFY(socket->isBound());
        } else if (kind == QLatin1String("link")) {
            // QFile::link does not replace an existing name. Removing a link takes away the link
            // itself, not the file it leads to.
            QFile::remove(target);
            QVERIFY(QFile::link(file, target));
        } else if (kind == QLatin1String("dangling")) {
            QFile::remove(target);
            QVERIFY(QFile::link(path(QStringLiteral("nowhere")), target));
        } else if (kind.startsWith(QLatin1String("over"))) {
            // One byte past the bound, 1025, is the smallest size that must be refused; the "full"
            // row shows that 1024 is still accepted.
            QVERIFY(writeAll(target, QByteArray(kBound + 1, 'x')));
        } else if (kind == QLatin1String("error")) {
            QVERIFY(writeAll(target, "[G]\nk=1\n"));
        } else if (kind == QLatin1String("mode 0200")) {
            // Mode bits do not stop root from reading, so the row proves something only for a user
            // they bind.
            if (!TestUser::permissionsHold())
                QSKIP(TestUser::whyPermissionsDoNotHold());
            QVERIFY(writeAll(target, "[G]\nk=1\n"));
            QVERIFY(QFile::setPermissions(target, QFileDevice::WriteOwner));
        }
        // Set after the target is prepared and before the first read, for both "error" and "over,
        // error".
        if (kind.endsWith(QLatin1String("error")))
            deckhand_fail_reads_below(QFile::encodeName(target).constData(), EIO);

        // Filled beforehand so that a read which leaves its outputs untouched is noticed: without
        // content or a reason to give, it must empty them.
        QByteArray read("before");
        QString said("before");
        QCOMPARE(RegularFile::read(target, kBound, &read, &said, links), status);
        QCOMPARE(read, bytes);
        if (why.isEmpty())
            QVERIFY2(said.isEmpty(), qPrintable(said));
        else
            QVERIFY2(said.contains(why), qPrintable(said));
        // The same target again through an object. The status is checked after readRest, since
        // some failures show only once bytes are read.
        RegularFile opened(target, kBound, links);
        QByteArray rest;
        QCOMPARE(opened.readRest(&rest), status == RegularFile::Status::Readable);
        QCOMPARE(opened.status(), status);
        // A missing file counts neither as readable nor as one that cannot be read; NotRegular,
        // TooLarge and Failed are the statuses that do.
        QCOMPARE(opened.cannotBeRead(),
                 status != RegularFile::Status::Readable && status != RegularFile::Status::Missing);
        if (status == RegularFile::Status::Failed)
            QVERIFY(opened.error() != 0);
    }

    // A file that grows between the look at its size and the read is read on, up to the
    // bound; one that grew past it cannot be read.
    void aFileThatGrowsWhileRead_data()
    {
        // The file starts with 1024 - 50 = 974 bytes, so 20 more make 994, within the bound, and
        // 100 more make 1074, past it.
        QTest::addColumn<int>("grown");
        QTest::addColumn<RegularFile::Status>("status");
        QTest::newRow("within the bound") << 20 << RegularFile::Status::Readable;
        QTest::newRow("past the bound") << 100 << RegularFile::Status::TooLarge;
    }

    void aFileThatGrowsWhileRead()
    {
        QFETCH(int, grown);
        QFETCH(RegularFile::Status, status);
        const QString target = path(QStringLiteral("growing"));
        const QByteArray first(kBound - 50, 'a');
        QVERIFY(writeAll(target, first));
        // Must be opened before the bytes are appended, so that the size it noted is out of date
        // by the time it reads.
        RegularFile file(target, kBound);
        QCOMPARE(file.status(), RegularFile::Status::Readable);
        QCOMPARE(file.size(), qint64(first.size()));
        {
            // The block closes this QFile, which writes out its buffer; without that the new bytes
            // might not be in the file when readRest runs.
            QFile more(target);
            QVERIFY(more.open(QIODevice::Append));
            QCOMPARE(more.write(QByteArray(grown, 'b')), qint64(grown));
        }
        QByteArray read;
        QCOMPARE(file.readRest(&read), status == RegularFile::Status::Readable);
        QCOMPARE(file.status(), status);
        if (status == RegularFile::Status::Readable)
            QCOMPARE(read, first + QByteArray(grown, 'b'));
        else
            QCOMPARE(file.why(), QStringLiteral("larger than %1 bytes").arg(kBound));
    }

    // A file of gigabytes (sparse: it costs the disk nothing) is told from its size, at once:
    // nothing of it is read but its first byte, and no memory is taken for it.
    void aHugeFileIsNotRead()
    {
        const QString target = path(QStringLiteral("huge"));
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The cast comes before the shift because 8 << 30 does not fit in an int.
            QVERIFY(file.resize(qint64(8) << 30));
        }
        const qint64 before = bytesReadSoFar();
        QVERIFY(before >= 0);
        QByteArray read;
        QString why;
        QCOMPARE(RegularFile::read(target, qint64(64) << 20, &read, &why), RegularFile::Status::TooLarge);
        QVERIFY(read.isEmpty());
        QCOMPARE(why, QStringLiteral("larger than %1 bytes").arg(qint64(64) << 20));
        // The limit leaves some slack for other reads, yet reading up to the 64 MiB bound would
        // exceed it a thousandfold.
        QVERIFY2(bytesReadSoFar() - before < 64 * 1024, qPrintable(QString::number(bytesReadSoFar() - before)));
        QVERIFY(QFile::remove(target));
    }

    // Read piece by piece, the file gives its bytes in order and then its end; a piece never
    // goes past the bound.
    void readsPieceByPiece()
    {
        const QString target = path(QStringLiteral("pieces"));
        QByteArray content;
        for (int i = 0; i < 100; ++i)
            content += QByteArray::number(i) + '\n';
        QVERIFY(writeAll(target, content));
        RegularFile file(target, kBound);
        QByteArray read;
        qint64 pieces = 0;
        // Each call appends to read, and 0 ends the loop. As 0 also comes back when the file is
        // too large, atEnd() and the status are checked afterwards.
        while (file.readOn(&read, 7) > 0)
            ++pieces;
        QCOMPARE(read, content);
        // Division rounded up: the numbers 0 to 99 with their newlines take 10 * 2 + 90 * 3 = 290
        // bytes, which is 41 pieces of 7 and a last one of 3, and (290 + 6) / 7 gives 42.
        QCOMPARE(pieces, (content.size() + 6) / 7);
        QVERIFY(file.atEnd());
        QCOMPARE(file.status(), RegularFile::Status::Readable);
        QCOMPARE(file.readOn(&read, 7), qint64(0));

        // A piece asked for past the bound stops a byte after it, and the file is too large.
        QVERIFY(writeAll(target, QByteArray(kBound, 'x')));
        RegularFile grown(target, kBound);
        // Truncating and rewriting keeps the same file, so the object opened at exactly 1024 bytes
        // now meets 2048.
        QVERIFY(writeAll(target, QByteArray(2 * kBound, 'y')));
        QByteArray piece;
        QCOMPARE(grown.readOn(&piece, 10 * kBound), qint64(0));
        QVERIFY(piece.isEmpty());
        QCOMPARE(grown.status(), RegularFile::Status::TooLarge);
    }

    // A file open already is read from its start, wherever its descriptor stands, and left
    // open; a pipe's descriptor is no file to read.
    void readsAnOpenFileFromItsStart()
    {
        const QString target = path(QStringLiteral("open"));
        QVERIFY(writeAll(target, "[G]\nk=2\n"));
        const int fd = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        // Moves the offset to the end, where a plain read would give nothing; the 8 bytes must
        // come back all the same.
        QVERIFY(::lseek(fd, 0, SEEK_END) > 0);
        {
            RegularFile file(fd, kBound);
            QByteArray read;
            QVERIFY(file.readRest(&read));
            QCOMPARE(read, QByteArray("[G]\nk=2\n"));
        }
        // F_GETFD fails on a closed descriptor, so this shows that the object, destroyed with the
        // block above, did not close one it was handed.
        QVERIFY(::fcntl(fd, F_GETFD) >= 0);
        ::close(fd);

        int ends[2] = {-1, -1};
        QCOMPARE(::pipe(ends), 0);
        {
            // The write end is still open and the pipe is empty, so a blocking read would wait
            // forever; the status has to be settled without one.
            RegularFile pipe(ends[0], kBound);
            QCOMPARE(pipe.status(), RegularFile::Status::NotRegular);
        }
        ::close(ends[0]);
        ::close(ends[1]);
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstRegularFile)
#include "tst_RegularFile.moc"
