#include "support/TestMain.h"

#include "app/DebugConsole.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryFile>
#include <QThread>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Sends the standard error stream of this process into a file while it lives.
class StderrCapture
{
public:
    StderrCapture()
    {
        mFile.open();
        std::fflush(stderr);
        mSaved = ::dup(2);
        ::dup2(mFile.handle(), 2);
    }
    ~StderrCapture() { restore(); }

    QByteArray text()
    {
        restore();
        mFile.seek(0);
        return mFile.readAll();
    }

private:
    void restore()
    {
        if (mSaved < 0)
            return;
        std::fflush(stderr);
        ::dup2(mSaved, 2);
        ::close(mSaved);
        mSaved = -1;
    }

    QTemporaryFile mFile;
    int mSaved = -1;
};

QStringList consoleLines()
{
    return debugConsole()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

class TstDebugConsole : public QObject
{
    Q_OBJECT

private:
    QtMessageHandler mTestHandler = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(!debugConsole());
        installDebugConsole();
        // Keep the test framework's own handler for its reports; the installed handler
        // is called directly or re-installed where a test needs it.
        mTestHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(mTestHandler);

        // The window is built on first use; the latest messages logged until then, from
        // any thread, are in it, in order.
        StderrCapture capture;
        for (int i = 0; i < DebugConsole::MaxLines; ++i)
            debugMessageHandler(QtDebugMsg, QMessageLogContext(), QStringLiteral("Filler //%1").arg(i));
        debugMessageHandler(QtWarningMsg, QMessageLogContext(), QStringLiteral("Start //one"));
        QThread* worker = QThread::create([] {
            debugMessageHandler(QtInfoMsg, QMessageLogContext(), QStringLiteral("Worker //two"));
        });
        worker->start();
        QVERIFY(worker->wait(10000));
        delete worker;
        debugMessageHandler(QtDebugMsg, QMessageLogContext(), QStringLiteral("Start //three"));
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QPlainTextEdit*>(widget));
        QVERIFY(debugConsole());
        const QStringList lines = consoleLines();
        QCOMPARE(lines.size(), DebugConsole::MaxLines);
        QCOMPARE(lines.first(), QStringLiteral("Filler //3"));
        QCOMPARE(lines.mid(DebugConsole::MaxLines - 3), (QStringList{"Start //one", "Worker //two", "Start //three"}));
        QCOMPARE(debugConsole(), debugConsole());
        QVERIFY(debugConsole()->isHidden());
    }

    void init() { debugConsole()->clear(); }

    void consoleIsHiddenAndStyled()
    {
        DebugConsole* console = debugConsole();
        QVERIFY(console);
        QVERIFY(console->isWindow());
        QVERIFY(!console->parent());
        QVERIFY(console->isHidden());
        QCOMPARE(console->windowTitle(), QStringLiteral("Debug information"));
        QCOMPARE(console->font().family(), QStringLiteral("Courier"));
        QCOMPARE(console->font().pointSize(), 12);
        QCOMPARE(console->font().weight(), QFont::Normal);
        QVERIFY(!console->font().italic());
        QCOMPARE(console->minimumSize(), QSize(800, 500));
        QCOMPARE(console->styleSheet(),
                 QStringLiteral("QPlainTextEdit {   background-color: rgb(22, 22, 22);   color: rgb(212, 212, 212);   "
                                "border: 1px solid rgb(60, 60, 60);}"));
    }

    void linesOnStandardError_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("line");
        const QByteArray message = "WorkspaceSubject::modifyFile //file does not exist";
        QTest::newRow("debug") << int(QtDebugMsg) << "\x1b[37m[Debug]\t " + message + "\x1b[0m\n";
        QTest::newRow("info") << int(QtInfoMsg) << "\x1b[33m[Info]\t " + message + "\x1b[0m\n";
        QTest::newRow("warning") << int(QtWarningMsg) << "\x1b[32m[Warning]\t " + message + "\x1b[0m\n";
        QTest::newRow("critical") << int(QtCriticalMsg) << "\x1b[38;5;208m[Critical] " + message + "\x1b[0m\n";
        QTest::newRow("fatal") << int(QtFatalMsg) << "\x1b[31m[Fatal]\t " + message + "\x1b[0m\n";
        QTest::newRow("unknown type") << 42 << QByteArray();
    }

    void linesOnStandardError()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, line);
        const QString message = QStringLiteral("WorkspaceSubject::modifyFile //file does not exist");
        StderrCapture capture;
        debugMessageHandler(QtMsgType(type), QMessageLogContext("file.cpp", 7, "function", "category"), message);
        QCOMPARE(capture.text(), line);
        QCOMPARE(consoleLines(), QStringList{message});
    }

    void loggedMessagesReachBoth()
    {
        StderrCapture capture;
        qInstallMessageHandler(debugMessageHandler);
        qWarning() << "GlobalFont::load // failed to load font";
        qDebug().noquote() << QStringLiteral("Device //讀取 ok");
        qInstallMessageHandler(mTestHandler);
        QCOMPARE(capture.text(), QByteArray("\x1b[32m[Warning]\t GlobalFont::load // failed to load font\x1b[0m\n"
                                            "\x1b[37m[Debug]\t Device //讀取 ok\x1b[0m\n"));
        QCOMPARE(consoleLines(),
                 (QStringList{"GlobalFont::load // failed to load font", QStringLiteral("Device //讀取 ok")}));
        QVERIFY(debugConsole()->isHidden());
    }

    void workerMessagesReachTheConsoleInOrder()
    {
        StderrCapture capture;
        qInstallMessageHandler(debugMessageHandler);
        QThread* worker = QThread::create([] {
            for (int i = 0; i < 50; ++i)
                qInfo("Updater::run //step %d", i);
        });
        qWarning("Main //before");
        worker->start();
        QVERIFY(worker->wait(10000));
        delete worker;
        qInstallMessageHandler(mTestHandler);

        // The worker wrote its lines on its own thread; the console gets them through the
        // event loop.
        const QByteArray written = capture.text();
        QVERIFY(written.contains("\x1b[33m[Info]\t Updater::run //step 0\x1b[0m\n"));
        QVERIFY(written.contains("\x1b[33m[Info]\t Updater::run //step 49\x1b[0m\n"));
        QStringList expected{QStringLiteral("Main //before")};
        for (int i = 0; i < 50; ++i)
            expected << QStringLiteral("Updater::run //step %1").arg(i);
        QCOMPARE(consoleLines(), QStringList{QStringLiteral("Main //before")});
        QTRY_COMPARE(consoleLines(), expected);
    }

    // The console keeps the latest lines; the standard error stream gets every message.
    void consoleKeepsTheLatestLines()
    {
        StderrCapture capture;
        const int logged = DebugConsole::MaxLines + 5;
        for (int i = 0; i < logged; ++i)
            debugMessageHandler(QtWarningMsg, QMessageLogContext(), QStringLiteral("Reader //line %1").arg(i));
        const QByteArray written = capture.text();
        QCOMPARE(written.count('\n'), qsizetype(logged));
        QVERIFY(written.startsWith("\x1b[32m[Warning]\t Reader //line 0\x1b[0m\n"));
        const QStringList lines = consoleLines();
        QCOMPARE(lines.size(), DebugConsole::MaxLines);
        QCOMPARE(lines.first(), QStringLiteral("Reader //line 5"));
        QCOMPARE(lines.last(), QStringLiteral("Reader //line %1").arg(logged - 1));
    }

    // Revealed, the console holds every message so far; it then lives on until the
    // application object goes.
    void revealedConsoleShowsEarlierMessages()
    {
        debugMessageHandler(QtWarningMsg, QMessageLogContext(), QStringLiteral("Early //one"));
        debugMessageHandler(QtInfoMsg, QMessageLogContext(), QStringLiteral("Early //two"));
        debugConsole()->show();
        QVERIFY(QTest::qWaitForWindowExposed(debugConsole()));
        QCOMPARE(consoleLines(), (QStringList{"Early //one", "Early //two"}));
    }
};

DECKHAND_TEST_MAIN(TstDebugConsole)
#include "tst_DebugConsole.moc"
