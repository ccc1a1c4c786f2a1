/*
 * Checks how a level report, in tenths of a dB, becomes an origin level and a gained level, and
 * how the meters draw the two. A table first tests the arithmetic of MeterLevel::convertWithGain
 * without a widget. The other tests feed reports to a meter, take a picture of it with shot() and
 * look in one pixel column per bar for the first lit row, which topOf() predicts from the level.
 * The fall of the bars is stepped through tick(), so the expected level follows from the number of
 * steps.
 */
#include "support/TestMain.h"

#include "widgets/gauges/GaugeEvents.h"
#include "widgets/gauges/MeterLevel.h"
#include "widgets/gauges/MeterProbe.h"
#include "widgets/gauges/VolumeMeterS1M3.h"
#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M5.h"
#include "widgets/gauges/VolumeMeterS1M7.h"
#include "widgets/gauges/VolumeMeterS1M8.h"

#include <climits>

using namespace MeterProbe;

namespace {
// A VolumeMeterS1M4 of 100 x 200 pixels with the default ratios: scale (0, 0, 50, 200),
// origin column x 56 to 75, gained column x 88 to 99; lamps rows 0 to 5, bars rows 10
// to 195.
constexpr int kOriginX = 65;
constexpr int kGainedX = 93;
constexpr int kLampY = 3;
constexpr int kBarTop = 10;
// One past the last bar row: 10 + 186 rows = 196.
constexpr int kBarBottom = 196;

// Fixes the size that the pixel columns and rows above hold for; at another size the probes would
// miss the bars.
struct Meter : VolumeMeterS1M4
{
    Meter() { resize(100, 200); }
};

// Row where a bar at db whole dB begins, with 186 rows spread over 90 dB and the fraction cut off:
// -20 gives 10 + 41.3, so row 51.
int topOf(int db)
{
    return int(float(kBarTop) - float(db) * float(186 / 90.0));
}
} // namespace

class TstOriginGainedMeters : public QObject
{
    Q_OBJECT

private slots:
    // Reports are in tenths of a dB, while the gain and both results are in whole dB.
    void originAndGained_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("gain");
        QTest::addColumn<int>("origin");
        QTest::addColumn<int>("gained");
        QTest::addColumn<bool>("originClip");
        QTest::addColumn<bool>("gainedClip");
        QTest::newRow("unity") << -200 << 0 << -20 << -20 << false << false;
        QTest::newRow("sum above 0 dB clips the gained bar") << -55 << 10 << -6 << 0 << false << true;
        // The report is rounded down to whole dB before the gain is added: -55 becomes -6, and -6
        // + 6 is 0, which does not clip. Adding in tenths would give +0.5 dB and a lit lamp.
        QTest::newRow("sum of exactly 0 dB") << -55 << 6 << -6 << 0 << false << false;
        // A report of 1 means overload: the origin bar stops at 0, but the gained sum counts it as
        // +1 dB, so 1 - 6 gives -5.
        QTest::newRow("overloaded input") << 1 << -6 << 0 << -5 << true << false;
        QTest::newRow("overload at unity clips both") << 1 << 0 << 0 << 0 << true << true;
        QTest::newRow("muted strip") << -300 << -90 << -30 << -90 << false << false;
        QTest::newRow("input at the floor") << -900 << 0 << -90 << -90 << false << false;
        // The gain must not lift an input that was already cut to the floor: -90 + 5 would show
        // -85, where -90 is expected.
        QTest::newRow("input below the floor") << -1000 << 5 << -90 << -90 << false << false;
        QTest::newRow("full scale plus one") << 0 << 1 << 0 << 0 << false << true;
        QTest::newRow("huge gain does not wrap") << -5 << INT_MAX << -1 << 0 << false << true;
        // The sum of the two is beyond the range of int; wrapped round, it could come out as a
        // high level instead of the floor.
        QTest::newRow("huge cut does not wrap") << INT_MIN << INT_MIN << -90 << -90 << false << false;
    }
    void originAndGained()
    {
        QFETCH(int, report);
        QFETCH(int, gain);
        QFETCH(int, origin);
        QFETCH(int, gained);
        QFETCH(bool, originClip);
        QFETCH(bool, gainedClip);
        MeterLevel::OriginGained levels;
        // QVERIFY leaves the test on failure, so levels is read only after an accepted report.
        QVERIFY(MeterLevel::convertWithGain(report, gain, -90, &levels));
        QCOMPARE(levels.origin, origin);
        QCOMPARE(levels.gained, gained);
        QCOMPARE(levels.originOverload, originClip);
        QCOMPARE(levels.gainedOverload, gainedClip);
        // Reports above 1 are refused through the return value.
        QVERIFY(!MeterLevel::convertWithGain(2, 0, -90, &levels));
    }

    void barsAndLampsOfOneReport()
    {
        Meter meter;
        meter.setLevel(-55, 10);
        QImage image = shot(meter);
        QCOMPARE(litTop(image, kOriginX, kBarTop, kBarBottom), topOf(-6));
        QCOMPARE(litTop(image, kGainedX, kBarTop, kBarBottom), kBarTop);
        QVERIFY(!isLitLamp(at(image, kOriginX, kLampY)));
        QVERIFY(isLitLamp(at(image, kGainedX, kLampY)));
        QCOMPARE(timer(meter, "timerClipGained")->interval(), 5000);
        QVERIFY(timer(meter, "timerClipGained")->isActive());
        QVERIFY(!timer(meter, "timerClipOrigin")->isActive());

        Meter muted;
        muted.setLevel(-200, -90);
        image = shot(muted);
        QCOMPARE(litTop(image, kOriginX, kBarTop, kBarBottom), topOf(-20));
        // -20 - 90 lies below the floor, so the gained column has no lit row, which litTop reports
        // as -1.
        QCOMPARE(litTop(image, kGainedX, kBarTop, kBarBottom), -1);
    }

    void singleBarSettersMatchTheCombinedOne()
    {
        Meter combined;
        combined.setLevel(-200, 0);
        Meter separate;
        separate.setLevelOrigin(-200);
        separate.setLevelGained(-200);
        QCOMPARE(shot(separate), shot(combined));
        // Both values are above 1 and are ignored, so the picture stays equal to the combined one.
        separate.setLevelGained(7);
        separate.setLevelOrigin(2);
        QCOMPARE(shot(separate), shot(combined));
    }

    void resetLetsTheBarsFallAndKeepsTheLamps()
    {
        Meter meter;
        Meter empty;
        meter.setLevel(1, 0);
        meter.resetLevels();
        QVERIFY(timer(meter, "mTimerMeter")->isActive());
        // Each step lowers the bar by 1 dB, so 89 steps from 0 leave it just above the floor; the
        // next one reaches -90 and stops the timer.
        tick(meter, 89);
        QCOMPARE(litTop(shot(meter), kOriginX, kBarTop, kBarBottom), topOf(-89));
        tick(meter, 1);
        // Covers both bars but starts below the lamp rows, because the lamps stay lit and would
        // differ from the empty meter.
        const QRect bars(50, kBarTop, 50, 186);
        QCOMPARE(area(meter, bars), area(empty, bars));
        QVERIFY(isLitLamp(at(shot(meter), kOriginX, kLampY)));
        QVERIFY(!timer(meter, "mTimerMeter")->isActive());
    }

    void hiddenGainedBarStillFollowsTheReports()
    {
        Meter meter;
        Meter reference;
        meter.setGainedBarHidden(true);
        meter.setLevel(1, 0);
        const QImage hidden = shot(meter);
        // The lamp and the bar of the hidden column both show plain background.
        QCOMPARE(at(hidden, kGainedX, kLampY), rgb(22, 22, 22));
        QCOMPARE(at(hidden, kGainedX, 100), rgb(22, 22, 22));
        QVERIFY(isLitLamp(at(hidden, kOriginX, kLampY)));
        reference.setLevel(1, 0);
        meter.setGainedBarHidden(false);
        // Equal pictures prove that the level and the lamp were kept up to date while hidden.
        QCOMPARE(shot(meter), shot(reference));
    }

    void doubleClickPutsOutOneLamp()
    {
        Meter meter;
        meter.show();
        meter.setLevel(1, 0);
        GaugeEvents::doubleClick(&meter, QPointF(kGainedX, kLampY), Qt::MiddleButton);
        GaugeEvents::doubleClick(&meter, QPointF(kGainedX, kLampY));
        const QImage image = shot(meter);
        QVERIFY(!isLitLamp(at(image, kGainedX, kLampY)));
        QVERIFY(isLitLamp(at(image, kOriginX, kLampY)));
    }

    void mirrorMeter()
    {
        VolumeMeterS1M5 meter; // gained x 0..11, origin x 24..43, scale from 50
        meter.resize(100, 200);
        meter.setLevelGained(-300); // the equalizer's two channels
        meter.setLevelOrigin(1);
        const QImage image = shot(meter);
        QCOMPARE(litTop(image, 6, kBarTop, kBarBottom), topOf(-30));
        QCOMPARE(litTop(image, 33, kBarTop, kBarBottom), kBarTop);
        QVERIFY(isLitLamp(at(image, 33, kLampY)));
        QVERIFY(at(image, 46, topOf(-6) + 1) != rgb(22, 22, 22)); // tick right of the origin bar
    }

    void stereoOriginGainedMeter()
    {
        VolumeMeterS1M3 meter; // columns: 0..11, 19..26, scale 35..64, 73..80, 88..99
        meter.resize(100, 200);
        meter.setLevelLeft(-200, 0);
        meter.setLevelRight(1, -6);
        QImage image = shot(meter);
        QCOMPARE(litTop(image, 6, kBarTop, kBarBottom), topOf(-20));
        // The outer columns show the origin levels and the inner ones the gained levels; at gain 0
        // the left pair is equal.
        QCOMPARE(litTop(image, 22, kBarTop, kBarBottom), topOf(-20));
        QCOMPARE(litTop(image, 76, kBarTop, kBarBottom), topOf(-5));
        QCOMPARE(litTop(image, 94, kBarTop, kBarBottom), kBarTop);
        QVERIFY(isLitLamp(at(image, 94, kLampY)));
        meter.resetLevelsLeft();
        // From -20 dB, 70 steps reach the -90 floor; the right side was not reset and stays at the
        // top.
        tick(meter, 70);
        image = shot(meter);
        QCOMPARE(litTop(image, 6, kBarTop, kBarBottom), -1);
        QCOMPARE(litTop(image, 94, kBarTop, kBarBottom), kBarTop);
    }

    void symmetricMetersUseTheirFloor()
    {
        VolumeMeterS1M7 ninety; // left x 0..19, scale 35..64, right 80..99
        VolumeMeterS1M8 sixty;
        ninety.resize(100, 200);
        sixty.resize(100, 200);
        ninety.setLevelLeft(-650);
        sixty.setLevelLeft(-650);
        QCOMPARE(litTop(shot(ninety), 10, kBarTop, kBarBottom), topOf(-65));
        // -65 dB is below this meter's floor of -60, so nothing is lit.
        QCOMPARE(litTop(shot(sixty), 10, kBarTop, kBarBottom), -1);
        sixty.setLevelRight(-300);
        // The same 186 rows cover only 60 dB here, 3.1 rows per dB: -30 dB begins at row 10 + 93 =
        // 103.
        QCOMPARE(litTop(shot(sixty), 90, kBarTop, kBarBottom), int(float(kBarTop) + 30 * float(186 / 60.0)));
        ninety.setLevelRight(1);
        QVERIFY(isLitLamp(at(shot(ninety), 90, kLampY)));
    }

    // Pictures from before and after must match pixel for pixel, so a refused report may move no
    // bar and light no lamp.
    void reportsAboveOneChangeNothing()
    {
        VolumeMeterS1M3 s1m3;
        Meter s1m4;
        VolumeMeterS1M5 s1m5;
        VolumeMeterS1M7 s1m7;
        VolumeMeterS1M8 s1m8;
        QList<QWidget*> meters{&s1m3, &s1m4, &s1m5, &s1m7, &s1m8};
        QList<QImage> before;
        for (QWidget* meter : meters) {
            meter->resize(100, 200);
            before << shot(*meter);
        }
        s1m3.setLevelLeft(2, 0);
        // A negative gain does not make a report above 1 acceptable.
        s1m3.setLevelRight(100, -10);
        s1m4.setLevel(2, 0);
        s1m4.setLevelOrigin(2);
        s1m5.setLevelGained(3);
        s1m7.setLevelLeft(2);
        s1m8.setLevelRight(2);
        for (int i = 0; i < meters.size(); ++i)
            QCOMPARE(shot(*meters.at(i)), before.at(i));
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included here for the
// Q_OBJECT members to be defined.
DECKHAND_TEST_MAIN(TstOriginGainedMeters)
#include "tst_OriginGainedMeters.moc"
