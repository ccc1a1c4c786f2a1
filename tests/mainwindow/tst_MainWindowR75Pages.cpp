// The Live streaming and Pro audio pages of the R75 window: what the builders leave
// (observer lists, default visible strips), the frames user input on their strips writes
// to the emulated device, and device reports moving their controls.
#include "mainwindow/MainWindowFixture.h"

#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "models/r75/R75_PrivateWidget3.h"
#include "sections/FieldHeadS1M1.h"
#include "sections/FieldEffectS1M1.h"
#include "sections/FieldInputS1M1.h"
#include "sections/FieldLoopbackS1M1.h"
#include "sections/FieldMixerS1M1.h"
#include "sections/FieldOutputS1M1.h"
#include "strips/input/InputS1M1.h"
#include "strips/input/InputS1M2.h"
#include "strips/input/InputS1M3.h"
#include "strips/input/InputS1M4.h"
#include "strips/mixer/LoopbackS1M1.h"
#include "strips/mixer/LoopbackS1M2.h"
#include "strips/mixer/MixerS1M2.h"
#include "strips/mixer/MixerS1M3.h"
#include "strips/mixer/MixerS1M4.h"
#include "strips/origin/OutputS1M1.h"
#include "strips/origin/OutputS1M4.h"
#include "support/TestMain.h"
#include "widgets/controls/PushButtonGroupS1M11.h"
#include "widgets/controls/PushButtonGroupS1M12.h"
#include "widgets/controls/ToolButtonS1M1.h"
#include "widgets/gauges/DialS1M6.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <memory>

using namespace MainWindowFixture;
using Frame = EmulatedDevice::Frame;

namespace {

QString nameOf(WorkspaceObserver* observer)
{
    auto* object = dynamic_cast<QObject*>(observer);
    return object ? object->objectName() : QStringLiteral("?");
}

QStringList namesOf(const QList<WorkspaceObserver*>& observers)
{
    QStringList names;
    for (WorkspaceObserver* observer : observers)
        names.append(nameOf(observer));
    return names;
}

void clickBus(FieldMixerS1M1* section, const QString& bus)
{
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(section->mixLabel(bus), &release);
}

void keyOn(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

bool chooseSource(QWidget* strip, const QString& source)
{
    auto* button = strip->findChild<ToolButtonS1M1*>();
    for (QAction* action : button->menu()->findChildren<QAction*>())
        if (action->text() == source) {
            action->trigger();
            return true;
        }
    return false;
}

QString sourceStyle(QWidget* strip)
{
    QWidget* button = strip->findChild<ToolButtonS1M1*>();
    // The style sheet takes the colour on the next layout.
    QResizeEvent resize(button->size(), button->size());
    QCoreApplication::sendEvent(button, &resize);
    return button->findChild<QToolButton*>()->styleSheet();
}

void moveMixerFader(QWidget* strip, int dB)
{
    strip->findChild<VSliderS1M1*>("widgetLinkedVSlider")->findChild<QSlider*>()->setValue(dB);
}

// The EQ button of an IN 1 or IN 2 strip: on the Live page it shares its group with
// DUCKING, on the Pro audio page it does not.
void clickEq(QWidget* strip)
{
    if (auto* group = strip->findChild<PushButtonGroupS1M12*>())
        group->setButtonState(QStringLiteral("EQ"), QStringLiteral("1"), true);
    else if (auto* other = strip->findChild<PushButtonGroupS1M11*>())
        other->setButtonState(QStringLiteral("EQ"), QStringLiteral("1"), true);
}

QString eqButton(QWidget* strip)
{
    if (auto* group = strip->findChild<PushButtonGroupS1M12*>())
        return group->getButtonState(QStringLiteral("EQ"));
    if (auto* other = strip->findChild<PushButtonGroupS1M11*>())
        return other->getButtonState(QStringLiteral("EQ"));
    return QStringLiteral("no EQ button");
}

QStringList liveList()
{
    return {"Ducking",       "FieldInput",    "Input_IN1",     "Input_IN2",          "Input_AUX",
            "Input_BT",      "Input_OTGIN",   "FieldMixer",    "Mixer_IN12",         "Mixer_AUX",
            "Mixer_BT",      "Mixer_OTGIN",   "Mixer_FX",      "Mixer_PB12",         "Mixer_PB34",
            "Mixer_PB56",    "Mixer_PB78",    "Mixer_PB910",   "FieldEffect",        "Effect_Integration",
            "FieldLoopback", "Loopback_LB12", "Loopback_LB34", "Loopback_LB56",      "Loopback_LB78",
            "FieldOutput",   "Output_HP",     "Output_OTGOUT", "ConfigMenuLive"};
}

QStringList proList()
{
    return {"FieldInput",    "Input_IN1",     "Input_IN2",     "Input_AUX",     "Input_BT",
            "Input_OTGIN",   "FieldMixer",    "Mixer_IN12",    "Mixer_AUX",     "Mixer_BT",
            "Mixer_OTGIN",   "Mixer_PB12",    "Mixer_PB34",    "Mixer_PB56",    "Mixer_PB78",
            "Mixer_PB910",   "FieldLoopback", "Loopback_LB12", "Loopback_LB34", "Loopback_LB56",
            "Loopback_LB78", "FieldOutput",   "Output_HP",     "Output_OTGOUT", "ConfigMenuProf"};
}

// A window connected to the emulated R75 in the given mode, its first state report done.
struct Connected
{
    FakeHid::Device device;
    std::unique_ptr<MainWindow_R75> window;

    void start(int mode)
    {
        device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(mode);
        window = std::make_unique<MainWindow_R75>();
        QSignalSpy spy(window.get(), &MainWindow_Base::attributeChanged);
        window->openDevice();
        QTRY_COMPARE_WITH_TIMEOUT(countTriple(spy, success()), 1, 10000);
        // The answer to "NeedSync" ends with the loading indicator's end.
        QTRY_VERIFY_WITH_TIMEOUT(!window->loadingWindow().isVisible(), 10000);
        device->clearWrittenReports();
    }

    bool wrote(const Frame& frame) const { return device->writtenFrames().contains(frame); }
};

} // namespace

class TstMainWindowR75Pages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init() { resetEachTest(QStringLiteral("1")); }

    void observerListsAfterConstruction()
    {
        MainWindow_R75 window;
        QCOMPARE(namesOf(window.observers(MainWindow_R75::PageLive)), liveList());
        QCOMPARE(namesOf(window.observers(MainWindow_R75::PageProf)), proList());
        // The sections are the form's own widgets, filled in place.
        QCOMPARE(nameOf(window.observers(MainWindow_R75::PageLive).at(1)), QStringLiteral("FieldInput"));
        QVERIFY(dynamic_cast<QObject*>(window.observers(MainWindow_R75::PageLive).at(1)) ==
                static_cast<QObject*>(window.form()->PageLiveFieldInput));
        QVERIFY(dynamic_cast<QObject*>(window.observers(MainWindow_R75::PageProf).at(6)) ==
                static_cast<QObject*>(window.form()->PageProfFieldMixer));

        // A switch adds the page's dialogs once, however often the page is selected.
        window.setPage(MainWindow_R75::PageLive);
        window.setPage(MainWindow_R75::PageProf);
        window.setPage(MainWindow_R75::PageLive);
        window.setPage(MainWindow_R75::PageProf);
        QCOMPARE(namesOf(window.observers(MainWindow_R75::PageLive)),
                 (liveList() + QStringList{"Compressor", "EQ_IN1", "EQ_IN2"}));
        QCOMPARE(namesOf(window.observers(MainWindow_R75::PageProf)),
                 (proList() + QStringList{"EQ_IN1", "EQ_IN2", "EQ_HP"}));
    }

    void freshWorkspaceShowsDefaultStrips_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("Live") << int(MainWindow_R75::PageLive) << QList<int>{10, 9, 3, 0, 0};
        QTest::newRow("Pro") << int(MainWindow_R75::PageProf) << QList<int>{9, 8, 3};
    }

    void freshWorkspaceShowsDefaultStrips()
    {
        QFETCH(int, page);
        QFETCH(QList<int>, counts);
        MainWindow_R75 window;
        window.setPage(page);
        window.show();
        const bool live = page == MainWindow_R75::PageLive;
        FieldMixerS1M1* mixer = live ? window.form()->PageLiveFieldMixer : window.form()->PageProfFieldMixer;
        QCOMPARE(mixer->mixKeys().size(), counts.size());
        for (int bus = counts.size() - 1; bus >= 0; --bus) {
            const QString key = mixer->mixKeys().at(bus);
            clickBus(mixer, key);
            QCOMPARE(mixer->currentMix(), key);
            QCOMPARE(mixer->visibleNames().size(), counts.at(bus));
        }
        // Every other section shows all its strips.
        QList<FieldSectionBase*> others{live ? static_cast<FieldSectionBase*>(window.form()->PageLiveFieldInput)
                                             : window.form()->PageProfFieldInput,
                                        live ? window.form()->PageLiveFieldLoopback : window.form()->PageProfFieldLoopback,
                                        live ? window.form()->PageLiveFieldOutput : window.form()->PageProfFieldOutput};
        if (live)
            others.append(window.form()->PageLiveFieldEffect);
        for (FieldSectionBase* section : others) {
            QCOMPARE(section->visibleNames(), section->defaultNames());
            QVERIFY(!section->additionVisible());
        }
        QVERIFY(mixer->additionVisible());
        QCOMPARE(window.form()->PageLiveFieldLoopback->defaultNames().size(), 4);
    }

    void liveAuxGainWritesItsIndex()
    {
        Connected c;
        c.start(2);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(c.window->currentPage(), int(MainWindow_R75::PageLive));
        auto* aux = static_cast<InputS1M3*>(c.window->livePage().inputs[MainWindow_R75::ChAUX]);
        aux->setGain(-9.5f);
        keyOn(aux->findChild<DialS1M6*>("widgetDial"), Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(c.wrote({0x2304, 61}), 10000);
    }

    void liveMixerFaderWritesUnity()
    {
        Connected c;
        c.start(2);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(c.window->form()->PageLiveFieldMixer->currentMix(), QStringLiteral("MixA"));
        MixerS1M2* strip = c.window->livePage().mixers[MainWindow_R75::MxAUX];
        moveMixerFader(strip, -10);
        QTRY_VERIFY_WITH_TIMEOUT(c.wrote({0x310B, 10610843}), 10000);
        c.device->clearWrittenReports();
        moveMixerFader(strip, 0);
        QTRY_VERIFY_WITH_TIMEOUT(c.wrote({0x310B, 33554432}) && c.wrote({0x320C, 33554432}), 10000);
    }

    void liveLoopbackSourceAndColour()
    {
        Connected c;
        c.start(2);
        if (QTest::currentTestFailed())
            return;
        LoopbackS1M1* strip = c.window->livePage().loopbacks[1];
        QCOMPARE(strip->objectName(), QStringLiteral("Loopback_LB34"));
        QVERIFY(chooseSource(strip, QStringLiteral("Playback 9/10")));
        QTRY_VERIFY_WITH_TIMEOUT(c.wrote({0x5302, 16}), 10000);
        QVERIFY(sourceStyle(strip).contains(QStringLiteral("color: rgb(216, 216, 216)")));
        QVERIFY(chooseSource(strip, QStringLiteral("Mix C")));
        QVERIFY(sourceStyle(strip).contains(QStringLiteral("color: rgb(255, 235, 59)")));
        QVERIFY(chooseSource(strip, QStringLiteral("FX")));
        QVERIFY(sourceStyle(strip).contains(QStringLiteral("color: rgb(216, 216, 216)")));
    }

    void storedBalanceReachesTheInputPair()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        auto* in1 = window.livePage().in1;
        in1->setBalance(40);
        WorkspaceSubject& store = WorkspaceSubject::instance();
        store.saveWorkspace();
        window.livePage().mixerIN12->setBalanceLeft(0, false);
        const QString name = QSettings().value(QStringLiteral("R75/R75_Live_Workspace")).toString();
        QVERIFY(!name.isEmpty());
        store.modifyWorkspace(name, 1);
        QCOMPARE(window.livePage().mixerIN12->balanceLeft(), 40);
    }

    void proHeadphoneGainReachesItsEqualizer()
    {
        Connected c;
        c.start(3);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(c.window->currentPage(), int(MainWindow_R75::PageProf));
        OutputS1M4* hp = c.window->proPage().outputHp;
        auto* fader = hp->findChild<VSliderS1M2*>("widgetLinkedVSlider");
        fader->setValue(-10);
        emit fader->valueChanged(-10);
        QTRY_VERIFY_WITH_TIMEOUT(c.wrote({0x6403, 61}), 10000);
        QList<Frame> gains;
        for (const Frame& frame : c.device->writtenFrames())
            if (frame.address == 0x6303 || frame.address == 0x6403)
                gains.append(frame);
        QCOMPARE(gains, (QList<Frame>{{0x6303, 61}, {0x6403, 61}}));
        QCOMPARE(double(c.window->equalizerHp().outputSlider()->getValue()), -10.0);
    }

    void proInputEqualizerSwitch()
    {
        Connected c;
        c.start(3);
        if (QTest::currentTestFailed())
            return;
        auto* in1 = c.window->proPage().in1;
        clickEq(in1);
        QTRY_VERIFY_WITH_TIMEOUT(c.wrote({0x9B0F, 1}), 10000);
        QCOMPARE(eqButton(in1), QStringLiteral("1"));
        QCOMPARE(eqButton(c.window->livePage().in1), QStringLiteral("1"));
        QVERIFY(c.window->equalizerIn1().findChild<QPushButton*>("buttonSwitch")->isChecked());
    }
};

DECKHAND_TEST_MAIN(TstMainWindowR75Pages)
#include "tst_MainWindowR75Pages.moc"
