/*
 * Shows curves, draggable handles, scrolling curves and free texts in one QChart. A preset has to
 * set up both axes first, because adding a series or a handle does nothing without them. Curves
 * and handles are kept under their names; adding a name twice or addressing an unknown one changes
 * nothing. Point changes of plain curves and handles pass through curveChanged, which holds them
 * back while the chart is hidden until showEvent or paintEvent catches up. Scrolling curves are
 * moved by one timer each and keep their state in dynamic properties.
 */
#include "widgets/gauges/Chart.h"

#include "widgets/gauges/ChartHandle.h"
#include "widgets/gauges/ChartText.h"
#include "widgets/gauges/ScrollAreaSeries.h"
#include "widgets/gauges/ScrollLineSeries.h"
#include "widgets/gauges/ScrollSplineSeries.h"

#include <QAreaSeries>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLineF>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScatterSeries>
#include <QTimer>
#include <QValueAxis>

#include <cmath>
#include <iterator>
#include <utility>

namespace {

// How QtCharts keeps the drawing item of an xy series in step with its points: each change
// signal of the series reaches a slot of the item.
struct DrawingRoute
{
    // The results of SIGNAL() and SLOT(), in the form that the string-based connect and disconnect
    // take.
    const char* signal;
    const char* slot;
    // The bare signature for QMetaObject::indexOfSlot, which expects it normalized: no space after
    // the comma in "(int,int)".
    const char* slotName;
};

const DrawingRoute kDrawingRoutes[] = {
    {SIGNAL(pointsReplaced()), SLOT(handlePointsReplaced()), "handlePointsReplaced()"},
    {SIGNAL(pointReplaced(int)), SLOT(handlePointReplaced(int)), "handlePointReplaced(int)"},
    {SIGNAL(pointAdded(int)), SLOT(handlePointAdded(int)), "handlePointAdded(int)"},
    {SIGNAL(pointRemoved(int)), SLOT(handlePointRemoved(int)), "handlePointRemoved(int)"},
    {SIGNAL(pointsRemoved(int, int)), SLOT(handlePointsRemoved(int, int)), "handlePointsRemoved(int,int)"},
};

// The drawing item of the series among the items under root, its routes from the series
// taken away so that the chart can pass the changes on itself; null, with nothing taken,
// when no item has every route.
QObject* takeDrawingItem(QXYSeries* series, QGraphicsItem* root)
{
    const int routes = int(std::size(kDrawingRoutes));
    // Walks the whole item tree with an explicit list instead of recursion; the children of an
    // item are queued even when the item itself is passed over.
    QList<QGraphicsItem*> pending = root->childItems();
    while (!pending.isEmpty()) {
        QGraphicsItem* item = pending.takeLast();
        pending += item->childItems();
        QGraphicsObject* object = item->toGraphicsObject();
        if (!object)
            continue;
        bool hasSlots = true;
        for (const DrawingRoute& route : kDrawingRoutes)
            hasSlots = hasSlots && object->metaObject()->indexOfSlot(route.slotName) >= 0;
        // disconnect returns false when there was no such connection, so the first route doubles
        // as the test whether this item belongs to the series. Items with the same slots that draw
        // another series are skipped here and keep their connections.
        if (!hasSlots || !QObject::disconnect(series, kDrawingRoutes[0].signal, object, nullptr))
            continue;
        int taken = 1;
        while (taken < routes &&
               QObject::disconnect(series, kDrawingRoutes[taken].signal, object, nullptr))
            ++taken;
        if (taken == routes)
            return object;
        // Only some of the routes existed. Those already cut are connected again, so that QtCharts
        // goes on drawing the series by itself and no change signal is lost.
        for (int i = 0; i < taken; ++i)
            QObject::connect(series, kDrawingRoutes[i].signal, object, kDrawingRoutes[i].slot);
        return nullptr;
    }
    return nullptr;
}

// Reads the current range of a linear or logarithmic value axis.
bool axisRange(const QAbstractAxis* axis, double& min, double& max)
{
    // The two axis classes share no base class with min() and max(), hence one cast for each. For
    // any other axis, or a null one, the result is false and min and max keep the caller's values.
    if (const auto* value = qobject_cast<const QValueAxis*>(axis)) {
        min = value->min();
        max = value->max();
        return true;
    }
    if (const auto* log = qobject_cast<const QLogValueAxis*>(axis)) {
        min = log->min();
        max = log->max();
        return true;
    }
    return false;
}

// Rounds v to the nearest multiple of step, halves away from zero; the product is taken in
// single precision.
double snapToStep(double v, float step)
{
    double quotient = v / step;
    // A step of zero gives an infinite or undefined quotient; the value then passes through
    // without snapping.
    if (!std::isfinite(quotient))
        return v;
    // Keeps the quotient within what an int can hold, as converting a larger double to int is
    // undefined.
    quotient = qBound(-1.0e9, quotient, 1.0e9);
    // The cast cuts towards zero, so half a unit is added on the value's own side. With step 0.5,
    // -7.3 gives -14.6, then -15.1, then n = -15 and the result -7.5.
    const int n = quotient >= 0.0 ? int(quotient + 0.5) : int(quotient - 0.5);
    return double(float(n) * step);
}

void setAxisPens(QAbstractAxis* axis, const QColor& lineColor, qreal lineWidth, const QColor& gridColor,
                 qreal gridWidth)
{
    // The axis returns a copy of its pen, so the changed copy has to be set again. Properties not
    // touched here stay as the axis had them.
    QPen line = axis->linePen();
    line.setColor(lineColor);
    line.setStyle(Qt::SolidLine);
    line.setWidthF(lineWidth);
    axis->setLinePen(line);
    QPen grid = axis->gridLinePen();
    grid.setColor(gridColor);
    grid.setStyle(Qt::SolidLine);
    grid.setWidthF(gridWidth);
    axis->setGridLinePen(grid);
}

} // namespace

Chart::Chart(QWidget* parent) : QChartView(parent), mChart(new QChart())
{
    setRenderHint(QPainter::Antialiasing);
    // Only the chart is drawn: no frame and no view background of the style's light colours
    // around it, so its rounded corners show the panel it sits on.
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::NoBrush);
    viewport()->setAutoFillBackground(false);
    mChart->setPlotAreaBackgroundVisible(true);
    mChart->legend()->hide();
    // The view starts with a chart of its own and only releases it when given another.
    QChart* initial = QChartView::chart();
    // setChart leaves the chart it replaces to the caller, which is why the initial one is deleted
    // by hand. Its pointer has to be fetched before this call, since chart() returns mChart
    // afterwards.
    setChart(mChart);
    if (initial != mChart)
        delete initial;
}

Chart::~Chart()
{
    // All series have to go while the members still exist, because the destroyed handler set up in
    // routeCurveDrawing writes to mCurveDrawing and mStaleCurves. removeSeries passes ownership
    // back from the chart, so each removed series is then deleted here.
    for (ChartHandle* handle : std::as_const(mHandles)) {
        for (QAbstractSeries* series :
             {static_cast<QAbstractSeries*>(handle->marker), static_cast<QAbstractSeries*>(handle->horizontalLine),
              static_cast<QAbstractSeries*>(handle->verticalLine)}) {
            mChart->removeSeries(series);
            delete series;
        }
        delete handle;
    }
    mHandles.clear();
    for (ScrollLineSeries* record : std::as_const(mScrollLineSeries)) {
        // The timer goes first, so no tick can reach a record whose series is already gone.
        delete record->timer;
        mChart->removeSeries(record->series);
        delete record->series;
        delete record;
    }
    mScrollLineSeries.clear();
    for (ScrollSplineSeries* record : std::as_const(mScrollSplineSeries)) {
        delete record->timer;
        mChart->removeSeries(record->series);
        delete record->series;
        delete record;
    }
    mScrollSplineSeries.clear();
    for (ScrollAreaSeries* record : std::as_const(mScrollAreaSeries)) {
        delete record->timer;
        mChart->removeSeries(record->series);
        delete record->series;
        // The area series does not own its two edge lines, so they are deleted separately, after
        // the series that refers to them.
        delete record->upper;
        delete record->lower;
        delete record;
    }
    mScrollAreaSeries.clear();
    const QList<QAbstractAxis*> axes = mChart->axes();
    for (QAbstractAxis* axis : axes) {
        mChart->removeAxis(axis);
        delete axis;
    }
    // Each record owns its text item, although the item also sits in the chart's scene. Deleting
    // the item takes it out of the scene, which therefore does not delete it a second time.
    qDeleteAll(mTexts);
    mTexts.clear();
    // Deletes what the chart still owns, among it the plain line and spline curves. The two maps
    // cleared next hold only pointers to them.
    mChart->removeAllSeries();
    mLineSeries.clear();
    mSplineSeries.clear();
}

QAbstractAxis* Chart::firstAxis(Qt::Orientation orientation) const
{
    const QList<QAbstractAxis*> axes = mChart->axes(orientation);
    return axes.isEmpty() ? nullptr : axes.first();
}

// Guards every method that adds a series: attachToAxes passes the first axis of each orientation
// on without a null check.
bool Chart::hasAxes() const
{
    return firstAxis(Qt::Horizontal) && firstAxis(Qt::Vertical);
}

void Chart::addPresetAxis(QAbstractAxis* axis, Qt::Alignment alignment, Qt::Orientation orientation)
{
    double min = 0.0;
    double max = 0.0;
    axisRange(axis, min, max);
    // Remembers the preset range for placeTexts, which uses the minimum of the one orientation to
    // place the texts of the other along the chart's edge.
    mAxisRanges.insert(orientation, qMakePair(min, max));
    const QList<QAbstractAxis*> old = mChart->axes(orientation);
    for (QAbstractAxis* existing : old) {
        // Only an axis on the same side is replaced. removeAxis gives the ownership back, so the
        // old axis is deleted here. The loop runs over a copy of the list, which removal does not
        // disturb.
        if (existing->alignment() == alignment) {
            mChart->removeAxis(existing);
            delete existing;
        }
    }
    axis->setLabelsFont(mFont);
    mChart->addAxis(axis, alignment);
}

void Chart::finishPreset(const QMargins& margins)
{
    mChart->setMargins(margins);
    const QBrush background(QColor(22, 22, 22), Qt::SolidPattern);
    mChart->setBackgroundBrush(background);
    mChart->setPlotAreaBackgroundBrush(background);
}

Chart& Chart::initEqualizerAxes()
{
    auto* bottom = new QLogValueAxis();
    bottom->setRange(20, 22000);
    // Eight minor lines divide the space between two powers of ten into nine equal parts: from 100
    // to 1000 they stand at 200, 300 and so on up to 900.
    bottom->setMinorTickCount(8);
    bottom->setLabelsColor(Qt::white);
    setAxisPens(bottom, Qt::lightGray, 1, Qt::lightGray, 0.5);
    QPen minor = bottom->minorGridLinePen();
    minor.setColor(Qt::lightGray);
    minor.setStyle(Qt::DashLine);
    minor.setWidthF(0.3);
    bottom->setMinorGridLinePen(minor);
    addPresetAxis(bottom, Qt::AlignBottom, Qt::Horizontal);

    auto* left = new QValueAxis();
    left->setRange(-20, 20);
    // Five ticks from -20 to 20 put a grid line at every 10.
    left->setTickCount(5);
    left->setLabelsColor(Qt::white);
    setAxisPens(left, Qt::lightGray, 1, Qt::lightGray, 0.5);
    addPresetAxis(left, Qt::AlignLeft, Qt::Vertical);

    finishPreset(QMargins(0, 0, 0, 0));
    return *this;
}

Chart& Chart::initDynamicsAxes()
{
    const QColor grid(45, 45, 45);
    auto* bottom = new QValueAxis();
    bottom->setRange(-48, 0);
    bottom->setTickCount(5);
    bottom->setLabelsColor(Qt::white);
    // The axis' own labels are off and texts inside the plot take their place. They are not drawn
    // at the right spot until a first series exists, as placeTexts needs one for its mapping.
    bottom->setLabelsVisible(false);
    bottom->setLineVisible(false);
    setAxisPens(bottom, Qt::lightGray, 1, grid, 2);
    addPresetAxis(bottom, Qt::AlignBottom, Qt::Horizontal);

    auto* left = new QValueAxis();
    left->setRange(-48, 0);
    left->setTickCount(5);
    left->setLabelsColor(Qt::white);
    left->setLabelsVisible(false);
    left->setLineVisible(false);
    setAxisPens(left, Qt::lightGray, 1, grid, 2);
    addPresetAxis(left, Qt::AlignLeft, Qt::Vertical);

    finishPreset(QMargins(2, 3, 3, 3));

    const QColor textColor(222, 222, 222);
    for (int value : {-12, -24, -36})
        addText(Qt::Horizontal, value, QString::number(value), textColor, Qt::AlignRight, true);
    addText(Qt::Vertical, 0, QStringLiteral("-0"), textColor, Qt::AlignBottom, true);
    // -6 and -18 lie halfway between two grid lines; the other values sit on one.
    for (int value : {-6, -12, -18, -24, -36})
        addText(Qt::Vertical, value, QString::number(value), textColor, Qt::AlignBottom, true);
    return *this;
}

// The series has to be in the chart already, since QtCharts attaches an axis only to a series that
// shares its chart. addCurve and addHandle therefore call addSeries first.
void Chart::attachToAxes(QAbstractSeries* series)
{
    series->attachAxis(firstAxis(Qt::Horizontal));
    series->attachAxis(firstAxis(Qt::Vertical));
}

// Works for each series class that has setPen, the area series included, and returns the series
// with its own type so that callers can store it without a cast.
template <typename S>
S* Chart::addCurve(S* series, const QColor& color, double width, Qt::PenStyle style)
{
    mChart->addSeries(series);
    QPen pen(style);
    pen.setWidthF(width);
    pen.setColor(color);
    series->setPen(pen);
    attachToAxes(series);
    return series;
}

Chart& Chart::addLineSeries(QString name, QColor color, double width, Qt::PenStyle style)
{
    // Series attach to the preset's axes; without a preset there is nothing to attach to.
    if (name.isEmpty() || mLineSeries.contains(name) || !hasAxes())
        return *this;
    auto* series = new QLineSeries();
    // Named like its key, so that the drawn series can be told apart.
    series->setName(name);
    mLineSeries.insert(name, addCurve(series, color, width, style));
    // Has to follow addCurve, because QtCharts creates the drawing item when the series is added
    // to the chart, and routeCurveDrawing looks for that item.
    routeCurveDrawing(series);
    return *this;
}

Chart& Chart::addSplineSeries(QString name, QColor color, double width, Qt::PenStyle style)
{
    if (name.isEmpty() || mSplineSeries.contains(name) || !hasAxes())
        return *this;
    auto* series = new QSplineSeries();
    series->setName(name);
    mSplineSeries.insert(name, addCurve(series, color, width, style));
    routeCurveDrawing(series);
    return *this;
}

// Puts curveChanged between a series and its drawing item. When takeDrawingItem finds nothing to
// take, the method leaves without connecting, and QtCharts' own connections go on drawing each
// change at once.
void Chart::routeCurveDrawing(QXYSeries* series)
{
    QObject* item = takeDrawingItem(series, mChart);
    if (!item)
        return;
    mCurveDrawing.insert(series, item);
    // A -1 stands for an argument the signal does not have; curveChanged picks the matching slot
    // call from it.
    connect(series, &QXYSeries::pointsReplaced, this,
            [this, series] { curveChanged(series, "handlePointsReplaced", -1, -1); });
    connect(series, &QXYSeries::pointReplaced, this,
            [this, series](int index) { curveChanged(series, "handlePointReplaced", index, -1); });
    connect(series, &QXYSeries::pointAdded, this,
            [this, series](int index) { curveChanged(series, "handlePointAdded", index, -1); });
    connect(series, &QXYSeries::pointRemoved, this,
            [this, series](int index) { curveChanged(series, "handlePointRemoved", index, -1); });
    connect(series, &QXYSeries::pointsRemoved, this,
            [this, series](int index, int count) { curveChanged(series, "handlePointsRemoved", index, count); });
    // Both containers hold bare pointers, so a series that dies has to leave them, or
    // drawStaleCurves could look up a dead one.
    connect(series, &QObject::destroyed, this, [this, series] {
        mCurveDrawing.remove(series);
        mStaleCurves.removeAll(series);
    });
}

// Passes one change of a series on to its drawing item, or notes the series as stale while the
// chart is hidden. count >= 0 means a range of points, index >= 0 a single point, and neither of
// them a full replacement.
void Chart::curveChanged(QXYSeries* series, const char* slot, int index, int count)
{
    QObject* item = mCurveDrawing.value(series);
    if (!item)
        return;
    if (!isVisible()) {
        // Nothing is drawn now: the path is worked out once, from the points the series then
        // holds, however often they change meanwhile.
        if (!mStaleCurves.contains(series))
            mStaleCurves.append(series);
        return;
    }
    // A curve that is still stale has missed earlier changes, so the index of this one would not
    // fit the points its item knows. A full replacement brings it up to date instead; removeAll
    // also clears the mark.
    if (mStaleCurves.removeAll(series) > 0) {
        // A path worked out from all current points takes this change in too.
        QMetaObject::invokeMethod(item, "handlePointsReplaced", Qt::DirectConnection);
    } else if (count >= 0) {
        QMetaObject::invokeMethod(item, slot, Qt::DirectConnection, Q_ARG(int, index), Q_ARG(int, count));
    } else if (index >= 0) {
        QMetaObject::invokeMethod(item, slot, Qt::DirectConnection, Q_ARG(int, index));
    } else {
        QMetaObject::invokeMethod(item, slot, Qt::DirectConnection);
    }
}

void Chart::drawStaleCurves()
{
    // The list is emptied before the items are called, so a series that turns stale meanwhile is
    // noted afresh and not lost when the loop ends.
    const QList<QXYSeries*> stale = std::exchange(mStaleCurves, {});
    for (QXYSeries* series : stale) {
        if (QObject* item = mCurveDrawing.value(series))
            QMetaObject::invokeMethod(item, "handlePointsReplaced", Qt::DirectConnection);
    }
}

// Replaces all points in one go, which raises a single pointsReplaced and so a single call of
// curveChanged. Points are in axis values.
Chart& Chart::setLineSeriesPoints(QString name, QList<QPointF> points)
{
    QLineSeries* series = mLineSeries.value(name);
    if (!series)
        return *this;
    series->replace(points);
    viewport()->update();
    return *this;
}

Chart& Chart::setSplineSeriesPoints(QString name, QList<QPointF> points)
{
    QSplineSeries* series = mSplineSeries.value(name);
    if (!series)
        return *this;
    series->replace(points);
    viewport()->update();
    return *this;
}

Chart& Chart::setSplineSeriesVisible(QString name, bool visible)
{
    if (QSplineSeries* series = mSplineSeries.value(name))
        series->setVisible(visible);
    return *this;
}

// Adds a text bound to a value on one axis. Orientation names the axis the value belongs to: a
// horizontal text moves along x and stands at the lower edge, a vertical one moves along y and
// stands at the left edge. Nothing is positioned here; that happens in placeTexts at the next
// paint.
Chart& Chart::addText(int orientation, double value, QString text, QColor color, int alignment, bool inside)
{
    auto* record = new ChartText;
    record->orientation = orientation;
    record->value = value;
    record->alignment = alignment;
    record->inside = inside;
    record->item = std::make_unique<QGraphicsTextItem>();
    record->item->setFont(mFont);
    record->item->setPlainText(text);
    record->item->setDefaultTextColor(color);
    const QFontMetrics metrics(mFont);
    // The size is measured once and stored, because placeTexts runs at every paint and shifts the
    // text by parts of it.
    record->height = metrics.height();
    record->advance = metrics.horizontalAdvance(text);
    // The scene takes the item over, yet the record's unique_ptr also holds it. This works as long
    // as the record is deleted before the scene, as the destructor does.
    mChart->scene()->addItem(record->item.get());
    mTexts.append(record);
    relayout();
    return *this;
}

Chart& Chart::clearTexts()
{
    qDeleteAll(mTexts);
    mTexts.clear();
    viewport()->update();
    return *this;
}

Chart& Chart::setFont(QFont font)
{
    mFont = font;
    const QList<QAbstractAxis*> axes = mChart->axes();
    for (QAbstractAxis* axis : axes)
        axis->setLabelsFont(mFont);
    // Height and width belong to the font, so they are measured again; with the old numbers
    // placeTexts would shift the texts by the wrong amounts.
    const QFontMetrics metrics(mFont);
    for (ChartText* text : std::as_const(mTexts)) {
        text->item->setFont(mFont);
        text->height = metrics.height();
        text->advance = metrics.horizontalAdvance(text->item->toPlainText());
    }
    return *this;
}

Chart& Chart::setLayoutMargins(int left, int top, int right, int bottom)
{
    mChart->layout()->setContentsMargins(left, top, right, bottom);
    return *this;
}

// Moves each text to the pixel position of its value. It runs before every paint, so the texts
// follow a new chart size without being told. The item's position is its top left corner, and the
// alignment decides how far that corner is moved from the value's point.
void Chart::placeTexts()
{
    // Positions are mapped through a series' domain: with no series there is no mapping yet.
    if (mTexts.isEmpty() || mChart->series().isEmpty())
        return;
    const double minX = mAxisRanges.value(Qt::Horizontal).first;
    const double minY = mAxisRanges.value(Qt::Vertical).first;
    for (ChartText* text : std::as_const(mTexts)) {
        // Both are ints, so the fractions below are cut: with h = 15 and a = 20, AlignLeft moves a
        // horizontal text 20 + 5 = 25 pixels to the left.
        const int h = text->height;
        const int a = text->advance;
        QPointF pos;
        if (text->orientation == Qt::Horizontal) {
            pos = mChart->mapToPosition(QPointF(text->value, minY));
            if (text->alignment == Qt::AlignLeft)
                pos.rx() -= a + h / 3;
            else if (text->alignment == Qt::AlignHCenter || text->alignment == Qt::AlignCenter)
                pos.rx() -= a / 2 + h / 4;
            // Lifts the text by its own height above the lower edge. With h = 15 and the fifth
            // taken off below, an inside text ends up 18 pixels higher and an outside one only 3.
            if (text->inside)
                pos.ry() -= h;
            pos.ry() -= h / 5;
        } else if (text->orientation == Qt::Vertical) {
            pos = mChart->mapToPosition(QPointF(minX, text->value));
            // AlignTop puts the text above its value. AlignBottom raises it by a fifth of its
            // height only, so most of it hangs below the value.
            if (text->alignment == Qt::AlignTop)
                pos.ry() -= h + h / 5;
            else if (text->alignment == Qt::AlignVCenter || text->alignment == Qt::AlignCenter)
                pos.ry() -= h / 2 + h / 4;
            else if (text->alignment == Qt::AlignBottom)
                pos.ry() -= h / 5;
            // Outside means left of the plot: the text moves by its full width and a small gap.
            // Inside texts start at the left edge itself.
            if (!text->inside)
                pos.rx() -= a + h / 3;
        } else {
            continue;
        }
        // mapToPosition answers in the chart's coordinates, while the item lies directly in the
        // scene, so the point is converted once more.
        text->item->setPos(mChart->mapToScene(pos));
    }
}

// Sends the view a resize event with unchanged size, which makes QChartView lay the chart out
// again without a real resize.
void Chart::relayout()
{
    QResizeEvent event(size(), size());
    QChartView::resizeEvent(&event);
}

void Chart::paintEvent(QPaintEvent* event)
{
    // A hidden chart can be painted too (rendered into an image).
    drawStaleCurves();
    // Has to come before the base class paints the scene, or the texts would be drawn where the
    // previous layout had them.
    placeTexts();
    QChartView::paintEvent(event);
}

void Chart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
}

void Chart::showEvent(QShowEvent* event)
{
    QChartView::showEvent(event);
    drawStaleCurves();
}

// Handles -----------------------------------------------------------------------------

Chart& Chart::addHandle(QString name, QPointF point, QString imagePath)
{
    if (name.isEmpty() || mHandles.contains(name) || !hasAxes())
        return *this;
    const QPixmap pixmap(imagePath);
    if (pixmap.isNull())
        return *this;

    auto* handle = new ChartHandle;
    handle->horizontalLine = new QLineSeries();
    handle->verticalLine = new QLineSeries();
    handle->marker = new QScatterSeries();
    mChart->addSeries(handle->horizontalLine);
    mChart->addSeries(handle->verticalLine);
    mChart->addSeries(handle->marker);

    const int w = pixmap.width();
    const int h = pixmap.height();
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without this, the transparent parts of the picture
    // would show them.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is used for the brush, so that all
        // drawing on the image is finished by then.
        QPainter painter(&image);
        painter.drawPixmap(0, 0, pixmap);
    }
    handle->marker->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    // The marker is a square with the longer side of the picture: 24 for one of 24 by 16.
    // mousePressEvent also uses this size as its grab distance.
    handle->marker->setMarkerSize(qMax(w, h));
    handle->marker->setBrush(QBrush(image));
    handle->marker->setPen(QPen(Qt::transparent));
    attachToAxes(handle->marker);
    handle->marker->setProperty("LockX", false);
    handle->marker->setProperty("LockY", false);
    handle->marker->append(point);

    QPen pen(Qt::DashLine);
    pen.setColor(Qt::gray);
    handle->horizontalLine->setPen(pen);
    attachToAxes(handle->horizontalLine);
    handle->verticalLine->setPen(pen);
    attachToAxes(handle->verticalLine);
    // These first points are set before the series are routed below, so they reach the drawing
    // items through QtCharts' own connections even if the chart is hidden.
    redrawHandleLines(handle, point, true, true);
    // A handle follows a level: while the chart is hidden, its marker and lines are drawn
    // again only when shown, like the curves.
    for (QXYSeries* series : {static_cast<QXYSeries*>(handle->marker), static_cast<QXYSeries*>(handle->horizontalLine),
                              static_cast<QXYSeries*>(handle->verticalLine)})
        routeCurveDrawing(series);

    mHandles.insert(name, handle);
    return *this;
}

// Draws the lines across the whole current axis range: the horizontal one needs only the point's
// y, the vertical one only its x. With both ranges from -48 to 0 and the point (-12, -6), they run
// from (-48, -6) to (0, -6) and from (-12, -48) to (-12, 0).
void Chart::redrawHandleLines(ChartHandle* handle, const QPointF& point, bool horizontal, bool vertical)
{
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    if (!axisRange(firstAxis(Qt::Horizontal), minX, maxX) || !axisRange(firstAxis(Qt::Vertical), minY, maxY))
        return;
    if (horizontal)
        handle->horizontalLine->replace(QList<QPointF>{QPointF(minX, point.y()), QPointF(maxX, point.y())});
    if (vertical)
        handle->verticalLine->replace(QList<QPointF>{QPointF(point.x(), minY), QPointF(point.x(), maxY)});
}

// Sets the point as given, without the snapping and limits of a drag, and without emitting
// handleMovement. A caller that answers that signal by calling this therefore starts no loop.
Chart& Chart::setHandlePoint(QString name, QPointF point)
{
    ChartHandle* handle = mHandles.value(name);
    if (!handle)
        return *this;
    handle->marker->replace(QList<QPointF>{point});
    redrawHandleLines(handle, point, true, true);
    return *this;
}

// Affects the marker alone; the lines have setHandleLinesVisible. A hidden marker cannot be
// grabbed, since mousePressEvent passes over it.
Chart& Chart::setHandleVisible(QString name, bool visible)
{
    if (ChartHandle* handle = mHandles.value(name))
        handle->marker->setVisible(visible);
    return *this;
}

Chart& Chart::setHandleLinesVisible(QString name, bool visible)
{
    if (ChartHandle* handle = mHandles.value(name)) {
        handle->horizontalLine->setVisible(visible);
        handle->verticalLine->setVisible(visible);
    }
    return *this;
}

// Locks or frees both directions together. The properties are read at each mouse move, so a lock
// also takes hold during a drag.
Chart& Chart::setHandleLocked(QString name, bool locked)
{
    if (ChartHandle* handle = mHandles.value(name)) {
        handle->marker->setProperty("LockX", locked);
        handle->marker->setProperty("LockY", locked);
    }
    return *this;
}

void Chart::mousePressEvent(QMouseEvent* event)
{
    // The mouse position is taken from the view through the scene into the chart's coordinates,
    // the same ones mapToPosition gives for the marker, so the distance below is in pixels.
    const QPointF press = mChart->mapFromScene(mapToScene(event->position().toPoint()));
    for (auto it = mHandles.cbegin(); it != mHandles.cend(); ++it) {
        QScatterSeries* marker = it.value()->marker;
        if (!marker->isVisible() || marker->count() == 0)
            continue;
        const QPointF at = mChart->mapToPosition(marker->at(0), marker);
        // The limit is the full marker size, measured from its centre: a marker of 24 is caught up
        // to 24 pixels away, thus also a little outside its picture. When several handles are in
        // reach, the first one the loop meets is taken.
        if (QLineF(at, press).length() < marker->markerSize()) {
            mDragging = true;
            mDraggedHandle = it.key();
            break;
        }
    }
    // The base class gets the event whether or not a handle was caught.
    QChartView::mousePressEvent(event);
}

void Chart::mouseMoveEvent(QMouseEvent* event)
{
    // The handle is looked up by name at every move and not kept as a pointer; a name that is no
    // longer in the map just ends in a null handle.
    ChartHandle* handle = (mDragging && !mDraggedHandle.isEmpty()) ? mHandles.value(mDraggedHandle) : nullptr;
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    if (handle && handle->marker->count() > 0 && axisRange(firstAxis(Qt::Horizontal), minX, maxX) &&
        axisRange(firstAxis(Qt::Vertical), minY, maxY)) {
        QScatterSeries* marker = handle->marker;
        const QPointF oldPoint = marker->at(0);
        QPointF newPoint = oldPoint;
        const QPointF position = mChart->mapFromScene(mapToScene(event->position().toPoint()));
        const QPointF value = mChart->mapToValue(position, marker);
        // "LockX" keeps y, "LockY" keeps x.
        if (!marker->property("LockX").toBool()) {
            // The limits are applied after snapping, so the handle can reach an end of the range
            // that is no multiple of the step: with step 3 and a maximum of 10, a value of 11
            // snaps to 12 and is brought back to 10.
            newPoint.setY(qBound(minY, snapToStep(value.y(), mSnapStep), maxY));
            // Only the line that depends on the changed coordinate is redrawn, so it does not
            // matter that x may still be the old one here.
            redrawHandleLines(handle, newPoint, true, false);
        }
        if (!marker->property("LockY").toBool()) {
            newPoint.setX(qBound(minX, snapToStep(value.x(), mSnapStep), maxX));
            redrawHandleLines(handle, newPoint, false, true);
        }
        // With snapping, many small mouse moves end in the same point; they neither replace the
        // marker nor emit the signal. The marker is moved first, so a receiver finds it at the
        // reported place.
        if (newPoint != oldPoint) {
            marker->replace(QList<QPointF>{newPoint});
            emit handleMovement(mDraggedHandle, newPoint);
        }
    }
    QChartView::mouseMoveEvent(event);
}

void Chart::mouseReleaseEvent(QMouseEvent* event)
{
    if (mDragging && !mDraggedHandle.isEmpty()) {
        mDragging = false;
        mDraggedHandle.clear();
    }
    QChartView::mouseReleaseEvent(event);
}

// Scrolling series ----------------------------------------------------------------------

void Chart::initScrollSeries(QObject* series, QTimer* timer, const QString& name, double stepValue, int refreshRate,
                             double defaultData)
{
    series->setProperty("DefaultData", defaultData);
    series->setProperty("NewData", defaultData);
    series->setProperty("StepValue", stepValue);
    series->setProperty("StepCount", 0);
    // The number of ticks in one axis unit, and so between two samples. A step of 0.25 gives 4.
    series->setProperty("StepCountMax", int(1.0 / stepValue));
    series->setProperty("RefreshFre", refreshRate);
    series->setProperty("ParamChange", false);
    series->setProperty("StepValueNew", stepValue);
    series->setProperty("RefreshFreNew", refreshRate);
    // The timeout slots use this name to find the record that belongs to the timer.
    timer->setProperty("Binding", name);
    // The rate is in axis units per second: with step 0.25 and rate 5 the timer fires every 50 ms,
    // and 4 ticks move the curve one unit in 200 ms.
    timer->setInterval(int(stepValue * 1000.0 / refreshRate));
}

// A step of at most 1 gives at least one tick per sample, and a positive step and rate keep the
// divisions in initScrollSeries and scrollTick away from zero.
static bool validPace(double stepValue, int refreshRate)
{
    return std::isfinite(stepValue) && stepValue > 0.0 && stepValue <= 1.0 && refreshRate > 0;
}

// Common part of the line and spline variants; only the map and the timeout slot differ. The curve
// is not given to routeCurveDrawing, so QtCharts' own connections go on updating its drawing while
// the chart is hidden.
template <typename Record, typename S>
void Chart::addScrollCurve(QMap<QString, Record*>& records, const QString& name, S* series, const QColor& color,
                           double width, Qt::PenStyle style, double stepValue, int refreshRate, double defaultData,
                           void (Chart::*slot)())
{
    auto* record = new Record;
    record->series = addCurve(series, color, width, style);
    record->timer = new QTimer(this);
    initScrollSeries(record->series, record->timer, name, stepValue, refreshRate, defaultData);
    connect(record->timer, &QTimer::timeout, this, slot);
    // The record has to be in the map before ticks can have an effect, as the slot looks it up
    // there by name.
    records.insert(name, record);
    record->timer->start();
}

Chart& Chart::addScrollLineSeries(QString name, QColor color, double width, Qt::PenStyle style, double stepValue,
                                  int refreshRate, double defaultData)
{
    if (name.isEmpty() || mScrollLineSeries.contains(name) || !hasAxes() || !validPace(stepValue, refreshRate))
        return *this;
    addScrollCurve(mScrollLineSeries, name, new QLineSeries(), color, width, style, stepValue, refreshRate, defaultData,
                   &Chart::in_ScrollLineSeriesTimers_timeout);
    return *this;
}

Chart& Chart::addScrollSplineSeries(QString name, QColor color, double width, Qt::PenStyle style, double stepValue,
                                    int refreshRate, double defaultData)
{
    if (name.isEmpty() || mScrollSplineSeries.contains(name) || !hasAxes() || !validPace(stepValue, refreshRate))
        return *this;
    addScrollCurve(mScrollSplineSeries, name, new QSplineSeries(), color, width, style, stepValue, refreshRate,
                   defaultData, &Chart::in_ScrollSplineSeriesTimers_timeout);
    return *this;
}

Chart& Chart::addScrollAreaSeries(QString name, QColor color, double width, Qt::PenStyle style, double stepValue,
                                  int refreshRate, double defaultData)
{
    double minY = 0.0, maxY = 0.0, minX = 0.0, maxX = 0.0;
    if (name.isEmpty() || mScrollAreaSeries.contains(name) || !hasAxes() || !validPace(stepValue, refreshRate) ||
        !axisRange(firstAxis(Qt::Horizontal), minX, maxX) || !axisRange(firstAxis(Qt::Vertical), minY, maxY))
        return *this;
    auto* record = new ScrollAreaSeries;
    record->upper = new QLineSeries();
    record->lower = new QLineSeries();
    // The floor starts at the right edge and follows the samples in until it reaches the left.
    record->lower->append(QPointF(maxX + 1, minY));
    // The second point stays at the right edge. scrollTick moves only the first, which stretches
    // the floor to the left between the two.
    record->lower->append(QPointF(maxX + 1, minY));
    record->series = new QAreaSeries();
    record->series->setUpperSeries(record->upper);
    record->series->setLowerSeries(record->lower);
    addCurve(record->series, color, width, style);
    QColor fill = color;
    // An alpha of 96 out of 255 lets the grid show through the filled area, while the outline
    // keeps the full colour.
    fill.setAlpha(96);
    record->series->setBrush(fill);
    record->timer = new QTimer(this);
    initScrollSeries(record->series, record->timer, name, stepValue, refreshRate, defaultData);
    connect(record->timer, &QTimer::timeout, this, &Chart::in_ScrollAreaSeriesTimers_timeout);
    mScrollAreaSeries.insert(name, record);
    record->timer->start();
    return *this;
}

// Sets the value of the next sample. Nothing is queued: a second call before that sample replaces
// the first value, and after the sample scrollTick goes back to the default. The three kinds have
// separate maps, so a name used in several of them is served in each.
Chart& Chart::setScrollSeriesData(QString name, double value)
{
    if (ScrollLineSeries* record = mScrollLineSeries.value(name))
        record->series->setProperty("NewData", value);
    if (ScrollSplineSeries* record = mScrollSplineSeries.value(name))
        record->series->setProperty("NewData", value);
    if (ScrollAreaSeries* record = mScrollAreaSeries.value(name))
        record->series->setProperty("NewData", value);
    return *this;
}

// Only notes the new pace. scrollTick takes it over right after a sample, because a change between
// two samples would mix ticks of different step sizes within one unit.
Chart& Chart::setScrollSeriesPace(QString name, double stepValue, int refreshRate)
{
    if (!validPace(stepValue, refreshRate))
        return *this;
    QList<QObject*> targets;
    if (ScrollLineSeries* record = mScrollLineSeries.value(name))
        targets.append(record->series);
    if (ScrollSplineSeries* record = mScrollSplineSeries.value(name))
        targets.append(record->series);
    if (ScrollAreaSeries* record = mScrollAreaSeries.value(name))
        targets.append(record->series);
    for (QObject* series : std::as_const(targets)) {
        series->setProperty("StepValueNew", stepValue);
        series->setProperty("RefreshFreNew", refreshRate);
        series->setProperty("ParamChange", true);
    }
    return *this;
}

// Moves a curve one step to the left and, after every "StepCountMax" ticks, adds a sample on the
// right. The state is read from properties, which is the series itself for lines and splines but
// the area series when the points belong to its upper edge.
void Chart::scrollTick(QXYSeries* series, QObject* properties, QTimer* timer, QLineSeries* lower)
{
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    if (!axisRange(firstAxis(Qt::Horizontal), minX, maxX) || !axisRange(firstAxis(Qt::Vertical), minY, maxY))
        return;
    const double defaultData = properties->property("DefaultData").toDouble();
    const double newData = properties->property("NewData").toDouble();
    const double step = properties->property("StepValue").toDouble();
    int stepCount = properties->property("StepCount").toInt();
    const int stepCountMax = properties->property("StepCountMax").toInt();

    // The shift is done on a copy and written back with one replace, so the series signals one
    // change and not one for each point.
    QList<QPointF> points = series->points();
    for (QPointF& point : points)
        point.rx() -= step;
    // The left end of the floor travels along with the oldest sample until it has reached the left
    // edge of the axis, and then stays there.
    if (lower && lower->count() > 0 && lower->at(0).x() > minX)
        lower->replace(0, QPointF(lower->at(0).x() - step, minY));
    series->replace(points);

    ++stepCount;
    if (stepCount >= stepCountMax) {
        stepCount = 0;
        // The oldest point goes only when it is more than one unit outside, so the curve still
        // runs up to the left edge. One point leaves for each one added: on an axis from 0 to 10
        // with step 0.25, 13 points remain, from -1 to 11.
        if (series->count() > 0 && series->at(0).x() < minX - 1)
            series->remove(0);
        // A sample enters one unit right of the visible range and is drawn in by the following
        // ticks; its line to the previous sample is therefore already there when it comes into
        // view.
        series->append(QPointF(maxX + 1, newData));
        // Without fresh data from setScrollSeriesData, the next sample falls back to the default
        // value.
        properties->setProperty("NewData", defaultData);
        if (properties->property("ParamChange").toBool()) {
            const double stepNew = properties->property("StepValueNew").toDouble();
            const int refreshNew = properties->property("RefreshFreNew").toInt();
            properties->setProperty("ParamChange", false);
            properties->setProperty("StepValue", stepNew);
            // The tick count has to change together with the step: going from 0.25 to 0.5 turns 4
            // ticks per sample into 2, so samples stay one unit apart.
            properties->setProperty("StepCountMax", int(1.0 / stepNew));
            properties->setProperty("RefreshFre", refreshNew);
            timer->setInterval(int(stepNew * 1000.0 / refreshNew));
        }
    }
    // Written on every tick, with the zero set above after a sample, as the counter lives on the
    // series and not in this method.
    properties->setProperty("StepCount", stepCount);
}

void Chart::in_ScrollLineSeriesTimers_timeout()
{
    // One slot serves all timers of its kind, with sender() telling which one fired. Called
    // directly, without a sending timer, it does nothing.
    auto* timer = qobject_cast<QTimer*>(sender());
    ScrollLineSeries* record = timer ? mScrollLineSeries.value(timer->property("Binding").toString()) : nullptr;
    // The name alone is not enough: the record must also own this very timer before its curve is
    // moved.
    if (record && record->timer == timer)
        scrollTick(record->series, record->series, timer, nullptr);
}

void Chart::in_ScrollSplineSeriesTimers_timeout()
{
    auto* timer = qobject_cast<QTimer*>(sender());
    ScrollSplineSeries* record = timer ? mScrollSplineSeries.value(timer->property("Binding").toString()) : nullptr;
    if (record && record->timer == timer)
        scrollTick(record->series, record->series, timer, nullptr);
}

void Chart::in_ScrollAreaSeriesTimers_timeout()
{
    auto* timer = qobject_cast<QTimer*>(sender());
    ScrollAreaSeries* record = timer ? mScrollAreaSeries.value(timer->property("Binding").toString()) : nullptr;
    // The upper edge holds the samples, the area series holds the properties, and the lower edge
    // is passed along so that the floor grows with the curve.
    if (record && record->timer == timer)
        scrollTick(record->upper, record->series, timer, record->lower);
}
