// The input strips of the Live and Pro audio pages and of the ZT40 window, held by their
// "FieldInput" section, loaded from the real workspace store and connected to DeviceR75
// or DeviceZT40 on the emulated device.
#include "support/TestMain.h"

#include "InputPage.h"
#include "device/DeviceType1.h"
#include "widgets/controls/PushButtonGroupS1M11.h"
#include "widgets/controls/PushButtonGroupS1M12.h"
#include "widgets/controls/PushButtonGroupS1M13.h"
#include "widgets/controls/PushButtonGroupS1M14.h"
#include "widgets/controls/PushButtonGroupS1M15.h"
#include "widgets/controls/PushButtonGroupS1M2.h"
#include "widgets/controls/PushButtonGroupS1M3.h"
#include "widgets/controls/PushButtonGroupS1M9.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/DialS1M6.h"
#include "widgets/gauges/HSliderS1M1.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;

// QFETCH and addColumn carry values as metatypes, which a plain enum needs to be declared for. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(PageKind)

namespace {
// The object names are the same on the pages, but the classes behind them are not: group 3 is a
// PushButtonGroupS1M11 on the Live page, S1M12 on Pro and S1M13 on the ZT40. The type given to
// findChild has to match the page, or it returns null.
const QString kGroup1 = QStringLiteral("widgetPushButtonGroup1");
const QString kGroup2 = QStringLiteral("widgetPushButtonGroup2");
const QString kGroup3 = QStringLiteral("widgetPushButtonGroup3");

// Puts the strip name in front of each pair: "Input_IN1" with {"MUTE", "0"} becomes {"Input_IN1",
// "MUTE", "0"}. Each pair needs both entries.
QList<Triple> from(const QString& object, const QList<QStringList>& pairs)
{
    QList<Triple> list;
    for (const QStringList& pair : pairs)
        list.append({object, pair.at(0), pair.at(1)});
    return list;
}

// sendEvent delivers the key straight to the dial before it returns, so the dial needs no focus
// and the result can be checked on the next line.
void keyOnDial(QWidget* dial, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(dial, &press);
}
} // namespace

// Each test builds its own page, so no control state carries over between rows. The strips'
// setters stand for reports from the device, while clicks and keys stand for the user; much of
// what is checked is that the first kind is stored but not sent back, and the second is reported
// and sent.
class TstInputStrips : public QObject
{
    Q_OBJECT

private slots:
    // The keys are what the store holds after the load; reports and frames are compared in order.
    // "EQ" and "BalanceLoad" have no frame, which is why Live IN 1 lists six reports but four
    // frames.
    void firstLoadOfTheMicrophoneStrips_data()
    {
        QTest::addColumn<PageKind>("kind");
        QTest::addColumn<bool>("second");
        QTest::addColumn<QVariantMap>("keys");
        QTest::addColumn<QList<QStringList>>("reports");
        QTest::addColumn<QList<Frame>>("frames");
        const QVariantMap live{{"ChannelName", "IN 1"}, {"MIC", "Mic1"}, {"48V", false},  {"SOLO", false},
                               {"MUTE", false},         {"GAIN", 26},    {"Balance", 100}};
        QTest::newRow("Live IN 1") << PageKind::Live << false << live
                                   << QList<QStringList>{{"EQ", "Off"}, {"BalanceLoad", "100"}, {"MIC", "Mic1"},
                                                         {"48V", "0"},  {"GAIN", "26"},         {"MUTE", "0"}}
                                   << QList<Frame>{{0x2102, 1}, {0x2103, 0}, {0x2104, 26}, {0x2105, 0}};
        // This strip has no "MIC" report, so its frames begin with the 48V address.
        QTest::newRow("Live IN 2")
            << PageKind::Live << true
            << QVariantMap{{"ChannelName", "IN 2"}, {"48V", false}, {"GAIN", 26}, {"Balance", 100}}
            << QList<QStringList>{{"EQ", "Off"}, {"BalanceLoad", "100"}, {"48V", "0"}, {"GAIN", "26"}, {"MUTE", "0"}}
            << QList<Frame>{{0x2203, 0}, {0x2204, 26}, {0x2205, 0}};
        QTest::newRow("Pro IN 1")
            << PageKind::Pro << false
            << QVariantMap{{"ChannelName", "IN 1"}, {"MIC", "Mic1"}, {"48V", false}, {"ANTI", false},
                           {"SOLO", false},         {"MUTE", false}, {"GAIN", 26}}
            << QList<QStringList>{{"EQ", "Off"},  {"MIC", "Mic1"}, {"48V", "0"},
                                  {"GAIN", "26"}, {"MUTE", "0"},   {"ANTI", "0"}}
            << QList<Frame>{{0x2102, 1}, {0x2103, 0}, {0x2104, 26}, {0x2105, 0}, {0x210A, 0}};
        QTest::newRow("Pro IN 2")
            << PageKind::Pro << true << QVariantMap{{"ANTI", false}, {"GAIN", 26}}
            << QList<QStringList>{{"EQ", "Off"}, {"48V", "0"}, {"GAIN", "26"}, {"MUTE", "0"}, {"ANTI", "0"}}
            << QList<Frame>{{0x2203, 0}, {0x2204, 26}, {0x2205, 0}, {0x220A, 0}};
        // IN 1's "MIC" is not mapped on the ZT40.
        QTest::newRow("ZT40 IN 1")
            << PageKind::ZT40 << false
            << QVariantMap{{"MIC", "XLR"}, {"INST", false}, {"48V", false}, {"ANTI", false}, {"GAIN", 26}}
            << QList<QStringList>{{"EQ", "Off"},  {"MIC", "XLR"}, {"48V", "0"}, {"INST", "0"},
                                  {"GAIN", "26"}, {"MUTE", "0"},  {"ANTI", "0"}}
            << QList<Frame>{{0x2102, 0}, {0x2103, 0}, {0x2105, 26}, {0x2101, 0}, {0x2109, 0}};
        // Unlike IN 1 of this model, IN 2 has its source mapped: "XLR" goes out as 1 at 0x2206,
        // ahead of the other values.
        QTest::newRow("ZT40 IN 2") << PageKind::ZT40 << true << QVariantMap{{"MIC", "XLR"}, {"INST", false}}
                                   << QList<QStringList>{{"EQ", "Off"},  {"MIC", "XLR"}, {"48V", "0"}, {"INST", "0"},
                                                         {"GAIN", "26"}, {"MUTE", "0"},  {"ANTI", "0"}}
                                   << QList<Frame>{{0x2206, 1},  {0x2202, 0}, {0x2203, 0},
                                                   {0x2205, 26}, {0x2201, 0}, {0x2209, 0}};
    }

    void firstLoadOfTheMicrophoneStrips()
    {
        QFETCH(PageKind, kind);
        QFETCH(bool, second);
        QFETCH(QVariantMap, keys);
        QFETCH(QList<QStringList>, reports);
        QFETCH(QList<Frame>, frames);
        InputPage page(kind);
        MicInputStrip* strip = second ? page.in2 : page.in1;
        const QString name = strip->objectName();
        // Only this strip goes to the device, so the frames are its own.
        for (InputBase* other : page.strips)
            if (other != strip)
                QObject::disconnect(other, nullptr, page.bench.device(), nullptr);
        page.bench.load();
        // The key named like the strip itself marks a group that already has its defaults. Tests
        // that preset it to true get the behaviour of a later load.
        QCOMPARE(page.bench.stored(name, name).toBool(), true);
        // Compared as text, so that it does not matter whether the store returns a bool or a
        // number as such or as a string.
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            QCOMPARE(page.bench.stored(name, it.key()).toString(), it.value().toString());
        QList<Triple> own;
        for (const Triple& triple : page.bench.triples())
            if (triple.at(0) == name)
                own.append(triple);
        QCOMPARE(own, from(name, reports));
        QCOMPARE(page.frames(), frames);

        // A second load writes no defaults, emits no "EQ" and sends the device values again.
        strip->setGain(30);
        page.frames();
        page.bench.clearTriples();
        page.bench.load();
        // The 30 set above must survive the load; writing defaults again would have put 26 back.
        QCOMPARE(page.bench.stored(name, "GAIN").toFloat(), 30.0f);
        QList<Triple> again;
        for (const Triple& triple : page.bench.triples())
            if (triple.at(0) == name && triple.at(1) != "BalanceLoad")
                again.append(triple);
        // Drops the reports that are left out the second time: "EQ" and "BalanceLoad" lead the
        // Live lists, just "EQ" the others. For Pro IN 2 this leaves 48V 0, GAIN 30, MUTE 0 and
        // ANTI 0. "BalanceLoad" was filtered out above, so nothing is said here about whether it
        // is repeated.
        QList<QStringList> expected = reports.mid(kind == PageKind::Live ? 2 : 1);
        for (QStringList& pair : expected)
            if (pair.at(0) == "GAIN")
                pair[1] = "30";
        QCOMPARE(again, from(name, expected));
    }

    // The gain frame is not the dB value plus a fixed offset: AUX sends 81 for 0 dB, but 0 for its
    // bottom of -90. "ANTI" appears on the Pro page and not on the Live page.
    void stereoStripsFirstLoad_data()
    {
        QTest::addColumn<PageKind>("kind");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<QList<QStringList>>("reports");
        QTest::addColumn<QList<Frame>>("frames");
        QTest::newRow("Pro AUX") << PageKind::Pro << "Input_AUX"
                                 << QList<QStringList>{{"GAIN", "0"}, {"MUTE", "0"}, {"ANTI", "0"}}
                                 << QList<Frame>{{0x2304, 81}, {0x2305, 0}, {0x230A, 0}};
        QTest::newRow("Pro BT") << PageKind::Pro << "Input_BT"
                                << QList<QStringList>{{"GAIN", "-6"}, {"MUTE", "0"}, {"ANTI", "0"}}
                                << QList<Frame>{{0x2504, 87}, {0x2505, 0}, {0x250A, 0}};
        QTest::newRow("Live AUX") << PageKind::Live << "Input_AUX" << QList<QStringList>{{"GAIN", "0"}, {"MUTE", "0"}}
                                  << QList<Frame>{{0x2304, 81}, {0x2305, 0}};
        QTest::newRow("Live BT") << PageKind::Live << "Input_BT" << QList<QStringList>{{"GAIN", "-6"}, {"MUTE", "0"}}
                                 << QList<Frame>{{0x2504, 87}, {0x2505, 0}};
    }

    void stereoStripsFirstLoad()
    {
        QFETCH(PageKind, kind);
        QFETCH(QString, strip);
        QFETCH(QList<QStringList>, reports);
        QFETCH(QList<Frame>, frames);
        InputPage page(kind);
        // The frames carry no strip name, so the other strips are cut off the device before the
        // load; the reports are filtered by name instead.
        for (InputBase* other : page.strips)
            if (other->objectName() != strip)
                QObject::disconnect(other, nullptr, static_cast<QObject*>(page.bench.device()), nullptr);
        page.bench.load();
        QList<Triple> own;
        for (const Triple& triple : page.bench.triples())
            if (triple.at(0) == strip)
                own.append(triple);
        QCOMPARE(own, from(strip, reports)); // no "EQ" from these strips
        QCOMPARE(page.frames(), frames);
        QCOMPARE(page.bench.stored(strip, strip).toBool(), true);
        QCOMPARE(page.bench.stored(strip, "SOLO").toBool(), false);
    }

    // Down moves by 2 in the lowest zone, by 1 in the middle and by 0.5 at the top. The border
    // value -10 steps to -11, so going down from it already uses the middle zone's step.
    void auxDialZonesAndMinimum()
    {
        InputPage page(PageKind::Pro);
        page.loadQuietly();
        auto* dial = page.aux->findChild<DialS1M6*>("widgetDial");
        struct Step
        {
            float from;
            float to;
        };
        for (const Step& step : {Step{-60, -62}, Step{-30, -31}, Step{-10, -11}, Step{0, -0.5f}, Step{5, 4.5f}}) {
            page.aux->setGain(step.from);
            keyOnDial(dial, Qt::Key_Down);
            QCOMPARE(dial->getValue(), step.to);
        }
        // One step of 2 from here lands exactly on the minimum. It is shown as minus infinity, but
        // reported as the plain number -90 and framed as 0.
        page.aux->setGain(-88);
        page.frames();
        page.bench.clearTriples();
        keyOnDial(dial, Qt::Key_Down);
        QCOMPARE(dial->getValue(), -90.0f);
        QCOMPARE(dial->valueText(), QStringLiteral("-∞"));
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Input_AUX", "GAIN", "-90"}}));
        QCOMPARE(page.frames(), (QList<Frame>{{0x2304, 0}}));
    }

    // This rests on setUnmuteOnGainChange(true) from the page. The new gain goes out before the
    // mute is lifted, so the channel does not open at the old gain. The frame list also holds the
    // mute click, because the reports are cleared after it but the frames are not.
    void turningAMutedDialUnmutes()
    {
        InputPage page(PageKind::Pro);
        page.loadQuietly();
        InputPage::click<PushButtonGroupS1M3>(page.in1, kGroup2, "MUTE");
        page.bench.clearTriples();
        keyOnDial(page.in1->findChild<DialS1M5*>("widgetDial"), Qt::Key_Up);
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Input_IN1", "GAIN", "27"}, {"Input_IN1", "MUTE", "0"}}));
        QCOMPARE(page.bench.stored("Input_IN1", "MUTE").toBool(), false);
        QCOMPARE(page.frames(), (QList<Frame>{{0x2105, 1}, {0x2104, 27}, {0x2105, 0}}));

        // In solo mode the strip that solo muted becomes soloed by the unmute.
        InputPage::click<PushButtonGroupS1M3>(page.in2, kGroup2, "SOLO");
        // Soloing IN 2 mutes the others. Turning AUX's dial then cannot just clear its mute, as
        // the solo would still hold it; AUX joins the solo instead and the count goes from 1 to 2.
        QCOMPARE(page.section->soloCount(), 1);
        QVERIFY(page.in1->isMute());
        page.bench.clearTriples();
        keyOnDial(page.aux->findChild<DialS1M6*>("widgetDial"), Qt::Key_Up);
        QVERIFY(!page.aux->isMute());
        QVERIFY(page.aux->isSolo());
        QCOMPARE(page.section->soloCount(), 2);
        QCOMPARE(page.bench.stored("Input_AUX", "SOLO").toBool(), true);
    }

    // A hidden strip is muted at the device and its ANTI switched off, without the user's settings
    // being lost. Nothing else goes out until it is shown again; then the waiting source is sent
    // first, followed by the user's own MUTE 0 and ANTI 1.
    void hidingAndShowing()
    {
        InputPage page(PageKind::Pro);
        page.loadQuietly();
        InputPage::click<PushButtonGroupS1M3>(page.in1, kGroup2, "ANTI");
        page.frames();
        page.bench.clearTriples();
        page.in1->setChannelEnabled(false);
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Input_IN1", "MUTE", "1"}, {"Input_IN1", "ANTI", "0"}}));
        page.bench.clearTriples();
        // An explicit push must not get past the hidden state either, or it would undo the mute
        // just sent.
        page.in1->pushStateToDevice();
        QVERIFY(page.bench.sent().isEmpty());
        // A source chosen while hidden waits for the strip to be shown.
        page.in1->findChild<PushButtonGroupS1M9*>(kGroup1)->setButtonState("MicHP", "1", true);
        QVERIFY(page.bench.sent().isEmpty());
        page.in1->setChannelEnabled(true);
        QCOMPARE(
            page.bench.sent(),
            (QList<Triple>{{"Input_IN1", "MIC", "MicHP"}, {"Input_IN1", "MUTE", "0"}, {"Input_IN1", "ANTI", "1"}}));

        // ANTI off: hiding sends only the MUTE.
        page.bench.clearTriples();
        page.aux->setChannelEnabled(false);
        page.aux->setChannelEnabled(true);
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Input_AUX", "MUTE", "1"}, {"Input_AUX", "MUTE", "0"}}));
    }

    // The repeated hide sends nothing, so callers may set the same state twice. Live strips have
    // no "ANTI" to switch off.
    void hidingOnTheLivePageSendsOnlyMute()
    {
        InputPage page(PageKind::Live, false);
        page.loadQuietly();
        page.in1->setChannelEnabled(false);
        page.in1->setChannelEnabled(false);
        page.in1->setChannelEnabled(true);
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Input_IN1", "MUTE", "1"}, {"Input_IN1", "MUTE", "0"}}));
    }

    void deviceReportsMoveTheControlsSilently()
    {
        InputPage page(PageKind::Pro);
        page.loadQuietly();
        // The unchecked cast holds because the Pro page builds IN 1 as an InputS1M4. The same goes
        // for the other casts in these tests: changing a strip class in InputPage means changing
        // them too.
        auto* in1 = static_cast<InputS1M4*>(page.in1);
        in1->setMic("Mic35");
        in1->set48V(true);
        in1->setGain(40);
        in1->setMute(true);
        in1->setAnti(true);
        in1->setEq(true);
        QCOMPARE(InputPage::state<PushButtonGroupS1M9>(in1, kGroup1, "MIC"), QStringLiteral("Mic35"));
        QCOMPARE(InputPage::state<PushButtonGroupS1M12>(in1, kGroup3, "48V"), QStringLiteral("1"));
        QCOMPARE(InputPage::state<PushButtonGroupS1M12>(in1, kGroup3, "EQ"), QStringLiteral("1"));
        QCOMPARE(in1->findChild<DialS1M5*>("widgetDial")->getValue(), 40.0f);
        QVERIFY(in1->isMute());
        QCOMPARE(page.bench.stored("Input_IN1", "MIC").toString(), QStringLiteral("Mic35"));
        QCOMPARE(page.bench.stored("Input_IN1", "48V").toString(), QStringLiteral("1"));
        QCOMPARE(page.bench.stored("Input_IN1", "ANTI").toString(), QStringLiteral("1"));
        QCOMPARE(page.bench.stored("Input_IN1", "MUTE").toString(), QStringLiteral("1"));
        QCOMPARE(page.bench.stored("Input_IN1", "GAIN").toFloat(), 40.0f);
        // EQ is the exception among these setters: the button shows the new state, but nothing is
        // written to the store.
        QVERIFY(!page.bench.stored("Input_IN1", "EQ").isValid());
        QVERIFY(page.bench.triples().isEmpty());
        QVERIFY(page.bench.expectNothingSent());
        // Values the device reported count as already sent, so a push finds no difference. Without
        // that, a report would be echoed back.
        in1->pushStateToDevice();
        QVERIFY(page.bench.triples().isEmpty());

        // In solo mode a MUTE equal to !SOLO follows the solo: not the user's own mute.
        in1->setMute(false);
        InputPage::click<PushButtonGroupS1M3>(page.in2, kGroup2, "SOLO");
        QVERIFY(in1->isMute());
        page.bench.clearTriples();
        // IN 1 is not soloed, so !SOLO is 1 and equals the reported mute. The store keeps the 0
        // from the earlier setMute(false); storing 1 would turn the solo's mute into a lasting
        // one.
        in1->setMute(true);
        QCOMPARE(page.bench.stored("Input_IN1", "MUTE").toString(), QStringLiteral("0"));

        // A gain above AUX's range is held to its top: shown, stored and taken as sent, so
        // the next push sends nothing.
        auto* aux = static_cast<InputS1M6*>(page.aux);
        aux->setGain(20);
        QCOMPARE(aux->findChild<DialS1M6*>("widgetDial")->getValue(), 9.0f);
        QCOMPARE(page.bench.stored("Input_AUX", "GAIN").toFloat(), 9.0f);
        page.bench.clearTriples();
        aux->pushStateToDevice();
        QCOMPARE(page.bench.sent(), QList<Triple>{});
    }

    // Qt parses the texts "nan" and "inf" as floats without an error, so a check of the conversion
    // alone would let them through. They have to come out as 0. For IN 1 that is neither its
    // default gain of 26 nor its default balance of 100, so the fallback is 0 and not the default.
    void storedNumbersThatAreNoNumbers()
    {
        InputPage page(PageKind::Live, false);
        for (const char* group : {"Input_IN1", "Input_AUX"}) {
            // With this mark set the load writes no defaults, which would otherwise replace the
            // bad values. It is also why no "EQ" "Off" is expected below.
            page.bench.preset(group, group, true);
            page.bench.preset(group, "GAIN", "nan");
        }
        page.bench.preset("Input_IN1", "Balance", "inf");
        page.bench.preset("Input_IN1", "MIC", "Mic1");
        page.bench.load();
        const QList<Triple> sent = page.bench.sent();
        QVERIFY(sent.contains(Triple{"Input_IN1", "BalanceLoad", "0"}));
        QVERIFY(sent.contains(Triple{"Input_IN1", "GAIN", "0"}));
        QVERIFY(sent.contains(Triple{"Input_AUX", "GAIN", "0"}));
        QVERIFY(!sent.contains(Triple{"Input_IN1", "EQ", "Off"}));
    }

    // The event "1" is no mouse event but tells the test to switch the button on. A single left
    // click as such gives no report, because the change of state it causes already does; reporting
    // both would announce one click twice.
    void processorClicks_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("after");
        QTest::newRow("right click") << "RightButtonSingle"
                                     << "Show"
                                     << "0";
        QTest::newRow("left double click") << "LeftButtonDouble"
                                           << "Show"
                                           << "0";
        QTest::newRow("left click on") << "1"
                                       << "On"
                                       << "1";
        QTest::newRow("right double click") << "RightButtonDouble"
                                            << ""
                                            << "0";
        QTest::newRow("left click announced") << "LeftButtonSingle"
                                              << ""
                                              << "0";
    }

    void processorClicks()
    {
        QFETCH(QString, event);
        QFETCH(QString, report);
        QFETCH(QString, after);
        InputPage page(PageKind::Live, false);
        page.loadQuietly();
        // Both processor buttons are off on a fresh page, so the expected state applies to each of
        // them. The reports are cleared per button to keep the two apart.
        for (const QString& button : {QStringLiteral("EQ"), QStringLiteral("DUCKING")}) {
            page.bench.clearTriples();
            if (event == "1")
                page.in1->findChild<PushButtonGroupS1M11*>(kGroup3)->setButtonState(button, "1", true);
            else
                InputPage::mouse(page.in1, kGroup3, button, event);
            QCOMPARE(InputPage::state<PushButtonGroupS1M11>(page.in1, kGroup3, button), after);
            const QList<Triple> expected =
                report.isEmpty() ? QList<Triple>{} : QList<Triple>{{"Input_IN1", button, report}};
            QCOMPARE(page.bench.triples(), expected);
        }
    }

    // The buttons of one group differ in kind. COMP is a processor: it reports "On" and sends
    // nothing to the device. INST is a channel setting: it reports "1", is stored and goes out as
    // a frame.
    void zt40Buttons()
    {
        InputPage page(PageKind::ZT40);
        page.loadQuietly();
        auto* in2 = static_cast<InputS1M8*>(page.in2);
        InputPage::mouse(in2, kGroup3, "NC", "RightButtonSingle");
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Input_IN2", "NC", "Show"}}));
        page.bench.clearTriples();
        InputPage::click<PushButtonGroupS1M13>(in2, kGroup3, "COMP");
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Input_IN2", "COMP", "On"}}));
        QVERIFY(page.bench.expectNothingSent());
        page.bench.clearTriples();
        InputPage::click<PushButtonGroupS1M13>(in2, kGroup3, "INST");
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Input_IN2", "INST", "1"}}));
        QCOMPARE(page.bench.stored("Input_IN2", "INST").toString(), QStringLiteral("1"));
        QCOMPARE(page.frames(), (QList<Frame>{{0x2203, 1}}));

        // The device's source report on IN 2 is kept and not sent back.
        in2->setMic("MicHP");
        QCOMPARE(InputPage::state<PushButtonGroupS1M14>(in2, kGroup1, "MIC"), QStringLiteral("MicHP"));
        QCOMPARE(page.bench.stored("Input_IN2", "MIC").toString(), QStringLiteral("MicHP"));
        page.bench.clearTriples();
        in2->pushStateToDevice();
        QVERIFY(page.bench.triples().isEmpty());
        QVERIFY(page.bench.expectNothingSent());
        // IN 1's selector is hidden; IN 2's is shown.
        QVERIFY(page.in1->findChild<QWidget*>(kGroup1)->isHidden());
        // isHidden reads the widget's own hidden flag. isVisible would not do here, as it is also
        // false for a widget whose window has not been shown.
        QVERIFY(!in2->findChild<QWidget*>(kGroup1)->isHidden());
    }

    // The stored text is passed on unchanged, not replaced by the default "XLR", so a receiver has
    // to cope with source names it does not know.
    void unknownStoredSourceOnTheZT40IsSentAsText()
    {
        InputPage page(PageKind::ZT40, false);
        page.bench.preset("Input_IN1", "Input_IN1", true);
        page.bench.preset("Input_IN1", "MIC", "Line");
        page.bench.load();
        QVERIFY(page.bench.sent().contains(Triple{"Input_IN1", "MIC", "Line"}));
    }

    // Moving the slider and calling setBalance both store the value and report it as "Balance",
    // whereas the load reports it as "BalanceLoad". So setBalance, unlike setGain or setMute, is
    // not silent.
    void balance()
    {
        InputPage page(PageKind::Live, false);
        page.loadQuietly();
        auto* in1 = static_cast<InputS1M1*>(page.in1);
        in1->findChild<HSliderS1M1*>("widgetHSlider")->setValue(60, true);
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Input_IN1", "Balance", "60"}}));
        QCOMPARE(page.bench.stored("Input_IN1", "Balance").toFloat(), 60.0f);
        page.bench.clearTriples();
        in1->setBalance(140);
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Input_IN1", "Balance", "140"}}));
        QCOMPARE(page.bench.stored("Input_IN1", "Balance").toFloat(), 140.0f);
        page.bench.clearTriples();
        // Setting the value already held reports nothing, which keeps a listener that sets the
        // balance in answer to a report from starting a loop.
        in1->setBalance(140);
        QVERIFY(page.bench.triples().isEmpty());
    }
};

// The generated moc source is included below because the Q_OBJECT class is defined in a .cpp and
// not in a header.
DECKHAND_TEST_MAIN(TstInputStrips)
#include "tst_InputStrips.moc"
