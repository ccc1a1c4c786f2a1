// The mono-fader output strips (OutputS1M1, OutputS1M3, OutputS1M4) in the output
// section, loaded from the real workspace store and connected to a DeviceR75 or a
// DeviceZT40 on the emulated devices.
#include "support/ListEnds.h"
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "device/DeviceType1.h"
#include "sections/FieldOutputS1M1.h"
#include "strips/origin/OutputS1M1.h"
#include "strips/origin/OutputS1M3.h"
#include "strips/origin/OutputS1M2.h"
#include "strips/origin/OutputS1M4.h"
#include "support/StripBench.h"
#include "widgets/controls/PushButtonGroupS1M10.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QLineEdit>

#include <memory>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;

namespace {
// Fader range and starting gain for build(). The instances below use positional initialisers, and
// the four ints are interchangeable to the compiler, so their order here must stay max, scale1,
// scale2, min. In kHp, for example, 9 is the maximum, -90 the minimum and -50 the starting gain.
struct Config
{
    int max, scale1, scale2, min;
    float gainDefault;
};

// Makes a parentless strip and returns it as its concrete type, so a test can still call members
// such as setEq(). The caller has to give it an owner: the section takes it in Page, and a
// unique_ptr holds the one strip that joins no section.
template <class Strip>
Strip* build(const QString& name, const QString& label, const Config& config, bool effect)
{
    auto* strip = new Strip(nullptr, QString());
    // This name is the key the strip's values are stored under and the first element of the
    // triples compared below, so it must be set before the load.
    strip->setName(name);
    strip->setDefaultName(label);
    // With save notification on, a strip also emits "Save_" triples, which would break the exact
    // list comparisons in these tests.
    strip->setSaveNotify(false);
    strip->setFont(GlobalFont::font());
    strip->setDefaultAudioSource(QStringLiteral("Mix A"))
        ->addAudioSourceMenu(QStringLiteral("Mixer"), {"Mix A", "Mix B", "Mix C", "Mix D", "Mix E"})
        ->addAudioSourceMenu(QStringLiteral("Input"), {"IN 1", "IN 2", "IN 1+2", "AUX", "BT", "OTG IN"})
        ->addAudioSourceMenu(QStringLiteral("Playback"),
                             {"Playback 1/2", "Playback 3/4", "Playback 5/6", "Playback 7/8", "Playback 9/10"});
    if (effect)
        strip->addAudioSourceMenu(QStringLiteral("Effect"), {"FX"});
    // The setters return the strip, so they chain. setUnmuteOnGainChange(true) is what
    // faderMuteAndDeviceReports() relies on when it expects a fader move to add a MUTE "0" triple.
    strip->setGainRange(config.max, config.scale1, config.scale2, config.min)
        ->setGainDefault(config.gainDefault)
        ->setChannelNameEditable(false)
        ->setUnmuteOnGainChange(true)
        ->setOverlayVisible(true);
    return strip;
}

// The starting gain differs from both ends of the range and from 0, so a -50 seen after a load can
// only have come from this default.
const Config kHp{9, -10, -52, -90, -50};
const Config kOtg{0, -10, -89, -89, 0};
const Config kZt40Otg{0, 0, -99, -99, 0};
} // namespace

// Qt Test runs each private slot as a separate test. Every test builds its own bench and strips,
// so no stored value or last-sent state carries over from one to the next.
class TstOutputStrips : public QObject
{
    Q_OBJECT

    struct Page
    {
        // Declared before the section because members are destroyed in reverse order: the section
        // and the strips it owns go first, while the bench they are connected to is still alive.
        StripBench bench;
        std::unique_ptr<FieldOutputS1M1> section;
        QList<OutputS1M1*> strips;

        // Wires everything up but loads nothing. The test calls bench.load() itself, which leaves
        // room to preset stored values first, as sourceNotInTheMenusIsStillSent() does.
        Page(const QList<OutputS1M1*>& built, EmulatedModel::Id model = EmulatedModel::R75)
        {
            bench.bind();
            // A failing QVERIFY would by default only return from this constructor, and the test
            // would carry on with a half-built page. qFatal ends the run instead.
            if (!bench.startDevice(model))
                qFatal("no emulated device");
            strips = built;
            section = std::make_unique<FieldOutputS1M1>(nullptr, QString());
            section->setName(QStringLiteral("FieldOutput"));
            section->setAdditionVisible(false);
            section->setFont(GlobalFont::font());
            // A QList of derived pointers does not convert to a QList of base pointers, so the
            // iterator range constructor converts them one by one.
            QList<OutputBase*> bases(built.begin(), built.end());
            section->setWidgetList(bases);
            section->addDefaultVisible(bases);
            QList<WorkspaceObserver*> observers{section.get()};
            for (OutputS1M1* strip : built) {
                observers.append(strip);
                // Recording starts before any load, so the triples of the first load are captured
                // too.
                bench.record(strip);
                // The device's receiving member is named by a string, so the compiler will not
                // notice if it is renamed.
                bench.connectToDevice(strip, "in_fieldOutput_attributeChanged");
            }
            bench.observe(observers);
        }
        // Each call returns the frames since the previous one and moves that mark forward, so a
        // result must be kept if it is needed twice.
        QList<Frame> frames() { return bench.framesSinceLastCheck(); }
        // Drops what has been sent so far, frames and triples alike, so that the next comparison
        // starts from nothing. Without it the output of the load would show up in the expected
        // lists.
        void settle()
        {
            frames();
            bench.clearTriples();
        }
        // Toggles by reading the current state: "1" becomes "0", and anything else becomes "1".
        // The object name and the type must both match the strip's child, or findChild returns
        // null.
        static void clickMute(OutputS1M1* strip)
        {
            auto* group = strip->findChild<PushButtonGroupS1M4*>("widgetPushButtonGroup1");
            group->setButtonState("MUTE", group->getButtonState("MUTE") == "1" ? "0" : "1", true);
        }
        static void moveFader(OutputS1M1* strip, float dB)
        {
            // The fader's user signal, as a drag in half-dB steps ends.
            auto* fader = strip->findChild<VSliderS1M2*>("widgetLinkedVSlider");
            // The position is set first and the signal is then emitted by hand with the same
            // value, so code that reads the fader and code that uses the signal's argument see the
            // same gain.
            fader->setValue(dB);
            emit fader->valueChanged(dB);
        }
    };

private slots:
    // Nothing is preset, so the load has to write the defaults from build() to the store and then
    // send them.
    void liveNewWorkspace()
    {
        Page page({build<OutputS1M1>("Output_HP", "HP", kHp, true), build<OutputS1M1>("Output_OTGOUT", "OTG OUT", kOtg, true)});
        page.bench.load();
        QCOMPARE(page.bench.stored("Output_HP", "ChannelName").toString(), QStringLiteral("HP"));
        QCOMPARE(page.bench.stored("Output_HP", "AudioSource").toString(), QStringLiteral("Mix A"));
        // The store holds one GAIN value, while the triples below carry it twice, as GAINLeft and
        // GAINRight.
        QCOMPARE(page.bench.stored("Output_HP", "GAIN").toFloat(), -50.0f);
        QCOMPARE(page.bench.stored("Output_HP", "MUTE").toBool(), false);
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Output_HP", "AudioSource", "Mix A"},
                                                      {"Output_HP", "GAINLeft", "-50"},
                                                      {"Output_HP", "GAINRight", "-50"},
                                                      {"Output_HP", "MUTE", "0"},
                                                      {"Output_OTGOUT", "AudioSource", "Mix A"},
                                                      {"Output_OTGOUT", "GAINLeft", "0"},
                                                      {"Output_OTGOUT", "GAINRight", "0"},
                                                      {"Output_OTGOUT", "MUTE", "0"}}));
        // Each strip gives five frames here against four triples above, so the two lists cannot be
        // matched entry by entry.
        QCOMPARE(page.frames(), (QList<Frame>{{0x6402, 1},
                                              {0x6303, 21},
                                              {0x6403, 21},
                                              {0x6304, 0},
                                              {0x6404, 0},
                                              {0x6202, 1},
                                              {0x6103, 99},
                                              {0x6203, 99},
                                              {0x6104, 0},
                                              {0x6204, 0}}));
    }

    void faderMuteAndDeviceReports()
    {
        OutputS1M1* hp = build<OutputS1M1>("Output_HP", "HP", kHp, true);
        Page page({hp});
        page.bench.load();
        page.settle();
        // A half-dB value shows that the fraction survives both in the text of the triples and in
        // the stored float.
        page.moveFader(hp, -5.5f);
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Output_HP", "GAINLeft", "-5.5"},
                                                      {"Output_HP", "GAINRight", "-5.5"}}));
        QCOMPARE(page.bench.stored("Output_HP", "GAIN").toFloat(), -5.5f);
        // A device report is recorded as sent: nothing goes back.
        page.settle();
        // Setting the gain this way stores -20 and also counts it as already sent, so the push on
        // the next line finds no difference.
        hp->setGain(-20);
        hp->pushStateToDevice();
        QVERIFY(page.bench.triples().isEmpty());
        QVERIFY(page.bench.expectNothingSent());
        QCOMPARE(page.bench.stored("Output_HP", "GAIN").toFloat(), -20.0f);
        // A muted strip unmutes when its fader moves, after the gain.
        page.clickMute(hp);
        // Removes the triple of the mute click itself, so the list below holds only what the fader
        // move causes.
        page.bench.clearTriples();
        page.moveFader(hp, -30);
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Output_HP", "GAINLeft", "-30"},
                                                      {"Output_HP", "GAINRight", "-30"},
                                                      {"Output_HP", "MUTE", "0"}}));
        QCOMPARE(page.bench.stored("Output_HP", "MUTE").toBool(), false);
        // Disabled: MUTE "1", no source; enabled again: the real state.
        page.bench.clearTriples();
        hp->setChannelEnabled(false);
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Output_HP", "MUTE", "1"}}));
        page.bench.clearTriples();
        // Disabling twice must stay silent: the last MUTE sent is already "1", so there is nothing
        // new to push.
        hp->setChannelEnabled(false);
        QVERIFY(page.bench.triples().isEmpty());
        hp->setChannelEnabled(true);
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Output_HP", "MUTE", "0"}}));
    }

    void sourceNotInTheMenusIsStillSent()
    {
        OutputS1M1* hp = build<OutputS1M1>("Output_HP", "HP", kHp, true);
        Page page({hp});
        // The entry under the strip's own name is the marker a load looks for. With it in place
        // the load does not write the defaults, so "Mix Z" is not replaced by "Mix A".
        page.bench.preset("Output_HP", "Output_HP", true);
        page.bench.preset("Output_HP", "AudioSource", "Mix Z");
        page.bench.load();
        QCOMPARE(firstOf(page.bench.triples()), (Triple{"Output_HP", "AudioSource", "Mix Z"}));
    }

    // Covers both directions of the EQ button: clicks must produce triples, while state and meter
    // values set from code must not.
    void proHeadphoneEqButton()
    {
        OutputS1M4* hp = build<OutputS1M4>("Output_HP", "HP", kHp, false);
        Page page({hp});
        page.bench.load();
        page.settle();
        auto* eq = hp->findChild<PushButtonGroupS1M10*>("widgetPushButtonGroup2");
        QVERIFY(eq);
        eq->setButtonState("EQ", "1", true);
        emit eq->mouseClickEvent("EQ", "RightButtonSingle");
        eq->setButtonState("EQ", "0", true);
        emit eq->mouseClickEvent("EQ", "LeftButtonDouble");
        // Five calls give four triples. The two state changes give "On" and "Off", the right click
        // and the double click give "Show", and this single left click adds nothing.
        emit eq->mouseClickEvent("EQ", "LeftButtonSingle");
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Output_HP", "EQ", "On"},
                                                      {"Output_HP", "EQ", "Show"},
                                                      {"Output_HP", "EQ", "Off"},
                                                      {"Output_HP", "EQ", "Show"}}));
        page.bench.clearTriples();
        // The last click left EQ off, so this is a real change of state, yet it must send nothing.
        // The two checks further down cover it together with the four meter setters.
        hp->setEq(true);
        QVERIFY(hp->isEqOn());
        hp->setMeterLevelLeft(-100)->setMeterLevelRight(1);
        hp->setEqMeterLevelLeft(-200)->setEqMeterLevelRight(-300);
        QVERIFY(page.bench.triples().isEmpty());
        QVERIFY(page.bench.expectNothingSent());
        // This strip joins no page, so the unique_ptr has to delete it. findChild without a name
        // searches all descendants by type, which shows that the strip has no EQ group under any
        // name.
        std::unique_ptr<OutputS1M3> otg(build<OutputS1M3>("Output_OTGOUT", "OTG OUT", kOtg, false));
        QVERIFY(!otg->findChild<PushButtonGroupS1M10*>());
    }

    void secondModelOtgOutput()
    {
        Page page({build<OutputS1M3>("Output_OTGOUT", "OTG OUT", kZt40Otg, true)}, EmulatedModel::ZT40);
        page.bench.load();
        // The starting gain is 0 as for the OTG strip on the R75, but the second and third frames
        // carry 0 here and 99 there.
        QCOMPARE(page.frames(), (QList<Frame>{{0x3302, 1}, {0x3303, 0}, {0x3403, 0}, {0x3304, 0}, {0x3404, 0}}));
    }

    // The stereo output strip, made through its meta-object as no page builds it.
    void stereoOutputStrip()
    {
        StripBench bench;
        bench.bind();
        QVERIFY(bench.startDevice());
        // The section takes the strip into its row and deletes it with itself.
        auto* strip = qobject_cast<OutputS1M2*>(OutputS1M2::staticMetaObject.newInstance());
        QVERIFY(strip);
        strip->setName("Output_HP");
        strip->setDefaultName("HP");
        strip->setDefaultAudioSource("Mix A")->addAudioSourceMenu("Mixer", {"Mix A", "Mix B"});
        // Created after the bench, so it is destroyed first and takes the strip with it while the
        // bench still exists.
        FieldOutputS1M1 section(nullptr, QString());
        section.setName("FieldOutput");
        section.setWidgetList({strip});
        section.addDefaultVisible({strip});
        bench.observe({&section, strip});
        bench.record(strip);
        bench.connectToDevice(strip, "in_fieldOutput_attributeChanged");
        bench.load();
        QCOMPARE(bench.stored("Output_HP", "Link").toBool(), true);
        // No gain range or default was set, so both gains start at 0. Besides MUTE, this strip
        // sends a separate mute for each side.
        QCOMPARE(bench.triples(), (QList<Triple>{{"Output_HP", "AudioSource", "Mix A"},
                                                 {"Output_HP", "GAINLeft", "0"},
                                                 {"Output_HP", "GAINRight", "0"},
                                                 {"Output_HP", "MUTE", "0"},
                                                 {"Output_HP", "MUTELeft", "0"},
                                                 {"Output_HP", "MUTERight", "0"}}));
        // A stored half-dB gain comes back as it was; the side mutes sent before stay quiet.
        strip->saveValue("GAINLeft", -5.5f);
        // Unlinking lets the sides differ: after the next load the left gain is -5.5 and the right
        // one stays 0.
        strip->saveValue("Link", false);
        bench.clearTriples();
        bench.load();
        QCOMPARE(bench.triples(), (QList<Triple>{{"Output_HP", "AudioSource", "Mix A"},
                                                 {"Output_HP", "GAINLeft", "-5.5"},
                                                 {"Output_HP", "GAINRight", "0"},
                                                 {"Output_HP", "MUTE", "0"}}));
        QCOMPARE(strip->findChild<VSliderS1M2*>("widgetUnlinkVSliderLeft")->getValue(), -5.5f);
    }
};

// The test class with Q_OBJECT is defined in this source file, so the moc output has to be
// included below it, under a name that matches the file.
DECKHAND_TEST_MAIN(TstOutputStrips)
#include "tst_OutputStrips.moc"
