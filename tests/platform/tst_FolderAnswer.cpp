#include "platform/FolderAnswer.h"
#include "support/HeldFolderLook.h"
#include "support/TestMain.h"
#include "support/TestUser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(FolderAnswer::Answer)
Q_DECLARE_METATYPE(FolderAnswer::FileRead::Status)

namespace {

// The threads a look or a read was made on, by their kernel ids (which a new thread does not
// take over from one that has ended, as a thread's handle may).
struct ThreadsSeen
{
    std::mutex mutex;
    QSet<pid_t> ids;

    void add()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        ids.insert(::gettid());
    }
    qsizetype count()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return ids.size();
    }
};

} // namespace

// A look at a folder on a share that has stopped answering does not return: the folders are
// looked at off the caller's thread, the caller waits a bound at most, and nothing ever
// waits for such a look again, not even the end of the process.
class TstFolderAnswer : public QObject
{
    Q_OBJECT

    QString mFolder;

private slots:
    void initTestCase()
    {
        mFolder = QDir::current().absoluteFilePath(QStringLiteral("answers"));
        QVERIFY(QDir().mkpath(mFolder + QStringLiteral("/a folder")));
        QFile file(mFolder + QStringLiteral("/a file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void cleanup()
    {
        FolderAnswer::setLook({});
        FolderAnswer::setRead({});
    }

    // A program whose look is held for good ends all the same, as main ends: neither the held
    // look's thread nor a free one is joined or waited for, and what they hold stays valid. The
    // program is this one started again (DECKHAND_TEST_ROLE "held"), ended within a minute.
    void aLookThatNeverReturnsDoesNotHoldTheEnd()
    {
        const QString share = mFolder + QStringLiteral("/a folder");
        if (qEnvironmentVariable("DECKHAND_TEST_ROLE") == QLatin1String("held")) {
            // A worker that answered waits for more at the end, beside the one held.
            if (FolderAnswer::ask({mFolder}, FolderAnswer::DialogBound).constFirst() != FolderAnswer::Folder)
                std::exit(4);
            FolderAnswer::setLook([](const QString&) {
                for (;;)
                    ::pause();
                return true;
            });
            const bool answered = FolderAnswer::ask({share}, 200ms).constFirst() != FolderAnswer::NoAnswer;
            // As main ends: the application object goes, then the static objects.
            QCoreApplication::instance()->~QCoreApplication();
            std::exit(answered ? 3 : 0);
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        TestEnvironment::startAgain(child, QStringLiteral("held"), {QString::fromLatin1(QTest::currentTestFunction())});
        const bool ended = child.waitForFinished(60000);
        if (!ended) {
            child.kill();
            child.waitForFinished(30000);
        }
        const QByteArray said = child.readAll().right(4000);
        QVERIFY2(ended, "the program did not end while a look was held");
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, said.constData());
        QVERIFY2(child.exitCode() == 0, said.constData());
    }

    // The program's own look, on what a dialog may be asked to start in.
    void answersWhatTheFolderIs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<FolderAnswer::Answer>("answer");
        QTest::newRow("a folder") << "a folder" << FolderAnswer::Folder;
        QTest::newRow("a missing folder") << "gone" << FolderAnswer::NotFolder;
        QTest::newRow("a file") << "a file" << FolderAnswer::NotFolder;
        QTest::newRow("below a file") << "a file/below" << FolderAnswer::NotFolder;
    }
    void answersWhatTheFolderIs()
    {
        QFETCH(QString, name);
        QFETCH(FolderAnswer::Answer, answer);
        const QString path = mFolder + QLatin1Char('/') + name;
        QCOMPARE(FolderAnswer::ask({path}, FolderAnswer::DialogBound), QList<FolderAnswer::Answer>{answer});
    }

    // The program's own read of a file the user chose: only a regular file is opened (a pipe
    // would hold the read until a writer comes), and one over the limit is refused whole. A
    // limit of 0 looks at the file without keeping any of it.
    void readsWhatTheFileIs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // written unless the name is special
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<FolderAnswer::FileRead::Status>("status");
        QTest::addColumn<QByteArray>("bytes");
        using R = FolderAnswer::FileRead;
        QTest::newRow("a file") << "text.txt" << QByteArray("one\ntwo\n") << qint64(100) << R::Whole
                                << QByteArray("one\ntwo\n");
        QTest::newRow("at the limit") << "eight.txt" << QByteArray("12345678") << qint64(8) << R::Whole
                                      << QByteArray("12345678");
        QTest::newRow("over the limit") << "nine.txt" << QByteArray("123456789") << qint64(8) << R::TooLarge
                                        << QByteArray();
        QTest::newRow("an empty file") << "empty.txt" << QByteArray() << qint64(8) << R::Whole << QByteArray();
        QTest::newRow("a look at a file") << "look.txt" << QByteArray("x") << qint64(0) << R::TooLarge << QByteArray();
        QTest::newRow("a look at an empty file")
            << "look-empty.txt" << QByteArray() << qint64(0) << R::Whole << QByteArray();
        QTest::newRow("missing") << "<gone>" << QByteArray() << qint64(8) << R::NotFile << QByteArray();
        QTest::newRow("a folder") << "<folder>" << QByteArray() << qint64(8) << R::NotFile << QByteArray();
        QTest::newRow("a named pipe") << "<pipe>" << QByteArray() << qint64(8) << R::NotFile << QByteArray();
        QTest::newRow("unreadable") << "<unreadable>" << QByteArray("secret") << qint64(8) << R::Unreadable
                                    << QByteArray();
    }
    void readsWhatTheFileIs()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(qint64, limit);
        QFETCH(FolderAnswer::FileRead::Status, status);
        QFETCH(QByteArray, bytes);
        QString path = mFolder + QLatin1Char('/') + name;
        if (name == QLatin1String("<gone>")) {
            path = mFolder + QStringLiteral("/gone.txt");
        } else if (name == QLatin1String("<folder>")) {
            path = mFolder + QStringLiteral("/a folder");
        } else if (name == QLatin1String("<pipe>")) {
            path = mFolder + QStringLiteral("/pipe");
            QFile::remove(path);
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            if (name == QLatin1String("<unreadable>")) {
                if (!TestUser::permissionsHold())
                    QSKIP(TestUser::whyPermissionsDoNotHold());
                path = mFolder + QStringLiteral("/unreadable.txt");
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(content), content.size());
            file.close();
            if (name == QLatin1String("<unreadable>"))
                QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
        }
        const FolderAnswer::FileRead read = FolderAnswer::readFile(path, limit, FolderAnswer::ReadBound);
        QCOMPARE(read.status, status);
        QCOMPARE(read.bytes, bytes);
        QCOMPARE(read.isFile(), status != FolderAnswer::FileRead::NotFile);
        if (read.isFile())
            QCOMPARE(read.canonicalPath, QFileInfo(path).canonicalFilePath());
        if (status == FolderAnswer::FileRead::Unreadable)
            QVERIFY(!read.error.isEmpty());
    }

    // A held read costs the caller the bound and no more, and a file whose read is still out
    // is not read again until that read has returned.
    void aHeldReadIsNotWaitedFor()
    {
        const QString share = mFolder + QStringLiteral("/held share");
        const QString file = share + QStringLiteral("/file.txt");
        QVERIFY(QDir().mkpath(share));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write("held"), qint64(4));
        }
        HeldFolderLook look({share});
        QCOMPARE(FolderAnswer::readFile(file, 100, 300ms).status, FolderAnswer::FileRead::NoAnswer);
        QCOMPARE(look.entered(file), 1);
        QCOMPARE(FolderAnswer::readFile(file, 100, 1h).status, FolderAnswer::FileRead::NoAnswer);
        QCOMPARE(look.entered(file), 1);
        QCOMPARE(look.returned(file), 0);

        look.release();
        QVERIFY(look.waitUntilReturned(file));
        QTRY_COMPARE_WITH_TIMEOUT(FolderAnswer::readFile(file, 100, FolderAnswer::ReadBound).bytes, QByteArray("held"),
                                  30000);
        QVERIFY(!look.timedOut());
    }

    // A held look costs the caller the bound and no more; the others answer meanwhile, each
    // folder is looked at once however often it is asked for, and a folder whose look is
    // still out is not looked at again until that look has returned.
    void aHeldLookIsNotWaitedFor()
    {
        const QString share = mFolder + QStringLiteral("/a folder");
        const QString local = mFolder;
        HeldFolderLook look({share});

        const QList<FolderAnswer::Answer> first = FolderAnswer::ask({share, local, share}, 300ms);
        QCOMPARE(first,
                 (QList<FolderAnswer::Answer>{FolderAnswer::NoAnswer, FolderAnswer::Folder, FolderAnswer::NoAnswer}));
        QCOMPARE(look.entered(share), 1);
        QCOMPARE(look.returned(share), 0);

        // Asked again while its look is out: no second look, and no wait for one.
        QCOMPARE(FolderAnswer::ask({share}, 1h), QList<FolderAnswer::Answer>{FolderAnswer::NoAnswer});
        QCOMPARE(look.entered(share), 1);
        QVERIFY(!look.timedOut());

        // Once the share answers, so does the folder.
        look.release();
        QVERIFY(look.waitUntilReturned(share));
        QTRY_COMPARE_WITH_TIMEOUT(FolderAnswer::ask({share}, FolderAnswer::DialogBound).constFirst(),
                                  FolderAnswer::Folder, 30000);
    }
    // Looks and reads one after the other are made on the threads kept from the ones before,
    // not on a thread started for each.
    void keepsItsThreads_data()
    {
        QTest::addColumn<bool>("reads");
        QTest::newRow("reads of a file") << true;
        QTest::newRow("looks at a folder") << false;
    }
    void keepsItsThreads()
    {
        QFETCH(bool, reads);
        const QString file = mFolder + QStringLiteral("/kept.txt");
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(out.write("kept"), qint64(4));
        }
        auto seen = std::make_shared<ThreadsSeen>();
        FolderAnswer::setRead([seen](const QString& path, qint64 limit) {
            seen->add();
            return FolderAnswer::readHere(path, limit);
        });
        FolderAnswer::setLook([seen](const QString& folder) {
            seen->add();
            return QFileInfo(folder).isDir();
        });
        constexpr int kTimes = 100;
        for (int i = 0; i < kTimes; ++i) {
            if (reads) {
                const FolderAnswer::FileRead read = FolderAnswer::readFile(file, 100, FolderAnswer::ReadBound);
                QCOMPARE(read.status, FolderAnswer::FileRead::Whole);
                QCOMPARE(read.bytes, QByteArray("kept"));
            } else {
                QCOMPARE(FolderAnswer::ask({mFolder}, FolderAnswer::DialogBound).constFirst(), FolderAnswer::Folder);
            }
        }
        // One thread would do; a few are left by the tests before, each free to take the next.
        QVERIFY2(seen->count() <= 8,
                 qPrintable(QStringLiteral("%1 threads for %2 in a row").arg(seen->count()).arg(kTimes)));
    }

    // While a read is held by its share, the caller has its answer within the bound, and looks
    // at and reads of other paths go on, each answered.
    void aHeldReadHoldsNoOtherPath()
    {
        const QString share = mFolder + QStringLiteral("/stalled share");
        const QString held = share + QStringLiteral("/held.txt");
        const QString other = mFolder + QStringLiteral("/other.txt");
        QVERIFY(QDir().mkpath(share));
        for (const QString& path : {held, other}) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(out.write("text"), qint64(4));
        }
        HeldFolderLook look({share});
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(FolderAnswer::readFile(held, 100, 300ms).status, FolderAnswer::FileRead::NoAnswer);
        // Held, the read would return after a minute.
        QVERIFY2(waited.elapsed() < 30000, qPrintable(QString::number(waited.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(look.entered(held), 1, 30000);

        for (int i = 0; i < 20; ++i) {
            const FolderAnswer::FileRead read = FolderAnswer::readFile(other, 100, FolderAnswer::ReadBound);
            QCOMPARE(read.status, FolderAnswer::FileRead::Whole);
            QCOMPARE(read.bytes, QByteArray("text"));
            QCOMPARE(FolderAnswer::ask({mFolder}, FolderAnswer::DialogBound).constFirst(), FolderAnswer::Folder);
        }
        QCOMPARE(look.returned(held), 0);

        look.release();
        QVERIFY(look.waitUntilReturned(held));
        QTRY_COMPARE_WITH_TIMEOUT(FolderAnswer::readFile(held, 100, FolderAnswer::ReadBound).bytes, QByteArray("text"),
                                  30000);
        QVERIFY(!look.timedOut());
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstFolderAnswer)
#include "tst_FolderAnswer.moc"
