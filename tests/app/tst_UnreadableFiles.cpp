#include "support/BytesRead.h"
#include "support/TestMain.h"
#include "support/TestUser.h"
#include "support/UnreadableFile.h"
#include "support/preload/ReadFailure.h"

#include "app/AppSettingsSubject.h"
#include "app/AutoStartManager.h"
#include "app/IniText.h"
#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// A file that is there but cannot be read (no right to read it, a disk that answers its
// reads with an error, a pipe in its place, a file larger than a kept file may be) is never
// written over, nor taken for a file with nothing in it, nor waited for: the settings run on
// their defaults and say so once, a workspace is not opened, and an export, an import or a
// checksum of it fails.
namespace {
const char* const kUnreadable = "DECKHAND_TEST_UNREADABLE";

class Strip : public WorkspaceObserver
{
public:
    explicit Strip(const QString& group) { mGroupName = group; }
    void loadFromWorkspace() override {}
};

QByteArray readAll(const QString& path)
{
    return UnreadableFile::readPast(path);
}

bool writeAll(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QByteArray header(const char* date)
{
    return "[ConfigFileHeader]\nDeviceName=R75_Live\nCreateUser=alice\nCreateDate=" + QByteArray(date) + "\n";
}
} // namespace

class TstUnreadableFiles : public QObject
{
    Q_OBJECT

private:
    WorkspaceSubject& store = WorkspaceSubject::instance();
    QString mRoot;
    int mCounter = 0;

    QString path(const QString& name) const { return mRoot + QStringLiteral("/R75_Live_") + name + ".ini"; }

    // Writes a settings file a user keeps, runs this test again in a child as role (its mode
    // 0200 first where locked), and checks that the child ended well, that the file is left
    // byte for byte and that nothing stands beside it (no scratch copy was begun); said takes
    // what the child logged.
    void runSettingsChild(const QString& role, bool locked, QByteArray* said)
    {
        const QString file = AppSettingsSubject::filePath();
        const QByteArray before = "[General]\nLanguage=Chinese\nResetFlag=6\nScaleFactor=1.75\n\n"
                                  "[R75]\nR75_Live_Workspace=Desk\nKeptByHand=yes\n";
        QVERIFY(writeAll(file, before));
        if (locked)
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0200), 0);
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        TestEnvironment::startAgain(child, role, {TestEnvironment::currentTestCase()});
        const bool ended = child.waitForFinished(120000);
        *said = child.readAll();
        ::chmod(QFile::encodeName(file).constData(), 0600);
        QVERIFY(ended);
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, said->constData());
        QCOMPARE(readAll(file), before);
        QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(file).fileName()});
    }

    static void addCauses()
    {
        QTest::addColumn<QString>("cause");
        for (const auto& [name, cause] : UnreadableFile::causes())
            QTest::newRow(qPrintable(name)) << cause;
    }

    // "Desk" (gain 1), "Gone" (gain 2, the file made unreadable) and "Other" (gain 3).
    void writeWorkspaces()
    {
        QVERIFY(writeAll(path("Desk"), header("2020-02-02 02:02:02") + "[Input_IN1]\nGain=1\n"));
        QVERIFY(writeAll(path("Gone"), header("2020-02-02 02:02:03") + "[Input_IN1]\nGain=2\n"));
        QVERIFY(writeAll(path("Other"), header("2020-02-02 02:02:04") + "[Input_IN1]\nGain=3\n"));
    }

    static void expectUnreadableSaid(const char* name)
    {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("WorkspaceSubject //cannot read .*R75_Live_%1\\.ini: .*"
                                                               "it is not opened and its file is left as it is")
                                                    .arg(QLatin1String(name))));
    }

private slots:
    void init()
    {
        mRoot = QDir::current().absoluteFilePath(QStringLiteral("Workspace/U%1/Live").arg(++mCounter));
        store.clearObservers().setWorkspaceInfo(QStringLiteral("R75"), mRoot, QStringLiteral("R75_Live_"));
    }

    // The settings file read in a run of its own (the settings are read once a run): the
    // defaults are used, nothing is written to the file, the failure is logged once and
    // handed to one window once, and a change is not reported as kept.
    void settingsFileIsLeftAsItIs_data() { addCauses(); }

    void settingsFileIsLeftAsItIs()
    {
        QFETCH(QString, cause);
        const QString file = AppSettingsSubject::filePath();
        if (qEnvironmentVariable("DECKHAND_TEST_ROLE") == QLatin1String("settings")) {
            std::unique_ptr<UnreadableFile> failing;
            if (cause != QLatin1String("mode"))
                failing = std::make_unique<UnreadableFile>(file, cause);
            QCOMPARE(AppSettingsSubject::language(), QStringLiteral("English"));
            QCOMPARE(AppSettingsSubject::scaleFactor(), AppSettingsSubject::DefaultScaleFactor);
            QVERIFY(!AppSettingsSubject::contains(QStringLiteral("R75/R75_Live_Workspace")));
            QVERIFY(AppSettingsSubject::instance().initialiseSettings());
            AppSettingsSubject::setValue(QStringLiteral("ScaleFactor"), 2.0);
            QVERIFY(!AppSettingsSubject::saveStore());
            QString why;
            QVERIFY(AppSettingsSubject::takeReadFailure(&why));
            QVERIFY(!why.isEmpty());
            QVERIFY(!AppSettingsSubject::takeReadFailure(&why));
            // Kept in memory for this run.
            QCOMPARE(AppSettingsSubject::scaleFactor(), 2.0f);
            return;
        }
        if (!UnreadableFile::causeHolds(cause))
            QSKIP(TestUser::whyPermissionsDoNotHold());
        QByteArray said;
        runSettingsChild(QStringLiteral("settings"), cause == QLatin1String("mode"), &said);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(said.count("AppSettingsSubject //cannot read"), 1);
        QCOMPARE(said.count("not written at the end"), 0);
    }

    // The settings file, read at the start of a run of its own, made unreadable while it runs
    // (its mode, or its reads failing) and left so until the run's end: a change of the
    // settings, and the end of the run, leave it as it is, and the failed write is told once.
    void settingsTurnedUnreadableAreNotWrittenOver_data() { addCauses(); }

    void settingsTurnedUnreadableAreNotWrittenOver()
    {
        QFETCH(QString, cause);
        const QString file = AppSettingsSubject::filePath();
        if (qEnvironmentVariable("DECKHAND_TEST_ROLE") == QLatin1String("settings in the run")) {
            QCOMPARE(AppSettingsSubject::scaleFactor(), 1.75f);
            QSignalSpy notSaved(&AppSettingsSubject::instance(), &AppSettingsSubject::settingsNotSaved);
            if (cause == QLatin1String("mode"))
                QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0200), 0);
            else
                deckhand_fail_reads_below(QFile::encodeName(QFileInfo(file).canonicalFilePath()).constData(), EIO);
            AppSettingsSubject::setValue(QStringLiteral("ScaleFactor"), 2.0);
            QVERIFY(!AppSettingsSubject::saveStore());
            QCOMPARE(notSaved.count(), 1);
            QVERIFY(notSaved.at(0).at(1).toString().contains(QStringLiteral("cannot read")));
            // Kept in memory for this run.
            QCOMPARE(AppSettingsSubject::scaleFactor(), 2.0f);
            return;
        }
        if (!UnreadableFile::causeHolds(cause))
            QSKIP(TestUser::whyPermissionsDoNotHold());
        QByteArray said;
        runSettingsChild(QStringLiteral("settings in the run"), false, &said);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(said.count("AppSettingsSubject //cannot save"), 1);
        QCOMPARE(said.count("AppSettingsSubject //cannot read"), 0);
    }

    // A run on the default settings, because the settings file cannot be read, leaves the
    // auto-start entry as the user's settings left it: none is written where the file says
    // the program does not start at log-on, though the default says it does, and one there
    // is not removed when the setting is switched off in that run. Said once in the log.
    void autoStartEntryIsLeftOnDefaults_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("entryThere");
        for (const auto& [name, cause] : {std::pair{"mode 0200", "mode"}, std::pair{"a read error", "error"}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, no entry, the default applied").arg(QLatin1String(name))))
                << QString::fromLatin1(cause) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, an entry, switched off").arg(QLatin1String(name))))
                << QString::fromLatin1(cause) << true;
        }
    }

    void autoStartEntryIsLeftOnDefaults()
    {
        QFETCH(QString, cause);
        QFETCH(bool, entryThere);
        const QString file = AppSettingsSubject::filePath();
        const QString entry = AutoStartManager::entryPath();
        if (qEnvironmentVariable("DECKHAND_TEST_ROLE") == QLatin1String("auto-start")) {
            if (cause != QLatin1String("mode"))
                deckhand_fail_reads_below(QFile::encodeName(QFileInfo(file).canonicalFilePath()).constData(), EIO);
            // As a window applies the setting, and as the user switches it.
            const bool on = AppSettingsSubject::autoStartOnBoot();
            QVERIFY(on);
            QVERIFY(!AppSettingsSubject::readFailure().isEmpty());
            AutoStartManager::instance().setAutoStart(entryThere ? false : on);
            AutoStartManager::instance().setAutoStart(!entryThere);
            return;
        }
        if (!UnreadableFile::causeHolds(cause))
            QSKIP(TestUser::whyPermissionsDoNotHold());
        const QByteArray before = "[General]\nAutoStartOnBoot=false\nResetFlag=6\n";
        QVERIFY(writeAll(file, before));
        const QByteArray kept = "[Desktop Entry]\nType=Application\nName=kept by the user\n";
        QFile::remove(entry);
        if (entryThere)
            QVERIFY(writeAll(entry, kept));
        if (cause == QLatin1String("mode"))
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0200), 0);
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        TestEnvironment::startAgain(child, QStringLiteral("auto-start"), {TestEnvironment::currentTestCase()});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray said = child.readAll();
        ::chmod(QFile::encodeName(file).constData(), 0600);
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, said.constData());
        QCOMPARE(QFileInfo::exists(entry), entryThere);
        if (entryThere)
            QCOMPARE(readAll(entry), kept);
        QCOMPARE(said.count("AutoStartManager::setAutoStart //the settings could not be read"), 1);
        QCOMPARE(readAll(file), before);
        QFile::remove(entry);
    }

    // A workspace chosen whose file cannot be read is not opened, in either edit mode: the
    // workspace bound stays bound, the file keeps its bytes, and it is said once.
    void unreadableWorkspaceIsNotOpened_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<WorkspaceSubject::EditMode>("mode");
        for (const auto& [name, mode] : {std::pair{"auto-save", WorkspaceSubject::EditMode::SaveAsYouGo},
                                         std::pair{"save on request", WorkspaceSubject::EditMode::SaveOnRequest}}) {
            for (const auto& [row, cause] : UnreadableFile::causes())
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(row, QLatin1String(name)))) << cause << mode;
        }
    }

    void unreadableWorkspaceIsNotOpened()
    {
        QFETCH(QString, cause);
        QFETCH(WorkspaceSubject::EditMode, mode);
        if (!UnreadableFile::causeHolds(cause))
            QSKIP(TestUser::whyPermissionsDoNotHold());
        writeWorkspaces();
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        store.modifyWorkspace(QStringLiteral("Desk"), mode);
        const QByteArray gone = readAll(path("Gone"));
        QSignalSpy told(&store, &WorkspaceSubject::workspaceUnreadable);
        {
            UnreadableFile failing(path("Gone"), cause);
            expectUnreadableSaid("Gone");
            store.modifyWorkspace(QStringLiteral("Gone"), mode);
            QCOMPARE(told.count(), 1);
            QCOMPARE(told.at(0).at(0).toString(), QFileInfo(path("Gone")).absoluteFilePath());
            QVERIFY(!told.at(0).at(1).toString().isEmpty());
            QCOMPARE(QFileInfo(store.filePath()).fileName(), QStringLiteral("R75_Live_Desk.ini"));
            QCOMPARE(strip.loadValue(QStringLiteral("Gain")).toInt(), 1);
            // A change goes to the workspace that stays.
            strip.saveValue(QStringLiteral("Gain"), 5);
            QVERIFY(store.settle());
            // The list shows it as a file it cannot take: first, with no date.
            QCOMPARE(store.listWorkspaces(), (QStringList{"Gone", "Desk", "Other"}));
        }
        QCOMPARE(readAll(path("Gone")), gone);
        store.modifyWorkspace(QStringLiteral("Other"), mode);
        QVERIFY(store.settle());
        QCOMPARE(readAll(path("Gone")), gone);
        QCOMPARE(told.count(), 1);
        // Readable again, it opens.
        store.modifyWorkspace(QStringLiteral("Gone"), mode);
        QCOMPARE(strip.loadValue(QStringLiteral("Gain")).toInt(), 2);
        store.removeObserver(&strip);
    }

    // The bound workspace's file made unreadable, replaced from outside by one that cannot be
    // read or left in its place with only its mode changed (which leaves its size and times as
    // they were): what calls for a write of it (a change, another workspace chosen, the edit
    // mode switched) leaves it as it is and is told as a write that failed. In place, a change
    // is made first, as a file nobody changed is not written without one.
    void boundFileTurnedUnreadableIsNotWrittenOver_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("replaced");
        for (const bool replaced : {true, false}) {
            const QString where = replaced ? QString() : QStringLiteral(", in place");
            for (const char* way : {"a change", "another workspace chosen", "the edit mode switched"}) {
                for (const auto& [row, cause] : UnreadableFile::causes()) {
                    // In place, only what leaves the file's size and times as they were.
                    if (!replaced && cause != QLatin1String("mode") && cause != QLatin1String("error"))
                        continue;
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2%3").arg(row, QLatin1String(way), where)))
                        << cause << QString::fromLatin1(way) << replaced;
                }
            }
        }
    }

    void boundFileTurnedUnreadableIsNotWrittenOver()
    {
        QFETCH(QString, cause);
        QFETCH(QString, way);
        QFETCH(bool, replaced);
        if (!UnreadableFile::causeHolds(cause))
            QSKIP(TestUser::whyPermissionsDoNotHold());
        writeWorkspaces();
        Strip strip(QStringLiteral("Input_IN1"));
        store.addObserver(&strip);
        store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode::SaveAsYouGo);
        QVERIFY(store.settle());
        QByteArray outside = readAll(path("Desk"));
        if (replaced) {
            // Replaced from outside (a new file in its place), then unreadable.
            outside = header("2021-01-01 01:01:01") + "[Input_IN1]\nGain=9\n[Input_IN2]\nGain=8\n";
            QVERIFY(writeAll(path("Desk") + ".new", outside));
            QCOMPARE(::rename(QFile::encodeName(path("Desk") + ".new").constData(),
                              QFile::encodeName(path("Desk")).constData()),
                     0);
        }
        QSignalSpy notSaved(&store, &WorkspaceSubject::workspaceNotSaved);
        {
            UnreadableFile failing(path("Desk"), cause);
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("WorkspaceSubject //cannot save .*Desk.*")));
            if (!replaced || way == QLatin1String("a change"))
                strip.saveValue(QStringLiteral("Gain"), 4);
            if (way == QLatin1String("a change")) {
                QVERIFY(!store.settle());
            } else if (way == QLatin1String("another workspace chosen")) {
                store.modifyWorkspace(QStringLiteral("Other"), WorkspaceSubject::EditMode::SaveAsYouGo);
            } else {
                store.modifyWorkspacePreprocessing(WorkspaceSubject::EditMode::SaveOnRequest);
            }
            QCOMPARE(notSaved.count(), 1);
        }
        QCOMPARE(readAll(path("Desk")), outside);
        store.removeObserver(&strip);
        store.modifyWorkspace(QStringLiteral("Other"), WorkspaceSubject::EditMode::SaveAsYouGo);
        QVERIFY(store.settle());
    }

    // The list reads of each file no more than its date needs: a file far larger than its
    // header only as far as the header's line, one larger than a kept file may be not at all
    // (it stands first, undated, as a file that cannot be read), and a pipe is not waited for.
    // A header at the end of a large file is found there.
    void theListReadsAFileOnlyAsFarAsItsDate()
    {
        // 32 MiB whose header comes first; the rest is a hole that costs the disk nothing.
        const QByteArray early = QFile::encodeName(path("Early"));
        QVERIFY(writeAll(path("Early"), header("2020-02-02 02:02:02") + "[Input_IN1]\nGain=1\n"));
        QCOMPARE(::truncate(early.constData(), qint64(32) << 20), 0);
        QVERIFY(writeAll(path("Small"), header("2021-01-01 01:01:01")));
        QVERIFY(writeAll(path("Huge"), header("2019-01-01 01:01:01")));
        QCOMPARE(::truncate(QFile::encodeName(path("Huge")).constData(), IniText::MaxFileBytes + 1), 0);
        QCOMPARE(::mkfifo(QFile::encodeName(path("Pipe")).constData(), 0600), 0);
        const qint64 before = bytesReadSoFar();
        QVERIFY(before >= 0);
        QCOMPARE(store.listWorkspaces(), (QStringList{"Huge", "Pipe", "Early", "Small"}));
        const qint64 read = bytesReadSoFar() - before;
        QVERIFY2(read < (1 << 20), qPrintable(QStringLiteral("%1 bytes read").arg(read)));

        // Its header after 32 MiB of a hole.
        {
            QFile late(path("Late"));
            QVERIFY(late.open(QIODevice::WriteOnly));
            QVERIFY(late.seek(qint64(32) << 20));
            const QByteArray text = "\n" + header("2018-01-01 01:01:01");
            QCOMPARE(late.write(text), text.size());
        }
        QCOMPARE(store.listWorkspaces(), (QStringList{"Huge", "Pipe", "Late", "Early", "Small"}));
    }

    // An export or an import of a file that cannot be read, and its checksum, fail; nothing
    // is written, and the file keeps its bytes.
    void readsOfAnUnreadableFileFail_data() { addCauses(); }

    void readsOfAnUnreadableFileFail()
    {
        QFETCH(QString, cause);
        if (!UnreadableFile::causeHolds(cause))
            QSKIP(TestUser::whyPermissionsDoNotHold());
        writeWorkspaces();
        store.modifyWorkspace(QStringLiteral("Desk"), WorkspaceSubject::EditMode::SaveAsYouGo);
        const QByteArray gone = readAll(path("Gone"));
        const QString exported = QFileInfo(mRoot).absolutePath() + QStringLiteral("/gone.R75_Live");
        {
            UnreadableFile failing(path("Gone"), cause);
            QString why;
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("exportWorkspace //failed.*")));
            QVERIFY(!store.exportWorkspace(exported, QStringLiteral("Gone"), &why));
            QVERIFY2(why.contains(QStringLiteral("cannot be read")), qPrintable(why));
            QVERIFY(!QFileInfo::exists(exported));

            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("importWorkspace //.*Gone.*")));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("importWorkspace //failed.*")));
            QVERIFY(!store.importWorkspace(path("Gone"), QStringLiteral("Brought")));
            QVERIFY(!QFileInfo::exists(path("Brought")));

            QVERIFY(WorkspaceSubject::checksum(path("Gone")).isNull());
            QVERIFY(WorkspaceSubject::checksumText(path("Gone")).isNull());
        }
        QCOMPARE(readAll(path("Gone")), gone);
        // Readable, the same file gives a checksum, and a file with nothing in it another.
        QVERIFY(!WorkspaceSubject::checksum(path("Gone")).isEmpty());
        QVERIFY(writeAll(path("Empty"), QByteArray()));
        QVERIFY(!WorkspaceSubject::checksum(path("Empty")).isEmpty());
        QVERIFY(WorkspaceSubject::checksum(path("Missing")).isNull());
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstUnreadableFiles)
#include "tst_UnreadableFiles.moc"
