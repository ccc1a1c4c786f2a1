// Save as (and New Workspace) from the R75 Live page's header against the emulated device,
// with the compressor's threshold changed to -20. A copy that cannot be written is not
// opened: the open workspace stays with its values, nothing is sent, the list stays, and
// the user is told. It is staged beside its target, so an unusable temporary folder does
// not stop it. A name whose file exists without being listed is used only once the user
// confirms it, and one whose file the user may not change (read-only) is refused as a
// full disk refuses it. Checked on disk with a reader of its own once the window has gone,
// on screen and in the device's register.
#include "mainwindow/WorkspaceFailureRig.h"

#include "dialogs/MessageBoxWidget8.h"
#include "support/AppSettings.h"
#include "support/FullDisk.h"
#include "support/ModalBoxDriver.h"
#include "support/TestMain.h"
#include "support/TestUser.h"

#include <QPushButton>
#include <QTimer>

using namespace WorkspaceFailureRig;

namespace {

enum class Block
{
    TemporaryFolder,
    FullDisk,
    UnlistedFile,
    // The unlisted file, and the disk full while it is overwritten.
    UnlistedFileDiskFull,
    // The unlisted file is read-only, in a folder that can be written.
    UnlistedReadOnlyFile
};

} // namespace

class TstWorkspaceSaveAs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init() { resetEachTest(); }

    void saveAs_data()
    {
        QTest::addColumn<bool>("autoSave");
        QTest::addColumn<int>("block");
        QTest::addColumn<bool>("saveAs");    // false: New Workspace
        QTest::addColumn<QString>("answer"); // the name-exists box's button, or none
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("copyOpened"); // else the first workspace stays open
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("copy"); // the copy's threshold on disk

        const int temp = int(Block::TemporaryFolder), full = int(Block::FullDisk), unlisted = int(Block::UnlistedFile);
        const int unlistedFull = int(Block::UnlistedFileDiskFull), readOnly = int(Block::UnlistedReadOnlyFile);
        const QString overwrite = QStringLiteral("PushButton1"), close = QStringLiteral("buttonClose");
        const QString failed = QStringLiteral("Save as failed"), notOverwritten = QStringLiteral("Overwrite failed");
        QTest::newRow("save as, temporary folder unusable") << true << temp << true << ""
                                                            << "" << true << "-20"
                                                            << "-20";
        QTest::newRow("save as, disk full") << true << full << true << "" << failed << false << "-20"
                                            << "none";
        QTest::newRow("save as, disk full, auto-save off") << false << full << true << "" << failed << false << "-20"
                                                           << "none";
        QTest::newRow("save as onto an unlisted file, overwritten")
            << true << unlisted << true << overwrite << "" << true << "-20"
            << "-20";
        QTest::newRow("save as onto an unlisted file, overwritten, auto-save off")
            << false << unlisted << true << overwrite << "" << true << "-20"
            << "-20";
        QTest::newRow("save as onto an unlisted file, box closed")
            << true << unlisted << true << close << "" << false << "-20"
            << "-10";
        QTest::newRow("new onto an unlisted file, overwritten")
            << true << unlisted << false << overwrite << "" << true << "-30"
            << "-30";
        QTest::newRow("new onto an unlisted file, box closed")
            << true << unlisted << false << close << "" << false << "-20"
            << "-10";
        QTest::newRow("save as onto an unlisted file, overwritten, disk full")
            << true << unlistedFull << true << overwrite << failed << false << "-20"
            << "-10";
        QTest::newRow("new onto an unlisted file, overwritten, disk full")
            << true << unlistedFull << false << overwrite << notOverwritten << false << "-20"
            << "-10";
        QTest::newRow("new onto an unlisted file, overwritten, disk full, auto-save off")
            << false << unlistedFull << false << overwrite << notOverwritten << false << "-20"
            << "-10";
        QTest::newRow("save as onto an unlisted read-only file, overwritten")
            << true << readOnly << true << overwrite << failed << false << "-20"
            << "-10";
        QTest::newRow("new onto an unlisted read-only file, overwritten")
            << true << readOnly << false << overwrite << notOverwritten << false << "-20"
            << "-10";
    }

    void saveAs()
    {
        QFETCH(bool, autoSave);
        QFETCH(int, block);
        QFETCH(bool, saveAs);
        QFETCH(QString, answer);
        QFETCH(QString, notice);
        QFETCH(bool, copyOpened);
        QFETCH(QString, shown);
        QFETCH(QString, copy);
        if (Block(block) == Block::UnlistedReadOnlyFile && !TestUser::permissionsHold())
            QSKIP(TestUser::whyPermissionsDoNotHold());
        const QString first = rowName(QStringLiteral("A"));
        const QString second = rowName(QStringLiteral("Copy"));
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), autoSave);
        makeLiveWorkspaces({first});
        WorkspaceSubject& store = WorkspaceSubject::instance();
        Rig rig(EmulatedModel::R75, 2);
        QVERIFY(rig.open());
        QCOMPARE(Rig::openName(), first);
        QVERIFY(rig.set(kThreshold, -20));
        QVERIFY(rig.settled());
        const QString key = QLatin1String(kThreshold.key);
        const QString savedFirst = autoSave ? QStringLiteral("-20") : onDisk(livePath(first), key);
        QTRY_COMPARE_WITH_TIMEOUT(onDisk(livePath(first), key), savedFirst, 10000);

        // Another program puts a workspace of that name there after the list was read.
        const bool unlistedFile = Block(block) == Block::UnlistedFile || Block(block) == Block::UnlistedFileDiskFull ||
                                  Block(block) == Block::UnlistedReadOnlyFile;
        if (unlistedFile) {
            QFile foreign(livePath(second));
            QVERIFY(foreign.open(QIODevice::WriteOnly));
            foreign.write("[ConfigFileHeader]\nDeviceName=R75_Live\n[Compressor]\nThreshold=-10\n");
        }
        if (Block(block) == Block::UnlistedReadOnlyFile)
            QVERIFY(QFile::setPermissions(livePath(second), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        rig.device->clearWrittenReports();
        QSignalSpy loads(&store, &WorkspaceSubject::attributeChanged);
        QString seenTitle;
        QString seenDetail;
        QRect asked;
        if (!answer.isEmpty())
            ModalBoxDriver::answer(answer, &asked);
        // Any notice is read and closed, expected or not; the name-exists box is the
        // driver's.
        QTimer notices;
        notices.setInterval(20);
        connect(&notices, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* body = modal ? modal->findChild<MessageBoxWidget8*>() : nullptr;
            if (!body)
                return;
            seenTitle = body->title();
            seenDetail = body->detail();
            if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("PushButtonOk")))
                ok->click();
        });
        notices.start();
        {
            std::unique_ptr<UnusableTemporaryFolder> temp;
            std::unique_ptr<FullDisk> disk;
            if (Block(block) == Block::TemporaryFolder)
                temp = std::make_unique<UnusableTemporaryFolder>();
            else if (Block(block) == Block::FullDisk || Block(block) == Block::UnlistedFileDiskFull)
                disk = std::make_unique<FullDisk>();
            if (!notice.isEmpty())
                QTest::ignoreMessage(QtWarningMsg,
                                     saveAs ? "WorkspaceSubject::fileSaveAs //failed to copy file to target folder"
                                            : "WorkspaceSubject::overwriteWorkspace //failed to copy file to target "
                                              "folder");
            QVERIFY(rig.name(saveAs, second));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
        QVERIFY(rig.settled());

        QCOMPARE(seenTitle, notice);
        // The open workspace was saved all along: nothing said it was not.
        QVERIFY(!rig.window->workspaceNotice());
        // A name whose file exists is used only once the user has been asked.
        QCOMPARE(asked.isValid(), !answer.isEmpty());
        if (!notice.isEmpty())
            QCOMPARE(seenDetail, QDir::toNativeSeparators(QFileInfo(livePath(second)).absoluteFilePath()));
        const QString opened = copyOpened ? second : first;
        QCOMPARE(Rig::openName(), opened);
        QCOMPARE(rig.selector()->currentText(), opened);
        QCOMPARE(rig.listed(), copyOpened ? (QStringList{first, second}) : QStringList{first});
        QCOMPARE(rig.shown(kThreshold), shown);
        QCOMPARE(rig.held(kThreshold), shown);
        if (!copyOpened) {
            // Nothing opened, nothing sent.
            for (const AttributeTriples::Triple& triple : AttributeTriples::of(loads))
                QVERIFY2(triple.value(1) != QLatin1String("ModifyFile"), qPrintable(triple.join(QLatin1Char(' '))));
            QCOMPARE(countAddress(rig.device, kThreshold.address), 0);
        }

        rig.close();
        QCOMPARE(onDisk(livePath(second), key), copy);
        QCOMPARE(onDisk(livePath(first), key), savedFirst);
        // Nothing staged is left beside the workspaces.
        QCOMPARE(QDir(kLiveFolder).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".R75_Live")),
                 QStringList());
    }
};

DECKHAND_TEST_MAIN(TstWorkspaceSaveAs)
#include "tst_WorkspaceSaveAs.moc"
