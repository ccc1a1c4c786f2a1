/*
 * Checks that a test program fails when Qt warns about a faulty connect, by running this same
 * executable again as a child. The parent starts one child per data row, with
 * DECKHAND_FAULTY_CONNECTIONS set and a function name as argument; main sees the variable and runs
 * FaultyConnections instead of the parent's test. Exit code and output come back through QProcess
 * and are compared with the row. The names in the table are plain strings, so renaming a slot
 * means changing its row too.
 */
#include "support/TestMain.h"

#include "support/LogCapture.h"

#include <QProcess>
#include <QThread>

// The test functions of a program that makes faulty connections: each runs alone in a
// child process of the test below.
class FaultyConnections : public QObject
{
    Q_OBJECT

public slots:
    // Public, so Qt Test, which runs private slots only, doesn't take this connection target for a
    // test.
    void present() {}

private slots:
    void noSuchSlot()
    {
        QObject other;
        // SLOT() is only text until run time, so this compiles and the missing slot shows up as a
        // warning from connect.
        QObject::connect(this, SIGNAL(destroyed()), &other, SLOT(absent()));
    }
    void noSuchSignal() { QObject::connect(this, SIGNAL(absent()), this, SLOT(present())); }
    void nullSender()
    {
        QObject* none = nullptr;
        QObject::connect(none, &QObject::destroyed, this, &FaultyConnections::present);
    }
    // The leading 2 is what SIGNAL() puts before a signature; keeping it leaves the missing
    // parentheses as the only mistake.
    void parenthesesMissing() { QObject::connect(this, "2destroyed", this, SLOT(present())); }
    void whileMessagesAreCaptured()
    {
        LogCapture log;
        QObject::connect(this, SIGNAL(destroyed()), this, SLOT(absent()));
        // Passes inside the child, so the failure this row expects has to come from the connection
        // warning itself.
        QVERIFY(log.contains("No such slot"));
    }
    void onAnotherThread()
    {
        QThread* worker = QThread::create([] {
            QObject object;
            QObject::connect(&object, SIGNAL(destroyed()), &object, SLOT(absent()));
        });
        worker->start();
        // On a timeout QVERIFY returns here, so the delete is reached only after the thread has
        // finished; deleting a running QThread is fatal.
        QVERIFY(worker->wait(10000));
        delete worker;
    }
    void soundConnections()
    {
        QObject other;
        QObject::connect(this, SIGNAL(destroyed()), this, SLOT(present()));
        QObject::connect(&other, &QObject::destroyed, this, &FaultyConnections::present);
        // An unrelated warning must leave the exit code at 0; the parent also looks for this text
        // as proof that the function ran.
        qWarning("Some other warning");
    }
};

class TstConnectionWarningGuard : public QObject
{
    Q_OBJECT

private slots:
    void failsTheProgram_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no such slot") << "noSuchSlot" << true << "No such slot QObject::absent()";
        QTest::newRow("no such signal") << "noSuchSignal" << true << "No such signal FaultyConnections::absent()";
        QTest::newRow("null sender") << "nullSender" << true << "invalid nullptr parameter";
        QTest::newRow("parentheses missing") << "parenthesesMissing" << true << "Parentheses expected";
        QTest::newRow("while messages are captured") << "whileMessagesAreCaptured" << true << "No such slot";
        QTest::newRow("on another thread") << "onAnotherThread" << true << "No such slot";
        QTest::newRow("sound connections") << "soundConnections" << false << "";
    }

    void failsTheProgram()
    {
        QFETCH(QString, function);
        QFETCH(bool, fails);
        QFETCH(QString, warning);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DECKHAND_FAULTY_CONNECTIONS"), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {function});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        // Checked before the exit code, so that a crashed child isn't taken for an expected
        // failure.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2((child.exitCode() != 0) == fails, qPrintable(output));
        if (fails) {
            QVERIFY2(output.contains(QLatin1String("connection warning"), Qt::CaseInsensitive), qPrintable(output));
            QVERIFY2(output.contains(warning), qPrintable(output));
        } else {
            QVERIFY2(output.contains(QLatin1String("Some other warning")), qPrintable(output));
        }
    }
};

int main(int argc, char* argv[])
{
    TestEnvironment environment;
    QCoreApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    if (qEnvironmentVariableIsSet("DECKHAND_FAULTY_CONNECTIONS")) {
        FaultyConnections faulty;
        return ConnectionWarningGuard::run(&faulty, argc, argv);
    }
    TstConnectionWarningGuard tc;
    return ConnectionWarningGuard::run(&tc, argc, argv);
}

#include "tst_ConnectionWarningGuard.moc"
