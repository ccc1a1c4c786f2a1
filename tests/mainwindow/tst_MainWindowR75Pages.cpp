// The Live streaming and Pro audio pages of the R75 window: what the builders leave
// (observer lists, default visible strips), the frames user input on their strips writes
// to the emulated device, and device reports moving their controls.
#include "mainwindow/MainWindowFixture.h"

#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "models/r75/R75_PrivateWidget3.h"
#include "sections/FieldEffectS1M1.h"
#include "sections/FieldHeadS1M1.h"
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
#include "support/AppSettings.h"
#include "support/TestMain.h"
#include "widgets/controls/PushButtonGroupS1M11.h"
#include "widgets/controls/PushButtonGroupS1M12.h"
#include "widgets/controls/ToolButtonS1M1.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/DialS1M6.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QAction>
#include <QElapsedTimer>
#include <QImage>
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

// Delivers the key press straight to the widget, so its handler has run by the time this returns,
// whether or not the widget has focus. No release follows, which makes one call one press.
void keyOn(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

// Works on the inner QSlider rather than on the strip, so the change takes the path of a user's
// drag. QSlider signals only when its value changes: moving it to the value it already has sends
// nothing on.
void moveMixerFader(QWidget* strip, int dB)
{
    strip->findChild<VSliderS1M1*>("widgetLinkedVSlider")->findChild<QSlider*>()->setValue(dB);
}

// The EQ button of an IN 1 or IN 2 strip: on the Live page it shares its group with
// DUCKING, on the Pro audio page it does not.
void clickEq(QWidget* strip)
{
    // Tells the two pages apart by the group's type. PushButtonGroupS1M11 is the Live one, where
    // probe() also reads DUCKING. A strip with neither group is left alone, and the caller's wait
    // for the write then fails.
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
    // Text that no button state equals, so a missing group shows up as a readable mismatch in
    // QCOMPARE instead of a null pointer.
    return QStringLiteral("no EQ button");
}

// Names in registration order, each section ahead of its strips. The order matters: the lists are
// compared position by position, and observerListsAfterConstruction() also expects FieldInput at
// index 1, after Ducking.
QStringList liveList()
{
    return {"Ducking",       "FieldInput",    "Input_IN1",     "Input_IN2",          "Input_AUX",
            "Input_BT",      "Input_OTGIN",   "FieldMixer",    "Mixer_IN12",         "Mixer_AUX",
            "Mixer_BT",      "Mixer_OTGIN",   "Mixer_FX",      "Mixer_PB12",         "Mixer_PB34",
            "Mixer_PB56",    "Mixer_PB78",    "Mixer_PB910",   "FieldEffect",        "Effect_Integration",
            "FieldLoopback", "Loopback_LB12", "Loopback_LB34", "Loopback_LB56",      "Loopback_LB78",
            "FieldOutput",   "Output_HP",     "Output_OTGOUT", "ConfigMenuLive"};
}

// Four names fewer than liveList(): Pro audio has no Ducking, Mixer_FX, FieldEffect or
// Effect_Integration. FieldMixer is therefore at index 6, behind FieldInput and the five inputs.
QStringList proList()
{
    return {"FieldInput",    "Input_IN1",     "Input_IN2",     "Input_AUX",     "Input_BT",
            "Input_OTGIN",   "FieldMixer",    "Mixer_IN12",    "Mixer_AUX",     "Mixer_BT",
            "Mixer_OTGIN",   "Mixer_PB12",    "Mixer_PB34",    "Mixer_PB56",    "Mixer_PB78",
            "Mixer_PB910",   "FieldLoopback", "Loopback_LB12", "Loopback_LB34", "Loopback_LB56",
            "Loopback_LB78", "FieldOutput",   "Output_HP",     "Output_OTGOUT", "ConfigMenuProf"};
}

// A window connected to the emulated R75 in the given mode, its first state report done.
struct Connected : ConnectedR75
{
    // Looks for the frame anywhere among those recorded so far, so neither order nor repetition is
    // checked. A test that needs a new write has to call clearWrittenReports() first, as
    // liveMixerFaderWritesUnity() does.
    bool wrote(const Frame& frame) const { return device->writtenFrames().contains(frame); }
};

QWidget* overlayOf(QWidget* strip)
{
    return strip->findChild<QWidget*>(QStringLiteral("widgetOverlay"));
}

// Six significant digits hide the rounding of float values and drop trailing zeros: a float 0.35,
// really 0.34999999, becomes "0.35", and -10.0 becomes "-10". The expected texts in the tables are
// written in this form.
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

// What a report is expected to have changed, as text.
QString probe(MainWindow_R75& w, const QString& what)
{
    // Everything is returned as text so that a single table column can hold dial values, switch
    // states and stored strings. Switch states come out as "0" or "1".
    const MainWindow_R75::LivePage& live = w.livePage();
    const MainWindow_R75::ProPage& pro = w.proPage();
    if (what == QLatin1String("Live AUX dial"))
        return number(live.inputs[MainWindow_R75::ChAUX]->findChild<DialS1M6*>("widgetDial")->getValue());
    // Reads the value kept in the workspace, not the dial, so a report that moves the control
    // without being stored is noticed. The cast goes sideways from the widget to its observer
    // base, hence dynamic_cast.
    if (what == QLatin1String("Live AUX stored"))
        return number(dynamic_cast<WorkspaceObserver*>(live.inputs[MainWindow_R75::ChAUX])->loadValue("GAIN").toDouble());
    // isHidden() gives the overlay's own state. isVisible() would be false for as long as the
    // window or the page around it is not shown, and some rows ask about a strip on the page that
    // is not selected.
    if (what == QLatin1String("Live IN1 dimmed"))
        return QString::number(!overlayOf(live.in1)->isHidden());
    if (what == QLatin1String("Pro IN1 dimmed"))
        return QString::number(!overlayOf(pro.in1)->isHidden());
    if (what == QLatin1String("compressor switch"))
        return QString::number(w.compressorDialog().findChild<QPushButton*>("Switch")->isChecked());
    if (what == QLatin1String("compressor ratio"))
        return number(w.compressorDialog().findChild<DialS1M5*>("Ratio")->getValue());
    // Runs opposite to "compressor switch": after a report of 1 at 0x4601 the panel's bypass is
    // checked and the dialog's switch is not.
    if (what == QLatin1String("panel bypass"))
        return QString::number(live.effect->findChild<QPushButton*>("compressBypass")->isChecked());
    if (what == QLatin1String("panel noise type"))
        return live.effect->loadValue("NoiseReductionType").toString();
    if (what == QLatin1String("panel reverb type"))
        return live.effect->loadValue("ReverbType").toString();
    if (what == QLatin1String("panel width"))
        return number(live.effect->findChild<DialS1M1*>("dialWidth")->getValue());
    if (what == QLatin1String("Live IN1 ducking"))
        return live.in1->findChild<PushButtonGroupS1M11*>()->getButtonState(QStringLiteral("DUCKING"));
    if (what == QLatin1String("EQ_IN1 band 7"))
        return w.equalizerIn1().loadValue("Eq@7").toString();
    // A stored band is a text with fields split by '|', and the gain is the second one, index 1.
    // If nothing is stored the result is an empty string.
    if (what == QLatin1String("EQ_IN1 band 4 gain"))
        return w.equalizerIn1().loadValue("Eq@4").toString().section(QLatin1Char('|'), 1, 1);
    if (what == QLatin1String("EQ_HP band 7 gain"))
        return w.equalizerHp().loadValue("Eq@7").toString().section(QLatin1Char('|'), 1, 1);
    if (what == QLatin1String("Pro HP dial"))
        return number(pro.outputHp->findChild<VSliderS1M2*>("widgetLinkedVSlider")->getValue());
    // The same gain as "Pro HP dial", read from the equalizer dialog's own slider; the two rows
    // together show that one report reaches both.
    if (what == QLatin1String("EQ_HP output"))
        return number(w.equalizerHp().outputSlider()->getValue());
    if (what == QLatin1String("Pro HP EQ"))
        return QString::number(pro.outputHp->isEqOn());
    // A misspelt probe name in a table row ends up here and fails the comparison with its name in
    // the message.
    return QStringLiteral("unknown probe ") + what;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one named without it. Tests of construction, stored values and layout use a bare MainWindow_R75;
// those that check written frames use Connected, which adds the emulated device.
class TstMainWindowR75Pages : public QObject
{
    Q_OBJECT

private slots:
    // If this fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(prepareProcess()); }

    // Called before each test function and again before each data row, so a row does not rely on
    // the rows ahead of it.
    void init() { resetEachTest(QStringLiteral("1")); }

    void observerListsAfterConstruction()
    {
        MainWindow_R75 window;
        // Both lists are complete straight after construction, before a page has been selected.
        QCOMPARE(namesOf(window.observers(MainWindow_R75::PageLive)), liveList());
        QCOMPARE(namesOf(window.observers(MainWindow_R75::PageProf)), proList());
        // The sections are the form's own widgets, filled in place.
        QCOMPARE(nameOf(window.observers(MainWindow_R75::PageLive).at(1)), QStringLiteral("FieldInput"));
        // Both sides are brought to QObject* before comparing. An observer pointer and a widget
        // pointer to the same object can hold different addresses under multiple inheritance, so
        // identity has to be tested on one common base.
        QVERIFY(dynamic_cast<QObject*>(window.observers(MainWindow_R75::PageLive).at(1)) ==
                static_cast<QObject*>(window.form()->PageLiveFieldInput));
        QVERIFY(dynamic_cast<QObject*>(window.observers(MainWindow_R75::PageProf).at(6)) ==
                static_cast<QObject*>(window.form()->PageProfFieldMixer));

        // A switch adds the page's dialogs once, however often the page is selected.
        window.setPage(MainWindow_R75::PageLive);
        window.setPage(MainWindow_R75::PageProf);
        // The second visit to each page is the one that would append the dialogs again.
        window.setPage(MainWindow_R75::PageLive);
        window.setPage(MainWindow_R75::PageProf);
        QCOMPARE(namesOf(window.observers(MainWindow_R75::PageLive)),
                 (liveList() + QStringList{"Compressor", "EQ_IN1", "EQ_IN2"}));
        // EQ_IN1 and EQ_IN2 join both lists, while Compressor belongs to Live alone and EQ_HP to
        // Pro alone.
        QCOMPARE(namesOf(window.observers(MainWindow_R75::PageProf)),
                 (proList() + QStringList{"EQ_IN1", "EQ_IN2", "EQ_HP"}));
    }

    void freshWorkspaceShowsDefaultStrips_data()
    {
        QTest::addColumn<int>("page");
        // One expected number of visible strips per mix bus, in the order of mixKeys(). The first
        // number equals the count of Mixer_ names in the page's list: 10 for Live, 9 for Pro,
        // which lacks Mixer_FX.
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
        // Has to come before the loop: on a mismatch QCOMPARE leaves the test, so at(bus) below
        // cannot run past the end of mixKeys().
        QCOMPARE(mixer->mixKeys().size(), counts.size());
        // Counting down reaches the first bus last, after the others have been selected, so its
        // strips are checked on returning to it and not merely as the window opened.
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
        // The Pro audio page has no effect section to add.
        if (live)
            others.append(window.form()->PageLiveFieldEffect);
        for (FieldSectionBase* section : others) {
            // Visible strips must match the defaults in order as well as in number.
            QCOMPARE(section->visibleNames(), section->defaultNames());
            QVERIFY(!section->additionVisible());
        }
        // In contrast to the sections in the loop, the mixer does offer its addition control; it
        // is on the first bus at this point.
        QVERIFY(mixer->additionVisible());
        // Read from the Live section in both rows, which works because the form holds the widgets
        // of both pages whichever is selected.
        QCOMPARE(window.form()->PageLiveFieldLoopback->defaultNames().size(), 4);
    }

    void liveAuxGainWritesItsIndex()
    {
        Connected c;
        // Mode 2 brings up the Live page and mode 3 the Pro audio page, as the currentPage()
        // checks here and in proHeadphoneGainReachesItsEqualizer() confirm.
        c.start(2);
        // A failed check inside start() returns from start() only, not from this function. Without
        // this test the code below would go on with a window that is not connected.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(c.window->currentPage(), int(MainWindow_R75::PageLive));
        auto* aux = static_cast<InputS1M3*>(c.window->livePage().inputs[MainWindow_R75::ChAUX]);
        // Starts one key step above the target: Down takes -9.5 to -10, which is index 61. The
        // report table below reads the same index back as -10.
        aux->setGain(-9.5f);
        keyOn(aux->findChild<DialS1M6*>("widgetDial"), Qt::Key_Down);
        // The QTRY macros keep the event loop running while they wait, which queued or timed
        // writes need in order to get out.
        QTRY_VERIFY_WITH_TIMEOUT(c.wrote({0x2304, 61}), 10000);
    }

    void liveMixerFaderWritesUnity()
    {
        Connected c;
        c.start(2);
        if (QTest::currentTestFailed())
            return;
        // Pins the selected mix, since the addresses expected below are those for this one.
        QCOMPARE(c.window->form()->PageLiveFieldMixer->currentMix(), QStringLiteral("MixA"));
        MixerS1M2* strip = c.window->livePage().mixers[MainWindow_R75::MxAUX];
        moveMixerFader(strip, -10);
        // 0 dB is written as 33554432, or 2^25, and other levels scale from it: 33554432 *
        // 10^(-10/20) = 33554432 * 0.316228, about 10610843.
        QTRY_VERIFY_WITH_TIMEOUT(c.wrote({0x310B, 10610843}), 10000);
        // Forgets what was written so far, so that only the move to 0 can satisfy the next wait.
        c.device->clearWrittenReports();
        // The fader stands at -10 by now, so this is a real change and QSlider signals it.
        // Starting with 0 could have been no change at all.
        moveMixerFader(strip, 0);
        // Both addresses must receive the unity value; one of them alone keeps the wait going
        // until it times out.
        QTRY_VERIFY_WITH_TIMEOUT(c.wrote({0x310B, 33554432}) && c.wrote({0x320C, 33554432}), 10000);
    }

    void liveLoopbackSourceAndColour()
    {
        Connected c;
        c.start(2);
        if (QTest::currentTestFailed())
            return;
        LoopbackS1M1* strip = c.window->livePage().loopbacks[1];
        // Guards the index: the address and source code below belong to LB34, the second loopback.
        QCOMPARE(strip->objectName(), QStringLiteral("Loopback_LB34"));
        QVERIFY(chooseSource(strip, QStringLiteral("Playback 9/10")));
        QTRY_VERIFY_WITH_TIMEOUT(c.wrote({0x5302, 16}), 10000);
        QVERIFY(sourceStyle(strip).contains(QStringLiteral("color: rgb(216, 216, 216)")));
        QVERIFY(chooseSource(strip, QStringLiteral("Mix C")));
        // Mix C has a colour of its own. Choosing FX afterwards must bring back the grey seen for
        // Playback 9/10, which shows that the mix colour does not stick.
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
        // Overwrites the pair's left balance after saving, so the 40 expected at the end can come
        // only from the modifyWorkspace() call and not from setBalance(40) above.
        window.livePage().mixerIN12->setBalanceLeft(0, false);
        // The settings hold the name of the Live page's current workspace, which modifyWorkspace()
        // needs in order to find what was just saved.
        const QString name = AppSettings().value(QStringLiteral("R75/R75_Live_Workspace")).toString();
        QVERIFY(!name.isEmpty());
        store.modifyWorkspace(name, WorkspaceSubject::EditMode::SaveOnRequest);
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
        // Emitted by hand in place of a user's drag, so the test does not depend on setValue()
        // signalling.
        emit fader->valueChanged(-10);
        // Waits for the later of the two frames; the order check below then finds 0x6303 already
        // recorded.
        QTRY_VERIFY_WITH_TIMEOUT(c.wrote({0x6403, 61}), 10000);
        QList<Frame> gains;
        // Keeps just the two gain addresses, so unrelated writes in the record do not disturb the
        // exact comparison.
        for (const Frame& frame : c.device->writtenFrames())
            if (frame.address == 0x6303 || frame.address == 0x6403)
                gains.append(frame);
        // An exact list, unlike wrote(): each address once, 0x6303 first. A gain sent back by the
        // equalizer as a second write would fail here.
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
        // One switch has three displays that must agree: the strip that was clicked, its
        // counterpart on the Live page that is not selected, and the equalizer dialog.
        QCOMPARE(eqButton(in1), QStringLiteral("1"));
        QCOMPARE(eqButton(c.window->livePage().in1), QStringLiteral("1"));
        QVERIFY(c.window->equalizerIn1().findChild<QPushButton*>("buttonSwitch")->isChecked());
    }

    void deviceReportsMoveControlsSilently_data()
    {
        // Each row gives the mode for start(), the reports in the order they are dispatched, the
        // name of a probe() and the text it should return.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<Frame>>("reports");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        const int live = 2;
        const int pro = 3;
        QTest::newRow("AUX gain index") << live << QList<Frame>{{0x2304, 61}} << "Live AUX dial"
                                        << "-10";
        QTest::newRow("AUX gain stored") << live << QList<Frame>{{0x2304, 61}} << "Live AUX stored"
                                         << "-10";
        // The opposite state is reported first, so the last report is a real change whatever state
        // the connection left behind. The rows for IN 1 coming back and for the compressor bypass
        // do the same.
        QTest::newRow("IN 1 gone, Live") << live << QList<Frame>{{0x2106, 1}, {0x2106, 0}} << "Live IN1 dimmed"
                                         << "1";
        QTest::newRow("IN 1 gone, Pro shown") << pro << QList<Frame>{{0x2106, 1}, {0x2106, 0}} << "Pro IN1 dimmed"
                                              << "1";
        // The Pro strip must dim even while the Live page is the selected one.
        QTest::newRow("IN 1 gone, Pro from Live") << live << QList<Frame>{{0x2106, 1}, {0x2106, 0}}
                                                  << "Pro IN1 dimmed"
                                                  << "1";
        QTest::newRow("IN 1 back") << live << QList<Frame>{{0x2106, 0}, {0x2106, 1}} << "Live IN1 dimmed"
                                   << "0";
        QTest::newRow("compressor bypassed: dialog off") << live << QList<Frame>{{0x4601, 0}, {0x4601, 1}}
                                                         << "compressor switch"
                                                         << "0";
        QTest::newRow("compressor bypassed: panel") << live << QList<Frame>{{0x4601, 0}, {0x4601, 1}}
                                                    << "panel bypass"
                                                    << "1";
        // The ratio arrives in tenths: 40 is shown as 4.
        QTest::newRow("compressor ratio") << live << QList<Frame>{{0x4603, 40}} << "compressor ratio"
                                          << "4";
        QTest::newRow("noise type NC2") << live << QList<Frame>{{0x4407, 30}} << "panel noise type"
                                        << "NC2";
        // A code that names no type keeps the type chosen before.
        QTest::newRow("noise type 60") << live << QList<Frame>{{0x4407, 30}, {0x4407, 60}} << "panel noise type"
                                       << "NC2";
        QTest::newRow("reverb type LIVE") << live << QList<Frame>{{0x440B, 3}} << "panel reverb type"
                                          << "LIVE";
        // Types are chosen beforehand here and in the reverb rows that end in Bypass or keep LIVE,
        // so the result cannot be mistaken for a starting value.
        QTest::newRow("noise type 0") << live << QList<Frame>{{0x4407, 30}, {0x4407, 0}} << "panel noise type"
                                      << "Bypass";
        QTest::newRow("reverb type 1") << live << QList<Frame>{{0x440B, 3}, {0x440B, 1}} << "panel reverb type"
                                       << "Bypass";
        // 5 names no reverb type, so LIVE from the report before it stays.
        QTest::newRow("reverb type 5") << live << QList<Frame>{{0x440B, 3}, {0x440B, 5}} << "panel reverb type"
                                       << "LIVE";
        // The width arrives in hundredths, 35 becoming 0.35. LIVE is selected ahead of it.
        QTest::newRow("reverb width 35") << live << QList<Frame>{{0x440B, 3}, {0x440F, 35}} << "panel width"
                                         << "0.35";
        QTest::newRow("reverb width 70") << live << QList<Frame>{{0x440B, 3}, {0x440F, 35}, {0x440F, 70}}
                                         << "panel width"
                                         << "0.7";
        QTest::newRow("ducking on") << live << QList<Frame>{{0x4307, 1}} << "Live IN1 ducking"
                                    << "1";
        // The input equalizer takes no band 7: the report leaves nothing stored, so the probe
        // returns an empty string. The output equalizer does take its band 7, as the EQ_HP row
        // shows.
        QTest::newRow("input band 7 ignored") << live << QList<Frame>{{0x9703, -35}} << "EQ_IN1 band 7"
                                              << "";
        // Band gains arrive in tenths of a dB, so -35 is stored as -3.5.
        QTest::newRow("input band 4 applied") << live << QList<Frame>{{0x9403, -35}} << "EQ_IN1 band 4 gain"
                                              << "-3.5";
        QTest::newRow("output band 7 applied") << pro << QList<Frame>{{0xA703, -35}} << "EQ_HP band 7 gain"
                                               << "-3.5";
        QTest::newRow("HP gain on Pro") << pro << QList<Frame>{{0x6403, 61}} << "Pro HP dial"
                                        << "-10";
        QTest::newRow("HP gain to its equalizer") << pro << QList<Frame>{{0x6403, 61}} << "EQ_HP output"
                                                  << "-10";
        QTest::newRow("HP equalizer on") << pro << QList<Frame>{{0xAB0F, 1}} << "Pro HP EQ"
                                         << "1";
    }

    void deviceReportsMoveControlsSilently()
    {
        QFETCH(int, mode);
        QFETCH(QList<Frame>, reports);
        QFETCH(QString, what);
        QFETCH(QString, expected);
        Connected c;
        c.start(mode);
        if (QTest::currentTestFailed())
            return;
        for (const Frame& report : reports) {
            DeviceType1::FrameInfo frame;
            frame.address = report.address;
            frame.value = report.value;
            // Hands the report directly to the window instead of sending it through the emulated
            // device, so its effect can be probed right after the loop without waiting.
            c.window->dispatchFrame(frame);
        }
        QCOMPARE(probe(*c.window, what), expected);
        // The "silently" part: moving a control from a report must not write anything to the
        // device. A control that answered with its own change signal would leave a frame in this
        // list.
        QCOMPARE(framesUpToMarker(*c.window, c.device), QList<Frame>());
    }

    void loopbacksFollowTheirSource()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        window.show();
        LoopbackS1M1* lb12 = window.livePage().loopbacks[0];
        LoopbackS1M1* lb34 = window.livePage().loopbacks[1];
        QVERIFY(chooseSource(lb12, QStringLiteral("IN 1+2")));
        // LB34 stays on its own source, which makes it the control case for the reports that
        // follow.
        QCOMPARE(lb34->audioSource(), QStringLiteral("Mix A"));
        auto left = [](LoopbackS1M1* strip) { return strip->findChild<QWidget*>("widgetLinkedMeterLeft"); };
        auto right = [](LoopbackS1M1* strip) { return strip->findChild<QWidget*>("widgetLinkedMeterRight"); };
        // The order fixes the indices used with floor: 0 and 1 are the left and right meters of
        // LB12, 2 and 3 those of LB34.
        const QList<QWidget*> meters{left(lb12), right(lb12), left(lb34), right(lb34)};
        // Pictures of the meters at rest, taken before any level is reported; later checks compare
        // against them.
        const QList<QImage> floor = pictures(meters);
        auto report = [&window](quint16 address, qint32 value) {
            DeviceType1::FrameInfo frame;
            frame.address = address;
            frame.value = value;
            window.dispatchFrame(frame);
        };

        // IN 1 goes to the left meter of "IN 1+2", IN 2 to its right one.
        report(0x2101, -60);
        // Waits, because the meter may redraw some time after the report. The right meter is
        // compared once the left has moved, so a level reaching both sides would show.
        QTRY_VERIFY_WITH_TIMEOUT(left(lb12)->grab().toImage() != floor.at(0), 10000);
        QCOMPARE(right(lb12)->grab().toImage(), floor.at(1));
        report(0x2201, -60);
        QTRY_VERIFY_WITH_TIMEOUT(right(lb12)->grab().toImage() != floor.at(1), 10000);

        // AUX reaches no loopback until one takes it as its source; the next frame then does.
        report(0x2301, -60);
        report(0x2401, -60);
        // mid(2) is the LB34 pair. Both of its meters must still look as they did at rest.
        QCOMPARE(pictures({left(lb34), right(lb34)}), floor.mid(2));
        QVERIFY(chooseSource(lb34, QStringLiteral("AUX")));
        // The frame is sent again because levels that arrived before the source was chosen are not
        // replayed.
        report(0x2301, -60);
        QTRY_VERIFY_WITH_TIMEOUT(left(lb34)->grab().toImage() != floor.at(2), 10000);
        // Only 0x2301 was repeated, so the right meter stays at rest: the earlier 0x2401 frame has
        // not been kept for it.
        QCOMPARE(right(lb34)->grab().toImage(), floor.at(3));
    }

    void metersFollowTheLevelStream_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Live") << 2;
        QTest::newRow("Pro") << 3;
    }

    void metersFollowTheLevelStream()
    {
        QFETCH(int, mode);
        Connected c;
        c.start(mode);
        if (QTest::currentTestFailed())
            return;
        c.window->show();
        QList<QWidget*> strips;
        // Both branches gather the same choice of strips: all inputs and outputs, five of the
        // mixers and the first loopback. They are written out twice because LivePage and ProPage
        // are separate types.
        if (mode == 2) {
            const MainWindow_R75::LivePage& page = c.window->livePage();
            for (QWidget* strip : page.inputs)
                strips.append(strip);
            for (int channel : {MainWindow_R75::MxIN12, MainWindow_R75::MxAUX, MainWindow_R75::MxBT,
                                MainWindow_R75::MxOTGIN, MainWindow_R75::MxPB12})
                strips.append(page.mixers[channel]);
            strips.append(page.loopbacks[0]);
            for (QWidget* strip : page.outputs)
                strips.append(strip);
        } else {
            const MainWindow_R75::ProPage& page = c.window->proPage();
            for (QWidget* strip : page.inputs)
                strips.append(strip);
            for (int channel : {MainWindow_R75::MxIN12, MainWindow_R75::MxAUX, MainWindow_R75::MxBT,
                                MainWindow_R75::MxOTGIN, MainWindow_R75::MxPB12})
                strips.append(page.mixers[channel]);
            strips.append(page.loopbacks[0]);
            for (QWidget* strip : page.outputs)
                strips.append(strip);
        }
        const QList<QWidget*> meters = metersOf(strips);
        // Rules out an empty or short list of meters, with which the wait for changes below could
        // pass without having looked at much.
        QVERIFY(meters.size() >= strips.size());
        // Must be taken before the level stream starts, otherwise there is no resting picture to
        // compare with.
        const QList<QImage> floor = pictures(meters);
        c.device->setLevelRate(20);
        // firstUnchanged() gives an empty string once every meter differs from its resting
        // picture. On a timeout the comparison prints what it returned for the meter that did not
        // move.
        QTRY_COMPARE_WITH_TIMEOUT(firstUnchanged(meters, floor), QString(), 15000);
        c.device->setLevelRate(0);
    }
};

// The class uses Q_OBJECT inside a .cpp, so the moc output has to be included at the end of this
// same source; without it the metaobject is undefined at link time.
DECKHAND_TEST_MAIN(TstMainWindowR75Pages)
#include "tst_MainWindowR75Pages.moc"
