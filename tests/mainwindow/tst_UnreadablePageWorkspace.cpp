// A page's workspace whose file is there but cannot be read (no right to read it, a read
// error, a pipe in its place, a file too large), met as the R75 window shows the page,
// against the emulated device: the page shows its strips all the same and it is said once;
// nothing the page keeps lands in the file that cannot be read or in the workspace of the
// page shown before. The Easy page, whose one workspace has no list to choose another from,
// holds its values in memory, and opens the file as usual once it can be read again; a page
// with a list opens a new workspace.
#include "mainwindow/PageRig.h"

#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/MessageBoxWidget8.h"
#include "dialogs/WidgetSytem1.h"
#include "sections/FieldOriginS1M1.h"
#include "strips/input/InputS1M4.h"
#include "strips/origin/OriginS1M1.h"
#include "strips/origin/OriginS1M6.h"
#include "support/TestMain.h"
#include "support/UnreadableFile.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>

#include <memory>

namespace {

const QByteArray kHeaderDate = "CreateUser=alice\nCreateDate=2020-02-02 02:02:02\n";

bool writeAll(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QString absolute(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

// What a folder holds, by name (hidden files too).
QStringList entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// A fader move as the user makes it: the slider takes the value and reports it.
void moveFader(QWidget* strip, int dB)
{
    if (auto* fader = strip->findChild<VSliderS1M2*>(QStringLiteral("widgetLinkedVSlider"))) {
        fader->setValue(float(dB));
        emit fader->valueChanged(float(dB));
    } else if (auto* whole = strip->findChild<VSliderS1M1*>()) {
        whole->setValue(dB);
        emit whole->valueChanged(dB);
    }
}

MessageBoxWidget8* noticeBody(MainWindow_Base& window)
{
    return window.workspaceNotice() ? qobject_cast<MessageBoxWidget8*>(window.workspaceNotice()->centralWidget())
                                    : nullptr;
}

// The notice that the workspace at path cannot be read is on the screen; true once it is
// closed.
bool toldAndClosed(MainWindow_Base& window, const QString& path)
{
    if (!QTest::qWaitFor([&window] { return noticeBody(window) && window.workspaceNotice()->isVisible(); }, 10000))
        return false;
    MessageBoxWidget8* body = noticeBody(window);
    if (body->title() != QLatin1String("Workspace cannot be read") ||
        body->detail() != QDir::toNativeSeparators(absolute(path)))
        return false;
    window.workspaceNotice()->findChild<QPushButton*>(QStringLiteral("PushButtonOk"))->click();
    return QTest::qWaitFor([&window] { return !window.workspaceNotice(); }, 10000);
}

QString role()
{
    return qEnvironmentVariable("DECKHAND_TEST_ROLE");
}

void expectUnreadableSaid(const QString& path)
{
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("WorkspaceSubject //cannot read .*%1: ")
                                                .arg(QRegularExpression::escape(QFileInfo(path).fileName()))));
}

} // namespace

class TstUnreadablePageWorkspace : public QObject
{
    Q_OBJECT

private:
    static void addCauses()
    {
        QTest::addColumn<QString>("cause");
        for (const auto& [name, cause] : UnreadableFile::causes())
            QTest::newRow(qPrintable(name)) << cause;
    }

private slots:
    void initTestCase() { QVERIFY(MainWindowFixture::prepareProcess()); }

    void init() { PageRig::freshWorld(WindowPage::R75Live); }

    // The Easy page shown from the Live page (the Live streaming mode answered again) while
    // its workspace cannot be read: it shows its strips on the values of a new workspace,
    // held in memory, and a change stays there: neither the Easy file nor the Live page's
    // workspace takes it. Shown again while the file still cannot be read, it keeps those
    // values; shown again once the file can be read, it opens the file as usual. Switching
    // auto-save off and on meanwhile writes nothing either.
    void easyWorkspaceThatCannotBeReadIsHeldInMemory_data() { addCauses(); }

    void easyWorkspaceThatCannotBeReadIsHeldInMemory()
    {
        QFETCH(QString, cause);
        if (!UnreadableFile::causeHolds(cause))
            QSKIP(TestUser::whyPermissionsDoNotHold());
        WorkspaceSubject& store = WorkspaceSubject::instance();
        const QString easyFolder = absolute(QStringLiteral("Workspace/R75/Tyro"));
        const QString easy = easyFolder + QStringLiteral("/R75_Tyro_configFile.ini");
        const QByteArray easyText =
            "[ConfigFileHeader]\nDeviceName=R75_Tyro\n" + kHeaderDate + "\n[Input_IN1]\nGAIN=12\n";

        PageRig rig(WindowPage::R75Live);
        QVERIFY(rig.open());
        auto& window = static_cast<MainWindow_R75&>(*rig.window);
        QCOMPARE(window.currentPage(), int(MainWindow_R75::PageLive));
        const QString live = absolute(store.filePath());
        QVERIFY2(live.contains(QLatin1String("/R75/Live/")), qPrintable(live));
        const QByteArray liveText = boundFileAsWritten().bytes();
        QVERIFY(!liveText.isEmpty());
        // The Easy workspace as a run before left it (written now, as the store binds the
        // Live page's workspace, not one of a test before).
        QVERIFY(writeAll(easy, easyText));

        QSignalSpy told(&store, &WorkspaceSubject::workspaceUnreadable);
        const MainWindow_R75::EasyPage& page = window.easyPage();
        {
            UnreadableFile failing(easy, cause);
            expectUnreadableSaid(easy);
            AppSettings().setValue(QStringLiteral("R75/PageID"), int(MainWindow_R75::PageTyro));
            QVERIFY(rig.loadAgain());
            QCOMPARE(window.currentPage(), int(MainWindow_R75::PageTyro));
            QCOMPARE(told.count(), 1);
            QVERIFY(toldAndClosed(window, easy));

            // The page shows its strips, on the values a new workspace starts with.
            QVERIFY(store.isBound());
            QCOMPARE(absolute(store.filePath()), easy);
            for (FieldOriginS1M1* row : {window.form()->PageTyroFieldTop, window.form()->PageTyroFieldBottom})
                QCOMPARE(row->visibleNames(), row->defaultNames());
            QVERIFY(page.in1->isVisibleTo(&window));
            QVERIFY(page.outputs[MainWindow_R75::OutHP]->isVisibleTo(&window));
            QCOMPARE(page.in1->gainValue(), 26);
            QCOMPARE(store.boundValue(QStringLiteral("Input_IN1/GAIN")).toInt(), 26);

            // A change is held in memory.
            moveFader(page.in1, 40);
            QCOMPARE(store.boundValue(QStringLiteral("Input_IN1/GAIN")).toInt(), 40);
            // Not written: settled, the store says its values are held in memory only.
            QCoreApplication::sendPostedEvents();
            QVERIFY(!store.settle());
            // Nor once auto-save is switched off, and on again, on the settings page.
            auto* autoSave = window.findChild<WidgetSytem1*>()->findChild<QPushButton*>(QStringLiteral("button4"));
            autoSave->click();
            QVERIFY(!AppSettings().value(QStringLiteral("AutoSaveWorkspace")).toBool());
            autoSave->click();
            QVERIFY(AppSettings().value(QStringLiteral("AutoSaveWorkspace")).toBool());
            QCOMPARE(store.boundValue(QStringLiteral("Input_IN1/GAIN")).toInt(), 40);
            QVERIFY(!store.settle());

            // Shown again while the file still cannot be read: said again, the values held stay.
            expectUnreadableSaid(easy);
            QVERIFY(rig.loadAgain());
            QCOMPARE(told.count(), 2);
            QVERIFY(toldAndClosed(window, easy));
            QCOMPARE(absolute(store.filePath()), easy);
            QCOMPARE(page.in1->gainValue(), 40);
            QCOMPARE(store.boundValue(QStringLiteral("Input_IN1/GAIN")).toInt(), 40);
        }
        QCOMPARE(UnreadableFile::readPast(easy), easyText);
        QCOMPARE(UnreadableFile::readPast(live), liveText);
        QCOMPARE(entries(easyFolder), QStringList{QStringLiteral("R75_Tyro_configFile.ini")});

        // Shown again once the file can be read: it is opened, and takes the changes.
        QVERIFY(rig.loadAgain());
        QCOMPARE(told.count(), 2);
        QCOMPARE(absolute(store.filePath()), easy);
        QCOMPARE(page.in1->gainValue(), 12);
        moveFader(page.in1, 30);
        QCOMPARE(boundFileAsWritten().value(QStringLiteral("Input_IN1/GAIN")).toInt(), 30);
        QCOMPARE(UnreadableFile::readPast(live), liveText);
        QVERIFY(!rig.window->workspaceNotice());
    }

    // The window opens on the Easy page at the start of a run (nothing bound before): it shows
    // its strips, holds a change in memory and writes nothing, also as the run ends.
    void easyWorkspaceThatCannotBeReadAtTheStart_data() { addCauses(); }

    void easyWorkspaceThatCannotBeReadAtTheStart()
    {
        QFETCH(QString, cause);
        if (!UnreadableFile::causeHolds(cause))
            QSKIP(TestUser::whyPermissionsDoNotHold());
        const QString easyFolder = absolute(QStringLiteral("Workspace/R75/Tyro"));
        const QString easy = easyFolder + QStringLiteral("/R75_Tyro_configFile.ini");
        const QByteArray easyText =
            "[ConfigFileHeader]\nDeviceName=R75_Tyro\n" + kHeaderDate + "\n[Input_IN1]\nGAIN=12\n";
        if (role() != QLatin1String("start")) {
            QVERIFY(TestEnvironment::passesAgain(QStringLiteral("start")));
            QCOMPARE(UnreadableFile::readPast(easy), easyText);
            QCOMPARE(entries(easyFolder), QStringList{QStringLiteral("R75_Tyro_configFile.ini")});
            return;
        }
        WorkspaceSubject& store = WorkspaceSubject::instance();
        QVERIFY(!store.isBound());
        QVERIFY(writeAll(easy, easyText));
        AppSettings().setValue(QStringLiteral("R75/PageID"), int(MainWindow_R75::PageTyro));
        QSignalSpy told(&store, &WorkspaceSubject::workspaceUnreadable);
        PageRig rig(WindowPage::R75Easy);
        // Left so until the run has ended, the store's last writes included: it goes back as
        // the statics go.
        static std::unique_ptr<UnreadableFile> failing;
        failing = std::make_unique<UnreadableFile>(easy, cause);
        expectUnreadableSaid(easy);
        QVERIFY(rig.open());
        auto& window = static_cast<MainWindow_R75&>(*rig.window);
        QCOMPARE(window.currentPage(), int(MainWindow_R75::PageTyro));
        QCOMPARE(told.count(), 1);
        QVERIFY(toldAndClosed(window, easy));
        QVERIFY(store.isBound());
        QCOMPARE(absolute(store.filePath()), easy);
        for (FieldOriginS1M1* row : {window.form()->PageTyroFieldTop, window.form()->PageTyroFieldBottom})
            QCOMPARE(row->visibleNames(), row->defaultNames());
        QVERIFY(window.easyPage().in1->isVisibleTo(&window));
        QCOMPARE(window.easyPage().in1->gainValue(), 26);
        moveFader(window.easyPage().in1, 40);
        QCOMPARE(store.boundValue(QStringLiteral("Input_IN1/GAIN")).toInt(), 40);
        QCoreApplication::sendPostedEvents();
        QVERIFY(!store.settle());
        rig.close();
        QCOMPARE(told.count(), 1);
    }

    // The Pro audio page shown from the Live page (the device switched modes) while its
    // remembered workspace cannot be read: a new one is opened, which takes the page's values;
    // the Live page's workspace and the file that cannot be read keep their bytes.
    void listPageOpensANewWorkspaceAndLeavesThePreviousOne_data() { addCauses(); }

    void listPageOpensANewWorkspaceAndLeavesThePreviousOne()
    {
        QFETCH(QString, cause);
        if (!UnreadableFile::causeHolds(cause))
            QSKIP(TestUser::whyPermissionsDoNotHold());
        WorkspaceSubject& store = WorkspaceSubject::instance();
        const QString live = absolute(QStringLiteral("Workspace/R75/Live/R75_Live_Desk.ini"));
        const QString stage = absolute(QStringLiteral("Workspace/R75/Prof/R75_Prof_Stage.ini"));
        const QByteArray stageText =
            "[ConfigFileHeader]\nDeviceName=R75_Prof\n" + kHeaderDate + "\n[Input_IN1]\nGAIN=12\n";
        QVERIFY(writeAll(live, "[ConfigFileHeader]\nDeviceName=R75_Live\n" + kHeaderDate));
        QVERIFY(writeAll(stage, stageText));
        AppSettings().setValue(QStringLiteral("R75/R75_Live_Workspace"), QStringLiteral("Desk"));
        AppSettings().setValue(QStringLiteral("R75/R75_Prof_Workspace"), QStringLiteral("Stage"));

        PageRig rig(WindowPage::R75Live);
        QVERIFY(rig.open());
        auto& window = static_cast<MainWindow_R75&>(*rig.window);
        QCOMPARE(absolute(store.filePath()), live);
        const QByteArray liveText = boundFileAsWritten().bytes();

        QSignalSpy told(&store, &WorkspaceSubject::workspaceUnreadable);
        {
            UnreadableFile failing(stage, cause);
            expectUnreadableSaid(stage);
            QVERIFY(rig.authenticateAgain(3) && rig.noneHeld());
            QCOMPARE(window.currentPage(), int(MainWindow_R75::PageProf));
            QCOMPARE(told.count(), 1);
            QVERIFY(toldAndClosed(window, stage));
            const QString opened = absolute(store.filePath());
            QCOMPARE(QFileInfo(opened).absolutePath(), QFileInfo(stage).absolutePath());
            QVERIFY(opened != stage);
            QCOMPARE(
                window.form()->PageProfFieldHead->findChild<ComboBoxS1M1*>(QStringLiteral("Workspace"))->currentText(),
                EmulatedWindowRig::openName());
            QVERIFY(window.proPage().in1->isVisibleTo(&window));

            // A change on the page lands in the new workspace.
            QVERIFY(rig.deviceReports({{0x2104, 40}}));
            QCOMPARE(boundFileAsWritten().value(QStringLiteral("Input_IN1/GAIN")).toInt(), 40);
        }
        QCOMPARE(UnreadableFile::readPast(live), liveText);
        QCOMPARE(UnreadableFile::readPast(stage), stageText);
    }
};

DECKHAND_TEST_MAIN(TstUnreadablePageWorkspace)
#include "tst_UnreadablePageWorkspace.moc"
