/*
 * Checks a chart widget through the Qt Charts objects it builds, its pixels and its response to
 * mouse events. A preset has to come first, since it creates the axes to which series and handles
 * attach. The mouse helpers turn axis values into viewport positions, so a drag is written in the
 * units of the chart. Tests of hidden charts compare whole images with a reference chart that was
 * visible during its changes. The scrolling test records the samples at each tick of the chart's
 * timer and judges the record afterwards.
 */
#include "support/ListEnds.h"
#include "support/TestMain.h"
#include "widgets/gauges/Chart.h"
#include "widgets/gauges/GaugeTestUtils.h"

#include <QAreaSeries>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTimer>
#include <QValueAxis>

#include <cmath>

namespace {

const QString kHandleImage = QStringLiteral(":/Icon/CompressHandle.png");

// Collects the labels that lie directly in the scene. The order is that of the scene's stacking
// and not of creation, so callers with several labels must sort or treat them alike.
QList<QGraphicsTextItem*> textItems(Chart& chart)
{
    QList<QGraphicsTextItem*> items;
    const QList<QGraphicsItem*> all = chart.scene()->items();
    for (QGraphicsItem* item : all)
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && !text->parentItem())
            items.append(text); // the chart's own texts are its children
    return items;
}

// Compares the exact series type, because QSplineSeries derives from QLineSeries and a plain cast
// would count splines as lines. The temporary T exists only to be asked for its type. The result
// keeps the order in which the chart holds its series, and tests index into it.
template <typename T>
QList<T*> seriesOf(Chart& chart)
{
    QList<T*> found;
    const QList<QAbstractSeries*> all = chart.chart()->series();
    for (QAbstractSeries* series : all)
        if (series->type() == T().type())
            found.append(static_cast<T*>(series));
    return found;
}

// Gives null when the chart has no axis in that direction, and also for the equalizer's horizontal
// axis, since QLogValueAxis is not a QValueAxis.
QValueAxis* valueAxis(Chart& chart, Qt::Orientation orientation)
{
    return qobject_cast<QValueAxis*>(chart.chart()->axes(orientation).value(0));
}

// A mouse event at the viewport position of a point given in axis units.
void mouse(Chart& chart, QEvent::Type type, const QPointF& value)
{
    // With no series named, QChart maps through the first series it holds. A chart without series
    // gives a null point whatever the value, so tests that aim at a place need at least one
    // series.
    const QPointF inChart = chart.chart()->mapToPosition(value);
    // The position is rounded to a whole pixel, so the chart gets a value slightly off the one
    // asked for. Targets should stay well away from the middle between two snap points.
    const QPoint pos = chart.mapFromScene(chart.chart()->mapToScene(inChart));
    // A Qt event carries the buttons held after it, so a release has none while a press and a move
    // have the left one.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), QPointF(chart.viewport()->mapToGlobal(pos)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    // A graphics view gets its mouse input through its viewport, so the event goes there and not
    // to the chart widget.
    QCoreApplication::sendEvent(chart.viewport(), &event);
}

// There is exactly one move between press and release, so a drag can report at most one new point.
void drag(Chart& chart, const QPointF& from, const QPointF& to)
{
    mouse(chart, QEvent::MouseButtonPress, from);
    mouse(chart, QEvent::MouseMove, to);
    mouse(chart, QEvent::MouseButtonRelease, to);
}

// A shown dynamics chart with one handle "A" at (-24, -24).
struct DynamicsChart
{
    // "Green" is added before the handle, which gives the mouse helpers a series to map through.
    // It also fixes the order of the line series: 0 is "Green", 1 and 2 are the handle's lines.
    // The chart is shown but not waited for, so tests that send mouse events or compare pixels
    // wait for exposure themselves.
    Chart chart;
    DynamicsChart()
    {
        chart.resize(400, 300);
        chart.initDynamicsAxes().addLineSeries("Green", QColor(67, 207, 124), 2, Qt::SolidLine);
        chart.addHandle("A", QPointF(-24, -24), kHandleImage);
        chart.show();
    }
    // Markers come in the order in which handles were added. An index past the end gives null.
    QScatterSeries* marker(int index = 0) { return seriesOf<QScatterSeries>(chart).value(index); }
};

// Evaluates offsets written as "-A-H/3": sums of A, H and their integer fractions.
int offset(const QString& formula, int a, int h)
{
    // The loop expects a sign and a letter for each term and takes any letter but A for H, so a
    // plain zero has to be handled first.
    if (formula == QLatin1String("0"))
        return 0;
    int sum = 0;
    int i = 0;
    while (i < formula.size()) {
        const int sign = formula[i] == QLatin1Char('-') ? -1 : 1;
        ++i;
        const int base = formula[i] == QLatin1Char('A') ? a : h;
        ++i;
        int divisor = 1;
        if (i < formula.size() && formula[i] == QLatin1Char('/')) {
            // The divisor is a single digit, so the slash and the digit are skipped together.
            divisor = formula[i + 1].digitValue();
            i += 2;
        }
        // Each term is cut to a whole number before it is added. With H = 35, "-H/2-H/4" gives -17
        // - 8 = -25, while -3 * 35 / 4 would give -26. With A = 40, "-A-H/3" gives -40 - 11 = -51.
        sum += sign * (base / divisor);
    }
    return sum;
}

} // namespace

class TstChart : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        Chart chart;
        QVERIFY(chart.renderHints().testFlag(QPainter::Antialiasing));
        QVERIFY(chart.chart()->isPlotAreaBackgroundVisible());
        QVERIFY(!chart.chart()->legend()->isVisible());
        // A new chart has no axes at all. The rest of the tests rely on a preset to add them.
        QVERIFY(chart.chart()->axes().isEmpty());
    }

    // The view draws only the chart: its edges and the corners outside the chart's rounded
    // background show the dark panel behind it, never a frame or view background in the
    // style's light colours.
    void drawnOnItsPanel_data()
    {
        QTest::addColumn<bool>("equalizer");
        QTest::newRow("equalizer") << true;
        QTest::newRow("dynamics") << false;
    }

    void drawnOnItsPanel()
    {
        QFETCH(bool, equalizer);
        const QColor panelColour(40, 40, 40);
        QWidget panel;
        panel.setObjectName(QStringLiteral("panel"));
        panel.setStyleSheet(QStringLiteral("QWidget#panel { background-color: rgb(40, 40, 40); }"));
        auto* chart = new Chart(&panel);
        if (equalizer)
            chart->initEqualizerAxes();
        else
            chart->initDynamicsAxes();
        panel.resize(300, 200);
        chart->setGeometry(panel.rect());
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const QImage image = panel.grab().toImage();
        // The last column and row are taken from the image and not from the panel, as a grab on a
        // scaled screen has more pixels than the widget has units.
        const int w = image.width() - 1;
        const int h = image.height() - 1;
        for (const QPoint& corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
            QVERIFY2(sameColor(image.pixelColor(corner), panelColour, 2),
                     qPrintable(QStringLiteral("corner %1,%2 is %3")
                                    .arg(corner.x())
                                    .arg(corner.y())
                                    .arg(image.pixelColor(corner).name())));
        // The middle of an edge may show the chart's 22 grey or the panel's 40 grey. Both stay
        // below 60, while a light frame would not.
        for (const QPoint& edge : {QPoint(w / 2, 0), QPoint(0, h / 2), QPoint(w, h / 2), QPoint(w / 2, h)})
            QVERIFY2(qGray(image.pixel(edge)) < 60, qPrintable(image.pixelColor(edge).name()));
    }

    void presets_data()
    {
        QTest::addColumn<bool>("equalizer");
        QTest::addColumn<double>("xMin");
        QTest::addColumn<double>("xMax");
        QTest::addColumn<double>("yMin");
        QTest::addColumn<double>("yMax");
        QTest::addColumn<bool>("labelsVisible");
        QTest::addColumn<QColor>("grid");
        QTest::addColumn<double>("gridWidth");
        QTest::addColumn<QMargins>("margins");
        // This is the number of labels a preset adds by itself to a chart that has none.
        QTest::addColumn<int>("texts");
        QTest::newRow("equalizer") << true << 20.0 << 22000.0 << -20.0 << 20.0 << true << QColor(Qt::lightGray) << 0.5
                                   << QMargins(0, 0, 0, 0) << 0;
        QTest::newRow("dynamics") << false << -48.0 << 0.0 << -48.0 << 0.0 << false << QColor(45, 45, 45) << 2.0
                                  << QMargins(2, 3, 3, 3) << 9;
    }

    void presets()
    {
        QFETCH(bool, equalizer);
        QFETCH(double, xMin);
        QFETCH(double, xMax);
        QFETCH(double, yMin);
        QFETCH(double, yMax);
        QFETCH(bool, labelsVisible);
        QFETCH(QColor, grid);
        QFETCH(double, gridWidth);
        QFETCH(QMargins, margins);
        QFETCH(int, texts);
        Chart chart;
        // Applied twice: the second preset replaces the axes of the first.
        Chart& same =
            equalizer ? chart.initDynamicsAxes().initEqualizerAxes() : chart.initEqualizerAxes().initDynamicsAxes();
        QCOMPARE(&same, &chart);
        // A second axis in either direction would mean that the earlier preset's axes were left in
        // the chart.
        QCOMPARE(chart.chart()->axes(Qt::Horizontal).size(), 1);
        QCOMPARE(chart.chart()->axes(Qt::Vertical).size(), 1);
        QAbstractAxis* bottom = chart.chart()->axes(Qt::Horizontal).first();
        QCOMPARE(bottom->alignment(), Qt::AlignBottom);
        QValueAxis* left = valueAxis(chart, Qt::Vertical);
        QCOMPARE(left->alignment(), Qt::AlignLeft);
        if (equalizer) {
            // The equalizer's horizontal axis must be logarithmic, so the cast itself is part of
            // the check. The dynamics branch asks for a linear axis in the same way.
            auto* log = qobject_cast<QLogValueAxis*>(bottom);
            QVERIFY(log);
            QCOMPARE(log->min(), xMin);
            QCOMPARE(log->max(), xMax);
            QCOMPARE(log->minorTickCount(), 8);
            QCOMPARE(log->minorGridLinePen().style(), Qt::DashLine);
            QCOMPARE(log->minorGridLinePen().widthF(), 0.3);
            QVERIFY(log->isLineVisible());
        } else {
            auto* value = qobject_cast<QValueAxis*>(bottom);
            QVERIFY(value);
            QCOMPARE(value->min(), xMin);
            QCOMPARE(value->max(), xMax);
            QCOMPARE(value->tickCount(), 5);
            QVERIFY(!value->isLineVisible());
        }
        QCOMPARE(left->min(), yMin);
        QCOMPARE(left->max(), yMax);
        QCOMPARE(left->tickCount(), 5);
        for (QAbstractAxis* axis : {bottom, static_cast<QAbstractAxis*>(left)}) {
            QCOMPARE(axis->labelsVisible(), labelsVisible);
            QCOMPARE(axis->labelsColor(), QColor(Qt::white));
            QCOMPARE(axis->gridLinePen().color(), grid);
            QCOMPARE(axis->gridLinePen().widthF(), gridWidth);
            QCOMPARE(axis->linePen().color(), QColor(Qt::lightGray));
            QCOMPARE(axis->linePen().widthF(), 1.0);
        }
        QCOMPARE(chart.chart()->margins(), margins);
        QCOMPARE(chart.chart()->backgroundBrush().color(), QColor(22, 22, 22));
        QCOMPARE(chart.chart()->plotAreaBackgroundBrush().color(), QColor(22, 22, 22));
        // Nine labels are expected in both orders. The equalizer preset leaves the labels of the
        // dynamics preset before it in place, and only clearTexts removes them.
        QCOMPARE(textItems(chart).size(), 9);
        chart.clearTexts();
        (equalizer ? chart.initEqualizerAxes() : chart.initDynamicsAxes());
        // With the old labels gone, the count shows what the preset adds itself: none for the
        // equalizer, nine for dynamics.
        QCOMPARE(textItems(chart).size(), texts);
    }

    void dynamicsLabels()
    {
        Chart chart;
        chart.initDynamicsAxes();
        const QList<QGraphicsTextItem*> items = textItems(chart);
        QStringList texts;
        for (QGraphicsTextItem* item : items) {
            texts.append(item->toPlainText());
            QCOMPARE(item->defaultTextColor(), QColor(222, 222, 222));
        }
        // The labels come in stacking order, so both sides are compared sorted. The sort is by
        // character, which puts "-6" after "-36".
        texts.sort();
        QCOMPARE(texts, (QStringList{"-0", "-12", "-12", "-18", "-24", "-24", "-36", "-36", "-6"}));
        QCOMPARE(&chart.clearTexts(), &chart);
        QVERIFY(textItems(chart).isEmpty());
        // Clearing a chart that has no labels left must do nothing.
        chart.clearTexts();
        QVERIFY(textItems(chart).isEmpty());
    }

    // Labels sit at their anchor on the axis, moved by their alignment; the anchor keeps the
    // minimum each preset recorded for the other axis, even after the range changes.
    void labelPlacement_data()
    {
        // Orientation 1 puts the label on the horizontal axis and 2 on the vertical one. In the
        // offsets, A is the width of the text and H the height of the font. "Inside" lifts a
        // horizontal label by one more H, and for a vertical one it drops the shift to the left of
        // the axis. An alignment that doesn't fit the axis, as in the last row, leaves the label
        // at its anchor.
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<QString>("dx");
        QTest::addColumn<QString>("dy");
        QTest::newRow("h left") << 1 << int(Qt::AlignLeft) << false << "-A-H/3"
                                << "-H/5";
        QTest::newRow("h hcenter inside") << 1 << int(Qt::AlignHCenter) << true << "-A/2-H/4"
                                          << "-H-H/5";
        QTest::newRow("h center") << 1 << int(Qt::AlignCenter) << false << "-A/2-H/4"
                                  << "-H/5";
        QTest::newRow("h right inside") << 1 << int(Qt::AlignRight) << true << "0"
                                        << "-H-H/5";
        QTest::newRow("v top inside") << 2 << int(Qt::AlignTop) << true << "0"
                                      << "-H-H/5";
        QTest::newRow("v vcenter") << 2 << int(Qt::AlignVCenter) << false << "-A-H/3"
                                   << "-H/2-H/4";
        QTest::newRow("v center inside") << 2 << int(Qt::AlignCenter) << true << "0"
                                         << "-H/2-H/4";
        QTest::newRow("v bottom") << 2 << int(Qt::AlignBottom) << false << "-A-H/3"
                                  << "-H/5";
        QTest::newRow("v other inside") << 2 << int(Qt::AlignLeft) << true << "0"
                                        << "0";
    }

    void labelPlacement()
    {
        QFETCH(int, orientation);
        QFETCH(int, alignment);
        QFETCH(bool, inside);
        QFETCH(QString, dx);
        QFETCH(QString, dy);
        Chart chart;
        chart.resize(400, 300);
        // The preset's labels are removed so that the tested one is the only item. The line series
        // stays empty but is needed, because the anchor below is mapped through it.
        chart.initDynamicsAxes().clearTexts().addLineSeries("Green", Qt::green, 2, Qt::SolidLine);
        QFont font;
        font.setPixelSize(30);
        chart.setFont(font);
        const QString text = QStringLiteral("-123");
        chart.addText(orientation, -12, text, Qt::white, alignment, inside);
        const QFontMetrics metrics(font);
        const int h = metrics.height();
        const int a = metrics.horizontalAdvance(text);
        // In the second round both axes start at -60, so the value -48 moves in from the edge to
        // (60 - 48) / 60 = 0.2 of the axis. The label must follow it there and not stay at the
        // edge.
        for (double xMin : {-48.0, -60.0}) {
            valueAxis(chart, Qt::Horizontal)->setMin(xMin);
            valueAxis(chart, Qt::Vertical)->setMin(xMin);
            // The chart is rendered after each change of range, before the label's position is
            // read.
            render(chart);
            const QPointF anchor =
                chart.chart()->mapToPosition(orientation == 1 ? QPointF(-12, -48) : QPointF(-48, -12));
            const QPointF expected = anchor + QPointF(offset(dx, a, h), offset(dy, a, h));
            QCOMPARE(textItems(chart).value(0)->pos(), expected);
        }
    }

    void fontReachesAxesAndLabels()
    {
        Chart chart;
        chart.initDynamicsAxes();
        QFont font;
        font.setPixelSize(21);
        QCOMPARE(&chart.setFont(font), &chart);
        for (QAbstractAxis* axis : chart.chart()->axes())
            QCOMPARE(axis->labelsFont().pixelSize(), 21);
        // This label is added after setFont, so it checks that the chart keeps the font for later
        // labels. With the preset's nine it makes ten.
        chart.addText(1, -30, "-30", Qt::white, 0, true);
        const QList<QGraphicsTextItem*> items = textItems(chart);
        QCOMPARE(items.size(), 10);
        for (QGraphicsTextItem* item : items)
            QCOMPARE(item->font().pixelSize(), 21);
        // A later preset builds its axes in the stored font.
        chart.initEqualizerAxes();
        for (QAbstractAxis* axis : chart.chart()->axes())
            QCOMPARE(axis->labelsFont().pixelSize(), 21);
    }

    void layoutMargins()
    {
        Chart chart;
        // Four different values, so that a mix-up of left, top, right and bottom can't go
        // unnoticed.
        QCOMPARE(&chart.setLayoutMargins(1, 6, 3, 8), &chart);
        qreal l, t, r, b;
        chart.chart()->layout()->getContentsMargins(&l, &t, &r, &b);
        QCOMPARE(QList<qreal>({l, t, r, b}), QList<qreal>({1, 6, 3, 8}));
    }

    void namedSeries()
    {
        Chart chart;
        chart.initEqualizerAxes();
        // The second line named "Green" is dropped and the first keeps its pen. The spline "Green"
        // is accepted, because lines and splines have separate names. Empty names are refused for
        // both kinds.
        chart.addLineSeries("Green", QColor(67, 207, 124), 2, Qt::SolidLine)
            .addLineSeries("Green", QColor(142, 142, 142), 5, Qt::DotLine)
            .addLineSeries("", Qt::red, 1, Qt::SolidLine)
            .addSplineSeries("Green", Qt::blue, 2, Qt::DashLine)
            .addSplineSeries("", Qt::red, 1, Qt::SolidLine);
        const QList<QLineSeries*> lines = seriesOf<QLineSeries>(chart);
        const QList<QSplineSeries*> splines = seriesOf<QSplineSeries>(chart);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(splines.size(), 1);
        QCOMPARE(lines[0]->pen().color(), QColor(67, 207, 124));
        QCOMPARE(lines[0]->pen().widthF(), 2.0);
        QCOMPARE(lines[0]->pen().style(), Qt::SolidLine);
        QCOMPARE(splines[0]->pen().style(), Qt::DashLine);
        // One horizontal and one vertical axis: a series without both would not be placed by the
        // chart's ranges.
        QCOMPARE(lines[0]->attachedAxes().size(), 2);

        const QList<QPointF> curve{{20, 1}, {1000, -3}, {22000, 2}};
        QCOMPARE(&chart.setLineSeriesPoints("Green", curve), &chart);
        QCOMPARE(lines[0]->points(), curve);
        QVERIFY(splines[0]->points().isEmpty());
        chart.setSplineSeriesPoints("Green", {{100, 5}});
        QCOMPARE(splines[0]->points(), (QList<QPointF>{{100, 5}}));
        QCOMPARE(lines[0]->points(), curve);
        // Names held by the other kind, or by none, change nothing.
        chart.addLineSeries("Only line", Qt::white, 1, Qt::SolidLine);
        chart.setSplineSeriesPoints("Only line", curve).setLineSeriesPoints("Nobody", curve);
        QCOMPARE(seriesOf<QLineSeries>(chart).size(), 2);
        QVERIFY(seriesOf<QLineSeries>(chart)[1]->points().isEmpty());
        // An empty list is a valid curve and clears the series, unlike an unknown name, which
        // leaves everything as it was.
        chart.setLineSeriesPoints("Green", {});
        QVERIFY(lines[0]->points().isEmpty());
        // The second call names a line and not a spline, so that line must stay visible.
        chart.setSplineSeriesVisible("Green", false).setSplineSeriesVisible("Only line", false);
        QVERIFY(!splines[0]->isVisible());
        QVERIFY(seriesOf<QLineSeries>(chart)[1]->isVisible());
    }

    // A hidden chart's curve (spline or line) takes its points at once and is drawn from the
    // points it holds when shown again (or painted while hidden), exactly like a curve given
    // them while shown; after that, changes are drawn as they come.
    void curvesChangedWhileHidden_data()
    {
        QTest::addColumn<int>("changes");
        QTest::addColumn<bool>("show");
        QTest::addColumn<bool>("line");
        for (const bool line : {false, true}) {
            const char* kind = line ? "line: " : "spline: ";
            QTest::addRow("%sreplaced, shown again", kind) << 1 << true << line;
            QTest::addRow("%sreplaced twice, shown again", kind) << 2 << true << line;
            QTest::addRow("%spoint appended, shown again", kind) << 3 << true << line;
            QTest::addRow("%sreplaced twice, painted hidden", kind) << 2 << false << line;
        }
    }

    void curvesChangedWhileHidden()
    {
        QFETCH(int, changes);
        QFETCH(bool, show);
        QFETCH(bool, line);
        QList<QPointF> first;
        QList<QPointF> last;
        for (int i = 0; i <= 60; ++i) {
            // The frequencies are spaced evenly on the logarithmic axis, from 20 to 20 * 1100 =
            // 22000; i = 30 gives about 663. The values stay between -12 and 12, well inside the
            // -20 to 20 of the vertical axis.
            const double f = 20.0 * std::pow(1100.0, i / 60.0);
            first.append(QPointF(f, 12.0 * std::sin(i / 7.0)));
            last.append(QPointF(f, -9.0 * std::cos(i / 5.0) + 3.0));
        }
        // Both charts are built by the same lambda, since their images are later compared pixel
        // for pixel.
        auto makeChart = [line](Chart& chart) {
            chart.resize(420, 260);
            chart.initEqualizerAxes();
            if (line)
                chart.addLineSeries("1", QColor(67, 192, 0), 2, Qt::DashLine);
            else
                chart.addSplineSeries("1", QColor(67, 192, 0), 2, Qt::DashLine);
        };
        // The return type is spelled out because a plain auto would drop the reference and try to
        // copy the widget. The reference also lets two calls be nested.
        const auto setPoints = [line](Chart& chart, const QList<QPointF>& points) -> Chart& {
            return line ? chart.setLineSeriesPoints("1", points) : chart.setSplineSeriesPoints("1", points);
        };
        Chart reference;
        makeChart(reference);
        reference.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reference));
        setPoints(reference, first);
        const QImage drawnFirst = render(reference);
        setPoints(reference, last);
        flushEvents();
        const QImage drawnLast = render(reference);
        // If the two curves looked the same, the comparisons below would pass whatever the chart
        // drew.
        QVERIFY(drawnFirst != drawnLast);

        Chart chart;
        makeChart(chart);
        if (show) {
            // Shown once at its size, then hidden like a closed dialog.
            chart.show();
            QVERIFY(QTest::qWaitForWindowExposed(&chart));
            chart.hide();
        }
        // Lines and splines are both QXYSeries, so the points are read and appended in one way for
        // either kind.
        auto* series = qobject_cast<QXYSeries*>(chart.chart()->series().value(0));
        QVERIFY(series);
        if (changes == 1) {
            setPoints(chart, last);
        } else if (changes == 2) {
            setPoints(setPoints(chart, first), last);
        } else {
            // The last point goes straight into the series, past the chart's setters. The chart
            // must therefore notice changes made to the series itself.
            setPoints(chart, last.mid(0, last.size() - 1));
            series->append(last.last());
        }
        // The points must be there while the chart is still hidden; only the drawing may wait
        // until it is shown or painted.
        QCOMPARE(series->points(), last);
        if (show) {
            chart.show();
            QVERIFY(QTest::qWaitForWindowExposed(&chart));
        }
        flushEvents();
        QCOMPARE(render(chart), drawnLast);
        // Shown or not, the next change is drawn from the points the series then holds.
        setPoints(chart, first);
        flushEvents();
        QCOMPARE(render(chart), drawnFirst);
    }

    // A handle moved while its chart is hidden (a level on a page not shown) takes its point
    // at once and is drawn there, with its lines, when the chart is shown again.
    void handleMovedWhileHidden()
    {
        DynamicsChart reference;
        QVERIFY(QTest::qWaitForWindowExposed(&reference.chart));
        const QImage drawnBefore = render(reference.chart);
        reference.chart.setHandlePoint("A", QPointF(-40, -12));
        flushEvents();
        const QImage drawnMoved = render(reference.chart);
        QVERIFY(drawnBefore != drawnMoved);

        DynamicsChart d;
        QVERIFY(QTest::qWaitForWindowExposed(&d.chart));
        d.chart.hide();
        // The point in between must leave no trace: only the last one counts when the chart
        // appears.
        d.chart.setHandlePoint("A", QPointF(-30, -30)).setHandlePoint("A", QPointF(-40, -12));
        QCOMPARE(d.marker()->points(), QList<QPointF>{QPointF(-40, -12)});
        d.chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.chart));
        flushEvents();
        QCOMPARE(render(d.chart), drawnMoved);
        // Shown, the next move is drawn as it comes.
        d.chart.setHandlePoint("A", QPointF(-24, -24));
        flushEvents();
        QCOMPARE(render(d.chart), drawnBefore);
    }

    // Without a preset there are no axes to attach to: series, handles and scrolling series
    // are not added and every later call by name does nothing.
    void nothingIsAddedBeforeAPreset()
    {
        Chart chart;
        chart.resize(300, 200);
        chart.addLineSeries("Green", Qt::green, 2, Qt::SolidLine)
            .addSplineSeries("1", Qt::green, 2, Qt::DashLine)
            .addHandle("A", QPointF(-24, -24), kHandleImage)
            .addScrollLineSeries("S", Qt::green, 1, Qt::SolidLine, 0.1, 10, 0)
            .addScrollAreaSeries("T", Qt::green, 1, Qt::SolidLine, 0.1, 10, 0)
            .setLineSeriesPoints("Green", {{1, 1}})
            .setHandlePoint("A", QPointF(1, 1))
            .setHandleLocked("A", true);
        QVERIFY(chart.chart()->series().isEmpty());
        // A scrolling series runs on a timer owned by the chart, so a refused one must not leave a
        // timer behind.
        QVERIFY(chart.findChildren<QTimer*>().isEmpty());
        chart.show();
        // With no handles and no axes the press and the move have nothing to act on, and the chart
        // must still get through them and a paint.
        mouse(chart, QEvent::MouseButtonPress, QPointF(0, 0));
        mouse(chart, QEvent::MouseMove, QPointF(1, 1));
        render(chart);
    }

    void handleSetup()
    {
        DynamicsChart d;
        const QList<QScatterSeries*> markers = seriesOf<QScatterSeries>(d.chart);
        QCOMPARE(markers.size(), 1);
        QScatterSeries* marker = markers[0];
        const QImage image(kHandleImage);
        QCOMPARE(marker->markerShape(), QScatterSeries::MarkerShapeRectangle);
        // The marker is square, so its size is the longer side of the picture.
        QCOMPARE(marker->markerSize(), qreal(qMax(image.width(), image.height())));
        // The handle picture as a texture (premultiplied: transparent pixels compare equal).
        const auto premultiplied = QImage::Format_ARGB32_Premultiplied;
        QCOMPARE(marker->brush().textureImage().convertToFormat(premultiplied), image.convertToFormat(premultiplied));
        QCOMPARE(marker->points(), (QList<QPointF>{{-24, -24}}));
        QCOMPARE(marker->property("LockX"), QVariant(false));
        QCOMPARE(marker->property("LockY"), QVariant(false));
        // Lines first, marker last, so that the marker is drawn above them.
        const QList<QAbstractSeries*> all = d.chart.chart()->series();
        QCOMPARE(all.last(), marker);
        const QList<QLineSeries*> lines = seriesOf<QLineSeries>(d.chart);
        QCOMPARE(lines.size(), 3); // "Green" and the two cross-hair lines
        // The handle's lines run across the whole range of the axes, -48 to 0, and cross at the
        // handle: the first holds its y, the second its x.
        QCOMPARE(lines[1]->points(), (QList<QPointF>{{-48, -24}, {0, -24}}));
        QCOMPARE(lines[2]->points(), (QList<QPointF>{{-24, -48}, {-24, 0}}));
        QCOMPARE(lines[1]->pen().style(), Qt::DashLine);
        QCOMPARE(lines[1]->pen().color(), QColor(Qt::gray));

        // Empty, taken and unloadable names add nothing.
        d.chart.addHandle("", QPointF(), kHandleImage)
            .addHandle("A", QPointF(), kHandleImage)
            .addHandle("B", QPointF(), ":/Icon/NoSuchPicture.png");
        // Four series remain: "Green", the two lines and the marker. None of the three refused
        // calls may leave lines behind without a marker.
        QCOMPARE(d.chart.chart()->series().size(), 4);

        // The marker and its lines are shown and hidden apart from each other, so each call must
        // leave the other part as it was.
        d.chart.setHandleLinesVisible("A", false);
        QVERIFY(!lines[1]->isVisible() && !lines[2]->isVisible() && marker->isVisible());
        d.chart.setHandleVisible("A", false).setHandleLinesVisible("A", true);
        QVERIFY(lines[1]->isVisible() && !marker->isVisible());
        // One call sets both properties. A test that wants to lock a single direction sets the
        // property on the marker instead.
        d.chart.setHandleLocked("A", true);
        QCOMPARE(marker->property("LockX"), QVariant(true));
        QCOMPARE(marker->property("LockY"), QVariant(true));
    }

    void setHandlePointNeitherSnapsNorEmits()
    {
        DynamicsChart d;
        QSignalSpy moved(&d.chart, &Chart::handleMovement);
        // The point lies between whole units and its y of 5 is above the axis maximum of 0. It is
        // kept as given, while a drag would round and clamp it.
        QCOMPARE(&d.chart.setHandlePoint("A", QPointF(-30.4, 5)), &d.chart);
        QCOMPARE(d.marker()->points(), (QList<QPointF>{{-30.4, 5}}));
        const QList<QLineSeries*> lines = seriesOf<QLineSeries>(d.chart);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[1]->points(), (QList<QPointF>{{-48, 5}, {0, 5}}));
        QCOMPARE(lines[2]->points(), (QList<QPointF>{{-30.4, -48}, {-30.4, 0}}));
        d.chart.setHandlePoint("Nobody", QPointF(0, 0));
        QCOMPARE(moved.count(), 0);
    }

    void dragging_data()
    {
        QTest::addColumn<bool>("lockX");
        QTest::addColumn<bool>("lockY");
        QTest::addColumn<QPointF>("target");
        QTest::addColumn<QPointF>("expected");
        // Drags snap to whole units. A pixel is worth roughly 0.15 units here, so targets 0.2 away
        // from a whole number still snap to it after the helper's rounding.
        QTest::newRow("free, snapped") << false << false << QPointF(-30.2, -10.8) << QPointF(-30, -11);
        QTest::newRow("clamped to the range") << false << false << QPointF(-60, 9) << QPointF(-48, 0);
        QTest::newRow("clamped above") << false << false << QPointF(3, -70) << QPointF(0, -48);
        // Take the effect from the result and not from the property's name: LockX lets x follow
        // the mouse and holds y at -24, and LockY does the reverse.
        QTest::newRow("LockX keeps y") << true << false << QPointF(-30.2, -10.8) << QPointF(-30, -24);
        QTest::newRow("LockY keeps x") << false << true << QPointF(-30.2, -10.8) << QPointF(-24, -11);
        QTest::newRow("locked") << true << true << QPointF(-30.2, -10.8) << QPointF(-24, -24);
        QTest::newRow("snaps to the same point") << false << false << QPointF(-24.2, -23.8) << QPointF(-24, -24);
    }

    void dragging()
    {
        QFETCH(bool, lockX);
        QFETCH(bool, lockY);
        QFETCH(QPointF, target);
        QFETCH(QPointF, expected);
        DynamicsChart d;
        QVERIFY(QTest::qWaitForWindowExposed(&d.chart));
        // The properties are set directly because setHandleLocked would switch both at once.
        d.marker()->setProperty("LockX", lockX);
        d.marker()->setProperty("LockY", lockY);
        QSignalSpy moved(&d.chart, &Chart::handleMovement);
        drag(d.chart, QPointF(-24, -24), target);
        QCOMPARE(d.marker()->points(), QList<QPointF>{expected});
        const bool changes = expected != QPointF(-24, -24);
        // A drag that ends on the point where the handle already is must stay silent, so the
        // signal means a real change.
        QCOMPARE(moved.count(), changes ? 1 : 0);
        if (changes) {
            QCOMPARE(moved[0][0].toString(), QStringLiteral("A"));
            QCOMPARE(moved[0][1].toPointF(), expected);
        }
        const QList<QLineSeries*> lines = seriesOf<QLineSeries>(d.chart);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[1]->points(), (QList<QPointF>{{-48, expected.y()}, {0, expected.y()}}));
        QCOMPARE(lines[2]->points(), (QList<QPointF>{{expected.x(), -48}, {expected.x(), 0}}));
        // Released: further moves do nothing.
        mouse(d.chart, QEvent::MouseMove, QPointF(-5, -5));
        QCOMPARE(d.marker()->points(), QList<QPointF>{expected});
        QCOMPARE(moved.count(), changes ? 1 : 0);
    }

    void everyMoveOfADragIsReported()
    {
        DynamicsChart d;
        QVERIFY(QTest::qWaitForWindowExposed(&d.chart));
        QSignalSpy moved(&d.chart, &Chart::handleMovement);
        mouse(d.chart, QEvent::MouseButtonPress, QPointF(-24, -24));
        // The second point snaps to (-20, -20), where the handle already is, so three moves give
        // two signals. The release at the last point adds none.
        for (const QPointF& to : {QPointF(-20, -20), QPointF(-20.2, -19.8), QPointF(-10, -30)})
            mouse(d.chart, QEvent::MouseMove, to);
        mouse(d.chart, QEvent::MouseButtonRelease, QPointF(-10, -30));
        QCOMPARE(moved.count(), 2);
        QCOMPARE(moved[0][1].toPointF(), QPointF(-20, -20));
        QCOMPARE(moved[1][1].toPointF(), QPointF(-10, -30));
    }

    void pressesThatGrabNothing_data()
    {
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<bool>("hidden");
        // The press is 14 units away from the marker in both directions, so the handle must stay
        // even though the mouse then moves with the button down.
        QTest::newRow("far from the marker") << QPointF(-10, -10) << false;
        QTest::newRow("on a hidden marker") << QPointF(-24, -24) << true;
    }

    void pressesThatGrabNothing()
    {
        QFETCH(QPointF, press);
        QFETCH(bool, hidden);
        DynamicsChart d;
        QVERIFY(QTest::qWaitForWindowExposed(&d.chart));
        d.chart.setHandleVisible("A", !hidden);
        QSignalSpy moved(&d.chart, &Chart::handleMovement);
        drag(d.chart, press, QPointF(-40, -40));
        QCOMPARE(d.marker()->points(), (QList<QPointF>{{-24, -24}}));
        QCOMPARE(moved.count(), 0);
    }

    void overlappingHandlesGrabTheFirstName()
    {
        DynamicsChart d;
        // This handle is added after "A" at the same point, but its name sorts before it, as "0"
        // comes before "A". The press must therefore go to it.
        d.chart.addHandle("0-first", QPointF(-24, -24), ":/Icon/CompressHandle1.png");
        QVERIFY(QTest::qWaitForWindowExposed(&d.chart));
        QSignalSpy moved(&d.chart, &Chart::handleMovement);
        drag(d.chart, QPointF(-24, -24), QPointF(-12, -12));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved[0][0].toString(), QStringLiteral("0-first"));
        // Series keep the order of creation, so index 0 is still "A" although the other name sorts
        // first.
        QCOMPARE(d.marker(0)->points(), (QList<QPointF>{{-24, -24}})); // "A"
        QCOMPARE(d.marker(1)->points(), (QList<QPointF>{{-12, -12}}));
    }

    // Every tick moves the points left by the step; every 1 / step ticks a sample is
    // appended at the right edge (the new one, else the default).
    void scrollingSeries_data()
    {
        QTest::addColumn<bool>("area");
        QTest::newRow("line") << false;
        QTest::newRow("area") << true;
    }

    void scrollingSeries()
    {
        QFETCH(bool, area);
        Chart chart;
        chart.initDynamicsAxes();
        if (area)
            chart.addScrollAreaSeries("S", Qt::green, 1, Qt::SolidLine, 0.1, 10, -40);
        else
            chart.addScrollLineSeries("S", Qt::green, 1, Qt::SolidLine, 0.1, 10, -40);
        QAbstractSeries* series = chart.chart()->series().value(0);
        QVERIFY(series);
        // An area is drawn between two lines. The samples go into the upper one, so both kinds can
        // be checked through the same pointer.
        QXYSeries* samples = area ? static_cast<QAreaSeries*>(series)->upperSeries() : static_cast<QXYSeries*>(series);
        // A step of 0.1 needs 1 / 0.1 = 10 ticks to cross one unit, and that is the number of
        // ticks between two samples.
        QCOMPARE(series->property("StepCountMax").toInt(), 10);
        QTimer* timer = chart.findChild<QTimer*>();
        QCOMPARE(timer->property("Binding").toString(), QStringLiteral("S"));
        // The interval agrees with 1000 * step / pace: 1000 * 0.1 / 10 = 10 ms here, and 1000 *
        // 0.5 / 5 = 100 ms after the change below.
        QCOMPARE(timer->interval(), 10);
        QVERIFY(timer->isActive());

        QList<QList<QPointF>> ticks;
        QList<double> floor;
        // The chart's own slot was connected first, so each record shows the points after that
        // tick's move. New data and pace are set from within ticks 10 and 20, which ties them to
        // an exact tick however slowly the test runs.
        connect(timer, &QTimer::timeout, &chart, [&] {
            ticks.append(samples->points());
            if (area)
                floor.append(static_cast<QAreaSeries*>(series)->lowerSeries()->at(0).x());
            if (ticks.size() == 10)
                chart.setScrollSeriesData("S", -6);
            if (ticks.size() == 20)
                chart.setScrollSeriesPace("S", 0.5, 5);
        });
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 24, 10000);
        for (int i = 0; i < 9; ++i)
            QVERIFY(ticks[i].isEmpty());
        // Index 9 is the tenth tick. No data has been set by then, so the sample holds the default
        // of -40.
        QCOMPARE(ticks[9], (QList<QPointF>{{1, -40}}));
        QCOMPARE(ticks[10].size(), 1);
        QCOMPARE(ticks[10][0].x(), 0.9);
        QCOMPARE(ticks[19].size(), 2);
        // The -6 set at tick 10 has to wait for the next append at tick 20.
        QCOMPARE(ticks[19][1], QPointF(1, -6));
        // Ten steps of 0.1 leave a rounding error, and the relative comparison of QCOMPARE is of
        // no use next to zero, so a fixed tolerance is used.
        QVERIFY(qAbs(ticks[19][0].x() - 0.0) < 1e-9);
        // The new pace is taken over at the append of tick 30; ticks 21 to 29 keep the old one.
        QCOMPARE(ticks[23][1].x(), 1 - 4 * 0.1);
        if (area) {
            // The lower line of the area moves with the samples, though its first point is there
            // from the first tick on: 0.9 after one tick and 0 after ten.
            QVERIFY(qAbs(floor[0] - 0.9) < 1e-9);
            QVERIFY(qAbs(floor[9] - 0.0) < 1e-9);
        }
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 30, 10000);
        QCOMPARE(timer->interval(), 100);
        // With the new step of 0.5, two ticks make up one unit. The flag checked next must be off
        // again, or the pace would be taken over a second time.
        QCOMPARE(series->property("StepCountMax").toInt(), 2);
        QCOMPARE(series->property("ParamChange").toBool(), false);
        // Data is used for one sample only. Nothing was set after the -6, so the sample of tick 30
        // falls back to the default.
        QCOMPARE(lastOf(ticks[29]), QPointF(1, -40));
    }
};

DECKHAND_TEST_MAIN(TstChart)
#include "tst_Chart.moc"
