/*
 * Draws a CircleS1M1 into an image and checks single pixels in each of the states 0 to 3, then
 * counts how often it paints on screen. The pixel tests set size, state and remaining seconds,
 * call render and compare colours at points worked out for a 200 x 100 widget, so a change of size
 * or layout moves those points. The paint tests show the widget and let pending events drain
 * before they attach a PaintCounter, so that only paints caused by the later setters are counted.
 */
#include "support/TestMain.h"
#include "widgets/gauges/CircleS1M1.h"
#include "widgets/gauges/GaugeTestUtils.h"

#include <QSignalSpy>
#include <QTimer>

namespace {

const QColor kArc(60, 220, 130);

// Whether any pixel of the image has exactly this colour.
bool contains(const QImage& image, const QColor& color)
{
    // The match is exact, so pixels blended at an antialiased edge do not count, and an empty
    // image gives false.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

} // namespace

class TstCircleS1M1 : public QObject
{
    Q_OBJECT

private slots:
    // In a 200 x 100 widget the outer disc is 100 across at (50, 0), the inner one 90 at (55, 5).
    void discColours_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("outer");
        QTest::addColumn<QColor>("inner");
        QTest::addColumn<bool>("number");
        QTest::newRow("idle") << 0 << QColor(42, 42, 42) << QColor(31, 31, 31) << true;
        QTest::newRow("counting") << 1 << QColor(42, 42, 42) << QColor(31, 31, 31) << true;
        QTest::newRow("done") << 2 << QColor(67, 207, 124) << QColor(0x24, 0x36, 0x2b) << false;
        QTest::newRow("error") << 3 << QColor(255, 87, 51) << QColor(0x3c, 0x26, 0x22) << false;
    }

    void discColours()
    {
        QFETCH(int, state);
        QFETCH(QColor, outer);
        QFETCH(QColor, inner);
        QFETCH(bool, number);
        CircleS1M1 circle;
        circle.resize(200, 100);
        circle.setState(state);
        // At 15 seconds the arc has no length yet, so in the counting row the top pixel still
        // shows the bare ring and not the arc colour.
        circle.setRemainingSeconds(15);
        const QImage image = render(circle);
        QCOMPARE(image.pixelColor(100, 2), outer); // top of the ring
        // x = 60 is 5 inside the inner disc, which starts at 55; 155 is 5 past the right edge of
        // the square at 150.
        QCOMPARE(image.pixelColor(60, 50), inner);
        QCOMPARE(image.pixelColor(45, 50), QColor(Qt::black)); // left of the square: nothing drawn
        QCOMPARE(image.pixelColor(155, 50), QColor(Qt::black));
        // The seconds and "Second" are white; the tick and "Error" are not.
        QCOMPARE(contains(image, Qt::white), number);
    }

    void doneShowsTheTickAndErrorItsText()
    {
        CircleS1M1 circle;
        circle.resize(200, 100);
        circle.setState(2);
        QImage image = render(circle);
        int tick = 0;
        for (int y = 5; y < 95; ++y)
            for (int x = 73; x < 128; ++x)
                tick += sameColor(image.pixelColor(x, y), QColor(67, 207, 124), 20) ? 1 : 0;
        QVERIFY(tick > 100);
        circle.setState(3);
        image = render(circle);
        QVERIFY(contains(image, QColor(255, 87, 51)));
        int red = 0;
        // The corners of this box are about 37 from the centre (100, 50) and the ring begins at
        // 45, so no ring pixel adds to the count.
        for (int y = 25; y < 75; ++y)
            for (int x = 73; x < 128; ++x)
                red += sameColor(image.pixelColor(x, y), QColor(255, 87, 51), 30) ? 1 : 0;
        QVERIFY(red > 20);
    }

    // The arc runs 4.5 wide along a radius of 47.75 around (100, 50), clockwise from 12 o'clock.
    void progressArc_data()
    {
        QTest::addColumn<float>("remaining");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("bottom");
        QTest::addColumn<bool>("left");
        QTest::newRow("start") << 15.0f << false << false << false;
        // The drawn share is 1 - remaining / 15: 7.5 gives 0.5, an arc that passes the right and
        // bottom points but not the left; 3.75 gives 0.75 and just reaches the left one.
        QTest::newRow("half") << 7.5f << true << true << false;
        QTest::newRow("three quarters") << 3.75f << true << true << true;
        QTest::newRow("end") << 0.0f << true << true << true;
    }

    void progressArc()
    {
        QFETCH(float, remaining);
        QFETCH(bool, right);
        QFETCH(bool, bottom);
        QFETCH(bool, left);
        CircleS1M1 circle;
        circle.resize(200, 100);
        circle.setState(1);
        circle.setRemainingSeconds(remaining);
        const QImage image = render(circle);
        QCOMPARE(sameColor(image.pixelColor(148, 50), kArc, 4), right);
        QCOMPARE(sameColor(image.pixelColor(100, 98), kArc, 4), bottom);
        QCOMPARE(sameColor(image.pixelColor(52, 50), kArc, 4), left);
        QCOMPARE(sameColor(image.pixelColor(134, 16), kArc, 4), remaining < 15.0f); // about 1:30
        // Idle draws no arc whatever the seconds.
        circle.setState(0);
        QVERIFY(!sameColor(render(circle).pixelColor(148, 50), kArc, 4));
    }

    // A measurement page counts whole seconds down from a timer: repeated values do not
    // repaint, and at 0 the ring is closed.
    void countdownFromATimer()
    {
        CircleS1M1 circle;
        circle.resize(200, 100);
        circle.setState(1);
        circle.setRemainingSeconds(15);
        circle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&circle));
        flushEvents();
        auto* counter = new PaintCounter(&circle);
        QTimer clock;
        clock.setInterval(5);
        int remaining = 15;
        // Connected before the spy, and slots run in connection order: when the spy counts the
        // 15th timeout, this lambda has already set 0 and stopped the clock, so the count cannot
        // run past 15.
        connect(&clock, &QTimer::timeout, &circle, [&] {
            circle.setRemainingSeconds(float(--remaining));
            circle.setRemainingSeconds(float(remaining)); // the same value again: no repaint
            if (remaining == 0)
                clock.stop();
        });
        QSignalSpy ticks(&clock, &QTimer::timeout);
        clock.start();
        QTRY_COMPARE(ticks.count(), 15);
        // Updates may merge, but never exceed one a changed second.
        flushEvents();
        QVERIFY(counter->count >= 1);
        QVERIFY(counter->count <= 15);
        const QImage image = render(circle);
        QVERIFY(sameColor(image.pixelColor(52, 50), kArc, 4));
        QVERIFY(sameColor(image.pixelColor(148, 50), kArc, 4));
    }

    void repaintsOnlyOnChange()
    {
        CircleS1M1 circle;
        circle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&circle));
        flushEvents();
        auto* counter = new PaintCounter(&circle);
        // On a new circle these two calls must cause no paint at all.
        circle.setState(0);
        circle.setRemainingSeconds(0);
        flushEvents();
        QCOMPARE(counter->count, 0);
        circle.setState(1);
        // Waiting for each paint before the next change keeps two updates from merging into one,
        // which would leave the count short.
        QTRY_COMPARE(counter->count, 1);
        circle.setRemainingSeconds(14);
        QTRY_COMPARE(counter->count, 2);
        circle.setRemainingSeconds(14);
        circle.setState(1);
        // A wrongly scheduled repaint would still be pending here; without the flush the count
        // would be 2 either way.
        flushEvents();
        QCOMPARE(counter->count, 2);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
DECKHAND_TEST_MAIN(TstCircleS1M1)
#include "tst_CircleS1M1.moc"
