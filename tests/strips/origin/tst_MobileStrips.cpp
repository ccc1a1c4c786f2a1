// The Mobile page's strips in its two rows ("FieldInput", "FieldOutput"), built and
// connected as the page builder does, loaded from the real workspace store and talking
// to a DeviceR75 on the emulated R75; "Input_PB12" and "Output_LB12" reach the device
// through the relay, as do the Easy playback cells.
#include "support/ListEnds.h"
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "device/DeviceType1.h"
#include "sections/FieldOriginS1M2.h"
#include "strips/input/AutoGainS1M1.h"
#include "strips/origin/OriginRelay.h"
#include "strips/origin/OriginS1M10.h"
#include "strips/origin/OriginS1M11.h"
#include "strips/origin/OriginS1M12.h"
#include "strips/origin/OriginS1M13.h"
#include "support/ModalBoxDriver.h"
#include "support/StripBench.h"
#include "support/hid/FrameToString.h"
#include "widgets/controls/PushButtonGroupS1M11.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/controls/PushButtonGroupS1M9.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/DialS1M6.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;
using DeviceTriple = OriginRelay::DeviceTriple;
using Slot = OriginRelay::Slot;

// Builds two rows of strips on one bench and follows each change from control to store, to emitted
// triple, to device frame. Five inputs and the outputs are connected to the device's own slots;
// the playback and recording strips also pass through OriginRelay, which turns their decibel
// values into linear loopback gains. A test makes a MobilePage, presets stored values if it needs
// them, loads, drops the load's traffic and then works one control. Triples and frames are cleared
// separately, so a step that is to be compared alone needs both emptied first. The relay is also
// tested by itself, as a table of inputs and resulting device triples.
Q_DECLARE_METATYPE(EmulatedDevice::Frame)
Q_DECLARE_METATYPE(OriginRelay::DeviceTriple)

namespace QTest {
// Lets a failed QCOMPARE print the relay triples. QTest frees the returned text with delete[], so
// it must come from qstrdup and not point into a temporary.
template <>
char* toString(const DeviceTriple& triple)
{
    // The four texts go into one arg call, which fills the places in a single pass; chained calls
    // would substitute again inside a value that contained a percent sign and a digit.
    return qstrdup(QStringLiteral("(%1 %2 %3 %4)")
                       .arg(triple.slot == Slot::Loopback ? "loopback" : "mixer", triple.objectName, triple.attribute,
                            triple.value)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

namespace {
// Gain settings of one strip in dB, filled by position in the braces below, so the order of the
// fields must not change.
struct Range
{
    // The numbers run from the top of the range down and may coincide: {9, -10, -52, -90} has two
    // inner points, while {12, 12, -90, -90} puts both on the ends.
    int max, scale1, scale2, min;
    // The gain a first load writes and sends; it is not tied to an end of the range, as the
    // headphone output with -50 shows.
    float gainDefault;
};

// Settings shared by the two microphone inputs. The default gain of 26 is what the first load
// stores and what a cancelled auto gain goes back to.
template <class Strip>
Strip* mobileInput(const QString& name, const QString& label, const QString& en, const QString& zh)
{
    // Created without a parent; the caller passes it on to a row through section().
    auto* strip = new Strip;
    strip->setName(name);
    strip->setDefaultName(label);
    // Echoes are off, so the triples hold device values alone. The echo test turns them on again
    // for the one strip it looks at.
    strip->setSaveNotify(false);
    strip->setFont(GlobalFont::font())
        ->setGainRange(0, 88)
        ->setGainDefault(26)
        ->setChannelNameEditable(false)
        ->setUnmuteOnGainChange(true)
        ->setOverlayVisible(true)
        ->setAutoGainChannelName({{QStringLiteral("English"), en}, {QStringLiteral("Chinese"), zh}});
    return strip;
}

// The same preparation for strips that bring their own gain range, both inputs and outputs. It has
// no auto gain names to set, and the overlay is left to the caller.
template <class Strip>
Strip* ranged(const QString& name, const QString& label, const Range& range, bool overlay)
{
    auto* strip = new Strip;
    strip->setName(name);
    strip->setDefaultName(label);
    strip->setSaveNotify(false);
    strip->setFont(GlobalFont::font())
        ->setGainRange(range.max, range.scale1, range.scale2, range.min)
        ->setGainDefault(range.gainDefault)
        ->setChannelNameEditable(false)
        ->setUnmuteOnGainChange(true);
    // Left untouched when false rather than switched off, so the relayed strips keep the state
    // they were built with, which a later test expects to be hidden.
    if (overlay)
        strip->setOverlayVisible(true);
    return strip;
}

// Runs inside the modal dialog's callback, where a failed QVERIFY would return from this helper
// alone. Ending the program on a missing button avoids waiting on a dialog nobody closes.
void press(QWidget* dialog, const char* name)
{
    auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!button)
        qFatal("no button %s", name);
    button->click();
}

// The Mobile page's two strip rows on one bench, registered as the page does: the input
// row ahead of its strips, then the output row ahead of its strips.
struct MobilePage
{
    // First member, so it outlives the two rows when the page is destroyed.
    StripBench bench;
    std::unique_ptr<FieldOriginS1M2> input;
    std::unique_ptr<FieldOriginS1M2> output;
    // Plain pointers for reaching the strips by name in the tests; the page itself does not delete
    // them.
    OriginS1M10* in1 = nullptr;
    OriginS1M11* in2 = nullptr;
    OriginS1M12* aux = nullptr;
    OriginS1M12* bt = nullptr;
    OriginS1M12* otg = nullptr;
    OriginS1M12* pb12 = nullptr;
    OriginS1M13* hp = nullptr;
    OriginS1M13* otgOut = nullptr;
    OriginS1M13* recording = nullptr;

    // Builds strips, then rows, then recording, then the connections, and hands over the observers
    // last, so that nothing is loaded before the whole path to the device is in place.
    MobilePage()
    {
        bench.bind();
        if (!bench.startDevice())
            qFatal("no emulated device");
        in1 = mobileInput<OriginS1M10>("Input_IN1", "IN 1", "IN1", QStringLiteral("输入1"));
        in2 = mobileInput<OriginS1M11>("Input_IN2", "IN 2", "IN2", QStringLiteral("输入2"));
        // The AUX range ends at -90 and the BT range at -89; the test of the lowest dial position
        // depends on that difference.
        aux = ranged<OriginS1M12>("Input_AUX", "AUX", {9, -10, -52, -90, 0}, true);
        bt = ranged<OriginS1M12>("Input_BT", "BT", {0, -10, -89, -89, -6}, true);
        otg = ranged<OriginS1M12>("Input_OTGIN", "OTG IN", {0, -10, -89, -89, -6}, true);
        // Playback reaches up to +12 dB, which the relay has to turn into a gain above unity.
        pb12 = ranged<OriginS1M12>("Input_PB12", "Playback 1/2", {12, 12, -90, -90, -6}, false);
        hp = ranged<OriginS1M13>("Output_HP", "HP OUT", {9, -10, -52, -90, -50}, true);
        otgOut = ranged<OriginS1M13>("Output_OTGOUT", "OTG OUT", {0, -10, -89, -89, 0}, true);
        recording = ranged<OriginS1M13>("Output_LB12", "Recording", {0, 0, -90, -90, 0}, false);

        input = section("FieldInput", {"Input", QStringLiteral("输入")}, {in1, in2, aux, bt, otg, pb12});
        output = section("FieldOutput", {"Output", QStringLiteral("输出")}, {hp, otgOut, recording});
        // Recording covers all nine strips, the relayed ones too, so a test can compare what a
        // strip emitted with what finally reached the device.
        for (StripBase* strip : QList<StripBase*>{in1, in2, aux, bt, otg, pb12, hp, otgOut, recording})
            bench.record(strip);
        // The playback strip is left out here because its values go through the relay below.
        for (StripBase* strip : QList<StripBase*>{in1, in2, aux, bt, otg})
            bench.connectToDevice(strip, "in_fieldInput_attributeChanged");
        // The recording strip is in this list and in the relay list as well; its frames are still
        // expected at loopback addresses alone.
        for (StripBase* strip : QList<StripBase*>{hp, otgOut, recording})
            bench.connectToDevice(strip, "in_fieldOutput_attributeChanged");
        // The window's relays.
        for (StripBase* strip : QList<StripBase*>{pb12, recording})
            QObject::connect(strip, &StripBase::attributeChanged, bench.device(),
                             [this](QString objectName, QString attribute, QString value) {
                                 OriginRelay::forward(bench.device(), objectName, attribute, value);
                             });
        // The order of this list is the order in which a load reaches the strips, and the
        // first-load test compares the triples of all nine in exactly that order. Each row stands
        // ahead of its own strips.
        bench.observe({input.get(), in1, in2, aux, bt, otg, pb12, output.get(), hp, otgOut, recording});
    }

    // Builds one row with its title in two languages: titles holds the English text first and the
    // Chinese text second, and at() needs both to be there.
    std::unique_ptr<FieldOriginS1M2> section(const QString& name, const QStringList& titles,
                                             const QList<StripBase*>& strips)
    {
        auto row = std::make_unique<FieldOriginS1M2>(nullptr, QString());
        row->setName(name);
        row->setLanguageTexts({{"English", {{"FieldTitle", titles.at(0)}}}, {"Chinese", {{"FieldTitle", titles.at(1)}}}});
        row->setAdditionSizePercent(90, 25);
        row->setBackgroundVisible(false);
        row->setAdditionVisible(false);
        row->setFont(GlobalFont::font());
        row->setWidgetList(strips);
        // The same list is given twice, once as the row's content and once as the strips shown by
        // default.
        row->addDefaultVisible(strips);
        return row;
    }

    // Consumes what it returns, so tests that need several views of the same frames keep the list
    // in a variable.
    QList<Frame> frames() { return bench.framesSinceLastCheck(); }
    // Brings the page to its loaded state and drops what the load sent. Frames and triples are
    // kept apart, so both have to be emptied.
    void loadQuietly()
    {
        bench.load();
        frames();
        bench.clearTriples();
    }
    // Filters by the object name in the first field and keeps the order. The list starts at the
    // last clearTriples, so clear before the step you want to look at.
    QList<Triple> sentBy(const QString& objectName) const
    {
        QList<Triple> mine;
        for (const Triple& triple : bench.sent())
            if (triple.at(0) == objectName)
                mine.append(triple);
        return mine;
    }
    // Relies on setName having set the object name. An unknown name gives null, and the tests use
    // the result without checking, so a data row must spell the name exactly.
    StripBase* strip(const QString& name) const
    {
        for (StripBase* strip : QList<StripBase*>{in1, in2, aux, bt, otg, pb12, hp, otgOut, recording})
            if (strip->objectName() == name)
                return strip;
        return nullptr;
    }

    // A user's gain move: the control's own signal with the value it ends on.
    static void moveGain(StripBase* strip, float dB)
    {
        if (auto* dial = strip->findChild<DialS1M6*>("widgetDial")) {
            dial->setValue(dB);
            // Emits what the dial holds after setValue and not the number asked for, because the
            // dial keeps the value inside its range.
            emit dial->valueChanged(dial->getValue());
        } else if (auto* dial5 = strip->findChild<DialS1M5*>("widgetDial")) {
            dial5->setValue(dB);
            emit dial5->valueChanged(dial5->getValue());
        } else if (auto* fader = strip->findChild<VSliderS1M2*>("widgetLinkedVSlider")) {
            fader->setValue(dB);
            // The fader branch passes on the requested number itself, so callers should give a
            // gain within the strip's range.
            emit fader->valueChanged(dB);
        }
    }
    // Searches by type without a name and takes the first match, which is enough as long as a
    // strip has one group of this type.
    static PushButtonGroupS1M4* muteGroup(StripBase* strip)
    {
        return strip->findChild<PushButtonGroupS1M4*>();
    }
    // Toggles from the state shown now, so two calls cancel out. The final true makes the group
    // report the change as a click would; the tests count on the triple that follows.
    static void clickMute(StripBase* strip)
    {
        PushButtonGroupS1M4* group = muteGroup(strip);
        group->setButtonState("MUTE", group->getButtonState("MUTE") == "1" ? "0" : "1", true);
    }
    static QString lineText(StripBase* strip) { return strip->findChild<QLineEdit*>("lineEdit")->text(); }
};
} // namespace

class TstMobileStrips : public QObject
{
    Q_OBJECT

private slots:
    void firstLoadWritesDefaultsAndSendsEverything()
    {
        MobilePage page;
        page.bench.load();
        // The key named after its group is written on the first load. Presetting it, as other
        // tests do, makes the load read the stored values instead of writing defaults.
        QCOMPARE(page.bench.stored("Input_IN1", "Input_IN1").toBool(), true);
        QCOMPARE(page.bench.stored("Input_IN1", "ChannelName").toString(), QStringLiteral("IN 1"));
        QCOMPARE(page.bench.stored("Input_IN1", "MIC").toString(), QStringLiteral("Mic1"));
        QCOMPARE(page.bench.stored("Input_IN1", "GAIN").toFloat(), 26.0f);
        QCOMPARE(page.bench.stored("Input_BT", "ChannelName").toString(), QStringLiteral("BT"));
        QCOMPARE(page.bench.stored("Input_BT", "GAIN").toFloat(), -6.0f);
        QCOMPARE(page.bench.stored("Input_BT", "MUTE").toBool(), false);
        QCOMPARE(page.bench.stored("Output_HP", "GAIN").toFloat(), -50.0f);
        // An invalid QVariant means the key does not exist. IN 2 has no source choice, and the EQ
        // state is reported but never written to the store here.
        QVERIFY(!page.bench.stored("Input_IN2", "MIC").isValid());
        QVERIFY(!page.bench.stored("Input_IN1", "EQ").isValid());
        // One list for all strips, so it also checks the order between them. Inputs send a single
        // GAIN; outputs send their one stored gain twice, as GAINLeft and GAINRight.
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Input_IN1", "EQ", "Off"},
                                                   {"Input_IN1", "MIC", "Mic1"},
                                                   {"Input_IN1", "48V", "0"},
                                                   {"Input_IN1", "GAIN", "26"},
                                                   {"Input_IN1", "MUTE", "0"},
                                                   {"Input_IN2", "EQ", "Off"},
                                                   {"Input_IN2", "48V", "0"},
                                                   {"Input_IN2", "GAIN", "26"},
                                                   {"Input_IN2", "MUTE", "0"},
                                                   {"Input_AUX", "GAIN", "0"},
                                                   {"Input_AUX", "MUTE", "0"},
                                                   {"Input_BT", "GAIN", "-6"},
                                                   {"Input_BT", "MUTE", "0"},
                                                   {"Input_OTGIN", "GAIN", "-6"},
                                                   {"Input_OTGIN", "MUTE", "0"},
                                                   {"Input_PB12", "GAIN", "-6"},
                                                   {"Input_PB12", "MUTE", "0"},
                                                   {"Output_HP", "GAINLeft", "-50"},
                                                   {"Output_HP", "GAINRight", "-50"},
                                                   {"Output_HP", "MUTE", "0"},
                                                   {"Output_OTGOUT", "GAINLeft", "0"},
                                                   {"Output_OTGOUT", "GAINRight", "0"},
                                                   {"Output_OTGOUT", "MUTE", "0"},
                                                   {"Output_LB12", "GAINLeft", "0"},
                                                   {"Output_LB12", "GAINRight", "0"},
                                                   {"Output_LB12", "MUTE", "0"}}));
        // Taken once, since reading empties the list; the checks below pick their parts from this
        // copy.
        const QList<Frame> frames = page.frames();
        // Both limits are included. Filtering by address lets the test check one channel without
        // fixing how it interleaves with the others.
        const auto within = [&](quint16 first, quint16 last) {
            QList<Frame> part;
            for (const Frame& frame : frames)
                if (frame.address >= first && frame.address <= last)
                    part.append(frame);
            return part;
        };
        // Four frames for five triples: the "EQ" report of IN 1 has no frame of its own. A
        // microphone gain goes over as the plain number, 26 dB as 26.
        QCOMPARE(within(0x2100, 0x21FF), (QList<Frame>{{0x2102, 1}, {0x2103, 0}, {0x2104, 26}, {0x2105, 0}}));
        // BT does not use plain numbers: -6 dB arrives as an index, 87.
        QCOMPARE(within(0x2500, 0x25FF), (QList<Frame>{{0x2504, 87}, {0x2505, 0}}));
        // One headphone value becomes a frame for each side, 0x63 for left and 0x64 for right; -50
        // dB arrives as 21 on both.
        QCOMPARE(within(0x6300, 0x64FF), (QList<Frame>{{0x6303, 21}, {0x6403, 21}, {0x6304, 0}, {0x6404, 0}}));
        // The two relayed strips reach the device only as loopbacks, with linear gains.
        QCOMPARE(within(0x5100, 0x54FF), (QList<Frame>{{0x5303, 16817052},
                                                       {0x5403, 16817052},
                                                       {0x5304, 0},
                                                       {0x5404, 0},
                                                       {0x5103, 33554432},
                                                       {0x5203, 33554432},
                                                       {0x5104, 0},
                                                       {0x5204, 0}}));

        // The second load writes nothing new, reports no "EQ" and sends everything again.
        page.bench.clearTriples();
        page.bench.load();
        QCOMPARE(page.sentBy("Input_IN1"), (QList<Triple>{{"Input_IN1", "MIC", "Mic1"},
                                                          {"Input_IN1", "48V", "0"},
                                                          {"Input_IN1", "GAIN", "26"},
                                                          {"Input_IN1", "MUTE", "0"}}));
        // Three triples are left for IN 2: 48V, GAIN and MUTE.
        QCOMPARE(page.sentBy("Input_IN2").size(), 3);
    }

    void storedValuesAreLoaded()
    {
        MobilePage page;
        // Marks these three groups as already written. The keys not preset below are then missing
        // from an existing group, such as the headphone mute, which is sent as "0".
        for (const QString& group : {QStringLiteral("Input_IN1"), QStringLiteral("Input_BT"), QStringLiteral("Output_HP")})
            page.bench.preset(group, group, true);
        page.bench.preset("Input_IN1", "ChannelName", "Vocal");
        page.bench.preset("Input_IN1", "MIC", "Mic35");
        // The values are stored as text, number and boolean on purpose: "1", 1 and "true" must all
        // be read as switched on.
        page.bench.preset("Input_IN1", "48V", "1");
        // A stored gain that is not a number must be sent as 0, and not as the default of 26 or as
        // the text "nan".
        page.bench.preset("Input_IN1", "GAIN", "nan");
        page.bench.preset("Input_IN1", "MUTE", 1);
        page.bench.preset("Input_BT", "GAIN", -20.0);
        page.bench.preset("Input_BT", "MUTE", "true");
        page.bench.preset("Output_HP", "GAIN", -5.5);
        page.bench.load();
        QCOMPARE(MobilePage::lineText(page.in1), QStringLiteral("Vocal"));
        QCOMPARE(page.sentBy("Input_IN1"), (QList<Triple>{{"Input_IN1", "MIC", "Mic35"},
                                                          {"Input_IN1", "48V", "1"},
                                                          {"Input_IN1", "GAIN", "0"},
                                                          {"Input_IN1", "MUTE", "1"}}));
        QCOMPARE(page.sentBy("Input_BT"), (QList<Triple>{{"Input_BT", "GAIN", "-20"}, {"Input_BT", "MUTE", "1"}}));
        // The single stored gain of -5.5 goes out for both sides with its fraction kept.
        QCOMPARE(page.sentBy("Output_HP"), (QList<Triple>{{"Output_HP", "GAINLeft", "-5.5"},
                                                          {"Output_HP", "GAINRight", "-5.5"},
                                                          {"Output_HP", "MUTE", "0"}}));
    }

    void echoesFollowEachStripsKeyOrder_data()
    {
        QTest::addColumn<QString>("strip");
        QTest::addColumn<QStringList>("echoes");
        // The echo order is not the sending order: IN 1 sends GAIN before MUTE but echoes MUTE
        // before GAIN. The headphone output echoes GAIN first, so the orders cannot be shared
        // between strips.
        QTest::newRow("IN 1") << "Input_IN1"
                              << QStringList{"Save_ChannelName", "Save_Enable", "Save_MIC", "Save_48V", "Save_MUTE",
                                             "Save_GAIN"};
        QTest::newRow("IN 2") << "Input_IN2"
                              << QStringList{"Save_ChannelName", "Save_Enable", "Save_48V", "Save_MUTE", "Save_GAIN"};
        QTest::newRow("BT") << "Input_BT" << QStringList{"Save_ChannelName", "Save_Enable", "Save_MUTE", "Save_GAIN"};
        QTest::newRow("HP OUT") << "Output_HP"
                                << QStringList{"Save_ChannelName", "Save_Enable", "Save_GAIN", "Save_MUTE"};
    }
    void echoesFollowEachStripsKeyOrder()
    {
        QFETCH(QString, strip);
        QFETCH(QStringList, echoes);
        MobilePage page;
        // Must come before the load, since the echoes checked here are produced by it. The other
        // strips keep their echoes off.
        page.strip(strip)->setSaveNotify(true);
        page.bench.load();
        QStringList seen;
        // The bench holds the triples of all strips, device values included, so both the name and
        // the "Save_" prefix are needed to pick out the echoes.
        for (const Triple& triple : page.bench.triples())
            if (triple.at(0) == strip && triple.at(1).startsWith("Save_"))
                seen << triple.at(1);
        // The first-load writes are not echoed; the echoes come once, after the controls.
        QCOMPARE(seen, echoes);
    }

    void gainMoveWhileMutedUnmutesAfterTheGain_data()
    {
        QTest::addColumn<QString>("strip");
        QTest::addColumn<float>("gain");
        QTest::addColumn<QList<Triple>>("expected");
        QTest::addColumn<QList<Frame>>("frames");
        QTest::newRow("IN 1") << "Input_IN1" << 40.0f
                              << QList<Triple>{{"Input_IN1", "GAIN", "40"}, {"Input_IN1", "MUTE", "0"}}
                              << QList<Frame>{{0x2104, 40}, {0x2105, 0}};
        // The gain of -20 dB arrives as 69, and the mute follows at the next address.
        QTest::newRow("BT") << "Input_BT" << -20.0f
                            << QList<Triple>{{"Input_BT", "GAIN", "-20"}, {"Input_BT", "MUTE", "0"}}
                            << QList<Frame>{{0x2504, 69}, {0x2505, 0}};
        QTest::newRow("HP OUT") << "Output_HP" << -5.5f
                                << QList<Triple>{{"Output_HP", "GAINLeft", "-5.5"},
                                                 {"Output_HP", "GAINRight", "-5.5"},
                                                 {"Output_HP", "MUTE", "0"}}
                                << QList<Frame>{{0x6303, 70}, {0x6403, 70}, {0x6304, 0}, {0x6404, 0}};
        // The relay doubles each triple: -10 dB is 10^(-10/20) = 0.316228 of 33554432, so 10610843
        // goes to the left and right loopback gain, followed by the two mutes.
        QTest::newRow("Playback 1/2 relayed") << "Input_PB12" << -10.0f
                                              << QList<Triple>{{"Input_PB12", "GAIN", "-10"}, {"Input_PB12", "MUTE", "0"}}
                                              << QList<Frame>{{0x5303, 10610843}, {0x5403, 10610843}, {0x5304, 0}, {0x5404, 0}};
    }
    // The strip is muted first, then its gain is moved. The gain has to go out ahead of the
    // unmute, so the device does not open the channel at the old level.
    void gainMoveWhileMutedUnmutesAfterTheGain()
    {
        QFETCH(QString, strip);
        QFETCH(float, gain);
        QFETCH(QList<Triple>, expected);
        QFETCH(QList<Frame>, frames);
        MobilePage page;
        page.loadQuietly();
        StripBase* target = page.strip(strip);
        MobilePage::clickMute(target);
        QCOMPARE(lastOf(page.bench.sent()), (Triple{strip, "MUTE", "1"}));
        QCOMPARE(page.bench.stored(strip, "MUTE").toBool(), true);
        // The click has just sent a mute frame and a mute triple; both lists are emptied so that
        // the gain move is compared alone.
        page.frames();
        page.bench.clearTriples();
        MobilePage::moveGain(target, gain);
        QCOMPARE(page.bench.sent(), expected);
        QCOMPARE(page.bench.stored(strip, "GAIN").toFloat(), gain);
        // The unmute is stored too; otherwise the next load would bring the mute back.
        QCOMPARE(page.bench.stored(strip, "MUTE").toBool(), false);
        QCOMPARE(page.frames(), frames);
    }

    // Values set from the device's side move the control and are stored, but must not be sent
    // back. They also count as already sent, which the push below checks.
    void deviceReportsMoveControlsAndSendNothing()
    {
        MobilePage page;
        page.loadQuietly();
        page.in1->setGain(40)->setMute(true);
        page.in1->setMic("MicHP")->set48V(true);
        page.bt->setGain(-30)->setMute(true);
        page.hp->setGain(-20)->setMute(true);
        for (StripBase* strip : QList<StripBase*>{page.in1, page.bt, page.hp})
            strip->pushStateToDevice();
        // Checked after the push, so it covers both the setters and a later comparison with the
        // values last sent.
        QVERIFY(page.bench.triples().isEmpty());
        QVERIFY(page.bench.expectNothingSent());
        QCOMPARE(page.bench.stored("Input_IN1", "GAIN").toFloat(), 40.0f);
        QCOMPARE(page.bench.stored("Input_IN1", "MIC").toString(), QStringLiteral("MicHP"));
        QCOMPARE(page.bench.stored("Input_IN1", "48V").toInt(), 1);
        QCOMPARE(page.bench.stored("Input_BT", "MUTE").toInt(), 1);
        QCOMPARE(page.bench.stored("Output_HP", "GAIN").toFloat(), -20.0f);
        QCOMPARE(page.in1->findChild<PushButtonGroupS1M9*>("widgetPushButtonGroup1")->getButtonState("MIC"),
                 QStringLiteral("MicHP"));
        QCOMPARE(page.bt->findChild<DialS1M6*>("widgetDial")->getValue(), -30.0f);
        QCOMPARE(page.hp->findChild<VSliderS1M2*>("widgetLinkedVSlider")->getValue(), -20.0f);
        QCOMPARE(MobilePage::muteGroup(page.hp)->getButtonState("MUTE"), QStringLiteral("1"));

        // A gain above the dial's range is held to its top: shown, stored and taken as
        // sent, so the next push sends nothing.
        page.bt->setGain(6);
        QCOMPARE(page.bt->findChild<DialS1M6*>("widgetDial")->getValue(), 0.0f);
        QCOMPARE(page.bench.stored("Input_BT", "GAIN").toFloat(), 0.0f);
        page.bt->pushStateToDevice();
        QCOMPARE(page.bench.sent(), QList<Triple>{});

        // The availability report dims the name band and lifts it again.
        for (OriginGainStrip* strip : QList<OriginGainStrip*>{page.in1, page.bt, page.hp}) {
            strip->setOverlayVisible(false);
            QVERIFY(!strip->isOverlayVisible());
            strip->setOverlayVisible(true);
            QVERIFY(strip->isOverlayVisible());
        }
        // These two strips were built without the overlay, and nothing the page does on load may
        // switch it on.
        QVERIFY(!page.pb12->isOverlayVisible());
        QVERIFY(!page.recording->isOverlayVisible());
    }

    // The infinity sign belongs to the strip's own minimum and not to a fixed number: -89 shows it
    // on BT, whose range ends there, but not on AUX, which goes down to -90. No load is needed, as
    // the dial alone is read.
    void dialMinimumReadsInfinity()
    {
        MobilePage page;
        page.bt->setGain(-89);
        QCOMPARE(page.bt->findChild<DialS1M6*>("widgetDial")->valueText(), QStringLiteral("-∞"));
        page.aux->setGain(-89);
        QVERIFY(page.aux->findChild<DialS1M6*>("widgetDial")->valueText() != QStringLiteral("-∞"));
        page.aux->setGain(-90);
        QCOMPARE(page.aux->findChild<DialS1M6*>("widgetDial")->valueText(), QStringLiteral("-∞"));
    }

    void disabledStripIsMutedOnce_data()
    {
        QTest::addColumn<QString>("strip");
        QTest::newRow("IN 1") << "Input_IN1";
        QTest::newRow("IN 2") << "Input_IN2";
        QTest::newRow("BT") << "Input_BT";
        QTest::newRow("Recording") << "Output_LB12";
    }
    // A disabled strip of this page sends a mute, unlike the compact strips, which send nothing.
    void disabledStripIsMutedOnce()
    {
        QFETCH(QString, strip);
        MobilePage page;
        page.loadQuietly();
        StripBase* target = page.strip(strip);
        target->setChannelEnabled(false);
        // The second call changes nothing and must not send a second mute.
        target->setChannelEnabled(false);
        // While disabled only the gain and MUTE "1" go out: a 48V change waits.
        auto* switches = target->findChild<PushButtonGroupS1M11*>("widgetPushButtonGroup3");
        if (switches)
            switches->setButtonState("48V", "1", true);
        QCOMPARE(page.bench.sent(), (QList<Triple>{{strip, "MUTE", "1"}}));
        target->setChannelEnabled(true);
        // The user had not muted the strip, so enabling it takes back the mute that disabling
        // sent.
        QList<Triple> expected{{strip, "MUTE", "0"}};
        // The waiting 48V change goes out before the unmute, so the switch happens while the
        // channel is still silent.
        if (switches)
            expected.prepend({strip, "48V", "1"});
        // Skips the first triple, the mute already compared above, as the list has not been
        // cleared in between.
        QCOMPARE(page.bench.sent().mid(1), expected);
    }

    void processorButtonsReportAndStoreNothing()
    {
        MobilePage page;
        page.loadQuietly();
        // Each round has to start with an empty list; the clear and the empty check at its end see
        // to that for the second strip.
        for (MobileInputStrip* strip : QList<MobileInputStrip*>{page.in1, page.in2}) {
            auto* group = strip->findChild<PushButtonGroupS1M11*>("widgetPushButtonGroup3");
            emit group->mouseClickEvent("EQ", "RightButtonSingle");
            // A right click asks for the dialog, reported as "Show", and must leave the button's
            // own state alone.
            QCOMPARE(group->getButtonState("EQ"), QStringLiteral("0"));
            group->setButtonState("EQ", "1", true);
            group->setButtonState("DUCKING", "1", true);
            emit group->mouseClickEvent("DUCKING", "LeftButtonDouble");
            emit group->mouseClickEvent("DUCKING", "LeftButtonSingle");
            group->setButtonState("EQ", "0", true);
            const QString name = strip->objectName();
            // Five triples for six actions: of the two left-click events on DUCKING, just one asks
            // for the dialog.
            QCOMPARE(page.bench.sent(), (QList<Triple>{{name, "EQ", "Show"},
                                                       {name, "EQ", "On"},
                                                       {name, "DUCKING", "On"},
                                                       {name, "DUCKING", "Show"},
                                                       {name, "EQ", "Off"}}));
            QVERIFY(!page.bench.stored(name, "EQ").isValid());
            QVERIFY(!page.bench.stored(name, "DUCKING").isValid());
            // The dialogs' answers light the buttons silently.
            page.bench.clearTriples();
            // Called when a dialog has the answer; reporting it again would send the same change
            // round once more.
            strip->setEq(true)->setDucking(false);
            QCOMPARE(group->getButtonState("EQ"), QStringLiteral("1"));
            QCOMPARE(group->getButtonState("DUCKING"), QStringLiteral("0"));
            QVERIFY(page.bench.triples().isEmpty());
        }
        // Checked once for both strips: none of these reports may turn into a device frame.
        QVERIFY(page.bench.expectNothingSent());
    }

    void microphoneChoiceIsStoredAndSent()
    {
        MobilePage page;
        page.loadQuietly();
        // The chosen button's name is the value stored and sent. The device gets a number, 2 for
        // Mic35, between 1 for Mic1 and 3 for MicHP.
        page.in1->findChild<PushButtonGroupS1M9*>("widgetPushButtonGroup1")->setButtonState("Mic35", "1", true);
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Input_IN1", "MIC", "Mic35"}}));
        QCOMPARE(page.bench.stored("Input_IN1", "MIC").toString(), QStringLiteral("Mic35"));
        QCOMPARE(page.frames(), (QList<Frame>{{0x2102, 2}}));
        QVERIFY(!page.in2->findChild<PushButtonGroupS1M9*>());
    }

    void autoGainSetsTheMeasuredGain_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("gain");
        // The level is given in tenths of a dB, so -307 is the -30.7 dB of the row name. The
        // expected gain is in whole dB.
        QTest::newRow("-30.7 dB") << -307 << 25;
        QTest::newRow("-6 dB") << -60 << 1;
    }
    void autoGainSetsTheMeasuredGain()
    {
        QFETCH(int, level);
        QFETCH(int, gain);
        MobilePage page;
        page.loadQuietly();
        OriginS1M10* strip = page.in1;
        // Ticks and page changes are cut to one millisecond so that the measurement runs through
        // quickly.
        strip->autoGain().setTickInterval(1);
        strip->autoGain().setPageDelay(1);
        QList<Triple> atStart;
        QVariant storedAtStart;
        bool completed = false;
        // Installed before the dialog opens, because the button change below returns after the
        // dialog has closed. The locals are captured by reference and read once that has happened.
        ModalBoxDriver::whenModal([&](QWidget* modal) {
            press(modal, "pushButtonStart");
            // Copied at this moment, because applying the result later adds to the sent list and
            // overwrites the stored gain.
            atStart = page.bench.sent();
            storedAtStart = page.bench.stored("Input_IN1", "GAIN");
            for (int i = 0; i < 10; ++i)
                strip->setMeterLevel(level);
            // Waits with the event loop running, so that the timers can fire. The outcome is kept
            // and checked outside, as a QVERIFY in here would leave just the lambda.
            completed = QTest::qWaitFor([&] { return strip->autoGain().currentPage() == 2; }, 10000);
            press(modal, "pushButtonApply");
        });
        auto* group = strip->findChild<PushButtonGroupS1M11*>("widgetPushButtonGroup3");
        group->setButtonState("AUTO", "1", true);
        QVERIFY(completed);
        // The device measures at 0 dB while the workspace keeps the gain from before.
        QCOMPARE(atStart, (QList<Triple>{{"Input_IN1", "GAIN", "0"}}));
        QCOMPARE(storedAtStart.toFloat(), 26.0f);
        // The first triple is the 0 dB sent at the start, compared above; after it comes the
        // measured gain, once.
        QCOMPARE(page.bench.sent().mid(1), (QList<Triple>{{"Input_IN1", "GAIN", QString::number(gain)}}));
        QCOMPARE(page.bench.stored("Input_IN1", "GAIN").toFloat(), float(gain));
        // The button is lit while the dialog is open and has to go off again by itself.
        QCOMPARE(group->getButtonState("AUTO"), QStringLiteral("0"));
        // The device sees two gains in all, the 0 for measuring and the result, and nothing in
        // between.
        QCOMPARE(page.frames(), (QList<Frame>{{0x2104, 0}, {0x2104, gain}}));
    }

    void autoGainCancelledPutsTheGainBack()
    {
        MobilePage page;
        page.loadQuietly();
        MobileInputStrip* strip = page.in2;
        // A full second between ticks keeps the measurement from getting anywhere before Cancel is
        // pressed.
        strip->autoGain().setTickInterval(1000);
        ModalBoxDriver::whenModal([&](QWidget* modal) {
            press(modal, "pushButtonStart");
            press(modal, "pushButtonCancel");
        });
        strip->findChild<PushButtonGroupS1M11*>("widgetPushButtonGroup3")->setButtonState("AUTO", "1", true);
        // Start sends 0 dB, and Cancel sends the earlier 26 dB again. That second send is needed
        // because the device would otherwise stay at the measuring gain.
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Input_IN2", "GAIN", "0"}, {"Input_IN2", "GAIN", "26"}}));
        QCOMPARE(strip->findChild<DialS1M5*>("widgetDial")->getValue(), 26.0f);
        QCOMPARE(page.frames(), (QList<Frame>{{0x2204, 0}, {0x2204, 26}}));
    }

    void outputNamesFollowTheLanguage()
    {
        MobilePage page;
        // With the mark and a name preset, the load shows "Phones" instead of the default name,
        // which gives the language change something to replace.
        page.bench.preset("Output_HP", "Output_HP", true);
        page.bench.preset("Output_HP", "ChannelName", "Phones");
        page.loadQuietly();
        QCOMPARE(MobilePage::lineText(page.hp), QStringLiteral("Phones"));
        // The strips are told directly, as a change of the application setting would do it.
        for (OriginS1M13* strip : {page.hp, page.otgOut, page.recording})
            strip->appSettingChanged(QString(), "Language", "Chinese");
        QCOMPARE(MobilePage::lineText(page.hp), QStringLiteral("耳机输出"));
        QCOMPARE(MobilePage::lineText(page.recording), QStringLiteral("录制"));
        // This output has no Chinese name of its own and keeps its default text.
        QCOMPARE(MobilePage::lineText(page.otgOut), QStringLiteral("OTG OUT"));
        for (OriginS1M13* strip : {page.hp, page.otgOut, page.recording})
            strip->appSettingChanged(QString(), "Language", "English");
        // English shows the default names, not the stored one; the workspace is untouched.
        QCOMPARE(MobilePage::lineText(page.hp), QStringLiteral("HP OUT"));
        QCOMPARE(MobilePage::lineText(page.recording), QStringLiteral("Recording"));
        QCOMPARE(page.bench.stored("Output_HP", "ChannelName").toString(), QStringLiteral("Phones"));
        // An unknown language is ignored, and so is another setting, even if its value happens to
        // read "Chinese"; the name stays as it was.
        page.hp->appSettingChanged(QString(), "Language", "German");
        page.hp->appSettingChanged(QString(), "ScaleFactor", "Chinese");
        QCOMPARE(MobilePage::lineText(page.hp), QStringLiteral("HP OUT"));
        QVERIFY(page.bench.triples().isEmpty());
    }

    void relayTable_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<DeviceTriple>>("expected");
        // Short forms for the expected triples; the two differ in the slot they are meant for.
        const auto loop = [](const char* object, const char* attribute, const char* value) {
            return DeviceTriple{Slot::Loopback, object, attribute, value};
        };
        const auto mix = [](const char* object, const char* attribute, const char* value) {
            return DeviceTriple{Slot::Mixer, object, attribute, value};
        };
        // The recording strip has already split its gain, so each side is relayed on its own and
        // gives a single triple.
        QTest::newRow("recording left") << "Output_LB12" << "GAINLeft" << "0"
                                        << QList<DeviceTriple>{loop("Loopback_A", "GAINLeft", "33554432")};
        QTest::newRow("recording right -10") << "Output_LB12" << "GAINRight" << "-10"
                                             << QList<DeviceTriple>{loop("Loopback_A", "GAINRight", "10610843")};
        // The lowest value is taken as silence. By the formula -90 dB would still give about 1061,
        // but 0 is expected.
        QTest::newRow("recording at the floor") << "Output_LB12" << "GAINLeft" << "-90"
                                                << QList<DeviceTriple>{loop("Loopback_A", "GAINLeft", "0")};
        QTest::newRow("recording mute") << "Output_LB12" << "MUTE" << "1"
                                        << QList<DeviceTriple>{loop("Loopback_A", "MUTE", "1")};
        // The store echoes come through the same signal as the device values, so the relay has to
        // drop them.
        QTest::newRow("recording other") << "Output_LB12" << "Save_GAIN" << "0" << QList<DeviceTriple>{};
        // Playback sends one gain for both sides, so here the relay makes the left and the right
        // triple.
        QTest::newRow("playback gain") << "Input_PB12" << "GAIN" << "-6"
                                       << QList<DeviceTriple>{loop("Loopback_B", "GAINLeft", "16817052"),
                                                              loop("Loopback_B", "GAINRight", "16817052")};
        // Above unity: 10^(12/20) = 3.98107 times 33554432 is 133582599.8, and the fraction is
        // dropped, not rounded up.
        QTest::newRow("playback +12") << "Input_PB12" << "GAIN" << "12"
                                      << QList<DeviceTriple>{loop("Loopback_B", "GAINLeft", "133582599"),
                                                             loop("Loopback_B", "GAINRight", "133582599")};
        // Text that is not a number becomes silence rather than unity, and infinity is handled the
        // same way.
        QTest::newRow("playback not a number") << "Input_PB12" << "GAIN" << "loud"
                                               << QList<DeviceTriple>{loop("Loopback_B", "GAINLeft", "0"),
                                                                      loop("Loopback_B", "GAINRight", "0")};
        QTest::newRow("playback infinite") << "Input_PB12" << "GAIN" << "inf"
                                           << QList<DeviceTriple>{loop("Loopback_B", "GAINLeft", "0"),
                                                                  loop("Loopback_B", "GAINRight", "0")};
        QTest::newRow("playback mute") << "Input_PB12" << "MUTE" << "0"
                                       << QList<DeviceTriple>{loop("Loopback_B", "MUTE", "0")};
        QTest::newRow("playback hide") << "Input_PB12" << "Hide" << "1" << QList<DeviceTriple>{};
        // One cell fans out to three mixes. The value is already linear and passes unchanged to
        // MixB and MixC, while MixA gets 0 whatever comes in.
        QTest::newRow("Easy cell") << "Mixer_PB34" << "GainMRCL" << "1234"
                                   << QList<DeviceTriple>{mix("Mixer_PB34", "MixA_GainMRCL", "0"),
                                                          mix("Mixer_PB34", "MixB_GainMRCL", "1234"),
                                                          mix("Mixer_PB34", "MixC_GainMRCL", "1234")};
        // From here on the rows give an empty list: the name or the attribute has no place in the
        // relay's table, and the comparison is exact down to upper and lower case.
        QTest::newRow("Easy bare gain") << "Mixer_PB12" << "Gain" << "-20" << QList<DeviceTriple>{};
        QTest::newRow("Easy unknown cell") << "Mixer_PB12" << "GainMXCL" << "0" << QList<DeviceTriple>{};
        QTest::newRow("other playback") << "Mixer_PB56" << "GainMLCL" << "0" << QList<DeviceTriple>{};
        QTest::newRow("case matters") << "input_PB12" << "GAIN" << "0" << QList<DeviceTriple>{};
    }
    void relayTable()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        QFETCH(QList<DeviceTriple>, expected);
        // Checks the translation alone, so no device is needed.
        QCOMPARE(OriginRelay::deviceTriples(objectName, attribute, value), expected);
    }

    // The Easy playback strips' four cells at 0 dB, relayed one by one.
    void easyPlaybackCellsReachTheMixer()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        // Two cells at unity and two at 0, so that a swapped pair of cells would show up in the
        // frames.
        const QList<Triple> cells{{"GainMLCL", "33554432"}, {"GainMLCR", "0"}, {"GainMRCL", "0"}, {"GainMRCR", "33554432"}};
        for (const Triple& cell : cells)
            QCOMPARE(OriginRelay::forward(bench.device(), "Mixer_PB12", cell.at(0), cell.at(1)), 3);
        // Three frames per cell in the order of the mixes. GainMLCL, for example, gives 0 at
        // 0x3101 and 33554432 at 0x3301 and 0x3501, so the first mix stays silent for all four
        // cells.
        QCOMPARE(bench.framesSinceLastCheck(), (QList<Frame>{{0x3101, 0},
                                                             {0x3301, 33554432},
                                                             {0x3501, 33554432},
                                                             {0x3102, 0},
                                                             {0x3302, 0},
                                                             {0x3502, 0},
                                                             {0x3201, 0},
                                                             {0x3401, 0},
                                                             {0x3601, 0},
                                                             {0x3202, 0},
                                                             {0x3402, 33554432},
                                                             {0x3602, 33554432}}));
        // The bare "Gain" of the first design relays nothing; nor does a missing device.
        QCOMPARE(OriginRelay::forward(bench.device(), "Mixer_PB12", "Gain", "0"), 0);
        // Without a device the relay returns 0, even for a cell that would otherwise give three
        // triples.
        QCOMPARE(OriginRelay::forward(nullptr, "Mixer_PB12", "GainMLCL", "0"), 0);
        QVERIFY(bench.expectNothingSent());
    }

    void relayedMuteReachesBothLoopbackSides()
    {
        MobilePage page;
        page.loadQuietly();
        MobilePage::clickMute(page.pb12);
        MobilePage::clickMute(page.recording);
        // The strips send one MUTE each, and the relay has to mute both sides, as a single side
        // would leave half of the stereo signal running.
        QCOMPARE(page.frames(), (QList<Frame>{{0x5304, 1}, {0x5404, 1}, {0x5104, 1}, {0x5204, 1}}));
        // The floor of the range becomes a linear 0. The strip was still muted, so the move also
        // takes the mute off, and two mute frames follow the two gains.
        MobilePage::moveGain(page.recording, -90);
        QCOMPARE(page.frames(), (QList<Frame>{{0x5103, 0}, {0x5203, 0}, {0x5104, 0}, {0x5204, 0}}));
    }
};

// As the class with Q_OBJECT is defined in this source file, its moc output has to be included
// below, after the class.
DECKHAND_TEST_MAIN(TstMobileStrips)
#include "tst_MobileStrips.moc"
