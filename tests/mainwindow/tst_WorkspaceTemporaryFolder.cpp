// Auto-save off and no temporary copy can be made (TMPDIR names a regular file), on the R75
// Live page against the emulated device: the page opens whole with the workspace's values,
// held in memory, and the user is told; changes reach the device at once and the file
// once the user saves. Whether the page opens so, another workspace is chosen, or auto-save
// is switched off on the settings page. Checked on disk with a reader of its own once the
// window has gone, on screen and in the device's register.
#include "mainwindow/WorkspaceFailureRig.h"

#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/MessageBoxWidget8.h"
#include "dialogs/WidgetSytem1.h"
#include "strips/input/InputS1M1.h"
#include "support/AppSettings.h"
#include "support/TestMain.h"

#include <QPushButton>

using namespace WorkspaceFailureRig;

class TstWorkspaceTemporaryFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init() { resetEachTest(); }

    void temporaryFolderUnusable_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("second"); // else the first workspace is the one opened
        QTest::addColumn<QString>("value");
        QTest::newRow("the page opens") << "open" << false << "-20";
        QTest::newRow("another workspace chosen") << "choose" << true << "-25";
        QTest::newRow("auto-save switched off") << "switch" << false << "-20";
    }

    void temporaryFolderUnusable()
    {
        QFETCH(QString, way);
        QFETCH(bool, second);
        QFETCH(QString, value);
        const QString key = QLatin1String(kThreshold.key);
        const QString a = rowName(QStringLiteral("A"));
        const QString b = rowName(QStringLiteral("B"));
        const QString opened = second ? b : a;
        makeLiveWorkspaces({a, b});
        Rig rig(EmulatedModel::R75, 2);
        QVERIFY(rig.open());
        QVERIFY(rig.set(kThreshold, -20));
        rig.choose(b);
        QVERIFY(rig.settled());
        QVERIFY(rig.set(kThreshold, -25));
        rig.choose(a);
        QVERIFY(rig.settled());
        QTRY_COMPARE_WITH_TIMEOUT(onDisk(livePath(b), key), QStringLiteral("-25"), 10000);
        QCOMPARE(onDisk(livePath(a), key), QStringLiteral("-20"));

        std::unique_ptr<UnusableTemporaryFolder> temp;
        if (way == QLatin1String("open")) {
            rig.close();
            AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), false);
            temp = std::make_unique<UnusableTemporaryFolder>();
            QTest::ignoreMessage(QtWarningMsg, "WorkspaceSubject::modifyFile //failed to copy file to temp folder");
            QVERIFY(rig.open());
        } else if (way == QLatin1String("choose")) {
            AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), false);
            temp = std::make_unique<UnusableTemporaryFolder>();
            QTest::ignoreMessage(QtWarningMsg, "WorkspaceSubject::modifyFile //failed to copy file to temp folder");
            rig.choose(b);
        } else {
            temp = std::make_unique<UnusableTemporaryFolder>();
            QTest::ignoreMessage(QtWarningMsg,
                                 "WorkspaceSubject::modifyFilePreprocessing //failed to copy file to temp folder");
            rig.window->findChild<WidgetSytem1*>()->findChild<QPushButton*>(QStringLiteral("button4"))->click();
            QVERIFY(!AppSettings().value(QStringLiteral("AutoSaveWorkspace")).toBool());
        }
        QVERIFY(rig.settled());
        WorkspaceSubject& store = WorkspaceSubject::instance();
        QVERIFY(store.isBound());
        QCOMPARE(int(store.editMode()), 1);
        QCOMPARE(Rig::openName(), opened);

        // Told, with the folder that cannot be used.
        QTRY_VERIFY_WITH_TIMEOUT(rig.window->workspaceNotice() && rig.window->workspaceNotice()->isVisible(), 10000);
        auto* body = qobject_cast<MessageBoxWidget8*>(rig.window->workspaceNotice()->centralWidget());
        QVERIFY(body);
        QCOMPARE(body->title(), QStringLiteral("Temporary copy cannot be made"));
        QCOMPARE(body->detail(), QDir::toNativeSeparators(temp->path()));

        // The page is whole and shows the workspace's values, which the device holds.
        auto* window = static_cast<MainWindow_R75*>(rig.window.get());
        QVERIFY(window->livePage().inputs[MainWindow_R75::ChAUX]->isVisibleTo(window));
        QVERIFY(window->livePage().in1->isVisibleTo(window));
        QCOMPARE(rig.shown(kThreshold), value);
        QCOMPARE(rig.held(kThreshold), value);

        // A change stays in memory until the user saves it.
        QVERIFY(rig.set(kThreshold, -23));
        QVERIFY(rig.settled());
        QCOMPARE(onDisk(livePath(opened), key), value);
        rig.trigger(QStringLiteral("Action1"));
        QCOMPARE(onDisk(livePath(opened), key), QStringLiteral("-23"));
        QCOMPARE(rig.shown(kThreshold), QStringLiteral("-23"));
        rig.close();
        temp.reset();
        QCOMPARE(onDisk(livePath(opened), key), QStringLiteral("-23"));
    }
};

DECKHAND_TEST_MAIN(TstWorkspaceTemporaryFolder)
#include "tst_WorkspaceTemporaryFolder.moc"
