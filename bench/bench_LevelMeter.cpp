// Cost of one level report on a meter: the setter and the repaint it asks for.
#include "WidgetBenchMain.h"
#include "app/GlobalFont.h"
#include "widgets/gauges/VolumeMeterS1M1.h"
#include "widgets/gauges/VolumeMeterS1M4.h"

#include <QApplication>
#include <QImage>
#include <QMetaObject>

#include <benchmark/benchmark.h>

namespace {

template <class Meter>
void prepare(Meter& meter, QImage& target)
{
    meter.setFont(GlobalFont::font());
    meter.resize(40, 300);
    target = QImage(meter.size(), QImage::Format_ARGB32_Premultiplied);
    meter.render(&target); // lays the meter out once
}

// The device reports a new level, the meter repaints.
void BM_LevelMeterReportAndPaint(benchmark::State& state)
{
    VolumeMeterS1M1 meter;
    QImage target;
    prepare(meter, target);
    int level = 0;
    for (auto _ : state) {
        meter.setLevelLeft(-(level++ % 600));
        meter.render(&target);
    }
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(BM_LevelMeterReportAndPaint);

// The same for the origin and gained meter of the mixer strips.
void BM_OriginGainedMeterReportAndPaint(benchmark::State& state)
{
    VolumeMeterS1M4 meter;
    QImage target;
    prepare(meter, target);
    int level = 0;
    for (auto _ : state) {
        meter.setLevel(-(level++ % 900), -6);
        meter.render(&target);
    }
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(BM_OriginGainedMeterReportAndPaint);

// One 20 ms fall-back step and its repaint.
void BM_LevelMeterFallAndPaint(benchmark::State& state)
{
    VolumeMeterS1M1 meter;
    QImage target;
    prepare(meter, target);
    for (auto _ : state) {
        state.PauseTiming();
        meter.setLevelLeft(0);
        meter.setLevelLeft(-600);
        state.ResumeTiming();
        QMetaObject::invokeMethod(&meter, "in_mTimerMeter_timeout");
        meter.render(&target);
    }
}
BENCHMARK(BM_LevelMeterFallAndPaint);

// What each paint would spend without the fitted size kept: fitting "-60" to the scale.
void BM_FitScaleFont(benchmark::State& state)
{
    const QFont font = GlobalFont::font();
    for (auto _ : state)
        benchmark::DoNotOptimize(GlobalFont::fitPointSizeToWidth(font, QStringLiteral("-60"), 18));
}
BENCHMARK(BM_FitScaleFont);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv,
                               [] { GlobalFont::load({QStringLiteral(":/Font/SourceHanSansCN-Bold.ttf")}); });
}
