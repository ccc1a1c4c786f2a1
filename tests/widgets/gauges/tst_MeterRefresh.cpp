#include "support/TestMain.h"

#include "dialogs/FramelessWindow.h"
#include "widgets/gauges/GaugeTestUtils.h"
#include "widgets/gauges/MeterProbe.h"
#include "widgets/gauges/MeterRefresh.h"
#include "widgets/gauges/VolumeMeterS1M1.h"
#include "widgets/gauges/VolumeMeterS1M2.h"
#include "widgets/gauges/VolumeMeterS1M3.h"
#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M7.h"

#include <QHBoxLayout>
#include <QScreen>

#include <functional>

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

// A meter of each drawing family with one way to report a level to its first bar (and, for
// the stereo ones, a lower one to the second).
struct MeterUnderTest
{
    QWidget* meter;
    std::function<void(int)> report;
};

MeterUnderTest makeMeter(const QString& kind, QWidget* parent)
{
    if (kind == QLatin1String("S1M1")) {
        auto* m = new VolumeMeterS1M1(parent);
        return {m, [m](int level) {
                    m->setLevelLeft(level);
                    m->setLevelRight(level == 1 ? level : level / 2);
                }};
    }
    if (kind == QLatin1String("S1M2")) {
        auto* m = new VolumeMeterS1M2(parent);
        return {m, [m](int level) {
                    m->setLevelLeft(level);
                    m->setLevelRight(level == 1 ? level : level - 40);
                }};
    }
    if (kind == QLatin1String("S1M3")) {
        auto* m = new VolumeMeterS1M3(parent);
        return {m, [m](int level) {
                    m->setLevelLeft(level, -3);
                    m->setLevelRight(level, 0);
                }};
    }
    if (kind == QLatin1String("S1M4")) {
        auto* m = new VolumeMeterS1M4(parent);
        return {m, [m](int level) { m->setLevel(level, -6); }};
    }
    auto* m = new VolumeMeterS1M7(parent);
    return {m, [m](int level) {
                m->setLevelLeft(level);
                m->setLevelRight(level == 1 ? level : level - 40);
            }};
}

// What the window shows where the meter is.
QImage onScreen(QWidget& window, QWidget& meter)
{
    const QPoint at = meter.mapTo(&window, QPoint(0, 0));
    return window.screen()
        ->grabWindow(window.winId(), at.x(), at.y(), meter.width(), meter.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Whether the window shows the meter as a whole repaint of it in place gives now.
bool screenShowsTheMeterAsItIs(QWidget& window, QWidget& meter)
{
    const QImage shown = onScreen(window, meter);
    meter.repaint();
    const QImage whole = onScreen(window, meter);
    if (shown == whole)
        return true;
    int count = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            if (shown.pixel(x, y) != whole.pixel(x, y) && count++ == 0)
                qWarning("first difference at (%d, %d): %08x shown, %08x repainted whole", x, y, shown.pixel(x, y),
                         whole.pixel(x, y));
        }
    }
    qWarning("%d pixels differ", count);
    return false;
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

    // A frame repaints only the rows a level moved through, the lamps that changed and the
    // peak numbers that changed: what the window shows must stay what a whole paint gives,
    // whatever the steps (rises, falls, the floor, short levels, lamps, a report that comes
    // between the frame and its paint).
    // In a dialog the meter lies under the content's drop shadow: the window then takes
    // each repaint of the meter from a whole picture of the content, and only the part
    // asked for reaches the screen.
    void frameRepaintsLeaveWhatAWholePaintShows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("inDialog");
        for (const bool inDialog : {false, true}) {
            const char* where = inDialog ? ", in a dialog" : "";
            QTest::addRow("front and back levels%s", where) << QStringLiteral("S1M1") << QSize(100, 300) << inDialog;
            QTest::addRow("stereo with peak numbers%s", where) << QStringLiteral("S1M2") << QSize(60, 320) << inDialog;
            QTest::addRow("stereo origin and gained%s", where) << QStringLiteral("S1M3") << QSize(90, 320) << inDialog;
            QTest::addRow("origin and gained%s", where) << QStringLiteral("S1M4") << QSize(48, 300) << inDialog;
            // Wide bars round their tops over many rows.
            QTest::addRow("origin and gained, wide%s", where) << QStringLiteral("S1M4") << QSize(160, 300) << inDialog;
            QTest::addRow("symmetric stereo%s", where) << QStringLiteral("S1M7") << QSize(70, 260) << inDialog;
        }
    }

    void frameRepaintsLeaveWhatAWholePaintShows()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(bool, inDialog);
        std::unique_ptr<QWidget> window;
        auto* body = new QWidget;
        body->setStyleSheet(QStringLiteral("background:#202020;"));
        body->setFixedSize(size + QSize(60, 20));
        if (inDialog) {
            auto* dialog = new FramelessWindow;
            dialog->setCentralWidget(body);
            window.reset(dialog);
        } else {
            window.reset(body);
        }
        const MeterUnderTest m = makeMeter(kind, body);
        m.meter->setGeometry(QRect(QPoint(10, 10), size));
        // Something beside the meter that repaints on its own, as a dial or a curve does.
        auto* beside = new QWidget(body);
        beside->setGeometry(size.width() + 20, 10, 30, 30);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTimer* fall = timer(*m.meter, "mTimerMeter");
        QVERIFY(fall);

        const auto settle = [&] {
            fall->stop(); // steps are taken by hand
            QTRY_VERIFY_WITH_TIMEOUT(!frameTimer().isActive(), 10000);
            flushEvents();
        };
        settle();
        QVERIFY(screenShowsTheMeterAsItIs(*window, *m.meter));

        // Rises by small and large steps, from the floor and near it.
        for (int level : {-880, -870, -590, -580, -570, -400, -395, -120, -60, -10}) {
            m.report(level);
            settle();
            QVERIFY2(screenShowsTheMeterAsItIs(*window, *m.meter), qPrintable(QStringLiteral("after %1").arg(level)));
        }
        // Overload lights the lamps; a lower report lets the bars fall, a step at a time.
        m.report(1);
        settle();
        QVERIFY(screenShowsTheMeterAsItIs(*window, *m.meter));
        m.report(-890);
        for (int steps : {1, 1, 3, 10, 40, 30}) {
            tick(*m.meter, steps);
            settle();
            QVERIFY2(screenShowsTheMeterAsItIs(*window, *m.meter), qPrintable(QStringLiteral("after %1 steps").arg(steps)));
        }
        // A report between the frame and its paint: the paint shows the newer level, the
        // rows the frame did not ask for follow.
        m.report(-300);
        QMetaObject::Connection between;
        between = connect(
            &frameTimer(), &QTimer::timeout, m.meter,
            [&] {
                disconnect(between);
                m.report(-150);
            },
            Qt::DirectConnection);
        settle();
        QVERIFY(screenShowsTheMeterAsItIs(*window, *m.meter));
        // What else paints between a report and its frame (something beside the meter, a
        // picture of the window) leaves the meter's repaint to its frame.
        m.report(-100);
        beside->repaint();
        settle();
        QVERIFY(screenShowsTheMeterAsItIs(*window, *m.meter));
        m.report(-40);
        window->grab();
        settle();
        QVERIFY(screenShowsTheMeterAsItIs(*window, *m.meter));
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
