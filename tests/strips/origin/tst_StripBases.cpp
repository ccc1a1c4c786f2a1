// The origin and output strip bases on stand-in strips: enabling, the push contract,
// the first load, the name field and the hover close button.
#include "support/TestMain.h"

#include "strips/origin/OriginBase.h"
#include "strips/origin/OutputBase.h"
#include "support/StripBench.h"
#include "support/StripFixtures.h"

#include <QHoverEvent>

#include <memory>

using Triple = QStringList;

namespace {
// One handle for two unrelated template instances, so a test can run on either family. The raw
// pointers and the setMute closure refer to the object owned by widget and are valid only as long
// as it lives.
struct AnyStrip
{
    std::unique_ptr<StripBase> widget;
    // The same object as widget, seen through another of its bases. It is not owned here.
    NamedObservers* observers = nullptr;
    QLineEdit* nameField = nullptr;
    QPushButton* closeButton = nullptr;
    std::function<void(bool)> setMute;
};

// Only the exact text "origin" gives an origin strip; any other text gives an output strip.
AnyStrip make(const QString& family)
{
    AnyStrip any;
    if (family == QLatin1String("origin")) {
        auto* strip = new PlainFixtureStrip<OriginBase>(false);
        any.widget.reset(strip);
        any.observers = strip;
        any.nameField = strip->nameField;
        any.closeButton = strip->closeButton;
        any.setMute = [strip](bool on) { strip->setMute(on); };
    } else {
        auto* strip = new PlainFixtureStrip<OutputBase>(true);
        // Only the output family has an audio source. This default is the "Mix A" that
        // enablingAndPushing() expects as the first triple.
        strip->source.setDefault("Mix A");
        any.widget.reset(strip);
        any.observers = strip;
        any.nameField = strip->nameField;
        any.closeButton = strip->closeButton;
        any.setMute = [strip](bool on) { strip->setMute(on); };
    }
    // Both families get the same name, so the expected triples differ only in the source entry.
    any.widget->setName("Output_HP");
    any.widget->setDefaultName("HP");
    any.widget->setSaveNotify(false);
    return any;
}
} // namespace

// A strip whose echo order differs from its key table, as the input strips with a
// microphone choice have it.
class OrderedEchoStrip : public OriginBase, public NamedObservers
{
public:
    OrderedEchoStrip()
    {
        setName("Input_IN1");
        setDefaultName("IN 1");
    }
    // Only counts the calls, so the test can see that one load pushes exactly once.
    void pushStateToDevice() override { ++pushes; }
    void loadFromWorkspace() override
    {
        StripLoadPlan plan;
        // Each entry holds the key, the default for a new workspace and the type of the value.
        // INST comes before 48V here.
        plan.keys = {{"MIC", QStringLiteral("Mic1"), StripValueType::Text}, {"INST", false, StripValueType::Bool},
                     {"48V", false, StripValueType::Bool},           {"SOLO", false, StripValueType::Bool},
                     {"MUTE", true, StripValueType::Bool},           {"ANTI", false, StripValueType::Bool},
                     {"GAIN", 26, StripValueType::Int}};
        // The same seven keys, with 48V moved ahead of INST. That swap lets the test tell this
        // order from the one of the table.
        plan.echoKeys = {"MIC", "48V", "INST", "SOLO", "MUTE", "ANTI", "GAIN"};
        plan.resetLastSent = [this] { ++resets; };
        // Records whether sending is on while the loaded values are applied. The test expects it
        // to be off at this point and on again after the load.
        plan.apply = [this] { sendingDuringApply = isSendEnabled(); };
        runWorkspaceLoad(plan);
    }
    void appSettingChanged(QString, QString, QString) override {}
    int pushes = 0;
    int resets = 0;
    // Starts as true so that the check for false also fails if the apply step never runs.
    bool sendingDuringApply = true;
};

class TstStripBases : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this first and then runs enablingAndPushing() once for each row. The column
    // name must match the one used in QFETCH.
    void enablingAndPushing_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("origin") << "origin";
        QTest::newRow("output") << "output";
    }
    void enablingAndPushing()
    {
        QFETCH(QString, family);
        StripBench bench;
        bench.bind();
        AnyStrip strip = make(family);
        bench.observe({strip.observers});
        bench.record(strip.widget.get());
        // Enabled before the load so that the real mute state, "0", goes out. A disabled strip
        // would send "1" instead.
        strip.widget->setEnableFlag(true);
        bench.load();
        const bool source = family == QLatin1String("output");
        QList<Triple> first;
        if (source)
            first.append({"Output_HP", "AudioSource", "Mix A"});
        // The outer braces form a list, so this appends two triples, not one.
        first.append({{"Output_HP", "GAIN", "0"}, {"Output_HP", "MUTE", "0"}});
        QCOMPARE(bench.triples(), first);
        QCOMPARE(bench.stored("Output_HP", "Output_HP").toBool(), true);
        QCOMPARE(bench.stored("Output_HP", "ChannelName").toString(), QStringLiteral("HP"));

        // Same value: the echo and the push, which has nothing new.
        strip.widget->setSaveNotify(true);
        bench.clearTriples();
        // The strip is already enabled, so only the save echo appears: the push that follows it
        // finds MUTE unchanged.
        strip.widget->setChannelEnabled(true);
        QCOMPARE(bench.triples(), (QList<Triple>{{"Output_HP", "Save_Enable", "1"}}));
        strip.widget->setSaveNotify(false);

        // Disabled: "MUTE" "1" once, never the source.
        bench.clearTriples();
        strip.widget->setChannelEnabled(false);
        strip.widget->setChannelEnabled(false);
        QCOMPARE(bench.triples(), (QList<Triple>{{"Output_HP", "MUTE", "1"}}));
        bench.clearTriples();
        strip.widget->setChannelEnabled(true);
        QCOMPARE(bench.triples(), (QList<Triple>{{"Output_HP", "MUTE", "0"}}));

        // The flag alone sends nothing; the next push does.
        bench.clearTriples();
        // Unlike setChannelEnabled(), this changes the flag without pushing, so the forced mute
        // waits for the explicit push below.
        strip.widget->setEnableFlag(false);
        QVERIFY(bench.triples().isEmpty());
        strip.widget->pushStateToDevice();
        QCOMPARE(bench.triples(), (QList<Triple>{{"Output_HP", "MUTE", "1"}}));

        // Sending off: nothing.
        bench.clearTriples();
        strip.widget->setEnableFlag(true);
        strip.widget->setSendEnabled(false);
        // The last MUTE sent is "1". The unmute is held back while sending is off and must not
        // count as sent, or the final push would find nothing new and the device would stay muted.
        strip.setMute(false);
        QVERIFY(bench.triples().isEmpty());
        strip.widget->setSendEnabled(true);
        strip.widget->pushStateToDevice();
        QCOMPARE(bench.triples(), (QList<Triple>{{"Output_HP", "MUTE", "0"}}));
    }

    void loadEchoesInTheStripsOwnOrder()
    {
        StripBench bench;
        bench.bind();
        OrderedEchoStrip strip;
        strip.setSaveNotify(true);
        bench.observe({&strip});
        bench.record(&strip);
        bench.load();
        // The channel name and the enable state come before the plan's own keys. Enable is "0"
        // because this strip was never enabled, and flags are echoed as "0" or "1".
        QCOMPARE(bench.triples(), (QList<Triple>{{"Input_IN1", "Save_ChannelName", "IN 1"},
                                                 {"Input_IN1", "Save_Enable", "0"},
                                                 {"Input_IN1", "Save_MIC", "Mic1"},
                                                 {"Input_IN1", "Save_48V", "0"},
                                                 {"Input_IN1", "Save_INST", "0"},
                                                 {"Input_IN1", "Save_SOLO", "0"},
                                                 {"Input_IN1", "Save_MUTE", "1"},
                                                 {"Input_IN1", "Save_ANTI", "0"},
                                                 {"Input_IN1", "Save_GAIN", "26"}}));
        QCOMPARE(strip.resets, 1);
        QCOMPARE(strip.pushes, 1);
        QVERIFY(!strip.sendingDuringApply);
        QVERIFY(strip.isSendEnabled());
        // A second load finds the marker and writes no defaults over the stored values.
        strip.saveValue("GAIN", 10);
        bench.clearTriples();
        bench.load();
        QVERIFY(bench.triples().contains(Triple{"Input_IN1", "Save_GAIN", "10"}));
    }

    void clearedNameFallsBackToTheDefault()
    {
        StripBench bench;
        bench.bind();
        AnyStrip strip = make("output");
        bench.observe({strip.observers});
        // Loaded before recording starts, so the closing check for no triples covers the name edit
        // alone.
        bench.load();
        bench.record(strip.widget.get());
        strip.nameField->setText(QString());
        // setText() does not emit editingFinished, so the end of the edit is signalled by hand.
        emit strip.nameField->editingFinished();
        QCOMPARE(strip.nameField->text(), QStringLiteral("HP"));
        QCOMPARE(bench.stored("Output_HP", "ChannelName").toString(), QStringLiteral("HP"));
        QVERIFY(bench.triples().isEmpty());
    }

    // The button shows only when the strip is both enabled and closable. Each of the two negative
    // rows switches off one condition, so either alone must keep it hidden.
    void closeButton_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("closable");
        QTest::addColumn<bool>("shows");
        QTest::newRow("enabled and closable") << true << true << true;
        QTest::newRow("disabled") << false << true << false;
        QTest::newRow("not closable") << true << false << false;
    }
    void closeButton()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, closable);
        QFETCH(bool, shows);
        AnyStrip strip = make("origin");
        strip.widget->setEnableFlag(enabled);
        strip.widget->setClosable(closable);
        // The previous position lies outside the field and the new one inside, as when the pointer
        // enters it.
        QHoverEvent enter(QEvent::HoverEnter, QPointF(5, 5), QPointF(5, 5), QPointF(-1, -1));
        QApplication::sendEvent(strip.nameField, &enter);
        if (shows) {
            // The button may appear with a delay, so the state is polled. The strip is never shown
            // on screen, so isVisible() would stay false; isHidden() looks only at the button's
            // own state.
            QTRY_VERIFY_WITH_TIMEOUT(!strip.closeButton->isHidden(), 5000);
            TripleRecorder reports;
            reports.listen(strip.widget.get());
            strip.closeButton->click();
            // The report carries "HP", the default name, and not the "Output_HP" seen in the other
            // triples.
            QCOMPARE(reports.triples(), (QList<Triple>{{"HP", "Hide", "1"}}));
            QVERIFY(strip.closeButton->isHidden());
        } else {
            // Something that must not happen cannot be polled for, so the test waits a set time.
            // The wait has to be longer than the delay before the button shows, or the check would
            // pass too early.
            QTest::qWait(300);
            QVERIFY(strip.closeButton->isHidden());
        }
    }

    void pressingTheNameFieldHidesTheButton()
    {
        AnyStrip strip = make("origin");
        strip.widget->setEnableFlag(true);
        strip.widget->setClosable(true);
        QHoverEvent enter(QEvent::HoverEnter, QPointF(5, 5), QPointF(5, 5), QPointF(-1, -1));
        QApplication::sendEvent(strip.nameField, &enter);
        // The button has to be seen first; otherwise the final check would pass on a button that
        // never appeared.
        QTRY_VERIFY_WITH_TIMEOUT(!strip.closeButton->isHidden(), 5000);
        // The press is sent without a release, so the press alone has to hide the button.
        QTest::mousePress(strip.nameField, Qt::LeftButton);
        QVERIFY(strip.closeButton->isHidden());
    }
};

DECKHAND_TEST_MAIN(TstStripBases)
#include "tst_StripBases.moc"
