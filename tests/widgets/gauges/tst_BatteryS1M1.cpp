/*
 * Checks a battery gauge and its two drawing strategies by painting them and counting pixels, so a
 * test judges what appears on screen. The helpers draw a strategy straight into a 100 x 10 image
 * or render the whole gauge at 900 x 500, and a recording strategy counts the calls the gauge
 * makes. Animation tests fetch the strategy's own QTimer with findChild and let the event loop
 * drive it. Tests that count paints first wait for the window and drain its pending events, or the
 * counter would include the first paints.
 */
#include "support/TestMain.h"
#include "widgets/gauges/BatteryS1M1.h"
#include "widgets/gauges/ContinuousDrawStrategy.h"
#include "widgets/gauges/GaugeTestUtils.h"
#include "widgets/gauges/SegmentedBlinkStrategy.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

namespace {

const QColor kLevel(229, 229, 229);
const QColor kLevelCharging(0, 255, 0);
// The plain and charging fills differ, so a pixel count tells which was drawn. None of these
// colours is black, the backdrop against which the strategy helpers look for drawing.
const BatteryColors kColors{kLevel, kLevelCharging, QColor(132, 132, 132), Qt::white, Qt::white};

// Calls a strategy received, shared so that they outlive the strategy.
struct StrategyLog
{
    int starts = 0;
    int stops = 0;
    int draws = 0;
};

// The gauge takes ownership of a strategy through a unique_ptr, so a test holds on to the shared
// log instead and can read it after the strategy has been replaced.
class RecordingStrategy : public BatteryDrawStrategy
{
public:
    explicit RecordingStrategy(std::shared_ptr<StrategyLog> log) : mLog(std::move(log)) {}
    void drawLevel(QPainter*, const QRectF&, int, int, bool, const BatteryColors&) override { ++mLog->draws; }
    void startCharging() override { ++mLog->starts; }
    void stopCharging() override { ++mLog->stops; }

private:
    std::shared_ptr<StrategyLog> mLog;
};

// Draws the strategy's level into a 100 x 10 rect and returns the fill, one pixel a percent.
int continuousWidth(ContinuousDrawStrategy& strategy, int level, bool charging)
{
    QImage image(100, 10, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    strategy.drawLevel(&painter, QRectF(0, 0, 100, 10), level, 5, charging, kColors);
    // Ending the painter before reading makes sure that all drawing has reached the image.
    painter.end();
    int width = 0;
    // Row 5 runs through the middle of the rect. Each column that isn't black counts as one
    // percent, so level 97 gives 97.
    for (int x = 0; x < 100; ++x)
        width += image.pixelColor(x, 5) != QColor(Qt::black) ? 1 : 0;
    return width;
}

// The lit segments ("1") of a 100 px wide rect with 5 segments and a 0.08 gap ratio.
QString segmentsShown(SegmentedBlinkStrategy& strategy, int level, bool charging)
{
    QImage image(100, 10, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    strategy.drawLevel(&painter, QRectF(0, 0, 100, 10), level, 5, charging, kColors);
    painter.end();
    QString lit;
    // Four gaps of 8 px leave (100 - 32) / 5 = 13.6 px a segment and a pitch of 21.6. The probe is
    // the middle of a segment: for i = 1 it is 21.6 + 6.8 = 28.4, so column 28.
    for (int i = 0; i < 5; ++i)
        lit += image.pixelColor(int(i * 21.6 + 6.8), 5) != QColor(Qt::black) ? '1' : '0';
    return lit;
}

// The gauge in a 900 x 500 widget: the fill runs from x 127.5, 5.1 px a percent, along y 250.
int gaugeFillWidth(BatteryS1M1& gauge, const QColor& color)
{
    const QImage image = render(gauge);
    int width = 0;
    // The range covers the full fill, 127.5 to 637.5, but leaves out the ring's left wall at x 37
    // and the nub at x 715. At normal levels those have the same 229 grey as the fill and would be
    // counted with it.
    for (int x = 100; x < 690; ++x)
        width += sameColor(image.pixelColor(x, 250), color, 2) ? 1 : 0;
    return width;
}

} // namespace

class TstBatteryS1M1 : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndChaining()
    {
        BatteryS1M1 gauge;
        QCOMPARE(gauge.size(), QSize(90, 50));
        // Every setter returns the gauge itself, so the address at the end of the chain must be
        // the gauge's own.
        QCOMPARE(&gauge.setLevel(40).setCharging(false).setFont(QFont()), &gauge);
        // Built with the continuous strategy, parented to the gauge, timer idle.
        auto* strategy = gauge.findChild<ContinuousDrawStrategy*>();
        QVERIFY(strategy);
        QCOMPARE(strategy->findChild<QTimer*>()->interval(), 30);
        QVERIFY(!strategy->findChild<QTimer*>()->isActive());
    }

    void levelIsClamped_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("shown");
        QTest::newRow("above") << 150 << 100;
        QTest::newRow("below") << -3 << 0;
        QTest::newRow("inside") << 57 << 57;
        QTest::newRow("full") << 100 << 100;
    }

    void levelIsClamped()
    {
        QFETCH(int, level);
        QFETCH(int, shown);
        BatteryS1M1 gauge;
        gauge.resize(900, 500);
        gauge.setLevel(level);
        // Two pixels of slack allow for the antialiased ends of the fill. Level 57 must give 5.1 *
        // 57 = 290.7 px, and 150 must give the 510 px of level 100.
        QVERIFY(qAbs(gaugeFillWidth(gauge, kLevel) - 5.1 * shown) <= 2);
    }

    // The rows sit on both sides of each limit: red up to 5, yellow from 6 to 10, grey from 11.
    // Charging overrides both warnings, so 3 and 8 are grey then.
    void outlineColour_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<QColor>("outline");
        QTest::newRow("empty") << 0 << false << QColor(Qt::red);
        QTest::newRow("low") << 5 << false << QColor(Qt::red);
        QTest::newRow("warning from") << 6 << false << QColor(Qt::yellow);
        QTest::newRow("warning to") << 10 << false << QColor(Qt::yellow);
        QTest::newRow("normal") << 11 << false << QColor(229, 229, 229);
        QTest::newRow("charging low") << 3 << true << QColor(229, 229, 229);
        QTest::newRow("charging warning") << 8 << true << QColor(229, 229, 229);
    }

    void outlineColour()
    {
        QFETCH(int, level);
        QFETCH(bool, charging);
        QFETCH(QColor, outline);
        BatteryS1M1 gauge;
        gauge.resize(900, 500);
        gauge.setLevel(level).setCharging(charging);
        const QImage image = render(gauge);
        QVERIFY(sameColor(image.pixelColor(37, 250), outline, 2));         // left wall of the ring
        QVERIFY(sameColor(image.pixelColor(715, 250), outline, 2));        // the nub beyond the body
        QVERIFY(sameColor(image.pixelColor(5, 5), QColor(31, 31, 31), 2)); // background corner
        QVERIFY(sameColor(image.pixelColor(895, 250), QColor(31, 31, 31), 2));
    }

    void unchangedValuesDoNotRepaint()
    {
        BatteryS1M1 gauge;
        gauge.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gauge));
        // The paints caused by showing the window are used up here, so that the counter starts
        // with a gauge at rest.
        flushEvents();
        auto* counter = new PaintCounter(&gauge);
        gauge.setLevel(60);
        QTRY_COMPARE(counter->count, 1);
        gauge.setLevel(60).setLevel(140).setLevel(100).setCharging(false);
        QTRY_COMPARE(counter->count, 2); // 140 and 100 are one change: to 100
        gauge.setLevel(100).setLevel(500).setCharging(false);
        // An unwanted repaint would only be queued at this point. Without running the events the
        // count would still be 2 and the check would prove nothing.
        flushEvents();
        QCOMPARE(counter->count, 2);
    }

    void chargingDrivesTheStrategy()
    {
        BatteryS1M1 gauge;
        auto log = std::make_shared<StrategyLog>();
        gauge.setDrawStrategy(std::make_unique<RecordingStrategy>(log));
        // Only a change of state may reach the strategy: a second start in the middle of charging
        // must not restart it.
        gauge.setCharging(true).setCharging(true);
        QCOMPARE(log->starts, 1);
        gauge.setCharging(false).setCharging(false);
        QCOMPARE(log->stops, 1);
        // A null strategy keeps the present one.
        gauge.setDrawStrategy(nullptr);
        // The one draw arriving in the log shows that the recording strategy is still installed
        // after the null call.
        render(gauge);
        QCOMPARE(log->draws, 1);
    }

    void replacingTheStrategyWhileCharging()
    {
        BatteryS1M1 gauge;
        auto oldLog = std::make_shared<StrategyLog>();
        gauge.setDrawStrategy(std::make_unique<RecordingStrategy>(oldLog));
        gauge.setCharging(true);
        // It is built without a parent because the unique_ptr passed to the gauge has to be its
        // owner.
        auto segmented = std::make_unique<SegmentedBlinkStrategy>(nullptr, 5, 0.08, 500);
        // The timer is looked up before the move empties the unique_ptr. The QPointer turns null
        // if the timer is destroyed, so the later check fails instead of reading a dead object.
        QPointer<QTimer> timer = segmented->findChild<QTimer*>();
        QCOMPARE(&gauge.setDrawStrategy(std::move(segmented)), &gauge);
        QCOMPARE(oldLog->stops, 1);
        // The gauge was charging already, so the new strategy must be started on installation,
        // with no further setCharging call.
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 500);
        gauge.setCharging(false);
        QVERIFY(!timer->isActive());
    }

    void chargingAnimationRepaintsTheGauge()
    {
        BatteryS1M1 gauge;
        gauge.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gauge));
        flushEvents();
        auto* counter = new PaintCounter(&gauge);
        QTimer* timer = gauge.findChild<ContinuousDrawStrategy*>()->findChild<QTimer*>();
        QSignalSpy ticks(timer, &QTimer::timeout);
        gauge.setCharging(true);
        QTRY_VERIFY(ticks.count() >= 3);
        QTRY_VERIFY(counter->count >= 3);
        gauge.setCharging(false);
        QVERIFY(!timer->isActive());
    }

    void chargingFillAndShowFlags()
    {
        BatteryS1M1 gauge;
        gauge.resize(900, 500);
        gauge.setLevel(50);
        render(gauge); // hands the level to the strategy
        // No event loop runs from here on, so the timer can't advance the animation and the fill
        // stays at the 50 just painted.
        gauge.setCharging(true);
        // Charging shows the animated level in the charging colour; neither the icon nor the
        // text is drawn by default.
        QVERIFY(qAbs(gaugeFillWidth(gauge, kLevelCharging) - 5.1 * 50) <= 2);
        const QImage image = render(gauge);
        // Inside the fill rect every pixel is either the charging fill or the background.
        for (int y = 130; y < 370; y += 3) {
            for (int x = 130; x < 636; x += 3) {
                // The bar ends at 127.5 + 5.1 * 50 = 382.5, where its edge blends both colours and
                // matches neither.
                if (x > 378 && x < 388)
                    continue; // the antialiased end of the bar
                const QColor c = image.pixelColor(x, y);
                QVERIFY(sameColor(c, kLevelCharging, 2) || sameColor(c, QColor(31, 31, 31), 2));
            }
        }
        gauge.setCharging(false);
        QVERIFY(qAbs(gaugeFillWidth(gauge, kLevel) - 5.1 * 50) <= 2);
    }

    void continuousAnimationWrapsAfterFull()
    {
        ContinuousDrawStrategy strategy;
        // Drawing while not charging gives the strategy the level from which the animation will
        // start.
        QCOMPARE(continuousWidth(strategy, 97, false), 97);
        QList<int> shown;
        QTimer* timer = strategy.findChild<QTimer*>();
        // Qt calls slots in the order they were connected. The strategy's own slot comes first, so
        // each width is taken after the step of that tick.
        connect(timer, &QTimer::timeout, &strategy, [&] { shown.append(continuousWidth(strategy, 97, true)); });
        int callbacks = 0;
        strategy.setUpdateCallback([&] { ++callbacks; });
        strategy.startCharging();
        QCOMPARE(continuousWidth(strategy, 97, true), 97);
        QTRY_VERIFY(shown.size() >= 6);
        strategy.stopCharging();
        // The level passed in stays 97, yet the drawn one climbs to 100 and starts again at 0.
        QCOMPARE(shown.mid(0, 6), (QList<int>{98, 99, 100, 0, 1, 2}));
        QCOMPARE(callbacks, shown.size());
        QVERIFY(!timer->isActive());
    }

    void continuousChargingBeforeFirstPaintStartsEmpty()
    {
        ContinuousDrawStrategy strategy;
        // Nothing has been drawn yet, so there is no level to start from and the 80 passed in
        // while charging is not used.
        strategy.startCharging();
        QCOMPARE(continuousWidth(strategy, 80, true), 0);
    }

    // While charging, one segment blinks. At 10 it is the one after the lit segment, at 99 it is
    // the last of the five, and at 100 none blinks. Level 5 lights nothing until charging makes
    // the first segment blink.
    void segments_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<QString>("blinkOn");
        QTest::addColumn<QString>("blinkOff");
        QTest::newRow("empty") << 0 << false << "00000"
                               << "00000";
        QTest::newRow("low") << 5 << false << "00000"
                             << "00000";
        QTest::newRow("one") << 10 << false << "10000"
                             << "10000";
        QTest::newRow("two") << 20 << false << "11000"
                             << "11000";
        QTest::newRow("three") << 50 << false << "11100"
                               << "11100";
        QTest::newRow("almost") << 99 << false << "11111"
                                << "11111";
        QTest::newRow("full") << 100 << false << "11111"
                              << "11111";
        QTest::newRow("charging low") << 5 << true << "10000"
                                      << "00000";
        QTest::newRow("charging one") << 10 << true << "11000"
                                      << "10000";
        QTest::newRow("charging almost") << 99 << true << "11111"
                                         << "11110";
        QTest::newRow("charging full") << 100 << true << "11111"
                                       << "11111";
    }

    void segments()
    {
        QFETCH(int, level);
        QFETCH(bool, charging);
        QFETCH(QString, blinkOn);
        QFETCH(QString, blinkOff);
        SegmentedBlinkStrategy strategy(nullptr, 5, 0.08, 10);
        QTimer* timer = strategy.findChild<QTimer*>();
        QCOMPARE(timer->interval(), 10);
        // The timer is started for the rows without charging too: their segments must stay steady
        // because the flag passed to drawLevel is false.
        strategy.startCharging();
        QCOMPARE(segmentsShown(strategy, level, charging), blinkOn);
        QSignalSpy ticks(timer, &QTimer::timeout);
        QVERIFY(ticks.wait());
        strategy.stopCharging();
        const QString afterTicks = segmentsShown(strategy, level, charging);
        // More than one 10 ms tick may pass before the wait returns. Each tick flips the phase, so
        // an odd count means off and an even one means on again.
        QCOMPARE(afterTicks, ticks.count() % 2 ? blinkOff : blinkOn);
    }

    void segmentGeometry()
    {
        SegmentedBlinkStrategy strategy(nullptr, 5, 0.08, 500);
        QImage image(120, 10, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        strategy.drawLevel(&painter, QRectF(10, 0, 100, 10), 100, 5, false, kColors);
        painter.end();
        // Segments 13.6 wide at 0, 21.6, 43.2, 64.8 and 86.4 from the rect's left edge.
        const QList<int> lit{11, 22, 33, 54, 75, 97, 109};
        // The rect starts at x 10, so the first gap lies between 23.6 and 31.6 and holds columns
        // 25 and 29. Columns 5 and 115 lie outside the rect, where nothing may be drawn.
        const QList<int> dark{5, 25, 29, 47, 51, 90, 94, 115};
        for (int x : lit)
            QVERIFY2(image.pixelColor(x, 5) != QColor(Qt::black), qPrintable(QString::number(x)));
        for (int x : dark)
            QVERIFY2(image.pixelColor(x, 5) == QColor(Qt::black), qPrintable(QString::number(x)));
    }
};

DECKHAND_TEST_MAIN(TstBatteryS1M1)
#include "tst_BatteryS1M1.moc"
