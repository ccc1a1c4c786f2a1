// The R75 ducking window against a DeviceR75 on the emulated R75: the workspace store
// bound to a fresh folder, the window's reports connected to the device object as the
// R75 window connects them, and the frames the emulated device records.
#include "support/ListEnds.h"
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "device/DeviceR75.h"
#include "models/r75/R75_PrivateWidget1.h"
#include "models/r75/R75_PrivateWidget1_1.h"
#include "support/StripBench.h"
#include "widgets/gauges/DialS1M5.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <memory>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;

namespace {
// The list is compared as a whole, so the order counts as well as the values: the switch (0x4307)
// goes out before the two source maps (0x4305 and 0x4306).
const QList<Frame> kDefaultFrames{{0x4301, -30}, {0x4302, 200}, {0x4303, 16}, {0x4304, 1000},
                                  {0x4307, 0},   {0x4305, 255}, {0x4306, 255}};
// IN1AUX has to stay first, because untickingSourcesOfIn1 clicks it on its own and then loops from
// index 1. The eight buttons stand for the eight bits of the IN 1 map, 255 when all are ticked.
const QStringList kIn1Buttons{"IN1AUX",          "IN1BT",          "IN1OTG",         "playback1_2IN1",
                              "playback3_4IN1",  "playback5_6IN1", "playback7_8IN1", "playback9_10IN1"};
} // namespace

// Drives the ducking window from its three sides, the workspace store, the user's controls and the
// device, and checks what reaches the other sides. Most of the device tests start from a Window,
// whose bench holds the store and the emulated device and records reports as name, attribute and
// value triples. A change made in the window should show up as a triple, as a stored value and,
// where the device needs it, as a frame. Triples pile up until they are cleared, while frames are
// counted from the last check, so the place of those calls decides what a comparison covers. The
// tests for size, language and dragging use a bare window without a bench.
class TstR75_PrivateWidget1 : public QObject
{
    Q_OBJECT

    // The window as the R75 window's page builder sets it up.
    struct Window
    {
        // Declared before the window so that it is destroyed after it: members go in reverse
        // order, and the window is connected to the bench's device until its end.
        StripBench bench;
        std::unique_ptr<R75_PrivateWidget1> window;

        Window()
        {
            // The store is bound and the device started before the window exists. The window gets
            // its name before recording begins, since the name is the first part of the triples
            // compared below.
            bench.bind();
            if (!bench.startDevice())
                qFatal("no emulated device");
            window = std::make_unique<R75_PrivateWidget1>(nullptr, QString());
            window->setName(QStringLiteral("Ducking"));
            window->setFont(GlobalFont::font());
            bench.observe({window.get()});
            bench.record(window.get());
            bench.connectToDevice(window.get(), "in_Others_attributeChanged");
        }
        // Gives null for an unknown object name, and the callers use the result unchecked, so
        // renaming a button in the window crashes the test instead of failing a comparison.
        QPushButton* button(const QString& name) { return window->findChild<QPushButton*>(name); }
        // Reading also moves the mark: a second call returns just what was sent after the first
        // one. Keep the result in a variable when it is needed for several checks.
        QList<Frame> frames() { return bench.framesSinceLastCheck(); }
        // Loads the workspace and forgets what the load sent.
        void loadQuietly()
        {
            bench.load();
            // Called for its side effect; the frames of the load are dropped so that the next
            // check starts empty.
            frames();
            bench.clearTriples();
        }
    };

private slots:
    void firstLoadWritesDefaultsAndSendsEverything()
    {
        Window w;
        w.bench.load();
        QCOMPARE(w.frames(), kDefaultFrames);
        // The first seven triples match the seven frames in order. The two work states come last,
        // have no frame of their own, and are 0 although both maps are full, because the switch is
        // off.
        const QList<Triple> expected{
            {"Ducking", "Threshold", "-30"},   {"Ducking", "Attack", "200"},       {"Ducking", "Reduction", "16"},
            {"Ducking", "Release", "1000"},    {"Ducking", "DuckingSwitch", "0"},  {"Ducking", "MapIN1", "255"},
            {"Ducking", "MapIN2", "255"},      {"Ducking", "IN1WorkState", "0"},   {"Ducking", "IN2WorkState", "0"}};
        QCOMPARE(w.bench.triples(), expected);
        // The key with the group's own name is the marker that tells later loads that the defaults
        // have been written.
        QCOMPARE(w.bench.stored("Ducking", "Ducking").toBool(), true);
        QCOMPARE(w.bench.stored("Ducking", "ChannelName").toString(), QStringLiteral("IN 1+2"));
        QCOMPARE(w.bench.stored("Ducking", "DuckingSwitch").toString(), QStringLiteral("0"));
        QCOMPARE(w.bench.stored("Ducking", "Attack").toDouble(), 200.0);
        QCOMPARE(w.bench.stored("Ducking", "Release").toDouble(), 1000.0);
        for (const char* key : {"IN1AUX", "IN2AUX", "IN1OTGIN", "IN2OTGIN", "IN1Playback9_10", "IN2Playback9_10"})
            QVERIFY2(w.bench.stored("Ducking", key).toBool(), key);
        QCOMPARE(w.window->tile()->channelName(), QStringLiteral("IN 1+2"));
        QVERIFY(w.button("IN2BT")->isChecked());

        // Reopening the workspace reports every value again.
        w.bench.clearTriples();
        // Nothing has changed since the first load, yet the full set of frames is expected again:
        // a load must bring the device up to date and not just send differences.
        w.bench.load();
        QCOMPARE(w.frames(), kDefaultFrames);
    }

    void groupWithoutMarkerGetsDefaults_data()
    {
        QTest::addColumn<bool>("marker");
        QTest::addColumn<int>("mapIn1");
        // Stored before the group had its marker (the window bound but not yet loaded): the
        // values stay, and only the missing ones get their defaults (IN 1 ducks all but AUX).
        QTest::newRow("values without the marker are kept") << false << 254;
        // IN1AUX is stored as false and the seven other ticks are missing, so with the marker
        // present no bit is set and the map is 0. Without it the seven get their default true: 255
        // - 1 = 254.
        QTest::newRow("a marked group keeps its values") << true << 0;
    }
    void groupWithoutMarkerGetsDefaults()
    {
        QFETCH(bool, marker);
        QFETCH(int, mapIn1);
        const int attack = 450;
        Window w;
        // The presets go in after the window is bound but before the load, so that the load is
        // what decides between keeping values and filling in defaults.
        w.bench.preset("Ducking", "Attack", 450);
        w.bench.preset("Ducking", "IN1AUX", false);
        if (marker)
            w.bench.preset("Ducking", "Ducking", true);
        w.bench.load();
        const QList<Frame> frames = w.frames();
        // Looks for single frames and not for the whole list, since the load also sends the values
        // that this test does not set.
        QVERIFY(frames.contains(Frame{0x4302, attack}));
        // A marked group reads its missing ticks as false.
        QVERIFY(frames.contains(Frame{0x4305, mapIn1}));
        QCOMPARE(w.bench.stored("Ducking", "Attack").toInt(), attack);
        QCOMPARE(int(w.window->dial(DuckingWindowBase::Attack)->getValue()), attack);
    }

    void untickingSourcesOfIn1()
    {
        Window w;
        w.loadQuietly();
        // The switch goes on first. With it off the work state would stay 0 and the change to 1
        // checked below could not be seen.
        w.button("buttonSwitch")->click();
        QCOMPARE(w.frames(), (QList<Frame>{{0x4307, 1}}));
        QCOMPARE(w.bench.stored("Ducking", "DuckingSwitch").toString(), QStringLiteral("true"));
        w.bench.clearTriples();

        w.button("IN1AUX")->click();
        QCOMPARE(w.bench.stored("Ducking", "IN1AUX").toString(), QStringLiteral("false"));
        // IN1AUX is bit 0 of the map, so 255 becomes 254. The work state is 1 because the switch
        // is on and sources are still ticked.
        QCOMPARE(w.bench.triples(), (QList<Triple>{{"Ducking", "MapIN1", "254"}, {"Ducking", "IN1WorkState", "1"}}));
        QCOMPARE(w.frames(), (QList<Frame>{{0x4305, 254}}));

        // Seven more clicks give seven frames, one for each click, and the last one carries an
        // empty map. With no source left the work state falls back to 0 even though the switch is
        // still on.
        for (int i = 1; i < kIn1Buttons.size(); ++i)
            w.button(kIn1Buttons.at(i))->click();
        const QList<Frame> frames = w.frames();
        QCOMPARE(frames.size(), 7);
        QCOMPARE(frames.last(), (Frame{0x4305, 0}));
        const QList<Triple> triples = w.bench.triples();
        QCOMPARE(lastOf(triples), (Triple{"Ducking", "IN1WorkState", "0"}));
        // The two inputs are independent: neither the map nor the work state of IN 2 may be
        // reported while sources of IN 1 change.
        for (const Triple& t : triples)
            QVERIFY2(!t.at(1).contains(QLatin1String("IN2")), qPrintable(t.join(',')));
    }

    void switchFromStripAndFromDevice()
    {
        Window w;
        w.loadQuietly();
        // A strip's "On": the switch is sent and both work states follow twice.
        w.window->setDuckingSwitch(true, true, true);
        QCOMPARE(w.bench.triples(),
                 (QList<Triple>{{"Ducking", "DuckingSwitch", "1"},
                                {"Ducking", "IN1WorkState", "1"},
                                {"Ducking", "IN2WorkState", "1"},
                                {"Ducking", "IN1WorkState", "1"},
                                {"Ducking", "IN2WorkState", "1"}}));
        w.bench.clearTriples();
        // The same call again finds the switch already on, so the switch is not reported and the
        // work states follow once instead of twice.
        w.window->setDuckingSwitch(true, true, true);
        QCOMPARE(w.bench.triples(),
                 (QList<Triple>{{"Ducking", "IN1WorkState", "1"}, {"Ducking", "IN2WorkState", "1"}}));
        // The frames were not read after the first call, so this single frame covers both calls
        // and shows that the repeat sent nothing.
        QCOMPARE(w.frames(), (QList<Frame>{{0x4307, 1}}));

        // The device turns it off: no frame, only the work states; the button follows.
        w.bench.clearTriples();
        // With the second argument false the switch itself is not reported, which keeps a change
        // that came from the device from being sent back to it.
        w.window->setDuckingSwitch(false, false, true);
        QVERIFY(w.bench.expectNothingSent());
        QCOMPARE(w.bench.triples(),
                 (QList<Triple>{{"Ducking", "IN1WorkState", "0"}, {"Ducking", "IN2WorkState", "0"}}));
        QVERIFY(!w.button("buttonSwitch")->isChecked());
        QCOMPARE(w.bench.stored("Ducking", "DuckingSwitch").toString(), QStringLiteral("0"));
        // The next user change does not resend the switch.
        w.button("IN2BT")->click();
        // IN2BT is bit 1 of its map: 255 - 2 = 253. A single frame also shows that the window's
        // record of the switch agrees with the device.
        QCOMPARE(w.frames(), (QList<Frame>{{0x4306, 253}}));
    }

    void dialMovesAreReportedBothWays()
    {
        Window w;
        w.loadQuietly();
        DialS1M5* threshold = w.window->dial(DuckingWindowBase::Threshold);
        // The signal is emitted directly, so the test does not depend on mouse geometry. Going to
        // -29 and back to -30 must give two frames, although -30 is the value that was loaded.
        emit threshold->valueChanged(-29);
        emit threshold->valueChanged(-30);
        QCOMPARE(w.frames(), (QList<Frame>{{0x4301, -29}, {0x4301, -30}}));
        QCOMPARE(w.bench.stored("Ducking", "Threshold").toString(), QStringLiteral("-30"));
        w.bench.clearTriples();
        // The other direction: a value arriving from the widget list that equals the current one
        // must not be reported again, or the two sides could keep answering each other.
        w.window->in_mWidgetListAll_attributeChanged(QString(), QStringLiteral("Threshold"), QStringLiteral("-30"));
        QVERIFY(w.bench.triples().isEmpty());
    }

    void hiddenPlaybackRowsStillCount()
    {
        Window w;
        // The rows are hidden before the load, and both maps must still be 255. Visibility is a
        // matter of layout and takes no source out of the map.
        w.window->setExtraPlaybackRowsVisible(false);
        w.bench.load();
        const QList<Frame> frames = w.frames();
        QVERIFY(frames.contains(Frame{0x4305, 255}));
        QVERIFY(frames.contains(Frame{0x4306, 255}));
        QVERIFY(w.button("playback3_4IN1")->isHidden());
        QVERIFY(!w.button("playback1_2IN1")->isHidden());
        QVERIFY(w.window->findChild<QLabel*>("labelpb910")->isHidden());
    }

    void minimumSizeFollowsScale()
    {
        R75_PrivateWidget1 window(nullptr, QStringLiteral("Ducking"));
        window.setScaleFactor(1.5);
        QCOMPARE(window.minimumSize(), QSize(796, 624));
        // The window must take the scaled size itself, not just accept it as a lower limit, as
        // nothing here resizes it.
        QCOMPARE(window.size(), QSize(796, 624));
    }

    void languageTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("mapTitle");
        QTest::addColumn<QString>("bluetooth");
        QTest::addColumn<QString>("threshold");
        QTest::newRow("Chinese") << "Chinese" << QStringLiteral("闪避映射") << QStringLiteral("蓝牙")
                                 << QStringLiteral("闪避阈值");
        QTest::newRow("English") << "English" << "Ducking Map" << "BT" << "Threshold";
        // A language the window has no texts for shows the English ones.
        QTest::newRow("other value") << "French" << "Ducking Map" << "BT" << "Threshold";
    }
    void languageTexts()
    {
        QFETCH(QString, language);
        R75_PrivateWidget1 window(nullptr, QStringLiteral("Ducking"));
        window.appSettingChanged(QString(), QStringLiteral("Language"), language);
        auto text = [&](const char* name) { return window.findChild<QLabel*>(name)->text(); };
        QTEST(text("labelTitle_2"), "mapTitle");
        QTEST(text("labelBT"), "bluetooth");
        QTEST(text("DialThresholdT"), "threshold");
        // The title and the scale mark are the same in all three rows, so switching language must
        // not touch them.
        QCOMPARE(text("labelTitle"), QStringLiteral("Ducking"));
        QCOMPARE(text("DialThresholdL"), QStringLiteral("-60dB"));
        if (language != QLatin1String("French"))
            QCOMPARE(text("labelOTG"), QStringLiteral("OTG"));
    }

    void dragMovesOnlyFromTopBar()
    {
        R75_PrivateWidget1 window(nullptr, QStringLiteral("Ducking"));
        window.setScaleFactor(1.0);
        window.move(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Read once the window is exposed, since showing it may shift it from the place asked for;
        // the checks below are relative to this point.
        const QPoint start = window.pos();
        auto* top = window.findChild<QWidget*>("widgetTop");
        auto* dials = window.findChild<QWidget*>("widgetDials");
        // Sends the press to the window itself with the position translated from the centre of the
        // given child. The window has to work out from the position alone which area was pressed.
        auto press = [&](QWidget* on) {
            const QPointF local = window.mapFromGlobal(on->mapToGlobal(QPointF(on->width() / 2.0, on->height() / 2.0)));
            QMouseEvent event(QEvent::MouseButtonPress, local, window.mapToGlobal(local), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&window, &event);
        };
        press(dials);
        // The press decides whether a drag may start, so it has to come before dragWindow. After a
        // press on the dials the offset is ignored; after one on the top bar it is applied in
        // full.
        window.dragWindow(QPointF(40, 30));
        QCOMPARE(window.pos(), start);
        press(top);
        window.dragWindow(QPointF(40, 30));
        QCOMPARE(window.pos(), start + QPoint(40, 30));
    }

    void tileInsideWindowEmitsNothing()
    {
        Window w;
        w.loadQuietly();
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        auto* field = w.window->tile()->findChild<QLineEdit*>("lineEdit");
        // Inside the ducking window the tile's name field is disabled. The click and the typing
        // that follow must therefore change no name, report nothing and send no frame.
        QVERIFY(!field->isEnabled());
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, "xyz");
        QVERIFY2(w.bench.triples().isEmpty(), qPrintable(w.bench.triples().value(0).join(',')));
        QVERIFY(w.bench.expectNothingSent());
        QCOMPARE(w.window->tile()->channelName(), QStringLiteral("IN 1+2"));
    }
};

DECKHAND_TEST_MAIN(TstR75_PrivateWidget1)
#include "tst_R75_PrivateWidget1.moc"
