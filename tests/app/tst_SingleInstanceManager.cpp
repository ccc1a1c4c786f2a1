#include "app/AppSettingsSubject.h"
#include "app/SingleInstanceManager.h"
#include "support/TestMain.h"

#include <QAction>
#include <QDir>
#include <QLocalSocket>
#include <QMenu>
#include <QProcess>
#include <QSharedMemory>
#include <QSignalSpy>

#include <cstdlib>
#include <unistd.h>

// Runs both sides of the single-instance handshake: this process is one copy, and a
// second copy is this same test executable started again in the "secondCopy" role.
class TstSingleInstanceManager : public QObject
{
    Q_OBJECT

private:
    // tmpDir: the child's temporary folder (by default the one of this process).
    static int runSecondCopy(const QString& tmpDir = QString())
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DECKHAND_TEST_SHARED_ROOT", TestEnvironment::root());
        env.insert("DECKHAND_TEST_ROLE", "second");
        if (!tmpDir.isEmpty())
            env.insert("TMPDIR", tmpDir);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"secondCopy"});
        if (!child.waitForFinished(20000))
            return -1;
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
    }

    static void send(const QList<QByteArray>& pieces)
    {
        QLocalSocket socket;
        socket.connectToServer(SingleInstanceManager::instance().serverName());
        QVERIFY(socket.waitForConnected(20000));
        for (const QByteArray& piece : pieces) {
            socket.write(piece);
            socket.waitForBytesWritten(20000);
            QTest::qWait(50); // let each piece arrive on its own
        }
        socket.disconnectFromServer();
    }

private slots:
    // The child's role: the manager decides; a running first copy ends this process
    // with 0, otherwise it reports 3 ("became the first copy").
    void secondCopy()
    {
        if (qEnvironmentVariable("DECKHAND_TEST_ROLE") != "second")
            QSKIP("runs only as the second copy");
        SingleInstanceManager::instance().ensureSingleInstance();
        std::exit(3);
    }

    void channelIsPerUser()
    {
        const QString name = SingleInstanceManager::instance().channelName();
        QVERIFY(name.startsWith(QString(AppSettingsSubject::applicationName()) + "-"));
        QVERIFY(name.endsWith(QString::number(::getuid())));
    }

    // The guard and the socket share the user's runtime folder, whatever the temporary folder.
    void channelLiesInTheRuntimeFolder()
    {
        const SingleInstanceManager& manager = SingleInstanceManager::instance();
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        QCOMPARE(manager.serverName(), runtime + "/" + manager.channelName());
        QCOMPARE(manager.guardKey(), runtime + "/" + manager.channelName() + ".lock");
    }

    void staleGuardIsTakenOver()
    {
        // A crashed first copy: its segment is still there, its socket is not.
        QSharedMemory leftOver;
        leftOver.setNativeKey(SingleInstanceManager::instance().guardKey());
        QVERIFY(leftOver.create(1));
        QCOMPARE(runSecondCopy(), 3);
    }

    // A second copy, with this process's temporary folder or another one, finds this copy,
    // brings it to the front and ends with 0, leaving this copy's socket in place.
    void secondCopyActivatesTheFirst()
    {
        SingleInstanceManager& manager = SingleInstanceManager::instance();
        QVERIFY(!manager.isAnotherInstanceRunning());
        QSignalSpy activated(&manager, &SingleInstanceManager::activationRequested);
        QCOMPARE(runSecondCopy(), 0);
        QTRY_COMPARE(activated.size(), 1);

        const QString otherTmp = TestEnvironment::root() + "/other tmp";
        QVERIFY(QDir().mkpath(otherTmp));
        QCOMPARE(runSecondCopy(otherTmp), 0);
        QTRY_COMPARE(activated.size(), 2);
        send({"ACTIVATE"});
        QTRY_COMPARE(activated.size(), 3);
    }

    void onlyTheExactMessageActivates_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<int>("activations");
        QTest::newRow("exact") << QList<QByteArray>{"ACTIVATE"} << 1;
        QTest::newRow("trailing newline") << QList<QByteArray>{"ACTIVATE\n"} << 0;
        QTest::newRow("two pieces") << QList<QByteArray>{"ACTI", "VATE"} << 0;
        QTest::newRow("other text") << QList<QByteArray>{"HELLO!!!"} << 0;
    }

    void onlyTheExactMessageActivates()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(int, activations);
        QSignalSpy activated(&SingleInstanceManager::instance(), &SingleInstanceManager::activationRequested);
        send(pieces);
        if (activations > 0)
            QTRY_COMPARE_WITH_TIMEOUT(activated.size(), activations, 20000);
        QTest::qWait(100); // and nothing more follows
        QCOMPARE(activated.size(), activations);
    }

    void trayMenuFollowsLanguage()
    {
        SingleInstanceManager& manager = SingleInstanceManager::instance();
        manager.createTrayMenu();
        QMenu* menu = manager.trayMenu();
        QVERIFY(menu);
        auto texts = [menu] {
            QStringList t;
            for (QAction* a : menu->actions())
                t << (a->isSeparator() ? QString("-") : a->text());
            return t;
        };
        QCOMPARE(texts(), (QStringList{"显示", "-", "退出"}));
        AppSettingsSubject::instance().changeLanguage("English");
        QCOMPARE(texts(), (QStringList{"Show", "-", "Quit"}));
        AppSettingsSubject::instance().changeLanguage("Klingon");
        QCOMPARE(texts(), (QStringList{"Show", "-", "Quit"}));
        AppSettingsSubject::instance().changeLanguage("Chinese");
        QCOMPARE(texts(), (QStringList{"显示", "-", "退出"}));
    }
};

DECKHAND_TEST_MAIN(TstSingleInstanceManager)
#include "tst_SingleInstanceManager.moc"
