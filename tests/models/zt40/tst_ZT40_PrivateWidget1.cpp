// The ZT40 effects page against a DeviceZT40 on the emulated ZT40, built as the ZT40
// window builds it: the workspace store bound to a fresh folder, the page's reports
// connected to the device object's effect slot, and the frames the emulated device
// records. Also the time units, tap tempo, the reverb and delay bypasses, the texts and
// the weighted layout.
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "models/zt40/ZT40_PrivateWidget1.h"
#include "support/StripBench.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M3.h"
#include "widgets/gauges/DialS1M5.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <memory>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;

// Each test that uses Page gets its own workspace store, emulated device and effects page. A
// change on the page can be followed on three ways: the triples it emits (name, attribute, value),
// the values kept in the store, and the frames the device records. Tests normally load first,
// discard what the load produced, act, and then compare the three. Setters called with a false
// flag stand for device reports, which may be stored and shown but not sent back. The tests for
// texts and layout build a bare page without a device.
class TstZT40_PrivateWidget1 : public QObject
{
    Q_OBJECT

    struct Page
    {
        // Declared before the page, so it is built first and destroyed last: the page is gone
        // before the bench that observes and records it.
        StripBench bench;
        std::unique_ptr<ZT40_PrivateWidget1> page = std::make_unique<ZT40_PrivateWidget1>(nullptr, QString());

        // The store is bound before anything is read or written. The page's name and default name
        // are the group under which stored() and preset() look up values, so they must stay the
        // same text. The observers are attached last, which keeps the setup itself out of the
        // record. Without a device nothing can be tested, so qFatal ends the process here.
        Page()
        {
            bench.bind();
            if (!bench.startDevice(EmulatedModel::ZT40))
                qFatal("no emulated device");
            page->setName(QStringLiteral("Effect_Integration"));
            page->setDefaultName(QStringLiteral("Effect_Integration"));
            page->setSaveNotify(false);
            page->setFont(GlobalFont::font());
            bench.observe({page.get()});
            bench.record(page.get());
            bench.connectToDevice(page.get(), "in_fieldEffect_attributeChanged");
        }
        // Ends the process on a missing child, naming it, so that tests can use the result without
        // a null check.
        template <class T>
        T* child(const char* name)
        {
            T* found = page->findChild<T*>(QString::fromLatin1(name));
            if (!found)
                qFatal("no child %s", name);
            return found;
        }
        QPushButton* button(const char* name) { return child<QPushButton>(name); }
        // Reading consumes: a call returns the frames since the previous call, so comparing twice
        // without an action in between would find nothing the second time.
        QList<Frame> frames() { return bench.framesSinceLastCheck(); }
        QVariant stored(const char* key) { return bench.stored("Effect_Integration", key); }
        void preset(const char* key, const QVariant& value) { bench.preset("Effect_Integration", key, value); }
        // Discards both records. The frames are fetched just to move past them.
        void settle()
        {
            frames();
            bench.clearTriples();
        }
        // For tests about a single change: a load sends the whole state, which would otherwise be
        // mixed with the change.
        void loadQuietly()
        {
            bench.load();
            settle();
        }
        // A stored workspace in the Time unit with the Live reverb.
        void presetLiveInTime()
        {
            // The key named like the group itself is set first by the tests that seed a stored
            // group. The seeding has to come before the load.
            preset("Effect_Integration", true);
            preset("Input1Level", -12);
            preset("Input1Dial", 80);
            preset("Input2Level", 6);
            preset("Input2Dial", 30);
            preset("Delay", 20);
            preset("Feedback", 3);
            // BPM and BMPLineEdit are filled too, although the unit is Time. They are separate
            // values: the dial's note and the typed or tapped tempo.
            preset("Unit", "Time");
            preset("Time", 500);
            preset("BPM", 30);
            preset("BMPLineEdit", 96);
            preset("PingPong", true);
            preset("Channel", true);
            preset("Bypass", false);
            preset("ProcessMode", true);
            preset("ReverbType", "Live");
            preset("DryWetLive", 55);
            preset("RoomLive", 2);
            preset("DecayLive", 7);
            // The width is stored as a fraction but travels as a percentage: 0.4 is sent as 40.
            preset("WidthLive", 0.4);
            preset("MuteFX", true);
            preset("SliderFx", -20);
        }
        // Returns null when there is no such timer, unlike child().
        QTimer* tapTimer() { return page->findChild<QTimer*>(QStringLiteral("tapTimer")); }
    };

    // Sends the double-click event alone, without the presses and releases of a real double click,
    // so a change of the slider can come from nothing but the double-click handling. The event
    // lives on the stack, which is fine because sendEvent() delivers it before returning.
    static void doubleClick(QWidget* widget)
    {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // Two presses at least 300 ms apart within the tap window. A loaded machine may let
    // the window close first: that press only starts a new measurement, so try again.
    static bool tapTwice(QPushButton* tap, QTimer* timer)
    {
        // Five attempts bound the loop. When the window closes before the second press, the next
        // click opens a new window and the wait starts over.
        for (int attempt = 0; attempt < 5; ++attempt) {
            tap->click();
            // The window is 1500 ms long, so 1200 ms remaining means that 300 ms have passed since
            // the first press. The wait also ends when the timer has stopped, and the check below
            // tells the two cases apart.
            if (!QTest::qWaitFor([timer] { return !timer->isActive() || timer->remainingTime() <= 1200; }, 10000))
                return false;
            if (timer->isActive()) {
                tap->click();
                return true;
            }
        }
        return false;
    }

private slots:
    void freshLoadWritesDefaultsAndSendsWholeStateOnce()
    {
        Page p;
        // Puts the page in a state other than the default, so the frames below show that the load
        // itself brings the reverb back to Bypass.
        p.page->setReverbType(QStringLiteral("Live"), false, false);
        p.bench.load();
        // The order counts as well as the values. There are 18 frames for the 20 triples below,
        // because PingPong and Bypass have no frame. The reverb type goes out before its four
        // values.
        QCOMPARE(p.frames(), (QList<Frame>{{0x8101, 0},
                                           {0x8105, 0},
                                           {0x8201, 0},
                                           {0x8205, 0},
                                           {0x8505, 0},
                                           {0x8507, 4},
                                           {0x8502, 0},
                                           {0x8506, 0},
                                           {0x8503, 0},
                                           {0x8508, 0},
                                           {0x8304, 0},
                                           {0x8601, 1},
                                           {0x8603, 0},
                                           {0x8602, 4},
                                           {0x8604, 0},
                                           {0x8605, 0},
                                           {0x8303, 0},
                                           {0x8301, 0}}));
        QStringList attributes;
        for (const Triple& triple : p.bench.triples())
            attributes << triple.at(1);
        QCOMPARE(attributes, (QStringList{"Input1Level", "Input1Dial", "Input2Level", "Input2Dial", "BPM",
                                          "Feedback",    "Delay",      "BMPLineEdit", "Unit",       "PingPong",
                                          "Channel",     "Bypass",     "ProcessMode", "ReverbType", "DryWet",
                                          "Room",        "Decay",      "Width",       "MuteFX",     "SliderFx"}));
        // Index 8 is the unit and index 13 the reverb type. Both carry their names as text here,
        // while the device gets numbers: 0 for the unit and 1 for Bypass.
        QCOMPARE(p.bench.triples().at(8), (Triple{"Effect_Integration", "Unit", "BPM"}));
        QCOMPARE(p.bench.triples().at(13), (Triple{"Effect_Integration", "ReverbType", "Bypass"}));

        QCOMPARE(p.stored("ChannelName").toString(), QStringLiteral("Effect_Integration"));
        QCOMPARE(p.stored("Unit").toString(), QStringLiteral("BPM"));
        // The validity check is needed because a missing key also converts to 0.0 and would pass
        // the comparison.
        for (const char* key : {"DryWetStudio", "DecayHall", "WidthBypass", "SliderFx", "Time"})
            QVERIFY2(p.stored(key).isValid() && p.stored(key).toDouble() == 0.0, key);
        // Feedback and room size start where their dials do, at 4 (their range starts at 1).
        for (const char* key : {"Feedback", "RoomStudio", "RoomLive", "RoomHall", "RoomBypass"})
            QVERIFY2(p.stored(key).isValid() && p.stored(key).toDouble() == 4.0, key);
        QVERIFY(p.button("btnReverbBypass")->isChecked());
        QVERIFY(!p.child<QWidget>("dialDryWet")->isEnabled());
        QCOMPARE(p.child<QLabel>("valueIN1")->text(), QStringLiteral("L"));
        QCOMPARE(p.child<QLabel>("valueIN2")->text(), QStringLiteral("L"));
        QCOMPARE(p.child<DialS1M1>("dialFeedback")->getValue(), 4.0f);
        QCOMPARE(p.child<DialS1M1>("dialRoom")->getValue(), 4.0f);
        QCOMPARE(p.child<QPushButton>("btnTime")->text(), QStringLiteral("BPM"));
        // In the BPM unit the field shows the tempo from BMPLineEdit, not the note on the dial.
        QCOMPARE(p.child<QLineEdit>("lineEditTime")->text(), QStringLiteral("0BPM"));
        QCOMPARE(p.child<QLabel>("labelSliderFX")->text(), QStringLiteral("0"));
        QVERIFY(!p.child<QPushButton>("toggleProcessMode")->isChecked());
    }

    void storedWorkspaceIsShownAndSent()
    {
        Page p;
        p.presetLiveInTime();
        p.bench.load();
        const QList<Frame> frames = p.frames();
        // Looks for the frames without regard to order. The unit decides the address of the dial's
        // value: in Time 500 goes to 0x8504, and the fresh load used 0x8505 for BPM.
        for (const Frame& f : QList<Frame>{{0x8101, -12},
                                           {0x8105, 80},
                                           {0x8504, 500},
                                           {0x8507, 3},
                                           {0x8502, 20},
                                           {0x8506, 96},
                                           {0x8508, 1},
                                           {0x8304, 1},
                                           {0x8601, 3},
                                           {0x8603, 55},
                                           {0x8602, 2},
                                           {0x8604, 7},
                                           {0x8605, 40},
                                           {0x8303, 1},
                                           {0x8301, -20}})
            QVERIFY2(frames.contains(f), qPrintable(QString::number(f.address, 16) + ' ' + QString::number(f.value)));
        // Fifteen frames are named above, so exactly three more are allowed. A value sent twice
        // would show up here.
        QCOMPARE(frames.size(), 18);
        QCOMPARE(p.child<QSlider>("sliderInput1")->value(), -12);
        QCOMPARE(p.child<QLabel>("labelInputLevel1")->text(), QStringLiteral("-12"));
        // Levels above zero are shown with a plus sign.
        QCOMPARE(p.child<QLabel>("labelInputLevel2")->text(), QStringLiteral("+6"));
        // The balance is shown as the distance from the middle at 50: 80 is 30 to the right, and
        // 30 is 20 to the left.
        QCOMPARE(p.child<QLabel>("valueIN1")->text(), QStringLiteral("R30"));
        QCOMPARE(p.child<QLabel>("valueIN2")->text(), QStringLiteral("L20"));
        QCOMPARE(p.child<DialS1M1>("dialTime")->getValue(), 500.0f);
        QCOMPARE(p.child<QLineEdit>("lineEditTime")->text(), QStringLiteral("500ms"));
        // The field takes typed input for a tempo, so it is locked in the Time unit.
        QVERIFY(!p.child<QLineEdit>("lineEditTime")->isEnabled());
        QCOMPARE(p.button("btnTime")->text(), QStringLiteral("Time"));
        QVERIFY(p.button("btnReverbLive")->isChecked());
        QCOMPARE(p.child<DialS1M5>("dialDryWet")->getValue(), 55.0f);
        QCOMPARE(p.child<DialS1M1>("dialWidth")->getValue(), 0.4f);
        // The channel button is usable because the stored workspace has ping-pong on.
        QVERIFY(p.button("btnDelayChannel")->isEnabled());
        QCOMPARE(p.button("btnDelayChannel")->text(), QStringLiteral("Right"));
        QVERIFY(p.button("pushButtonMuteFx")->isChecked());
        QVERIFY(p.child<QPushButton>("toggleProcessMode")->isChecked());
        QCOMPARE(p.child<QSlider>("sliderFX")->value(), -20);
    }

    // A workspace stored in Bypass does not say which type to return to, and Studio is taken. The
    // two dry/wet values differ on purpose: after the load the Bypass key holds Studio's 40 in
    // place of its own 10.
    void bypassWorkspaceCopiesStudioValues()
    {
        Page p;
        p.preset("Effect_Integration", true);
        p.preset("ReverbType", "Bypass");
        p.preset("DryWetStudio", 40);
        p.preset("DryWetBypass", 10);
        p.bench.load();
        QCOMPARE(p.stored("DryWetBypass").toDouble(), 40.0);
        QCOMPARE(p.child<DialS1M5>("dialDryWet")->getValue(), 40.0f);
        // Leaving Bypass returns to Studio and sends its values (the room size held to its
        // dial's 1).
        p.settle();
        // Studio has no stored room size here, so it starts from nothing and ends at the dial's
        // minimum. All four values follow the type, so the device does not keep those of Bypass.
        p.button("btnReverbBypass")->click();
        QCOMPARE(p.bench.triples(), (QList<Triple>{{"Effect_Integration", "ReverbType", "Studio"},
                                                   {"Effect_Integration", "DryWet", "40"},
                                                   {"Effect_Integration", "Room", "1"},
                                                   {"Effect_Integration", "Decay", "0"},
                                                   {"Effect_Integration", "Width", "0"}}));
        QVERIFY(p.button("btnReverbStudio")->isChecked());
    }

    // The false flags mark the calls as reports from the device. If one were sent on, the device
    // would get its own value back as a new command.
    void deviceReportsMoveControlsAndSendNothing()
    {
        Page p;
        p.loadQuietly();
        p.page->setInput1Level(-35, false);
        p.page->setInput2Dial(51, false);
        p.page->setFxLevel(12, false);
        p.page->setMuteFx(true, false);
        p.page->setProcessMode(true, false);
        p.page->setDelayMix(33, false);
        p.page->setFeedback(5, false);
        p.page->setChannel(true, false);
        // The type has to be set before the four reverb values, because they are stored under the
        // type in force: the room size 3 ends up in RoomLive.
        p.page->setReverbType(QStringLiteral("Live"), false, false);
        p.page->setRoom(3, false);
        p.page->setDryWet(70, false);
        p.page->setDecay(9, false);
        // The setter takes the fraction, so the percentage of a report is divided first.
        p.page->setWidth(70 / 100.0, false);
        QVERIFY(p.bench.triples().isEmpty());
        QVERIFY(p.bench.expectNothingSent());

        QCOMPARE(p.child<QSlider>("sliderInput1")->value(), -35);
        QCOMPARE(p.child<QLabel>("labelInputLevel1")->text(), QStringLiteral("-35"));
        QCOMPARE(p.child<QLabel>("valueIN2")->text(), QStringLiteral("R1"));
        QCOMPARE(p.child<QLabel>("labelSliderFX")->text(), QStringLiteral("+12"));
        QVERIFY(p.button("pushButtonMuteFx")->isChecked());
        QVERIFY(p.child<QPushButton>("toggleProcessMode")->isChecked());
        QCOMPARE(p.child<DialS1M5>("dialDryDelay")->getValue(), 33.0f);
        QCOMPARE(p.child<DialS1M1>("dialFeedback")->getValue(), 5.0f);
        QVERIFY(p.button("btnDelayChannel")->isChecked());
        QVERIFY(p.button("btnReverbLive")->isChecked());
        QVERIFY(p.child<QWidget>("dialRoom")->isEnabled());
        QCOMPARE(p.child<DialS1M1>("dialWidth")->getValue(), 0.7f);

        const struct
        {
            const char* key;
            double value;
        } expected[] = {{"Input1Level", -35}, {"Input2Dial", 51}, {"SliderFx", 12}, {"Delay", 33},     {"Feedback", 5},
                        {"RoomLive", 3},      {"DryWetLive", 70}, {"DecayLive", 9}, {"WidthLive", 0.7}};
        // qFuzzyCompare() is relative and does not work against zero, so none of the expected
        // values is 0.
        for (const auto& e : expected)
            QVERIFY2(qFuzzyCompare(p.stored(e.key).toDouble(), e.value), e.key);
        QCOMPARE(p.stored("ReverbType").toString(), QStringLiteral("Live"));
        QCOMPARE(p.stored("MuteFX").toBool(), true);
        QCOMPARE(p.stored("Channel").toBool(), true);
    }

    // A report outside a control's range is held to it: the control shows the end of its
    // range, and that is what is stored.
    void outOfRangeReportsAreHeldToTheControls()
    {
        Page p;
        p.loadQuietly();
        // A fresh page is in Bypass. Switching to Studio makes the values below land in the keys
        // ending in Studio.
        p.page->setReverbType(QStringLiteral("Studio"), false, false);
        p.page->setRoom(0, false);
        p.page->setInput1Dial(150, false);
        p.page->setDryWet(130, false);
        p.page->setInput1Level(-120, false);
        QCOMPARE(p.child<DialS1M1>("dialRoom")->getValue(), 1.0f);
        QCOMPARE(p.child<QLabel>("valueIN1")->text(), QStringLiteral("R"));
        QCOMPARE(p.child<DialS1M5>("dialDryWet")->getValue(), 100.0f);
        QCOMPARE(p.child<QSlider>("sliderInput1")->value(), -90);
        // The store must hold the limited value, not the reported one: 150 becomes 100 and -120
        // becomes -90. Otherwise the next load would bring back a value the control cannot show.
        QCOMPARE(p.stored("RoomStudio").toDouble(), 1.0);
        QCOMPARE(p.stored("Input1Dial").toDouble(), 100.0);
        QCOMPARE(p.stored("DryWetStudio").toDouble(), 100.0);
        QCOMPARE(p.stored("Input1Level").toDouble(), -90.0);
        QVERIFY(p.bench.expectNothingSent());
    }

    // The reverb rows expect keys ending in Bypass, because that is the type of a fresh workspace.
    // The dial for the time writes to BPM for the same reason. The values differ from the fresh
    // ones, so a slider really emits its change.
    void userChangesAreStoredAndSent_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("sent");
        QTest::newRow("IN1 level") << "sliderInput1" << -12.0 << "Input1Level" << 0x8101 << -12;
        QTest::newRow("IN2 level") << "sliderInput2" << 6.0 << "Input2Level" << 0x8201 << 6;
        QTest::newRow("FX level") << "sliderFX" << -40.0 << "SliderFx" << 0x8301 << -40;
        QTest::newRow("IN1 balance") << "dialIN1" << 80.0 << "Input1Dial" << 0x8105 << 80;
        QTest::newRow("IN2 balance") << "dialIN2" << 20.0 << "Input2Dial" << 0x8205 << 20;
        QTest::newRow("delay mix") << "dialDryDelay" << 35.0 << "Delay" << 0x8502 << 35;
        QTest::newRow("feedback") << "dialFeedback" << 2.0 << "Feedback" << 0x8507 << 2;
        QTest::newRow("BPM note") << "dialTime" << 12.0 << "BPM" << 0x8505 << 12;
        QTest::newRow("dry/wet") << "dialDryWet" << 60.0 << "DryWetBypass" << 0x8603 << 60;
        QTest::newRow("room") << "dialRoom" << 5.0 << "RoomBypass" << 0x8602 << 5;
        QTest::newRow("decay") << "dialDecay" << 14.0 << "DecayBypass" << 0x8604 << 14;
        // The one row where the sent number differs from the value: 0.55 is sent as 55.
        QTest::newRow("width") << "dialWidth" << 0.55 << "WidthBypass" << 0x8605 << 55;
    }
    void userChangesAreStoredAndSent()
    {
        QFETCH(QString, control);
        QFETCH(double, value);
        QFETCH(QString, key);
        QFETCH(int, address);
        QFETCH(int, sent);
        Page p;
        p.loadQuietly();
        QWidget* widget = p.page->findChild<QWidget*>(control);
        QVERIFY(widget);
        // A slider emits its own signal when its value is set. For the dials the signal is raised
        // directly, as if the user had turned them. Dials other than DialS1M5 are reached by
        // signal name, which works without knowing their class. If the name did not match, no
        // frame would follow and the comparison below would fail.
        if (auto* slider = qobject_cast<QSlider*>(widget))
            slider->setValue(int(value));
        else if (auto* ring = qobject_cast<DialS1M5*>(widget))
            emit ring->valueChanged(float(value));
        else
            QMetaObject::invokeMethod(widget, "valueChanged", Q_ARG(float, float(value)));
        // One movement gives exactly one frame; a second one would make the lists differ.
        QCOMPARE(p.frames(), (QList<Frame>{{quint16(address), sent}}));
        // The dials pass a float, so the expected value takes the same way. 0.55 as a float
        // differs from the double 0.55 by about 1e-8, too much for qFuzzyCompare() on doubles.
        QVERIFY(qFuzzyCompare(p.bench.stored("Effect_Integration", key).toDouble(), double(float(value))));
    }

    void buttonsAreStoredAndSent()
    {
        Page p;
        p.loadQuietly();
        p.button("btnReverbLive")->click();
        p.button("pushButtonMuteFx")->click();
        // The order of the next three clicks matters. The channel button is disabled until
        // ping-pong is on, the delay bypass disables both, and click() on a disabled button does
        // nothing.
        p.button("btnDelayPingpong")->click();
        p.button("btnDelayChannel")->click();
        p.button("btnDelayBypass")->click();
        // Choosing a reverb type reports the type and then its four stored values. Live has not
        // been touched yet, so they are the fresh ones: a room size of 4 and zeros. The other
        // buttons report a single triple each.
        QCOMPARE(p.bench.triples(), (QList<Triple>{{"Effect_Integration", "ReverbType", "Live"},
                                                   {"Effect_Integration", "DryWet", "0"},
                                                   {"Effect_Integration", "Room", "4"},
                                                   {"Effect_Integration", "Decay", "0"},
                                                   {"Effect_Integration", "Width", "0"},
                                                   {"Effect_Integration", "MuteFX", "1"},
                                                   {"Effect_Integration", "PingPong", "1"},
                                                   {"Effect_Integration", "Channel", "1"},
                                                   {"Effect_Integration", "Bypass", "1"}}));
        // Ping-pong and the delay bypass have no frame of their own.
        QCOMPARE(
            p.frames(),
            (QList<Frame>{{0x8601, 3}, {0x8603, 0}, {0x8602, 4}, {0x8604, 0}, {0x8605, 0}, {0x8303, 1}, {0x8508, 1}}));
        // The type is stored as its name, although the device received 3 for it.
        QCOMPARE(p.stored("ReverbType").toString(), QStringLiteral("Live"));
        for (const char* key : {"MuteFX", "PingPong", "Channel", "Bypass"})
            QVERIFY2(p.stored(key).toBool(), key);
        // The reverb dials show Live's values; the next move is kept for Live.
        emit p.child<DialS1M5>("dialDryWet")->valueChanged(45);
        QCOMPARE(p.stored("DryWetLive").toDouble(), 45.0);
    }

    void toggleReportsExpandedThenProcessMode()
    {
        Page p;
        p.page->setProcessMode(true, false);
        p.loadQuietly();
        // The mode is set on again after the load, so that the click is the one that turns it off
        // and both triples carry 0.
        p.page->setProcessMode(true, false);
        p.child<QPushButton>("toggleProcessMode")->click();
        // A click reports twice, Expanded before ProcessMode. Expanded reaches neither the device
        // nor the store, as the checks below show.
        QCOMPARE(p.bench.triples(),
                 (QList<Triple>{{"Effect_Integration", "Expanded", "0"}, {"Effect_Integration", "ProcessMode", "0"}}));
        QCOMPARE(p.frames(), (QList<Frame>{{0x8304, 0}}));
        QCOMPARE(p.stored("ProcessMode").toBool(), false);
        QVERIFY(!p.stored("Expanded").isValid());
    }

    // Bypass takes over the values of the type it returns to as its own keys, and Bypass off
    // returns to that type with its values.
    void reverbBypassReturnsToTheLastType()
    {
        Page p;
        p.loadQuietly();
        // A type other than Studio is chosen, so that going back to a fixed type instead of the
        // last one would be noticed.
        p.button("btnReverbHall")->click();
        // Stored for Hall. The value has to survive the way into Bypass and back.
        emit p.child<DialS1M5>("dialDryWet")->valueChanged(45);
        p.button("btnReverbBypass")->click();
        for (const char* dial : {"dialDryWet", "dialRoom", "dialDecay", "dialWidth"})
            QVERIFY2(!p.child<QWidget>(dial)->isEnabled(), dial);
        QCOMPARE(p.stored("DryWetBypass").toDouble(), 45.0);
        QCOMPARE(p.stored("RoomBypass").toDouble(), 4.0);
        p.button("btnReverbBypass")->click();
        QVERIFY(p.button("btnReverbHall")->isChecked());
        QVERIFY(!p.button("btnReverbBypass")->isChecked());
        for (const char* dial : {"dialDryWet", "dialRoom", "dialDecay", "dialWidth"})
            QVERIFY2(p.child<QWidget>(dial)->isEnabled(), dial);
        QCOMPARE(p.child<DialS1M5>("dialDryWet")->getValue(), 45.0f);
        // Four groups in order: Hall with its fresh values, the dial moved to 45, Bypass as a bare
        // type frame, and Hall again with all four values, now including the 45. Entering Bypass
        // sends no values.
        QCOMPARE(p.frames(), (QList<Frame>{{0x8601, 4},
                                           {0x8603, 0},
                                           {0x8602, 4},
                                           {0x8604, 0},
                                           {0x8605, 0},
                                           {0x8603, 45},
                                           {0x8601, 1},
                                           {0x8601, 4},
                                           {0x8603, 45},
                                           {0x8602, 4},
                                           {0x8604, 0},
                                           {0x8605, 0}}));
    }

    void delayBypassAndTheChannelButton()
    {
        Page p;
        p.loadQuietly();
        QPushButton* channel = p.button("btnDelayChannel");
        // Without ping-pong there is no channel to choose, so the button starts disabled and grey.
        QVERIFY(!channel->isEnabled());
        QVERIFY(channel->styleSheet().contains(QLatin1String("rgb(33, 33, 33)")));
        p.page->setPingPong(true, false);
        QVERIFY(channel->isEnabled());
        // The colour tells the channel while the button is enabled: green here, and orange once
        // the channel is set.
        QVERIFY(channel->styleSheet().contains(QLatin1String("rgba(1, 255, 68, 0.2)")));
        p.page->setChannel(true, false);
        QVERIFY(channel->styleSheet().contains(QLatin1String("rgba(255, 128, 0, 0.2)")));
        // The delay bypass locks all the delay controls, and the channel button turns grey
        // although ping-pong is still on.
        p.page->setDelayBypass(true, false);
        for (const char* name : {"dialDryDelay", "dialTime", "dialFeedback", "btnDelayPingpong", "btnTap",
                                 "lineEditTime", "btnDelayChannel"})
            QVERIFY2(!p.child<QWidget>(name)->isEnabled(), name);
        QVERIFY(channel->styleSheet().contains(QLatin1String("rgb(33, 33, 33)")));
        // Ping-pong goes off while the bypass is on. When the bypass ends, the channel button must
        // follow the new ping-pong state and stay disabled, while the field and the dial come
        // back.
        p.page->setPingPong(false, false);
        p.page->setDelayBypass(false, false);
        QVERIFY(!channel->isEnabled());
        QVERIFY(p.child<QWidget>("lineEditTime")->isEnabled());
        QVERIFY(p.child<QWidget>("dialTime")->isEnabled());
        // The false flags hold for these setters too: none of the steps above may be reported.
        QVERIFY(p.bench.triples().isEmpty());
    }

    void unitSwitchKeepsEachUnitsValue()
    {
        Page p;
        p.loadQuietly();
        auto* dial = p.child<DialS1M1>("dialTime");
        auto* field = p.child<QLineEdit>("lineEditTime");
        QPushButton* unit = p.button("btnTime");
        // The dial serves both units. This value belongs to BPM and must come back when the unit
        // does.
        emit dial->valueChanged(30);
        unit->click();
        QCOMPARE(unit->text(), QStringLiteral("Time"));
        QVERIFY(!field->isEnabled());
        emit dial->valueChanged(700);
        QCOMPARE(field->text(), QStringLiteral("700ms"));
        unit->click();
        QCOMPARE(unit->text(), QStringLiteral("BPM"));
        QCOMPARE(dial->getValue(), 30.0f);
        // The dial is back at 30, but the field shows the tempo, which nobody has typed or tapped
        // yet.
        QCOMPARE(field->text(), QStringLiteral("0BPM"));
        unit->click();
        QCOMPARE(dial->getValue(), 700.0f);
        // A value beyond the dial is stored and sent, the dial and field stay.
        p.page->setTime(2000, true);
        // 2000 lies beyond the dial, and the dial and the field keep the last value they could
        // show. The store and the device get the full number, so the display and the stored value
        // differ from here on.
        QCOMPARE(dial->getValue(), 700.0f);
        QCOMPARE(field->text(), QStringLiteral("700ms"));
        QCOMPARE(p.stored("Time").toDouble(), 2000.0);
        QCOMPARE(p.stored("BPM").toDouble(), 30.0);
        // Switching the unit reports the unit alone. The value belonging to it is shown again but
        // not sent again.
        QCOMPARE(p.bench.triples(), (QList<Triple>{{"Effect_Integration", "BPM", "30"},
                                                   {"Effect_Integration", "Unit", "Time"},
                                                   {"Effect_Integration", "Time", "700"},
                                                   {"Effect_Integration", "Unit", "BPM"},
                                                   {"Effect_Integration", "Unit", "Time"},
                                                   {"Effect_Integration", "Time", "2000"}}));
        // The unit reaches the device as 0 either way.
        QCOMPARE(p.frames(),
                 (QList<Frame>{{0x8505, 30}, {0x8503, 0}, {0x8504, 700}, {0x8503, 0}, {0x8503, 0}, {0x8504, 2000}}));
        // The button's text depends on the unit and the language together, so a language change
        // has to translate the text of the current unit.
        p.page->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("Chinese"));
        QCOMPARE(unit->text(), QStringLiteral("时间"));
    }

    // The stored unit is the name of another key in the same group. If the page used the unit's
    // text as the key for the dial's value, moving the dial would overwrite ChannelName with 5.
    void damagedUnitKeepsTheGroupsOtherValues()
    {
        Page p;
        p.preset("Effect_Integration", true);
        p.preset("ChannelName", "Effect_Integration");
        p.preset("Unit", "ChannelName");
        p.preset("Time", 300);
        p.loadQuietly();
        emit p.child<DialS1M1>("dialTime")->valueChanged(5);
        QCOMPARE(p.stored("ChannelName").toString(), QStringLiteral("Effect_Integration"));
        QCOMPARE(p.stored("Unit").toString(), QStringLiteral("ChannelName"));
        // With an unknown unit the dial has no value to write to, so its movement is neither
        // reported nor sent.
        QVERIFY(p.bench.triples().isEmpty());
        QVERIFY(p.bench.expectNothingSent());
        // The TIME button leaves a unit it does not know as it is.
        p.button("btnTime")->click();
        // The click is still reported, with the unit unchanged.
        QCOMPARE(p.bench.triples(), (QList<Triple>{{"Effect_Integration", "Unit", "ChannelName"}}));
    }

    void tapMeasuresTheInterval_data()
    {
        QTest::addColumn<bool>("bpm");
        QTest::newRow("Time unit") << false;
        QTest::newRow("BPM unit") << true;
    }
    void tapMeasuresTheInterval()
    {
        QFETCH(bool, bpm);
        Page p;
        p.loadQuietly();
        // A fresh page is in BPM, so the row for Time has to switch first. The report of that
        // switch is dropped before the taps.
        if (!bpm)
            p.button("btnTime")->click();
        p.settle();
        QPushButton* tap = p.button("btnTap");
        QVERIFY(tapTwice(tap, p.tapTimer()));
        // The second press ends the measurement, so a third one would start a new interval instead
        // of extending this one.
        QVERIFY(!p.tapTimer()->isActive());
        // One triple for two presses: the first press starts the clock and reports nothing.
        QCOMPARE(p.bench.triples().size(), 1);
        const Triple triple = p.bench.triples().first();
        const int value = triple.at(2).toInt();
        auto* field = p.child<QLineEdit>("lineEditTime");
        // The same interval is read in two ways. In BPM it is turned into beats per minute, so 600
        // ms would give 60000 / 600 = 100. In Time it is taken as it is.
        if (bpm) {
            // 300 ms or more: at most 200 beats a minute; 1500 ms at most: 40 or more.
            QCOMPARE(triple.at(1), QStringLiteral("BMPLineEdit"));
            QVERIFY2(value >= 40 && value <= 200, qPrintable(triple.at(2)));
            QCOMPARE(field->text(), triple.at(2) + QStringLiteral("BPM"));
            QCOMPARE(p.stored("BMPLineEdit").toInt(), value);
            // The note on the dial is a separate value and stays at 0.
            QCOMPARE(p.stored("BPM").toDouble(), 0.0);
            QCOMPARE(p.frames(), (QList<Frame>{{0x8506, value}}));
        } else {
            QCOMPARE(triple.at(1), QStringLiteral("Time"));
            QVERIFY2(value >= 300 && value <= 1500, qPrintable(triple.at(2)));
            // In the Time unit the measured value belongs to the dial itself, so the dial moves
            // with it.
            QCOMPARE(p.child<DialS1M1>("dialTime")->getValue(), float(value));
            QCOMPARE(field->text(), triple.at(2) + QStringLiteral("ms"));
            QCOMPARE(p.stored("Time").toInt(), value);
            QCOMPARE(p.frames(), (QList<Frame>{{0x8504, value}}));
        }
    }

    void tapAfterTheWindowStartsAgain()
    {
        Page p;
        p.loadQuietly();
        p.button("btnTap")->click();
        // Lets the window run out, so the next press comes too late to count as the second one.
        QTRY_VERIFY_WITH_TIMEOUT(!p.tapTimer()->isActive(), 10000);
        p.button("btnTap")->click();
        // The late press opens a new window. If it had been taken as the end of the old one, the
        // timer would be stopped and an interval reported.
        QVERIFY(p.tapTimer()->isActive());
        QVERIFY(p.bench.triples().isEmpty());
    }

    void typedTempo_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        QTest::newRow("whole") << "140"
                               << "140BPM"
                               << "140";
        QTest::newRow("fraction rounds") << "120.4"
                                         << "120BPM"
                                         << "120";
        // In this row and the next two the input is refused. An empty "sent" column means that
        // nothing goes out and the field returns to the stored 96.
        QTest::newRow("text") << "fast"
                              << "96BPM" << QString();
        QTest::newRow("zero") << "0"
                              << "96BPM" << QString();
        QTest::newRow("negative") << "-5"
                                  << "96BPM" << QString();
    }
    void typedTempo()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        Page p;
        p.preset("Effect_Integration", true);
        p.preset("Unit", "BPM");
        // The note and the tempo get different values, so a mix-up between the two would show.
        p.preset("BPM", 7);
        p.preset("BMPLineEdit", 96);
        p.loadQuietly();
        auto* field = p.child<QLineEdit>("lineEditTime");
        QCOMPARE(field->text(), QStringLiteral("96BPM"));
        // The focus event is sent directly, because the page is not shown and could not get the
        // focus. On focus the field drops its unit, leaving the bare number to edit.
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(field, &focus);
        QCOMPARE(field->text(), QStringLiteral("96"));
        field->setText(typed);
        // Return finishes the edit, and the finish signal raised by hand afterwards stands for the
        // field losing its focus. Without a guard the tempo would be reported twice, or the field
        // with its "BPM" put back would be read as input.
        QTest::keyClick(field, Qt::Key_Return);
        // A second finish (the focus leaving) changes nothing.
        emit field->editingFinished();
        QCOMPARE(field->text(), shown);
        // A refused input must leave the store as it was, besides sending nothing.
        if (sent.isEmpty()) {
            QVERIFY(p.bench.triples().isEmpty());
            QCOMPARE(p.stored("BMPLineEdit").toInt(), 96);
        } else {
            QCOMPARE(p.bench.triples(), (QList<Triple>{{"Effect_Integration", "BMPLineEdit", sent}}));
            QCOMPARE(p.stored("BMPLineEdit").toString(), sent);
            QCOMPARE(p.frames(), (QList<Frame>{{0x8506, sent.toInt()}}));
        }
        // A typed tempo leaves the note on the dial alone.
        QCOMPARE(p.child<DialS1M1>("dialTime")->getValue(), 7.0f);
    }

    // Both sliders start at -12 through quiet setters, so the single triple at the end comes from
    // the double click. It is treated as a change by the user: reported and stored.
    void doubleClickResetsOnlyTheInputSliders()
    {
        Page p;
        p.loadQuietly();
        p.page->setInput1Level(-12, false);
        p.page->setFxLevel(-12, false);
        doubleClick(p.child<QSlider>("sliderInput1"));
        doubleClick(p.child<QSlider>("sliderFX"));
        QCOMPARE(p.child<QSlider>("sliderInput1")->value(), 0);
        QCOMPARE(p.child<QSlider>("sliderFX")->value(), -12);
        QCOMPARE(p.bench.triples(), (QList<Triple>{{"Effect_Integration", "Input1Level", "0"}}));
        QCOMPARE(p.stored("Input1Level").toDouble(), 0.0);
    }

    // Below 50 the text is L with 50 minus the value, above it R with the value minus 50. The two
    // ends and the middle have no number: 0 is L and not L50, and 100 is R and not R50.
    void balanceText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("minimum") << 0.0 << "L";
        QTest::newRow("1") << 1.0 << "L49";
        QTest::newRow("30") << 30.0 << "L20";
        QTest::newRow("49") << 49.0 << "L1";
        QTest::newRow("middle") << 50.0 << "C";
        QTest::newRow("51") << 51.0 << "R1";
        QTest::newRow("80") << 80.0 << "R30";
        QTest::newRow("maximum") << 100.0 << "R";
    }
    void balanceText()
    {
        QFETCH(double, value);
        QTEST(ZT40_PrivateWidget1::balanceText(value), "text");
    }

    // The texts a page is built with differ slightly from the English ones: "FX IN" stands on one
    // line and "Dry " ends in a space. A language the page does not know leaves the built texts,
    // so the last row equals the first.
    void languageTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("delay");
        QTest::addColumn<QString>("fxIn");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("dry");
        QTest::newRow("before any change") << QString() << "Delay"
                                           << "FX IN"
                                           << "Room Size"
                                           << "Dry ";
        QTest::newRow("English") << "English"
                                 << "Delay"
                                 << "FX\nIN"
                                 << "Room Size"
                                 << "Dry";
        QTest::newRow("Chinese") << "Chinese" << QStringLiteral("延迟") << QStringLiteral("效果\n输入")
                                 << QStringLiteral("空间大小") << QStringLiteral("干声");
        QTest::newRow("other value") << "Dutch"
                                     << "Delay"
                                     << "FX IN"
                                     << "Room Size"
                                     << "Dry ";
    }
    void languageTexts()
    {
        QFETCH(QString, language);
        ZT40_PrivateWidget1 page(nullptr, QStringLiteral("Effect_Integration"));
        // An empty language stands for a page that has had no settings change, so nothing is
        // called.
        if (!language.isEmpty())
            page.appSettingChanged(QString(), QStringLiteral("Language"), language);
        QTEST(page.findChild<QLineEdit*>("lineEditDelay")->text(), "delay");
        QTEST(page.findChild<QLabel*>("labelDelay")->text(), "delay");
        QTEST(page.findChild<QLabel*>("labelFxIn")->text(), "fxIn");
        QTEST(page.findChild<QLabel*>("labelRoomSize")->text(), "room");
        QTEST(page.findChild<QLabel*>("labelDry_2")->text(), "dry");
    }

    // The captions beside the mix dials and above the FX meter show whole, in both
    // languages, at the designed size and at the smallest.
    void captionsFitTheirLabels_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::newRow("English, designed") << "English" << QSize(879, 574);
        QTest::newRow("English, smallest") << "English" << QSize(370, 270);
        // One and a half times the designed size, cut to whole pixels: 879 * 1.5 = 1318.5 and 574
        // * 1.5 = 861.
        QTest::newRow("Chinese, 1.5") << "Chinese" << QSize(1318, 861);
        QTest::newRow("Chinese, smallest") << "Chinese" << QSize(370, 270);
    }
    void captionsFitTheirLabels()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        ZT40_PrivateWidget1 page(nullptr, QStringLiteral("Effect_Integration"));
        page.setFont(GlobalFont::font());
        page.appSettingChanged(QString(), QStringLiteral("Language"), language);
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The window system may apply the size late, and the labels have their final geometry and
        // font no earlier than that.
        QTRY_COMPARE(page.size(), size);
        for (const char* name : {"labelDry_2", "labelDelay", "labelDry", "labelWet", "labelFxIn", "labelFxOut"}) {
            auto* label = page.findChild<QLabel*>(name);
            QVERIFY(label);
            // Measured with the label's own font, since it may change with the size of the page.
            const QFontMetrics metrics(label->font());
            // A caption can have two lines, as "FX\nIN" does. The width is checked line by line
            // and the height for all lines together.
            const QStringList lines = label->text().split(QLatin1Char('\n'));
            for (const QString& line : lines)
                QVERIFY2(metrics.horizontalAdvance(line) <= label->width(),
                         qPrintable(QStringLiteral("%1: \"%2\" %3 px in %4 px")
                                        .arg(name, line)
                                        .arg(metrics.horizontalAdvance(line))
                                        .arg(label->width())));
            // Two lines of 14 px need a label at least 28 px high.
            QVERIFY2(metrics.height() * lines.size() <= label->height(),
                     qPrintable(QStringLiteral("%1: %2 lines of %3 px in %4 px")
                                    .arg(name)
                                    .arg(lines.size())
                                    .arg(metrics.height())
                                    .arg(label->height())));
        }
    }

    void layoutPlacesByWeights()
    {
        ZT40_PrivateWidget1 page(nullptr, QStringLiteral("Effect_Integration"));
        page.setFont(GlobalFont::font());
        page.resize(760, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_COMPARE(page.height(), 500);
        QCOMPARE(page.layout()->spacing(), 6);
        auto* widget2 = page.findChild<QWidget*>("widget2");
        auto* delay = page.findChild<QWidget*>("widgetDelay");
        auto* reverb = page.findChild<QWidget*>("widgetReverb");
        // The two halves share the width left after the 6 px gap, by whole-number division. With
        // 407 px both are 200 px wide, the reverb starts at 206, and one pixel stays free at the
        // right.
        QCOMPARE(delay->geometry(), QRect(0, 0, (widget2->width() - 6) / 2, widget2->height()));
        QCOMPARE(reverb->geometry(), QRect(delay->width() + 6, 0, (widget2->width() - 6) / 2, widget2->height()));
        // Columns by stretch 93 / 203 / 86 with the spacing between them.
        auto* widget1 = page.findChild<QWidget*>("widget1");
        QVERIFY(widget1->width() < widget2->width());
        QCOMPARE(widget2->x(), widget1->width() + 6);

        auto* tap = page.findChild<QPushButton*>("btnTap");
        QVERIFY(tap->width() > 0);
        // The height follows from the width, which is why the width is checked to be above zero
        // first.
        QCOMPARE(tap->height(), tap->width());
        // Positions are fractions of the parent, cut to whole pixels: 74 percent of 205 px is
        // 151.7 and gives 151.
        QCOMPARE(tap->x(), int(74.0 / 100 * delay->width()));
        auto* toggle = page.findChild<QPushButton*>("toggleProcessMode");
        QCOMPARE(toggle->height(), toggle->width());
        QCOMPARE(toggle->height(), int(19.0 / 273 * widget2->height()));
        // The toggle is placed in the page's coordinates, so the right edge of the delay half is
        // moved by the x of widget2. Its centre sits on that edge, within one pixel for rounding.
        const int edge = widget2->x() + delay->width();
        QVERIFY(qAbs(toggle->geometry().center().x() - edge) <= 1);

        // Sections by weight: the dry/wet dial follows the Dry label.
        auto* dryWet = page.findChild<QWidget*>("dialDryWet");
        // The two sections are cut to pixels separately, and the order matters: with a width of
        // 200 they give 14 + 33 = 47, while 23.0 / 95 in one step would give 48.
        QCOMPARE(dryWet->x(), int(7.0 / 95 * reverb->width()) + int(16.0 / 95 * reverb->width()));
        QCOMPARE(dryWet->height(), int(55.0 / 308 * reverb->height()));
        auto* mute = page.findChild<QWidget*>("pushButtonMuteFx");
        QCOMPARE(mute->width(), int(60.0 / 112 * page.findChild<QWidget*>("widget3")->width()));

        // The sliders take their groove from their own width.
        auto* slider = page.findChild<QSlider*>("sliderInput1");
        // The groove is a quarter of the width and is not rounded, so a slider 30 px wide has
        // "width: 7.5px" in its style sheet.
        QVERIFY(slider->styleSheet().contains(QStringLiteral("width: %1px").arg(slider->width() * 0.25)));
        auto* before = page.findChild<QSlider*>("sliderFX");
        // Kept before the resize, to show below that the slider really grew and the second style
        // check is not about the old width.
        const int narrow = before->width();
        // Just the width changes. The groove and the square tap button have to be worked out again
        // on every resize, not once when the page is shown.
        page.resize(1200, 500);
        QTRY_COMPARE(page.width(), 1200);
        QVERIFY(before->width() > narrow);
        QVERIFY(before->styleSheet().contains(QStringLiteral("width: %1px").arg(before->width() * 0.25)));
        QCOMPARE(tap->height(), tap->width());
        QVERIFY(delay->styleSheet().contains(QLatin1String("rgb(22,22,22)")));
        QVERIFY(
            page.findChild<QWidget*>("btnDelayBypass")->styleSheet().contains(QLatin1String("rgba(255, 0, 0, 51)")));
    }
};

DECKHAND_TEST_MAIN(TstZT40_PrivateWidget1)
#include "tst_ZT40_PrivateWidget1.moc"
