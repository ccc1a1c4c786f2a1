// Level reports through the compressor's model and charts: the device streams the input
// level, the gain reduction and two back levels; every input-level or gain-reduction
// report rebuilds the curve model at once, and the dialog's chart, the compact block's
// chart and the updateChart listeners are refreshed at most once per meter frame (the
// shared 20 ms refresh of the level meters), however many reports a frame brings.
//
// Figures: items_per_second = level reports handled per second (model, charts, painting
// included, both windows shown); refreshes_per_pass = updateChart emissions per pass of the
// event loop (at most one, and far below it while passes come faster than frames).
#include "effects/CompressorS1M1.h"
#include "effects/EffectReports.h"
#include "effects/EffectS1M5.h"
#include "WidgetBenchMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// One pass of the event loop receives a burst of reports, as the reader thread queues them.
void levelBursts(benchmark::State& state)
{
    const int burst = int(state.range(0));
    CompressorS1M1 dialog;
    dialog.setName(QStringLiteral("Compressor"));
    EffectS1M5 block;
    block.setName(QStringLiteral("Effect_Compressor"));
    QObject::connect(&dialog, &CompressorS1M1::updateChart, &block, &EffectS1M5::setCompressCurve);
    long refreshes = 0;
    QObject::connect(&dialog, &CompressorS1M1::updateChart,
                     [&refreshes](QList<QPointF>&, QList<QPointF>&, QList<QPointF>&, QPointF&, QString, QString) {
                         ++refreshes;
                     });
    dialog.setScaleFactor(1.0);
    dialog.show();
    block.resize(206, 474);
    block.show();
    QApplication::processEvents();
    refreshes = 0;

    static const quint16 addresses[] = {0x4609, 0x460A, 0x460C, 0x460D};
    int round = 0;
    long reports = 0;
    long passes = 0;
    for (auto _ : state) {
        for (int i = 0; i < burst; ++i) {
            const int phase = (round * 7 + i * 13) % 100;
            const quint16 address = addresses[i % 4];
            const qint32 value = address == 0x460A ? phase * 3 : -600 + phase * 5;
            EffectReports::compressorR75(dialog, address, value);
        }
        ++round;
        reports += burst;
        QApplication::processEvents();
        ++passes;
    }
    state.SetItemsProcessed(reports);
    state.counters["refreshes_per_pass"] = double(refreshes) / double(std::max(1L, passes));
}
BENCHMARK(levelBursts)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
