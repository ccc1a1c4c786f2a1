#include "support/TestMain.h"

#include "app/DebugConsole.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// The role this process plays when a test started it again (empty in the test itself).
QString childRole()
{
    return qEnvironmentVariable("DECKHAND_TEST_ROLE");
}

// A terminal of its own (a pseudo-terminal): its name, for a child's standard error, and the
// end this process reads. The terminal's side stays open here as well, so what the child
// wrote can be read after it ended.
class Terminal
{
public:
    Terminal()
    {
        mReader = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (mReader < 0 || ::grantpt(mReader) != 0 || ::unlockpt(mReader) != 0)
            return;
        const char* name = ::ptsname(mReader);
        if (!name)
            return;
        mName = QString::fromLocal8Bit(name);
        mSide = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        ::fcntl(mReader, F_SETFL, ::fcntl(mReader, F_GETFL) | O_NONBLOCK);
    }
    ~Terminal()
    {
        if (mSide >= 0)
            ::close(mSide);
        if (mReader >= 0)
            ::close(mReader);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool isOpen() const { return mSide >= 0 && !mName.isEmpty(); }
    QString name() const { return mName; }

    // What was written to the terminal so far.
    QByteArray text() const
    {
        QByteArray out;
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(mReader, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            out.append(buffer, got);
        }
        return out;
    }

private:
    int mReader = -1;
    int mSide = -1;
    QString mName;
};
} // namespace

class TstDebugConsole : public QObject
{
    Q_OBJECT

private:
    QtMessageHandler mTestHandler = nullptr;

private slots:
    void initTestCase()
    {
        // A child started by a test sets itself up.
        if (!childRole().isEmpty())
            return;
        QVERIFY(!debugConsole());
        // Installed while the standard error stream is a file: the lines the tests read are
        // plain, also where the test runs in a terminal.
        StderrCapture capture;
        installDebugConsole();
        // Keep the test framework's own handler for its reports; the installed handler
        // is called directly or re-installed where a test needs it.
        mTestHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(mTestHandler);

        // The window is built on first use; the latest messages logged until then, from
        // any thread, are in it, in order.
        for (int i = 0; i < DebugConsole::MaxLines; ++i)
            debugMessageHandler(QtDebugMsg, QMessageLogContext(), QStringLiteral("Filler //%1").arg(i));
        debugMessageHandler(QtWarningMsg, QMessageLogContext(), QStringLiteral("Start //one"));
        QThread* worker = QThread::create(
            [] { debugMessageHandler(QtInfoMsg, QMessageLogContext(), QStringLiteral("Worker //two")); });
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

    void init()
    {
        if (childRole().isEmpty())
            debugConsole()->clear();
    }

    // The child's role: logs as the program does from its start, through the console's
    // handler, and ends.
    void logAsTheProgram()
    {
        if (childRole() != QLatin1String("logAsTheProgram"))
            QSKIP("runs only as a child");
        installDebugConsole();
        qWarning() << "Child //a warning";
        qInfo() << "Child //a note";
        std::fflush(stderr);
        std::_Exit(0);
    }

    // The lines on the standard error stream are coloured only where it is a terminal: to a
    // file or a pipe (a log kept, a program reading them) they are plain text.
    void linesColouredOnlyOnATerminal_data()
    {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("file") << "file" << false;
        QTest::newRow("pipe") << "pipe" << false;
        QTest::newRow("terminal") << "terminal" << true;
    }

    void linesColouredOnlyOnATerminal()
    {
        QFETCH(QString, stream);
        QFETCH(bool, coloured);
        QProcess child;
        QTemporaryFile file;
        QVERIFY(file.open());
        Terminal terminal;
        if (stream == QLatin1String("file")) {
            child.setStandardErrorFile(file.fileName());
        } else if (stream == QLatin1String("terminal")) {
            QVERIFY2(terminal.isOpen(), "no pseudo-terminal could be opened");
            child.setStandardErrorFile(terminal.name());
        }
        QSignalSpy finished(&child, &QProcess::finished);
        TestEnvironment::startAgain(child, QStringLiteral("logAsTheProgram"), {QStringLiteral("logAsTheProgram")});
        QVERIFY2(finished.wait(90000) || child.state() == QProcess::NotRunning, "the child did not end");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);

        QByteArray written;
        if (stream == QLatin1String("file"))
            written = file.readAll();
        else if (stream == QLatin1String("terminal"))
            written = terminal.text();
        else
            written = child.readAllStandardError();
        QVERIFY2(written.contains("[Warning]\t Child //a warning") && written.contains("[Info]\t Child //a note"),
                 written.constData());
        QVERIFY2(written.contains("\x1b[") == coloured,
                 qPrintable(QStringLiteral("%1: colour codes %2 in: %3")
                                .arg(stream, coloured ? QStringLiteral("expected") : QStringLiteral("not expected"),
                                     QString::fromLocal8Bit(written).replace(QChar(0x1b), QStringLiteral("\\e")))));
    }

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
        QTest::newRow("debug") << int(QtDebugMsg) << "[Debug]\t " + message + "\n";
        QTest::newRow("info") << int(QtInfoMsg) << "[Info]\t " + message + "\n";
        QTest::newRow("warning") << int(QtWarningMsg) << "[Warning]\t " + message + "\n";
        QTest::newRow("critical") << int(QtCriticalMsg) << "[Critical] " + message + "\n";
        QTest::newRow("fatal") << int(QtFatalMsg) << "[Fatal]\t " + message + "\n";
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
        QCOMPARE(capture.text(), QByteArray("[Warning]\t GlobalFont::load // failed to load font\n"
                                            "[Debug]\t Device //讀取 ok\n"));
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
        QVERIFY(written.contains("[Info]\t Updater::run //step 0\n"));
        QVERIFY(written.contains("[Info]\t Updater::run //step 49\n"));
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
        QVERIFY(written.startsWith("[Warning]\t Reader //line 0\n"));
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
