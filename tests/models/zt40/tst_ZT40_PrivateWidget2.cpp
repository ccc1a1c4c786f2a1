// The ZT40 ducking window against a DeviceZT40 on the emulated ZT40: the workspace store
// bound to a fresh folder, the window's reports connected to the device object as the
// ZT40 window connects them, and the frames the emulated device records.
#include "support/ListEnds.h"
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "device/DeviceZT40.h"
#include "models/zt40/ZT40_PrivateWidget2.h"
#include "models/r75/R75_PrivateWidget1_1.h"
#include "support/StripBench.h"
#include "widgets/gauges/DialS1M5.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

using Triple = QStringList;
using Frame = EmulatedDevice::Frame;

namespace {
// Order counts, because whole lists are compared. The first eight entries of kDefaultTriples
// follow the same order, one frame per report; the two work states that end that list have no
// frame here. The map value 31 is 1+2+4+8+16, all five sources ticked.
const QList<Frame> kDefaultFrames{{0x7701, -30}, {0x7702, 200}, {0x7703, 16}, {0x7704, 1000},
                                  {0x7707, 0},   {0x7807, 0},   {0x7705, 31}, {0x7706, 31}};
// Each triple is group, attribute and value as text. The work states are 0 although both maps are
// full, because both switches are off.
const QList<Triple> kDefaultTriples{
    {"Ducking", "Threshold", "-30"},      {"Ducking", "Attack", "200"},         {"Ducking", "Reduction", "16"},
    {"Ducking", "Release", "1000"},       {"Ducking", "DuckingSwitchIN1", "0"}, {"Ducking", "DuckingSwitchIN2", "0"},
    {"Ducking", "MapIN1", "31"},          {"Ducking", "MapIN2", "31"},          {"Ducking", "IN1WorkState", "0"},
    {"Ducking", "IN2WorkState", "0"}};
// The position in this list is the bit number in the map value: IN1OTGIN is bit 0 (1) and
// IN1Playback7_8 is bit 4 (16). Reordering the keys breaks mapReportThenClick, which also derives
// the IN2 keys from them.
const QStringList kIn1Keys{"IN1OTGIN", "IN1Playback1_2", "IN1Playback3_4", "IN1Playback5_6", "IN1Playback7_8"};
} // namespace

// Tests that look at storage, reports or frames each build their own Window, so no values carry
// over between them. The scale, language and layout tests use a bare widget with no bench.
class TstZT40_PrivateWidget2 : public QObject
{
    Q_OBJECT

    // The window as the ZT40 window's page builder sets it up.
    struct Window
    {
        // Declared before the window so that it is destroyed after it: members go in reverse
        // order, and the window is observed, recorded and connected through this bench.
        StripBench bench;
        std::unique_ptr<ZT40_PrivateWidget2> window;

        Window()
        {
            bench.bind();
            // qFatal ends the whole run. A QVERIFY here would merely return from the constructor,
            // and the test body would carry on without a device.
            if (!bench.startDevice(EmulatedModel::ZT40))
                qFatal("no emulated device");
            window = std::make_unique<ZT40_PrivateWidget2>(nullptr, QString());
            // This name is the group that the stored values and the recorded triples carry, so it
            // has to match the "Ducking" used in the lookups and expectations.
            window->setName(QStringLiteral("Ducking"));
            window->setFont(GlobalFont::font());
            bench.observe({window.get()});
            bench.record(window.get());
            bench.connectToDevice(window.get(), "in_Ducking_attributeChanged");
        }
        QPushButton* button(const QString& name) { return window->findChild<QPushButton*>(name); }
        // Reading consumes the frames: a second call returns just what was sent after the first.
        // Recorded triples, in contrast, pile up until clearTriples().
        QList<Frame> frames() { return bench.framesSinceLastCheck(); }
        // Comparing as text keeps the stored form visible: a switch set through its setter reads
        // "1", while a clicked one reads "true".
        QString stored(const QString& key) { return bench.stored("Ducking", key).toString(); }
        // Loads the workspace and forgets what the load sent.
        void loadQuietly()
        {
            bench.load();
            // The result is dropped on purpose; the call is made to consume the frames of the
            // load, so that the next check starts empty.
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
        QCOMPARE(w.bench.triples(), kDefaultTriples);
        // The load leaves this flag set in the group. markedGroupKeepsItsValues presets the same
        // flag to have existing values kept instead of replaced by defaults.
        QCOMPARE(w.bench.stored("Ducking", "Ducking").toBool(), true);
        QCOMPARE(w.stored("ChannelName"), QStringLiteral("IN 1+2"));
        QCOMPARE(w.stored("DuckingSwitchIN2"), QStringLiteral("0"));
        QCOMPARE(w.bench.stored("Ducking", "Release").toDouble(), 1000.0);
        for (const char* key : {"IN1OTGIN", "IN2OTGIN", "IN1Playback7_8", "IN2Playback7_8"})
            QVERIFY2(w.bench.stored("Ducking", key).toBool(), key);
        QCOMPARE(w.window->tile()->channelName(), QStringLiteral("IN 1+2"));
        QVERIFY(w.button("playback5_6IN2")->isChecked());
        QVERIFY(!w.button("buttonSwitchIN1")->isChecked());

        // Reopening the workspace reports every value again.
        w.bench.clearTriples();
        // Nothing has changed since the first load, yet the full frame list is expected again, so
        // a load must not be filtered by the comparison that suppresses repeated values elsewhere.
        w.bench.load();
        QCOMPARE(w.bench.triples(), kDefaultTriples);
        QCOMPARE(w.frames(), kDefaultFrames);
    }

    void markedGroupKeepsItsValues()
    {
        Window w;
        w.bench.preset("Ducking", "Ducking", true);
        w.bench.preset("Ducking", "Attack", 450);
        // The switch is preset as the text "true" and must be understood as on. After the load it
        // is stored as "1", which the last check of this test pins.
        w.bench.preset("Ducking", "DuckingSwitchIN2", "true");
        w.bench.preset("Ducking", "IN2Playback3_4", "true");
        w.bench.load();
        const QList<Frame> frames = w.frames();
        QVERIFY(frames.contains(Frame{0x7702, 450}));
        QVERIFY(frames.contains(Frame{0x7807, 1}));
        // Missing ticks read as not ducked.
        QVERIFY(frames.contains(Frame{0x7705, 0}));
        // Playback 3/4 is the one IN2 source preset, at bit 2, giving 4. With the IN2 switch on
        // and a map that is not zero, the IN2 work state becomes 1.
        QVERIFY(frames.contains(Frame{0x7706, 4}));
        QVERIFY(w.bench.triples().contains(Triple{"Ducking", "IN2WorkState", "1"}));
        QCOMPARE(int(w.window->dial(DuckingWindowBase::Attack)->getValue()), 450);
        QVERIFY(w.button("buttonSwitchIN2")->isChecked());
        QCOMPARE(w.stored("DuckingSwitchIN2"), QStringLiteral("1"));
    }

    // The strip's DUCKING On right after a fresh load and the device's answers to the
    // sync: only the switch reaches the device.
    void stripOnSendsOnlyTheSwitch()
    {
        Window w;
        w.loadQuietly();
        // These four values all differ from the loaded defaults. Each setter has to record its
        // value as already known to the device, otherwise the switch change below would send them
        // along.
        w.window->setThreshold(-20, false);
        w.window->setRelease(500, false);
        w.window->setMapIN1(5, false);
        w.window->setMapIN2(0, false);
        w.window->setDuckingSwitchIN2(true, false, true);
        QVERIFY(w.bench.expectNothingSent());
        // The IN2 setter call above announces a work state even though it sends no frame, so the
        // record is emptied before the call under test.
        w.bench.clearTriples();
        w.window->setDuckingSwitchIN1(true, true, true);
        QCOMPARE(w.frames(), (QList<Frame>{{0x7707, 1}}));
        // IN2WorkState stays 0 although its switch is on, because its map was reported as 0; IN1
        // has map 5 and becomes 1. The closing IN1WorkState is also the single triple that a
        // repeated On produces.
        QCOMPARE(w.bench.triples(), (QList<Triple>{{"Ducking", "DuckingSwitchIN1", "1"},
                                                   {"Ducking", "IN1WorkState", "1"},
                                                   {"Ducking", "IN2WorkState", "0"},
                                                   {"Ducking", "IN1WorkState", "1"}}));
        QVERIFY(w.button("buttonSwitchIN1")->isChecked());
        QCOMPARE(w.stored("DuckingSwitchIN1"), QStringLiteral("1"));
        // The same On again sends nothing and announces the work state only.
        w.bench.clearTriples();
        w.window->setDuckingSwitchIN1(true, true, true);
        QVERIFY(w.bench.expectNothingSent());
        QCOMPARE(w.bench.triples(), (QList<Triple>{{"Ducking", "IN1WorkState", "1"}}));
    }

    void switchReportFromDeviceIsNotEchoed()
    {
        Window w;
        w.loadQuietly();
        // The second argument is false, so neither a switch triple nor a frame appears; the third
        // being true still announces the work state. That state is 1 because the IN2 map is still
        // the full 31.
        w.window->setDuckingSwitchIN2(true, false, true);
        QVERIFY(w.bench.expectNothingSent());
        QCOMPARE(w.bench.triples(), (QList<Triple>{{"Ducking", "IN2WorkState", "1"}}));
        QVERIFY(w.button("buttonSwitchIN2")->isChecked());
        QCOMPARE(w.stored("DuckingSwitchIN2"), QStringLiteral("1"));
        // The next user change does not resend the switch.
        w.button("IN2OTG")->click();
        // Clearing bit 0 takes the map from 31 to 30. A frame for 0x7807 here would mean the
        // reported switch state had not been remembered as the device's own.
        QCOMPARE(w.frames(), (QList<Frame>{{0x7706, 30}}));
    }

    void userClicksInTheMap()
    {
        Window w;
        w.loadQuietly();
        w.button("IN1OTG")->click();
        QCOMPARE(w.stored("IN1OTGIN"), QStringLiteral("false"));
        // The map drops from 31 to 30 and is still not empty, but the work state is 0 because the
        // IN1 switch is off.
        QCOMPARE(w.bench.triples(), (QList<Triple>{{"Ducking", "MapIN1", "30"}, {"Ducking", "IN1WorkState", "0"}}));
        QCOMPARE(w.frames(), (QList<Frame>{{0x7705, 30}}));

        // With the switch on, clearing the last ducked source ends the work state.
        w.button("buttonSwitchIN1")->click();
        QCOMPARE(w.frames(), (QList<Frame>{{0x7707, 1}}));
        QCOMPARE(w.stored("DuckingSwitchIN1"), QStringLiteral("true"));
        w.bench.clearTriples();
        for (const char* name : {"playback1_2IN1", "playback3_4IN1", "playback5_6IN1", "playback7_8IN1"})
            w.button(name)->click();
        // Starting from 30, the clicks clear bits 1 to 4 in turn: 30-2=28, 28-4=24, 24-8=16,
        // 16-16=0. Each click sends the whole map, not the changed bit.
        QCOMPARE(w.frames(), (QList<Frame>{{0x7705, 28}, {0x7705, 24}, {0x7705, 16}, {0x7705, 0}}));
        const QList<Triple> triples = w.bench.triples();
        QCOMPARE(triples.mid(triples.size() - 2),
                 (QList<Triple>{{"Ducking", "MapIN1", "0"}, {"Ducking", "IN1WorkState", "0"}}));
        // Map clicks on IN1 must report IN1 attributes alone. The switch click is not covered,
        // since its triples were cleared before the loop.
        for (const Triple& t : triples)
            QVERIFY2(!t.at(1).contains(QLatin1String("IN2")), qPrintable(t.join(',')));
    }

    // A map report shows the device's map and stores it, so the next click builds on it.
    void mapReportThenClick_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<unsigned>("report");
        QTest::addColumn<int>("clickedRow");
        QTest::addColumn<int>("sentMask");
        // 5 is binary 101, OTG IN and Playback 3/4. Switching on row 1 adds 2 and gives 7; in the
        // next row, switching off row 0 takes away 1 and leaves 4.
        QTest::newRow("IN1 5, Playback 1/2 on") << 0 << 5u << 1 << 7;
        QTest::newRow("IN1 5, OTG IN off") << 0 << 5u << 0 << 4;
        QTest::newRow("IN2 0, Playback 7/8 on") << 1 << 0u << 4 << 16;
        // 0xE2 is binary 11100010. The low five bits hold 2, so clicking row 0 gives 3; if the
        // upper bits were kept, the frame would carry 0xE3.
        QTest::newRow("IN2 high bits ignored") << 1 << 0xE2u << 0 << 3;
    }
    void mapReportThenClick()
    {
        QFETCH(int, input);
        QFETCH(unsigned, report);
        QFETCH(int, clickedRow);
        QFETCH(int, sentMask);
        Window w;
        w.loadQuietly();
        if (input == 0)
            w.window->setMapIN1(report, false);
        else
            w.window->setMapIN2(report, false);
        QVERIFY(w.bench.expectNothingSent());
        QVERIFY(w.bench.triples().isEmpty());
        for (int row = 0; row < ZT40_PrivateWidget2::kSourceCount; ++row) {
            const bool on = (report >> row) & 1u;
            QCOMPARE(w.window->mapButton(row, input)->isChecked(), on);
            // mid(3) cuts the "IN1" prefix, so for input 1 and row 1 the key becomes
            // "IN2Playback1_2".
            const QString key = QStringLiteral("IN%1").arg(input + 1) + kIn1Keys.at(row).mid(3);
            QCOMPARE(w.stored(key), on ? QStringLiteral("true") : QStringLiteral("false"));
        }
        // The other input keeps its map.
        QVERIFY(w.window->mapButton(0, 1 - input)->isChecked());

        // The click toggles one bit of the reported map. Had the report only changed the buttons,
        // the first data row would send 31-2=29 instead of 7.
        w.window->mapButton(clickedRow, input)->click();
        const int address = input == 0 ? 0x7705 : 0x7706;
        QCOMPARE(w.frames(), (QList<Frame>{{quint16(address), sentMask}}));
    }

    void mapSetterWithNotifyStoresAndPushes()
    {
        Window w;
        w.loadQuietly();
        // Turns the switch on without a report or an announcement. It is needed for the work state
        // of 1 expected at the end, since map 5 alone would leave it at 0.
        w.window->setDuckingSwitchIN1(true, false, false);
        w.window->setMapIN1(5, true);
        const QList<Frame> frames = w.frames();
        QVERIFY(!frames.isEmpty());
        // Only the last frame is pinned to the map, so other frames may come before it.
        QCOMPARE(frames.last(), (Frame{0x7705, 5}));
        QCOMPARE(w.stored("IN1Playback1_2"), QStringLiteral("false"));
        QCOMPARE(lastOf(w.bench.triples()), (Triple{"Ducking", "IN1WorkState", "1"}));
    }

    // Dial reports move the dial (clamped), store what it shows and send nothing; the
    // user's next move compares against the reported value.
    void dialReportThenUserMove_data()
    {
        QTest::addColumn<int>("dial");
        QTest::addColumn<float>("report");
        QTest::addColumn<float>("shown");
        QTest::addColumn<float>("userValue");
        QTest::addColumn<int>("address");
        // The shown column is the report after clamping: -70 becomes -60 here, and 45 becomes 30
        // for Reduction. The user value must differ from the shown one, or the second move would
        // send nothing.
        QTest::newRow("Threshold below range") << int(DuckingWindowBase::Threshold) << -70.f << -60.f << -59.f << 0x7701;
        QTest::newRow("Attack") << int(DuckingWindowBase::Attack) << 300.f << 300.f << 250.f << 0x7702;
        QTest::newRow("Reduction above range") << int(DuckingWindowBase::Reduction) << 45.f << 30.f << 29.f << 0x7703;
        QTest::newRow("Release") << int(DuckingWindowBase::Release) << 10.f << 10.f << 60.f << 0x7704;
    }
    void dialReportThenUserMove()
    {
        QFETCH(int, dial);
        QFETCH(float, report);
        QFETCH(float, shown);
        QFETCH(float, userValue);
        QFETCH(int, address);
        Window w;
        w.loadQuietly();
        const auto index = DuckingWindowBase::DialIndex(dial);
        using Setter = void (ZT40_PrivateWidget2::*)(float, bool);
        // The table is indexed with the dial number from the data row, so its order must match the
        // DialIndex values.
        const Setter setters[] = {&ZT40_PrivateWidget2::setThreshold, &ZT40_PrivateWidget2::setAttack,
                                  &ZT40_PrivateWidget2::setReduction, &ZT40_PrivateWidget2::setRelease};
        (w.window.get()->*setters[dial])(report, false);
        DialS1M5* control = w.window->dial(index);
        QCOMPARE(control->getValue(), shown);
        // Drops the "Dial" prefix of the object name to get the storage key, for example
        // "DialRelease" gives "Release".
        const QString key = control->objectName().mid(4);
        QCOMPARE(w.bench.stored("Ducking", key).toDouble(), double(shown));
        QVERIFY(w.bench.expectNothingSent());
        QVERIFY(w.bench.triples().isEmpty());

        // The user lands on the reported value: nothing to send; elsewhere: sent.
        emit control->valueChanged(shown);
        QVERIFY(w.bench.expectNothingSent());
        emit control->valueChanged(userValue);
        QCOMPARE(w.frames(), (QList<Frame>{{quint16(address), int(userValue)}}));
        QCOMPARE(w.bench.triples(), (QList<Triple>{{"Ducking", key, QString::number(double(userValue))}}));
    }

    void attackMoveReachesDevice()
    {
        Window w;
        w.loadQuietly();
        // 250 differs from the loaded default of 200; emitting 200 would be taken as no change.
        emit w.window->dial(DuckingWindowBase::Attack)->valueChanged(250);
        QCOMPARE(w.stored("Attack"), QStringLiteral("250"));
        QCOMPARE(w.frames(), (QList<Frame>{{0x7702, 250}}));
        QCOMPARE(w.bench.triples(), (QList<Triple>{{"Ducking", "Attack", "250"}}));
    }

    void sizeFollowsScale_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QSize>("size");
        // 531 * 1.5 is 796.5 and is cut to 796, not rounded up; 416 * 1.5 is exactly 624.
        QTest::newRow("1.5") << 1.5 << QSize(796, 624);
        QTest::newRow("1.0") << 1.0 << QSize(531, 416);
    }
    void sizeFollowsScale()
    {
        QFETCH(double, factor);
        QFETCH(QSize, size);
        ZT40_PrivateWidget2 window(nullptr, QStringLiteral("Ducking"));
        window.setScaleFactor(factor);
        QCOMPARE(window.minimumSize(), size);
        QCOMPARE(window.size(), size);
    }

    void languageTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("mapTitle");
        QTest::addColumn<QString>("reduction");
        QTest::newRow("Chinese") << "Chinese" << QStringLiteral("闪避映射") << QStringLiteral("闪避量");
        QTest::newRow("English") << "English" << "Ducking Map" << "Reduction";
        QTest::newRow("other value") << "French" << "Ducking Map" << "Reduction";
    }
    void languageTexts()
    {
        QFETCH(QString, language);
        ZT40_PrivateWidget2 window(nullptr, QStringLiteral("Ducking"));
        // Chinese is set first so that "nothing changes" can be told apart from a fall back to
        // English.
        if (language == QLatin1String("French"))
            window.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("Chinese"));
        window.appSettingChanged(QString(), QStringLiteral("Language"), language);
        auto text = [&](const char* name) { return window.findChild<QLabel*>(name)->text(); };
        if (language == QLatin1String("French")) {
            // An unknown language changes nothing.
            QCOMPARE(text("labelTitle_2"), QStringLiteral("闪避映射"));
            return;
        }
        QTEST(text("labelTitle_2"), "mapTitle");
        QTEST(text("DialReductionT"), "reduction");
        // These texts are expected to be the same in Chinese and English.
        QCOMPARE(text("labelTitle"), QStringLiteral("Ducking"));
        QCOMPARE(text("labelpb34"), QStringLiteral("Playback 3/4"));
        QCOMPARE(text("labelOTG"), QStringLiteral("OTG IN"));
        QCOMPARE(text("labelIN2"), QStringLiteral("IN2"));
        QCOMPARE(text("DialAttackR"), QStringLiteral("1000ms"));
    }

    void layoutAtScale()
    {
        ZT40_PrivateWidget2 window(nullptr, QStringLiteral("Ducking"));
        window.setFont(GlobalFont::font());
        window.setScaleFactor(1.5);
        window.show();
        // The sizes checked below come from the layout of a shown window, so the test waits for
        // exposure first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* dials = window.findChild<QWidget*>("widgetDials");
        const int d = int(dials->width() * 0.1);
        // Retries because the layout may settle only after further events. The plain comparisons
        // that follow rely on this one having passed.
        QTRY_COMPARE(window.mapButton(2, 1)->size(), QSize(d, d));
        // Both steps cut to whole pixels: d is a tenth of the dial area's width, and the switch is
        // 80 % of that already shortened d.
        QCOMPARE(window.switchButton(0)->size(), QSize(int(d * 0.8), int(d * 0.8)));
        // Each dial block's dial is 80 % of the block wide, centred.
        auto* block = window.findChild<QWidget*>("widgetRelease");
        auto* dial = window.findChild<QWidget*>("DialRelease");
        QCOMPARE(dial->width(), int(block->width() / 100.0 * 80));
        // One pixel of tolerance absorbs the integer halving of the block width and of the dial's
        // centre.
        QVERIFY(qAbs(dial->geometry().center().x() - block->width() / 2) <= 1);
        auto* left = window.findChild<QLabel*>("DialReleaseL");
        QVERIFY(left->alignment() & Qt::AlignLeft);
        QVERIFY(window.findChild<QLabel*>("DialReleaseR")->alignment() & Qt::AlignRight);
    }
};

// The moc include after this is required because a Q_OBJECT class is defined in a source file;
// without it the class's meta-object code would be missing at link time.
DECKHAND_TEST_MAIN(TstZT40_PrivateWidget2)
#include "tst_ZT40_PrivateWidget2.moc"
