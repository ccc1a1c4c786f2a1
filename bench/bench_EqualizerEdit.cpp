// Cost of one band edit in the equalizer panel: the user turns a gain dial, the model
// recomputes the band and the combined and filtered curves, and the chart's three series
// (the band, "Combined", "Filtered") are replaced. Goal: median at most 2 ms.
#include "WidgetBenchMain.h"
#include "equalizer/EqWidgetIem.h"
#include "equalizer/EqualizerControllerS1M1.h"
#include "equalizer/EqualizerPanelS1M1.h"
#include "widgets/gauges/DialS1M5.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void editLoop(benchmark::State& state, bool shown)
{
    EqualizerPanelS1M1 panel;
    panel.setName(QStringLiteral("EQ_HP"));
    panel.resize(1246, 738);
    panel.setItemCount(10);
    QList<EqWidgetItemData> bands;
    for (int i = 1; i <= 10; ++i) {
        EqWidgetItemData data;
        data.index = i;
        data.type = QString::number(i % 5);
        data.gain = float(i % 7) - 3.0f;
        data.freq = 40.0f * float(i * i);
        data.q = 0.707f;
        data.enabled = true;
        bands.append(data);
    }
    panel.setItemDatas(bands);
    panel.refreshCurves();
    if (shown)
        panel.show();
    QApplication::processEvents();
    DialS1M5* dial = panel.form().widgetController->items().at(2)->findChild<DialS1M5*>(QStringLiteral("dialGain"));
    const float gains[2] = {6.0f, -4.5f};
    int i = 0;
    for (auto _ : state) {
        const float gain = gains[i++ & 1];
        dial->setValue(gain);
        emit dial->valueChanged(gain);
        if (shown)
            QApplication::processEvents();
    }
}

// The edit alone: model and series updated, the chart hidden (a hidden chart works out the
// drawn paths of its curves once it is shown).
void BM_BandEdit(benchmark::State& state)
{
    editLoop(state, false);
}
BENCHMARK(BM_BandEdit)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The edit on a shown panel, with the repaint the event loop then does.
void BM_BandEditShown(benchmark::State& state)
{
    editLoop(state, true);
}
BENCHMARK(BM_BandEditShown)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
