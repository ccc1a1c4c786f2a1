// The mono loopback strip end to end: built as the Live page builds it, held by the
// loopback section, loaded from the real workspace store and connected to a DeviceR75 on
// the emulated R75.
#include "support/ListEnds.h"
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "device/DeviceR75.h"
#include "sections/FieldLoopbackS1M1.h"
#include "strips/mixer/LoopbackS1M1.h"
#include "support/StripBench.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/controls/ToolButtonS1M1.h"

#include <QAction>
#include <QHoverEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <memory>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;

namespace {
// The menu texts double as values: choosing one stores and reports the same text under
// AudioSource, so a changed label also changes what the workspace and the device connection
// receive.
const QStringList kMixes{"Mix A", "Mix B", "Mix C", "Mix D", "Mix E"};
// The register value for 0 dB, 2 to the power 25. Gain triples carry dB while the frames carry
// this linear scale, so a GAINLeft of 0 reaches the device as 33554432.
constexpr int kUnity = 33554432;

// The Live page builder's configuration of one loopback strip.
LoopbackS1M1* buildStrip(const QString& name, const QString& label)
{
    // The strip is created without a parent. Page keeps a plain pointer to it, while
    // loadWithoutAWorkspace(), which has no section, has to delete it itself.
    auto* strip = new LoopbackS1M1;
    strip->setName(name);
    strip->setDefaultName(label);
    // Keeps the Save_ echoes out of the recorded triples, so the tests can compare whole lists.
    // echoesWithSaveNotify() turns them back on.
    strip->setSaveNotify(false);
    strip->setFont(GlobalFont::font());
    // Without a stored source, a load in a workspace falls back to this text. The last two setters
    // in the chain make a mute send -90 for both sides along with MUTE itself.
    strip->setDefaultAudioSource(QStringLiteral("Mix A"))
        ->addAudioSourceMenu(QStringLiteral("Mixer"), kMixes)
        ->addAudioSourceMenu(QStringLiteral("Input"), {"IN 1", "IN 2", "IN 1+2", "AUX", "BT", "OTG IN"})
        ->addAudioSourceMenu(QStringLiteral("Playback"),
                             {"Playback 1/2", "Playback 3/4", "Playback 5/6", "Playback 7/8", "Playback 9/10"})
        ->addAudioSourceMenu(QStringLiteral("Effect"), {"FX"})
        ->setChannelNameEditable(false)
        ->setFloorGainOnMute(true)
        ->setFloorGain(-90);
    return strip;
}
} // namespace

// Each test but loadWithoutAWorkspace() builds its own Page and checks up to three results of one
// action: the triples the strip reports (strip name, attribute, value as text), the keys stored in
// the workspace, and the register frames that reach the emulated device. Loading is left to the
// test, so presets and setters can come first.
class TstLoopbackS1M1 : public QObject
{
    Q_OBJECT

    struct Page
    {
        // Declared first and therefore destroyed last, so the bench outlives the section, which it
        // observes.
        StripBench bench;
        std::unique_ptr<FieldLoopbackS1M1> section;
        // A plain pointer for the tests' convenience; Page never deletes through it.
        LoopbackS1M1* strip = nullptr;

        // With hiding the strip becomes closable, which the close button tests turn on and off.
        // Without a device nothing is connected, so such a test can look at triples, stored keys
        // and widgets but not at frames.
        explicit Page(bool hiding = false, bool device = true)
        {
            bench.bind();
            // A QFAIL here would merely return from the constructor and let the test carry on with
            // a half-built page; qFatal ends the run.
            if (device && !bench.startDevice())
                qFatal("no emulated device");
            strip = buildStrip(QStringLiteral("Loopback_LB12"), QStringLiteral("Loopback 1/2"));
            section = std::make_unique<FieldLoopbackS1M1>(nullptr, QString());
            section->setName(QStringLiteral("FieldLoopback"));
            section->setAdditionSizePercent(90, 25);
            section->setBackgroundVisible(false);
            section->setAdditionVisible(hiding);
            section->setFont(GlobalFont::font());
            section->setWidgetList({strip});
            section->addDefaultVisible({strip});
            // Both are observed because both keep keys: the strip under Loopback_LB12, the section
            // its Visible list under FieldLoopback.
            bench.observe({section.get(), strip});
            bench.record(strip);
            // The slot is given by name as text, so the compiler does not notice when it is
            // renamed in the device class.
            if (device)
                bench.connectToDevice(strip, "in_fieldLoopback_attributeChanged");
        }
        // Returns what arrived since the previous call, so calling it and ignoring the result
        // discards the traffic of the load before the step under test.
        QList<Frame> frames() { return bench.framesSinceLastCheck(); }
        void click(const char* button)
        {
            // Toggles the button: a state of "1" becomes "0" and anything else becomes "1". The
            // final true makes the change take effect in the strip as a user's click would, with
            // triples and a stored key.
            auto* group = strip->findChild<PushButtonGroupS1M4*>();
            group->setButtonState(QString::fromLatin1(button),
                                  group->getButtonState(QString::fromLatin1(button)) == "1" ? "0" : "1", true);
        }
        void choose(const QString& source)
        {
            auto* button = strip->findChild<ToolButtonS1M1*>();
            // The search is recursive, so it also finds sources that sit in submenus such as Mixer
            // or Effect. The text has to match exactly, and the first match is triggered.
            for (QAction* action : button->menu()->findChildren<QAction*>())
                if (action->text() == source) {
                    action->trigger();
                    return;
                }
            // Stops the run on a misspelt source. Otherwise a test that expects silence after
            // choosing would pass because nothing had been chosen.
            qFatal("no such source");
        }
    };

private slots:
    void newWorkspaceWritesDefaultsAndSendsEverything()
    {
        Page page;
        // The default source is not in force until the load applies it.
        QVERIFY(page.strip->audioSource().isEmpty());
        page.bench.load();
        // The key named like the strip itself is the marker of a workspace that knows this strip.
        // The first load writes it together with the defaults.
        QCOMPARE(page.bench.stored("Loopback_LB12", "Loopback_LB12").toBool(), true);
        QCOMPARE(page.bench.stored("Loopback_LB12", "ChannelName").toString(), QStringLiteral("Loopback 1/2"));
        QCOMPARE(page.bench.stored("Loopback_LB12", "AudioSource").toString(), QStringLiteral("Mix A"));
        QCOMPARE(page.bench.stored("Loopback_LB12", "GAIN").toInt(), 0);
        QCOMPARE(page.bench.stored("Loopback_LB12", "MUTE").toBool(), false);
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Loopback_LB12", "AudioSource", "Mix A"},
                                                      {"Loopback_LB12", "GAINLeft", "0"},
                                                      {"Loopback_LB12", "GAINRight", "0"},
                                                      {"Loopback_LB12", "MUTE", "0"}}));
        // Four triples but three frames: the source goes to 0x5102, where Mix A is 1, the sides go
        // to 0x5103 and 0x5203, and MUTE has no frame of its own.
        QCOMPARE(page.frames(), (QList<Frame>{{0x5102, 1}, {0x5103, kUnity}, {0x5203, kUnity}}));
        QCOMPARE(page.strip->audioSource(), QStringLiteral("Mix A"));
        QCOMPARE(page.strip->findChild<QLineEdit*>("lineEdit")->text(), QStringLiteral("Loopback 1/2"));
    }

    void muteSendsTheFloorGain()
    {
        Page page;
        page.bench.load();
        page.frames();
        page.bench.clearTriples();
        page.click("MUTE");
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Loopback_LB12", "GAINLeft", "-90"},
                                                      {"Loopback_LB12", "GAINRight", "-90"},
                                                      {"Loopback_LB12", "MUTE", "1"}}));
        // The floor means silence: on the scale that turns -20 dB into 3355443, -90 dB would still
        // be about 1061, yet the register gets 0.
        QCOMPARE(page.frames(), (QList<Frame>{{0x5103, 0}, {0x5203, 0}}));
        QCOMPARE(page.bench.stored("Loopback_LB12", "MUTE").toBool(), true);
        page.bench.clearTriples();
        page.click("MUTE");
        // The gain from before the mute comes back, so the floor gain replaced what was sent and
        // not the fader's own value.
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Loopback_LB12", "GAINLeft", "0"},
                                                      {"Loopback_LB12", "GAINRight", "0"},
                                                      {"Loopback_LB12", "MUTE", "0"}}));
        QCOMPARE(page.frames(), (QList<Frame>{{0x5103, kUnity}, {0x5203, kUnity}}));
    }

    void withoutFloorGainModeMuteSendsOnlyMute()
    {
        Page page(false, false);
        page.strip->setFloorGainOnMute(false);
        page.bench.load();
        page.bench.clearTriples();
        page.click("MUTE");
        // With floor gain mode off the gains stay as they were and muting is left to whoever
        // receives MUTE.
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Loopback_LB12", "MUTE", "1"}}));
    }

    void disablingAndEnabling()
    {
        Page page;
        page.bench.load();
        page.frames();
        page.bench.clearTriples();
        page.strip->setChannelEnabled(false);
        // Disabling reports the same three triples as a click on MUTE.
        const QList<Triple> muted{{"Loopback_LB12", "GAINLeft", "-90"},
                                  {"Loopback_LB12", "GAINRight", "-90"},
                                  {"Loopback_LB12", "MUTE", "1"}};
        QCOMPARE(page.bench.triples(), muted);
        // The list was not cleared in between, so comparing it with the same three triples again
        // proves that a repeated disable sends nothing.
        page.strip->setChannelEnabled(false);
        QCOMPARE(page.bench.triples(), muted);
        QCOMPARE(page.frames(), (QList<Frame>{{0x5103, 0}, {0x5203, 0}}));
        page.bench.clearTriples();
        page.strip->setChannelEnabled(true);
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Loopback_LB12", "GAINLeft", "0"},
                                                      {"Loopback_LB12", "GAINRight", "0"},
                                                      {"Loopback_LB12", "MUTE", "0"}}));
    }

    void choosingASource()
    {
        Page page;
        page.bench.load();
        page.frames();
        page.bench.clearTriples();
        page.choose(QStringLiteral("Mix B"));
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Loopback_LB12", "AudioSource", "Mix B"}}));
        QCOMPARE(page.bench.stored("Loopback_LB12", "AudioSource").toString(), QStringLiteral("Mix B"));
        // The frame carries a number for the source and not its text: 1 for Mix A, 2 for Mix B.
        QCOMPARE(page.frames(), (QList<Frame>{{0x5102, 2}}));
        QCOMPARE(page.strip->audioSource(), QStringLiteral("Mix B"));
        // Level reports reach the meters only.
        page.strip->setMeterLevelLeft(-100);
        page.strip->setMeterLevelRight(1);
        QVERIFY(page.bench.expectNothingSent());
        // The stored source again: written, nothing sent.
        page.bench.clearTriples();
        page.choose(QStringLiteral("Mix B"));
        QVERIFY(page.bench.triples().isEmpty());
        QVERIFY(page.bench.expectNothingSent());
    }

    void sourceChangedWhileHiddenGoesOutWhenShown()
    {
        Page page(false, false);
        page.bench.load();
        page.strip->setChannelEnabled(false);
        page.bench.clearTriples();
        page.choose(QStringLiteral("FX"));
        // A disabled strip holds the new source back; it is reported when the strip is enabled
        // again.
        QVERIFY(page.bench.triples().isEmpty());
        page.strip->setChannelEnabled(true);
        // Looks at the first triple alone: the source has to go out ahead of whatever else
        // enabling sends.
        QCOMPARE(firstOf(page.bench.triples()), (Triple{"Loopback_LB12", "AudioSource", "FX"}));
    }

    void echoesWithSaveNotify()
    {
        Page page(false, false);
        page.strip->setSaveNotify(true);
        page.strip->setEnableFlag(true);
        page.bench.load();
        // The ordinary triples may follow the echoes, so the first five are cut out. If fewer were
        // sent, mid() returns a shorter list and the comparison fails.
        const QList<Triple> echoes = page.bench.triples().mid(0, 5);
        QCOMPARE(echoes, (QList<Triple>{{"Loopback_LB12", "Save_ChannelName", "Loopback 1/2"},
                                        {"Loopback_LB12", "Save_Enable", "1"},
                                        {"Loopback_LB12", "Save_AudioSource", "Mix A"},
                                        {"Loopback_LB12", "Save_GAIN", "0"},
                                        {"Loopback_LB12", "Save_MUTE", "0"}}));
    }

    // An imported workspace may hold a name of any length: it loads, showing the
    // longest prefix that fits.
    void aVeryLongNameLoads()
    {
        Page page(false, false);
        // Presetting the marker makes this an existing workspace, so the load reads the long name
        // instead of writing the default one.
        page.bench.preset("Loopback_LB12", "Loopback_LB12", true);
        page.bench.preset("Loopback_LB12", "ChannelName", QString(32767, QLatin1Char('M')));
        page.bench.load();
        const QString shown = page.strip->findChild<QLineEdit*>("lineEdit")->text();
        QVERIFY(!shown.isEmpty());
        QVERIFY(shown.size() < 100);
        // Measures with a copy of the field's font at 5 points. The shown text fits the limit of
        // 50 and one more M does not; since the name consists of nothing but M, that proves the
        // prefix is the longest possible.
        QFont small = page.strip->findChild<QLineEdit*>("lineEdit")->font();
        small.setPointSize(5);
        QVERIFY(GlobalFont::textFits(small, shown, 50));
        QVERIFY(!GlobalFont::textFits(small, shown + QLatin1Char('M'), 50));
    }

    void closeButtonFollowsHoverWhileClosable()
    {
        Page page(true, false);
        page.bench.load();
        auto* field = page.strip->findChild<QLineEdit*>("lineEdit");
        auto* close = page.strip->findChild<QPushButton*>("pushButtonClose");
        QVERIFY(page.strip->isClosable());
        QVERIFY(page.strip->isChannelEnabled());
        // Imitates the pointer entering: the old position lies outside the field, the new one
        // inside. The event goes to the name field, as that is where the hover is noticed.
        QHoverEvent enter(QEvent::HoverEnter, QPointF(5, 5), QPointF(5, 5), QPointF(-1, -1));
        QElapsedTimer timer;
        // Started before the event, so the elapsed time covers the whole delay until the button
        // appears.
        timer.start();
        QApplication::sendEvent(field, &enter);
        QVERIFY(close->isHidden());
        // Runs the event loop until the button shows, up to five seconds for a slow machine; the
        // check after it makes sure that it did not come too early.
        QTRY_VERIFY_WITH_TIMEOUT(!close->isHidden(), 5000);
        QVERIFY(timer.elapsed() >= 90);

        TripleRecorder sectionReports;
        sectionReports.listen(static_cast<FieldSectionBase*>(page.section.get()));
        page.bench.clearTriples();
        close->click();
        // The hide request names the strip by its default name, unlike the other triples, which
        // use the object name.
        QVERIFY(page.bench.triples().contains(Triple{"Loopback 1/2", "Hide", "1"}));
        QVERIFY(!page.bench.triples().contains(Triple{"Loopback_LB12", "Hide", "1"}));
        QVERIFY(close->isHidden());
        QVERIFY(page.strip->isHidden());
        QCOMPARE(page.section->visibleNames(), QStringList());
        QCOMPARE(page.bench.stored("FieldLoopback", "Visible").toStringList(), QStringList());

        // Disabled: the pointer does nothing.
        QApplication::sendEvent(field, &enter);
        // Waits more than three times the 90 ms checked above, so a button that still reacted to
        // the pointer would have had time to appear.
        QTest::qWait(300);
        QVERIFY(close->isHidden());
    }

    // A strip that no store has registered has no workspace: its load finds no marker,
    // writes nothing and does not fail.
    void loadWithoutAWorkspace()
    {
        // No section or bench is involved here, so the recorder listens to the strip directly and
        // the test owns it.
        std::unique_ptr<LoopbackS1M1> strip(buildStrip("Loopback_LB34", "Loopback 3/4"));
        QVERIFY(!strip->hasWorkspaceMarker());
        TripleRecorder reports;
        reports.listen(strip.get());
        strip->setEnableFlag(true);
        strip->loadFromWorkspace();
        QVERIFY(strip->isSendEnabled());
        QVERIFY(strip->audioSource().isEmpty());
        // There is no AudioSource triple, because without a workspace the default source is not
        // applied. The gains and the mute come from the controls as they stand.
        QCOMPARE(reports.triples(), (QList<Triple>{{"Loopback_LB34", "GAINLeft", "0"},
                                                  {"Loopback_LB34", "GAINRight", "0"},
                                                  {"Loopback_LB34", "MUTE", "0"}}));
    }

    void closeButtonNeverShowsWhenNotClosable()
    {
        Page page(false, false);
        page.bench.load();
        auto* field = page.strip->findChild<QLineEdit*>("lineEdit");
        auto* close = page.strip->findChild<QPushButton*>("pushButtonClose");
        QHoverEvent enter(QEvent::HoverEnter, QPointF(5, 5), QPointF(5, 5), QPointF(-1, -1));
        QApplication::sendEvent(field, &enter);
        // Silence can only be shown by waiting; the time matches the wait in
        // closeButtonFollowsHoverWhileClosable().
        QTest::qWait(300);
        QVERIFY(close->isHidden());
    }
};

DECKHAND_TEST_MAIN(TstLoopbackS1M1)
#include "tst_LoopbackS1M1.moc"
