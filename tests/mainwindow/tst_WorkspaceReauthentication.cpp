// Auto-save off and an edit not saved (the R75 Live page's compressor threshold, the ZT40
// Prof page's ducking attack), against the emulated devices: the device answering the
// authentication again (the same mode, or another mode and back) or a new window in the
// same run opens the same workspace again, and the edit stays on screen and on the device
// until the user saves it; choosing another workspace and back still drops it. Checked on
// disk with a reader of its own once the window has gone.
#include "mainwindow/WorkspaceFailureRig.h"

#include "support/AppSettings.h"
#include "support/TestMain.h"

using namespace WorkspaceFailureRig;

namespace {

enum class Again
{
    Authentication,
    ThreeThenTwo,
    NewWindow,
    OtherAndBack
};

} // namespace

class TstWorkspaceReauthentication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init() { resetEachTest(); }

    void unsavedEditsStayOpen_data()
    {
        QTest::addColumn<bool>("r75");
        QTest::addColumn<int>("again");
        QTest::addColumn<bool>("kept");
        const struct
        {
            const char* name;
            Again again;
            bool kept;
        } ways[] = {{"authentication answered again", Again::Authentication, true},
                    {"another mode, then the same again", Again::ThreeThenTwo, true},
                    {"a new window", Again::NewWindow, true},
                    {"another workspace and back", Again::OtherAndBack, false}};
        for (bool r75 : {true, false})
            for (const auto& way : ways)
                QTest::addRow("%s, %s", r75 ? "R75 Live" : "ZT40 Prof", way.name) << r75 << int(way.again) << way.kept;
    }

    void unsavedEditsStayOpen()
    {
        QFETCH(bool, r75);
        QFETCH(int, again);
        QFETCH(bool, kept);
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), false);
        WorkspaceSubject& store = WorkspaceSubject::instance();
        const Watched& watched = r75 ? kThreshold : kAttack;
        const float edit = r75 ? -20 : 250;
        const QString a = rowName(QStringLiteral("A"));
        const QString b = rowName(QStringLiteral("B"));
        if (r75) {
            makeLiveWorkspaces({a, b});
        } else {
            store.setWorkspaceInfo(QStringLiteral("ZT40"), QStringLiteral("./Workspace/ZT40/Prof"),
                                   QStringLiteral("ZT40_Prof_"));
            store.createWorkspace(a);
            store.createWorkspace(b);
            AppSettings().setValue(QStringLiteral("ZT40/ZT40_Prof_Workspace"), a);
        }
        Rig rig(r75 ? EmulatedModel::R75 : EmulatedModel::ZT40, 2);
        QVERIFY(rig.open());
        QCOMPARE(Rig::openName(), a);
        const QString file = store.filePath();
        const QString key = QLatin1String(watched.key);
        QVERIFY(rig.shown(watched) != QString::number(double(edit)));
        const QString onDiskBefore = onDisk(file, key);
        QVERIFY(rig.set(watched, edit));
        QVERIFY(rig.settled());

        switch (Again(again)) {
        case Again::Authentication:
            QVERIFY(rig.authenticateAgain(2));
            break;
        case Again::ThreeThenTwo:
            QVERIFY(rig.authenticateAgain(3));
            QVERIFY(rig.authenticateAgain(2));
            break;
        case Again::NewWindow:
            rig.close();
            QVERIFY(rig.open());
            break;
        case Again::OtherAndBack:
            rig.choose(b);
            QVERIFY(rig.settled());
            rig.choose(a);
            break;
        }
        QVERIFY(rig.settled());
        QCOMPARE(Rig::openName(), a);
        // Kept: the edit; dropped: the workspace's values from its file.
        const QString expected = rig.shown(watched);
        QCOMPARE(expected == QString::number(double(edit)), kept);
        QCOMPARE(rig.held(watched), expected);
        // Not saved yet.
        QCOMPARE(onDisk(file, key), onDiskBefore);

        rig.trigger(QStringLiteral("Action1"));
        QCOMPARE(onDisk(file, key), expected);
        rig.close();
        QCOMPARE(onDisk(file, key), expected);
    }
};

DECKHAND_TEST_MAIN(TstWorkspaceReauthentication)
#include "tst_WorkspaceReauthentication.moc"
