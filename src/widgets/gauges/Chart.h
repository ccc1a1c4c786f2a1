#pragma once

#include <QChart>
#include <QChartView>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QLineSeries>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointF>
#include <QPointer>
#include <QSplineSeries>
#include <QString>

#include <memory>

struct ChartText;
struct ChartHandle;
struct ScrollLineSeries;
struct ScrollSplineSeries;
struct ScrollAreaSeries;
class QAbstractAxis;
class QAbstractSeries;
class QXYSeries;

// The chart widget of the application: one QChart with two value axes set up by one of
// two presets (equalizer: log frequency against gain; dynamics: input against output
// level), named line and spline curves, text labels anchored on the axes, draggable image
// handles and self-scrolling strip-chart series. Curves and handles are addressed by name;
// a name the chart does not hold is ignored. Configuring calls return the chart so that
// they can be chained.
class Chart : public QChartView
{
    Q_OBJECT

public:
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    Chart& initEqualizerAxes();
    Chart& initDynamicsAxes();

    Chart& addLineSeries(QString name, QColor color, double width, Qt::PenStyle style);
    Chart& addSplineSeries(QString name, QColor color, double width, Qt::PenStyle style);
    Chart& setLineSeriesPoints(QString name, QList<QPointF> points);
    Chart& setSplineSeriesPoints(QString name, QList<QPointF> points);
    Chart& setSplineSeriesVisible(QString name, bool visible);

    Chart& addText(int orientation, double value, QString text, QColor color, int alignment, bool inside);
    Chart& clearTexts();
    Chart& setFont(QFont font);
    Chart& setLayoutMargins(int left, int top, int right, int bottom);

    Chart& addHandle(QString name, QPointF point, QString imagePath);
    Chart& setHandlePoint(QString name, QPointF point);
    Chart& setHandleVisible(QString name, bool visible);
    Chart& setHandleLinesVisible(QString name, bool visible);
    Chart& setHandleLocked(QString name, bool locked);

    // Scrolling series: every tick moves the curve left by stepValue (0 < stepValue <= 1),
    // and every 1 / stepValue ticks one sample is appended at the right edge, refreshRate
    // samples a second; a tick without a new sample appends defaultData. The timer starts
    // at once. Ignored for an empty or existing name, invalid pace, or before a preset.
    Chart& addScrollLineSeries(QString name, QColor color, double width, Qt::PenStyle style, double stepValue,
                               int refreshRate, double defaultData);
    Chart& addScrollSplineSeries(QString name, QColor color, double width, Qt::PenStyle style, double stepValue,
                                 int refreshRate, double defaultData);
    Chart& addScrollAreaSeries(QString name, QColor color, double width, Qt::PenStyle style, double stepValue,
                               int refreshRate, double defaultData);
    // The next sample of every scrolling series under that name.
    Chart& setScrollSeriesData(QString name, double value);
    // A new pace for every scrolling series under that name, taken over at its next append.
    Chart& setScrollSeriesPace(QString name, double stepValue, int refreshRate);

signals:
    void handleMovement(QString name, QPointF point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void in_ScrollLineSeriesTimers_timeout();
    void in_ScrollSplineSeriesTimers_timeout();
    void in_ScrollAreaSeriesTimers_timeout();

private:
    QAbstractAxis* firstAxis(Qt::Orientation orientation) const;
    bool hasAxes() const;
    void addPresetAxis(QAbstractAxis* axis, Qt::Alignment alignment, Qt::Orientation orientation);
    void finishPreset(const QMargins& margins);
    void attachToAxes(QAbstractSeries* series);
    // Adds the series to the chart with a pen of that colour, width and style, on the axes.
    template <typename S>
    S* addCurve(S* series, const QColor& color, double width, Qt::PenStyle style);
    template <typename Record, typename S>
    void addScrollCurve(QMap<QString, Record*>& records, const QString& name, S* series, const QColor& color,
                        double width, Qt::PenStyle style, double stepValue, int refreshRate, double defaultData,
                        void (Chart::*slot)());
    void redrawHandleLines(ChartHandle* handle, const QPointF& point, bool horizontal, bool vertical);
    void placeTexts();
    void relayout();
    void initScrollSeries(QObject* series, QTimer* timer, const QString& name, double stepValue, int refreshRate,
                          double defaultData);
    void scrollTick(QXYSeries* series, QObject* properties, QTimer* timer, QLineSeries* lower);
    // The drawing of a line or spline curve follows its points at once while the chart is shown; while
    // it is hidden its points still change at once, but the drawn path is only worked out when
    // the chart is shown or painted. Where QtCharts offers no drawing item to route, every
    // change is drawn at once.
    void routeCurveDrawing(QXYSeries* series);
    void curveChanged(QXYSeries* series, const char* slot, int index, int count);
    void drawStaleCurves();

    QChart* mChart;
    QFont mFont;
    bool mDragging = false;
    float mSnapStep = 1.0f;
    QString mDraggedHandle;
    QMap<Qt::Orientation, QPair<double, double>> mAxisRanges;
    QList<ChartText*> mTexts;
    QMap<QString, ChartHandle*> mHandles;
    QMap<QString, ScrollLineSeries*> mScrollLineSeries;
    QMap<QString, ScrollSplineSeries*> mScrollSplineSeries;
    QMap<QString, ScrollAreaSeries*> mScrollAreaSeries;
    QMap<QString, QSplineSeries*> mSplineSeries;
    QMap<QString, QLineSeries*> mLineSeries;
    QHash<QXYSeries*, QPointer<QObject>> mCurveDrawing;
    QList<QXYSeries*> mStaleCurves;
};
