#include "support/ForkAlone.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/TestUser.h"
#include "support/preload/SignalAtCallPreload.h"

#include "app/AppSettingsSubject.h"
#include "app/WorkspaceHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
void writeAll(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A link at `link` whose text is `text` as given (relative stays relative).
void makeLink(const QString& text, const QString& link)
{
    QDir().mkpath(QFileInfo(link).absolutePath());
    QCOMPARE(::symlink(QFile::encodeName(text).constData(), QFile::encodeName(link).constData()), 0);
}

QString linkText(const QString& link)
{
    char buffer[4096];
    const ssize_t size = ::readlink(QFile::encodeName(link).constData(), buffer, sizeof buffer);
    return size < 0 ? QString() : QFile::decodeName(QByteArray(buffer, int(size)));
}

// Everything below root as "path=content", links as "path->text" (not followed), folders
// as "path/"; in order.
QStringList snapshot(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir from(root);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = from.relativeFilePath(path);
        if (info.isSymLink())
            entries << name + QStringLiteral("->") + linkText(path);
        else if (info.isDir())
            entries << name + QLatin1Char('/');
        else
            entries << name + QLatin1Char('=') + QString::fromUtf8(readAll(path));
    }
    entries.sort();
    return entries;
}

// The files below root as "path=content" (what is not a folder, whatever its kind).
QStringList files(const QString& root)
{
    QStringList entries;
    for (const QString& entry : snapshot(root))
        if (!entry.endsWith(QLatin1Char('/')))
            entries << entry;
    return entries;
}

QStringList linesStartingWith(const QStringList& messages, const QString& start)
{
    QStringList lines;
    for (const QString& message : messages)
        if (message.startsWith(start))
            lines << message;
    lines.sort();
    return lines;
}

// Runs step in a child process and waits for its exit code, ending it when it has not
// ended within `seconds`: a step that would never end, or eat the memory, fails the test
// instead of hanging it. The child's memory is bounded where no sanitizer reserves its own.
int exitCodeInTime(const std::function<int()>& step, int seconds)
{
    ForkAlone::waitForOtherThreadsToEnd();
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(unsigned(seconds) * 2);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        const rlimit memory{rlim_t(2) << 30, rlim_t(2) << 30};
        ::setrlimit(RLIMIT_AS, &memory);
#endif
        ::_exit(step());
    }
    if (child < 0)
        return -1;
    int status = 0;
    pid_t ended = 0;
    const bool inTime =
        QTest::qWaitFor([&] { return (ended = ::waitpid(child, &status, WNOHANG)) != 0; }, seconds * 1000);
    if (!inTime) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return -2;
    }
    return ended == child && WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

// This program started again to run a plain start (DECKHAND_TEST_ROLE "start"): true in
// such a child, once its start has run.
bool startAloneHere()
{
    if (qEnvironmentVariable("DECKHAND_TEST_ROLE") != QLatin1String("start"))
        return false;
    WorkspaceHome::setFolder(qEnvironmentVariable("DECKHAND_TEST_HOME"));
    WorkspaceHome::prepare(qEnvironmentVariable("DECKHAND_TEST_PROGRAM"));
    return true;
}

// Runs a plain start of program into home in a process of its own (this program started
// again, see startAloneHere), which signals itself just before its count-th call that
// changes a file or a folder at or below `below` (support/preload/SignalAtCall.c): it is
// killed there, as a kill from outside would end it; or, with whileHeld, it is stopped
// there, whileHeld runs, and the start goes on. Returns that call ("rename <from> <to>",
// "write <file>" ...); an empty string when the start ended before it; "?" and what the
// child said when it ended otherwise, or not within a minute.
QString startSignalledAt(const QString& program, const QString& home, const QString& below, int count,
                         const std::function<void()>& whileHeld = {})
{
    const QString said = TestEnvironment::root() + QStringLiteral("/signalled-call");
    QFile::remove(said);
    const QString preload = signalAtCallPreload();
    const QHash<QString, QString> variables{
        {QStringLiteral("DECKHAND_TEST_HOME"), home},
        {QStringLiteral("DECKHAND_TEST_PROGRAM"), program},
        {QStringLiteral("LD_PRELOAD"), preload},
        {QStringLiteral("DECKHAND_CALLS_BELOW"), below},
        {QStringLiteral("DECKHAND_CALL_COUNT"), QString::number(count)},
        {QStringLiteral("DECKHAND_CALL_SIGNAL"), whileHeld ? QStringLiteral("STOP") : QStringLiteral("KILL")},
        {QStringLiteral("DECKHAND_CALL_SAID"), said}};
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    TestEnvironment::startAgain(child, QStringLiteral("start"), {TestEnvironment::currentTestCase()}, variables);
    const auto failed = [&child](const char* why) {
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(30000);
        }
        return QStringLiteral("? %1: %2").arg(QLatin1String(why), QString::fromLocal8Bit(child.readAll().right(4000)));
    };
    if (!child.waitForStarted(60000))
        return failed("not started");
    const auto call = [&said] {
        QFile file(said);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    };
    if (whileHeld) {
        // Held once the call is said and the process stands stopped.
        const QString stat = QStringLiteral("/proc/%1/stat").arg(child.processId());
        const auto held = [&] {
            if (call().isEmpty())
                return false;
            QFile file(stat);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            const QByteArray text = file.readAll();
            const qsizetype state = text.lastIndexOf(')') + 2;
            return state > 1 && state < text.size() && text.at(state) == 'T';
        };
        const bool wasHeld = QTest::qWaitFor([&] { return held() || child.state() == QProcess::NotRunning; }, 60000);
        if (!wasHeld || child.state() == QProcess::NotRunning) {
            const QString reached = call();
            return reached.isEmpty() && child.state() == QProcess::NotRunning && child.exitCode() == 0
                       ? QString()
                       : failed("not held");
        }
        whileHeld();
        ::kill(pid_t(child.processId()), SIGCONT);
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            return failed("did not end after it was held");
        return call();
    }
    if (!child.waitForFinished(60000))
        return failed("neither killed nor ended");
    const QString reached = call();
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && reached.isEmpty())
        return QString();
    if (child.exitStatus() == QProcess::CrashExit && !reached.isEmpty())
        return reached;
    return failed("ended otherwise");
}
} // namespace

// Where the application keeps its workspaces, and how the workspaces kept beside the
// program reach it.
class TstWorkspaceHome : public QObject
{
    Q_OBJECT

private:
    int mCounter = 0;
    QString mInstall; // the program's folder and what lies beside it
    QString mProgram;
    QString mHome;

    // Fills a "Workspace" folder from "path=content" entries. A content "@link:text" makes
    // the file a relative link to a file holding text beside the install; "@nowhere" a link
    // to a file that does not exist.
    void fill(const QString& workspace, const QStringList& entries)
    {
        QVERIFY(QDir().mkpath(workspace));
        for (const QString& entry : entries) {
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            const QString content = entry.section(QLatin1Char('='), 1);
            const QString path = workspace + QLatin1Char('/') + name;
            const QString elsewhere = mInstall + QStringLiteral("/elsewhere/") + name;
            if (content.startsWith(QLatin1String("@link:")))
                writeAll(elsewhere, content.mid(6).toUtf8());
            if (content.startsWith(QLatin1Char('@')))
                makeLink(QFileInfo(path).absoluteDir().relativeFilePath(elsewhere), path);
            else
                writeAll(path, content.toUtf8());
        }
    }

    // A data folder an earlier start made: its workspaces, and the record of that start,
    // which found nothing beside the program.
    void useHome(const QStringList& entries)
    {
        fill(mHome + QStringLiteral("/Workspace"), entries);
        writeAll(mHome + QStringLiteral("/Workspace-brought-over.json"), "[]");
    }

private slots:
    void init()
    {
        // A program folder and a home of their own per test.
        ++mCounter;
        mInstall = TestEnvironment::root() + QStringLiteral("/install%1").arg(mCounter);
        mProgram = mInstall + QStringLiteral("/bin");
        mHome = TestEnvironment::root() + QStringLiteral("/data%1/KELVARO/KELVARO Professional Deckhand").arg(mCounter);
        QVERIFY(QDir().mkpath(mProgram));
        WorkspaceHome::setFolder(mHome);
    }

    void cleanup() { WorkspaceHome::setFolder(QString()); }

    // In the user's data folder beside the settings, whatever folder the program lies in.
    void theApplicationKeepsWorkspacesInTheUsersDataFolder()
    {
        WorkspaceHome::setFolder(QString());
        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        QVERIFY(!data.isEmpty());
        const QString expected = data + QLatin1Char('/') + QLatin1String(AppSettingsSubject::organizationName()) +
                                 QLatin1Char('/') + QLatin1String(AppSettingsSubject::applicationName());
        QCOMPARE(WorkspaceHome::folder(), expected);
        QVERIFY(!QFileInfo::exists(expected));
        QCOMPARE(WorkspaceHome::prepare(mProgram), expected);
        QVERIFY(QFileInfo(expected).isDir());
        QVERIFY(!QFileInfo::exists(mProgram + "/Workspace"));
    }

    void aFolderNamedBeforeStartIsUsed()
    {
        WorkspaceHome::setFolder(mProgram);
        writeAll(mProgram + "/Workspace/R75/Live/R75_Live_A.ini", "[Input_IN1]\nGain=26\n");
        QCOMPARE(WorkspaceHome::folder(), mProgram);
        QCOMPARE(WorkspaceHome::prepare(mProgram), mProgram);
        QCOMPARE(readAll(mProgram + "/Workspace/R75/Live/R75_Live_A.ini"), QByteArray("[Input_IN1]\nGain=26\n"));
    }

    // Each file below "Workspace" beside the program (a folder or a link to one, followed
    // through links) is copied into the data folder unless a file of its name is there,
    // which is kept; the program's side is left as it was, each file brought and left is
    // logged, and a second start changes nothing.
    void workspacesBesideTheProgramAreCopied_data()
    {
        QTest::addColumn<QString>("layout"); // of "Workspace" beside the program
        QTest::addColumn<QStringList>("beside");
        QTest::addColumn<QStringList>("atHome"); // none: no "Workspace" at home
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("brought");
        QTest::addColumn<QStringList>("left");

        const QString a = QStringLiteral("R75/Live/R75_Live_A.ini");
        const QString b = QStringLiteral("R75/Live/R75_Live_B.ini");
        const QString curve = QStringLiteral("R75/Prof/EQ_HP_EQSourceFile.csv");
        const QString mobile = QStringLiteral("R75/Mobile/R75_Mobile_M.ini");
        const auto is = [](const QString& name, const char* content) { return name + QLatin1Char('=') + content; };

        QTest::newRow("first start, a folder")
            << "folder" << QStringList{is(a, "a"), is(curve, "c")} << QStringList{}
            << QStringList{is(a, "a"), is(curve, "c")} << QStringList{a, curve} << QStringList{};
        QTest::newRow("first start, a relative link")
            << "relative link" << QStringList{is(a, "a"), is(curve, "c")} << QStringList{}
            << QStringList{is(a, "a"), is(curve, "c")} << QStringList{a, curve} << QStringList{};
        QTest::newRow("a home of its own, a folder")
            << "folder" << QStringList{is(a, "beside"), is(b, "b"), is(curve, "c")}
            << QStringList{is(a, "home"), is(mobile, "m")}
            << QStringList{is(a, "home"), is(b, "b"), is(curve, "c"), is(mobile, "m")} << QStringList{b, curve}
            << QStringList{a};
        QTest::newRow("a home of its own, a relative link")
            << "relative link" << QStringList{is(a, "beside"), is(b, "b"), is(curve, "c")}
            << QStringList{is(a, "home"), is(mobile, "m")}
            << QStringList{is(a, "home"), is(b, "b"), is(curve, "c"), is(mobile, "m")} << QStringList{b, curve}
            << QStringList{a};
        QTest::newRow("everything there already")
            << "folder" << QStringList{is(a, "beside")} << QStringList{is(a, "home")} << QStringList{is(a, "home")}
            << QStringList{} << QStringList{a};
        QTest::newRow("files that are links")
            << "folder" << QStringList{is(a, "@link:linked"), is(b, "@nowhere"), is(curve, "c")} << QStringList{}
            << QStringList{is(a, "linked"), is(curve, "c")} << QStringList{a, curve} << QStringList{};
        QTest::newRow("files that are links, a home of its own")
            << "relative link" << QStringList{is(a, "@link:linked"), is(b, "@link:b")} << QStringList{is(b, "home")}
            << QStringList{is(a, "linked"), is(b, "home")} << QStringList{a} << QStringList{b};
        // An earlier version moved the program's relative link into the data folder, where
        // it points nowhere: the folder it stood for is copied in its place.
        QTest::newRow("a link moved here before")
            << "moved link" << QStringList{is(a, "a"), is(curve, "c")} << QStringList{}
            << QStringList{is(a, "a"), is(curve, "c")} << QStringList{a, curve} << QStringList{};
        QTest::newRow("nothing beside the program")
            << "none" << QStringList{} << QStringList{} << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("only at home") << "none" << QStringList{} << QStringList{is(a, "home")}
                                      << QStringList{is(a, "home")} << QStringList{} << QStringList{};
    }

    void workspacesBesideTheProgramAreCopied()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, beside);
        QFETCH(QStringList, atHome);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, brought);
        QFETCH(QStringList, left);
        expected.sort();

        // Where the workspaces lie, and the path they are reached by.
        const QString common = mInstall + QStringLiteral("/common/Workspace");
        QString source = mProgram + QStringLiteral("/Workspace");
        if (layout == QLatin1String("folder")) {
            fill(source, beside);
        } else if (layout == QLatin1String("relative link")) {
            fill(common, beside);
            makeLink(QStringLiteral("../common/Workspace"), source);
        } else if (layout == QLatin1String("moved link")) {
            fill(common, beside);
            QVERIFY(QDir().mkpath(mHome));
            makeLink(QStringLiteral("../common/Workspace"), mHome + QStringLiteral("/Workspace"));
            source = common;
        }
        if (!atHome.isEmpty())
            useHome(atHome);
        const QStringList programSide = snapshot(mInstall);

        LogCapture log;
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")), expected);
        if (!expected.isEmpty()) {
            QVERIFY(QFileInfo(mHome + QStringLiteral("/Workspace")).isDir());
            QVERIFY(!QFileInfo(mHome + QStringLiteral("/Workspace")).isSymLink());
        }
        QVERIFY(!QFileInfo::exists(mHome + QStringLiteral("/Workspace.partial")));
        // Nothing beside the program changed: no file, no link, no link's text.
        QCOMPARE(snapshot(mInstall), programSide);

        QStringList broughtLines;
        for (const QString& name : std::as_const(brought))
            broughtLines << QStringLiteral("WorkspaceHome::prepare //brought over %1/%2 to %3/Workspace/%2")
                                .arg(source, name, mHome);
        QStringList leftLines;
        for (const QString& name : std::as_const(left))
            leftLines << QStringLiteral("WorkspaceHome::prepare //left %1/%2 as %3/Workspace/%2 exists")
                             .arg(source, name, mHome);
        for (const QString& entry : std::as_const(beside))
            if (entry.endsWith(QLatin1String("=@nowhere")))
                leftLines << QStringLiteral("WorkspaceHome::prepare //left %1/%2 (a link that points nowhere)")
                                 .arg(source, entry.section(QLatin1Char('='), 0, 0));
        broughtLines.sort();
        leftLines.sort();
        QCOMPARE(linesStartingWith(log.infos(), QStringLiteral("WorkspaceHome::prepare //brought")), broughtLines);
        QCOMPARE(linesStartingWith(log.messages(), QStringLiteral("WorkspaceHome::prepare //left")), leftLines);
        QVERIFY2(!log.contains(QStringLiteral("cannot")), qPrintable(log.messages().join(QLatin1Char('\n'))));

        // A second start brings nothing and leaves nothing it has not said before.
        log.clear();
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")), expected);
        QCOMPARE(snapshot(mInstall), programSide);
        QVERIFY(linesStartingWith(log.infos(), QStringLiteral("WorkspaceHome::prepare //")).isEmpty());
    }

    // A program folder several users share serves each of them, and stays as it was.
    void aSharedProgramFolderServesEveryUser()
    {
        const QString live = QStringLiteral("/Workspace/R75/Live/R75_Live_Studio.ini");
        fill(mInstall + QStringLiteral("/common/Workspace"), {QStringLiteral("R75/Live/R75_Live_Studio.ini=shared")});
        makeLink(QStringLiteral("../common/Workspace"), mProgram + QStringLiteral("/Workspace"));
        const QStringList programSide = snapshot(mInstall);
        const QString firstHome = mHome;
        const QString secondHome = TestEnvironment::root() + QStringLiteral("/second%1/home").arg(mCounter);

        QCOMPARE(WorkspaceHome::prepare(mProgram), firstHome);
        WorkspaceHome::setFolder(secondHome);
        QCOMPARE(WorkspaceHome::prepare(mProgram), secondHome);
        QCOMPARE(readAll(firstHome + live), QByteArray("shared"));
        QCOMPARE(readAll(secondHome + live), QByteArray("shared"));
        QCOMPARE(snapshot(mInstall), programSide);
    }

    // A file is brought once: one removed from the data folder does not come back, while
    // one added beside the program later is brought at the next start.
    void eachFileIsBroughtOnce()
    {
        const QString a = QStringLiteral("/Workspace/R75/Live/R75_Live_A.ini");
        const QString b = QStringLiteral("/Workspace/R75/Live/R75_Live_B.ini");
        writeAll(mProgram + a, "a");
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QVERIFY(QFile::remove(mHome + a));
        writeAll(mProgram + b, "b");

        LogCapture log;
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QVERIFY(!QFileInfo::exists(mHome + a));
        QCOMPARE(readAll(mHome + b), QByteArray("b"));
        QCOMPARE(
            linesStartingWith(log.infos(), QStringLiteral("WorkspaceHome::prepare //")),
            QStringList{QStringLiteral("WorkspaceHome::prepare //brought over %1%2 to %3%2").arg(mProgram, b, mHome)});
        QCOMPARE(readAll(mProgram + a), QByteArray("a"));
    }

    // A copy that fails leaves no file that looks whole: the first time nothing at all (the
    // workspaces are used where they are), later nothing of the file that failed. The
    // failure is logged, and the file is brought at a start where it can be.
    void aFailedCopyLeavesNothingThatLooksWhole_data()
    {
        QTest::addColumn<bool>("homeOfItsOwn");
        QTest::addColumn<QString>(
            "cause"); // "unreadable": a file that cannot be read; "in the way": a file where a folder must be
        QTest::newRow("first start, a file that cannot be read") << false << "unreadable";
        QTest::newRow("a home of its own, a file that cannot be read") << true << "unreadable";
        QTest::newRow("a home of its own, a file in the way") << true << "in the way";
    }

    void aFailedCopyLeavesNothingThatLooksWhole()
    {
        QFETCH(bool, homeOfItsOwn);
        QFETCH(QString, cause);
        const QString fine = QStringLiteral("/Workspace/R75/Prof/R75_Prof_Fine.ini");
        const QString failing = QStringLiteral("/Workspace/R75/Live/R75_Live_Failing.ini");
        const QString mine = QStringLiteral("/Workspace/R75/Mobile/R75_Mobile_Mine.ini");
        writeAll(mProgram + fine, "fine");
        if (cause == QLatin1String("unreadable")) {
            // Opening it succeeds, reading it fails at once. A process that left root is not
            // dumpable, and its memory file is then root's, which the user may not open.
            QCOMPARE(::prctl(PR_SET_DUMPABLE, 1), 0);
            makeLink(QStringLiteral("/proc/self/mem"), mProgram + failing);
        } else
            writeAll(mProgram + failing, "failing");
        if (homeOfItsOwn)
            useHome({mine.mid(11) + QStringLiteral("=mine")});
        const QString blocker = mHome + QStringLiteral("/Workspace/R75/Live");
        if (cause == QLatin1String("in the way"))
            writeAll(blocker, "a file");
        const QStringList programSide = snapshot(mInstall);

        LogCapture log;
        const QString used = WorkspaceHome::prepare(mProgram);
        QCOMPARE(snapshot(mInstall), programSide);
        QVERIFY(log.warnings().contains(
            QStringLiteral("WorkspaceHome::prepare //cannot copy %1%2%3")
                .arg(mProgram, failing, homeOfItsOwn ? QStringLiteral(" to ") + mHome + failing : QString())));
        QVERIFY(!QFileInfo::exists(mHome + QStringLiteral("/Workspace.partial")));
        if (!homeOfItsOwn) {
            QCOMPARE(used, mProgram);
            QVERIFY(!QFileInfo::exists(mHome + QStringLiteral("/Workspace")));
        } else {
            QCOMPARE(used, mHome);
            QStringList expected{QStringLiteral("R75/Mobile/R75_Mobile_Mine.ini=mine"),
                                 QStringLiteral("R75/Prof/R75_Prof_Fine.ini=fine")};
            if (cause == QLatin1String("in the way"))
                expected.prepend(QStringLiteral("R75/Live=a file"));
            QCOMPARE(files(mHome + QStringLiteral("/Workspace")), expected);
        }

        // Once it can be, the file is brought.
        QVERIFY(QFile::remove(cause == QLatin1String("unreadable") ? mProgram + failing : blocker));
        if (cause == QLatin1String("unreadable"))
            writeAll(mProgram + failing, "failing");
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(readAll(mHome + failing), QByteArray("failing"));
        QCOMPARE(readAll(mHome + fine), QByteArray("fine"));
    }

    // Only the files the pages keep in their mode folders are brought: workspaces of that
    // mode and the equalizers' curve copies. Nothing else is copied or said.
    void onlyWorkspaceFilesAreBroughtOver_data()
    {
        QTest::addColumn<QString>("name"); // below "Workspace"
        QTest::addColumn<bool>("brought");
        QTest::newRow("Mobile workspace") << "R75/Mble/R75_Mble_A.ini" << true;
        QTest::newRow("Live streaming workspace") << "R75/Live/R75_Live_A.ini" << true;
        QTest::newRow("Easy workspace") << "R75/Tyro/R75_Tyro_Easy.ini" << true;
        QTest::newRow("Pro audio workspace") << "R75/Prof/R75_Prof_A.ini" << true;
        QTest::newRow("ZT40 workspace") << "ZT40/Prof/ZT40_Prof_A.ini" << true;
        QTest::newRow("extension in capitals") << "R75/Live/R75_Live_B.INI" << true;
        QTest::newRow("source curve") << "R75/Prof/EQ_HP_EQSourceFile.csv" << true;
        QTest::newRow("target curve") << "R75/Prof/EQ_HP_EQTargetFile.csv" << true;
        QTest::newRow("another file in a mode folder") << "R75/Live/notes.txt" << false;
        QTest::newRow("another mode's prefix") << "R75/Live/R75_Prof_A.ini" << false;
        QTest::newRow("a backup of a workspace") << "R75/Live/R75_Live_A.ini.bak" << false;
        QTest::newRow("a scratch file") << "R75/Live/.R75_Live_A.ini.AbCdEf" << false;
        QTest::newRow("below a mode folder") << "R75/Live/old/R75_Live_A.ini" << false;
        QTest::newRow("a folder no page uses") << "R75/Mobile/R75_Mobile_A.ini" << false;
        QTest::newRow("beside the mode folders") << "R75_Live_A.ini" << false;
    }

    void onlyWorkspaceFilesAreBroughtOver()
    {
        QFETCH(QString, name);
        QFETCH(bool, brought);
        fill(mProgram + QStringLiteral("/Workspace"), {name + QStringLiteral("=content")});

        LogCapture log;
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")),
                 brought ? QStringList{name + QStringLiteral("=content")} : QStringList{});
        QCOMPARE(log.contains(name), brought);
    }

    // A link beside the workspaces to a folder elsewhere (the system's documentation) is not
    // walked, while a mode folder that is a link brings its workspaces.
    void linksToFoldersBringOnlyWorkspaces()
    {
        const QString foreign = mInstall + QStringLiteral("/foreign");
        for (int i = 0; i < 50; ++i)
            writeAll(foreign + QStringLiteral("/package%1/README").arg(i), "text");
        writeAll(foreign + "/R75/Live/R75_Live_Foreign.ini", "foreign");
        fill(mInstall + QStringLiteral("/shared/Live"),
             {QStringLiteral("R75_Live_Shared.ini=shared"), QStringLiteral("notes.txt=notes")});
        const QString workspace = mProgram + QStringLiteral("/Workspace");
        makeLink(QStringLiteral("../../foreign"), workspace + QStringLiteral("/doc"));
        makeLink(QStringLiteral("../../../shared/Live"), workspace + QStringLiteral("/R75/Live"));
        makeLink(QStringLiteral("../../../../foreign/R75/Live"),
                 workspace + QStringLiteral("/R75/Prof/R75_Prof_Linked.ini"));

        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")), QStringList{"R75/Live/R75_Live_Shared.ini=shared"});
    }

    // A file or a mode folder the user may not read (a shared installation) is left and
    // logged, and every other workspace is brought into the data folder, which is used. Each
    // is said once at each start while it cannot be read, and brought at the first start
    // where it can be.
    void whatTheUserCannotReadIsLeft_data()
    {
        QTest::addColumn<bool>("homeOfItsOwn");
        QTest::addColumn<QString>("locked"); // below "Workspace", made unreadable
        QTest::newRow("first start, a file") << false << "R75/Live/R75_Live_Locked.ini";
        QTest::newRow("a home of its own, a file") << true << "R75/Live/R75_Live_Locked.ini";
        QTest::newRow("first start, a mode folder") << false << "R75/Live";
    }

    void whatTheUserCannotReadIsLeft()
    {
        if (!TestUser::permissionsHold())
            QSKIP(TestUser::whyPermissionsDoNotHold());
        QFETCH(bool, homeOfItsOwn);
        QFETCH(QString, locked);
        const QString workspace = mProgram + QStringLiteral("/Workspace");
        fill(workspace, {QStringLiteral("R75/Live/R75_Live_Locked.ini=locked"),
                         QStringLiteral("R75/Prof/R75_Prof_Fine.ini=fine")});
        QStringList expected{QStringLiteral("R75/Prof/R75_Prof_Fine.ini=fine")};
        if (homeOfItsOwn) {
            useHome({QStringLiteral("R75/Mble/R75_Mble_Mine.ini=mine")});
            expected.prepend(QStringLiteral("R75/Mble/R75_Mble_Mine.ini=mine"));
        }
        const QString lockedPath = workspace + QLatin1Char('/') + locked;
        const auto restore = [&] {
            return QFile::setPermissions(lockedPath,
                                         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        };
        QVERIFY(QFile::setPermissions(lockedPath, QFileDevice::Permissions()));
        const auto restoreAtEnd = qScopeGuard(restore);
        const QStringList programSide = snapshot(mInstall);
        const QString said =
            QStringLiteral("WorkspaceHome::prepare //left %1 (cannot be read: Permission denied)").arg(lockedPath);

        LogCapture log;
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")), expected);
        QCOMPARE(log.warnings(), QStringList{said});
        QCOMPARE(snapshot(mInstall), programSide);

        log.clear();
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(log.warnings(), QStringList{said});
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")), expected);

        // Its permissions mended, it is brought.
        QVERIFY(restore());
        const QStringList mended = snapshot(mInstall);
        log.clear();
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(log.warnings(), QStringList{});
        QCOMPARE(readAll(mHome + QStringLiteral("/Workspace/R75/Live/R75_Live_Locked.ini")), QByteArray("locked"));
        QCOMPARE(snapshot(mInstall), mended);
    }

    // A record that tells nothing, damaged or lost while the data folder's "Workspace" is
    // there, brings nothing back: the workspaces beside the program are taken as brought
    // before, the record is replaced by one that lists them, and this is logged. A file added
    // beside the program later is brought. The record is read only where it is a regular
    // file of at most 1 MiB, so that a start neither waits on a pipe nor reads without end;
    // the start runs in a child process with a bound, so that one that never ends fails here.
    void aRecordThatTellsNothingBringsNothingBack_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("why"); // in the warning; none: the record is missing
        QTest::newRow("missing") << "missing"
                                 << "";
        QTest::newRow("empty") << "empty"
                               << "(not valid JSON";
        QTest::newRow("cut short") << "cut"
                                   << "(not valid JSON";
        QTest::newRow("not a list") << "object"
                                    << "(not a list of names)";
        QTest::newRow("a list of other things") << "numbers"
                                                << "(not a list of names)";
        QTest::newRow("a pipe") << "pipe"
                                << "(not a regular file)";
        QTest::newRow("a link to the zero device") << "zero"
                                                   << "(not a regular file)";
        QTest::newRow("a link to a record elsewhere") << "link"
                                                      << "(not a regular file)";
        QTest::newRow("a file over 1 MiB") << "large"
                                           << "(larger than 1048576 bytes)";
    }

    void aRecordThatTellsNothingBringsNothingBack()
    {
        QFETCH(QString, record);
        QFETCH(QString, why);
        const QString a = QStringLiteral("R75/Live/R75_Live_A.ini");
        const QString b = QStringLiteral("R75/Prof/R75_Prof_B.ini");
        fill(mProgram + QStringLiteral("/Workspace"), {a + QStringLiteral("=a")});
        // The data folder had it once; the user removed it there since. It was made by a
        // version that keeps the record from the first start on, as the mark says.
        fill(mHome + QStringLiteral("/Workspace"), {QStringLiteral("R75/Mble/R75_Mble_Mine.ini=mine")});
        writeAll(mHome + QStringLiteral("/Workspace-brought-over.began"), "2026-01-01T00:00:00Z\n");
        const QString path = mHome + QStringLiteral("/Workspace-brought-over.json");
        const QByteArray listing = "[\"" + a.toUtf8() + "\"]";
        if (record == QLatin1String("empty")) {
            writeAll(path, "");
        } else if (record == QLatin1String("cut")) {
            writeAll(path, listing.left(listing.size() - 3));
        } else if (record == QLatin1String("object")) {
            writeAll(path, "{\"" + a.toUtf8() + "\": true}");
        } else if (record == QLatin1String("numbers")) {
            writeAll(path, "[1, 2]");
        } else if (record == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (record == QLatin1String("zero")) {
            makeLink(QStringLiteral("/dev/zero"), path);
        } else if (record == QLatin1String("link")) {
            writeAll(mInstall + QStringLiteral("/record.json"), listing);
            makeLink(mInstall + QStringLiteral("/record.json"), path);
        } else if (record == QLatin1String("large")) {
            QByteArray large = "[\"" + a.toUtf8() + "\"";
            while (large.size() <= 1024 * 1024)
                large += ",\"R75/Live/R75_Live_Padding.ini\"";
            writeAll(path, large + "]");
        }
        const QStringList programSide = snapshot(mInstall);

        // In the child: 1 when another folder is used, 2 when the record's state is not said,
        // 4 when the workspace is not said to be taken as brought.
        const QString home = mHome;
        const QString program = mProgram;
        const QString said = why.isEmpty()
                                 ? QStringLiteral("WorkspaceHome::prepare //no record %1 while %2/Workspace "
                                                  "exists: the workspaces beside the program are taken as "
                                                  "brought before")
                                       .arg(path, mHome)
                                 : QStringLiteral("WorkspaceHome::prepare //cannot read %1 %2").arg(path, why);
        const QString left =
            QStringLiteral("WorkspaceHome::prepare //left %1/Workspace/%2 (taken as brought before)").arg(mProgram, a);
        QCOMPARE(exitCodeInTime(
                     [&] {
                         LogCapture log;
                         int code = WorkspaceHome::prepare(program) == home ? 0 : 1;
                         const QStringList warnings = log.warnings();
                         if (warnings.size() != 1 || !warnings.first().startsWith(said))
                             code |= 2;
                         if (!log.infos().contains(left))
                             code |= 4;
                         return code;
                     },
                     20),
                 0);
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")), QStringList{"R75/Mble/R75_Mble_Mine.ini=mine"});
        QCOMPARE(snapshot(mInstall), programSide);
        const QFileInfo replaced(path);
        QVERIFY(replaced.isFile() && !replaced.isSymLink());
        QCOMPARE(QJsonDocument::fromJson(readAll(path)).array(), QJsonArray{a});

        // A workspace added beside the program since is brought, and the record is not said again.
        fill(mProgram + QStringLiteral("/Workspace"), {b + QStringLiteral("=b")});
        LogCapture log;
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")),
                 (QStringList{"R75/Mble/R75_Mble_Mine.ini=mine", b + QStringLiteral("=b")}));
        QCOMPARE(linesStartingWith(log.messages(), QStringLiteral("WorkspaceHome::prepare //")),
                 QStringList{QStringLiteral("WorkspaceHome::prepare //brought over %1/Workspace/%2 to %3/Workspace/%2")
                                 .arg(mProgram, b, mHome)});
    }

    // Where nothing stood beside the program at the first start, the record of that start
    // lets workspaces put there later be brought, though the data folder has its own.
    void workspacesPutBesideTheProgramLaterAreBrought()
    {
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        fill(mHome + QStringLiteral("/Workspace"), {QStringLiteral("R75/Mble/R75_Mble_Mine.ini=mine")});
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        fill(mProgram + QStringLiteral("/Workspace"), {QStringLiteral("R75/Live/R75_Live_A.ini=a")});

        LogCapture log;
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")),
                 (QStringList{"R75/Live/R75_Live_A.ini=a", "R75/Mble/R75_Mble_Mine.ini=mine"}));
        QCOMPARE(log.warnings(), QStringList{});
    }

    // A data folder an earlier version made without a record, as nothing lay beside the
    // program at its starts, and without the mark of when the record began: nothing was ever
    // brought into it, so a workspace put beside the program since is brought (and not taken
    // as brought before), and once brought and removed there it does not come back.
    void aDataFolderThatNeverHadARecordBringsWhatIsPutBesideTheProgram()
    {
        fill(mHome + QStringLiteral("/Workspace"), {QStringLiteral("R75/Mble/R75_Mble_Mine.ini=mine")});
        const QString a = QStringLiteral("R75/Live/R75_Live_A.ini");
        fill(mProgram + QStringLiteral("/Workspace"), {a + QStringLiteral("=a")});

        LogCapture log;
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")),
                 (QStringList{a + QStringLiteral("=a"), "R75/Mble/R75_Mble_Mine.ini=mine"}));
        QCOMPARE(log.warnings(), QStringList{});
        QCOMPARE(QJsonDocument::fromJson(readAll(mHome + QStringLiteral("/Workspace-brought-over.json"))).array(),
                 QJsonArray{a});
        QVERIFY(QFileInfo(mHome + QStringLiteral("/Workspace-brought-over.began")).isFile());

        QVERIFY(QFile::remove(mHome + QStringLiteral("/Workspace/") + a));
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")), QStringList{"R75/Mble/R75_Mble_Mine.ini=mine"});
    }

    // A record that cannot be written (a file the user may not write or read, a folder under
    // its name) brings nothing: were a file brought unrecorded, it would come back at every
    // start once removed in the data folder. Each start says so in one line, whatever lies
    // beside the program, until the user mends it as README tells: permissions given back,
    // the record goes on from what it lists; the folder removed, the workspaces beside the
    // program at that start are taken as brought before.
    void aRecordThatCannotBeKeptBringsNothing_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("why");
        QTest::newRow("read-only") << "read-only"
                                   << "not writable: Permission denied";
        QTest::newRow("neither readable nor writable") << "unreadable"
                                                       << "not writable: Permission denied";
        QTest::newRow("a folder") << "folder"
                                  << "a folder stands under its name";
    }

    void aRecordThatCannotBeKeptBringsNothing()
    {
        QFETCH(QString, record);
        QFETCH(QString, why);
        if (record != QLatin1String("folder") && !TestUser::permissionsHold())
            QSKIP(TestUser::whyPermissionsDoNotHold());
        const QString a = QStringLiteral("R75/Live/R75_Live_A.ini");
        const QString b = QStringLiteral("R75/Prof/R75_Prof_B.ini");
        const QString mine = QStringLiteral("R75/Mble/R75_Mble_Mine.ini=mine");
        useHome({mine});
        writeAll(mHome + QStringLiteral("/Workspace-brought-over.began"), "2026-01-01T00:00:00Z\n");
        const QString path = mHome + QStringLiteral("/Workspace-brought-over.json");
        if (record == QLatin1String("folder")) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        } else {
            QVERIFY(QFile::setPermissions(path, record == QLatin1String("read-only")
                                                    ? QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                    : QFileDevice::Permissions()));
        }
        const auto restore =
            qScopeGuard([&] { QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner); });
        fill(mProgram + QStringLiteral("/Workspace"), {a + QStringLiteral("=a")});
        const QStringList said{
            QStringLiteral("WorkspaceHome::prepare //cannot keep %1 (%2): nothing beside the program is brought "
                           "over while it cannot be written")
                .arg(path, why)};

        for (int start = 0; start < 2; ++start) {
            LogCapture log;
            QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
            QCOMPARE(files(mHome + QStringLiteral("/Workspace")), QStringList{mine});
            QCOMPARE(linesStartingWith(log.messages(), QStringLiteral("WorkspaceHome::prepare //")), said);
            QVERIFY(!QFileInfo::exists(mHome + QStringLiteral("/Workspace.partial")));
        }

        LogCapture log;
        if (record == QLatin1String("folder")) {
            QVERIFY(QDir(path).removeRecursively());
            QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
            QCOMPARE(files(mHome + QStringLiteral("/Workspace")), QStringList{mine});
            QCOMPARE(log.warnings().size(), 1);
            QVERIFY(log.warnings().first().startsWith(QStringLiteral("WorkspaceHome::prepare //no record ")));
        } else {
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
            QCOMPARE(files(mHome + QStringLiteral("/Workspace")), (QStringList{a + QStringLiteral("=a"), mine}));
            QCOMPARE(log.warnings(), QStringList{});
            QVERIFY(QFile::remove(mHome + QStringLiteral("/Workspace/") + a));
        }
        QCOMPARE(QJsonDocument::fromJson(readAll(path)).array(), QJsonArray{a});

        // Kept again: the removed workspace stays away, and one put beside the program since
        // is brought.
        fill(mProgram + QStringLiteral("/Workspace"), {b + QStringLiteral("=b")});
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")), (QStringList{mine, b + QStringLiteral("=b")}));
    }

    // The staging folder a start broken off left goes by what the program puts there, never
    // recursively: in the mode folders the copies and the scratch files of copies broken
    // off, then those folders, then the staging folder. A file or a folder a person put
    // there, at its top or in a mode folder, stays with the folders that hold it, and is said
    // once; so does a link under its name, with all it leads to. While it stands nothing is
    // brought (the copies would be staged beside it); once it is gone, the next start brings
    // them.
    void theStagingFolderGoesByWhatTheProgramPutsThere_data()
    {
        QTest::addColumn<QStringList>("left"); // what stands in the staging folder ("@link": it is a link)
        QTest::addColumn<QStringList>("kept"); // what stays in it
        QTest::addColumn<QString>("why");      // said once, or nothing
        const QString old = QStringLiteral("R75/Live/R75_Live_Old.ini=old");
        const QString broken = QStringLiteral("R75/Prof/.R75_Prof_B.ini.deckhand~AbC123=part");
        const auto holds = [](const char* what) {
            return QStringLiteral("it holds %1, which the program does not put there").arg(QLatin1String(what));
        };
        QTest::newRow("copies of a start broken off") << QStringList{old, broken} << QStringList{} << QString();
        QTest::newRow("a person's file at its top") << QStringList{old, broken, QStringLiteral("notes.txt=mine")}
                                                    << QStringList{"notes.txt=mine"} << holds("notes.txt");
        QTest::newRow("a person's file in a mode folder")
            << QStringList{old, QStringLiteral("R75/Live/notes.txt=mine")}
            << QStringList{"R75/", "R75/Live/", "R75/Live/notes.txt=mine"} << holds("R75/Live/notes.txt");
        QTest::newRow("a person's folder beside the mode folders")
            << QStringList{broken, QStringLiteral("R75/Other/R75_Live_X.ini=mine")}
            << QStringList{"R75/", "R75/Other/", "R75/Other/R75_Live_X.ini=mine"} << holds("R75/Other");
        QTest::newRow("a link to a person's folder")
            << QStringList{"@link"} << QStringList{} << QStringLiteral("a link");
    }

    void theStagingFolderGoesByWhatTheProgramPutsThere()
    {
        QFETCH(QStringList, left);
        QFETCH(QStringList, kept);
        QFETCH(QString, why);
        const QString mine = QStringLiteral("R75/Mble/R75_Mble_Mine.ini=mine");
        const QString a = QStringLiteral("R75/Live/R75_Live_A.ini=a");
        useHome({mine});
        fill(mProgram + QStringLiteral("/Workspace"), {a});
        const QString partial = mHome + QStringLiteral("/Workspace.partial");
        const QString person = mInstall + QStringLiteral("/person");
        fill(person, {QStringLiteral("a.txt=a"), QStringLiteral("b.ini=[b]")});
        if (left == QStringList{"@link"})
            makeLink(person, partial);
        else
            fill(partial, left);
        const QStringList personBefore = snapshot(person);

        LogCapture log;
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(snapshot(person), personBefore);
        const QStringList said =
            why.isEmpty() ? QStringList()
                          : QStringList{QStringLiteral("WorkspaceHome::prepare //left %1 (%2)").arg(partial, why)};
        if (why.isEmpty()) {
            QVERIFY(!QFileInfo::exists(partial));
            QCOMPARE(files(mHome + QStringLiteral("/Workspace")), (QStringList{a, mine}));
            QCOMPARE(log.warnings(), said);
            return;
        }
        if (left == QStringList{"@link"})
            QCOMPARE(linkText(partial), person);
        else
            QCOMPARE(snapshot(partial), kept);
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")), QStringList{mine});
        QCOMPARE(log.warnings(), said);
        // Said once in the run.
        log.clear();
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(log.warnings(), QStringList());

        // The person takes their things away: the next start brings the workspace.
        if (left == QStringList{"@link"})
            QVERIFY(QFile::remove(partial));
        else
            QVERIFY(QDir(partial).removeRecursively());
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")), (QStringList{a, mine}));
        QVERIFY(!QFileInfo::exists(partial));
        QCOMPARE(snapshot(person), personBefore);
    }

    // A "Workspace" link in the data folder that points nowhere and that the program did not
    // make (an absolute link to a drive not mounted now, a relative one that names no folder
    // beside the program either) stays as it is, is logged, and nothing is copied through it
    // or in its place; the record is not touched. Once the drive is there again, the
    // workspaces are brought through the link.
    void aLinkThatPointsNowhereStays_data()
    {
        QTest::addColumn<QString>("text"); // of the link; "@drive": absolute, into the mount point
        QTest::newRow("an absolute link to a drive not mounted") << "@drive";
        QTest::newRow("a relative link that names nothing beside the program") << "../../../unplugged/Workspace";
        QTest::newRow("a relative link that names a file beside the program") << "notes.txt";
    }

    void aLinkThatPointsNowhereStays()
    {
        QFETCH(QString, text);
        const QString drive = TestEnvironment::root() + QStringLiteral("/drive%1").arg(mCounter);
        QVERIFY(QDir().mkpath(drive)); // the mount point, empty while the drive is not mounted
        if (text == QLatin1String("@drive"))
            text = drive + QStringLiteral("/Workspace");
        writeAll(mProgram + QStringLiteral("/notes.txt"), "notes");
        fill(mProgram + QStringLiteral("/Workspace"), {QStringLiteral("R75/Live/R75_Live_A.ini=a")});
        writeAll(mHome + QStringLiteral("/Workspace-brought-over.json"), "[]");
        const QString link = mHome + QStringLiteral("/Workspace");
        makeLink(text, link);
        const QStringList homeBefore = snapshot(QFileInfo(mHome).absolutePath());
        const QStringList programSide = snapshot(mInstall);

        LogCapture log;
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(
            log.warnings(),
            QStringList{QStringLiteral("WorkspaceHome::prepare //left %1 (a link that points nowhere)").arg(link)});
        QCOMPARE(linkText(link), text);
        QCOMPARE(snapshot(QFileInfo(mHome).absolutePath()), homeBefore);
        QCOMPARE(snapshot(drive), QStringList{});
        QCOMPARE(snapshot(mInstall), programSide);

        if (text != drive + QStringLiteral("/Workspace"))
            return;
        // The drive is mounted again.
        QVERIFY(QDir().mkpath(text));
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(readAll(text + QStringLiteral("/R75/Live/R75_Live_A.ini")), QByteArray("a"));
        QCOMPARE(linkText(link), text);
    }

    // No kill at any moment of a bring-over loses a workspace. A start is killed just before
    // each of its calls that change the data folder in turn (each open to write, write, flush,
    // mode change, folder made, rename, link and removal), until one runs to its end; the
    // plain start after it finds each workspace beside the program in
    // the data folder, byte for byte, and no staging folder; one the user removed there stays
    // away, whether removed before the start that was killed or after the plain start. A copy
    // that cannot take its place (a file stands where its mode folder must be) is said, and
    // brought at the first start where it can be.
    void aStartKilledAtAnyStepLosesNothing_data()
    {
        QTest::addColumn<bool>("later");   // a start after the first, files added beside the program since
        QTest::addColumn<bool>("blocked"); // one of those cannot take its place
        QTest::newRow("the first start") << false << false;
        QTest::newRow("a later start") << true << false;
        QTest::newRow("a later start, a copy that cannot take its place") << true << true;
    }

    void aStartKilledAtAnyStepLosesNothing()
    {
        if (startAloneHere())
            return;
        QFETCH(bool, later);
        QFETCH(bool, blocked);
        const auto nameOf = [](const QString& entry) { return entry.section(QLatin1Char('='), 0, 0); };
        const QString a = QStringLiteral("R75/Live/R75_Live_A.ini=[Input_IN1]\nGain=26\n");
        const QString b = QStringLiteral("R75/Prof/R75_Prof_B.ini=b");
        const QString curve = QStringLiteral("R75/Prof/EQ_HP_EQSourceFile.csv=20,0\n20000,0\n");
        const QString mobile = QStringLiteral("R75/Mble/R75_Mble_Added.ini=added");
        const QString zt40 = QStringLiteral("ZT40/Prof/ZT40_Prof_Added.ini=added too");
        const QString blocker = QStringLiteral("ZT40=a file"); // where the ZT40 folder must be
        fill(mProgram + QStringLiteral("/Workspace"), {a, b, curve});
        // What the killed start should bring, and the workspace the user removes after it.
        QStringList expected = later ? QStringList{b, curve, mobile, zt40} : QStringList{a, b, curve};
        expected.sort();
        const QString removedAfter = later ? mobile : a;
        QStringList blockedThen = expected;
        blockedThen.removeOne(zt40);
        blockedThen << blocker;
        blockedThen.sort();

        QStringList killedAt;
        for (int count = 1;; ++count) {
            QVERIFY2(count < 1000, "the start did not end");
            const QString home = TestEnvironment::root() + QStringLiteral("/killed%1-%2/home").arg(mCounter).arg(count);
            const QString workspace = home + QStringLiteral("/Workspace");
            WorkspaceHome::setFolder(home);
            if (later) {
                for (const QString& entry : {mobile, zt40})
                    QFile::remove(mProgram + QStringLiteral("/Workspace/") + nameOf(entry));
                QCOMPARE(WorkspaceHome::prepare(mProgram), home);
                QVERIFY(QFile::remove(workspace + QLatin1Char('/') + nameOf(a)));
                fill(mProgram + QStringLiteral("/Workspace"), {mobile, zt40});
            }
            if (blocked)
                fill(workspace, {blocker});
            const QStringList programSide = snapshot(mInstall);

            const QString step = startSignalledAt(mProgram, home, home, count);
            QVERIFY2(!step.startsWith(QLatin1Char('?')), qPrintable(step));
            if (step.isEmpty())
                break;
            killedAt << step;
            const QByteArray where = QStringLiteral("killed before call %1 (%2)").arg(count).arg(step).toUtf8();

            LogCapture log;
            QVERIFY2(WorkspaceHome::prepare(mProgram) == home, where.constData());
            const QStringList found = files(workspace);
            QVERIFY2(found == (blocked ? blockedThen : expected),
                     (where + ": " + found.join(QLatin1String(", ")).toUtf8()).constData());
            QVERIFY2(!QFileInfo::exists(home + QStringLiteral("/Workspace.partial")), where.constData());
            const QStringList said = blocked ? QStringList{QStringLiteral("WorkspaceHome::prepare //cannot copy "
                                                                          "%1/Workspace/%2 to %3/%2")
                                                               .arg(mProgram, nameOf(zt40), workspace)}
                                             : QStringList{};
            QVERIFY2(log.warnings() == said,
                     (where + ": " + log.warnings().join(QLatin1Char('\n')).toUtf8()).constData());
            QCOMPARE(snapshot(mInstall), programSide);

            if (blocked) {
                QVERIFY(QFile::remove(workspace + QLatin1Char('/') + nameOf(blocker)));
                QCOMPARE(WorkspaceHome::prepare(mProgram), home);
                QVERIFY2(files(workspace) == expected, where.constData());
            }
            QVERIFY(QFile::remove(workspace + QLatin1Char('/') + nameOf(removedAfter)));
            QCOMPARE(WorkspaceHome::prepare(mProgram), home);
            QStringList rest = expected;
            rest.removeOne(removedAfter);
            QVERIFY2(files(workspace) == rest, where.constData());
        }
        // The moments where a kill used to lose the copies were reached: the record taking its
        // name, and the copies taking theirs (the staging folder as a whole the first time,
        // each copy later).
        const QString killedHome = TestEnvironment::root() + QStringLiteral("/killed%1-").arg(mCounter);
        const QRegularExpression recordPlaced(
            QStringLiteral("^rename %1\\d+/home/\\S+ %1\\d+/home/Workspace-brought-over\\.json$")
                .arg(QRegularExpression::escape(killedHome)));
        const QRegularExpression copyPlaced(
            QStringLiteral("^(rename|link) %1\\d+/home/Workspace\\.partial(/\\S+)? %1\\d+/home/Workspace(/\\S+)?$")
                .arg(QRegularExpression::escape(killedHome)));
        const QString calls = killedAt.join(QLatin1Char('\n'));
        QVERIFY2(killedAt.indexOf(recordPlaced) >= 0, qPrintable(calls));
        QVERIFY2(killedAt.indexOf(copyPlaced) > killedAt.indexOf(recordPlaced), qPrintable(calls));
    }

    // A workspace that appears in the data folder while a start brings one of its name (the
    // user saves it, another copy of the program brings it) is never replaced: the start is
    // held just before the copy takes its place, the file is written meanwhile, and it stays
    // as written, then and at the next start.
    void aWorkspaceThatAppearsMeanwhileIsKept()
    {
        if (startAloneHere())
            return;
        const QString b = QStringLiteral("R75/Live/R75_Live_B.ini");
        useHome({QStringLiteral("R75/Mble/R75_Mble_Mine.ini=mine")});
        fill(mProgram + QStringLiteral("/Workspace"), {b + QStringLiteral("=beside")});
        const QString target = mHome + QStringLiteral("/Workspace/") + b;

        const QString call = startSignalledAt(mProgram, mHome, target, 1, [&] { writeAll(target, "saved meanwhile"); });
        QVERIFY2(call.startsWith(QLatin1String("rename ")) || call.startsWith(QLatin1String("link ")),
                 qPrintable(call));
        QVERIFY2(call.endsWith(QLatin1Char(' ') + target), qPrintable(call));
        QCOMPARE(readAll(target), QByteArray("saved meanwhile"));

        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(
            files(mHome + QStringLiteral("/Workspace")),
            (QStringList{b + QStringLiteral("=saved meanwhile"), QStringLiteral("R75/Mble/R75_Mble_Mine.ini=mine")}));
        QVERIFY(!QFileInfo::exists(mHome + QStringLiteral("/Workspace.partial")));
    }

    // A start killed before its record lists the copies it staged leaves them whole under
    // their own names: the next start does not move them in, as nothing says they were
    // brought, and brings each workspace as it stands beside the program then.
    void copiesTheRecordDoesNotListAreNotMovedIn_data()
    {
        QTest::addColumn<bool>("later"); // a start after the first
        QTest::newRow("the first start") << false;
        QTest::newRow("a later start") << true;
    }

    void copiesTheRecordDoesNotListAreNotMovedIn()
    {
        if (startAloneHere())
            return;
        QFETCH(bool, later);
        const QString b = QStringLiteral("R75/Live/R75_Live_B.ini");
        const QString mine = QStringLiteral("R75/Mble/R75_Mble_Mine.ini=mine");
        if (later)
            useHome({mine});
        fill(mProgram + QStringLiteral("/Workspace"), {b + QStringLiteral("=before")});
        const QString record = mHome + QStringLiteral("/Workspace-brought-over.json");

        // Killed as the record is about to take its name.
        const QString call = startSignalledAt(mProgram, mHome, record, 1);
        QVERIFY2(call.startsWith(QLatin1String("rename ")) && call.endsWith(QLatin1Char(' ') + record),
                 qPrintable(call));
        QCOMPARE(readAll(mHome + QStringLiteral("/Workspace.partial/") + b), QByteArray("before"));

        // Changed beside the program before the next start.
        writeAll(mProgram + QStringLiteral("/Workspace/") + b, "changed");
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QStringList expected{b + QStringLiteral("=changed")};
        if (later)
            expected << mine;
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")), expected);
        QVERIFY(!QFileInfo::exists(mHome + QStringLiteral("/Workspace.partial")));
        QCOMPARE(QJsonDocument::fromJson(readAll(record)).array(), QJsonArray{b});
    }

    // A copy has its source's permissions less those the user's file mask takes away, as a
    // copy the user makes; its owner may read and write it, as the program saves into it.
    // Alike at the first start and at a later one.
    void copiesHaveTheirSourcesPermissions_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("expected");
        QTest::newRow("readable by all") << 0644 << 022 << 0644;
        QTest::newRow("the owner's alone") << 0600 << 022 << 0600;
        QTest::newRow("shared with the group") << 0664 << 002 << 0664;
        QTest::newRow("writable by all, a usual mask") << 0666 << 022 << 0644;
        QTest::newRow("a private mask") << 0644 << 077 << 0600;
        QTest::newRow("read-only") << 0444 << 022 << 0644;
        QTest::newRow("executable") << 0755 << 022 << 0755;
    }

    void copiesHaveTheirSourcesPermissions()
    {
        QFETCH(int, source);
        QFETCH(int, mask);
        QFETCH(int, expected);
        const QString first = QStringLiteral("/Workspace/R75/Live/R75_Live_First.ini");
        const QString later = QStringLiteral("/Workspace/R75/Live/R75_Live_Later.ini");
        const mode_t previous = ::umask(mode_t(mask));
        const auto restore = qScopeGuard([previous] { ::umask(previous); });
        const auto modeOf = [](const QString& path) {
            struct stat status;
            return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
        };

        for (const QString& name : {first, later}) {
            writeAll(mProgram + name, "content");
            QCOMPARE(::chmod(QFile::encodeName(mProgram + name).constData(), mode_t(source)), 0);
            QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
            QCOMPARE(readAll(mHome + name), QByteArray("content"));
            QCOMPARE(QString::number(modeOf(mHome + name), 8), QString::number(expected, 8));
        }
    }

    // A workspace whose name is not valid UTF-8 has no path the program can open: it is left
    // and logged, and the others are brought.
    void aNameThatIsNotUtf8IsLogged()
    {
        const QString live = mProgram + QStringLiteral("/Workspace/R75/Live");
        fill(mProgram + QStringLiteral("/Workspace"), {QStringLiteral("R75/Live/R75_Live_A.ini=a")});
        const QByteArray raw = QFile::encodeName(live) + "/R75_Live_\xff.ini";
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);

        LogCapture log;
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(files(mHome + QStringLiteral("/Workspace")), QStringList{"R75/Live/R75_Live_A.ini=a"});
        QCOMPARE(log.warnings(), QStringList{QStringLiteral("WorkspaceHome::prepare //left %1/R75_Live_%2.ini (a name "
                                                            "that is not valid UTF-8)")
                                                 .arg(live, QChar(QChar::ReplacementCharacter))});
    }

    // Where the folder beside the program is on another file system, it is copied alike.
    void workspacesOnAnotherFileSystemAreCopied()
    {
        const QString shm = QStringLiteral("/dev/shm");
        if (!QFileInfo(shm).isDir() || !QFileInfo(shm).isWritable())
            QSKIP("no second file system for the program folder");
        const QString program = shm + QStringLiteral("/deckhand-home-test-%1").arg(QCoreApplication::applicationPid());
        QDir(program).removeRecursively();
        writeAll(program + "/Workspace/R75/Live/R75_Live_Studio.ini", "beside");
        QCOMPARE(WorkspaceHome::prepare(program), mHome);
        QCOMPARE(readAll(mHome + "/Workspace/R75/Live/R75_Live_Studio.ini"), QByteArray("beside"));
        QCOMPARE(readAll(program + "/Workspace/R75/Live/R75_Live_Studio.ini"), QByteArray("beside"));
        QVERIFY(!QFileInfo::exists(mHome + "/Workspace.partial"));
        QDir(program).removeRecursively();
    }

    // A data folder that cannot be made (a file stands in its way): the program's folder is
    // used as before.
    void withoutADataFolderTheProgramFolderIsUsed()
    {
        writeAll(TestEnvironment::root() + "/blocked", "a file");
        WorkspaceHome::setFolder(TestEnvironment::root() + "/blocked/home");
        writeAll(mProgram + "/Workspace/R75/Live/R75_Live_Studio.ini", "beside");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("WorkspaceHome::prepare //cannot make .*")));
        QCOMPARE(WorkspaceHome::prepare(mProgram), mProgram);
        QCOMPARE(readAll(mProgram + "/Workspace/R75/Live/R75_Live_Studio.ini"), QByteArray("beside"));
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstWorkspaceHome)
#include "tst_WorkspaceHome.moc"
