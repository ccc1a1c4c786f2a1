// The R75 effects panel against a DeviceR75 on the emulated R75, built as the R75 window
// builds it: the workspace store bound to a fresh folder, the panel's reports connected
// to the device object's effect slot, and the frames the emulated device records.
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "device/DeviceR75.h"
#include "models/r75/R75_PrivateWidget3.h"
#include "support/StripBench.h"
#include "widgets/gauges/Chart.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M5.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QSlider>

#include <memory>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;

// Tests that need the store or the device build a Panel of their own, so no stored key, triple or
// frame carries over from one to the next. The curve, language and layout tests make a bare
// R75_PrivateWidget3 instead, because they look only at its child widgets.
class TstR75_PrivateWidget3 : public QObject
{
    Q_OBJECT

    struct Panel
    {
        // Members are destroyed in reverse order, so the panel declared below goes first, while
        // the bench that observes and records it still exists. Swapping the two would turn that
        // round.
        StripBench bench;
        std::unique_ptr<R75_PrivateWidget3> panel;

        // With applyOnLoad true a load sends the workspace to the device; with false it only shows
        // part of it and then waits for the device's reports.
        explicit Panel(bool applyOnLoad = true)
        {
            bench.bind();
            // qFatal() ends the whole run. A QVERIFY here would merely return from the
            // constructor, and the test would go on with a null panel.
            if (!bench.startDevice())
                qFatal("no emulated device");
            // The panel is made without a name and gets it from the setters. That name is the
            // group under which preset() writes and stored() reads, and it is the first element of
            // each recorded triple.
            panel = std::make_unique<R75_PrivateWidget3>(nullptr, QString());
            panel->setName(QStringLiteral("Effect_Integration"));
            panel->setDefaultName(QStringLiteral("Effect_Integration"));
            panel->setSaveNotify(false);
            panel->setFont(GlobalFont::font());
            panel->setApplyOnLoad(applyOnLoad);
            bench.observe({panel.get()});
            bench.record(panel.get());
            // The slot is given as text, so renaming it in DeviceR75 would still compile here; the
            // tests that expect frames are what would show the broken connection.
            bench.connectToDevice(panel.get(), "in_fieldEffect_attributeChanged");
        }
        // findChild() returns null when no child has this type and object name, and callers use
        // the result unchecked. A renamed child in the panel therefore shows up as a crash of the
        // test, not as a failed comparison.
        template <class T>
        T* child(const char* name)
        {
            return panel->findChild<T*>(QString::fromLatin1(name));
        }
        QPushButton* button(const char* name) { return child<QPushButton>(name); }
        // Reading uses the frames up: each call returns only what arrived since the call before. A
        // test that needs the same frames twice has to keep the list.
        QList<Frame> frames() { return bench.framesSinceLastCheck(); }
        // A key that was not written gives an invalid QVariant, which converts to 0 or an empty
        // text; use isValid() where that difference matters.
        QVariant stored(const char* key) { return bench.stored("Effect_Integration", key); }
        // Loads the workspace and discards what the load itself caused, so later checks see only
        // the test's own actions. The result of frames() is ignored on purpose: the call is made
        // to use up the frames.
        void loadQuietly()
        {
            bench.load();
            frames();
            bench.clearTriples();
        }
        // Fills a workspace that was left on NC2 and LIVE. Values are kept per type, with the type
        // at the end of the key, and the room size goes under "Reverb" plus the type, here
        // ReverbLive. Width is stored as a fraction: 0.4 is sent as 40.
        void presetLive()
        {
            // The group also holds a flag under its own name. firstUseAppliesAndSends presets
            // nothing at all, and its load fills in the first-use values instead.
            bench.preset("Effect_Integration", "Effect_Integration", true);
            bench.preset("Effect_Integration", "NoiseReductionType", "NC2");
            bench.preset("Effect_Integration", "NoiseReductionNC2", 44);
            bench.preset("Effect_Integration", "ReverbType", "LIVE");
            bench.preset("Effect_Integration", "DryWetLive", 55);
            bench.preset("Effect_Integration", "ReverbLive", 2);
            bench.preset("Effect_Integration", "DecayLive", 7);
            bench.preset("Effect_Integration", "WidthLive", 0.4);
            bench.preset("Effect_Integration", "AuxLevel", -12);
        }
    };

private slots:
    void firstUseAppliesAndSends()
    {
        Panel p;
        p.bench.load();
        // The order counts here: a type goes out before its values, 0x4407 before 0x4406, and
        // 0x440B before 0x4408, 0x4409, 0x440A and 0x440F. Reverb type 1 is Bypass, yet the values
        // sent with it are those of STUDIO, the type Bypass returns to: 30, 4, 11 and a width of
        // 0.7 sent as 70.
        QCOMPARE(p.frames(), (QList<Frame>{{0x4401, 0},
                                           {0x4402, 0},
                                           {0x4403, -90},
                                           {0x4404, -90},
                                           {0x4405, -90},
                                           {0x4407, 0},
                                           {0x4406, 15},
                                           {0x440B, 1},
                                           {0x4408, 30},
                                           {0x4409, 4},
                                           {0x440A, 11},
                                           {0x440F, 70},
                                           {0x440C, 0}}));
        // Bypass counts as a type with a key of its own, so its level is stored beside those of
        // NC1, NC2 and NC3.
        QCOMPARE(p.stored("NoiseReductionBypass").toInt(), 15);
        QCOMPARE(p.stored("ChannelName").toString(), QStringLiteral("Effect_Integration"));
        QVERIFY(p.button("pushButtonBypassNoise")->isChecked());
        QVERIFY(p.button("pushButtonBypassReverb")->isChecked());
        // With both types on Bypass the dials are disabled but keep showing values, which other
        // tests read from them.
        for (const char* dial : {"dialNoiseReduction", "dialDryWet", "dialRoom", "dialDecay", "dialWidth"})
            QVERIFY2(!p.child<QWidget>(dial)->isEnabled(), dial);
        // A level of -90 is shown as minus infinity, not as a number.
        QCOMPARE(p.child<QLabel>("labelAuxLevel")->text(), QStringLiteral("-∞"));
    }

    void withoutApplyOnLoadOnlyShows()
    {
        Panel p(false);
        p.presetLive();
        p.bench.load();
        QVERIFY(p.bench.triples().isEmpty());
        QVERIFY(p.bench.expectNothingSent());
        // The workspace says NC2 and LIVE, but without applying the panel does not claim a type
        // the device has not confirmed, so both stay on Bypass. The Aux level is different: its
        // stored -12 is shown at once.
        QVERIFY(p.button("pushButtonBypassNoise")->isChecked());
        QVERIFY(p.button("pushButtonBypassReverb")->isChecked());
        QCOMPARE(p.child<QSlider>("sliderAux")->value(), -12);
        QCOMPARE(p.child<QLabel>("labelAuxLevel")->text(), QStringLiteral("-12"));
        // Until the device reports its values the dials show a workspace's first-use values:
        // the level of NC1 and the Dry/Wet, Room Size, Decay and Width of every reverb type.
        QCOMPARE(p.child<DialS1M5>("dialNoiseReduction")->getValue(), 15.0f);
        QCOMPARE(p.child<DialS1M5>("dialDryWet")->getValue(), 30.0f);
        QCOMPARE(p.child<DialS1M1>("dialRoom")->getValue(), 4.0f);
        QCOMPARE(p.child<DialS1M1>("dialDecay")->getValue(), 11.0f);
        QCOMPARE(p.child<DialS1M1>("dialWidth")->getValue(), 0.7f);
    }

    void liveWorkspaceRestoresAndReturnsToLive()
    {
        Panel p;
        p.presetLive();
        p.bench.load();
        // The list is kept because a second call to frames() would no longer return these frames.
        const QList<Frame> frames = p.frames();
        // Only the frames that carry preset values are looked for, at any position, since the load
        // sends others too. The width of 0.4 has to arrive as 40 at 0x440F.
        for (const Frame& f : QList<Frame>{{0x4407, 30},
                                           {0x4406, 44},
                                           {0x440B, 3},
                                           {0x4408, 55},
                                           {0x4409, 2},
                                           {0x440A, 7},
                                           {0x440F, 40},
                                           {0x4403, -12}})
            QVERIFY2(frames.contains(f), qPrintable(QString::number(f.address, 16)));
        QCOMPARE(p.child<DialS1M5>("dialDryWet")->getValue(), 55.0f);
        QVERIFY(p.child<QWidget>("dialRoom")->isEnabled());

        // Bypass off returns to LIVE and sends its values after the type.
        p.button("pushButtonBypassReverb")->click();
        p.button("pushButtonBypassReverb")->click();
        // The first click sends type 1 alone, with no values. The second sends type 3 followed by
        // the four values stored for LIVE, so the device does not keep those of another type.
        QCOMPARE(p.frames(),
                 (QList<Frame>{{0x440B, 1}, {0x440B, 3}, {0x4408, 55}, {0x4409, 2}, {0x440A, 7}, {0x440F, 40}}));
        QVERIFY(!p.button("pushButtonBypassReverb")->isChecked());
        QCOMPARE(p.stored("ReverbType").toString(), QStringLiteral("LIVE"));
    }

    // Before a workspace is loaded, Bypass off selects the first type and sends the values
    // its dials show (the group is empty: a missing level reads as 0, held to the dial's 1).
    void bypassOffBeforeAnyLoad_data()
    {
        QTest::addColumn<QString>("bypass");
        QTest::addColumn<QList<Triple>>("sent");
        // Triples hold texts whatever the type of the value, so the level is expected as "15" and
        // the width below as "0.7".
        QTest::newRow("noise reduction") << "pushButtonBypassNoise"
                                         << QList<Triple>{{"Effect_Integration", "NoiseReductionType", "Bypass"},
                                                          {"Effect_Integration", "NoiseReductionType", "NC1"},
                                                          {"Effect_Integration", "NoiseReduction", "15"}};
        QTest::newRow("reverb") << "pushButtonBypassReverb"
                                << QList<Triple>{{"Effect_Integration", "ReverbType", "Bypass"},
                                                 {"Effect_Integration", "ReverbType", "STUDIO"},
                                                 {"Effect_Integration", "DryWet", "30"},
                                                 {"Effect_Integration", "Room", "4"},
                                                 {"Effect_Integration", "Decay", "11"},
                                                 {"Effect_Integration", "Width", "0.7"}};
    }
    void bypassOffBeforeAnyLoad()
    {
        QFETCH(QString, bypass);
        QFETCH(QList<Triple>, sent);
        Panel p;
        // The text behind qPrintable() lives only until the end of this statement. That is enough,
        // because button() looks the child up before it returns.
        QPushButton* button = p.button(qPrintable(bypass));
        // The button starts unchecked, so it takes two clicks: the first reports Bypass, the
        // second leaves it and reports the first type with its values.
        button->click();
        button->click();
        QCOMPARE(p.bench.triples(), sent);
    }

    // The setters are the way in for device reports. They show and store a value but must not
    // report it, or each report would go back to the device as a new command.
    void deviceSettersStoreAndSendNothing()
    {
        Panel p;
        p.loadQuietly();
        p.panel->setNoiseReductionType(QStringLiteral("NC3"), false);
        QVERIFY(p.child<QWidget>("ncWidget")->styleSheet().contains(QLatin1String("url()")));
        QVERIFY(p.child<QWidget>("dialNoiseReduction")->isEnabled());
        // The type set above decides the key: with NC3 current, the level 40 lands in
        // NoiseReductionNC3.
        p.panel->setNoiseReduction(40);
        QCOMPARE(p.stored("NoiseReductionNC3").toInt(), 40);

        p.panel->setReverbType(QStringLiteral("HALL"), false);
        p.panel->setWidth(0.7f);
        // Compared as text on purpose. 0.7f widened to a double reads 0.699999988079071, which a
        // comparison as float would let through.
        QCOMPARE(p.stored("WidthHall").toString(), QStringLiteral("0.7"));
        // A value outside the dial's range (1 to 6) is held to it: shown and stored as 1.
        auto* room = p.child<DialS1M1>("dialRoom");
        p.panel->setRoomSize(0);
        QCOMPARE(p.stored("ReverbHall").toDouble(), 1.0);
        QCOMPARE(room->getValue(), 1.0f);

        p.panel->setAuxLevel(12);
        // A level above zero gets a plus sign; a negative one, such as the threshold below,
        // carries its own sign.
        QCOMPARE(p.child<QLabel>("labelAuxLevel")->text(), QStringLiteral("+12"));
        p.panel->setMuteFx(true);
        QVERIFY(p.button("pushButtonMuteFx")->isChecked());
        QVERIFY(p.child<QWidget>("mutefxWidget")->styleSheet().contains(QLatin1String("PBG2_1.png")));
        p.panel->setCompressorBypass(true, false);
        p.panel->setCompressorThreshold(-12, false);
        QCOMPARE(p.child<QLabel>("labelThresholdValue")->text(), QStringLiteral("-12"));
        // These two checks cover all the setter calls above, because loadQuietly() left both
        // records empty.
        QVERIFY(p.bench.triples().isEmpty());
        QVERIFY(p.bench.expectNothingSent());
    }

    // The device answers a load by reporting back what it was sent: the type Bypass, then
    // the values of the type Bypass returns to. Those values stay with that type; the
    // Bypass keys keep theirs.
    void bypassKeepsItsValuesWhenTheDeviceReportsBack()
    {
        Panel p;
        p.bench.load();
        const QList<Frame> sent = p.frames();
        QVERIFY(sent.contains(Frame{0x440B, 1}));
        // Plays the sent frames back as device reports, in the order they were sent. The type
        // 0x440B comes before its values, so the panel is already on Bypass when 30, 4, 11 and 0.7
        // arrive.
        for (const Frame& f : sent) {
            switch (f.address) {
            case 0x4408:
                p.panel->setDryWet(float(f.value));
                break;
            case 0x4409:
                p.panel->setRoomSize(float(f.value));
                break;
            case 0x440A:
                p.panel->setDecay(float(f.value));
                break;
            case 0x440B:
                // Type numbers on the wire are 2 for STUDIO, 3 for LIVE and 4 for HALL; the load
                // sent 1, which falls through to Bypass.
                p.panel->setReverbType(f.value == 2   ? QStringLiteral("STUDIO")
                                       : f.value == 3 ? QStringLiteral("LIVE")
                                       : f.value == 4 ? QStringLiteral("HALL")
                                                      : QStringLiteral("Bypass"),
                                       false);
                break;
            case 0x440F:
                // Undoes the scaling of the frame: 70 becomes the 0.7 that the dial and the store
                // use.
                p.panel->setWidth(float(f.value / 100.0));
                break;
            default:
                break;
            }
        }
        QCOMPARE(p.stored("ReverbType").toString(), QStringLiteral("Bypass"));
        // Had the reports been stored under the current type, these three keys would read 4, 11
        // and 0.7. DryWetBypass could not show the mistake, since 30 is both its own value and the
        // one reported.
        QCOMPARE(p.stored("ReverbBypass").toDouble(), 1.0);
        QCOMPARE(p.stored("DecayBypass").toDouble(), 0.0);
        QCOMPARE(p.stored("WidthBypass").toDouble(), 0.0);
        QCOMPARE(p.stored("DryWetBypass").toDouble(), 30.0);
        QCOMPARE(p.stored("ReverbStudio").toDouble(), 4.0);
        QCOMPARE(p.stored("DecayStudio").toDouble(), 11.0);
        QCOMPARE(p.stored("WidthStudio").toFloat(), 0.7f);
        // A type the device reports afterwards takes its values again.
        p.panel->setReverbType(QStringLiteral("HALL"), false);
        p.panel->setDecay(9);
        QCOMPARE(p.stored("DecayHall").toDouble(), 9.0);
        QVERIFY(p.bench.expectNothingSent());
    }

    // After a load that applied nothing the type is unknown until the device reports it, and
    // the device answers in address order: a value it reports before its type is kept, and
    // taken for that type once it comes (shown, stored under its keys, nothing sent). Before
    // a reported Bypass such a value belongs to no type and is dropped.
    void valuesReportedBeforeTheirTypeAreTakenForIt()
    {
        Panel p(false);
        p.presetLive();
        p.bench.load();
        p.panel->setNoiseReduction(20);
        p.panel->setDryWet(70);
        // The reported 20 and 70 are only held so far. The stored 44 and 55 must stay, because the
        // panel cannot tell yet which type's keys the reports belong to.
        QCOMPARE(p.stored("NoiseReductionNC2").toInt(), 44);
        QCOMPARE(p.stored("DryWetLive").toInt(), 55);
        // The type settles the held value: it matches the stored NC2, so 20 replaces 44 on the
        // dial and in NoiseReductionNC2. LIVE does the same with 70 for 55.
        p.panel->setNoiseReductionType(QStringLiteral("NC2"), true);
        p.panel->setReverbType(QStringLiteral("LIVE"), true);
        QCOMPARE(p.child<DialS1M5>("dialNoiseReduction")->getValue(), 20.0f);
        QCOMPARE(p.child<DialS1M5>("dialDryWet")->getValue(), 70.0f);
        QCOMPARE(p.stored("NoiseReductionNC2").toInt(), 20);
        QCOMPARE(p.stored("DryWetLive").toInt(), 70);
        QVERIFY(p.bench.expectNothingSent());

        // Loading again makes the type unknown once more, so the 80 reported next is held like the
        // values before it, until Bypass arrives and it is dropped.
        p.bench.load();
        p.panel->setDryWet(80);
        p.panel->setReverbType(QStringLiteral("Bypass"), true);
        // The disabled dial shows the values of the type Bypass returns to (STUDIO's).
        QCOMPARE(p.child<DialS1M5>("dialDryWet")->getValue(), 30.0f);
        // 70 is left from the first half of the test; the dropped 80 must not have reached LIVE.
        QCOMPARE(p.stored("DryWetLive").toInt(), 70);
        // Checks that the key is absent, not just zero. In a workspace applied on first use the
        // same key exists and holds 30.
        QVERIFY(!p.stored("DryWetBypass").isValid());
        QVERIFY(p.bench.expectNothingSent());
    }

    // A stored value beyond its dial is shown, stored and sent as the dial holds it.
    void storedValuesBeyondTheDialsAreSentAsShown()
    {
        Panel p;
        p.bench.preset("Effect_Integration", "Effect_Integration", true);
        p.bench.preset("Effect_Integration", "NoiseReductionType", "NC2");
        p.bench.preset("Effect_Integration", "NoiseReductionNC2", 90);
        p.bench.preset("Effect_Integration", "ReverbType", "LIVE");
        p.bench.preset("Effect_Integration", "DryWetLive", 130);
        p.bench.preset("Effect_Integration", "DecayLive", 30);
        p.bench.load();
        const QList<Frame> frames = p.frames();
        // The workspace held 90, 130 and 30; the dials end at 70, 100 and 18, and those are the
        // numbers the device must get.
        for (const Frame& f : QList<Frame>{{0x4406, 70}, {0x4408, 100}, {0x440A, 18}})
            QVERIFY2(frames.contains(f), qPrintable(QString::number(f.address, 16)));
        QCOMPARE(p.child<DialS1M5>("dialDryWet")->getValue(), 100.0f);
        QCOMPARE(p.child<DialS1M1>("dialDecay")->getValue(), 18.0f);
        // The load also writes the limited values back, so the store, the dial and the device
        // agree afterwards.
        QCOMPARE(p.stored("NoiseReductionNC2").toInt(), 70);
        QCOMPARE(p.stored("DryWetLive").toInt(), 100);
        QCOMPARE(p.stored("DecayLive").toInt(), 18);
    }

    void doubleClickResetsSend()
    {
        Panel p;
        p.loadQuietly();
        // The first-use load left the send at -90, where a reset has nothing to change. Moving it
        // to 0 through the setter gives the first double-click something to do without sending a
        // frame.
        p.panel->setAuxLevel(0);
        auto* aux = p.child<QSlider>("sliderAux");
        // Two double-clicks but one expected frame: the first takes the slider from 0 to -90, the
        // second finds it there and sends nothing.
        for (int i = 0; i < 2; ++i) {
            QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), aux->mapToGlobal(QPointF(2, 2)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // sendEvent() delivers the event before it returns, so an event on the stack is fine
            // here; postEvent() would need one on the heap.
            QApplication::sendEvent(aux, &event);
        }
        QCOMPARE(p.frames(), (QList<Frame>{{0x4403, -90}}));
        QCOMPARE(p.child<QLabel>("labelAuxLevel")->text(), QStringLiteral("-∞"));
        QCOMPARE(p.stored("AuxLevel").toInt(), -90);
    }

    // The compressor's controls report under the panel's name like the others, but the device
    // object turns none of these four reports into a frame.
    void compressorReportsReachOnlyTheWindow()
    {
        Panel p;
        p.loadQuietly();
        p.button("compressBypass")->click();
        // The dial's signal is emitted by hand in place of a turn by the user. It drives both the
        // report and the value label, as the gain of 3.5 shows.
        emit p.child<DialS1M1>("dialThreshold")->valueChanged(-20);
        emit p.child<DialS1M1>("dialGain")->valueChanged(3.5);
        p.button("buttonMore")->click();
        QCOMPARE(p.bench.triples(), (QList<Triple>{{"Effect_Integration", "Bypass", "1"},
                                                   {"Effect_Integration", "Threshold", "-20"},
                                                   {"Effect_Integration", "Gain", "3.5"},
                                                   {"Effect_Integration", "Show", "1"}}));
        QCOMPARE(p.child<QLabel>("labelGainValue")->text(), QStringLiteral("3.5"));
        QVERIFY(p.bench.expectNothingSent());
    }

    void userChoicesAreSent()
    {
        Panel p;
        p.loadQuietly();
        p.button("pushButtonNC2")->click();
        // Turning the dial sends the level alone. The frames show it: 0x4407 goes out once for the
        // choice of NC2 with its kept level of 30, then only 0x4406 with 33.
        emit p.child<DialS1M5>("dialNoiseReduction")->valueChanged(33);
        p.button("pushButtonReverbHall")->click();
        p.button("pushButtonMuteFx")->click();
        // Each type is sent with the values kept for it.
        QCOMPARE(p.frames(), (QList<Frame>{{0x4407, 30},
                                           {0x4406, 30},
                                           {0x4406, 33},
                                           {0x440B, 4},
                                           {0x4408, 30},
                                           {0x4409, 4},
                                           {0x440A, 11},
                                           {0x440F, 70},
                                           {0x440C, 1}}));
        QCOMPARE(p.stored("NoiseReductionNC2").toInt(), 33);
        QCOMPARE(p.stored("MuteFX").toBool(), true);
        QVERIFY(p.child<QWidget>("rbWidget")->styleSheet().contains(QLatin1String("PBG8_8.png")));
    }

    void compressCurveReplacesPointsAndHandles()
    {
        R75_PrivateWidget3 panel(nullptr, QStringLiteral("Effect_Integration"));
        // Green ends and red begins at (-20, -20), the same point as the handle. The three lists
        // differ, so curves mixed up by the panel would fail the comparisons.
        QList<QPointF> green{{-60, -60}, {-20, -20}}, red{{-20, -20}, {0, -10}}, gray{{-60, -60}, {0, 0}};
        QPointF handle(-20, -20);
        panel.setCompressCurve(green, red, gray, handle, QStringLiteral("CompressorS1M1Default1"),
                               QStringLiteral("CompressorS1M1Default"));
        const QList<QAbstractSeries*> series = panel.findChild<Chart*>("widgetCompress")->chart()->series();
        QList<QLineSeries*> lines;
        QList<QScatterSeries*> markers;
        for (QAbstractSeries* s : series) {
            // The lines are told apart only by their place among the chart's series: the first
            // three are green, red and gray. Further lines are skipped, so the count below fails
            // only when there are fewer than three.
            if (auto* marker = qobject_cast<QScatterSeries*>(s))
                markers << marker;
            else if (auto* line = qobject_cast<QLineSeries*>(s); line && lines.size() < 3)
                lines << line;
        }
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0)->points(), green);
        QCOMPARE(lines.at(1)->points(), red);
        QCOMPARE(lines.at(2)->points(), gray);
        QCOMPARE(markers.size(), 2);
        // The chart has two markers for the handle, and this call shows just the second one. A
        // change in the order in which the panel adds its series would break these checks.
        QVERIFY(!markers.at(0)->isVisible());
        QVERIFY(markers.at(1)->isVisible());
        QCOMPARE(markers.at(1)->points(), QList<QPointF>{handle});
    }

    void languageTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("compress");
        QTest::addColumn<QString>("more");
        // An empty language means that no change is announced, so this row shows the texts the
        // panel starts with. English has "Compressor" where the start has "Compress", which proves
        // that the change was handled; an unknown language leaves the starting texts.
        QTest::newRow("before any change") << QString() << "Compress"
                                           << "MORE";
        QTest::newRow("English") << "English"
                                 << "Compressor"
                                 << "MORE";
        QTest::newRow("Chinese") << "Chinese" << QStringLiteral("压缩") << QStringLiteral("更多设置");
        QTest::newRow("other value") << "Dutch"
                                     << "Compress"
                                     << "MORE";
    }
    void languageTexts()
    {
        QFETCH(QString, language);
        R75_PrivateWidget3 panel(nullptr, QStringLiteral("Effect_Integration"));
        if (!language.isEmpty())
            panel.appSettingChanged(QString(), QStringLiteral("Language"), language);
        QTEST(panel.findChild<QLineEdit*>("lineEditCompress")->text(), "compress");
        QTEST(panel.findChild<QPushButton*>("buttonMore")->text(), "more");
    }

    void layoutRules()
    {
        R75_PrivateWidget3 panel(nullptr, QStringLiteral("Effect_Integration"));
        panel.setFont(GlobalFont::font());
        panel.resize(900, 600);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* frame = panel.findChild<QFrame*>("frameMain");
        // The layout may settle only after the window is exposed, so the height is polled. The
        // sizes read below depend on it having settled.
        QTRY_COMPARE(frame->height(), 600);
        QCOMPARE(frame->layout()->spacing(), 7);
        const QSize bypass = panel.findChild<QWidget*>("ncBypassWidget")->size();
        // The division is on whole numbers and rounds down: a width of 100 gives 3500 / 60 = 58.
        QCOMPARE(bypass.height(), bypass.width() * 35 / 60);
        QCOMPARE(panel.findChild<QWidget*>("mutefxWidget")->size(), bypass);
        QVERIFY(panel.findChild<QSlider*>("sliderOtg")->styleSheet().contains(QLatin1String("SliderHandle.png")));
        QVERIFY(panel.findChild<QWidget*>("widget2")->styleSheet().contains(QLatin1String("#161616")));
    }
};

// A class with Q_OBJECT in a .cpp file needs its generated .moc file included after it; without
// that line the test does not link.
DECKHAND_TEST_MAIN(TstR75_PrivateWidget3)
#include "tst_R75_PrivateWidget3.moc"
