// The stereo loopback strip in its section, loaded from the real workspace store and
// connected to a DeviceR75 (Pro page) or a DeviceZT40 on the emulated devices.
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "device/DeviceType1.h"
#include "sections/FieldLoopbackS1M1.h"
#include "strips/mixer/LoopbackS1M2.h"
#include "support/StripBench.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/controls/PushButtonGroupS1M8.h"
#include "widgets/gauges/VSliderS1M1.h"

#include <QPushButton>
#include <QSlider>

#include <climits>
#include <memory>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;

namespace {
// Full scale in the gain registers, sent for 0 dB; other gains are this value times 10 to the
// power dB/20.
constexpr int kUnity = 33554432;

// Builds the strip with the menus of one model. The ZT40 gets no AUX, BT or Playback 9/10 but has
// the FX source; the R75 menu here has those three inputs and no Effect group. Name, default
// source and floor gain are the same for both.
LoopbackS1M2* buildStrip(bool zt40)
{
    auto* strip = new LoopbackS1M2;
    strip->setName(QStringLiteral("Loopback_LB12"));
    strip->setDefaultName(QStringLiteral("Loopback 1/2"));
    strip->setSaveNotify(false);
    strip->setFont(GlobalFont::font());
    strip->setDefaultAudioSource(QStringLiteral("Mix A"))
        ->addAudioSourceMenu(QStringLiteral("Mixer"), {"Mix A", "Mix B", "Mix C"});
    if (zt40) {
        strip->addAudioSourceMenu(QStringLiteral("Input"), {"IN 1", "IN 2", "IN 1+2", "OTG IN"})
            ->addAudioSourceMenu(QStringLiteral("Playback"), {"Playback 1/2", "Playback 3/4", "Playback 5/6",
                                                              "Playback 7/8"})
            ->addAudioSourceMenu(QStringLiteral("Effect"), {"FX"});
    } else {
        strip->addAudioSourceMenu(QStringLiteral("Input"), {"IN 1", "IN 2", "IN 1+2", "AUX", "BT", "OTG IN"})
            ->addAudioSourceMenu(QStringLiteral("Playback"), {"Playback 1/2", "Playback 3/4", "Playback 5/6",
                                                              "Playback 7/8", "Playback 9/10"});
    }
    // Floor gain mode applies per side as well: in the unlinked view a side's mute sends -90 for
    // that side.
    strip->setChannelNameEditable(false)->setFloorGainOnMute(true)->setFloorGain(-90);
    return strip;
}
} // namespace

// The strip has two views with keys of their own: the linked one works on GAIN and MUTE, the
// unlinked one on GAINLeft, GAINRight, MUTELeft and MUTERight. In both views the gains go out as a
// left and a right triple, so the tests switch views and check which values are sent and which are
// stored.
class TstLoopbackS1M2 : public QObject
{
    Q_OBJECT

    struct Page
    {
        // Stands first so that it is destroyed after the section it observes.
        StripBench bench;
        std::unique_ptr<FieldLoopbackS1M1> section;
        LoopbackS1M2* strip = nullptr;

        // The flag picks the emulated model and the menus together; the two have to agree.
        explicit Page(bool zt40 = false)
        {
            bench.bind();
            if (!bench.startDevice(zt40 ? EmulatedModel::ZT40 : EmulatedModel::R75))
                qFatal("no emulated device");
            strip = buildStrip(zt40);
            section = std::make_unique<FieldLoopbackS1M1>(nullptr, QString());
            section->setName(QStringLiteral("FieldLoopback"));
            // Lets strips be hidden, which disabledSendsTheFloorAndEveryMute() relies on.
            section->setAdditionVisible(true);
            section->setFont(GlobalFont::font());
            section->setWidgetList({strip});
            section->addDefaultVisible({strip});
            bench.observe({section.get(), strip});
            bench.record(strip);
            // Both models are connected through a slot of the same name, so the rest of the page
            // does not depend on the model.
            bench.connectToDevice(strip, "in_fieldLoopback_attributeChanged");
        }
        QList<Frame> frames() { return bench.framesSinceLastCheck(); }
        // Drops what the load or an earlier step produced, frames and triples alike, so that the
        // next comparison sees the step under test alone.
        void settle()
        {
            frames();
            bench.clearTriples();
        }
        template <class Group>
        void click(const char* name)
        {
            // findChild matches class and object name together, so Group has to be the real class
            // of the named widget. The view has several button groups, hence the name.
            auto* group = strip->findChild<Group*>(name);
            group->setButtonState("MUTE", group->getButtonState("MUTE") == "1" ? "0" : "1", true);
        }
        void move(const char* fader, int dB)
        {
            // Sets the slider inside the fader, which signals a changed value as a drag would.
            // Setting the value it already has signals nothing.
            strip->findChild<VSliderS1M1*>(fader)->findChild<QSlider*>()->setValue(dB);
        }
        void link() { strip->findChild<QPushButton*>("pushButtonLink")->click(); }
        // Asks isHidden() and not isVisible(): the page is never put on screen, so isVisible()
        // would be false for both views.
        bool shown(const char* name) { return !strip->findChild<QWidget*>(name)->isHidden(); }
    };

private slots:
    void newWorkspaceShowsTheLinkedViewAndSendsOnce()
    {
        Page page;
        page.bench.load();
        QVERIFY(page.strip->isLinkedView());
        QVERIFY(page.shown("widgetLinkedVSlider") && page.shown("widgetPushButtonGroup1"));
        QVERIFY(!page.shown("widgetUnlinkMeter") && !page.shown("widgetPushButtonGroup2"));
        QCOMPARE(page.bench.stored("Loopback_LB12", "Link").toBool(), true);
        QCOMPARE(page.bench.stored("Loopback_LB12", "GAINLeft").toInt(), 0);
        // Without stored side mutes the load reports them too, after the linked MUTE, even though
        // the linked view is showing.
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Loopback_LB12", "AudioSource", "Mix A"},
                                                      {"Loopback_LB12", "GAINLeft", "0"},
                                                      {"Loopback_LB12", "GAINRight", "0"},
                                                      {"Loopback_LB12", "MUTE", "0"},
                                                      {"Loopback_LB12", "MUTELeft", "0"},
                                                      {"Loopback_LB12", "MUTERight", "0"}}));
        // The three mutes produce no frames; the device gets the source and the two gains.
        QCOMPARE(page.frames(), (QList<Frame>{{0x5102, 1}, {0x5103, kUnity}, {0x5203, kUnity}}));
        // A second load keeps the side mutes that were sent.
        page.bench.clearTriples();
        page.bench.load();
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Loopback_LB12", "AudioSource", "Mix A"},
                                                      {"Loopback_LB12", "GAINLeft", "0"},
                                                      {"Loopback_LB12", "GAINRight", "0"},
                                                      {"Loopback_LB12", "MUTE", "0"}}));
    }

    void linkSwitchesTheViewAndSendsWhatDiffers()
    {
        Page page;
        // The side gains are preset but GAIN is not, so the linked view starts at 0 dB and the two
        // views differ on both sides.
        page.bench.preset("Loopback_LB12", "Loopback_LB12", true);
        page.bench.preset("Loopback_LB12", "Link", true);
        page.bench.preset("Loopback_LB12", "GAINLeft", -10);
        page.bench.preset("Loopback_LB12", "GAINRight", -20);
        page.bench.load();
        page.settle();
        page.link();
        QVERIFY(!page.strip->isLinkedView());
        QVERIFY(page.shown("widgetUnlinkMeter") && page.shown("widgetPushButtonGroup3"));
        QVERIFY(!page.shown("widgetPushButtonGroup1"));
        QCOMPARE(page.bench.stored("Loopback_LB12", "Link").toBool(), false);
        // Unlinking brings the stored side gains into force. The mutes are equal in both views and
        // therefore not sent.
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Loopback_LB12", "GAINLeft", "-10"},
                                                      {"Loopback_LB12", "GAINRight", "-20"}}));
        // For -10 dB the value is 33554432 × 0.316228 = 10610843, for -20 dB a tenth of full
        // scale, 3355443. The left side is 0x5103, the right 0x5203.
        QCOMPARE(page.frames(), (QList<Frame>{{0x5103, 10610843}, {0x5203, 3355443}}));
        // Left MUTE in floor mode: the floor gain on that side only.
        page.bench.clearTriples();
        page.click<PushButtonGroupS1M8>("widgetPushButtonGroup2");
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Loopback_LB12", "GAINLeft", "-90"},
                                                      {"Loopback_LB12", "MUTELeft", "1"}}));
        QCOMPARE(page.frames(), (QList<Frame>{{0x5103, 0}}));
        QCOMPARE(page.bench.stored("Loopback_LB12", "MUTELeft").toBool(), true);
        // Takes the left mute off again, so that linking finds no difference in the mutes and
        // sends the gains alone.
        page.click<PushButtonGroupS1M8>("widgetPushButtonGroup2");
        page.bench.clearTriples();
        page.link();
        // Both sides return to the single linked gain of 0 dB, while -10 and -20 remain the
        // unlinked view's values.
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Loopback_LB12", "GAINLeft", "0"},
                                                      {"Loopback_LB12", "GAINRight", "0"}}));
        // The unlinked faders store their own keys.
        page.link();
        page.move("widgetUnlinkVSliderRight", -6);
        QCOMPARE(page.bench.stored("Loopback_LB12", "GAINRight").toInt(), -6);
        QCOMPARE(page.bench.stored("Loopback_LB12", "GAIN").toInt(), 0);
    }

    void disabledSendsTheFloorAndEveryMute()
    {
        Page page;
        page.bench.load();
        page.settle();
        // Emits the strip's own signal in place of a click on the close button. The section knows
        // the strip by its default name, so that name is the first argument.
        emit page.strip->attributeChanged("Loopback 1/2", "Hide", "1");
        QList<Triple> sent = page.bench.sent();
        // The recorder hears the emitted request as well. Removing it by value keeps the
        // comparison independent of where it falls among the strip's own triples.
        QVERIFY(sent.removeOne(Triple{"Loopback 1/2", "Hide", "1"}));
        // A disabled strip reports the linked mute and both side mutes, whichever view is showing,
        // on top of the floor gain.
        QCOMPARE(sent, (QList<Triple>{{"Loopback_LB12", "GAINLeft", "-90"},
                                                      {"Loopback_LB12", "GAINRight", "-90"},
                                                      {"Loopback_LB12", "MUTE", "1"},
                                                      {"Loopback_LB12", "MUTELeft", "1"},
                                                      {"Loopback_LB12", "MUTERight", "1"}}));
        QCOMPARE(page.frames(), (QList<Frame>{{0x5103, 0}, {0x5203, 0}}));
    }

    void storedUnlinkedViewStillSendsTheLinkedMute()
    {
        Page page;
        page.bench.preset("Loopback_LB12", "Loopback_LB12", true);
        page.bench.preset("Loopback_LB12", "AudioSource", "Mix B");
        page.bench.preset("Loopback_LB12", "Link", false);
        page.bench.preset("Loopback_LB12", "MUTE", true);
        page.bench.load();
        QVERIFY(!page.strip->isLinkedView());
        QVERIFY(!page.shown("widgetPushButtonGroup1"));
        // Checks for single triples and leaves the rest of the load's output open.
        QVERIFY(page.bench.triples().contains(Triple{"Loopback_LB12", "MUTE", "1"}));
        QVERIFY(page.bench.triples().contains(Triple{"Loopback_LB12", "AudioSource", "Mix B"}));
        // Level reports send nothing, whatever their size.
        page.settle();
        // The extremes of int matter because negating INT_MIN or adding to INT_MAX overflows.
        page.strip->setMeterLevelLeft(INT_MIN)->setMeterLevelRight(INT_MAX);
        QVERIFY(page.bench.triples().isEmpty());
    }

    void secondModelNewWorkspace()
    {
        Page page(true);
        page.bench.load();
        // The ZT40 uses the same layout at other addresses: 0x91xx for the source and the left
        // side and 0x92xx for the right, where the R75 has 0x51xx and 0x52xx.
        QCOMPARE(page.frames(), (QList<Frame>{{0x9102, 1}, {0x9103, kUnity}, {0x9203, kUnity}}));
    }
};

DECKHAND_TEST_MAIN(TstLoopbackS1M2)
#include "tst_LoopbackS1M2.moc"
