// A change made while the disk is full, on the R75 Live page with auto-save on, against the
// emulated device: the window and the device keep it and the user is told; once the disk
// has room again the next write stores it, whichever comes first: another change, another
// workspace chosen, the device answering the authentication again, or the end of the run.
// Chosen again while the disk is still full, the workspace shows the change again. A
// change that never could be written is lost, as the notice said. Checked on disk with a
// reader of its own once the window (or the whole run) has gone.
#include "mainwindow/WorkspaceFailureRig.h"

#include "strips/input/StereoInputStrip.h"
#include "support/FullDisk.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QRegularExpression>

#include <cstdio>
#include <new>

using namespace WorkspaceFailureRig;

namespace {

// What the window and the device showed of a change made while the disk was full.
struct FullDiskRun
{
    QString shown;
    QString held;
    int told = 0;
};

enum class Later
{
    Change,
    OtherWorkspace,
    // Another workspace chosen, then this one again.
    OtherWorkspaceAndBack,
    Authentication,
    RunEnds
};

// The Live page's workspace `name` opened with auto-save on; the threshold set to -20 and
// written; the disk full; the threshold set to -23; the failure told; the disk freed unless
// it stays full. Run in the test's process or, for the rows that end the run, in a process
// of its own.
bool changeWhileFull(Rig& rig, const QString& name, FullDisk& disk, bool freed, FullDiskRun& run)
{
    WorkspaceSubject& store = WorkspaceSubject::instance();
    disk.free();
    if (!rig.open() || Rig::openName() != name || !rig.set(kThreshold, -20) ||
        !QTest::qWaitFor([&] { return onDisk(livePath(name), QLatin1String(kThreshold.key)) == "-20"; }, 10000))
        return false;
    QSignalSpy told(&store, &WorkspaceSubject::workspaceNotSaved);
    disk.fill();
    if (!rig.set(kThreshold, -23) || !QTest::qWaitFor([&] { return told.count() > 0; }, 10000))
        return false;
    // A while for another write to fail, and to be told again if it were.
    QTest::qWait(200);
    run.shown = rig.shown(kThreshold);
    run.held = rig.held(kThreshold);
    run.told = int(told.count());
    if (freed)
        disk.free();
    return true;
}

// A child started by the rows that end the run: plays the run up to its end, prints what
// the window and the device showed, and ends as the application does.
int playRun()
{
    if (!prepareProcess())
        return 2;
    FakeHid::reset();
    Rig rig(EmulatedModel::R75, 2);
    FullDiskRun run;
    // Never freed: a disk that stays full stays so until the process has ended. Made in
    // storage of its own, so that nothing is left on the heap at the end.
    alignas(FullDisk) static unsigned char diskStorage[sizeof(FullDisk)];
    FullDisk* disk = new (diskStorage) FullDisk;
    if (!changeWhileFull(rig, qEnvironmentVariable("DECKHAND_TEST_WORKSPACE"), *disk,
                         qEnvironmentVariable("DECKHAND_TEST_FREED") == QLatin1String("1"), run))
        return 3;
    std::printf("%s %s %d\n", qPrintable(run.shown), qPrintable(run.held), run.told);
    std::fflush(stdout);
    rig.close();
    return 0;
}

} // namespace

class TstWorkspaceFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init() { resetEachTest(); }

    void changeWhileTheDiskIsFull_data()
    {
        QTest::addColumn<int>("later");
        QTest::addColumn<bool>("freed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("another change") << int(Later::Change) << true << "-23";
        QTest::newRow("another workspace chosen") << int(Later::OtherWorkspace) << true << "-23";
        QTest::newRow("another workspace chosen and back, the disk still full")
            << int(Later::OtherWorkspaceAndBack) << false << "-23";
        QTest::newRow("authentication answered again") << int(Later::Authentication) << true << "-23";
        QTest::newRow("the run ends") << int(Later::RunEnds) << true << "-23";
        QTest::newRow("the run ends, the disk still full") << int(Later::RunEnds) << false << "-20";
    }

    void changeWhileTheDiskIsFull()
    {
        QFETCH(int, later);
        QFETCH(bool, freed);
        QFETCH(QString, stored);
        const QString name = rowName(QStringLiteral("Desk"));
        const QString other = rowName(QStringLiteral("Other"));
        makeLiveWorkspaces({name, other});
        FullDiskRun run;
        if (Later(later) == Later::RunEnds) {
            // The settings seeded here, on the disk for the child to read.
            QVERIFY(AppSettingsSubject::saveStore());
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DECKHAND_TEST_SHARED_ROOT"), TestEnvironment::root());
            env.insert(QStringLiteral("DECKHAND_TEST_ROLE"), QStringLiteral("run"));
            env.insert(QStringLiteral("DECKHAND_TEST_WORKSPACE"), name);
            env.insert(QStringLiteral("DECKHAND_TEST_FREED"), freed ? QStringLiteral("1") : QStringLiteral("0"));
            child.setProcessEnvironment(env);
            child.setWorkingDirectory(QDir::currentPath());
            child.start(QCoreApplication::applicationFilePath(), QStringList());
            const bool ended = child.waitForFinished(240000);
            if (!ended)
                child.kill();
            QVERIFY(ended);
            const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     qPrintable(QStringLiteral("exit %1: ").arg(child.exitCode()) + output +
                                QString::fromLocal8Bit(child.readAllStandardError()).right(3000)));
            const QStringList fields = output.trimmed().split(QLatin1Char(' '));
            QCOMPARE(fields.size(), 3);
            run = {fields.at(0), fields.at(1), fields.at(2).toInt()};
        } else {
            Rig rig(EmulatedModel::R75, 2);
            FullDisk disk;
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("WorkspaceSubject //cannot save .*Desk")));
            QVERIFY(changeWhileFull(rig, name, disk, freed, run));
            // The reader's copy needs room on the disk.
            if (freed)
                QCOMPARE(onDisk(livePath(name), QLatin1String(kThreshold.key)), QStringLiteral("-20"));
            switch (Later(later)) {
            case Later::Change:
                qobject_cast<StereoInputStrip*>(
                    static_cast<MainWindow_R75*>(rig.window.get())->livePage().inputs[MainWindow_R75::ChAUX])
                    ->setGain(-10);
                QTRY_VERIFY_WITH_TIMEOUT(onDisk(livePath(name), QStringLiteral("Input_AUX/GAIN")) == "-10", 10000);
                break;
            case Later::OtherWorkspace:
                rig.choose(other);
                QCOMPARE(Rig::openName(), other);
                break;
            case Later::OtherWorkspaceAndBack:
                rig.choose(other);
                QCOMPARE(Rig::openName(), other);
                QVERIFY(rig.settled());
                rig.choose(name);
                QCOMPARE(Rig::openName(), name);
                QVERIFY(rig.settled());
                // The change is still there, shown and sent again; room again, the next
                // write takes it.
                QCOMPARE(rig.shown(kThreshold), QStringLiteral("-23"));
                QCOMPARE(rig.held(kThreshold), QStringLiteral("-23"));
                disk.free();
                rig.choose(other);
                QCOMPARE(Rig::openName(), other);
                break;
            case Later::Authentication:
                QVERIFY(rig.authenticateAgain(2));
                QCOMPARE(Rig::openName(), name);
                QCOMPARE(rig.shown(kThreshold), QStringLiteral("-23"));
                break;
            case Later::RunEnds:
                break;
            }
            QVERIFY(rig.settled());
            rig.close();
        }
        // The window and the device kept the change; the user was told once.
        QCOMPARE(run.shown, QStringLiteral("-23"));
        QCOMPARE(run.held, QStringLiteral("-23"));
        QCOMPARE(run.told, 1);
        QCOMPARE(onDisk(livePath(name), QLatin1String(kThreshold.key)), stored);
    }
};

// The rows that end the run start this program again in the role "run" (playRun).
int main(int argc, char* argv[])
{
    TestEnvironment environment;
    QApplication app(argc, argv);
    DECKHAND_TEST_REGISTER_RESOURCES();
    DECKHAND_TEST_SHORTEN_READS();
    if (qEnvironmentVariable("DECKHAND_TEST_ROLE") == QLatin1String("run"))
        return playRun();
    TstWorkspaceFullDisk tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return ConnectionWarningGuard::run(&tc, argc, argv);
}

#include "tst_WorkspaceFullDisk.moc"
