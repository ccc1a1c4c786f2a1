// The stereo mixer strip (MixerS1M4) in the mixer section of the Pro page and of the
// second model, loaded from the real workspace store and connected to a DeviceR75 or a
// DeviceZT40 on the emulated devices.
#include "support/ListEnds.h"
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "device/DeviceType1.h"
#include "sections/FieldMixerS1M1.h"
#include "strips/mixer/MixerS1M4.h"
#include "support/StripBench.h"
#include "widgets/controls/PushButtonGroupS1M3.h"
#include "widgets/controls/PushButtonGroupS1M7.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/VSliderS1M1.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

#include <climits>
#include <memory>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;

namespace {
// Gain value of a matrix cell at 0 dB with the pan fully towards it. Other levels scale from it:
// -20 dB gives 33554432 × 0.1 = 3355443.2, which is sent as 3355443.
constexpr int kUnity = 33554432;
// A centred pan splits the gain evenly, so with an unlinked pan at 50 a cell gets 33554432 × 0.5 =
// 16777216.
constexpr int kHalf = 16777216;
const QStringList kBuses{"MixA", "MixB", "MixC"};
// The tests compare ordered lists, so this must stay the order in which a strip sends its cells.
// Entries 0 and 2 belong to the left channel, entries 1 and 3 to the right, which is why an
// unlinked left mute zeroes the first and third.
const QStringList kGainSuffixes{"_GainMLCL", "_GainMLCR", "_GainMRCL", "_GainMRCR"};
// Seventeen keys per bus, in the order the save echo reports them; loadEchoesTheKeysInTableOrder
// fails if one is moved. Linked and unlinked states have separate keys, so an ANTI, GAIN, SOLO or
// MUTE set while linked does not overwrite the left and right ones.
const QStringList kKeySuffixes{"_Link", "_BalanceLinkedLeft", "_BalanceLinkedRight", "_BalanceUnlinkLeft",
                               "_BalanceUnlinkRight", "_ANTI", "_ANTILeft", "_ANTIRight", "_GAIN",
                               "_GAINLeft", "_GAINRight", "_SOLO", "_SOLOLeft", "_SOLORight", "_MUTE",
                               "_MUTELeft", "_MUTERight"};

// The name becomes the first field of the strip's triples and its group in the store, while the
// label is what Page matches against its visibility lists. Save notification starts off because
// with it on a load also emits Save_ triples between the gains. The link default decides which
// Link value a first load stores for a bus.
MixerS1M4* build(const QString& name, const QString& label, bool linkDefault = true)
{
    auto* strip = new MixerS1M4(nullptr, name);
    strip->setName(name);
    strip->setDefaultName(label);
    strip->setSaveNotify(false);
    strip->setFont(GlobalFont::font());
    strip->setChannelNameEditable(false);
    strip->setLinkDefault(linkDefault);
    return strip;
}

// The list must hold four gains in kGainSuffixes order, since entries 0 to 3 are read without a
// size check. Values become decimal strings because that is how the strip's signal carries them.
QList<Triple> gainTriples(const QString& strip, const QString& bus, const QList<int>& gains)
{
    QList<Triple> out;
    for (int i = 0; i < 4; ++i)
        out.append({strip, bus + kGainSuffixes[i], QString::number(gains[i])});
    return out;
}
} // namespace

// Each test builds its own Page, loads it, then acts on the real child widgets and compares three
// results: the triples the strip emitted, the values in the store, and, where the wire matters,
// the frames the emulated device received. Tests that examine a user action call settle() after
// the load, so the load's own traffic does not count.
class TstMixerPro : public QObject
{
    Q_OBJECT

    struct Page
    {
        // Declared ahead of the section so that it is destroyed after it: members go in reverse
        // order, and the device and store must outlast the widgets connected to them.
        StripBench bench;
        std::unique_ptr<FieldMixerS1M1> section;
        MixerS1M4* in12 = nullptr;
        MixerS1M4* pb12 = nullptr;

        // A bus missing from the visibility map shows both strips; a bus that is present shows
        // only the strips whose default names it lists. With {"MixC", {"IN"}}, Playback 1/2 is
        // left out of MixC but stays on MixA and MixB.
        explicit Page(EmulatedModel::Id model = EmulatedModel::R75, const QHash<QString, QStringList>& visible = {})
        {
            bench.bind();
            if (!bench.startDevice(model))
                qFatal("no emulated device");
            section = std::make_unique<FieldMixerS1M1>(nullptr, QString());
            section->setName(QStringLiteral("FieldMixer"));
            section->setMixList({{"MixA", "Mix A", QColor("#43CF7C"), QColor("#43CF7C"), QColor("#43CF7C")},
                                 {"MixB", "Mix B", QColor("#00AAFF"), QColor("#00AAFF"), QColor("#00AAFF")},
                                 {"MixC", "Mix C", QColor("#FFEB3B"), QColor("#FFEB3B"), QColor("#FFEB3B")}});
            section->setAdditionVisible(true);
            section->setFont(GlobalFont::font());
            in12 = build("Mixer_IN12", "IN", false);
            pb12 = build("Mixer_PB12", "Playback 1/2");
            const QList<MixerBase*> all{in12, pb12};
            section->setWidgetList(all);
            for (const QString& bus : kBuses) {
                QList<MixerBase*> shown;
                for (MixerBase* strip : all)
                    if (!visible.contains(bus) || visible.value(bus).contains(strip->defaultName()))
                        shown.append(strip);
                section->addDefaultVisible(bus, shown);
            }
            bench.observe({section.get(), in12, pb12});
            for (MixerBase* strip : all) {
                bench.record(strip);
                bench.connectToDevice(strip, "in_fieldMixer_attributeChanged");
            }
            section->resize(600, 400);
        }
        QList<Frame> frames() { return bench.framesSinceLastCheck(); }
        // Drops the frames and triples gathered so far, so that a following comparison sees only
        // what the test itself causes.
        void settle()
        {
            frames();
            bench.clearTriples();
        }
        // Filters by strip but keeps the sending order, which lets a test check one strip's
        // sequence when two strips send during the same load.
        QList<Triple> sentBy(const QString& strip) const
        {
            QList<Triple> out;
            for (const Triple& triple : bench.sent())
                if (triple[0] == strip)
                    out.append(triple);
            return out;
        }
    };

    template <class Group>
    static void click(MixerS1M4* strip, const char* group, const QString& button)
    {
        auto* widget = strip->findChild<Group*>(group);
        widget->setButtonState(button, widget->getButtonState(button) == "1" ? "0" : "1", true);
    }
    // Drives the QSlider inside the fader, so the change travels the same path as a drag. QSlider
    // reports only real changes: setting the value it already holds triggers nothing.
    static void moveFader(MixerS1M4* strip, const char* fader, int dB)
    {
        strip->findChild<VSliderS1M1*>(fader)->findChild<QSlider*>()->setValue(dB);
    }
    static DialS1M5* dial(MixerS1M4* strip, const char* name) { return strip->findChild<DialS1M5*>(name); }

private slots:
    void firstLoadWritesEveryBusAndSendsTheOthers()
    {
        // MixC lists only "IN", so Playback 1/2 is hidden there. Its keys are still stored for
        // MixC, but its four MixC gains must go out as 0.
        Page page(EmulatedModel::R75, {{"MixC", {"IN"}}});
        page.bench.load();
        QCOMPARE(page.bench.stored("Mixer_PB12", "Mixer_PB12").toBool(), true);
        QCOMPARE(page.bench.stored("Mixer_PB12", "ChannelName").toString(), QStringLiteral("Playback 1/2"));
        for (const QString& bus : kBuses)
            for (const QString& suffix : kKeySuffixes)
                QVERIFY2(page.bench.stored("Mixer_PB12", bus + suffix).isValid(), qPrintable(bus + suffix));
        QCOMPARE(page.bench.stored("Mixer_PB12", "MixB_Link").toBool(), true);
        QCOMPARE(page.bench.stored("Mixer_IN12", "MixB_Link").toBool(), false);
        QCOMPARE(page.bench.stored("Mixer_PB12", "MixC_BalanceLinkedRight").toInt(), 100);
        QCOMPARE(page.bench.stored("Mixer_PB12", "MixA_BalanceUnlinkLeft").toInt(), 50);
        // MixA is the current bus, so its gains come last, after those of the other buses. This
        // strip starts unlinked with both pans at 50, hence four halves.
        QCOMPARE(page.sentBy("Mixer_IN12"), gainTriples("Mixer_IN12", "MixB", {kHalf, kHalf, kHalf, kHalf}) +
                                                gainTriples("Mixer_IN12", "MixC", {kHalf, kHalf, kHalf, kHalf}) +
                                                gainTriples("Mixer_IN12", "MixA", {kHalf, kHalf, kHalf, kHalf}));
        // Linked pans start at 0 and 100, sending each channel wholly to its own side: unity in
        // the first and last cells, 0 in the crossed ones.
        QCOMPARE(page.sentBy("Mixer_PB12"), gainTriples("Mixer_PB12", "MixB", {kUnity, 0, 0, kUnity}) +
                                                gainTriples("Mixer_PB12", "MixC", {0, 0, 0, 0}) +
                                                gainTriples("Mixer_PB12", "MixA", {kUnity, 0, 0, kUnity}));
        // isHidden() reads the widget's own hide flag, so the check holds even if the section is
        // not on screen, where isVisible() would be false for both layouts.
        QVERIFY(!page.pb12->findChild<QWidget*>("widgetLinkedVSlider")->isHidden());
        QVERIFY(page.in12->findChild<QWidget*>("widgetLinkedVSlider")->isHidden());
        QVERIFY(!page.in12->findChild<QWidget*>("widgetUnlinkMeter")->isHidden());
    }

    // With save-notify on, the load echoes every other bus's keys in table order before
    // its gains, then the current bus's keys.
    void loadEchoesTheKeysInTableOrder()
    {
        Page page;
        page.pb12->setSaveNotify(true);
        page.bench.load();
        QStringList attributes;
        for (const Triple& triple : page.bench.triples())
            if (triple[0] == "Mixer_PB12")
                attributes.append(triple[1]);
        QStringList expected;
        for (const QString& bus : QStringList{"MixB", "MixC"}) {
            expected.append("Save_" + bus + "_Enable");
            for (const QString& suffix : kKeySuffixes)
                expected.append("Save_" + bus + suffix);
            for (const QString& suffix : kGainSuffixes)
                expected.append(bus + suffix);
        }
        // The channel name belongs to the strip, not to a bus, so it is echoed once, just before
        // the current bus. In total 22 entries for each of the three buses plus this one make 67.
        expected.append({"Save_ChannelName", "Save_MixA_Enable"});
        for (const QString& suffix : kKeySuffixes)
            expected.append("Save_MixA" + suffix);
        for (const QString& suffix : kGainSuffixes)
            expected.append("MixA" + suffix);
        QCOMPARE(attributes, expected);
    }

    void antiLinkAndDials()
    {
        Page page;
        page.bench.load();
        page.settle();
        click<PushButtonGroupS1M3>(page.pb12, "widgetPushButtonGroup1", "ANTI");
        // Only cells whose value changes are sent. ANTI negates the two unity cells; the crossed
        // cells are 0 and stay 0, so they are absent.
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Mixer_PB12", "MixA_GainMLCL", "-33554432"},
                                                   {"Mixer_PB12", "MixA_GainMRCR", "-33554432"}}));
        QCOMPARE(page.bench.stored("Mixer_PB12", "MixA_ANTI").toBool(), true);
        click<PushButtonGroupS1M3>(page.pb12, "widgetPushButtonGroup1", "ANTI");
        page.bench.clearTriples();
        // Unlinking shows the unlinked pans (50/50) without writing them, sends what differs.
        page.pb12->findChild<QPushButton*>("pushButtonLink")->click();
        QCOMPARE(page.bench.stored("Mixer_PB12", "MixA_Link").toBool(), false);
        QCOMPARE(dial(page.pb12, "widgetDialLeft")->getValue(), 50.0f);
        QCOMPARE(dial(page.pb12, "widgetDialRight")->getValue(), 50.0f);
        QCOMPARE(page.bench.stored("Mixer_PB12", "MixA_BalanceUnlinkLeft").toInt(), 50);
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Mixer_PB12", "MixA_GainMLCL", QString::number(kHalf)},
                                                   {"Mixer_PB12", "MixA_GainMLCR", QString::number(kHalf)},
                                                   {"Mixer_PB12", "MixA_GainMRCL", QString::number(kHalf)},
                                                   {"Mixer_PB12", "MixA_GainMRCR", QString::number(kHalf)}}));
        // Unlinked: the left MUTE silences the left channel's two cells only.
        page.bench.clearTriples();
        click<PushButtonGroupS1M7>(page.pb12, "widgetPushButtonGroup2", "MUTE");
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Mixer_PB12", "MixA_GainMLCL", "0"},
                                                   {"Mixer_PB12", "MixA_GainMRCL", "0"}}));
        page.bench.clearTriples();
        click<PushButtonGroupS1M7>(page.pb12, "widgetPushButtonGroup2", "ANTI");
        // The left channel is muted, so inverting it leaves both of its cells at 0 and there is
        // nothing new to send.
        QVERIFY(page.bench.sent().isEmpty());
        // Back to linked at +12 dB: the single-precision product one above lin().
        click<PushButtonGroupS1M7>(page.pb12, "widgetPushButtonGroup2", "MUTE");
        page.pb12->findChild<QPushButton*>("pushButtonLink")->click();
        page.bench.clearTriples();
        moveFader(page.pb12, "widgetLinkedVSlider", 12);
        // The exact product is about 133582599.84, which would truncate to 133582599. Floats of
        // this size lie 8 apart and the nearest is 133582600. The sign is positive although the
        // left ANTI is still on, because the linked state reads its own ANTI key.
        QCOMPARE(firstOf(page.bench.sent()), (Triple{"Mixer_PB12", "MixA_GainMLCL", "133582600"}));
        QCOMPARE(page.bench.stored("Mixer_PB12", "MixA_GAIN").toInt(), 12);
    }

    void busSwitchSendsNothingThenEverything()
    {
        Page page;
        page.bench.load();
        page.settle();
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        // The bus label switches on the release alone, so no press has to precede it.
        QApplication::sendEvent(page.section->mixLabel("MixB"), &release);
        QVERIFY(page.bench.sent().isEmpty());
        moveFader(page.pb12, "widgetLinkedVSlider", -20);
        // The two zeros are expected too: after a bus switch the first change sends the whole
        // matrix, unlike later changes, which send only the cells that differ.
        QCOMPARE(page.bench.sent(), gainTriples("Mixer_PB12", "MixB", {3355443, 0, 0, 3355443}));
    }

    // A stored linked pan outside 0..100 on another bus is held at its end.
    void storedPanOutOfRangeIsHeld()
    {
        Page page;
        // Sets the strip's own key as a first load leaves it, so the strip counts as already
        // stored and the pans preset below are read.
        page.bench.preset("Mixer_PB12", "Mixer_PB12", true);
        page.bench.preset("Mixer_PB12", "MixB_Link", true);
        page.bench.preset("Mixer_PB12", "MixB_BalanceLinkedLeft", 150);
        page.bench.preset("Mixer_PB12", "MixB_BalanceLinkedRight", -20);
        page.bench.load();
        // 150 is held at 100 and -20 at 0, which swaps the channels: the left one goes wholly to
        // the right side and the right one wholly to the left.
        QCOMPARE(page.sentBy("Mixer_PB12").mid(0, 4), gainTriples("Mixer_PB12", "MixB", {0, kUnity, kUnity, 0}));
    }

    void metersSendNothing()
    {
        Page page;
        page.bench.load();
        page.settle();
        // The levels include both integer extremes, so out-of-range meter input is covered. The
        // check on triples() also rules out Save_ echoes, and expectNothingSent() covers the
        // device side.
        page.pb12->setMeterLevelLeft(-1000)->setMeterLevelRight(INT_MAX);
        page.in12->setMeterLevelLeft(INT_MIN)->setMeterLevelRight(1);
        QVERIFY(page.bench.triples().isEmpty());
        QVERIFY(page.bench.expectNothingSent());
    }

    void secondModelMatrix()
    {
        Page page(EmulatedModel::ZT40);
        page.bench.load();
        const QList<Frame> frames = page.frames();
        const auto valueAt = [&frames](quint16 address) {
            for (const Frame& frame : frames)
                if (frame.address == address)
                    return frame.value;
            // Stands for an address that received no frame. It differs from every expected value,
            // so a missing write cannot pass for a gain of 0.
            return INT_MIN;
        };
        QCOMPARE(valueAt(0x4309), kUnity);
        QCOMPARE(valueAt(0x430A), 0);
        QCOMPARE(valueAt(0x4409), 0);
        QCOMPARE(valueAt(0x440A), kUnity);
        for (quint16 address : {0x4501, 0x4502, 0x4601, 0x4602})
            QCOMPARE(valueAt(address), kHalf);
    }
};

DECKHAND_TEST_MAIN(TstMixerPro)
#include "tst_MixerPro.moc"
