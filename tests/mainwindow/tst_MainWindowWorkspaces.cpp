// Workspaces of the R75 window's Live streaming and Pro audio pages against the emulated
// device: a value changed in every section survives "save as", a switch to another page
// and back (shown again and sent again), and an export and import through the header.
#include "mainwindow/MainWindowFixture.h"

#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/MessageBoxWidget8.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "models/r75/R75_PrivateWidget3.h"
#include "sections/FieldHeadS1M1.h"
#include "strips/input/InputS1M1.h"
#include "strips/input/StereoInputStrip.h"
#include "strips/mixer/LoopbackS1M1.h"
#include "strips/mixer/LoopbackS1M2.h"
#include "strips/mixer/MixerS1M2.h"
#include "strips/mixer/MixerS1M4.h"
#include "strips/origin/OutputS1M1.h"
#include "support/AppSettings.h"
#include "support/FileChoiceRecorder.h"
#include "support/ModalBoxDriver.h"
#include "support/TestMain.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/controls/ToolButtonS1M1.h"
#include "widgets/controls/ToolButtonS1M2.h"
#include "widgets/gauges/DialS1M6.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>

using namespace MainWindowFixture;
using Frame = EmulatedDevice::Frame;

namespace {

// The controls of one page that the test changes, one per section.
struct PageControls
{
    StereoInputStrip* aux = nullptr;
    QWidget* mixerAux = nullptr;
    QWidget* loopback34 = nullptr;
    OutputS1M1* otgOut = nullptr;
    R75_PrivateWidget3* effect = nullptr;
    FieldHeadS1M1* head = nullptr;
};

PageControls controlsOf(MainWindow_R75& window, bool live)
{
    PageControls c;
    if (live) {
        c.aux = qobject_cast<StereoInputStrip*>(window.livePage().inputs[MainWindow_R75::ChAUX]);
        c.mixerAux = window.livePage().mixers[MainWindow_R75::MxAUX];
        c.loopback34 = window.livePage().loopbacks[1];
        c.otgOut = window.livePage().outputs[MainWindow_R75::OutOTGOUT];
        c.effect = window.livePage().effect;
        c.head = window.form()->PageLiveFieldHead;
    } else {
        c.aux = qobject_cast<StereoInputStrip*>(window.proPage().inputs[MainWindow_R75::ChAUX]);
        c.mixerAux = window.proPage().mixers[MainWindow_R75::MxAUX];
        c.loopback34 = window.proPage().loopbacks[1];
        c.otgOut = window.proPage().outputs[MainWindow_R75::OutOTGOUT];
        c.head = window.form()->PageProfFieldHead;
    }
    return c;
}

QSlider* mixerFader(QWidget* strip)
{
    return strip->findChild<VSliderS1M1*>("widgetLinkedVSlider")->findChild<QSlider*>();
}

QString sourceOf(QWidget* strip)
{
    if (auto* lb = qobject_cast<LoopbackS1M1*>(strip))
        return lb->audioSource();
    if (auto* lb2 = qobject_cast<LoopbackS1M2*>(strip))
        return lb2->audioSource();
    return QString();
}

// The values the test gives the page, and what the page shows.
struct Shown
{
    float aux;
    int mixerAux;
    QString source;
    float otgOut;
    QString noiseType;

    bool operator==(const Shown& other) const
    {
        return aux == other.aux && mixerAux == other.mixerAux && source == other.source && otgOut == other.otgOut &&
               noiseType == other.noiseType;
    }
};

char* toString(const Shown& s)
{
    return qstrdup(QStringLiteral("AUX %1, mixer %2, source %3, OTG OUT %4, noise %5")
                       .arg(double(s.aux))
                       .arg(s.mixerAux)
                       .arg(s.source)
                       .arg(double(s.otgOut))
                       .arg(s.noiseType)
                       .toUtf8()
                       .constData());
}

Shown shown(const PageControls& c)
{
    return {c.aux->findChild<DialS1M6*>("widgetDial")->getValue(), mixerFader(c.mixerAux)->value(),
            sourceOf(c.loopback34), c.otgOut->findChild<VSliderS1M2*>("widgetLinkedVSlider")->getValue(),
            c.effect ? c.effect->loadValue("NoiseReductionType").toString() : QString()};
}

void change(const PageControls& c)
{
    c.aux->setGain(-20);
    mixerFader(c.mixerAux)->setValue(-20);
    chooseSource(c.loopback34, QStringLiteral("Mix B"));
    // The fader's user signal, as a drag ends.
    auto* fader = c.otgOut->findChild<VSliderS1M2*>("widgetLinkedVSlider");
    fader->setValue(-30);
    emit fader->valueChanged(-30);
    if (c.effect)
        c.effect->setNoiseReductionType(QStringLiteral("NC2"), false);
}

// Other values shown without storing them, as another page's frames would leave them.
void scramble(const PageControls& c)
{
    const QSignalBlocker a(c.aux), o(c.otgOut);
    c.aux->setGain(0);
    c.otgOut->setGain(0);
}


} // namespace

class TstMainWindowWorkspaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init()
    {
        resetEachTest(QStringLiteral("1"));
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), false);
    }

    void savedAsRestoredAfterASwitch_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Live") << 2;
        QTest::newRow("Pro") << 3;
    }

    void savedAsRestoredAfterASwitch()
    {
        QFETCH(int, mode);
        const bool live = mode == 2;
        const int page = live ? MainWindow_R75::PageLive : MainWindow_R75::PageProf;
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(mode);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!window.loadingWindow().isVisible(), 10000);
        // An answer to a second authentication request may still be on its way: its reports
        // would replace the changes made below.
        QTRY_VERIFY_WITH_TIMEOUT(!window.holdsReports(), 10000);
        QCOMPARE(window.currentPage(), page);

        // Counts the device's answers to "NeedSync" as the window receives them.
        QObject probe;
        int syncs = 0;
        connect(&window.device(), &DeviceType1::newFrameReceived, &probe, [&syncs](DeviceType1::FrameInfo frame) {
            if (frame.address == LoadingDoneAddress)
                ++syncs;
        });
        // A switch is done once the answers to every request have come, those of workspaces
        // opened before it included: reports are stored again then.
        auto switchTo = [&](int target) {
            const int before = syncs;
            window.setPage(target);
            QTRY_VERIFY_WITH_TIMEOUT(syncs > before && !window.holdsReports(), 10000);
        };

        const PageControls c = controlsOf(window, live);
        const Shown fresh = shown(c);
        change(c);
        const Shown changed = shown(c);
        QVERIFY(!(changed == fresh));
        selectorReports(c.head, QStringLiteral("ItemSaveAs"), QStringLiteral("Mine"));
        selectorReports(c.head, QStringLiteral("ItemChanged"), QStringLiteral("Mine"));
        QCOMPARE(shown(c), changed);

        switchTo(live ? MainWindow_R75::PageProf : MainWindow_R75::PageLive);
        scramble(c);
        QVERIFY(!(shown(c) == changed));
        device->clearWrittenReports();
        switchTo(page);
        QCOMPARE(shown(c), changed);
        // Sent again: the AUX gain index of -20 dB, the OTG OUT index of -30 dB, the source.
        waitForMarker(window, device);
        const QList<Frame> frames = device->writtenFrames();
        QVERIFY(frames.contains(Frame{0x2304, 51}));
        QVERIFY(frames.contains(Frame{0x6203, 59}));
        QVERIFY(frames.contains(Frame{0x5302, 2}));
        QVERIFY(frames.contains(Frame{0x310B, 3355443}));

        // Exported, changed, and imported under a new name: the exported values come back.
        QTemporaryDir outside;
        const QString file = QDir(outside.path()).filePath(live ? "mine.R75_Live" : "mine.R75_Prof");
        {
            FileChoiceRecorder user({file});
            trigger(c.head, QStringLiteral("Action7"));
            QCOMPARE(user.asked.size(), 1);
        }
        QVERIFY(QFile::exists(file));
        c.aux->setGain(-40);
        ModalBoxDriver::whenModal([&](QWidget* modal) {
            auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("LineEditFile"));
            edit->setText(file);
            QMetaObject::invokeMethod(edit, "editingFinished");
            if (auto* name = modal->findChild<QLineEdit*>(QStringLiteral("LineEditName")))
                name->setText(QStringLiteral("Brought"));
            modal->findChild<QPushButton*>(QStringLiteral("PushButtonImport"))->click();
        });
        trigger(c.head, QStringLiteral("Action6"));
        const QString opened = WorkspaceSubject::instance().filePath();
        QVERIFY2(QFileInfo(opened).fileName().contains(QStringLiteral("Brought")), qPrintable(opened));
        QCOMPARE(shown(c), changed);
    }

    // Where the Live page's workspaces cannot be made (their folder lies under a regular
    // file, which stops root as well), the page opens whole from memory and the window says
    // once that the workspace cannot be saved and where it is; the user's changes stay
    // shown. A save that succeeds ends it; a later failure is told again.
    void workspaceThatCannotBeSavedIsToldOnce()
    {
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), true);
        QDir(QStringLiteral("./Workspace/R75")).removeRecursively();
        const auto block = [] {
            QDir(QStringLiteral("./Workspace/R75")).removeRecursively();
            QVERIFY(QDir().mkpath(QStringLiteral("./Workspace")));
            QFile file(QStringLiteral("./Workspace/R75"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a folder");
        };
        block();
        WorkspaceSubject& store = WorkspaceSubject::instance();
        QSignalSpy told(&store, &WorkspaceSubject::workspaceNotSaved);
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(2);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);
        QCOMPARE(window.currentPage(), int(MainWindow_R75::PageLive));

        // The page is whole: its strips were loaded as for a new workspace.
        const PageControls c = controlsOf(window, true);
        QVERIFY(store.isBound());
        QVERIFY(!QFileInfo::exists(store.filePath()));
        QVERIFY(c.aux->isVisibleTo(&window));
        QVERIFY(window.livePage().in1->isVisibleTo(&window));
        QVERIFY(!AppSettings().contains(QStringLiteral("R75/R75_Live_Workspace")));

        // Told once, in the window, with the place of the workspace.
        QTRY_VERIFY_WITH_TIMEOUT(window.workspaceNotice() && window.workspaceNotice()->isVisible(), 10000);
        const QString where = QDir::toNativeSeparators(QFileInfo(store.filePath()).absoluteFilePath());
        auto* body = qobject_cast<MessageBoxWidget8*>(window.workspaceNotice()->centralWidget());
        QVERIFY(body);
        QCOMPARE(body->detail(), where);
        QCOMPARE(told.count(), 1);
        window.workspaceNotice()->findChild<QPushButton*>(QStringLiteral("PushButtonOk"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window.workspaceNotice(), 10000);

        // A change stays shown; not told again.
        c.aux->setGain(-20);
        store.saveWorkspace();
        QCoreApplication::processEvents();
        QCOMPARE(told.count(), 1);
        QVERIFY(!window.workspaceNotice());
        QCOMPARE(c.aux->findChild<DialS1M6*>("widgetDial")->getValue(), -20.0f);

        // The way cleared, the header's save writes it; blocked again, it is told again.
        QVERIFY(QFile::remove(QStringLiteral("./Workspace/R75")));
        c.head->findChild<QPushButton*>(QStringLiteral("mPushButtonWorkspaceSave"))->click();
        QVERIFY(QFileInfo(store.filePath()).isFile());
        QCOMPARE(QSettings(store.filePath(), QSettings::IniFormat).value(c.aux->objectName() + "/GAIN").toFloat(),
                 -20.0f);
        block();
        c.aux->setGain(-10);
        QTRY_COMPARE_WITH_TIMEOUT(told.count(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(window.workspaceNotice() && window.workspaceNotice()->isVisible(), 10000);
        QVERIFY(QFile::remove(QStringLiteral("./Workspace/R75")));
    }

    // The store's notices come one at a time, none lost on the way: later news of the
    // workspace shown takes the place of what the notice said, but a loss of changes stays
    // until it is read; notices about other workspaces wait, each once, and come in turn.
    void storeNoticesComeInTurn()
    {
        MainWindow_R75 window;
        WorkspaceSubject& store = WorkspaceSubject::instance();
        const QString a = QStringLiteral("/w/R75_Live_A.ini");
        const QString b = QStringLiteral("/w/R75_Live_B.ini");
        const QString temp = QStringLiteral("/t");
        emit store.workspaceNotSaved(a);
        emit store.workspaceNotSaved(b);
        emit store.workspaceChangesLost(a);
        emit store.workspaceNotSaved(a);
        emit store.workingCopyNotMade(temp);
        emit store.workspaceNotSaved(b);
        const QStringList expected{"Unsaved changes lost " + a, "Workspace cannot be saved " + b,
                                   "Workspace cannot be saved " + a, "Temporary copy cannot be made " + temp};
        // Each read and closed; after the last, a while for one more that must not come.
        QStringList shown;
        for (int i = 0; i <= expected.size(); ++i) {
            if (!QTest::qWaitFor([&] { return window.workspaceNotice(); }, i < expected.size() ? 10000 : 200))
                break;
            auto* body = qobject_cast<MessageBoxWidget8*>(window.workspaceNotice()->centralWidget());
            QVERIFY(body);
            shown << body->title() + QLatin1Char(' ') + body->detail();
            window.workspaceNotice()->findChild<QPushButton*>(QStringLiteral("PushButtonOk"))->click();
        }
        QCOMPARE(shown, expected);
    }
};

DECKHAND_TEST_MAIN(TstMainWindowWorkspaces)
#include "tst_MainWindowWorkspaces.moc"
