// Cost of feeding a chart: replacing a 600-point curve and painting the chart.
#include "WidgetBenchMain.h"
#include "widgets/gauges/Chart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kPoints = 600;

// Two 600-point curves to alternate between, so that every replace changes the data.
QList<QPointF> dynamicsCurve(double threshold)
{
    QList<QPointF> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double in = -48.0 + 48.0 * i / (kPoints - 1);
        points.append(QPointF(in, in < threshold ? in : threshold + (in - threshold) / 4.0));
    }
    return points;
}

QList<QPointF> equalizerCurve(double gain)
{
    QList<QPointF> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double f = 20.0 * std::pow(1100.0, double(i) / (kPoints - 1));
        const double x = std::log10(f / 1000.0);
        points.append(QPointF(f, gain * std::exp(-x * x * 8.0)));
    }
    return points;
}

struct Fixture
{
    Chart chart;
    QImage image;
    // shown: the chart is on screen and repaints itself through the event loop, as on a page;
    // otherwise it is painted into an image on demand.
    Fixture(bool equalizer, bool shown) : image(800, 400, QImage::Format_ARGB32_Premultiplied)
    {
        chart.resize(image.size());
        if (equalizer) {
            chart.initEqualizerAxes().addSplineSeries("1", QColor(67, 207, 124), 2, Qt::SolidLine);
        } else {
            chart.initDynamicsAxes()
                .addLineSeries("Green", QColor(67, 207, 124), 2, Qt::SolidLine)
                .addHandle("H", QPointF(-24, -24), ":/Icon/CompressHandle.png");
        }
        if (shown)
            chart.show();
        paint();
        QApplication::processEvents();
    }
    void paint()
    {
        static_cast<QWidget&>(chart).render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
};

void replaceLoop(benchmark::State& state, bool equalizer, bool shown, bool render)
{
    Fixture f(equalizer, shown);
    const QList<QPointF> curves[2] = {equalizer ? equalizerCurve(12) : dynamicsCurve(-20),
                                      equalizer ? equalizerCurve(-9) : dynamicsCurve(-10)};
    int i = 0;
    for (auto _ : state) {
        if (equalizer)
            f.chart.setSplineSeriesPoints("1", curves[i++ & 1]);
        else
            f.chart.setLineSeriesPoints("Green", curves[i++ & 1]);
        QApplication::processEvents();
        if (render)
            f.paint();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// Replace only: the chart is hidden, nothing is painted.
void BM_LineReplace(benchmark::State& state)
{
    replaceLoop(state, false, false, false);
}
BENCHMARK(BM_LineReplace)->Unit(benchmark::kMicrosecond);

// Replace, then paint into an image.
void BM_LineReplaceRender(benchmark::State& state)
{
    replaceLoop(state, false, false, true);
}
BENCHMARK(BM_LineReplaceRender)->Unit(benchmark::kMicrosecond);
void BM_SplineReplaceRender(benchmark::State& state)
{
    replaceLoop(state, true, false, true);
}
BENCHMARK(BM_SplineReplaceRender)->Unit(benchmark::kMicrosecond);

// Replace on a shown chart: the setter's update() repaints it through the event loop.
void BM_LineReplaceShown(benchmark::State& state)
{
    replaceLoop(state, false, true, false);
}
BENCHMARK(BM_LineReplaceShown)->Unit(benchmark::kMicrosecond);
void BM_SplineReplaceShown(benchmark::State& state)
{
    replaceLoop(state, true, true, false);
}
BENCHMARK(BM_SplineReplaceShown)->Unit(benchmark::kMicrosecond);

// Painting alone, for comparison.
void BM_LineRenderOnly(benchmark::State& state)
{
    Fixture f(false, false);
    f.chart.setLineSeriesPoints("Green", dynamicsCurve(-20));
    QApplication::processEvents();
    for (auto _ : state)
        f.paint();
}
BENCHMARK(BM_LineRenderOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
