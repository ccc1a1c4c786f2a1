#include "app/AppSettingsSubject.h"
#include "app/FolderOwner.h"
#include "app/IniText.h"
#include "app/ScratchFiles.h"
#include "app/SingleInstanceManager.h"
#include "connector/DeviceConnector.h"
#include "device/HidDevice.h"
#include "device/USBAudioAPI.h"
#include "mainwindow/MainWindow_Base.h"
#include "mainwindow/MainWindow_R75.h"
#include "support/HttpFixture.h"
#include "support/TestMain.h"
#include "support/WorkspaceFileReader.h"
#include "support/hid/EmulatedRegisterFile.h"
#include "support/hid/FakeHid.h"
#include "support/preload/SignalAtCallPreload.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSharedMemory>
#include <QSysInfo>

#include <chrono>
#include <csignal>
#include <functional>
#include <sys/stat.h>

// Starts the emulated application (the product's own start-up with an emulated R75)
// from a copy in this test's private folder.
class TstStartUp : public QObject
{
    Q_OBJECT

private:
    QString mApp;

    QProcess* start(const QStringList& args, const QString& workingDirectory, const QString& app = QString(),
                    const QProcessEnvironment& environment = QProcessEnvironment())
    {
        auto* process = new QProcess(this);
        if (!environment.isEmpty())
            process->setProcessEnvironment(environment);
        process->setWorkingDirectory(workingDirectory);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(app.isEmpty() ? mApp : app, args);
        return process;
    }

    // The settings file of the emulated application whose home folder is home.
    static QString settingsFile(const QString& home)
    {
        return QStringLiteral("%1/config/%2/%3.conf")
            .arg(home, QLatin1String(AppSettingsSubject::organizationName()),
                 QLatin1String(AppSettingsSubject::applicationName()));
    }

    // A copy of the emulated application in a folder of its own; returns its path.
    static QString install(const QString& folderName)
    {
        const QString folder = TestEnvironment::root() + "/" + folderName;
        if (!QDir().mkpath(folder))
            return QString();
        const QString app = folder + "/deckhand-emulated";
        return QFile::copy(QStringLiteral(DECKHAND_EMULATED_EXE), app) ? app : QString();
    }

    // What the single-instance guard of a copy leaves in its runtime folder.
    static QStringList channelFiles(const QString& runtime)
    {
        const QString name = SingleInstanceManager::instance().channelName();
        return QDir(runtime).entryList({name, name + ".*"}, QDir::AllEntries | QDir::System | QDir::Hidden);
    }

private slots:
    void initTestCase()
    {
        const QString folder = TestEnvironment::root() + "/install dir";
        QVERIFY(QDir().mkpath(folder));
        mApp = folder + "/deckhand-emulated";
        QVERIFY(QFile::copy(QStringLiteral(DECKHAND_EMULATED_EXE), mApp));
    }

    // --help lists every option the launcher takes, each with its default.
    void launcherHelpStatesEachDefault()
    {
        QProcess* process = start({"--help"}, TestEnvironment::root());
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
        const QString help = QString::fromLocal8Bit(process->readAll());
        // Each option's entry: its line and the indented lines below it.
        QHash<QString, QString> entries;
        QString current;
        for (const QString& line : help.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("  --")))
                current = line.trimmed().section(QLatin1Char(' '), 0, 0);
            else if (!line.startsWith(QLatin1String("      ")))
                current.clear();
            if (!current.isEmpty())
                entries[current] += line.trimmed() + QLatin1Char(' ');
        }
        const QList<QPair<const char*, const char*>> options{
            {"--devices", "(default 1)"},
            {"--model", "(default R75)"},
            {"--auth-mode", "(default 2)"},
            {"--silent", "default"},
            {"--easy", "default"},
            {"--level-rate", "(default 1000"},
            {"--factory-device", "default"},
            {"--language", "default"},
            {"--scale", "1.5 at the first"},
            {"--shots", "default"},
            {"--report-window", "default"},
            {"--meter-paints", "default"},
            {"--drag-gain", "(default: no drag)"},
            {"--quit-after", "default"},
            {"--screenshot", "default"},
            {"--quit-on-input", "default"},
            {"--first-frames", "default"},
            {"--first-frames-out", "default"},
        };
        for (const auto& [option, text] : options) {
            const QString entry = entries.value(QLatin1String(option));
            QVERIFY2(entry.contains(QLatin1String(text)),
                     qPrintable(QLatin1String(option) + QLatin1String(": ") + entry));
        }
    }

    void runsFromAnotherFolderAndRefusesASecondCopy()
    {
        const QString elsewhere = TestEnvironment::root() + "/elsewhere";
        QVERIFY(QDir().mkpath(elsewhere));
        // The first copy runs until it is told to quit, so the second one always meets it.
        QProcess* first = start({"--quit-on-input"}, elsewhere);
        QVERIFY(first->waitForStarted(30000));

        // The workspace folder of the page the emulated R75 opens lies beside the
        // executable, not in the folder it was started from.
        const QString workspace = QFileInfo(mApp).absolutePath() + "/Workspace/R75/Live";
        QTRY_VERIFY_WITH_TIMEOUT(QDir(workspace).exists() || first->state() == QProcess::NotRunning, 120000);
        QVERIFY2(first->state() == QProcess::Running, qPrintable(QString::fromLocal8Bit(first->readAll()).right(2000)));
        QVERIFY(!QDir(elsewhere + "/Workspace").exists());

        // Its guard and socket lie in its own folder, none in the runtime folder it was given.
        const QString runtime = QFileInfo(mApp).absolutePath() + "/emulated-home/runtime";
        QTRY_COMPARE_WITH_TIMEOUT(channelFiles(runtime).size(), 2, 10000);
        QVERIFY(channelFiles(qEnvironmentVariable("XDG_RUNTIME_DIR")).isEmpty());

        QProcess* second = start({}, elsewhere);
        const bool secondEnded = second->waitForFinished(60000);
        if (!secondEnded)
            second->kill();
        QVERIFY(secondEnded);
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        const QString secondSaid = QString::fromLocal8Bit(second->readAll());
        QVERIFY2(second->exitCode() == 0, qPrintable(secondSaid));
        // It says which copy runs and what it did.
        const QString runs = QStringLiteral("already runs as process %1").arg(first->processId());
        QVERIFY2(secondSaid.contains(runs) && secondSaid.contains("its window is brought to the front"),
                 qPrintable(secondSaid));
        // Its output is a pipe, no terminal: plain text, no colour codes.
        QVERIFY2(!secondSaid.contains(QLatin1String("\x1b[")),
                 qPrintable("colour codes in: " + QString(secondSaid).replace(QChar(0x1b), QStringLiteral("\\e"))));

        // A running copy that cannot answer (stopped, as one held by a share that has gone):
        // the next start says so and what the user can do, and ends with 1.
        QCOMPARE(::kill(pid_t(first->processId()), SIGSTOP), 0);
        const auto resume = qScopeGuard([first] { ::kill(pid_t(first->processId()), SIGCONT); });
        QProcess* third = start({}, elsewhere);
        const bool thirdEnded = third->waitForFinished(90000);
        if (!thirdEnded)
            third->kill();
        QVERIFY(thirdEnded);
        const QString thirdSaid = QString::fromLocal8Bit(third->readAll());
        QVERIFY2(third->exitStatus() == QProcess::NormalExit && third->exitCode() == 1, qPrintable(thirdSaid));
        QVERIFY2(thirdSaid.contains(runs) && thirdSaid.contains("did not answer") &&
                     thirdSaid.contains(QStringLiteral("kill %1").arg(first->processId())),
                 qPrintable(thirdSaid));
        QCOMPARE(::kill(pid_t(first->processId()), SIGCONT), 0);

        first->write("quit\n");
        QVERIFY(first->waitForFinished(60000));
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);
        const QString log = QString::fromLocal8Bit(first->readAll());
        QVERIFY2(!log.contains("Aborted") && !log.contains("Segmentation"), qPrintable(log.right(2000)));
    }

    // A log-out, a service manager or Ctrl+C ends the application as closing its last
    // window does: exit code 0, and nothing of it stays behind (the single-instance guard and
    // socket, and with auto-save off the workspace store's private temporary folder).
    void signalQuitsInOrder_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void signalQuitsInOrder()
    {
        QFETCH(int, signal);
        const QString app = install(QStringLiteral("signal %1").arg(signal));
        QVERIFY(!app.isEmpty());
        const QString home = QFileInfo(app).absolutePath() + "/emulated-home";
        {
            QSettings settings(settingsFile(home), QSettings::IniFormat);
            settings.setValue("ResetFlag", 6); // a store of this version, kept as it is
            settings.setValue("AutoSaveWorkspace", false);
        }
        const QString runtime = home + "/runtime";
        const QStringList storeFolders{"deckhand-workspace-*"};
        auto privateFolders = [&] { return QDir(home + "/tmp").entryList(storeFolders, QDir::Dirs | QDir::Hidden); };

        QProcess* process = start({}, TestEnvironment::root(), app);
        const auto stop = qScopeGuard([process] {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(30000);
            }
        });
        QVERIFY(process->waitForStarted(30000));
        // Running: its guard is held and the device's workspace works on a private copy.
        QTRY_VERIFY_WITH_TIMEOUT(privateFolders().size() == 1, 90000);
        QTRY_COMPARE_WITH_TIMEOUT(channelFiles(runtime).size(), 2, 10000);

        QCOMPARE(::kill(pid_t(process->processId()), signal), 0);
        QVERIFY(process->waitForFinished(30000));
        const QString log = QString::fromLocal8Bit(process->readAll());
        QVERIFY2(process->exitStatus() == QProcess::NormalExit, qPrintable(log.right(2000)));
        QCOMPARE(process->exitCode(), 0);
        QVERIFY2(log.contains("received, quitting"), qPrintable(log.right(2000)));
        QCOMPARE(privateFolders(), QStringList());
        QCOMPARE(channelFiles(runtime), QStringList());
        QSharedMemory guard;
        guard.setNativeKey(runtime + "/" + SingleInstanceManager::instance().channelName() + ".lock");
        QVERIFY(!guard.attach());
    }

    // A normal quit with auto-save off removes of the workspace store's private folder only
    // what the run put there: its working copy and its owner file, each by its name, then the
    // folder. A file a person put in the folder stays, and so does the folder, said once in
    // the log; the folder replaced by a link to a person's folder is left as it is, with all
    // the person's folder holds, said once; and what was moved away is not looked for.
    void quitRemovesOnlyWhatTheRunPutInItsFolder_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("why"); // said once, or nothing
        QTest::newRow("nothing else") << QString() << QString();
        QTest::newRow("a person's file in the folder") << "file"
                                                       << "it holds notes.txt, which the program does not put there";
        QTest::newRow("the folder replaced by a link to a person's folder")
            << QStringLiteral("link") << QStringLiteral("a link");
    }

    void quitRemovesOnlyWhatTheRunPutInItsFolder()
    {
        QFETCH(QString, change);
        QFETCH(QString, why);
        const QString app = install(QStringLiteral("end of run ") + QTest::currentDataTag());
        QVERIFY(!app.isEmpty());
        const QString home = QFileInfo(app).absolutePath() + "/emulated-home";
        {
            QSettings settings(settingsFile(home), QSettings::IniFormat);
            settings.setValue("ResetFlag", 6); // a store of this version, kept as it is
            settings.setValue("AutoSaveWorkspace", false);
        }
        const auto names = [](const QString& folder) {
            QStringList found =
                QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
            found.sort();
            return found;
        };
        const auto privateFolders = [&] {
            return QDir(home + "/tmp")
                .entryList({"deckhand-workspace-*"}, QDir::AllEntries | QDir::System | QDir::Hidden);
        };
        const QString person = QFileInfo(app).absolutePath() + "/person";
        QVERIFY(QDir().mkpath(person));
        for (const char* name : {"a.txt", "b.ini"}) {
            QFile file(person + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(name) > 0);
        }

        QProcess* process = start({"--quit-on-input"}, TestEnvironment::root(), app);
        const auto stop = qScopeGuard([process] {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(30000);
            }
        });
        QVERIFY(process->waitForStarted(30000));
        // The device's workspace works on its copy in the folder, which names this run.
        QString folder;
        const auto copyMade = [&] {
            const QStringList folders = privateFolders();
            if (folders.size() != 1)
                return false;
            folder = home + "/tmp/" + folders.first();
            const QStringList held = names(folder);
            return held.size() == 2 && held.contains("owner") && held.filter(QRegularExpression("\\.ini$")).size() == 1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(copyMade(), 90000);
        const QStringList made = names(folder);
        const QString moved = folder + "-moved";
        if (change == "file") {
            QFile notes(folder + "/notes.txt");
            QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("mine") == 4);
        } else if (change == "link") {
            QVERIFY(QDir().rename(folder, moved));
            QVERIFY(QFile::link(person, folder));
        }

        process->write("quit\n");
        QVERIFY(process->waitForFinished(60000));
        const QString log = QString::fromLocal8Bit(process->readAll());
        QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                 qPrintable(log.right(2000)));
        QCOMPARE(names(person), (QStringList{"a.txt", "b.ini"}));
        if (change.isEmpty()) {
            QCOMPARE(privateFolders(), QStringList());
        } else if (change == "file") {
            QCOMPARE(names(folder), QStringList{"notes.txt"});
        } else {
            QVERIFY(QFileInfo(folder).isSymLink());
            QCOMPARE(QFileInfo(folder).symLinkTarget(), person);
            QCOMPARE(names(moved), made);
        }
        const QStringList said = why.isEmpty()
                                     ? QStringList()
                                     : QStringList{QString("PrivateFolder::remove //left %1 (%2)").arg(folder, why)};
        QStringList told;
        for (const QString& line : log.split('\n'))
            if (line.contains("//left "))
                told << line.mid(line.indexOf("PrivateFolder::"));
        QCOMPARE(told, said);
    }

    // The start-up update check against a server that sends its manifest a byte a second:
    // a quit asked for while the check waits (a signal, the application's quit as the tray's
    // Quit asks it) ends the application within seconds, leaving no temporary files.
    void quitWhileCheckingForUpdates_data()
    {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("SIGTERM") << true;
        QTest::newRow("application quit") << false;
    }

    void quitWhileCheckingForUpdates()
    {
        QFETCH(bool, bySignal);
        HttpFixture server;
        HttpFixture::Response trickle;
        trickle.body = R"({"Software":{"Win":{"Version":"9.9.9","URL":"http://127.0.0.1:9/a.zip"}}})";
        trickle.trickleMs = 1000;
        server.route("/Jsons/UpdaterSeriesR.json", trickle);

        const QString app = install(QStringLiteral("quit while checking ") + QTest::currentDataTag());
        QVERIFY(!app.isEmpty());
        const QString home = QFileInfo(app).absolutePath() + "/emulated-home";
        {
            QSettings settings(settingsFile(home), QSettings::IniFormat);
            settings.setValue("ResetFlag", 6); // a store of this version, kept as it is
            settings.setValue("AutoSaveWorkspace", false);
            settings.setValue("AutoCheckForUpdates", true);
            settings.setValue("UpdateServer", server.base());
        }
        const auto temporaryFiles = [&] {
            return QDir(home + "/tmp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        };

        QProcess* process = start({"--quit-on-input"}, TestEnvironment::root(), app);
        const auto stop = qScopeGuard([process] {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(30000);
            }
        });
        QVERIFY(process->waitForStarted(30000));
        // The check has asked for the manifest, which now comes a byte a second.
        QTRY_VERIFY_WITH_TIMEOUT(server.requestCount() >= 1 || process->state() == QProcess::NotRunning, 90000);
        QVERIFY2(process->state() == QProcess::Running,
                 qPrintable(QString::fromLocal8Bit(process->readAll()).right(2000)));

        if (bySignal)
            QCOMPARE(::kill(pid_t(process->processId()), SIGTERM), 0);
        else
            process->write("quit\n");
        const bool ended = process->waitForFinished(30000);
        const QString log = QString::fromLocal8Bit(process->readAll());
        QVERIFY2(ended, qPrintable(log.right(2000)));
        QVERIFY2(process->exitStatus() == QProcess::NormalExit, qPrintable(log.right(2000)));
        QCOMPARE(process->exitCode(), 0);
        QCOMPARE(temporaryFiles(), QStringList());
    }

    // A settings file the program cannot read (a pipe in its place, a file larger than a kept
    // file may be) holds no start: the program runs on its defaults, one SIGTERM ends it, and
    // the file is left as it was, nothing written over it or beside it.
    void settingsThatCannotBeReadHoldNoStart_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("a pipe") << true;
        QTest::newRow("larger than a kept file may be") << false;
    }

    void settingsThatCannotBeReadHoldNoStart()
    {
        QFETCH(bool, pipe);
        const QString app = install(QStringLiteral("unread settings ") + QTest::currentDataTag());
        QVERIFY(!app.isEmpty());
        const QString home = QFileInfo(app).absolutePath() + "/emulated-home";
        const QString file = settingsFile(home);
        const QByteArray name = QFile::encodeName(file);
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        const QByteArray text = "[General]\nResetFlag=6\nAutoSaveWorkspace=false\nAutoCheckForUpdates=false\n";
        if (pipe) {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else {
            QFile settings(file);
            QVERIFY(settings.open(QIODevice::WriteOnly) && settings.write(text) == text.size());
            QVERIFY(settings.resize(IniText::MaxFileBytes + 1));
        }

        QProcess* process = start({"--report-window"}, TestEnvironment::root(), app);
        const auto stop = qScopeGuard([process] {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(30000);
            }
        });
        QVERIFY(process->waitForStarted(30000));
        // Running, its window painted: the settings were not read, and said so.
        QString log;
        QDeadlineTimer deadline(std::chrono::seconds(90));
        while (!log.contains(QStringLiteral("device window painted")) && process->state() == QProcess::Running &&
               !deadline.hasExpired()) {
            process->waitForReadyRead(1000);
            log += QString::fromLocal8Bit(process->readAll());
        }
        QVERIFY2(log.contains(QStringLiteral("device window painted")), qPrintable(log.right(2000)));
        QVERIFY2(log.contains(QStringLiteral("AppSettingsSubject //cannot read")), qPrintable(log.right(2000)));

        QCOMPARE(::kill(pid_t(process->processId()), SIGTERM), 0);
        const bool ended = process->waitForFinished(60000);
        log += QString::fromLocal8Bit(process->readAll());
        QVERIFY2(ended, qPrintable(log.right(2000)));
        QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                 qPrintable(log.right(2000)));

        struct stat status
        {};
        QCOMPARE(::lstat(name.constData(), &status), 0);
        if (pipe) {
            QVERIFY(S_ISFIFO(status.st_mode));
        } else {
            QVERIFY(S_ISREG(status.st_mode));
            QCOMPARE(qint64(status.st_size), IniText::MaxFileBytes + 1);
            QFile settings(file);
            QVERIFY(settings.open(QIODevice::ReadOnly));
            QCOMPARE(settings.read(text.size()), text);
        }
        QCOMPARE(QDir(QFileInfo(file).absolutePath())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(file).fileName()});
    }

    // A quit signal that comes before the event loop runs ends the start where it is. The
    // start is held just before its first step in the workspace folder (removing what a
    // broken-off save left there, before any window); one SIGTERM then ends it by the signal
    // itself, and no window is ever shown.
    void quitSignalEndsTheStartWhereItIs()
    {
        const QString app = install(QStringLiteral("quit during the start"));
        QVERIFY(!app.isEmpty());
        const QString live = QFileInfo(app).absolutePath() + "/Workspace/R75/Live";
        QVERIFY(QDir().mkpath(live));
        const QString scratch = live + "/" +
                                QFileInfo(ScratchFiles::scratchTemplate(live + "/R75_Live_Show.ini"))
                                    .fileName()
                                    .replace("XXXXXX", "HeLdSt");
        {
            QFile file(scratch);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("[Input_IN1]\n") > 0);
        }
        const QString said = QFileInfo(app).absolutePath() + "/held at";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_PRELOAD"), signalAtCallPreload());
        environment.insert(QStringLiteral("DECKHAND_CALLS_BELOW"), live);
        environment.insert(QStringLiteral("DECKHAND_CALL_COUNT"), QStringLiteral("1"));
        environment.insert(QStringLiteral("DECKHAND_CALL_SIGNAL"), QStringLiteral("STOP"));
        environment.insert(QStringLiteral("DECKHAND_CALL_SAID"), said);

        QProcess* process = start({"--report-window"}, TestEnvironment::root(), app, environment);
        const auto stop = qScopeGuard([process] {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(30000);
            }
        });
        QVERIFY(process->waitForStarted(30000));
        const pid_t pid = pid_t(process->processId());
        // Held (stopped) just before it removes the scratch file.
        const auto held = [pid] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                return false;
            const QByteArray line = stat.readAll();
            const qsizetype name = line.lastIndexOf(')');
            return name > 0 && line.mid(name + 2, 1) == "T";
        };
        QTRY_VERIFY_WITH_TIMEOUT((QFileInfo::exists(said) && held()) || process->state() != QProcess::Running, 90000);
        QVERIFY2(process->state() == QProcess::Running,
                 qPrintable(QString::fromLocal8Bit(process->readAll()).right(2000)));
        {
            QFile at(said);
            QVERIFY(at.open(QIODevice::ReadOnly));
            const QByteArray step = at.readAll();
            QVERIFY2(step.contains("HeLdSt"), step.constData());
        }

        QCOMPARE(::kill(pid, SIGTERM), 0);
        QCOMPARE(::kill(pid, SIGCONT), 0);
        const bool ended = process->waitForFinished(60000);
        const QString log = QString::fromLocal8Bit(process->readAll());
        QVERIFY2(ended, qPrintable(log.right(2000)));
        // Ended by the signal itself, there.
        QVERIFY2(process->exitStatus() == QProcess::CrashExit, qPrintable(log.right(2000)));
        QVERIFY2(log.contains(QStringLiteral("before the event loop ran: ending at once")),
                 qPrintable(log.right(2000)));
        QVERIFY2(!log.contains(QStringLiteral("device window painted")), qPrintable(log.right(2000)));
    }

    // A run that is killed (SIGKILL) with auto-save off leaves its private copy behind; the
    // next start removes it, while its own copy stays in use until it quits. The same start
    // removes what the updaters of ended runs left (a download of the killed run, the folder of a
    // setup program that has ended), but not the folder of a setup program that still runs.
    void startRemovesCopiesOfKilledRuns()
    {
        const QString app = install(QStringLiteral("killed"));
        QVERIFY(!app.isEmpty());
        const QString home = QFileInfo(app).absolutePath() + "/emulated-home";
        {
            QSettings settings(settingsFile(home), QSettings::IniFormat);
            settings.setValue("ResetFlag", 6);
            settings.setValue("AutoSaveWorkspace", false);
        }
        auto privateFolders = [&] {
            return QDir(home + "/tmp").entryList({"deckhand-workspace-*"}, QDir::Dirs | QDir::Hidden);
        };
        const auto stopped = [](QProcess* process) {
            return qScopeGuard([process] {
                if (process->state() != QProcess::NotRunning) {
                    process->kill();
                    process->waitForFinished(30000);
                }
            });
        };

        // Folders as the updaters make them (the prefix and six letters), each naming the
        // process that uses it.
        const auto updateFolder = [&home](const QString& name, qint64 ownerPid) {
            const QString path = home + "/tmp/" + name;
            QFile content(path + "/R Deckhand Setup");
            const bool made = QDir().mkpath(path) && content.open(QIODevice::WriteOnly) && content.write("x") == 1 &&
                              FolderOwner::mark(path, ownerPid);
            return made ? path : QString();
        };
        QProcess setupProgram;
        setupProgram.start("/bin/sleep", {"600"});
        const auto stopSetupProgram = qScopeGuard([&setupProgram] {
            setupProgram.kill();
            setupProgram.waitForFinished(30000);
        });
        QVERIFY(setupProgram.waitForStarted(30000));
        QProcess endedProgram;
        endedProgram.start("/bin/sleep", {"600"});
        QVERIFY(endedProgram.waitForStarted(30000));
        const QString installed = updateFolder("deckhand-package-InStld", endedProgram.processId());
        endedProgram.kill();
        QVERIFY(endedProgram.waitForFinished(30000));
        const QString installing = updateFolder("deckhand-package-InStng", setupProgram.processId());

        QProcess* killed = start({}, TestEnvironment::root(), app);
        const auto stopKilled = stopped(killed);
        QVERIFY(killed->waitForStarted(30000));
        // The run is killed once its folder names it as its owner: a folder killed before
        // its owner file is written is taken only once it is a minute old (tst_FolderOwner).
        // The list is read once per look, as the next start may change it between two reads.
        const auto ownFolderMarked = [&] {
            const QStringList folders = privateFolders();
            return folders.size() == 1 && FolderOwner::runs(home + "/tmp/" + folders.first());
        };
        QTRY_VERIFY_WITH_TIMEOUT(ownFolderMarked(), 90000);
        const QStringList left = privateFolders();
        const QString download = updateFolder("deckhand-download-KiLled", killed->processId());
        QVERIFY(!installed.isEmpty() && !installing.isEmpty() && !download.isEmpty());
        const qint64 killedPid = killed->processId();
        killed->kill();
        QVERIFY(killed->waitForFinished(30000));
        QCOMPARE(privateFolders(), left);

        // What a save broken off by the killed run left in a workspace folder (its scratch
        // file, and the settings' lock beside the workspace, naming the program and the
        // killed process), and a file a person named alike.
        const QString live = QFileInfo(app).absolutePath() + "/Workspace/R75/Live";
        const QString scratch = live + "/" +
                                QFileInfo(ScratchFiles::scratchTemplate(live + "/R75_Live_Show.ini"))
                                    .fileName()
                                    .replace("XXXXXX", "AbCdEf");
        const QString notes = live + "/.R75_Live_Show.ini.backup";
        const QString settingsLock = live + "/R75_Live_Show.ini.lock";
        QVERIFY(QDir().mkpath(live));
        for (const QString& path : {scratch, notes}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("[Input_IN1]\n") > 0);
        }
        {
            QFile file(settingsLock);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("%1\n%2\n%3\n")
                           .arg(killedPid)
                           .arg(QFileInfo(app).fileName(), QSysInfo::machineHostName())
                           .toUtf8());
        }
        // What an export broken off left in a folder elsewhere, which an earlier version
        // listed for every start to look in: the start does not look there (the next export
        // there does), and the list goes.
        const QString exports = TestEnvironment::root() + "/killed-exports";
        const QString exportScratch =
            exports + "/" +
            QFileInfo(ScratchFiles::scratchTemplate(exports + "/Show.R75_Live")).fileName().replace("XXXXXX", "QwErTy");
        QVERIFY(QDir().mkpath(exports));
        {
            QFile file(exportScratch);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("[Input_IN1]\n") > 0);
        }
        const QString list = QFileInfo(app).absolutePath() + "/Workspace-export-folders.json";
        {
            QFile record(list);
            QVERIFY(record.open(QIODevice::WriteOnly));
            record.write(QJsonDocument(QJsonArray{exports}).toJson());
        }

        // What writes the killed run broke off left in the program's own folders: the
        // settings' folder, the data folder (beside the emulated program) and the auto-start
        // entry's folder.
        QStringList ownScratch;
        for (const QString& target :
             {settingsFile(home), QFileInfo(app).absolutePath() + "/Workspace-brought-over.json",
              home + "/config/autostart/kelvaro-professional-deckhand.desktop"}) {
            const QFileInfo made(ScratchFiles::scratchTemplate(target));
            const QString path = made.absolutePath() + "/" + made.fileName().replace("XXXXXX", "KiLlEd");
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("left") > 0);
            ownScratch << path;
        }

        QProcess* next = start({"--quit-on-input"}, TestEnvironment::root(), app);
        const auto stopNext = stopped(next);
        QVERIFY(next->waitForStarted(30000));
        // The clean-up comes first in the start, before any window; the start's own copy is
        // made once its device window has bound its workspace. Each is waited for by the
        // clock (a QTRY counts its steps, not the time), and a start that ended says why.
        const auto waitFor = [&next](const std::function<bool()>& done) {
            QDeadlineTimer deadline(std::chrono::seconds(90));
            while (!done() && next->state() == QProcess::Running && !deadline.hasExpired())
                QTest::qWait(50);
            return done();
        };
        QVERIFY2(waitFor([&] { return !privateFolders().contains(left.value(0)); }),
                 qPrintable(QString::fromLocal8Bit(next->readAll()).right(2000)));
        QVERIFY2(waitFor([&] { return privateFolders().size() == 1; }),
                 qPrintable(QString::fromLocal8Bit(next->readAll()).right(2000)));
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(scratch), 90000);
        for (const QString& path : std::as_const(ownScratch))
            QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(path), 90000);
        QVERIFY(!QFileInfo::exists(settingsLock));
        QVERIFY(QFileInfo::exists(notes));
        QVERIFY(!QFileInfo::exists(list));
        QVERIFY(QFileInfo::exists(exportScratch));
        next->write("quit\n");
        QVERIFY(next->waitForFinished(60000));
        QCOMPARE(next->exitCode(), 0);
        QCOMPARE(privateFolders(), QStringList());
        QVERIFY(!QFileInfo::exists(download));
        QVERIFY(!QFileInfo::exists(installed));
        QVERIFY(QFileInfo::exists(installing + "/R Deckhand Setup"));
    }

    // The emulated application opens the page its options select, and reports when its
    // window is first painted: "--easy" opens the Easy page in the Live streaming mode;
    // without it the Live page opens again, though the Easy page was the last one shown.
    void launcherOpensEasyPageOnlyWhenAsked()
    {
        const QString app = install(QStringLiteral("pages"));
        QVERIFY(!app.isEmpty());
        const QRegularExpression painted(
            QStringLiteral("device window painted after (\\d+) ms on page (\\d+), RSS ([0-9.]+) MiB"));
        const auto pageShown = [&](const QStringList& args) {
            QProcess* process =
                start(args + QStringList{"--report-window", "--quit-on-input"}, TestEnvironment::root(), app);
            const auto stop = qScopeGuard([process] {
                if (process->state() != QProcess::NotRunning) {
                    process->kill();
                    process->waitForFinished(30000);
                }
            });
            QString log;
            QRegularExpressionMatch match;
            QElapsedTimer timer;
            timer.start();
            while (!(match = painted.match(log)).hasMatch() && process->state() != QProcess::NotRunning &&
                   timer.elapsed() < 60000) {
                process->waitForReadyRead(1000);
                log += QString::fromLocal8Bit(process->readAll());
            }
            process->write("quit\n");
            const bool ended = process->waitForFinished(60000);
            log += QString::fromLocal8Bit(process->readAll());
            if (!match.hasMatch() || !ended || process->exitCode() != 0) {
                qWarning().noquote() << log.right(2000);
                return -1;
            }
            if (match.captured(3).toDouble() <= 0.0) { // resident memory read
                qWarning().noquote() << match.captured(0);
                return -1;
            }
            return match.captured(2).toInt();
        };
        QCOMPARE(pageShown({"--easy", "--level-rate", "0"}), int(MainWindow_R75::PageTyro));
        QCOMPARE(pageShown({"--level-rate", "0"}), int(MainWindow_R75::PageLive));
        QCOMPARE(pageShown({"--easy", "--auth-mode", "3"}), int(MainWindow_R75::PageProf));
    }

    // A picture asked for with a relative path lands in the folder the launcher was started
    // in, though the product makes the executable's folder the current directory at start.
    void launcherSavesPicturesInItsStartFolder_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("folder");  // in the start folder
        QTest::addColumn<QString>("picture"); // a name filter
        QTest::newRow("screenshot") << QStringList{"--quit-after", "10000", "--screenshot", "screen.png"}
                                    << QStringLiteral(".") << QStringLiteral("screen.png");
        QTest::newRow("shots") << QStringList{"--shots", "pictures"} << QStringLiteral("pictures")
                               << QStringLiteral("live-*.png");
    }

    void launcherSavesPicturesInItsStartFolder()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, folder);
        QFETCH(QString, picture);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QString app = install(QStringLiteral("pictures ") + tag);
        QVERIFY(!app.isEmpty());
        const QString startFolder = TestEnvironment::root() + "/started in " + tag;
        QVERIFY(QDir().mkpath(startFolder));

        QProcess* process = start(options + QStringList{"--level-rate", "0"}, startFolder, app);
        const auto stop = qScopeGuard([process] {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(30000);
            }
        });
        QVERIFY(process->waitForStarted(30000));
        QVERIFY(process->waitForFinished(180000));
        const QString log = QString::fromLocal8Bit(process->readAll());
        QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                 qPrintable(log.right(2000)));

        const QStringList saved = QDir(startFolder + "/" + folder).entryList({picture}, QDir::Files);
        QVERIFY2(!saved.isEmpty(), qPrintable(log.right(2000)));
        QVERIFY(QFileInfo(startFolder + "/" + folder + "/" + saved.first()).size() > 0);
        const QString beside = QFileInfo(app).absolutePath() + "/" + folder;
        QCOMPARE(QDir(beside).entryList({picture}, QDir::Files), QStringList());
    }

    // Shut-down order: destroying the connector ends the device threads and closes the
    // HID handle, so nothing uses hidapi any more when it is shut down.
    void connectorTearDownEndsDeviceUseBeforeHidExit()
    {
        FakeHid::reset();
        const FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        // A steady trickle of levels: the reader, which rests a moment after every batch,
        // spends most of its time waiting inside hid_read, where the count sees it.
        device->setLevelReportRate(100);
        USBAudioAPI::instance().Init();
        HidDevice::init();
        {
            DeviceConnector connector;
            QHash<QString, DeviceUsbId> devices;
            devices.insert("R75", DeviceUsbId{"0x152A", "0x875C"});
            connector.showSeries("SeriesR", devices);
            QTRY_VERIFY_WITH_TIMEOUT(connector.mainWindow() && connector.mainWindow()->isVisible(), 30000);
            QTRY_COMPARE(device->readingThreadCount(), 1);
            QCOMPARE(device->openHandleCount(), 1);
        }
        QCOMPARE(device->readingThreadCount(), 0);
        QCOMPARE(device->openHandleCount(), 0);
        const int misuseBefore = FakeHid::misuseCount();
        HidDevice::exit();
        QVERIFY(!FakeHid::isInitialized());
        QCOMPARE(FakeHid::misuseCount(), misuseBefore);
    }

    // The emulated device keeps its registers across restarts of the emulated application, in
    // its home, as a plugged-in device keeps its settings while only the application restarts:
    // the first load after a start takes the compressor from the device, so a threshold the
    // device kept reaches the workspace. "--factory-device" starts a factory-fresh device, whose
    // state then replaces the kept one.
    void emulatedDeviceKeepsItsStateAcrossRestarts()
    {
        const QString app = install(QStringLiteral("device state"));
        QVERIFY(!app.isEmpty());
        const QString folder = QFileInfo(app).absolutePath();
        const QString registerFile = folder + "/emulated-home/device-ZT40-FH000001.json";
        const EmulatedRegisterFile file(EmulatedModel::ZT40, registerFile);
        const quint16 threshold = 0x7302; // the compressor of IN 1
        const auto kept = [&file] {
            QMap<quint16, qint32> registers;
            return file.read(registers) == EmulatedRegisterFile::Read::Kept ? registers : QMap<quint16, qint32>();
        };
        // The threshold the open workspace holds (nothing while there is none).
        const auto stored = [&folder]() -> QVariant {
            const QDir workspaces(folder + "/Workspace/ZT40/Prof");
            const QStringList files = workspaces.entryList({"ZT40_Prof_*.ini"}, QDir::Files);
            if (files.size() != 1)
                return QVariant();
            return WorkspaceFileReader(workspaces.filePath(files.first())).value("Compressor_IN1/Threshold");
        };
        // One run, until the workspace holds the threshold wanted.
        const auto run = [&](const QStringList& options, int wanted) {
            QProcess* process =
                start(QStringList{"--model", "ZT40", "--level-rate", "0", "--quit-on-input"} + options, folder, app);
            const auto stop = qScopeGuard([process] {
                if (process->state() != QProcess::NotRunning) {
                    process->kill();
                    process->waitForFinished(30000);
                }
            });
            if (!process->waitForStarted(30000))
                return false;
            const bool reached = QTest::qWaitFor(
                [&] { return stored() == QString::number(wanted) || process->state() == QProcess::NotRunning; }, 90000);
            process->write("quit\n");
            const bool ended = process->waitForFinished(60000);
            const QString log = QString::fromLocal8Bit(process->readAll());
            if (!reached || stored() != QString::number(wanted) || !ended || process->exitCode() != 0) {
                qWarning().noquote() << "workspace threshold" << stored().toString() << "wanted" << wanted
                                     << log.right(2000);
                return false;
            }
            return true;
        };

        // The first start meets a factory-fresh device and leaves its state behind.
        QVERIFY(run({}, -20));
        QCOMPARE(kept().value(threshold), -20);

        // The device's threshold turned meanwhile: the next start shows it, and it stays.
        QMap<quint16, qint32> registers = kept();
        QVERIFY(!registers.isEmpty());
        registers.insert(threshold, -25);
        QVERIFY(file.write(registers));
        QVERIFY(run({}, -25));
        QCOMPARE(kept().value(threshold), -25);

        // A factory-fresh device, whose state replaces the kept one.
        QVERIFY(run({"--factory-device"}, -20));
        QCOMPARE(kept().value(threshold), -20);
        QVERIFY(run({}, -20));
    }

    // The product offers only the R75; the launcher adds the ZT40 to the connector, which
    // then opens the plugged ZT40 on its Pro audio page with a workspace of its own and
    // the page's remembered layout.
    void emulatedZT40OpensItsProPage()
    {
        const QString app = install(QStringLiteral("zt40"));
        QVERIFY(!app.isEmpty());
        const QString folder = QFileInfo(app).absolutePath();
        QProcess* process = start({"--model", "ZT40", "--quit-on-input"}, folder, app);
        const auto stop = qScopeGuard([process] {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(30000);
            }
        });
        QVERIFY(process->waitForStarted(30000));
        const QDir workspace(folder + "/Workspace/ZT40/Prof");
        QTRY_VERIFY_WITH_TIMEOUT(!workspace.entryList({"ZT40_Prof_*.ini"}, QDir::Files).isEmpty() ||
                                     process->state() == QProcess::NotRunning,
                                 60000);
        QVERIFY2(process->state() == QProcess::Running,
                 qPrintable(QString::fromLocal8Bit(process->readAll()).right(2000)));
        QVERIFY(!QDir(folder + "/Workspace/R75").exists());

        const QString config = QStringLiteral("%1/emulated-home/config/%2/%3.conf")
                                   .arg(folder, QLatin1String(AppSettingsSubject::organizationName()),
                                        QLatin1String(AppSettingsSubject::applicationName()));
        auto stored = [&config](const char* key) { return QSettings(config, QSettings::IniFormat).value(key); };
        // The layout is stored once the page has been laid out (at the default scale 1.5).
        QTRY_VERIFY_WITH_TIMEOUT(stored("ZT40/PageProfWidth").isValid(), 30000);
        QCOMPARE(stored("ZT40/PageID").toInt(), 2);
        QVERIFY(!stored("ZT40/PageProfFactor1").toByteArray().isEmpty());
        QVERIFY(!stored("ZT40/PageProfFactor2").toByteArray().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(stored("ZT40/PageProfWidth").toInt(), 1665, 30000);

        process->write("quit\n");
        QVERIFY(process->waitForFinished(60000));
        const QString log = QString::fromLocal8Bit(process->readAll());
        QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                 qPrintable(log.right(2000)));
        QVERIFY2(!log.contains("no device connector"), qPrintable(log.right(2000)));
    }
};

DECKHAND_TEST_MAIN(TstStartUp)
#include "tst_StartUp.moc"
