// The Easy page's configuration panel and effect strip in the bottom row
// ("FieldBottom"), loaded from the real workspace store and connected to a DeviceR75 on
// the emulated R75.
#include "support/ListEnds.h"
#include "support/TestMain.h"

#include "EasyRows.h"

#include "widgets/gauges/DialS1M1.h"

#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;
using namespace EasyRows;

namespace {
// The routing reports and their frames: the dry microphone pair into Mix A to C (left
// and right sides 0x31/0x32, 0x33/0x34, 0x35/0x36; channels 0x09, 0x0A) and the effect
// return straight (channels 0x13 left, 0x14 right).
QList<Triple> routing(bool dry)
{
    // Gives 18 triples: four "Mixer_IN12" cells for each of three buses, then two straight
    // "Mixer_FX" cells for each. Exactly one group is non-zero. With dry true the microphones
    // carry 16777216 and the return 0; with dry false the microphones are 0 and the return
    // 33554432. The order matters because the tests compare whole lists.
    QList<Triple> triples;
    const QString mixer = dry ? "16777216" : "0";
    const QString ret = dry ? "0" : "33554432";
    for (const char* bus : {"MixA", "MixB", "MixC"})
        for (const char* cell : {"GainMLCL", "GainMLCR", "GainMRCL", "GainMRCR"})
            triples.append({"Mixer_IN12", QString("%1_%2").arg(bus, cell), mixer});
    for (const char* bus : {"MixA", "MixB", "MixC"})
        for (const char* cell : {"GainMLCL", "GainMRCR"})
            triples.append({"Mixer_FX", QString("%1_%2").arg(bus, cell), ret});
    return triples;
}

// The frame side of routing(), in the same order, so that the two lists can be checked against one
// action. The right side of a bus lies 0x100 above its left side. For 0x3100 the microphones give
// 0x3109, 0x310A, 0x3209 and 0x320A, and the return gives 0x3113 and 0x3214. That makes 12 + 6 =
// 18 frames.
QList<Frame> routingFrames(bool dry)
{
    QList<Frame> frames;
    const int mixer = dry ? 16777216 : 0;
    const int ret = dry ? 0 : 33554432;
    // The sum of the addresses is an int known only at run time, and braces refuse a narrowing
    // conversion, hence the explicit cast.
    const auto at = [](int address, int value) { return Frame{quint16(address), value}; };
    for (int left : {0x3100, 0x3300, 0x3500})
        frames << at(left + 0x09, mixer) << at(left + 0x0A, mixer) << at(left + 0x100 + 0x09, mixer)
               << at(left + 0x100 + 0x0A, mixer);
    for (int left : {0x3100, 0x3300, 0x3500})
        frames << at(left + 0x13, ret) << at(left + 0x100 + 0x14, ret);
    return frames;
}

// Drops the triples whose object is listed and keeps the order of the rest. The match is on the
// full name, so listing "Effect" would not drop "Effect_NC". A triple must have at least one
// entry, because first() needs one.
QList<Triple> without(const QList<Triple>& triples, const QStringList& objects)
{
    QList<Triple> kept;
    for (const Triple& triple : triples)
        if (!objects.contains(triple.first()))
            kept.append(triple);
    return kept;
}

// Finds a panel button by its object name at any depth. findChild gives null when no QToolButton
// has that name, and the tests use the result directly, so a renamed button has to be renamed here
// too.
QToolButton* item(QWidget* panel, const char* name)
{
    return panel->findChild<QToolButton*>(QString::fromLatin1(name));
}

// The same lookup for the effect strip's push buttons. It also finds hidden ones, which the NC3
// test relies on.
QPushButton* button(QWidget* strip, const char* name)
{
    return strip->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The other objects of the bottom row. A load makes them report as well, so the tests filter them
// out to compare the panel's and the effect strip's triples exactly.
const QStringList kStrips = {"Loopback_LB12", "Output_HP", "Output_OTGOUT"};
} // namespace

// Each test builds its own bench and keeps one order: bind, start the device, create the row, then
// load. An action is checked at up to three places: the triples a strip reports, the frames that
// reach the emulated device, and the value in the store. Triples pile up until clearTriples(),
// while framesSinceLastCheck() hands out its frames once, so both need emptying before an exact
// comparison.
class TstEasyPanels : public QObject
{
    Q_OBJECT

private slots:
    // A new workspace: the ducking switch on, the effects off, the dry routing.
    void bottomRowNewWorkspace()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Bottom bottom(bench);
        bench.load();
        QCOMPARE(bench.stored("ConfigMenuTyro", "DuckingSwitch").toBool(), true);
        QCOMPARE(item(bottom.panel, "DuckingSwitch")->text(), QStringLiteral("ON"));
        QVERIFY(item(bottom.panel, "DuckingSwitch")->isChecked());
        QVERIFY(button(bottom.effect, "buttonNCOFF")->isChecked());
        QVERIFY(button(bottom.effect, "buttonReverbOFF")->isChecked());
        QCOMPARE(bench.stored("Effect", "NCType").toString(), QStringLiteral("OFF"));
        QCOMPARE(bench.stored("Effect", "DryWet").toInt(), 0);
        // Their pushes do not look at the sending flag, and their loads leave it as it was.
        QVERIFY(!bottom.panel->isSendEnabled());
        QVERIFY(!bottom.effect->isSendEnabled());
        // The panel reports before the effect strip. The strip sends its three values first and
        // the routing once at the end, not once for each value.
        QCOMPARE(without(bench.triples(), kStrips), (QList<Triple>{{"ConfigMenuTyro", "DuckingSwitch", "1"},
                                                                   {"Effect_Reverb", "DryWet", "0"},
                                                                   {"Effect_NC", "NCType", "OFF"},
                                                                   {"Effect_Reverb", "ReverbType", "OFF"}} +
                                                     routing(true)));
        // The 22 frames are 4 for the values and 18 for the routing; those of the other strips
        // follow and are left out. Reverb "OFF" is the value 1 on the device, whereas noise
        // cancelling "OFF" is 0.
        QCOMPARE(bench.framesSinceLastCheck().mid(0, 22),
                 (QList<Frame>{{0x4307, 1}, {0x4408, 0}, {0x4407, 0}, {0x440B, 1}} + routingFrames(true)));
    }

    // Noise cancelling and reverb choices reroute the microphones; the dial sends only
    // itself; the checked button again sends nothing.
    void effectChoices()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Bottom bottom(bench);
        bench.load();
        // Throws away what the load sent, so that the exact comparisons below see the clicks
        // alone.
        bench.framesSinceLastCheck();
        bench.clearTriples();

        button(bottom.effect, "buttonNC1")->click();
        QCOMPARE(bench.triples(), (QList<Triple>{{"Effect_NC", "NCType", "NC1"}} + routing(false)));
        QCOMPARE(bench.framesSinceLastCheck(), (QList<Frame>{{0x4407, 15}} + routingFrames(false)));
        QCOMPARE(bench.stored("Effect", "NCType").toString(), QStringLiteral("NC1"));

        bench.clearTriples();
        // The routing already has the effect values from NC1, yet the choice of a reverb sends all
        // 18 cells again.
        button(bottom.effect, "buttonSTU")->click();
        QCOMPARE(bench.triples(), (QList<Triple>{{"Effect_Reverb", "ReverbType", "STU"}} + routing(false)));
        QCOMPARE(bench.framesSinceLastCheck(), (QList<Frame>{{0x440B, 2}} + routingFrames(false)));

        bench.clearTriples();
        // STU is already the checked choice, so this click must give neither a triple nor a frame,
        // not even the routing.
        button(bottom.effect, "buttonSTU")->click();
        QVERIFY(bench.triples().isEmpty());
        QVERIFY(bench.expectNothingSent());

        // Emitting the dial's own signal stands for a turn by the user. The value goes to the
        // device unscaled, 25 as 25, and no routing follows, since the amount does not decide
        // whether an effect is on.
        emit bottom.effect->findChild<DialS1M1*>("DialReverb")->valueChanged(25);
        QCOMPARE(bench.triples(), (QList<Triple>{{"Effect_Reverb", "DryWet", "25"}}));
        QCOMPARE(bench.framesSinceLastCheck(), (QList<Frame>{{0x4408, 25}}));
        QCOMPARE(bench.stored("Effect", "DryWet").toString(), QStringLiteral("25"));

        // Noise cancelling off while the reverb is on keeps the effect routing; the
        // reverb off then goes back to the dry routing.
        bench.clearTriples();
        // STU is still chosen here, so one effect remains on and the return keeps its gain. The
        // dry routing needs both choices at "OFF", which the next click brings about.
        button(bottom.effect, "buttonNCOFF")->click();
        QCOMPARE(bench.triples(), (QList<Triple>{{"Effect_NC", "NCType", "OFF"}} + routing(false)));
        bench.clearTriples();
        button(bottom.effect, "buttonReverbOFF")->click();
        QCOMPARE(bench.triples(), (QList<Triple>{{"Effect_Reverb", "ReverbType", "OFF"}} + routing(true)));
    }

    // A stored NC3 checks the hidden button and counts as on; the push works while the
    // strip is disabled and before any load enabled sending.
    void storedHiddenTypeAndPushWithoutFlags()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Bottom bottom(bench);
        // The presets must be in the store before the load that reads them. Tests that preset
        // values ahead of their first load also set the key named like the object itself.
        bench.preset("Effect", "Effect", true);
        bench.preset("Effect", "NCType", "NC3");
        bench.preset("Effect", "ReverbType", "HALL");
        bench.preset("Effect", "DryWet", "12.5");
        bench.load();
        QVERIFY(button(bottom.effect, "buttonNC3")->isChecked());
        // isHidden() is true only for a widget hidden itself. isVisible() would also be false for
        // buttons in a window that was never shown, and so would prove nothing here.
        QVERIFY(button(bottom.effect, "buttonNC3")->isHidden());
        QVERIFY(button(bottom.effect, "buttonHALL")->isChecked());
        QCOMPARE(bottom.effect->findChild<DialS1M1*>("DialReverb")->getValue(), 12.5f);
        QCOMPARE(without(bench.triples(), kStrips + QStringList{"ConfigMenuTyro"}),
                 (QList<Triple>{{"Effect_Reverb", "DryWet", "12.5"},
                                {"Effect_NC", "NCType", "NC3"},
                                {"Effect_Reverb", "ReverbType", "HALL"}} +
                  routing(false)));
        // NC3 reaches the device as 45, where NC1 gave 15. The frame is only searched for, because
        // the whole row sent frames during this load.
        QVERIFY(bench.framesSinceLastCheck().contains(Frame{0x4407, 45}));

        bench.clearTriples();
        bottom.effect->setChannelEnabled(false);
        bottom.effect->setSendEnabled(false);
        bottom.panel->setChannelEnabled(false);
        bottom.panel->setSendEnabled(false);
        // saveValue() changes the store without a click, so the push has to find the difference by
        // itself. Only NCType differs from what was sent, so "DryWet" and "ReverbType" stay out of
        // the list, while the routing goes along with the new type. The disabling calls above add
        // no triples either.
        bottom.effect->saveValue("NCType", "NC2");
        bottom.panel->saveValue("DuckingSwitch", "false");
        bottom.effect->pushStateToDevice();
        bottom.panel->pushStateToDevice();
        QCOMPARE(bench.triples(), (QList<Triple>{{"Effect_NC", "NCType", "NC2"}} + routing(false) +
                                   QList<Triple>{{"ConfigMenuTyro", "DuckingSwitch", "0"}}));
    }

    // The Duck item off: "0" sent, "false" stored; a reload shows OFF and sends 0 again,
    // as every load does.
    void duckItem()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Bottom bottom(bench);
        bench.load();
        bench.framesSinceLastCheck();
        bench.clearTriples();
        item(bottom.panel, "DuckingSwitch")->click();
        QCOMPARE(bench.triples(), (QList<Triple>{{"ConfigMenuTyro", "DuckingSwitch", "0"}}));
        // The two forms differ on purpose in this check: the device gets "0", the store keeps the
        // text "false".
        QCOMPARE(bench.stored("ConfigMenuTyro", "DuckingSwitch").toString(), QStringLiteral("false"));
        QCOMPARE(item(bottom.panel, "DuckingSwitch")->text(), QStringLiteral("OFF"));
        QCOMPARE(bench.framesSinceLastCheck(), (QList<Frame>{{0x4307, 0}}));
        // setChecked() puts the button in the wrong state without a click, so finding it unchecked
        // afterwards proves that the load set it from the store. The second round shows that the
        // value is sent again even though the previous load had already sent it.
        for (int load = 0; load < 2; ++load) {
            item(bottom.panel, "DuckingSwitch")->setChecked(true);
            bench.clearTriples();
            bench.load();
            QVERIFY(!item(bottom.panel, "DuckingSwitch")->isChecked());
            QCOMPARE(item(bottom.panel, "DuckingSwitch")->text(), QStringLiteral("OFF"));
            QCOMPARE(firstOf(bench.triples()), (Triple{"ConfigMenuTyro", "DuckingSwitch", "0"}));
            QCOMPARE(firstOf(bench.framesSinceLastCheck()), (Frame{0x4307, 0}));
        }
    }

    // With save-notify on, the load and every user change echo under the effect blocks'
    // names; the panel echoes its switch.
    void saveEchoes()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Bottom bottom(bench);
        // Set before the load, because the load's own echoes are part of what is checked.
        bottom.effect->setSaveNotify(true);
        bottom.panel->setSaveNotify(true);
        bench.load();
        QList<Triple> echoes;
        for (const Triple& triple : bench.triples())
            if (triple.at(1).startsWith("Save_"))
                echoes.append(triple);
        // The strip's name and enable flag echo under "Effect", but its values echo under
        // "Effect_Reverb" and "Effect_NC". The stored true of the ducking switch comes out as "1".
        QCOMPARE(echoes, (QList<Triple>{{"ConfigMenuTyro", "Save_ChannelName", "ConfigMenu"},
                                        {"ConfigMenuTyro", "Save_Enable", "1"},
                                        {"ConfigMenuTyro", "Save_DuckingSwitch", "1"},
                                        {"Effect", "Save_ChannelName", "Effect"},
                                        {"Effect", "Save_Enable", "1"},
                                        {"Effect_Reverb", "Save_DryWet", "0"},
                                        {"Effect_NC", "Save_NCType", "OFF"},
                                        {"Effect_Reverb", "Save_ReverbType", "OFF"}}));
        bench.clearTriples();
        button(bottom.effect, "buttonNC2")->click();
        // The echo comes last, after the new type and its 18 routing triples.
        QCOMPARE(lastOf(bench.triples()), (Triple{"Effect_NC", "Save_NCType", "NC2"}));
        bench.clearTriples();
        emit bottom.effect->findChild<DialS1M1*>("DialReverb")->valueChanged(7.5f);
        QCOMPARE(bench.triples(),
                 (QList<Triple>{{"Effect_Reverb", "DryWet", "7.5"}, {"Effect_Reverb", "Save_DryWet", "7.5"}}));
        bench.clearTriples();
        item(bottom.panel, "DuckingSwitch")->click();
        QCOMPARE(bench.triples(), (QList<Triple>{{"ConfigMenuTyro", "DuckingSwitch", "0"},
                                                 {"ConfigMenuTyro", "Save_DuckingSwitch", "0"}}));
    }

    // The Config menu and the Router Manuals button only report; nothing is stored and
    // a load leaves the button as it is.
    void configMenuReports()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        Bottom bottom(bench);
        bench.load();
        bench.framesSinceLastCheck();
        bench.clearTriples();
        // The menu hangs on the button as a property. A missing property, or one of another type,
        // gives null, so it is checked before use.
        auto* menu = item(bottom.panel, "Load")->property("menu").value<QMenu*>();
        QVERIFY(menu);
        // The actions count from 0, so index 1 is the entry that reports "User2".
        menu->actions().at(1)->trigger();
        item(bottom.panel, "Professional")->click();
        item(bottom.panel, "Professional")->click();
        item(bottom.panel, "mButtonRouterManuals")->click();
        QCOMPARE(bench.triples(), (QList<Triple>{{"ConfigMenuTyro", "Load", "User2"},
                                                 {"ConfigMenuTyro", "Professional", "true"},
                                                 {"ConfigMenuTyro", "Professional", "false"},
                                                 {"ConfigMenuTyro", "RouterManuals", "ON"}}));
        QVERIFY(bench.expectNothingSent());
        // The button was left ON and nothing was stored. Its staying checked after the load is
        // what makes the next click report "OFF".
        bench.load();
        QVERIFY(item(bottom.panel, "mButtonRouterManuals")->isChecked());
        bench.clearTriples();
        item(bottom.panel, "mButtonRouterManuals")->click();
        QCOMPARE(bench.triples(), (QList<Triple>{{"ConfigMenuTyro", "RouterManuals", "OFF"}}));
        // An invalid variant means that the key has no value at all, which is stricter than
        // finding an empty or false one.
        QVERIFY(!bench.stored("ConfigMenuTyro", "Load").isValid());
        QVERIFY(!bench.stored("ConfigMenuTyro", "Professional").isValid());
        QVERIFY(!bench.stored("ConfigMenuTyro", "RouterManuals").isValid());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included
// after it; without that the meta-object would be missing at link time.
DECKHAND_TEST_MAIN(TstEasyPanels)
#include "tst_EasyPanels.moc"
