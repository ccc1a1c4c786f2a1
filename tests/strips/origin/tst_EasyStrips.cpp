// The Easy page's input, stereo, loopback, playback and output strips in their rows
// ("FieldTop", "FieldBottom"), loaded from the real workspace store and connected to a
// DeviceR75 on the emulated R75.
#include "support/TestMain.h"

#include "EasyRows.h"
#include "support/ListEnds.h"

#include "widgets/controls/PushButtonS1M8.h"
#include "widgets/controls/PushButtonS1M9.h"
#include "widgets/gauges/VSliderS1M1.h"

#include <QLineEdit>
#include <QPushButton>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;
using namespace EasyRows;

namespace {
// Keeps the triples of one object in their order. A load makes the whole row report, so this is
// how a test compares one strip exactly without depending on its neighbours.
QList<Triple> only(const QList<Triple>& triples, const QString& object)
{
    QList<Triple> picked;
    for (const Triple& triple : triples)
        if (triple.first() == object)
            picked.append(triple);
    return picked;
}

// Empties both records, the frames by reading and dropping them. Call it after a load or a
// preparing step; otherwise exact comparisons and expectNothingSent() would also see what that
// step sent.
void settle(StripBench& bench)
{
    bench.framesSinceLastCheck();
    bench.clearTriples();
}

// Presses the MUTE switch of a microphone strip as a click does.
void clickMicMute(QWidget* strip)
{
    // IN 1 and IN 2 carry different button widgets, so the one that is found decides the path. The
    // new state is the opposite of the shown one, so calling this twice returns to the start.
    if (auto* withMic = strip->findChild<PushButtonS1M8*>())
        withMic->setStateMUTEAndEmit(!withMic->getStateMUTE());
    else if (auto* plain = strip->findChild<PushButtonS1M9*>())
        plain->setStateMUTEAndEmit(!plain->getStateMUTE());
}

// Reads the state from the button itself and not from the store, because the two may differ after
// a load. The strip must hold one of the two button widgets.
bool micMuteShown(QWidget* strip)
{
    if (auto* withMic = strip->findChild<PushButtonS1M8*>())
        return withMic->getStateMUTE();
    return strip->findChild<PushButtonS1M9*>()->getStateMUTE();
}

// The cast gives both branches of the conditional a common pointer type. Any text other than "IN1"
// selects IN 2, so a new data row needs a new branch here.
EasyMicStrip* micOf(Top& top, const QString& which)
{
    return which == QLatin1String("IN1") ? static_cast<EasyMicStrip*>(top.in1) : top.in2;
}
} // namespace

// The tests follow one order: bind, start the device, create the row or rows, preset stored values
// where needed, then load. After that each action is compared with the triples it reports, the
// frames on the device and the stored value. Slots ending in "_data" feed the slot of the same
// name, which then runs once for each row with a new bench.
class TstEasyStrips : public QObject
{
    Q_OBJECT

private slots:
    // The bottom row on a new workspace: the loopback at 0 dB as linear gains on both
    // sides, HP at its default -50 dB as "GAINLeft" and "GAINRight", OTG OUT at 0 dB.
    void bottomRowNewWorkspace()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Bottom bottom(bench);
        bench.load();
        QCOMPARE(bottom.row.section->visibleNames(),
                 (QStringList{"ConfigMenu", "Effect", "Loopback 1/2", "HP", "OTG OUT"}));
        QCOMPARE(bench.stored("Output_HP", "GAIN").toFloat(), -50.0f);
        QCOMPARE(bench.stored("Output_HP", "MUTE").toBool(), false);
        QCOMPARE(bench.stored("Loopback_LB12", "GAIN").toInt(), 0);
        // The store holds one "GAIN", but the strip reports it once for each side. MUTE comes
        // after both gains.
        QCOMPARE(only(bench.triples(), "Output_HP"),
                 (QList<Triple>{
                     {"Output_HP", "GAINLeft", "-50"}, {"Output_HP", "GAINRight", "-50"}, {"Output_HP", "MUTE", "0"}}));
        QCOMPARE(only(bench.triples(), "Loopback_LB12"), (QList<Triple>{{"Loopback_LB12", "GAINLeft", "0"},
                                                                        {"Loopback_LB12", "GAINRight", "0"},
                                                                        {"Loopback_LB12", "MUTE", "0"}}));
        const QList<Frame> frames = bench.framesSinceLastCheck();
        // Cuts off the panel's and the effect strip's frames, which come first in the row. Without
        // the loopback frame indexOf() gives -1, and the comparison below fails.
        const QList<Frame> tail = frames.mid(frames.indexOf(Frame{0x5103, 33554432}));
        // The loopback's "MUTE" has no frame of its own; only its two gains reach the device. On
        // the outputs one MUTE triple becomes two frames, such as 0x6304 and 0x6404. Their gains
        // are sent as steps, not as linear values: -50 dB gives 21 and 0 dB gives 99.
        QCOMPARE(tail, (QList<Frame>{{0x5103, 33554432},
                                     {0x5203, 33554432},
                                     {0x6303, 21},
                                     {0x6403, 21},
                                     {0x6304, 0},
                                     {0x6404, 0},
                                     {0x6103, 99},
                                     {0x6203, 99},
                                     {0x6104, 0},
                                     {0x6204, 0}}));
    }

    // HP and OTG OUT unmute on a fader move (gains first); hiding sends MUTE alone.
    void outputFaderUnmutesAndHiding()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Bottom bottom(bench);
        bench.load();
        // HP starts unmuted, so it is muted first to give the fader move something to undo.
        clickMute(bottom.hp);
        settle(bench);
        moveFader(bottom.hp, -5.5);
        // With this order the new level is in place on the device before the output sounds again.
        QCOMPARE(bench.triples(), (QList<Triple>{{"Output_HP", "GAINLeft", "-5.5"},
                                                 {"Output_HP", "GAINRight", "-5.5"},
                                                 {"Output_HP", "MUTE", "0"}}));
        QCOMPARE(bench.stored("Output_HP", "GAIN").toFloat(), -5.5f);
        QCOMPARE(bench.stored("Output_HP", "MUTE").toBool(), false);
        bench.clearTriples();
        // The second call changes nothing and must send nothing, so one "MUTE" "1" is expected for
        // both.
        bottom.hp->setChannelEnabled(false);
        bottom.hp->setChannelEnabled(false);
        QCOMPARE(bench.triples(), (QList<Triple>{{"Output_HP", "MUTE", "1"}}));
        bench.clearTriples();
        // The user's own MUTE was off, so showing the strip again sends "0". The gain did not
        // change while it was hidden and is not repeated.
        bottom.hp->setChannelEnabled(true);
        QCOMPARE(bench.triples(), (QList<Triple>{{"Output_HP", "MUTE", "0"}}));
        // A device report moves the fader, is stored, and is not sent back.
        settle(bench);
        // These setters take a report from the device. The push after them must find nothing new,
        // or the value would travel back to where it came from.
        bottom.otg->setGain(-20)->setMute(true);
        bottom.otg->pushStateToDevice();
        QVERIFY(bench.triples().isEmpty());
        QVERIFY(bench.expectNothingSent());
        QCOMPARE(bench.stored("Output_OTGOUT", "GAIN").toFloat(), -20.0f);
        // A reported MUTE is stored as the number 1, which reads as the text "1".
        QCOMPARE(bench.stored("Output_OTGOUT", "MUTE").toString(), QStringLiteral("1"));
        QVERIFY(bottom.otg->isMuteOn());
        QCOMPARE(bottom.otg->gainValue(), -20.0);
    }

    // Loopback 1/2 sends the floor gain (-90, silence on the device) while muted or
    // hidden, and its fader never unmutes it.
    void loopbackFloorGain()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Bottom bottom(bench);
        bench.load();
        settle(bench);
        // Muting replaces the gain on both sides with -90, although the fader stands at 0. The
        // linear value for -90 is 0.
        clickMute(bottom.lb);
        QCOMPARE(bench.triples(), (QList<Triple>{{"Loopback_LB12", "GAINLeft", "-90"},
                                                 {"Loopback_LB12", "GAINRight", "-90"},
                                                 {"Loopback_LB12", "MUTE", "1"}}));
        // Three triples give only two frames. Silence therefore depends on the floor gain and not
        // on the "MUTE" triple.
        QCOMPARE(bench.framesSinceLastCheck(), (QList<Frame>{{0x5103, 0}, {0x5203, 0}}));
        bench.clearTriples();
        // The new position is stored while muted but held back from the device. It goes out with
        // the unmute below, which sends -6 and not the earlier 0.
        moveFader(bottom.lb, -6);
        QVERIFY(bench.triples().isEmpty());
        QVERIFY(bottom.lb->isMuteOn());
        QCOMPARE(bench.stored("Loopback_LB12", "GAIN").toInt(), -6);
        clickMute(bottom.lb);
        QCOMPARE(bench.triples(), (QList<Triple>{{"Loopback_LB12", "GAINLeft", "-6"},
                                                 {"Loopback_LB12", "GAINRight", "-6"},
                                                 {"Loopback_LB12", "MUTE", "0"}}));
        bench.clearTriples();
        // Hiding looks the same as muting to the device, -90 on both sides, even though the user's
        // MUTE is off at this point.
        bottom.lb->setChannelEnabled(false);
        QCOMPARE(bench.triples(), (QList<Triple>{{"Loopback_LB12", "GAINLeft", "-90"},
                                                 {"Loopback_LB12", "GAINRight", "-90"},
                                                 {"Loopback_LB12", "MUTE", "1"}}));
    }

    // Playback strips send four linear matrix gains and neither "GAIN" nor "MUTE"; the
    // relay takes each cell to Mix B and Mix C and keeps it out of Mix A (the recording
    // loopback's bus).
    void playbackMatrix()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Top top(bench);
        bench.load();
        // At 0 dB the straight cells, left to left and right to right, carry 33554432 and the
        // crossed cells 0, so the two sides stay apart.
        QCOMPARE(only(bench.triples(), "Mixer_PB12"), (QList<Triple>{{"Mixer_PB12", "GainMLCL", "33554432"},
                                                                     {"Mixer_PB12", "GainMLCR", "0"},
                                                                     {"Mixer_PB12", "GainMRCL", "0"},
                                                                     {"Mixer_PB12", "GainMRCR", "33554432"}}));
        QCOMPARE(bench.stored("Mixer_PB12", "GAIN").toInt(), 0);
        settle(bench);
        // Only the straight cells change. The crossed ones are 0 whether the strip is muted or
        // not, so they are not sent again.
        clickMute(top.pb12);
        QCOMPARE(bench.triples(), (QList<Triple>{{"Mixer_PB12", "GainMLCL", "0"}, {"Mixer_PB12", "GainMRCR", "0"}}));
        QCOMPARE(bench.stored("Mixer_PB12", "MUTE").toBool(), true);
        bench.clearTriples();
        // A playback fader does not unmute. The position is kept and shows up in the gains once
        // the next click lifts the mute.
        moveFader(top.pb12, -20);
        QVERIFY(bench.triples().isEmpty());
        QVERIFY(top.pb12->isMuteOn());
        clickMute(top.pb12);
        // -20 dB is a factor of 0.1, so 33554432 becomes 3355443 after the fraction is dropped.
        QCOMPARE(bench.triples(),
                 (QList<Triple>{{"Mixer_PB12", "GainMLCL", "3355443"}, {"Mixer_PB12", "GainMRCR", "3355443"}}));
        bench.clearTriples();
        // The lower end counts as true silence. The plain formula would give about 1061 for -90
        // dB, but the cell has to be 0. Going back to 0 dB restores the full 33554432.
        moveFader(top.pb12, -90);
        moveFader(top.pb12, 0);
        QCOMPARE(bench.triples(), (QList<Triple>{{"Mixer_PB12", "GainMLCL", "0"},
                                                 {"Mixer_PB12", "GainMRCR", "0"},
                                                 {"Mixer_PB12", "GainMLCL", "33554432"},
                                                 {"Mixer_PB12", "GainMRCR", "33554432"}}));
        settle(bench);
        // The strip is disabled twice to show that the second call sends nothing.
        top.pb12->setChannelEnabled(false);
        top.pb12->setChannelEnabled(false);
        QCOMPARE(bench.triples(), (QList<Triple>{{"Mixer_PB12", "GainMLCL", "0"}, {"Mixer_PB12", "GainMRCR", "0"}}));
        // Each of the two cells fans out to three buses, which makes six frames. The left one goes
        // to 0x3101, 0x3301 and 0x3501, the right one to 0x3202, 0x3402 and 0x3602.
        QCOMPARE(bench.framesSinceLastCheck(),
                 (QList<Frame>{{0x3101, 0}, {0x3301, 0}, {0x3501, 0}, {0x3202, 0}, {0x3402, 0}, {0x3602, 0}}));
    }

    // AUX, BT and OTG IN keep "GAIN" (the input map's word) and unmute on a fader move.
    void stereoInputs()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Top top(bench);
        bench.load();
        QCOMPARE(only(bench.triples(), "Input_BT"),
                 (QList<Triple>{{"Input_BT", "GAIN", "-6"}, {"Input_BT", "MUTE", "0"}}));
        // The input map turns -6 into the word 87; the strip itself reports plain decibels.
        QVERIFY(bench.framesSinceLastCheck().contains(Frame{0x2504, 87}));
        bench.clearTriples();
        // The click sends MUTE at once, and the fader move then sends the gain and lifts the mute.
        // Even a move to the lowest position unmutes, unlike on the loopback and playback strips.
        clickMute(top.aux);
        moveFader(top.aux, -90);
        QCOMPARE(bench.triples(),
                 (QList<Triple>{{"Input_AUX", "MUTE", "1"}, {"Input_AUX", "GAIN", "-90"}, {"Input_AUX", "MUTE", "0"}}));
        // A gain report is stored and not sent back.
        settle(bench);
        top.bt->setGain(-12);
        top.bt->pushStateToDevice();
        QVERIFY(bench.triples().isEmpty());
        QVERIFY(bench.expectNothingSent());
        QCOMPARE(bench.stored("Input_BT", "GAIN").toFloat(), -12.0f);
        // A report that is no number must leave the last good gain, -12, in place.
        top.bt->setGain(qQNaN());
        QCOMPARE(top.bt->gainValue(), -12.0);
    }

    // One object for each of the four strip classes. The column names must match the QFETCH names
    // in the test below.
    void stereoStripsKeepTheirForms_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("className");
        QTest::newRow("HP") << "Output_HP"
                            << "OriginS1M6";
        QTest::newRow("Loopback") << "Loopback_LB12"
                                  << "OriginS1M7";
        QTest::newRow("Playback") << "Mixer_PB34"
                                  << "OriginS1M8";
        QTest::newRow("OTG IN") << "Input_OTGIN"
                                << "OriginS1M9";
    }

    // Every stereo strip shows the stored name and MUTE after a load.
    void stereoStripsKeepTheirForms()
    {
        QFETCH(QString, object);
        QFETCH(QString, className);
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        // The objects under test are spread over both rows, so both rows must exist before the
        // load.
        Top top(bench);
        Bottom bottom(bench);
        // The key named like the object is set together with the values, as in the other tests
        // that preset before a first load.
        bench.preset(object, object, true);
        bench.preset(object, "ChannelName", "Mine");
        bench.preset(object, "MUTE", "1");
        bench.preset(object, "GAIN", -7);
        bench.load();
        QWidget* strip = nullptr;
        // Looks for the strip by its object name among all eight stereo strips. No match leaves
        // the pointer null, which is checked before it is used.
        for (QWidget* candidate :
             QList<QWidget*>{top.aux, top.bt, top.otg, top.pb12, top.pb34, bottom.lb, bottom.hp, bottom.otg})
            if (candidate->objectName() == object)
                strip = candidate;
        QVERIFY(strip);
        // The meta-object names the real class even through a QWidget pointer, so this fails if
        // the row builds the strip from another class.
        QCOMPARE(QString::fromLatin1(strip->metaObject()->className()), className);
        QCOMPARE(strip->findChild<QLineEdit*>("lineEdit")->text(), QStringLiteral("Mine"));
        // This cast is not checked at run time. It holds because the list above contains stereo
        // strips only, so a microphone strip must not be added there.
        auto* stereoStrip = static_cast<EasyStereoStrip*>(strip);
        QVERIFY(stereoStrip->isMuteOn());
        // -7 differs from the new-workspace gains seen in these tests, such as -50, -6 and 0, so a
        // match means that the preset was read.
        QCOMPARE(stereoStrip->gainValue(), -7.0);
        QVERIFY(strip->minimumWidth() == 60 && strip->minimumHeight() == 220);
    }

    // IN 1 on a new workspace: Mic1, 48V off, gain 26, unmuted, and their frames.
    void in1NewWorkspace()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Top top(bench);
        bench.load();
        // The order is MIC, 48V, GAIN, MUTE. IN 2 sends the same without "MIC", since it has no
        // microphone choice.
        QCOMPARE(only(bench.triples(), "Input_IN1"), (QList<Triple>{{"Input_IN1", "MIC", "Mic1"},
                                                                    {"Input_IN1", "48V", "0"},
                                                                    {"Input_IN1", "GAIN", "26"},
                                                                    {"Input_IN1", "MUTE", "0"}}));
        QCOMPARE(only(bench.triples(), "Input_IN2"),
                 (QList<Triple>{{"Input_IN2", "48V", "0"}, {"Input_IN2", "GAIN", "26"}, {"Input_IN2", "MUTE", "0"}}));
        const QList<Frame> frames = bench.framesSinceLastCheck();
        // The first seven frames are four of IN 1 and three of IN 2; the other strips follow. The
        // gain travels unchanged here, 26 as 26, and Mic1 is the value 1.
        QCOMPARE(frames.mid(0, 7),
                 (QList<Frame>{
                     {0x2102, 1}, {0x2103, 0}, {0x2104, 26}, {0x2105, 0}, {0x2203, 0}, {0x2204, 26}, {0x2205, 0}}));
        QCOMPARE(bench.stored("Input_IN1", "MIC").toString(), QStringLiteral("Mic1"));
        QCOMPARE(bench.stored("Input_IN1", "GAIN").toInt(), 26);
    }

    // The text serves twice: micOf() picks the strip by it, and with "Input_" in front it is the
    // object name.
    void micStrips_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("IN1") << "IN1";
        QTest::newRow("IN2") << "IN2";
    }

    // A muted fader move sends "GAIN", then "MUTE" "0"; a stored MUTE is not applied by
    // a load, which sends the button's own state.
    void micStrips()
    {
        QFETCH(QString, which);
        const QString object = "Input_" + which;
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Top top(bench);
        EasyMicStrip* strip = micOf(top, which);
        bench.load();
        // Muted first, so that the fader move has a mute to lift.
        clickMicMute(strip);
        bench.clearTriples();
        moveFader(strip, 40);
        QCOMPARE(bench.triples(), (QList<Triple>{{object, "GAIN", "40"}, {object, "MUTE", "0"}}));
        QCOMPARE(bench.stored(object, "MUTE").toBool(), false);

        // The store now says muted while the button says unmuted. After the load the button and
        // the sent value must both still follow the button.
        bench.preset(object, "MUTE", true);
        bench.clearTriples();
        bench.load();
        QVERIFY(!micMuteShown(strip));
        QVERIFY(only(bench.triples(), object).contains(Triple{object, "MUTE", "0"}));
        // The gain does come back from the store: 40, as set by the fader move above.
        QCOMPARE(strip->gainValue(), 40);

        // Disabled: "MUTE" "1" and no 48V; enabled again: the real state.
        settle(bench);
        // Only MUTE goes out, although 48V is one of the strip's values; switching it with the
        // strip would add a triple and fail this comparison.
        strip->setChannelEnabled(false);
        QCOMPARE(bench.triples(), (QList<Triple>{{object, "MUTE", "1"}}));
        bench.clearTriples();
        // The button was unmuted all along, so enabling sends "0". Had the user muted the strip,
        // "1" would be the real state.
        strip->setChannelEnabled(true);
        QCOMPARE(bench.triples(), (QList<Triple>{{object, "MUTE", "0"}}));
    }

    // "setMic" selects Mic1 for an unknown text, stores that text, and the next push
    // has no "MIC" to send.
    void in1MicReport()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Top top(bench);
        bench.load();
        auto* buttons = top.in1->findChild<PushButtonS1M8*>();
        // Emitting the button widget's signal stands for the user's choice. MicHP is selected
        // first so that the report below has to move the selection away from it.
        emit buttons->buttonStateChanged(PushButtonS1M8::buttonMicHP, true);
        QCOMPARE(lastOf(only(bench.triples(), "Input_IN1")), (Triple{"Input_IN1", "MIC", "MicHP"}));
        settle(bench);
        top.in1->setMic("X");
        QCOMPARE(bench.stored("Input_IN1", "MIC").toString(), QStringLiteral("X"));
        // The push has to stay silent even though the stored text matches none of the microphones.
        top.in1->pushStateToDevice();
        QVERIFY(bench.triples().isEmpty());
        QVERIFY(bench.expectNothingSent());
        // The next load shows Mic1 for the unknown text and sends it as stored.
        bench.load();
        // MIC is the first value IN 1 sends on a load, so the unknown text is expected at the
        // front of its triples.
        QCOMPARE(firstOf(only(bench.triples(), "Input_IN1")), (Triple{"Input_IN1", "MIC", "X"}));
    }

    // A 48V report on IN 2 is stored as the int 1 and not sent back; a click stores the
    // bool.
    void in2PhantomReport()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Top top(bench);
        bench.load();
        settle(bench);
        // A report and a click store different forms of the same setting, the text "1" here and
        // "false" after the click below. Code that reads the key has to accept both.
        top.in2->set48V(true);
        top.in2->pushStateToDevice();
        QVERIFY(bench.triples().isEmpty());
        QVERIFY(bench.expectNothingSent());
        QCOMPARE(bench.stored("Input_IN2", "48V").toString(), QStringLiteral("1"));
        QVERIFY(top.in2->is48VOn());
        auto* buttons = top.in2->findChild<PushButtonS1M9*>();
        // The signal alone is enough to store the value; the button itself is not pressed.
        emit buttons->buttonStateChanged(PushButtonS1M9::button48V, false);
        QCOMPARE(bench.stored("Input_IN2", "48V").toString(), QStringLiteral("false"));
    }

    // The expected echoes for one strip of each kind. On the microphone strips "Save_MUTE" comes
    // before "Save_GAIN", the reverse of the order in which the values are sent; the stereo strips
    // echo the gain first.
    void loadEchoes_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QList<Triple>>("echoes");
        QTest::newRow("IN1") << "Input_IN1"
                             << QList<Triple>{
                                    {"Input_IN1", "Save_ChannelName", "IN1"}, {"Input_IN1", "Save_Enable", "1"},
                                    {"Input_IN1", "Save_MIC", "Mic1"},        {"Input_IN1", "Save_48V", "0"},
                                    {"Input_IN1", "Save_MUTE", "0"},          {"Input_IN1", "Save_GAIN", "26"}};
        QTest::newRow("IN2") << "Input_IN2"
                             << QList<Triple>{{"Input_IN2", "Save_ChannelName", "IN2"},
                                              {"Input_IN2", "Save_Enable", "1"},
                                              {"Input_IN2", "Save_48V", "0"},
                                              {"Input_IN2", "Save_MUTE", "0"},
                                              {"Input_IN2", "Save_GAIN", "26"}};
        QTest::newRow("BT") << "Input_BT"
                            << QList<Triple>{{"Input_BT", "Save_ChannelName", "BT"},
                                             {"Input_BT", "Save_Enable", "1"},
                                             {"Input_BT", "Save_GAIN", "-6"},
                                             {"Input_BT", "Save_MUTE", "0"}};
        QTest::newRow("Playback") << "Mixer_PB34"
                                  << QList<Triple>{{"Mixer_PB34", "Save_ChannelName", "Playback 3/4"},
                                                   {"Mixer_PB34", "Save_Enable", "1"},
                                                   {"Mixer_PB34", "Save_GAIN", "0"},
                                                   {"Mixer_PB34", "Save_MUTE", "0"}};
    }

    // With save-notify on, a load echoes the stored values in key order, after the
    // first-load values were written.
    void loadEchoes()
    {
        QFETCH(QString, object);
        QFETCH(QList<Triple>, echoes);
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Top top(bench);
        // The flag is set on each strip ahead of the load, because nothing is echoed later for
        // values that were loaded without it.
        for (StripBase* strip : QList<StripBase*>{top.in1, top.in2, top.aux, top.bt, top.otg, top.pb12, top.pb34})
            strip->setSaveNotify(true);
        bench.load();
        QList<Triple> seen;
        // The echoes share the list with the device values, so both the object and the "Save_"
        // prefix are needed to pick them out.
        for (const Triple& triple : bench.triples())
            if (triple.first() == object && triple.at(1).startsWith("Save_"))
                seen.append(triple);
        QCOMPARE(seen, echoes);
    }

    // The index points into the strip list of the test below, so both lists must keep the same
    // order. A strip added to one has to be added to the other at the same place.
    void nameFieldAndClose_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        const QStringList labels = {"IN1", "IN2", "AUX", "BT", "OTG IN", "Playback 1/2", "Playback 3/4"};
        for (int i = 0; i < labels.size(); ++i)
            QTest::newRow(qPrintable(labels.at(i))) << i << labels.at(i);
    }

    // An emptied name field falls back to the default name, which is stored; the close
    // button reports "Hide" under the default name.
    void nameFieldAndClose()
    {
        QFETCH(int, index);
        QFETCH(QString, label);
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Top top(bench);
        const QList<StripBase*> strips{top.in1, top.in2, top.aux, top.bt, top.otg, top.pb12, top.pb34};
        StripBase* strip = strips.at(index);
        bench.load();
        auto* name = strip->findChild<QLineEdit*>("lineEdit");
        // The field is disabled after a load, so the test enables it before editing.
        QVERIFY(!name->isEnabled());
        QCOMPARE(name->text(), label);
        name->setEnabled(true);
        name->setText(QString());
        // setText() does not emit editingFinished, so the signal that ends an edit is sent by
        // hand.
        emit name->editingFinished();
        QCOMPARE(name->text(), label);
        QCOMPARE(bench.stored(strip->objectName(), "ChannelName").toString(), label);
        bench.clearTriples();
        strip->findChild<QPushButton*>("pushButtonClose")->click();
        // The row hides and silences the strip in answer.
        QCOMPARE(firstOf(bench.triples()), (Triple{label, "Hide", "1"}));
        QVERIFY(!strip->isChannelEnabled());
        QVERIFY(!top.row.section->visibleNames().contains(label));
    }

    // A stored gain that is no number loads as 0 and is sent as 0.
    void in1NanGainLoadsAsZero()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Top top(bench);
        bench.preset("Input_IN1", "Input_IN1", true);
        // Qt reads this text as a NaN instead of failing. Converting a NaN to an integer is
        // undefined in C++, so it has to be caught before the gain is used.
        bench.preset("Input_IN1", "GAIN", "nan");
        bench.load();
        // The result is 0 and not the 26 of a new workspace: the key has a value, only an unusable
        // one.
        QCOMPARE(top.in1->gainValue(), 0);
        QVERIFY(only(bench.triples(), "Input_IN1").contains(Triple{"Input_IN1", "GAIN", "0"}));
        QVERIFY(bench.framesSinceLastCheck().contains(Frame{0x2104, 0}));
    }
};

// The .moc include below belongs after the class, since it holds the meta-object code for the
// Q_OBJECT class declared in this .cpp file.
DECKHAND_TEST_MAIN(TstEasyStrips)
#include "tst_EasyStrips.moc"
