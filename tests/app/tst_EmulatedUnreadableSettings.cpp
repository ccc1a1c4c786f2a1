#include "app/AppSettingsSubject.h"
#include "mainwindow/MainWindow_R75.h"
#include "support/TestMain.h"
#include "support/TestUser.h"
#include "support/preload/SignalAtCallPreload.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>

#include <sys/stat.h>

// The emulated application started with a settings file that is there but cannot be read (its
// mode 0200, or its reads failing at the system call: support/preload/SignalAtCall.c preloaded
// into it): the file keeps its bytes whatever the launcher's options set before the program's
// start, no auto-start entry is written though the defaults ask for one, and the options take
// effect for that run all the same.
namespace {
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeAll(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

const QByteArray kSettings = "[General]\nAutoStartOnBoot=false\nLanguage=English\nResetFlag=6\n"
                             "UpdateServer=http://127.0.0.1:9\n\n[R75]\nPageID=3\nR75_Live_Workspace=Desk\n";
} // namespace

class TstEmulatedUnreadableSettings : public QObject
{
    Q_OBJECT

private slots:
    void settingsFileIsLeftAsItIs_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("page");
        const QStringList easy{"--easy", "--language", "Chinese", "--scale", "2"};
        QTest::newRow("mode 0200") << QStringLiteral("mode") << QStringList() << int(MainWindow_R75::PageLive);
        QTest::newRow("mode 0200, options") << QStringLiteral("mode") << easy << int(MainWindow_R75::PageTyro);
        QTest::newRow("a read error") << QStringLiteral("error") << QStringList() << int(MainWindow_R75::PageLive);
        QTest::newRow("a read error, options") << QStringLiteral("error") << easy << int(MainWindow_R75::PageTyro);
    }

    void settingsFileIsLeftAsItIs()
    {
        QFETCH(QString, cause);
        QFETCH(QStringList, options);
        QFETCH(int, page);
        if (cause == QLatin1String("mode") && !TestUser::permissionsHold())
            QSKIP(TestUser::whyPermissionsDoNotHold());
        const QString folder =
            TestEnvironment::root() + QStringLiteral("/") + QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        const QString app = folder + QStringLiteral("/deckhand-emulated");
        QVERIFY(QFile::copy(QStringLiteral(DECKHAND_EMULATED_EXE), app));
        const QString config = folder + QStringLiteral("/emulated-home/config");
        const QString settings = QStringLiteral("%1/%2/%3.conf")
                                     .arg(config, QLatin1String(AppSettingsSubject::organizationName()),
                                          QLatin1String(AppSettingsSubject::applicationName()));
        QVERIFY(writeAll(settings, kSettings));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (cause == QLatin1String("mode")) {
            QCOMPARE(::chmod(QFile::encodeName(settings).constData(), 0200), 0);
        } else {
            environment.insert(QStringLiteral("LD_PRELOAD"), signalAtCallPreload());
            environment.insert(QStringLiteral("DECKHAND_READS_FAIL_BELOW"), settings);
        }

        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(app, options + QStringList{"--report-window", "--quit-on-input", "--level-rate", "0"});
        const auto stop = qScopeGuard([&process] {
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished(30000);
            }
        });
        QVERIFY(process.waitForStarted(30000));
        const QRegularExpression painted(QStringLiteral("device window painted after \\d+ ms on page (\\d+)"));
        QString log;
        QRegularExpressionMatch match;
        QElapsedTimer timer;
        timer.start();
        while (!(match = painted.match(log)).hasMatch() && process.state() != QProcess::NotRunning &&
               timer.elapsed() < 120000) {
            process.waitForReadyRead(1000);
            log += QString::fromLocal8Bit(process.readAll());
        }
        process.write("quit\n");
        QVERIFY2(process.waitForFinished(60000), qPrintable(log.right(3000)));
        log += QString::fromLocal8Bit(process.readAll());
        ::chmod(QFile::encodeName(settings).constData(), 0600);
        QVERIFY2(match.hasMatch(), qPrintable(log.right(3000)));
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, qPrintable(log.right(3000)));

        QCOMPARE(match.captured(1).toInt(), page);
        QCOMPARE(readAll(settings), kSettings);
        QCOMPARE(
            QDir(QFileInfo(settings).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(settings).fileName()});
        QCOMPARE(log.count(QStringLiteral("AppSettingsSubject //cannot read")), 1);
        QVERIFY2(!QFileInfo::exists(config + QStringLiteral("/autostart")) ||
                     QDir(config + QStringLiteral("/autostart")).isEmpty(),
                 qPrintable(QDir(config + QStringLiteral("/autostart")).entryList().join(QLatin1Char(' '))));
    }
};

DECKHAND_TEST_MAIN(TstEmulatedUnreadableSettings)
#include "tst_EmulatedUnreadableSettings.moc"
