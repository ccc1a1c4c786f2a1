// The mixer section with five buses and stand-in mixer strips: the first load, bus
// switching, per-bus hiding and solo, and the per-bus tables the strips read.
#include "support/ListEnds.h"
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "sections/FieldMixerS1M1.h"
#include "support/StripBench.h"
#include "support/StripFixtures.h"
#include "widgets/controls/ButtonBoxS1M1.h"

#include <QLabel>
#include <QMouseEvent>

#include <memory>

using Triple = QStringList;

namespace {
// Builds the first count buses in fixed order; 0 gives an empty list and anything above 5 gives
// all five. The key, such as "MixC", and the shown text, "Mix C", differ by a space, which the
// colour lookup test depends on.
QList<MixBusInfo> liveBuses(int count = 5)
{
    const QList<MixBusInfo> all{{"MixA", "Mix A", QColor("#43CF7C"), QColor("#43CF7C"), QColor("#43CF7C")},
                                {"MixB", "Mix B", QColor("#00AAFF"), QColor("#00AAFF"), QColor("#00AAFF")},
                                {"MixC", "Mix C", QColor("#FFEB3B"), QColor("#FFEB3B"), QColor("#FFEB3B")},
                                {"MixD", "Mix D", QColor("#FF4C00"), QColor("#FF4C00"), QColor("#FF4C00")},
                                {"MixE", "Mix E", QColor("#C267E6"), QColor("#C267E6"), QColor("#C267E6")}};
    return all.mid(0, count);
}
// Must list the same keys in the same order as liveBuses(), because Page takes the first entries
// of both lists in parallel and expected sequences are built by walking this one.
const QStringList kBuses{"MixA", "MixB", "MixC", "MixD", "MixE"};
} // namespace

// Tests work through a Page: build it, optionally preset stored values, load, then click buses,
// hide strips or solo them and compare what was stored and emitted. The triples are compared in
// order, so these tests pin the sequence of reports as well as their content.
class TstFieldMixerS1M1 : public QObject
{
    Q_OBJECT

    struct Page
    {
        // Declared first and therefore destroyed last, so the bench is still there while the
        // section is being destroyed.
        StripBench bench;
        std::unique_ptr<FieldMixerS1M1> section;
        // Plain pointers in the order IN, AUX, BT; the tests address the strips by the indexes 0,
        // 1 and 2.
        QList<MixerFixtureStrip*> strips;
        // Collects what the section emits through its base class signal, kept apart from the
        // triples the bench records.
        TripleRecorder baseReports;

        // With load set to false the page stops just before the first load, so a test can preset
        // stored values or act on a section that has not been loaded yet.
        explicit Page(int buses = 5, bool load = true)
        {
            bench.bind();
            section = std::make_unique<FieldMixerS1M1>(nullptr, QString());
            section->setName(QStringLiteral("FieldMixer"));
            section->setMixList(liveBuses(buses));
            section->setAdditionSizePercent(90, 25);
            section->setBackgroundVisible(false);
            section->setAdditionVisible(true);
            section->setFont(GlobalFont::font());
            section->appSettingChanged(QString(), "Language", "English");
            const QList<QPair<QString, QString>> names{{"Mixer_IN12", "IN"}, {"Mixer_AUX", "AUX"}, {"Mixer_BT", "BT"}};
            QList<MixerBase*> bases;
            for (const auto& [object, label] : names) {
                auto* strip = new MixerFixtureStrip(object, label);
                strips.append(strip);
                bases.append(strip);
            }
            // The strips are handed over before the default lists that refer to them are
            // registered, one list for each bus. By default all three strips are visible on all
            // the buses in use.
            section->setWidgetList(bases);
            for (const QString& bus : kBuses.mid(0, buses))
                section->addDefaultVisible(bus, bases);
            bench.observe({section.get(), strips[0], strips[1], strips[2]});
            bench.record(section.get());
            // The cast picks the base class signal. The section class has an attributeChanged of
            // its own, and the two carry different reports: a bus click gives "Mixer" on the base
            // signal and "Save_Mixer" on the other.
            QObject::connect(static_cast<FieldSectionBase*>(section.get()), &FieldSectionBase::attributeChanged,
                             &baseReports, &TripleRecorder::in_source_attributeChanged);
            section->resize(1000, 400);
            if (load)
                bench.load();
        }
        void click(const QString& bus)
        {
            QLabel* label = section->mixLabel(bus);
            // A release alone is enough to switch buses; no press is sent. The held-buttons
            // argument is empty because at release the left button is no longer down. sendEvent()
            // delivers at once, so callers can check results straight away.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(label, &release);
        }
        void hide(int strip)
        {
            // Plays the strip's own hide request by emitting its signal. The name sent is the
            // strip's default name, such as "IN", and not its object name "Mixer_IN12".
            emit strips[strip]->attributeChanged(strips[strip]->defaultName(), "Hide", "1");
        }
        // The box names the strip to bring back in the first argument; the other two are empty.
        void addBack(const QString& name) { emit section->additionBox()->attributeChanged(name, "", ""); }
    };

private slots:
    void firstLoadWritesEveryBus()
    {
        Page page;
        QCOMPARE(page.bench.stored("FieldMixer", "FieldMixer").toBool(), true);
        QCOMPARE(page.bench.stored("FieldMixer", "Mixer").toString(), QStringLiteral("MixA"));
        // The chosen bus is reported first, then one solo count for each bus in list order: six
        // triples with five buses. The visible lists are stored but not reported.
        QList<Triple> expected{{"Mixer_All", "Save_Mixer", "MixA"}};
        for (const QString& bus : kBuses) {
            QCOMPARE(page.bench.stored("FieldMixer", bus + "_SoloState").toInt(), 0);
            QCOMPARE(page.bench.stored("FieldMixer", bus + "_Visible").toStringList(), (QStringList{"IN", "AUX", "BT"}));
            expected.append({"Mixer_All", "Save_" + bus + "_SoloState", "0"});
        }
        QCOMPARE(page.bench.triples(), expected);
        QCOMPARE(page.section->currentMix(), QStringLiteral("MixA"));
        QCOMPARE(page.section->currentMixLabel(), QStringLiteral("MixA"));
        // In this table the names are joined with a bar on both sides of each, unlike the stored
        // value, which is a string list.
        QCOMPARE(page.section->mixVisibleLists().value("MixC"), QStringLiteral("|IN|AUX|BT|"));
        QCOMPARE(page.section->title(), QStringLiteral("Mixer"));
    }

    void clickingABus()
    {
        Page page;
        // Stored for MixB while MixA is current, so the value can reach the fader only through the
        // bus switch.
        page.strips[0]->saveValue("MixB_GAIN", -6);
        page.bench.clearTriples();
        // Starts at 1, a value that differs from the expected -6, so a callback that never ran
        // could not pass the check.
        int faderAtEcho = 1;
        QObject::connect(page.section.get(), &FieldMixerS1M1::attributeChanged, page.section.get(),
                         [&](QString, QString attribute, QString) {
                             // Reads the fader at the moment of the report. Finding -6 there
                             // proves that the strips have already loaded the new bus when the
                             // section announces it, so a listener can read them at once.
                             if (attribute == "Save_Mixer")
                                 faderAtEcho = page.strips[0]->fader();
                         });
        page.click("MixB");
        // Only the bench was cleared above, so this also shows that the first load itself sent
        // nothing through the base signal.
        QCOMPARE(page.baseReports.triples(), (QList<Triple>{{"", "Mixer", "MixB"}}));
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Mixer_All", "Save_Mixer", "MixB"}}));
        QCOMPARE(faderAtEcho, -6);
        QCOMPARE(page.bench.stored("FieldMixer", "Mixer").toString(), QStringLiteral("MixB"));
        // The current label again: nothing.
        page.click("MixB");
        QCOMPARE(page.baseReports.triples().size(), 1);
        QCOMPARE(page.bench.triples().size(), 1);
    }

    void hidingStaysOnItsBus()
    {
        Page page;
        page.click("MixB");
        page.hide(1);
        // Only the list of the current bus changes. The clicks that follow go to MixA and back to
        // prove that AUX is still there on the one and still missing on the other.
        QCOMPARE(page.section->visibleNames(), (QStringList{"IN", "BT"}));
        QCOMPARE(page.bench.stored("FieldMixer", "MixB_Visible").toStringList(), (QStringList{"IN", "BT"}));
        page.click("MixA");
        QCOMPARE(page.section->visibleNames(), (QStringList{"IN", "AUX", "BT"}));
        page.click("MixB");
        QCOMPARE(page.section->visibleNames(), (QStringList{"IN", "BT"}));
        QCOMPARE(page.section->additionBox()->offeredCount(), 1);
        page.addBack("AUX");
        QCOMPARE(page.section->visibleNames(), (QStringList{"IN", "AUX", "BT"}));
        // The two orders differ on purpose: the section shows strips in their widget order, while
        // the stored list appends the returned name at the end, giving IN, BT, AUX.
        QCOMPARE(page.bench.stored("FieldMixer", "MixB_Visible").toStringList(), (QStringList{"IN", "BT", "AUX"}));
    }

    void soloStaysOnItsBus()
    {
        Page page;
        page.strips[0]->clickSolo();
        QCOMPARE(page.section->currentSoloCount(), 1);
        // Soloing one strip mutes the others on that bus. The mute has to be lifted on MixB, where
        // nothing is soloed, and come back from the count of 1 kept for MixA.
        QVERIFY(page.strips[1]->isMute());
        page.click("MixB");
        QCOMPARE(page.section->currentSoloCount(), 0);
        QVERIFY(!page.strips[1]->isMute());
        QCOMPARE(page.bench.stored("FieldMixer", "MixA_SoloState").toInt(), 1);
        page.click("MixA");
        QCOMPARE(page.section->currentSoloCount(), 1);
        QVERIFY(page.strips[1]->isMute());
    }

    void busColoursAndTexts()
    {
        Page page;
        // Looked up by the shown text and not by the key, with case mattering. An unknown text
        // gives an invalid colour, which callers can test for.
        QCOMPARE(page.section->mixColor("Mix C"), QColor("#FFEB3B"));
        QVERIFY(!page.section->mixColor("Mix Z").isValid());
        QVERIFY(!page.section->mixColor("mix c").isValid());
        QCOMPARE(page.section->mixTexts(), (QStringList{"Mix A", "Mix B", "Mix C", "Mix D", "Mix E"}));
    }

    void unknownKeysChangeNothing()
    {
        Page page(5, false);
        // MixZ is not in the mix list. The default list given for it is dropped, so the load
        // stores no entry for it.
        page.section->addDefaultVisible("MixZ", {page.strips[0]});
        page.bench.load();
        QCOMPARE(page.bench.stored("FieldMixer", "MixZ_Visible"), QVariant());
    }

    void unregisteredBusLoadsAsTheFirst()
    {
        Page page(5, false);
        // The preset flag marks the section as stored before, so the load reads the saved bus
        // instead of writing first-time values.
        page.bench.preset("FieldMixer", "FieldMixer", true);
        page.bench.preset("FieldMixer", "Mixer", "MixZ");
        page.bench.load();
        QCOMPARE(page.section->currentMix(), QStringLiteral("MixA"));
        QCOMPARE(page.section->currentMixLabel(), QStringLiteral("MixA"));
        // The fallback is also written back, so the unknown name does not remain in the store.
        QCOMPARE(page.bench.stored("FieldMixer", "Mixer").toString(), QStringLiteral("MixA"));
        QCOMPARE(firstOf(page.bench.triples()), (Triple{"Mixer_All", "Save_Mixer", "MixA"}));
    }

    void sectionWithoutBuses()
    {
        Page page(0, false);
        page.bench.load();
        QCOMPARE(page.section->currentMix(), QString());
        // With no buses the load still reports a current bus, but an empty one, and no solo counts
        // follow. The solo and fader calls after it must cope with having no current bus.
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Mixer_All", "Save_Mixer", ""}}));
        page.strips[0]->clickSolo();
        page.strips[0]->setFader(-10);
        QVERIFY(page.section->minimumWidth() > 0);
    }

    void clickBeforeTheFirstLoad()
    {
        Page page(5, false);
        page.click("MixC");
        QCOMPARE(page.baseReports.triples(), (QList<Triple>{{"", "Mixer", "MixC"}}));
        QCOMPARE(page.section->currentMixLabel(), QStringLiteral("MixC"));
        page.bench.load();
        // The click switched the label and reported, but the first load still begins at the first
        // bus, so a choice made before loading is not kept.
        QCOMPARE(page.section->currentMixLabel(), QStringLiteral("MixA"));
    }

    void storedNegativeCountsLoadAsZero()
    {
        Page page(5, false);
        page.bench.preset("FieldMixer", "FieldMixer", true);
        page.bench.preset("FieldMixer", "Mixer", "MixA");
        page.bench.preset("FieldMixer", "MixA_SoloState", -2);
        page.bench.load();
        // The stored -2 is raised to 0 on loading. Without that, the first solo would bring the
        // count to -1 and not to the 1 expected next.
        QCOMPARE(page.section->currentSoloCount(), 0);
        page.strips[0]->clickSolo();
        QCOMPARE(page.section->currentSoloCount(), 1);
        // Three more clicks toggle solo off, on and off, so the count goes 1, 0, 1, 0 and the
        // other strip ends unmuted.
        page.strips[0]->clickSolo();
        page.strips[0]->clickSolo();
        page.strips[0]->clickSolo();
        QCOMPARE(page.section->currentSoloCount(), 0);
        QVERIFY(!page.strips[1]->isMute());
    }

    // A strip reading another bus between loads sees what the screen shows: IN hidden on
    // Mix B gives Mix B nothing when IN's other-bus gains go out from Mix A.
    void otherBusGainsFollowHidingBetweenLoads()
    {
        Page page;
        page.click("MixB");
        page.hide(0);
        page.click("MixA");
        page.bench.clearTriples();
        TripleRecorder reports;
        reports.listen(page.strips[0]);
        page.strips[0]->sendAllBusGains();
        // All four gains must be sent as zeros for the bus where the strip is hidden. MixC below
        // still gets 33554432, which is 2 to the power 25 and the gain for a fader at 0.
        for (int i = 0; i < 4; ++i) {
            const QString suffix = QStringList{"_GainMLCL", "_GainMLCR", "_GainMRCL", "_GainMRCR"}.at(i);
            QVERIFY(reports.triples().contains(Triple{"Mixer_IN12", "MixB" + suffix, "0"}));
        }
        QVERIFY(reports.triples().contains(Triple{"Mixer_IN12", "MixC_GainMLCL", "33554432"}));
        // Added back on Mix B: its gains return.
        page.click("MixB");
        page.addBack("IN");
        page.click("MixA");
        reports.clear();
        page.strips[0]->sendAllBusGains();
        QVERIFY(reports.triples().contains(Triple{"Mixer_IN12", "MixB_GainMLCL", "33554432"}));
    }

    void otherBusGainsFollowSoloBetweenLoads()
    {
        Page page;
        page.click("MixB");
        page.strips[1]->clickSolo(); // AUX soloed on Mix B: IN is muted there
        page.click("MixA");
        TripleRecorder reports;
        reports.listen(page.strips[0]);
        // Sent from MixA, where nothing is soloed, so the zeros for MixB can come only from the
        // solo state kept for that bus.
        page.strips[0]->sendAllBusGains();
        QVERIFY(reports.triples().contains(Triple{"Mixer_IN12", "MixB_GainMLCL", "0"}));
        QVERIFY(reports.triples().contains(Triple{"Mixer_IN12", "MixB_GainMRCR", "0"}));
        QCOMPARE(page.section->mixSoloCounts().value("MixB"), 1);
    }

    // The mixer strip base's send rule and bus switch on the section's strips.
    void hiddenStripSendsZerosOnce()
    {
        Page page;
        MixerFixtureStrip* in = page.strips[0];
        TripleRecorder reports;
        reports.listen(in);
        page.hide(0);
        // Only the two gains that change are sent; the other two were 0 already. The zeros come
        // before the "Hide" itself because the section acts on the signal before the recorder,
        // which was connected later, hears it.
        QCOMPARE(reports.triples(), (QList<Triple>{{"Mixer_IN12", "MixA_GainMLCL", "0"},
                                                  {"Mixer_IN12", "MixA_GainMRCR", "0"},
                                                  {"IN", "Hide", "1"}}));
        reports.clear();
        // While hidden, the strip takes the new fader value but sends nothing. Adding it back
        // sends the gain for -20, one tenth of the full value: 33554432 / 10, cut to 3355443.
        in->setFader(-20);
        QVERIFY(reports.triples().isEmpty());
        page.addBack("IN");
        QCOMPARE(reports.triples(), (QList<Triple>{{"Mixer_IN12", "MixA_GainMLCL", "3355443"},
                                                  {"Mixer_IN12", "MixA_GainMRCR", "3355443"}}));
    }

    void afterABusSwitchTheFirstChangeSendsAllFour()
    {
        Page page;
        MixerFixtureStrip* in = page.strips[0];
        TripleRecorder reports;
        reports.listen(in);
        page.click("MixB");
        QVERIFY(reports.triples().isEmpty());
        // The switch itself sends nothing, but the first change after it sends the whole set,
        // zeros included, since what was last sent belonged to the other bus. Index 1 is one of
        // the gains that are zero.
        in->setFader(0);
        QCOMPARE(reports.triples().size(), 4);
        QCOMPARE(reports.triples().at(1), (Triple{"Mixer_IN12", "MixB_GainMLCR", "0"}));
    }

    void enablingWithTheSameValueStillEchoesAndSends()
    {
        Page page;
        MixerFixtureStrip* in = page.strips[0];
        in->setSaveNotify(true);
        in->clickSolo();
        TripleRecorder reports;
        reports.listen(in);
        in->setChannelEnabled(true);
        // The exact list holds the echo alone, with no gain triple, and the solo count stays at 1,
        // so enabling again does not count the strip twice.
        QCOMPARE(reports.triples(), (QList<Triple>{{"Mixer_IN12", "Save_MixA_Enable", "1"}}));
        QCOMPARE(page.section->currentSoloCount(), 1);
    }

    // A strip's load with echoes on: every other bus first (enable, stored values, gains),
    // then the current bus's echoes and its gains.
    void stripLoadWithEchoes()
    {
        Page page(2, false);
        MixerFixtureStrip* aux = page.strips[1];
        aux->setSaveNotify(true);
        page.bench.load();
        aux->setEnableFlag(true);
        TripleRecorder reports;
        // Attached after the first load, so only the second is recorded. The exact comparison also
        // shows that saveValue() emits nothing by itself.
        reports.listen(aux);
        aux->saveValue("MixB_GAIN", -20);
        page.bench.load();
        // Seventeen triples: four echoes and four gains for MixB, the channel name, then the same
        // eight for MixA. A load sends all four gains of a bus, zeros included, and the stored -20
        // gives 3355443.
        const QList<Triple> expected{{"Mixer_AUX", "Save_MixB_Enable", "1"},
                                     {"Mixer_AUX", "Save_MixB_GAIN", "-20"},
                                     {"Mixer_AUX", "Save_MixB_SOLO", "0"},
                                     {"Mixer_AUX", "Save_MixB_MUTE", "0"},
                                     {"Mixer_AUX", "MixB_GainMLCL", "3355443"},
                                     {"Mixer_AUX", "MixB_GainMLCR", "0"},
                                     {"Mixer_AUX", "MixB_GainMRCL", "0"},
                                     {"Mixer_AUX", "MixB_GainMRCR", "3355443"},
                                     {"Mixer_AUX", "Save_ChannelName", "AUX"},
                                     {"Mixer_AUX", "Save_MixA_Enable", "1"},
                                     {"Mixer_AUX", "Save_MixA_GAIN", "0"},
                                     {"Mixer_AUX", "Save_MixA_SOLO", "0"},
                                     {"Mixer_AUX", "Save_MixA_MUTE", "0"},
                                     {"Mixer_AUX", "MixA_GainMLCL", "33554432"},
                                     {"Mixer_AUX", "MixA_GainMLCR", "0"},
                                     {"Mixer_AUX", "MixA_GainMRCL", "0"},
                                     {"Mixer_AUX", "MixA_GainMRCR", "33554432"}};
        QCOMPARE(reports.triples(), expected);
    }

    // Strips no section has bound: no bus, no send, no crash.
    void unboundMixerStrip()
    {
        MixerFixtureStrip strip("Mixer_BT", "BT");
        TripleRecorder reports;
        reports.listen(&strip);
        // Sending and the enable flag are both switched on, so the lack of gain triples below
        // comes from the missing section and not from a disabled strip.
        strip.setSendEnabled(true);
        strip.setEnableFlag(true);
        strip.clickSolo();
        strip.clickMute();
        strip.setFader(-3);
        strip.sendAllBusGains();
        strip.loadBus("MixA");
        QCOMPARE(strip.busSoloCount("MixA"), 0);
        QCOMPARE(strip.busVisibleList("MixA"), QString());
        QVERIFY(!strip.shownOnBus("MixA"));
        // Of all these calls only the solo click is reported. Questions about a bus get neutral
        // answers: a count of 0, an empty list and not shown.
        QCOMPARE(reports.triples(), (QList<Triple>{{"Mixer_BT", "Solo", "1"}}));
    }
};

DECKHAND_TEST_MAIN(TstFieldMixerS1M1)
#include "tst_FieldMixerS1M1.moc"
