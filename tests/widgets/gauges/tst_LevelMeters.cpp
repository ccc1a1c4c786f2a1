/*
 * Tests level meters from the bottom up: first the conversion of reports in tenths of a dB to
 * whole dB, then the drawing of a level, then complete widgets. Widgets are rendered to images,
 * and a state is judged by the colour of chosen pixels or by comparison with a second meter set
 * directly to the expected state. Falling bars, peak hold and lamp run on timers, which the tests
 * fire by hand so that results do not depend on real time.
 */
#include "support/TestMain.h"

#include "widgets/gauges/GaugeEvents.h"
#include "widgets/gauges/MeterLevel.h"
#include "widgets/gauges/MeterProbe.h"
#include "widgets/gauges/MeterPainter.h"
#include "widgets/gauges/MeterRefresh.h"
#include "widgets/gauges/VolumeMeterS1M1.h"
#include "widgets/gauges/VolumeMeterS1M2.h"
#include "widgets/gauges/VolumeMeterS1M6.h"
#include "widgets/gauges/VolumeMeterS2M1.h"

#include <climits>

using namespace MeterProbe;

namespace {
// A VolumeMeterS1M1 of 100 x 200 pixels with the default ratios: peak text (10, 0, 34, 20),
// lamp (10, 24, 34, 4), bar (10, 30, 34, 166), scale from x 54.
constexpr int kBarX = 27;
// The rows run from 30 up to but not including 196, which is 30 + 166. QRect::bottom() of the same
// bar gives 195.
constexpr int kBarTop = 30;
constexpr int kBarBottom = 196;
const QRect kBar(10, 30, 34, 166);
const QRect kPeak(10, 0, 34, 20);
const QPoint kLamp(27, 25);

// The fixed size matters: all pixel constants above hold for 100 x 200 only.
struct Meter : VolumeMeterS1M1
{
    Meter() { resize(100, 200); }
};

int topOf(int db)
{
    // A range of 60 dB shares 166 rows, about 2.77 rows per dB. For -20 dB that is 30 + 55.3 =
    // 85.3, cut to row 85. The result is truncated, not rounded.
    return int(float(kBarTop) - float(db) * float(166 / 60.0));
}
} // namespace

class TstLevelMeters : public QObject
{
    Q_OBJECT

private slots:
    void conversion_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("floor");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("db");
        QTest::addColumn<bool>("overload");
        QTest::newRow("above 1 ignored") << 2 << -60 << false << 0 << false;
        QTest::newRow("1 is an overload at 0 dB") << 1 << -60 << true << 0 << true;
        QTest::newRow("0 is full scale") << 0 << -60 << true << 0 << false;
        // Levels round towards the lower dB: -0.5 becomes -1 and -1.1 becomes -2, while an exact
        // -1.0 stays -1.
        QTest::newRow("-5 rounds down") << -5 << -60 << true << -1 << false;
        QTest::newRow("-10") << -10 << -60 << true << -1 << false;
        QTest::newRow("-11") << -11 << -60 << true << -2 << false;
        QTest::newRow("-60") << -60 << -60 << true << -6 << false;
        QTest::newRow("floor") << -600 << -60 << true << -60 << false;
        // -700 would be -70 dB and is held at the floor of -60. The next row passes a floor of
        // -90, so -65 gets through.
        QTest::newRow("below the floor") << -700 << -60 << true << -60 << false;
        QTest::newRow("90 dB floor") << -650 << -90 << true << -65 << false;
        // The lowest int has no positive counterpart, so a conversion that negates its input would
        // overflow here.
        QTest::newRow("lowest int") << INT_MIN << -90 << true << -90 << false;
    }
    void conversion()
    {
        QFETCH(int, report);
        QFETCH(int, floor);
        QFETCH(bool, accepted);
        QFETCH(int, db);
        QFETCH(bool, overload);
        int gotDb = 0;
        bool gotOverload = false;
        QCOMPARE(MeterLevel::convert(report, floor, &gotDb, &gotOverload), accepted);
        // A refused report has no result, so the last two columns of its row are not compared.
        if (accepted) {
            QCOMPARE(gotDb, db);
            QCOMPARE(gotOverload, overload);
        }
    }

    // A level is drawn in parts where that is cheaper; its pixels must be those of the one
    // rounded shape, over any background, at any place, for every rounding and size.
    void levelIsDrawnAsOneRoundedShape_data()
    {
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<QPoint>("offset");
        // The widths from 6 to 40 matter because the corner radius depends on the width; narrow
        // and wide bars get different corners.
        const QList<QRect> bars{QRect(3, 10, 6, 150), QRect(5, 7, 9, 281), QRect(2, 12, 16, 166), QRect(4, 9, 40, 300)};
        for (const QRect& bar : bars) {
            for (int rounding : {int(MeterPainter::Rounding::Tenth), int(MeterPainter::Rounding::Third),
                                 int(MeterPainter::Rounding::Quarter)}) {
                // The shifted origin catches drawing that ignores the painter's translation.
                for (const QPoint& offset : {QPoint(0, 0), QPoint(7, 13)}) {
                    QTest::addRow("%dx%d rounding %d at %d,%d", bar.width(), bar.height(), rounding, offset.x(),
                                  offset.y())
                        << bar << rounding << 255 << offset;
                }
            }
        }
        // With a translucent colour, parts that overlap would be blended twice and show as a
        // denser strip.
        QTest::newRow("translucent") << QRect(2, 12, 16, 166) << int(MeterPainter::Rounding::Tenth) << 128
                                     << QPoint(0, 0);
    }

    void levelIsDrawnAsOneRoundedShape()
    {
        QFETCH(QRect, bar);
        QFETCH(int, rounding);
        QFETCH(int, alpha);
        QFETCH(QPoint, offset);
        const auto round = MeterPainter::Rounding(rounding);
        // The margin of 20 leaves room for the largest offset, 7 across and 13 down, so nothing is
        // cut off at the image's edge.
        const QSize size(bar.right() + 20, bar.bottom() + 20);
        // Each whole level above the floor of -90 is drawn, because the height of the shape
        // decides how it splits into parts.
        for (int db = -89; db <= 0; ++db) {
            QImage parts(size, QImage::Format_ARGB32_Premultiplied);
            QImage whole(size, QImage::Format_ARGB32_Premultiplied);
            for (QImage* image : {&parts, &whole}) {
                // Both images start from the same background and bar, so any difference comes from
                // the level itself.
                image->fill(QColor(22, 22, 22));
                QPainter p(image);
                p.setRenderHints(QPainter::Antialiasing);
                p.translate(offset);
                p.fillRect(bar, QColor(60, 60, 60));
                if (image == &parts) {
                    MeterPainter::drawLevel(p, bar, db, -90, 90, round, alpha);
                } else {
                    QRect rect;
                    // levelRect() returns false when there is nothing to draw, and then the bare
                    // bar is the expected picture.
                    if (MeterPainter::levelRect(bar, db, -90, 90, &rect)) {
                        const qreal r = MeterPainter::radius(round, rect.width());
                        p.setPen(Qt::NoPen);
                        // The gradient is laid over the whole bar, not the level's rectangle, so a
                        // colour belongs to a height and does not move with the level.
                        p.setBrush(MeterPainter::verticalGradient(bar, 90, alpha));
                        p.drawRoundedRect(rect, r, r);
                    }
                }
            }
            QVERIFY2(parts == whole, qPrintable(QStringLiteral("level %1 dB").arg(db)));
        }
    }

    void barShowsTheLevel()
    {
        Meter meter;
        // litTop() gives -1 when no pixel in the column is lit, as for a meter without a report.
        QCOMPARE(litTop(shot(meter), kBarX, kBarTop, kBarBottom), -1);
        meter.setLevelLeft(-200);
        QImage image = shot(meter);
        QCOMPARE(litTop(image, kBarX, kBarTop, kBarBottom), topOf(-20));
        QVERIFY(isGreen(at(image, kBarX, kBarBottom - 2)));

        Meter full;
        full.setLevelLeft(0);
        image = shot(full);
        QCOMPARE(litTop(image, kBarX, kBarTop, kBarBottom), kBarTop);
        // Full scale fills the bar but is no overload, so the lamp stays dark.
        QVERIFY(!isLitLamp(at(image, kLamp.x(), kLamp.y())));
    }

    void reportsThatDrawAlike_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("-5 and -10 are both -1 dB") << -5 << -10;
        QTest::newRow("-11 and -20 are both -2 dB") << -11 << -20;
        QTest::newRow("below the floor is the floor") << -700 << -600;
        // -600 is exactly the floor of -60 dB, and the lowest int is clamped to it; both leave the
        // bar empty.
        QTest::newRow("the floor is not drawn") << -600 << INT_MIN;
    }
    void reportsThatDrawAlike()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        Meter a;
        Meter b;
        a.setLevelLeft(first);
        b.setLevelLeft(second);
        // Two fresh meters are compared, since on one meter the falling bar and the held peak
        // would carry over from the first report. The image covers the peak text as well.
        QCOMPARE(shot(a), shot(b));
    }

    void reportAboveOneChangesAndRepaintsNothing()
    {
        Meter meter;
        meter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&meter));
        meter.setLevelLeft(-300);
        const QImage before = shot(meter);
        int paints = 0;
        // The filter counts paint events and returns false so that they still reach the meter. It
        // is declared after the meter and so destroyed first; Qt drops the filter then.
        struct Counter : QObject
        {
            int* count;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    ++*count;
                return false;
            }
        } counter;
        counter.count = &paints;
        // The picture above does not put the level on the screen: its repaint comes first.
        QTRY_VERIFY(!MeterRefresh::instance()->frameTimer().isActive());
        // Repaints still queued from show() and the first level are worked off before the filter
        // goes in, or they would be counted.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        meter.installEventFilter(&counter);
        meter.setLevelLeft(2);
        meter.setLevelRight(500);
        QCoreApplication::processEvents();
        QCOMPARE(paints, 0);
        QCOMPARE(shot(meter), before);
        // A valid report must paint; this shows that the counter works and the zero above means
        // something.
        meter.setLevelLeft(-100);
        QTRY_VERIFY(paints > 0);
    }

    void overloadLightsTheLampForFiveSeconds()
    {
        Meter meter;
        meter.setLevelLeft(1);
        QImage image = shot(meter);
        QVERIFY(isLitLamp(at(image, kLamp.x(), kLamp.y())));
        // An overload also counts as a level of 0 dB, so the bar is full.
        QCOMPARE(litTop(image, kBarX, kBarTop, kBarBottom), kBarTop);
        QTimer* clip = timer(meter, "timerClip");
        QVERIFY(clip->isActive());
        QVERIFY(clip->isSingleShot());
        QCOMPARE(clip->interval(), 5000);

        clip->stop(); // a second overload starts the 5 s again
        meter.setLevelRight(1);
        QVERIFY(clip->isActive());

        // The slot is called by name through the meta-object, which needs no access to it and no
        // wait of five seconds.
        QMetaObject::invokeMethod(&meter, "in_timerClip_timeout");
        QVERIFY(!isLitLamp(at(shot(meter), kLamp.x(), kLamp.y())));
    }

    void doubleClickPutsOutTheLamp()
    {
        Meter meter;
        meter.show();
        meter.setLevelLeft(1);
        // Neither the right button on the lamp nor the left button on the bar may put the lamp
        // out.
        GaugeEvents::doubleClick(&meter, kLamp, Qt::RightButton);
        GaugeEvents::doubleClick(&meter, QPointF(kBarX, 100));
        QVERIFY(isLitLamp(at(shot(meter), kLamp.x(), kLamp.y())));
        GaugeEvents::doubleClick(&meter, kLamp);
        QVERIFY(!isLitLamp(at(shot(meter), kLamp.x(), kLamp.y())));
        QMetaObject::invokeMethod(&meter, "in_timerClip_timeout"); // the timer's later end changes nothing
        QVERIFY(!isLitLamp(at(shot(meter), kLamp.x(), kLamp.y())));
    }

    void barFallsOneDbPerTickAndPeakHolds()
    {
        Meter meter;
        Meter atMinus1;
        Meter atMinus10;
        // Two reference meters go straight to -1 and -10 dB and show what the falling meter must
        // look like at each end.
        atMinus1.setLevelLeft(-10);
        atMinus10.setLevelLeft(-100);

        meter.setLevelLeft(-10);
        meter.setLevelLeft(-100); // the bar stays up and falls
        QTimer* fall = timer(meter, "mTimerMeter");
        QVERIFY(fall->isActive());
        QCOMPARE(fall->interval(), 20);
        QCOMPARE(area(meter, kBar), area(atMinus1, kBar));
        // One tick lowers the bar by 1 dB: eight ticks lead from -1 to -9, and the ninth reaches
        // -10.
        tick(meter, 8);
        QCOMPARE(litTop(shot(meter), kBarX, kBarTop, kBarBottom), topOf(-9));
        tick(meter, 1);
        // Only the bar is compared, because the peak text still shows the old -1 dB.
        QCOMPARE(area(meter, kBar), area(atMinus10, kBar));
        QVERIFY(!fall->isActive()); // at rest the timer rests too

        QCOMPARE(area(meter, kPeak), area(atMinus1, kPeak)); // held for 2 s
        QTimer* text = timer(meter, "timerText");
        QVERIFY(text->isActive());
        QCOMPARE(text->interval(), 2000);
        // The timer is stopped before its slot is called by hand, so that it cannot fire a second
        // time.
        text->stop();
        QMetaObject::invokeMethod(&meter, "in_timerText_timeout");
        QCOMPARE(area(meter, kPeak), area(atMinus10, kPeak));
        // The two peak texts must differ, or the comparisons above would hold for any peak.
        QVERIFY(area(atMinus1, kPeak) != area(atMinus10, kPeak));
    }

    void peakFollowsTheLevelWhileNotHeld()
    {
        Meter meter;
        Meter reference;
        meter.setLevelLeft(-100);
        // Stopping the timer without calling its slot ends the hold while the peak still stands at
        // -10.
        timer(meter, "timerText")->stop();
        meter.setLevelLeft(-400);
        // From -10 to -40 dB takes exactly 30 ticks. The peak moves only with the next report, so
        // the same level is sent again.
        tick(meter, 30);
        meter.setLevelLeft(-400); // shown -40: the free peak follows it down
        reference.setLevelLeft(-400);
        QCOMPARE(shot(meter), shot(reference));
    }

    void frontAndBackLevelsShareLampAndPeak()
    {
        Meter frontFirst;
        frontFirst.setLevelLeft(-200);
        frontFirst.setLevelRight(-100);
        Meter backFirst;
        backFirst.setLevelRight(-100);
        backFirst.setLevelLeft(-200);
        const QImage image = shot(frontFirst);
        // Either order of the two reports must give the same picture.
        QCOMPARE(image, shot(backFirst));
        QCOMPARE(litTop(image, kBarX, kBarTop, kBarBottom), topOf(-10)); // translucent back level
        // One probe lies where only the back level reaches, the other where the front level covers
        // it; the two must look different.
        QVERIFY(at(image, kBarX, topOf(-10) + 2) != at(image, kBarX, topOf(-20) + 2));

        Meter atMinus10;
        atMinus10.setLevelLeft(-100);
        // The shared peak shows the louder of the two, -10 dB.
        QCOMPARE(area(frontFirst, kPeak), area(atMinus10, kPeak));

        Meter backClip;
        backClip.setLevelRight(1);
        QVERIFY(isLitLamp(at(shot(backClip), kLamp.x(), kLamp.y())));
    }

    void hiddenTicksKeepTheLabels()
    {
        Meter meter;
        // This point is x 48, in the gap between the bar's last column 43 and the scale at 54, so
        // the labels cannot disturb it.
        const QPoint tick(kBar.right() + 5, kBarTop + 1); // the 0 dB tick line
        QVERIFY(at(shot(meter), tick.x(), tick.y()) != rgb(22, 22, 22));
        const QImage labels = shot(meter).copy(54, 0, 46, 200);
        meter.setScaleTicksHidden(true);
        QCOMPARE(at(shot(meter), tick.x(), tick.y()), rgb(22, 22, 22));
        QCOMPARE(shot(meter).copy(54, 0, 46, 200), labels);
    }

    void ratiosRelayoutAtOnce()
    {
        Meter meter;
        meter.setLevelLeft(0);
        // The ratios add up to 100 over 200 rows: 10 + 2 + 2 + 1 put the bar's top at row 30, and
        // 43 make 86 rows.
        meter.setHeightRatio(10, 2, 2, 1, 43, 42); // bar 86 rows high from row 30
        const QImage image = shot(meter);
        QCOMPARE(litTop(image, kBarX, kBarTop, 200), kBarTop);
        // The bar now ends at row 116, so row 150, inside it before, must be plain background.
        QCOMPARE(at(image, kBarX, 150), rgb(22, 22, 22));
        meter.setWidthRatio(0, 100, 0, 0);
        QVERIFY(isGreen(at(shot(meter), 90, 100))); // the bar spans the width
    }

    void mirrorMeterDrawsTheBarOnTheRight()
    {
        VolumeMeterS1M6 meter; // bar from x 56, scale 0 to 45
        meter.resize(100, 200);
        meter.setLevelLeft(-200);
        meter.setLevelRight(1);
        const QImage image = shot(meter);
        // Column 73 is the middle of a bar 34 wide that starts at 56. The back level reaches the
        // top although the front one is at -20 dB.
        QCOMPARE(litTop(image, 73, kBarTop, kBarBottom), kBarTop); // back level: 0 dB
        QVERIFY(isLitLamp(at(image, 73, 25)));
        QVERIFY(at(image, 52, kBarTop + 1) != rgb(22, 22, 22)); // tick left of the bar
    }

    void stereoMeterSidesAreIndependent()
    {
        VolumeMeterS1M2 meter; // left bar x 5..22, scale 39..60, right bar x 77..94
        meter.resize(100, 200);
        meter.show();
        // Left is overloaded and right is not, so a lamp or level shared by both sides would show
        // at once.
        meter.setLevelLeft(1);
        meter.setLevelRight(-300);
        QImage image = shot(meter);
        QVERIFY(isLitLamp(at(image, 14, 25)));
        QVERIFY(!isLitLamp(at(image, 86, 25)));
        QCOMPARE(litTop(image, 14, kBarTop, kBarBottom), kBarTop);
        QCOMPARE(litTop(image, 86, kBarTop, kBarBottom), topOf(-30));
        GaugeEvents::doubleClick(&meter, QPointF(14, 25));
        QVERIFY(!isLitLamp(at(shot(meter), 14, 25)));

        meter.setLevelRight(-600);
        // From -30 to the floor of -60 takes 30 ticks, after which nothing is lit. The left side
        // already rests at its level, so the common timer can stop.
        tick(meter, 30);
        QCOMPARE(litTop(shot(meter), 86, kBarTop, kBarBottom), -1);
        QVERIFY(!timer(meter, "mTimerMeter")->isActive());
    }

    void horizontalMeterShowsAnEmptyBar()
    {
        VolumeMeterS2M1 meter; // bar (4, 30, 180, 68), lamp (186, 30, 4, 68)
        meter.resize(200, 100);
        const QImage image = shot(meter);
        QVERIFY(isBarBackground(at(image, 20, 60)));
        // Column 187 falls inside the lamp, which is four pixels wide from 186; unlit, it has the
        // bar's background colour.
        QVERIFY(isBarBackground(at(image, 187, 60)));
        QVERIFY(!timer(meter, "mTimerMeter")->isActive());
    }
};

DECKHAND_TEST_MAIN(TstLevelMeters)
#include "tst_LevelMeters.moc"
