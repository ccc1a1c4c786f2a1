// Reading equalizer files into the curve model, as the panel's import buttons do: the
// largest curve file allowed (100,000 rows, fitted and put on the grid) and a filter file
// of 9,999 lines. Goal: the curve file in at most 50 ms.
#include "equalizer/EqualizerTool.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

void BM_CurveFile100k(benchmark::State& state)
{
    QTemporaryDir dir;
    QByteArray content("fre(Hz),raw(dB)\n");
    for (int i = 0; i < EqualizerTool::MaxCurveRows; ++i)
        content += QByteArray::number(10.0 + i * 0.25) + ',' + QByteArray::number(std::sin(i / 500.0) * 6.0, 'g', 6) +
                   '\n';
    const QString path = writeFile(dir, QStringLiteral("curve.csv"), content);
    EqualizerTool tool(20, 22000, 676, false);
    for (auto _ : state) {
        if (tool.importCurve(QStringLiteral("Source"), path) != path)
            state.SkipWithError("curve file refused");
    }
    state.SetItemsProcessed(state.iterations() * EqualizerTool::MaxCurveRows);
}
BENCHMARK(BM_CurveFile100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FilterFile10k(benchmark::State& state)
{
    QTemporaryDir dir;
    QByteArray content("Preamp: -6 dB\n");
    for (int i = 1; i < EqualizerTool::MaxFilterLines - 1; ++i)
        content += "Filter " + QByteArray::number(i % 10 + 1) + ": ON PK Fc " + QByteArray::number(100 + i) +
                   " Hz Gain 1.5 dB Q 0.707\n";
    const QString path = writeFile(dir, QStringLiteral("filter.txt"), content);
    EqualizerTool tool(20, 22000, 676, false);
    QList<EqualizerTool::BandData> bands;
    for (int i = 1; i <= 10; ++i)
        bands.append({QString::number(i), false, 0, 632.0, 0.0, 0.707});
    tool.setBandData(bands);
    for (auto _ : state) {
        if (tool.importBandData(path) != path)
            state.SkipWithError("filter file refused");
    }
}
BENCHMARK(BM_FilterFile10k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
