#include "platform/VerifiedFile.h"
#include "support/NearlyFullDisk.h"
#include "support/TestMain.h"
#include "support/TestUser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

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

    // A write that stops short (the disk fills), one that takes nothing, a disk already full
    // and a copy that reads back otherwise: the old file stays byte for byte, no scratch file
    // is left, and the caller is told why.
    void failureKeepsTheOldFile_data()
    {
        QTest::addColumn<qint64>("room"); // bytes the disk takes; -1: all
        QTest::addColumn<bool>("checked"); // the copy reads back as written
        QTest::addColumn<bool>("existing");
        QTest::newRow("no byte free") << qint64(0) << true << true;
        QTest::newRow("4 KiB free") << qint64(4096) << true << true;
        QTest::newRow("one byte short") << qint64(5999) << true << true;
        QTest::newRow("no byte free, new file") << qint64(0) << true << false;
        QTest::newRow("4 KiB free, new file") << qint64(4096) << true << false;
        QTest::newRow("reads back otherwise") << qint64(-1) << false << true;
    }

    void failureKeepsTheOldFile()
    {
        QFETCH(qint64, room);
        QFETCH(bool, checked);
        QFETCH(bool, existing);
        const QString path = mFolder + QStringLiteral("/file");
        const QByteArray old = text(5498, 'o');
        if (existing)
            writeAll(path, old);
        QString why;
        bool written = false;
        {
            std::unique_ptr<NearlyFullDisk::ShortWrites> disk;
            if (room >= 0)
                disk = std::make_unique<NearlyFullDisk::ShortWrites>(room);
            written = VerifiedFile::replace(path, text(6000, 'n'), &why, [checked](const QString&) { return checked; });
        }
        QVERIFY(!written);
        QVERIFY(!why.isEmpty());
        QCOMPARE(QFileInfo::exists(path), existing);
        if (existing)
            QCOMPARE(readAll(path), old);
        QCOMPARE(NearlyFullDisk::scratchIn(mFolder), QStringList());
        // Room again: the next write goes through.
        QVERIFY(VerifiedFile::replace(path, text(6000, 'n')));
        QCOMPARE(readAll(path), text(6000, 'n'));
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
