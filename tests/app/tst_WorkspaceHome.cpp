#include "support/TestMain.h"

#include "app/AppSettingsSubject.h"
#include "app/WorkspaceHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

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
} // namespace

// Where the application keeps its workspaces, and how the workspaces an earlier version
// kept beside the program reach it.
class TstWorkspaceHome : public QObject
{
    Q_OBJECT

private:
    int mCounter = 0;
    QString mProgram;
    QString mHome;

private slots:
    void init()
    {
        // A program folder and a home of their own per test.
        ++mCounter;
        mProgram = TestEnvironment::root() + QStringLiteral("/program%1").arg(mCounter);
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

    // Workspaces beside the program are brought over once, whole; workspaces already in the
    // data folder are never replaced by them.
    void earlierWorkspacesAreBroughtOverOnce_data()
    {
        QTest::addColumn<bool>("besideProgram");
        QTest::addColumn<bool>("alreadyHome");
        QTest::addColumn<QByteArray>("expected"); // the Live workspace found at home afterwards
        QTest::addColumn<bool>("leftBeside");     // the folder beside the program still there
        QTest::newRow("first start after an update") << true << false << QByteArray("beside") << false;
        QTest::newRow("nothing beside the program") << false << false << QByteArray() << false;
        QTest::newRow("brought over before") << true << true << QByteArray("home") << true;
        QTest::newRow("only at home") << false << true << QByteArray("home") << false;
    }

    void earlierWorkspacesAreBroughtOverOnce()
    {
        QFETCH(bool, besideProgram);
        QFETCH(bool, alreadyHome);
        QFETCH(QByteArray, expected);
        QFETCH(bool, leftBeside);
        const QString live = QStringLiteral("/Workspace/R75/Live/R75_Live_Studio.ini");
        const QString prof = QStringLiteral("/Workspace/R75/Prof/EQ_HP_EQSourceFile.csv");
        if (besideProgram) {
            writeAll(mProgram + live, "beside");
            writeAll(mProgram + prof, "curve");
        }
        if (alreadyHome)
            writeAll(mHome + live, "home");

        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(readAll(mHome + live), expected);
        if (besideProgram && !alreadyHome)
            QCOMPARE(readAll(mHome + prof), QByteArray("curve"));
        QCOMPARE(QFileInfo::exists(mProgram + "/Workspace"), leftBeside);
        if (leftBeside)
            QCOMPARE(readAll(mProgram + live), QByteArray("beside"));
        QVERIFY(!QFileInfo::exists(mHome + "/Workspace.partial"));

        // A second start changes nothing.
        QCOMPARE(WorkspaceHome::prepare(mProgram), mHome);
        QCOMPARE(readAll(mHome + live), expected);
    }

    // Where the folder cannot be moved (another file system), it is copied whole.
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
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("WorkspaceHome::prepare //cannot make .*")));
        QCOMPARE(WorkspaceHome::prepare(mProgram), mProgram);
        QCOMPARE(readAll(mProgram + "/Workspace/R75/Live/R75_Live_Studio.ini"), QByteArray("beside"));
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstWorkspaceHome)
#include "tst_WorkspaceHome.moc"
