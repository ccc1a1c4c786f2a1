/*
 * Builds a private folder tree for a test process, points its environment and working directory
 * into it, and removes the tree at the end. The constructor has to run before the application
 * object, because Qt picks its platform from the environment at that moment. A child made by
 * startAgain finds the shared root, joins the parent's tree and leaves mRoot empty, which keeps
 * its destructor from deleting that tree. gRoot is set in both cases and serves the static
 * helpers.
 */
#include "support/TestEnvironment.h"

#include "support/TestUser.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QtDebug>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString gRoot;

void setEnv(const char* name, const QString& value)
{
    ::setenv(name, QFile::encodeName(value).constData(), 1);
}

void makeDir(const QString& path, mode_t mode = 0700)
{
    const QByteArray p = QFile::encodeName(path);
    // A folder that already exists is an error too, since the tree has to be new. The umask can
    // take bits from mkdir's mode, so chmod sets the exact ones afterwards.
    if (::mkdir(p.constData(), mode) != 0) {
        std::perror(p.constData());
        std::abort();
    }
    ::chmod(p.constData(), mode);
}

// The offscreen platform's one screen, as large as a desktop monitor (its default is
// 800 x 800, narrower than a device window at the scale 1.5) at its default resolution.
void useOffscreenScreen(const QString& root)
{
    const QString config = root + QStringLiteral("/offscreen-screen.json");
    QFile file(config);
    // A child sharing the root finds the file already there and leaves it untouched.
    if (!file.exists() && file.open(QIODevice::WriteOnly)) {
        file.write(R"({"screens": [{"name": "", "x": 0, "y": 0, "width": 2560, "height": 1440,)"
                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
    }
    setEnv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=") + config);
}
} // namespace

TestEnvironment::TestEnvironment()
{
    // Before anything is made, so that what follows belongs to the user the test runs as.
    TestUser::dropRootIfAsked();
    // A child process started by a test joins its parent's world.
    if (const char* shared = std::getenv("DECKHAND_TEST_SHARED_ROOT")) {
        gRoot = QFile::decodeName(shared);
        if (!std::getenv("DECKHAND_TEST_DISPLAY"))
            useOffscreenScreen(gRoot);
        return;
    }
    // Read before TMPDIR is redirected below; an empty value counts as unset and gives /tmp.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/deckhand-test-XXXXXX";
    // mkdtemp replaces the six X in place, so pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    mRoot = QFile::decodeName(pattern.c_str());
    gRoot = mRoot;
    for (const char* sub : {"/home", "/config", "/data", "/cache", "/state", "/runtime", "/tmp", "/work"})
        makeDir(mRoot + QLatin1String(sub));

    setEnv("HOME", mRoot + QStringLiteral("/home"));
    setEnv("XDG_CONFIG_HOME", mRoot + QStringLiteral("/config"));
    setEnv("XDG_DATA_HOME", mRoot + QStringLiteral("/data"));
    setEnv("XDG_CACHE_HOME", mRoot + QStringLiteral("/cache"));
    setEnv("XDG_STATE_HOME", mRoot + QStringLiteral("/state"));
    setEnv("XDG_RUNTIME_DIR", mRoot + QStringLiteral("/runtime"));
    setEnv("TMPDIR", mRoot + QStringLiteral("/tmp"));
    // With DECKHAND_TEST_DISPLAY set, the platform stays as inherited and windows can open on a
    // real screen.
    if (!std::getenv("DECKHAND_TEST_DISPLAY"))
        useOffscreenScreen(mRoot);
    // Relative paths, such as the workspace folders of StripBench, now fall inside the root.
    if (::chdir(QFile::encodeName(mRoot + QStringLiteral("/work")).constData()) != 0) {
        std::perror("chdir");
        std::abort();
    }
}

TestEnvironment::~TestEnvironment()
{
    if (mRoot.isEmpty())
        return;
    if (std::getenv("DECKHAND_KEEP_TEST_DIR")) {
        std::fprintf(stderr, "test folder kept: %s\n", qPrintable(mRoot));
        return;
    }
    QDir(mRoot).removeRecursively();
}

QString TestEnvironment::root()
{
    return gRoot;
}

void TestEnvironment::startAgain(QProcess& child, const QString& role, const QStringList& arguments,
                                 const QHash<QString, QString>& more)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DECKHAND_TEST_SHARED_ROOT"), root());
    env.insert(QStringLiteral("DECKHAND_TEST_ROLE"), role);
    // Inserted last, so an entry of more replaces an inherited variable or one of the two set
    // above.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        env.insert(it.key(), it.value());
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(QDir::currentPath());
    child.start(QCoreApplication::applicationFilePath(), arguments);
}

bool TestEnvironment::passesAgain(const QString& role, const QHash<QString, QString>& more)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    startAgain(child, role, {currentTestCase()}, more);
    // A child still running after 240000 ms makes this false, and is killed when its QProcess is
    // destroyed on return.
    const bool ended = child.waitForFinished(240000);
    const QByteArray said = child.readAll();
    if (!ended || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        qWarning().noquote() << said.right(6000);
        return false;
    }
    return true;
}

QString TestEnvironment::currentTestCase()
{
    QString testCase = QString::fromLatin1(QTest::currentTestFunction());
    // A row "empty" of testLoad gives "testLoad:empty", the form in which Qt Test takes a single
    // row on its command line.
    if (QTest::currentDataTag())
        testCase += QLatin1Char(':') + QString::fromLatin1(QTest::currentDataTag());
    return testCase;
}
