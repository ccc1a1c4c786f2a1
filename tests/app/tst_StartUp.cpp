#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>

// Starts the emulated application (the product's own start-up with an emulated R75)
// from a copy in this test's private folder.
class TstStartUp : public QObject
{
    Q_OBJECT

private:
    QString mApp;

    QProcess* start(const QStringList& args, const QString& workingDirectory)
    {
        auto* process = new QProcess(this);
        process->setWorkingDirectory(workingDirectory);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(mApp, args);
        return process;
    }

private slots:
    void initTestCase()
    {
        const QString folder = TestEnvironment::root() + "/install dir";
        QVERIFY(QDir().mkpath(folder));
        mApp = folder + "/deckhand-emulated";
        QVERIFY(QFile::copy(QStringLiteral(DECKHAND_EMULATED_EXE), mApp));
    }

    void runsFromAnotherFolderAndRefusesASecondCopy()
    {
        const QString elsewhere = TestEnvironment::root() + "/elsewhere";
        QVERIFY(QDir().mkpath(elsewhere));
        QProcess* first = start({"--quit-after", "8000"}, elsewhere);
        QVERIFY(first->waitForStarted(5000));

        // The workspace folder of the page the emulated R75 opens lies beside the
        // executable, not in the folder it was started from.
        const QString workspace = QFileInfo(mApp).absolutePath() + "/Workspace/R75/Live";
        QTRY_VERIFY_WITH_TIMEOUT(QDir(workspace).exists(), 7000);
        QVERIFY(!QDir(elsewhere + "/Workspace").exists());

        QProcess* second = start({}, elsewhere);
        QVERIFY(second->waitForFinished(10000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);

        QVERIFY(first->waitForFinished(15000));
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);
        const QString log = QString::fromLocal8Bit(first->readAll());
        QVERIFY2(!log.contains("Aborted") && !log.contains("Segmentation"), qPrintable(log.right(2000)));
    }
};

DECKHAND_TEST_MAIN(TstStartUp)
#include "tst_StartUp.moc"
