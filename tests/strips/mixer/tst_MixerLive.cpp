// The Live page's mixer strips in their section, loaded from the real workspace store and
// connected to a DeviceR75 on the emulated R75: the straight strips (MixerS1M2) and the
// IN 1/IN 2 pair (MixerS1M3) with its balances and meters.
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "device/DeviceR75.h"
#include "sections/FieldMixerS1M1.h"
#include "strips/mixer/MixerS1M2.h"
#include "strips/mixer/MixerS1M3.h"
#include "support/StripBench.h"
#include "widgets/controls/PushButtonGroupS1M2.h"
#include "widgets/gauges/VSliderS1M1.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSlider>

#include <climits>
#include <memory>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;

namespace {
// A matrix cell at 0 dB. On this page the triples carry this linear value as text and not dB, so
// triple and frame hold the same number.
constexpr int kUnity = 33554432;
// Exactly half of kUnity: a centred balance splits an input linearly between the two sides.
constexpr int kHalf = 16777216;
// Bus ids as they appear in stored keys (MixA_GAIN) and in triples (MixA_GainMLCL). The first one
// is the current bus after a load.
const QStringList kBuses{"MixA", "MixB", "MixC", "MixD", "MixE"};

QList<MixBusInfo> liveBuses()
{
    // Every entry pairs an id, which has to match kBuses, with the label shown to the user and
    // three colours, equal here.
    return {{"MixA", "Mix A", QColor("#43CF7C"), QColor("#43CF7C"), QColor("#43CF7C")},
            {"MixB", "Mix B", QColor("#00AAFF"), QColor("#00AAFF"), QColor("#00AAFF")},
            {"MixC", "Mix C", QColor("#FFEB3B"), QColor("#FFEB3B"), QColor("#FFEB3B")},
            {"MixD", "Mix D", QColor("#FF4C00"), QColor("#FF4C00"), QColor("#FF4C00")},
            {"MixE", "Mix E", QColor("#C267E6"), QColor("#C267E6"), QColor("#C267E6")}};
}

// Register bases of a bus's left and right sides on the R75 (MixA 0x31xx/0x32xx ...).
int busBase(const QString& bus, bool right)
{
    // The right side lies 0x100 above the left, so MixB's right side is 0x3400. The bases cannot
    // be computed from the bus number: steps are 0x200 up to MixD, but MixE is at 0x3B00 and not
    // 0x3900. An unknown id yields base 0, which matches no real cell.
    static const QHash<QString, int> bases{
        {"MixA", 0x3100}, {"MixB", 0x3300}, {"MixC", 0x3500}, {"MixD", 0x3700}, {"MixE", 0x3B00}};
    return bases.value(bus) + (right ? 0x100 : 0);
}

// The four frames of one stereo strip on one bus, in the order they are sent. The gains are left
// side first, then right side, each with the strip's left and right channel. Slot 0x01 on MixB
// gives 0x3301, 0x3302, 0x3401 and 0x3402. The list needs four entries.
QList<Frame> busFrames(const QString& bus, int slot, const QList<int>& gains)
{
    return {{quint16(busBase(bus, false) | slot), gains[0]},
            {quint16(busBase(bus, false) | (slot + 1)), gains[1]},
            {quint16(busBase(bus, true) | slot), gains[2]},
            {quint16(busBase(bus, true) | (slot + 1)), gains[3]}};
}

// Shared by both strip classes, which take the same settings. The strip starts without a parent,
// and its label serves later as the key for hiding and for the visible lists.
template <class Strip>
Strip* build(const QString& name, const QString& label)
{
    auto* strip = new Strip(nullptr, name);
    strip->setName(name);
    strip->setDefaultName(label);
    strip->setSaveNotify(false);
    strip->setFont(GlobalFont::font());
    strip->setChannelNameEditable(false);
    return strip;
}
// The expected triples when the IN pair has the same gain in its four MixA cells, in sending
// order.
QList<QStringList> gainTriplesA(int value)
{
    QList<QStringList> out;
    for (const QString& suffix : QStringList{"_GainMLCL", "_GainMLCR", "_GainMRCL", "_GainMRCR"})
        out.append({"Mixer_IN12", "MixA" + suffix, QString::number(value)});
    return out;
}
} // namespace

// A strip has four cells on each bus: two per output side. After a load the cells of all five
// buses go out, the current bus last; after that, the tests check that fader, mute and hide act on
// the current bus and send just the cells that changed, while a balance move can reach the other
// buses as well.
class TstMixerLive : public QObject
{
    Q_OBJECT

    // The Live mixer section with IN (pair), AUX and Playback 1/2; visible lists as given.
    struct Page
    {
        // First member, so it is still there when the section is destroyed.
        StripBench bench;
        std::unique_ptr<FieldMixerS1M1> section;
        MixerS1M3* in12 = nullptr;
        MixerS1M2* aux = nullptr;
        MixerS1M2* pb12 = nullptr;

        // A bus that is missing from the hash shows all three strips; a bus that is present shows
        // only the default names in its list. The default argument therefore shows everything
        // everywhere.
        explicit Page(const QHash<QString, QStringList>& visible = {})
        {
            bench.bind();
            if (!bench.startDevice())
                qFatal("no emulated device");
            section = std::make_unique<FieldMixerS1M1>(nullptr, QString());
            section->setName(QStringLiteral("FieldMixer"));
            section->setMixList(liveBuses());
            section->setAdditionSizePercent(90, 25);
            section->setBackgroundVisible(false);
            section->setAdditionVisible(true);
            section->setFont(GlobalFont::font());
            in12 = build<MixerS1M3>("Mixer_IN12", "IN");
            aux = build<MixerS1M2>("Mixer_AUX", "AUX");
            pb12 = build<MixerS1M2>("Mixer_PB12", "Playback 1/2");
            // The base class pointers let both kinds of strip go through the same setup loops.
            const QList<MixerBase*> all{in12, aux, pb12};
            section->setWidgetList(all);
            for (const QString& bus : kBuses) {
                QList<MixerBase*> shown;
                for (MixerBase* strip : all)
                    if (!visible.contains(bus) || visible.value(bus).contains(strip->defaultName()))
                        shown.append(strip);
                section->addDefaultVisible(bus, shown);
            }
            bench.observe({section.get(), in12, aux, pb12});
            for (MixerBase* strip : all) {
                bench.record(strip);
                bench.connectToDevice(strip, "in_fieldMixer_attributeChanged");
            }
            section->resize(900, 400);
        }
        QList<Frame> frames() { return bench.framesSinceLastCheck(); }
        // Empties both records, so that the next check covers only what follows.
        void settle()
        {
            frames();
            bench.clearTriples();
        }
        void clickBus(const QString& bus)
        {
            // A release of the left button is enough to select a bus; no press is sent. The button
            // appears as the cause of the event and no longer as held down.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(section->mixLabel(bus), &release);
        }
    };

    static void click(MixerS1M2* strip, const QString& button)
    {
        // Reads the state and sets the opposite with notification on, which the strip treats like
        // a click.
        auto* group = strip->findChild<PushButtonGroupS1M2*>("widgetPushButtonGroup1");
        group->setButtonState(button, group->getButtonState(button) == "1" ? "0" : "1", true);
    }
    static void moveFader(MixerS1M2* strip, int dB)
    {
        // The value is in dB. As QSlider signals changes only, moving to the present position has
        // no effect.
        strip->findChild<VSliderS1M1*>("widgetLinkedVSlider")->findChild<QSlider*>()->setValue(dB);
    }

private slots:
    void newWorkspaceSendsEveryBusThenTheCurrent()
    {
        // Playback 1/2 is left out on MixC, MixD and MixE, so the one load shows both cases:
        // visible on two buses, hidden on three.
        Page page({{"MixC", {"IN"}}, {"MixD", {"IN"}}, {"MixE", {"IN"}}});
        page.bench.load();
        QCOMPARE(page.bench.stored("Mixer_PB12", "Mixer_PB12").toBool(), true);
        QCOMPARE(page.bench.stored("Mixer_PB12", "ChannelName").toString(), QStringLiteral("Playback 1/2"));
        // The defaults are stored for each bus, including those where the strip is hidden.
        for (const QString& bus : kBuses) {
            QCOMPARE(page.bench.stored("Mixer_PB12", bus + "_GAIN").toInt(), 0);
            QCOMPARE(page.bench.stored("Mixer_PB12", bus + "_MUTE").toBool(), false);
        }
        QList<Triple> pb12;
        for (const Triple& triple : page.bench.sent())
            if (triple[0] == "Mixer_PB12")
                pb12.append(triple);
        QList<Triple> expected;
        // The order is part of the check: the buses in the background come first and the current
        // one, MixA, last.
        for (const QString& bus : QStringList{"MixB", "MixC", "MixD", "MixE", "MixA"}) {
            const bool shown = bus == "MixA" || bus == "MixB";
            // A visible strip passes its left channel to the left side and its right channel to
            // the right side at full gain, with the two cross cells at 0. A hidden strip has 0 in
            // all four.
            const QList<int> gains{shown ? kUnity : 0, 0, 0, shown ? kUnity : 0};
            const QStringList suffixes{"_GainMLCL", "_GainMLCR", "_GainMRCL", "_GainMRCR"};
            for (int i = 0; i < 4; ++i)
                expected.append({"Mixer_PB12", bus + suffixes[i], QString::number(gains[i])});
        }
        QCOMPARE(pb12, expected);
        // Playback 1/2 sits in the matrix's slots 9 and 10.
        QList<Frame> frames;
        // The low byte selects the strip's column in the matrix. Keeping 0x01 and 0x02 drops the
        // frames of IN and AUX.
        for (const Frame& frame : page.frames())
            if ((frame.address & 0xFF) == 0x01 || (frame.address & 0xFF) == 0x02)
                frames.append(frame);
        QList<Frame> wanted;
        wanted += busFrames("MixB", 0x01, {kUnity, 0, 0, kUnity});
        for (const QString& bus : QStringList{"MixC", "MixD", "MixE"})
            wanted += busFrames(bus, 0x01, {0, 0, 0, 0});
        wanted += busFrames("MixA", 0x01, {kUnity, 0, 0, kUnity});
        QCOMPARE(frames, wanted);
    }

    void muteFaderHideAndBusSwitch()
    {
        Page page;
        page.bench.load();
        page.settle();
        click(page.pb12, "MUTE");
        // Two triples, not four: the cross cells were 0 already, and unchanged cells are not sent
        // again.
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Mixer_PB12", "MixA_GainMLCL", "0"},
                                                   {"Mixer_PB12", "MixA_GainMRCR", "0"}}));
        QCOMPARE(page.bench.stored("Mixer_PB12", "MixA_MUTE").toBool(), true);
        click(page.pb12, "MUTE");
        page.settle();
        // The lowest fader position counts as silence, so it sends the same zeros as the mute.
        moveFader(page.pb12, -90);
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Mixer_PB12", "MixA_GainMLCL", "0"},
                                                   {"Mixer_PB12", "MixA_GainMRCR", "0"}}));
        // Back to full gain, so that hiding the strip next has something to change.
        moveFader(page.pb12, 0);
        page.settle();
        // Hidden on the current bus: zeros once, then silence.
        emit page.pb12->attributeChanged("Playback 1/2", "Hide", "1");
        QList<Triple> sent = page.bench.sent();
        // The request itself is recorded among the triples; it is taken out wherever it stands.
        QVERIFY(sent.removeOne(Triple{"Playback 1/2", "Hide", "1"}));
        QCOMPARE(sent, (QList<Triple>{{"Mixer_PB12", "MixA_GainMLCL", "0"},
                                                   {"Mixer_PB12", "MixA_GainMRCR", "0"}}));
        page.bench.clearTriples();
        // The strip is still hidden on MixA, so its cells stay at 0 whatever its controls do.
        moveFader(page.pb12, -6);
        click(page.pb12, "MUTE");
        QVERIFY(page.bench.sent().isEmpty());
        // Another bus: nothing on the switch, then all four on the first change.
        page.settle();
        page.clickBus("MixB");
        QVERIFY(page.bench.sent().isEmpty());
        QVERIFY(page.bench.expectNothingSent());
        moveFader(page.pb12, -20);
        // -20 dB is a tenth of full scale: 33554432 / 10, cut to 3355443. The cross cells are sent
        // too although they are 0, because this is the first change after the switch.
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Mixer_PB12", "MixB_GainMLCL", "3355443"},
                                                   {"Mixer_PB12", "MixB_GainMLCR", "0"},
                                                   {"Mixer_PB12", "MixB_GainMRCL", "0"},
                                                   {"Mixer_PB12", "MixB_GainMRCR", "3355443"}}));
        QCOMPARE(page.frames(), busFrames("MixB", 0x01, {3355443, 0, 0, 3355443}));
    }

    // Another strip's solo mutes this one through its emitting setter: the MUTE handler
    // sends the zeros although the solo bookkeeping stores no MUTE of the user's own.
    void soloElsewhereMutesWithoutStoring()
    {
        Page page;
        page.bench.load();
        page.settle();
        click(page.aux, "SOLO");
        QCOMPARE(page.bench.stored("Mixer_AUX", "MixA_SOLO").toBool(), true);
        // The mute caused by the solo must not end up in the workspace, or the strip would come
        // back muted from the next load.
        QCOMPARE(page.bench.stored("Mixer_PB12", "MixA_MUTE").toBool(), false);
        QList<Triple> pb12;
        for (const Triple& triple : page.bench.sent())
            if (triple[0] == "Mixer_PB12")
                pb12.append(triple);
        QCOMPARE(pb12, (QList<Triple>{{"Mixer_PB12", "MixA_GainMLCL", "0"}, {"Mixer_PB12", "MixA_GainMRCR", "0"}}));
        // The soloed strip keeps its own gain; a zero for it would mean that it had muted itself.
        QVERIFY(!page.bench.sent().contains(Triple{"Mixer_AUX", "MixA_GainMLCL", "0"}));
    }

    void pairBalances_data()
    {
        // The column names have to match the variables in the QFETCH lines of pairBalances(). A
        // balance runs from 0, fully left, over 100 in the centre to 200, fully right.
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<QList<int>>("gains");
        QTest::newRow("centred") << 100 << 100 << QList<int>{kHalf, kHalf, kHalf, kHalf};
        // The left input goes entirely to the left side and the right input entirely to the right,
        // which is the picture of a straight stereo strip.
        QTest::newRow("hard sides") << 0 << 200 << QList<int>{kUnity, 0, 0, kUnity};
        // An imported workspace's balance far outside the slider's range is held at its end.
        QTest::newRow("out of range held") << -40 << 250 << QList<int>{kUnity, 0, 0, kUnity};
    }
    void pairBalances()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(QList<int>, gains);
        Page page;
        // Set before the load and without sending, so the load's own output already carries the
        // balances.
        page.in12->setBalanceLeft(left, false)->setBalanceRight(right, false);
        page.bench.load();
        QList<Triple> current;
        // Leaves out the other strips and the four other buses, which the load sends as well.
        for (const Triple& triple : page.bench.sent())
            if (triple[0] == "Mixer_IN12" && triple[1].startsWith("MixA"))
                current.append(triple);
        QCOMPARE(current, (QList<Triple>{{"Mixer_IN12", "MixA_GainMLCL", QString::number(gains[0])},
                                         {"Mixer_IN12", "MixA_GainMLCR", QString::number(gains[1])},
                                         {"Mixer_IN12", "MixA_GainMRCL", QString::number(gains[2])},
                                         {"Mixer_IN12", "MixA_GainMRCR", QString::number(gains[3])}}));
        QList<Frame> frames;
        // High bytes 0x31 and 0x32 are MixA's two sides, low bytes 0x09 and 0x0A the two inputs of
        // the pair.
        for (const Frame& frame : page.frames())
            if ((frame.address >> 8) >= 0x31 && (frame.address >> 8) <= 0x32 &&
                ((frame.address & 0xFF) == 0x09 || (frame.address & 0xFF) == 0x0A))
                frames.append(frame);
        QCOMPARE(frames, busFrames("MixA", 0x09, gains));
    }

    void balanceSendsEveryBusWhenAsked()
    {
        Page page;
        page.bench.load();
        page.settle();
        page.in12->setBalanceLeft(100, false);
        // With false the new balance is taken over, as balanceLeft() shows, but nothing goes out.
        QVERIFY(page.bench.sent().isEmpty());
        QCOMPARE(page.in12->balanceLeft(), 100);
        page.in12->setBalanceRight(100, true);
        QList<Triple> expected;
        // Sixteen triples, four cells on each of the four other buses, which come before the
        // current one.
        for (const QString& bus : QStringList{"MixB", "MixC", "MixD", "MixE"})
            for (const QString& suffix : QStringList{"_GainMLCL", "_GainMLCR", "_GainMRCL", "_GainMRCR"})
                expected.append({"Mixer_IN12", bus + suffix, QString::number(kHalf)});
        // The current bus moved from both inputs on the left side to centred: four cells.
        QCOMPARE(page.bench.sent(), expected + gainTriplesA(kHalf));
        // Again: every other bus, and nothing for the current one, which did not change.
        page.bench.clearTriples();
        // The value is the same as before. The other buses are sent on request regardless, while
        // the current bus sends only differences and has none.
        page.in12->setBalanceRight(100, true);
        QCOMPARE(page.bench.sent(), expected);
    }

    // The section's tables follow a hide on the current bus: a later balance move sends
    // the hidden bus zeros, not the gains the strip had there before.
    void hiddenOnAnotherBusGetsZeros()
    {
        Page page;
        page.in12->setBalanceLeft(100, false)->setBalanceRight(100, false);
        page.bench.load();
        page.clickBus("MixB");
        // Hides the pair while MixB is current, so MixA and the remaining buses keep it.
        emit page.in12->attributeChanged("IN", "Hide", "1");
        page.clickBus("MixA");
        page.settle();
        // The balance already was 100; the call serves to make the strip send its cells for the
        // other buses again.
        page.in12->setBalanceLeft(100, true);
        QList<Frame> mixB;
        // Masks off the low byte and keeps both sides of MixB without choosing a strip, so a stray
        // frame from AUX or Playback 1/2 would fail the comparison too.
        for (const Frame& frame : page.frames())
            if ((frame.address & 0xFF00) == 0x3300 || (frame.address & 0xFF00) == 0x3400)
                mixB.append(frame);
        QCOMPARE(mixB, busFrames("MixB", 0x09, {0, 0, 0, 0}));
    }

    void pairMetersAndHugeLevels()
    {
        Page page;
        // Both inputs feed both sides, so each level counts towards both meters when they are
        // mixed.
        page.in12->setBalanceLeft(100, false)->setBalanceRight(100, false);
        page.bench.load();
        page.settle();
        // Meters send nothing, whatever the level; a level far above 0 dB is defined.
        page.in12->setMeterLevelLeft(-200)->setMeterLevelRight(-1000);
        // One meter gets the largest int while the other gets the smallest, the pair of values
        // most likely to overflow when levels are converted or combined.
        page.in12->setMeterLevelLeft(INT_MAX)->setMeterLevelRight(INT_MIN);
        page.pb12->setMeterLevelLeft(INT_MAX)->setMeterLevelRight(1);
        QVERIFY(page.bench.triples().isEmpty());
        QVERIFY(page.bench.expectNothingSent());
    }
};

DECKHAND_TEST_MAIN(TstMixerLive)
#include "tst_MixerLive.moc"
