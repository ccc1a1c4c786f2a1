#include "app/AppSettingsSubject.h"
#include "app/DebugConsole.h"
#include "app/SingleInstanceManager.h"
#include "support/TestMain.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QLocalSocket>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QSharedMemory>
#include <QSignalSpy>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Runs both sides of the single-instance handshake: this process is one copy, and a
// second copy is this same test executable started again in the "secondCopy" role.
class TstSingleInstanceManager : public QObject
{
    Q_OBJECT

private:
    struct Ended
    {
        int code = -1; // -1: still running after the wait, -2: crashed
        QString output;
        qint64 ms = 0;
    };

    // Starts this executable again in role (a slot's name) with the environment of this
    // process and the variables in env.
    static void startCopy(QProcess& child, const QString& role, const QHash<QString, QString>& env = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DECKHAND_TEST_SHARED_ROOT", TestEnvironment::root());
        environment.insert("DECKHAND_TEST_ROLE", role);
        for (auto it = env.cbegin(); it != env.cend(); ++it)
            environment.insert(it.key(), it.value());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {role});
    }

    // Runs a second copy to its end, this process's events going on meanwhile (this process
    // may be the first copy, which answers it).
    static Ended runSecondCopyWith(const QHash<QString, QString>& env)
    {
        QProcess child;
        QSignalSpy finished(&child, &QProcess::finished);
        QElapsedTimer clock;
        clock.start();
        startCopy(child, "secondCopy", env);
        Ended ended;
        if (!finished.wait(90000)) {
            child.kill();
            child.waitForFinished(30000);
            ended.output = QString::fromLocal8Bit(child.readAll());
            return ended;
        }
        ended.ms = clock.elapsed();
        ended.code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
        ended.output = QString::fromLocal8Bit(child.readAll());
        return ended;
    }

    // tmpDir: the child's temporary folder (by default the one of this process).
    static int runSecondCopy(const QString& tmpDir = QString())
    {
        QHash<QString, QString> env;
        if (!tmpDir.isEmpty())
            env.insert("TMPDIR", tmpDir);
        return runSecondCopyWith(env).code;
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
    // with 0, otherwise it reports 3 ("became the first copy"). Its lines go out as the
    // program's do, through the debug console's handler.
    void secondCopy()
    {
        if (qEnvironmentVariable("DECKHAND_TEST_ROLE") != "secondCopy")
            QSKIP("runs only as the second copy");
        installDebugConsole();
        SingleInstanceManager::instance().ensureSingleInstance();
        std::exit(3);
    }

    // The child's role: becomes the first copy, says so on its output, and answers later
    // copies until a line comes on its input (or two minutes have passed).
    void firstCopy()
    {
        if (qEnvironmentVariable("DECKHAND_TEST_ROLE") != "firstCopy")
            QSKIP("runs only as the first copy");
        if (SingleInstanceManager::instance().isAnotherInstanceRunning())
            std::exit(4);
        std::fputs("first copy ready\n", stdout);
        std::fflush(stdout);
        QEventLoop loop;
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        std::thread([] {
            char line[16];
            (void)std::fgets(line, sizeof line, stdin);
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); });
        }).detach();
        std::exit(loop.exec());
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

    // A later start says in one line which copy runs (its process id) and what it did: a copy
    // that answers is brought to the front and the start ends with 0; one that does not
    // answer (stopped here, as a copy held by a share that has gone would be) is named within
    // the bound, with what the user can do, and the start ends with 1.
    void laterStartSaysWhatItDid_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");
        QTest::newRow("running copy answers") << false << 0 << "its window is brought to the front";
        QTest::newRow("running copy stopped") << true << 1 << "did not answer within 10 seconds";
    }

    void laterStartSaysWhatItDid()
    {
        QFETCH(bool, stopped);
        QFETCH(int, code);
        QFETCH(QString, said);
        // A channel of their own: this process may be a first copy itself.
        const QString runtime = TestEnvironment::root() + "/runtime " + QTest::currentDataTag();
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(::chmod(QFile::encodeName(runtime).constData(), 0700) == 0);
        const QHash<QString, QString> env{{"XDG_RUNTIME_DIR", runtime}};

        QProcess first;
        startCopy(first, "firstCopy", env);
        const auto end = qScopeGuard([&first] {
            ::kill(pid_t(first.processId()), SIGCONT);
            first.write("quit\n");
            if (!first.waitForFinished(30000)) {
                first.kill();
                first.waitForFinished(30000);
            }
        });
        QByteArray firstSaid;
        const auto ready = [&first, &firstSaid] {
            firstSaid += first.readAll();
            return firstSaid.contains("first copy ready") || first.state() == QProcess::NotRunning;
        };
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 60000);
        QVERIFY2(first.state() == QProcess::Running && firstSaid.contains("first copy ready"), firstSaid.constData());
        const qint64 pid = first.processId();
        if (stopped)
            QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);

        const Ended later = runSecondCopyWith(env);
        QVERIFY2(later.code == code, qPrintable(QString::number(later.code) + ": " + later.output));
        QVERIFY2(later.output.contains(QStringLiteral("already runs as process %1").arg(pid)),
                 qPrintable(later.output));
        QVERIFY2(later.output.contains(said), qPrintable(later.output));
        if (stopped) {
            QVERIFY2(later.output.contains(QStringLiteral("kill %1").arg(pid)), qPrintable(later.output));
            // It waited for the answer, not for ever.
            QVERIFY2(later.ms >= SingleInstanceManager::HandOverBoundMs - 1000, qPrintable(QString::number(later.ms)));
        }
        // The line names what happened, once, in plain text: the output is no terminal.
        QCOMPARE(later.output.count(QStringLiteral("already runs as")), 1);
        QVERIFY2(!later.output.contains(QLatin1String("\x1b[")),
                 qPrintable("colour codes in output that is no terminal: " +
                            QString(later.output).replace(QChar(0x1b), QStringLiteral("\\e"))));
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
