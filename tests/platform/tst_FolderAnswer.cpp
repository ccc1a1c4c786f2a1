#include "platform/FolderAnswer.h"
#include "support/HeldFolderLook.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(FolderAnswer::Answer)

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

    void cleanup() { FolderAnswer::setLook({}); }

    // A program whose look is held for good ends all the same, as main ends: the look's
    // thread is neither joined nor waited for, and what it holds stays valid. The program is
    // this one started again (DECKHAND_TEST_ROLE "held"), ended within a minute.
    void aLookThatNeverReturnsDoesNotHoldTheEnd()
    {
        const QString share = mFolder + QStringLiteral("/a folder");
        if (qEnvironmentVariable("DECKHAND_TEST_ROLE") == QLatin1String("held")) {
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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DECKHAND_TEST_SHARED_ROOT"), TestEnvironment::root());
        env.insert(QStringLiteral("DECKHAND_TEST_ROLE"), QStringLiteral("held"));
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(QDir::currentPath());
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(QTest::currentTestFunction())});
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
};

DECKHAND_TEST_GUILESS_MAIN(TstFolderAnswer)
#include "tst_FolderAnswer.moc"
