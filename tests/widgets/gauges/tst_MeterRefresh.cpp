#include "support/TestMain.h"

#include "widgets/gauges/GaugeTestUtils.h"
#include "widgets/gauges/MeterProbe.h"
#include "widgets/gauges/MeterRefresh.h"
#include "widgets/gauges/VolumeMeterS1M1.h"
#include "widgets/gauges/VolumeMeterS1M3.h"

#include <QHBoxLayout>

#include <memory>

using namespace MeterProbe;

namespace {
// A VolumeMeterS1M1 of 100 x 200 pixels with the default ratios: bar (10, 30, 34, 166).
constexpr int kBarX = 27;
constexpr int kBarTop = 30;
constexpr int kBarBottom = 196;

int topOf(int db)
{
    return int(float(kBarTop) - float(db) * float(166 / 60.0));
}

const QTimer& frameTimer()
{
    return MeterRefresh::instance()->frameTimer();
}
} // namespace

class TstMeterRefresh : public QObject
{
    Q_OBJECT

private slots:
    void burstOfReportsPaintsEachMeterOnceWithTheNewestLevel()
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* first = new VolumeMeterS1M1(&window);
        auto* second = new VolumeMeterS1M1(&window);
        first->setFixedSize(100, 200);
        second->setFixedSize(100, 200);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!frameTimer().isActive());
        flushEvents();

        // One event-loop pass: rising reports for both meters, as a burst from the device.
        for (int level = -600; level <= -100; level += 10) {
            first->setLevelLeft(level);
            second->setLevelLeft(level - 100);
        }
        // The levels change at once; only the repaint waits for the frame.
        QCOMPARE(litTop(shot(*first), kBarX, kBarTop, kBarBottom), topOf(-10));
        QCOMPARE(litTop(shot(*second), kBarX, kBarTop, kBarBottom), topOf(-20));
        QVERIFY(frameTimer().isActive());
        QCOMPARE(frameTimer().interval(), MeterRefresh::kFrameMs);
        // Counted from here: a shot paints the meter too.
        auto* firstPaints = new PaintCounter(first);
        auto* secondPaints = new PaintCounter(second);

        QTRY_VERIFY(firstPaints->count > 0 && secondPaints->count > 0);
        QTRY_VERIFY(!frameTimer().isActive());
        flushEvents();
        QCOMPARE(firstPaints->count, 1);
        QCOMPARE(secondPaints->count, 1);
        QCOMPARE(litTop(window.grab().toImage().convertToFormat(QImage::Format_RGB32), first->x() + kBarX, first->y() + kBarTop,
                        first->y() + kBarBottom),
                 first->y() + topOf(-10));
    }

    void fallBackStepsRepaintThroughTheFrame()
    {
        VolumeMeterS1M1 meter;
        meter.resize(100, 200);
        meter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&meter));
        meter.setLevelLeft(-100);
        meter.setLevelLeft(-400); // falls back from -10 dB toward -40 dB
        timer(meter, "mTimerMeter")->stop(); // the steps are taken by hand below
        QTRY_VERIFY(!frameTimer().isActive());
        flushEvents();
        tick(meter, 3);
        QCOMPARE(litTop(shot(meter), kBarX, kBarTop, kBarBottom), topOf(-13));
        QVERIFY(frameTimer().isActive());
        auto* paints = new PaintCounter(&meter);
        QTRY_VERIFY(paints->count > 0);
        QTRY_VERIFY(!frameTimer().isActive());
        flushEvents();
        QCOMPARE(paints->count, 1);
    }

    void frameTimerRestsWhenNothingIsMarked()
    {
        QTRY_VERIFY(!frameTimer().isActive());
        VolumeMeterS1M1 meter;
        meter.setLevelLeft(2); // ignored: nothing to repaint
        QVERIFY(!frameTimer().isActive());
        meter.setLevelLeft(-100);
        QVERIFY(frameTimer().isActive());
        QTRY_VERIFY(!frameTimer().isActive());
    }

    void meterGoneBeforeTheFrame()
    {
        QTRY_VERIFY(!frameTimer().isActive());
        auto meter = std::make_unique<VolumeMeterS1M1>(nullptr);
        VolumeMeterS1M1 other;
        meter->setLevelLeft(-100);
        other.setLevelLeft(-100);
        meter.reset();
        QTRY_VERIFY(!frameTimer().isActive());
    }

    void opaqueOnlyWithAnOpaqueBackground()
    {
        VolumeMeterS1M1 meter;
        QVERIFY(meter.testAttribute(Qt::WA_OpaquePaintEvent));
        meter.setBackgroundColor(Qt::transparent);
        QVERIFY(!meter.testAttribute(Qt::WA_OpaquePaintEvent));
        meter.setBackgroundColor(QColor(40, 40, 40, 128));
        QVERIFY(!meter.testAttribute(Qt::WA_OpaquePaintEvent));
        meter.setBackgroundColor(QColor(40, 40, 40));
        QVERIFY(meter.testAttribute(Qt::WA_OpaquePaintEvent));

        VolumeMeterS1M3 stereo;
        QVERIFY(stereo.testAttribute(Qt::WA_OpaquePaintEvent));
        stereo.setBackgroundColor(Qt::transparent);
        QVERIFY(!stereo.testAttribute(Qt::WA_OpaquePaintEvent));

        // A style sheet that reaches the meters through their parent, as the strips set
        // one, polishes them without turning their opaque painting off; a translucent
        // meter stays translucent.
        QWidget parent;
        parent.setStyleSheet(QStringLiteral("background:rgba(22, 22, 22, 1);border-radius:4px"));
        auto* opaque = new VolumeMeterS1M1(&parent);
        auto* translucent = new VolumeMeterS1M1(&parent);
        translucent->setBackgroundColor(Qt::transparent);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QVERIFY(opaque->testAttribute(Qt::WA_OpaquePaintEvent));
        QVERIFY(!translucent->testAttribute(Qt::WA_OpaquePaintEvent));
        parent.setStyleSheet(QStringLiteral("background:transparent;"));
        QVERIFY(opaque->testAttribute(Qt::WA_OpaquePaintEvent));
        QVERIFY(!translucent->testAttribute(Qt::WA_OpaquePaintEvent));
    }
};

DECKHAND_TEST_MAIN(TstMeterRefresh)
#include "tst_MeterRefresh.moc"
