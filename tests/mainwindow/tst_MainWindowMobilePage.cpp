// The Mobile page of the R75 window against the emulated device: what its builders leave
// (observer lists, rows), the frames user input on its strips writes (the playback and
// recording strips through the Mobile loopbacks), its strips opening and following the
// shared dialogs, device reports moving its controls without writing, its meters
// following the level stream, and its workspaces.
#include "mainwindow/MainWindowFixture.h"

#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"
#include "effects/EffectS1M3.h"
#include "effects/EffectS1M4.h"
#include "effects/EffectS1M5.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "models/r75/R75_PrivateWidget2.h"
#include "sections/FieldEffectS1M1.h"
#include "sections/FieldHeadS1M1.h"
#include "sections/FieldOriginS1M2.h"
#include "strips/input/InputS1M1.h"
#include "strips/input/InputS1M4.h"
#include "strips/origin/OriginS1M10.h"
#include "strips/origin/OriginS1M11.h"
#include "strips/origin/OriginS1M12.h"
#include "strips/origin/OriginS1M13.h"
#include "support/AppSettings.h"
#include "support/FileChoiceRecorder.h"
#include "support/ModalBoxDriver.h"
#include "support/TestMain.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/controls/PushButtonGroupS1M11.h"
#include "widgets/controls/PushButtonGroupS1M12.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/controls/ToolButtonS1M2.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/DialS1M6.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace MainWindowFixture;
using Frame = EmulatedDevice::Frame;

namespace {

// The expected observer names in registration order, as plain names so the result can be compared
// at once. The order matters twice: the builder test reads the sections at indexes 1, 8 and 11 and
// the scene panel as the last entry, and it appends the three dialog names behind this list after
// a page switch. An entry added or moved here shifts those indexes.
QStringList mobileList()
{
    return {"Ducking",     "FieldInput",  "Input_IN1",   "Input_IN2",     "Input_AUX",   "Input_BT",
            "Input_OTGIN", "Input_PB12",  "FieldEffect", "Effect_NC",     "Effect_Reverb", "FieldOutput",
            "Output_HP",   "Output_OTGOUT", "Output_LB12", "ConfigMenuMble"};
}

// Six significant digits hide float noise when controls are compared as text: a width of 0.7 held
// as a float is 0.69999999 as a double and still comes out as "0.7", and a gain worked back from a
// linear register comes out as "-6".
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

// Found by object name and type, so it yields null for a strip whose dial is another class. The IN
// 1 strip is such a case: probe looks its "widgetDial" up as a DialS1M5 instead. Callers use the
// result unchecked.
DialS1M6* dialOf(QWidget* strip)
{
    return strip->findChild<DialS1M6*>(QStringLiteral("widgetDial"));
}

VSliderS1M2* faderOf(QWidget* strip)
{
    return strip->findChild<VSliderS1M2*>(QStringLiteral("widgetLinkedVSlider"));
}

// A user's turn of a dial or drag of a fader, as it ends at value.
void turn(DialS1M6* dial, float value)
{
    dial->setValue(value);
    // The signal is emitted by hand so that whatever the strip has connected to it runs as after a
    // real turn, with the dial already holding the value that the signal carries.
    emit dial->valueChanged(value);
}

// The same two steps as turn, for strips that have a fader: the value is in place first, then the
// signal announces it.
void drag(VSliderS1M2* fader, float value)
{
    fader->setValue(value);
    emit fader->valueChanged(value);
}

// The strip's button group is found by type alone, so this suits strips that carry one
// PushButtonGroupS1M11, such as IN 1 and IN 2. States are text, "1" for lit and "0" for dark,
// which lets probe return them as they are.
QString processorButton(QWidget* strip, const char* button)
{
    return strip->findChild<PushButtonGroupS1M11*>()->getButtonState(QLatin1String(button));
}

QString muteButton(QWidget* strip)
{
    return strip->findChild<PushButtonGroupS1M4*>()->getButtonState(QStringLiteral("MUTE"));
}

// The Live or Pro IN 1 strip's EQ button.
QString otherEqButton(QWidget* strip)
{
    // The group class differs between the strips asked, so the S1M12 group is tried first and the
    // S1M11 group is the fallback. The second lookup is used without a check, so the strip must
    // hold one of the two.
    if (auto* group = strip->findChild<PushButtonGroupS1M12*>())
        return group->getButtonState(QStringLiteral("EQ"));
    return strip->findChild<PushButtonGroupS1M11*>()->getButtonState(QStringLiteral("EQ"));
}

// What a report is expected to have changed on the Mobile page, as text.
QString probe(MainWindow_R75& w, const QString& what)
{
    // Everything is turned into text so that one data-driven test can check dials, buttons,
    // overlays and type names through a single "expected" column. Booleans come out as "0" or "1".
    const MainWindow_R75::MobilePage& m = w.mobilePage();
    if (what == QLatin1String("IN1 dimmed"))
        return QString::number(m.in1->isOverlayVisible());
    // IN 1 has a different dial class from the stereo and playback strips, so dialOf cannot be
    // used for it.
    if (what == QLatin1String("IN1 gain"))
        return number(m.in1->findChild<DialS1M5*>(QStringLiteral("widgetDial"))->getValue());
    if (what == QLatin1String("IN1 EQ"))
        return processorButton(m.in1, "EQ");
    if (what == QLatin1String("IN2 ducking"))
        return processorButton(m.in2, "DUCKING");
    if (what == QLatin1String("AUX dial"))
        return number(dialOf(m.stereo[0])->getValue());
    // Reads the value the strip keeps for its workspace, not the one on the dial, so a test can
    // tell whether a report also reached the stored side. The strip is cast across to its observer
    // base to get at loadValue.
    if (what == QLatin1String("AUX stored"))
        return number(dynamic_cast<WorkspaceObserver*>(m.stereo[0])->loadValue("GAIN").toDouble());
    if (what == QLatin1String("OTG IN dimmed"))
        return QString::number(m.stereo[2]->isOverlayVisible());
    if (what == QLatin1String("playback dial"))
        return number(dialOf(m.playback)->getValue());
    if (what == QLatin1String("playback stored"))
        return number(dynamic_cast<WorkspaceObserver*>(m.playback)->loadValue("GAIN").toDouble());
    if (what == QLatin1String("recording fader"))
        return number(faderOf(m.recording)->getValue());
    if (what == QLatin1String("recording mute"))
        return muteButton(m.recording);
    if (what == QLatin1String("HP fader"))
        return number(faderOf(m.outputs[MainWindow_R75::OutHP])->getValue());
    if (what == QLatin1String("OTG OUT dimmed"))
        return QString::number(m.outputs[MainWindow_R75::OutOTGOUT]->isOverlayVisible());
    if (what == QLatin1String("block bypass"))
        return QString::number(m.compressor->findChild<QPushButton*>("compressBypass")->isChecked());
    if (what == QLatin1String("block threshold"))
        return number(m.compressor->findChild<DialS1M1*>("dialThreshold")->getValue());
    if (what == QLatin1String("dialog switch"))
        return QString::number(w.compressorDialog().findChild<QPushButton*>("Switch")->isChecked());
    if (what == QLatin1String("noise type"))
        return m.noise->currentType();
    if (what == QLatin1String("reverb type"))
        return m.reverb->currentType();
    if (what == QLatin1String("reverb width"))
        return number(m.reverb->findChild<DialS1M1*>("dialWidth")->getValue());
    // A misspelt probe name returns a text that matches no expected value, so the test row fails
    // and its output shows the name.
    return QStringLiteral("unknown probe ") + what;
}

} // namespace

class TstMainWindowMobilePage : public QObject
{
    Q_OBJECT

private slots:
    // A failed check in initTestCase makes Qt Test skip every test function, so nothing runs in a
    // process that could not be prepared.
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init() { resetEachTest(QStringLiteral("1")); }

    void buildersLeaveTheRowsAndObservers()
    {
        MainWindow_R75 window;
        const MainWindow_R75Form* form = window.form();
        // Checked before any setPage, so this is what the constructor's builders leave: sixteen
        // entries and no dialogs yet.
        QCOMPARE(namesOf(window.observers(MainWindow_R75::PageMble)), mobileList());
        // The sections and the scene panel are the form's own widgets, filled in place.
        const QList<WorkspaceObserver*>& list = window.observers(MainWindow_R75::PageMble);
        // A WorkspaceObserver pointer and a QObject pointer to the same widget may hold different
        // addresses, so both sides are brought to QObject before they are compared. Equality then
        // means the form's own widget was registered and not a second one built beside it.
        QVERIFY(dynamic_cast<QObject*>(list.at(1)) == static_cast<QObject*>(form->PageMbleFieldInput));
        QVERIFY(dynamic_cast<QObject*>(list.at(8)) == static_cast<QObject*>(form->PageMbleFieldEffect));
        QVERIFY(dynamic_cast<QObject*>(list.at(11)) == static_cast<QObject*>(form->PageMbleFieldOutput));
        QVERIFY(dynamic_cast<QObject*>(list.last()) == static_cast<QObject*>(form->PageMbleWidgetConfigMenu));

        window.setPage(MainWindow_R75::PageMble);
        // The window has to be shown before the visibility checks, since a child widget only
        // counts as visible once all its ancestors are.
        window.show();
        // Every row shows all its strips, none can be hidden; the compressor block is
        // shown though it keeps nothing in the workspace.
        const QList<QPair<FieldSectionBase*, QStringList>> rows{
            {form->PageMbleFieldInput, {"IN 1", "IN 2", "AUX", "BT", "OTG IN", "Playback 1/2"}},
            {form->PageMbleFieldEffect, {"NC", "Compressor", "Reverb"}},
            {form->PageMbleFieldOutput, {"HP OUT", "OTG OUT", "Recording"}}};
        for (const auto& row : rows) {
            QCOMPARE(row.first->defaultNames(), row.second);
            QCOMPARE(row.first->visibleNames(), row.second);
            // With all strips on show there is nothing left to add, so the row must not offer its
            // addition control.
            QVERIFY(!row.first->additionVisible());
        }
        QVERIFY(window.mobilePage().compressor->isVisible());

        // A switch adds the page's dialogs once, however often the page is selected.
        window.setPage(MainWindow_R75::PageLive);
        window.setPage(MainWindow_R75::PageMble);
        // The page has been selected twice by now. A second registration of the dialogs would
        // leave six names behind the sixteen, not three.
        QCOMPARE(namesOf(window.observers(MainWindow_R75::PageMble)),
                 (mobileList() + QStringList{"Compressor", "EQ_IN1", "EQ_IN2"}));
    }

    void playbackGainGoesThroughItsLoopback()
    {
        ConnectedR75 c;
        c.start(1);
        // A check that fails inside start only returns from start itself, so the test has to ask
        // and stop here; otherwise it would go on with a window that never connected.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(c.window->currentPage(), int(MainWindow_R75::PageMble));
        OriginS1M12* playback = c.window->mobilePage().playback;
        // The starting value is pinned down because the later steps rely on it: the turn to -10
        // has to be a real change, and the report that follows has to bring the dial back to
        // exactly this value.
        QCOMPARE(probe(*c.window, "playback dial"), QStringLiteral("-6"));

        turn(dialOf(playback), -10);
        // Both sides of loopback B take the linear gain; nothing goes to the input slot.
        QCOMPARE(c.writtenUpToMarker(), (QList<Frame>{{0x5303, 10610843}, {0x5403, 10610843}}));

        // The device's report of its register shows on the strip and writes nothing.
        c.device->clearWrittenReports();
        // The dial stands at -10 from the turn above, so reading -6 afterwards can only come from
        // this report. The register is linear with 33554432 as 0 dB: 33554432 x 10^(-6/20) is
        // about 16817052.95, cut to 16817052, and going back gives -6 to six digits.
        c.report(0x5303, 16817052);
        QCOMPARE(probe(*c.window, "playback dial"), QStringLiteral("-6"));
        QCOMPARE(probe(*c.window, "playback stored"), QStringLiteral("-6"));
        // An empty list is the point here: a strip that answered a report by writing would send
        // the device its own value back.
        QCOMPARE(c.writtenUpToMarker(), QList<Frame>());
    }

    void recordingGoesThroughItsLoopback()
    {
        ConnectedR75 c;
        c.start(1);
        if (QTest::currentTestFailed())
            return;
        OriginS1M13* recording = c.window->mobilePage().recording;
        recording->findChild<PushButtonGroupS1M4*>()->setButtonState(QStringLiteral("MUTE"), QStringLiteral("1"),
                                                                     true);
        // Both sides of loopback A must be muted together. The left and right registers differ
        // only in the high byte, 0x51 and 0x52, with 04 for mute in both.
        QCOMPARE(c.writtenUpToMarker(), (QList<Frame>{{0x5104, 1}, {0x5204, 1}}));

        // The fader sends its linear gain to both sides of loopback A, then unmutes it; the
        // output slot has no address for the recording strip.
        c.device->clearWrittenReports();
        drag(faderOf(recording), -10);
        // The list is compared in order, gain on both sides first and mute after it. The strip is
        // still muted from the step before, so the two zeros take back the ones written there. The
        // gain is 33554432 x 10^(-10/20), which gives 10610843.
        QCOMPARE(c.writtenUpToMarker(),
                 (QList<Frame>{{0x5103, 10610843}, {0x5203, 10610843}, {0x5104, 0}, {0x5204, 0}}));
    }

    void stripsOpenAndFollowTheDialogs()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageMble);
        window.show();
        const MainWindow_R75::MobilePage& m = window.mobilePage();

        // The compact compressor's MORE toggles the compressor dialog.
        QPushButton* more = m.compressor->findChild<QPushButton*>(QStringLiteral("buttonMore"));
        more->click();
        QVERIFY(window.compressorDialog().isVisible());
        more->click();
        // The second click must hide the dialog again; a button that only opened it would fail
        // here.
        QVERIFY(!window.compressorDialog().isVisible());

        // Its bypass drives the dialog with send; the dialog's report sets it back silently.
        window.compressorDialog().setSwitch(true, false);
        // Dialog on and block not bypassed are the same state seen from two sides. Both are set to
        // it so that the click below is a real change, and the spies are created only afterwards,
        // so they count nothing from this preparation.
        m.compressor->setBypass(false, false);
        QSignalSpy blockSent(m.compressor, &StripBase::attributeChanged);
        QSignalSpy dialogSent(&window.compressorDialog(), &CompressorS1M1::attributeChanged);
        m.compressor->findChild<QPushButton*>(QStringLiteral("compressBypass"))->click();
        // The two controls are inverse: bypass "1" on the block is Switch "0" in the dialog.
        QCOMPARE(probe(window, "dialog switch"), QStringLiteral("0"));
        QCOMPARE(AttributeTriples::count(dialogSent, {QStringLiteral("Compressor"), QStringLiteral("Switch"),
                                                      QStringLiteral("0")}),
                 1);
        QCOMPARE(probe(window, "block bypass"), QStringLiteral("1"));
        // One report in total, the one from the click. The dialog's answer sets the block again,
        // and a second report here would mean that the two keep triggering each other.
        QCOMPARE(blockSent.count(), 1);
        // The dialog's threshold reaches the block; the dialog's curve redraws the small one.
        QWidget* smallCurve = m.compressor->findChild<QWidget*>(QStringLiteral("widgetCompress"));
        // The picture is taken before the threshold moves, as the only thing to compare the
        // redrawn curve with.
        const QImage before = smallCurve->grab().toImage();
        window.compressorDialog().setThreshold(-20, true);
        QCOMPARE(probe(window, "block threshold"), QStringLiteral("-20"));
        // The block's dial follows at once, but the curve may be repainted later, so its picture
        // is polled for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(smallCurve->grab().toImage() != before, 10000);

        // IN 1 and IN 2 open the ducking window and their equalizers.
        auto click = [](QWidget* strip, const char* button, const char* kind) {
            // The group's click signal is emitted directly, with the button name and the kind of
            // click as the strip would get them, so no mouse position has to be worked out.
            emit strip->findChild<PushButtonGroupS1M11*>()->mouseClickEvent(QLatin1String(button),
                                                                          QLatin1String(kind));
        };
        click(m.in1, "DUCKING", "RightButtonSingle");
        QVERIFY(window.duckingWindow().isVisible());
        // The same ducking window is opened from IN 1 with a single right click and closed from IN
        // 2 with a double left click: the strips share one window, and either gesture toggles it.
        click(m.in2, "DUCKING", "LeftButtonDouble");
        QVERIFY(!window.duckingWindow().isVisible());
        click(m.in2, "EQ", "RightButtonSingle");
        QVERIFY(window.equalizerIn2().isVisible());
        // Unlike ducking, each strip has its own equalizer, so the IN 2 click must leave the IN 1
        // window closed.
        QVERIFY(!window.equalizerIn1().isVisible());

        // EQ on from the IN 1 strip switches its equalizer with send, whose report lights
        // the IN 1 buttons of every page without any of them reporting.
        QSignalSpy liveSent(window.livePage().in1, &StripBase::attributeChanged);
        // Both spies are in place before the button is pressed, so they hold everything this one
        // press sets off.
        QSignalSpy eqSent(&window.equalizerIn1(), &EqualizerBase::attributeChanged);
        m.in1->findChild<PushButtonGroupS1M11*>()->setButtonState(QStringLiteral("EQ"), QStringLiteral("1"), true);
        QCOMPARE(AttributeTriples::count(eqSent, {QStringLiteral("EQ_IN1"), QStringLiteral("Switch"),
                                                  QStringLiteral("1")}),
                 1);
        QCOMPARE(otherEqButton(window.livePage().in1), QStringLiteral("1"));
        QCOMPARE(otherEqButton(window.proPage().in1), QStringLiteral("1"));
        // Lighting a button from the equalizer's report must stay silent. A Live strip that
        // reported as well would send the change round again.
        QCOMPARE(liveSent.count(), 0);
        // The ducking window's switch lights the Mobile DUCKING buttons too.
        window.duckingWindow().setDuckingSwitch(true, true, true);
        QCOMPARE(probe(window, "IN2 ducking"), QStringLiteral("1"));
    }

    void deviceReportsMoveControlsSilently_data()
    {
        // One row is the page the window starts on, the reports sent in order, the probe to read
        // and the text it must give. Mode 1 starts on the Mobile page and mode 2 on the Live page,
        // so the "Live shown" rows check the Mobile strips while they are out of sight.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<Frame>>("reports");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        const int mobile = 1;
        const int live = 2;
        // The register is reported as 1 and then as 0, so the strip must follow a change and
        // cannot pass by chance with the state it started in. "IN 1 back" runs the same pair the
        // other way.
        QTest::newRow("IN 1 gone") << mobile << QList<Frame>{{0x2106, 1}, {0x2106, 0}} << "IN1 dimmed"
                                   << "1";
        QTest::newRow("IN 1 gone, Live shown") << live << QList<Frame>{{0x2106, 1}, {0x2106, 0}} << "IN1 dimmed"
                                               << "1";
        QTest::newRow("IN 1 back") << mobile << QList<Frame>{{0x2106, 0}, {0x2106, 1}} << "IN1 dimmed"
                                   << "0";
        // This gain is taken over one to one, unlike the AUX and HP gains, which arrive as an
        // index, and the loopback gains, which are linear.
        QTest::newRow("IN 1 gain") << mobile << QList<Frame>{{0x2104, 40}} << "IN1 gain"
                                   << "40";
        // The register carries an index, not decibels: 61 stands for -10 here, and the workspace
        // test finds 51 for -20 on the same strip, one step for each decibel between them.
        QTest::newRow("AUX gain index") << mobile << QList<Frame>{{0x2304, 61}} << "AUX dial"
                                        << "-10";
        QTest::newRow("AUX gain stored") << mobile << QList<Frame>{{0x2304, 61}} << "AUX stored"
                                         << "-10";
        // With Live shown, the AUX gain report must leave the Mobile dial at the 0 that the test
        // sets beforehand, although the same report moves it to -10 when the Mobile page is shown.
        QTest::newRow("AUX gain, Live shown") << live << QList<Frame>{{0x2304, 61}} << "AUX dial"
                                              << "0";
        // The register lies in the output range, yet it dims the OTG IN strip as well as OTG OUT:
        // both hang on the same port. The input side follows even while another page is shown.
        QTest::newRow("OTG port gone") << live << QList<Frame>{{0x6206, 0}} << "OTG IN dimmed"
                                       << "1";
        QTest::newRow("OTG port gone, output") << mobile << QList<Frame>{{0x6206, 0}} << "OTG OUT dimmed"
                                               << "1";
        QTest::newRow("HP gain index") << mobile << QList<Frame>{{0x6403, 61}} << "HP fader"
                                       << "-10";
        // Unlike the AUX gain, a loopback gain moves the Mobile dial even with the Live page on
        // show.
        QTest::newRow("playback gain, Live shown") << live << QList<Frame>{{0x5303, 10610843}} << "playback dial"
                                                   << "-10";
        // A linear gain of 0 has no finite value in decibels, so the fader is expected to stand at
        // -90 and not at some infinite or invalid number.
        QTest::newRow("recording silent") << mobile << QList<Frame>{{0x5103, 0}} << "recording fader"
                                          << "-90";
        QTest::newRow("recording mute") << mobile << QList<Frame>{{0x5104, 1}} << "recording mute"
                                        << "1";
        // Register value 1 means bypassed, the inverse of the dialog's switch. Reporting 0 first
        // makes the 1 a change.
        QTest::newRow("compressor bypassed: block") << live << QList<Frame>{{0x4601, 0}, {0x4601, 1}}
                                                    << "block bypass"
                                                    << "1";
        QTest::newRow("compressor threshold: block") << mobile << QList<Frame>{{0x4602, -30}} << "block threshold"
                                                     << "-30";
        QTest::newRow("noise type NC2") << mobile << QList<Frame>{{0x4407, 30}} << "noise type"
                                        << "NC2";
        // A code that names no type keeps the type chosen before.
        QTest::newRow("noise type 60") << mobile << QList<Frame>{{0x4407, 30}, {0x4407, 60}} << "noise type"
                                       << "NC2";
        QTest::newRow("reverb type LIVE") << mobile << QList<Frame>{{0x440B, 3}} << "reverb type"
                                          << "LIVE";
        // The register holds a percentage and the dial a fraction, so 70 is shown as 0.7. The
        // reverb type is reported first and the width after it.
        QTest::newRow("reverb width 70") << mobile << QList<Frame>{{0x440B, 3}, {0x440F, 70}} << "reverb width"
                                         << "0.7";
        QTest::newRow("IN 1 equalizer on, Live shown") << live << QList<Frame>{{0x9B0F, 1}} << "IN1 EQ"
                                                       << "1";
        QTest::newRow("ducking on, Live shown") << live << QList<Frame>{{0x4307, 1}} << "IN2 ducking"
                                                << "1";
    }

    void deviceReportsMoveControlsSilently()
    {
        QFETCH(int, mode);
        QFETCH(QList<Frame>, reports);
        QFETCH(QString, what);
        QFETCH(QString, expected);
        ConnectedR75 c;
        c.start(mode);
        if (QTest::currentTestFailed())
            return;
        // A known starting point for the values a report may leave unchanged.
        c.window->mobilePage().stereo[0]->setGain(0);
        // The reports go in one by one and in order, since several rows depend on the second one
        // overriding or not overriding the first.
        for (const Frame& report : reports)
            c.report(report.address, report.value);
        QCOMPARE(probe(*c.window, what), expected);
        // This holds for every row: whatever a report moves on the page, nothing may be written
        // back to the device.
        QCOMPARE(c.writtenUpToMarker(), QList<Frame>());
    }

    void metersFollowTheLevelStream()
    {
        ConnectedR75 c;
        c.start(1);
        if (QTest::currentTestFailed())
            return;
        c.window->show();
        const MainWindow_R75::MobilePage& m = c.window->mobilePage();
        QList<QWidget*> strips{m.in1, m.in2};
        for (QWidget* strip : m.stereo)
            strips.append(strip);
        strips.append(m.playback);
        for (QWidget* strip : m.outputs)
            strips.append(strip);
        strips.append(m.recording);
        const QList<QWidget*> meters = metersOf(strips);
        // Guards the wait below: with an empty or short list of meters there would be little or
        // nothing left that could stay unchanged, and the test would pass without having looked at
        // the strips.
        QVERIFY(meters.size() >= strips.size());
        // The resting pictures are taken before the level stream starts and serve as the reference
        // for every meter.
        const QList<QImage> floor = pictures(meters);
        c.device->setLevelRate(20);
        // An empty name means that no meter still looks as it did at rest. Meters may start moving
        // at different moments, so the comparison is repeated until the last one has changed or 15
        // seconds are over.
        QTRY_COMPARE_WITH_TIMEOUT(firstUnchanged(meters, floor), QString(), 15000);
        c.device->setLevelRate(0);
    }

    void workspaceSavedAsRestoredAfterASwitch()
    {
        // Set before the window exists, so it runs without automatic saving from its first page
        // on.
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), false);
        ConnectedR75 c;
        c.start(1);
        if (QTest::currentTestFailed())
            return;
        MainWindow_R75& window = *c.window;
        const MainWindow_R75::MobilePage& m = window.mobilePage();
        FieldHeadS1M1* head = window.form()->PageMbleFieldHead;

        // Counts the device's answers to "NeedSync" as the window receives them.
        QObject counter;
        // The counter object is the context of the connection: the lambda runs in its thread, and
        // the connection ends with it, before the window in c is destroyed.
        int syncs = 0;
        connect(&window.device(), &DeviceType1::newFrameReceived, &counter, [&syncs](DeviceType1::FrameInfo frame) {
            if (frame.address == LoadingDoneAddress)
                ++syncs;
        });
        auto switchTo = [&](int target) {
            // The count is taken before setPage, so an answer that arrives while the page is still
            // switching is not missed. Waiting for a higher count lets the device finish the
            // switch before the strips are read.
            const int before = syncs;
            window.setPage(target);
            QTRY_VERIFY_WITH_TIMEOUT(syncs > before, 10000);
        };
        // One value per row: AUX and Playback 1/2 on the input row, the noise reduction
        // type on the effect row, OTG OUT on the output row.
        auto shown = [&] {
            return QStringList{probe(window, "AUX dial"), probe(window, "playback dial"), probe(window, "noise type"),
                               number(faderOf(m.outputs[MainWindow_R75::OutOTGOUT])->getValue())};
        };
        // Kept only to prove further down that the edits really changed something.
        const QStringList fresh = shown();
        turn(dialOf(m.stereo[0]), -20);
        turn(dialOf(m.playback), -10);
        m.noise->findChild<QPushButton*>(QStringLiteral("pushButtonNC2"))->click();
        drag(faderOf(m.outputs[MainWindow_R75::OutOTGOUT]), -30);
        const QStringList changed = shown();
        QCOMPARE(changed, (QStringList{"-20", "-10", "NC2", "-30"}));
        QVERIFY(changed != fresh);
        // The selector's two reports are played in the order of a user's save: first the new name
        // is saved, then it becomes the chosen item. What the strips show must survive both.
        selectorReports(head, QStringLiteral("ItemSaveAs"), QStringLiteral("Mine"));
        selectorReports(head, QStringLiteral("ItemChanged"), QStringLiteral("Mine"));
        QCOMPARE(shown(), changed);

        // Away on the Live page the Mobile strips are shown other values, as the device's
        // reports of another mode could leave them.
        switchTo(MainWindow_R75::PageLive);
        {
            // With their signals blocked the strips cannot announce these zeros, so neither the
            // device nor the workspace learns of them. Only the display is off, and the return to
            // the page has to put it right.
            const QSignalBlocker a(m.stereo[0]), p(m.playback), o(m.outputs[MainWindow_R75::OutOTGOUT]);
            m.stereo[0]->setGain(0);
            m.playback->setGain(0);
            m.outputs[MainWindow_R75::OutOTGOUT]->setGain(0);
        }
        // Without a difference at this point, the equality after the switch back would prove
        // nothing.
        QVERIFY(shown() != changed);
        c.device->clearWrittenReports();
        switchTo(MainWindow_R75::PageMble);
        QCOMPARE(shown(), changed);
        // Sent again: the AUX gain index of -20 dB, the OTG OUT index of -30 dB, the
        // playback gain through loopback B and the noise reduction type.
        const QList<Frame> frames = c.writtenUpToMarker();
        // The switch sends more than these frames, so the test looks for single frames and leaves
        // their order open. AUX at -20 goes out as 51, ten below the 61 that stands for -10.
        QVERIFY(frames.contains(Frame{0x2304, 51}));
        // OTG OUT does not share the AUX index: -30 is 59 here, above the 51 of AUX at the louder
        // -20.
        QVERIFY(frames.contains(Frame{0x6203, 59}));
        QVERIFY(frames.contains(Frame{0x5303, 10610843}));
        QVERIFY(frames.contains(Frame{0x5403, 10610843}));
        // The code written for NC2 is the same 30 that selects NC2 when the device reports it.
        QVERIFY(frames.contains(Frame{0x4407, 30}));

        // Exported, changed, and imported under a new name: the exported values come back.
        QTemporaryDir outside;
        const QString file = QDir(outside.path()).filePath(QStringLiteral("mine.R75_Mble"));
        {
            // Stands in for the user at the file chooser and answers with the prepared path. It is
            // asked once, and it is gone when the block ends, so the import below does not use it.
            FileChoiceRecorder user({file});
            trigger(head, QStringLiteral("Action7"));
            QCOMPARE(user.asked.size(), 1);
        }
        QVERIFY(QFile::exists(file));
        // Both dials leave their exported values, so the import has something to bring back.
        turn(dialOf(m.stereo[0]), -40);
        turn(dialOf(m.playback), -30);
        // Registered before the import is triggered, because the modal box holds up the trigger
        // call until somebody closes it.
        ModalBoxDriver::whenModal([&](QWidget* modal) {
            auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("LineEditFile"));
            edit->setText(file);
            // setText does not emit editingFinished, which a line edit sends on Return or on
            // losing focus, so it is invoked by hand to make the dialog take the path in.
            QMetaObject::invokeMethod(edit, "editingFinished");
            if (auto* name = modal->findChild<QLineEdit*>(QStringLiteral("LineEditName")))
                name->setText(QStringLiteral("Brought"));
            modal->findChild<QPushButton*>(QStringLiteral("PushButtonImport"))->click();
        });
        trigger(head, QStringLiteral("Action6"));
        const QString opened = WorkspaceSubject::instance().filePath();
        // The store is now on the imported workspace. Only part of the file name is compared,
        // since the name typed in need not be all of it.
        QVERIFY2(QFileInfo(opened).fileName().contains(QStringLiteral("Brought")), qPrintable(opened));
        QCOMPARE(shown(), changed);
    }
};

DECKHAND_TEST_MAIN(TstMainWindowMobilePage)
#include "tst_MainWindowMobilePage.moc"
