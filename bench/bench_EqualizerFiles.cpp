// Reading equalizer files into the curve model, as the panel's import buttons do.
//
// Repeated in this process: the largest curve file allowed (100,000 rows, fitted and put
// on the grid; BM_CurveFile100k), a filter file of 9,999 lines, and files within the size
// cap that are hard on a reader (BM_Import/...): 100,000 rows beside a title line and a
// trailing empty line, 100,000 rows with a non-ASCII space around every number, 8 MiB of
// commas on one line, a filter file of a pre-gain line followed by a line of 8 MiB of
// blanks, and a filter file of 9,999 bands of distinct names of 785 characters.
//
// Once in each of a series of fresh processes (BM_FirstImport/...; the program runs itself
// and the child times one import, as a user's first import after start): the 100,000-row
// file and the hard files, and a filter file of 9,999 lines of unknown filter types (each
// line one the reader skips). The child logs as the application does, into the debug
// console (built, as once the user has shown it). These also report, as "extra_MiB", how
// far the import raised the process's peak resident memory, and as "kept_MiB", how far
// three more imports of the same file raised the memory in use after the second (the
// allocator may keep one file's worth after the first).
//
// Goals: 100,000 rows with any spacing in at most 50 ms; any file within the cap in at
// most 100 ms and 50 MiB; repeated imports keep nothing.
#include "app/DebugConsole.h"
#include "equalizer/EqualizerTool.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

// 100,000 rows: ascending frequencies and a smooth level, each number between the
// given texts.
QByteArray curveRows(const QByteArray& before = QByteArray(), const QByteArray& after = QByteArray())
{
    QByteArray content("fre(Hz),raw(dB)\n");
    for (int i = 0; i < EqualizerTool::MaxCurveRows; ++i)
        content += before + QByteArray::number(10.0 + i * 0.25) + after + ',' + before +
                   QByteArray::number(std::sin(i / 500.0) * 6.0, 'g', 6) + after + '\n';
    return content;
}

QList<EqualizerTool::BandData> tenBands()
{
    QList<EqualizerTool::BandData> bands;
    for (int i = 1; i <= 10; ++i)
        bands.append({QString::number(i), false, 0, 632.0, 0.0, 0.707});
    return bands;
}

void BM_CurveFile100k(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("curve.csv"), curveRows());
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
    tool.setBandData(tenBands());
    for (auto _ : state) {
        if (tool.importBandData(path) != path)
            state.SkipWithError("filter file refused");
    }
}
BENCHMARK(BM_FilterFile10k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

const char* const kImportOnce = "--import-once";

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when it cannot be read.
long statusKiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The files within the size cap that are hard on a reader, and whether they are taken.
struct HardFile
{
    const char* name;
    const char* kind; // "curve" or "filter"
    QByteArray (*content)();
    bool accepted;
    bool repeated; // also measured repeated in this process
};

QByteArray plainRows()
{
    return curveRows();
}

QByteArray titledRows()
{
    return "Measured with the left channel\n" + curveRows() + '\n';
}

QByteArray nonAsciiSpacedRows()
{
    // A no-break space before and an em space after every number.
    return curveRows("\xc2\xa0", "\xe2\x80\x83");
}

QByteArray commaLine()
{
    return QByteArray(EqualizerTool::MaxFileBytes, ',');
}

QByteArray preampAndBlanks()
{
    const QByteArray preamp("Preamp: -6 dB\n");
    return preamp + QByteArray(EqualizerTool::MaxFileBytes - preamp.size(), ' ');
}

// Band lines of a filter file, one line fewer than allowed after the pre-gain line.
QByteArray filterLines(const std::function<QByteArray(int)>& line)
{
    QByteArray content("Preamp: -6 dB\n");
    for (int i = 1; i < EqualizerTool::MaxFilterLines; ++i)
        content += line(i) + '\n';
    return content;
}

QByteArray unknownTypes()
{
    return filterLines([](int i) {
        return "Filter " + QByteArray::number(i % 10 + 1) + ": ON XX Fc " + QByteArray::number(100 + i) +
               " Hz Gain 1.5 dB Q 0.707";
    });
}

QByteArray longBandNames()
{
    return filterLines([](int i) {
        return "Filter " + QByteArray::number(i).rightJustified(785, 'n') + ": ON PK Fc 1000 Hz Gain 1.5 dB Q 0.707";
    });
}

const HardFile kHardFiles[] = {
    {"CurveFile100k", "curve", plainRows, true, false}, // repeated: BM_CurveFile100k
    {"CurveFile100kTitleAndEmptyLine", "curve", titledRows, true, true},
    {"CurveFile100kNonAsciiSpaces", "curve", nonAsciiSpacedRows, true, true},
    {"CurveFileCommaLine", "curve", commaLine, false, true},
    {"FilterFilePreampAndBlanks", "filter", preampAndBlanks, true, true},
    {"FilterFileLongBandNames", "filter", longBandNames, true, true},
    // Not repeated in this process, which logs to the standard error stream only.
    {"FilterFileUnknownTypes", "filter", unknownTypes, true, false},
};

bool importInto(EqualizerTool& tool, const char* kind, const QString& path)
{
    const QString used = std::strcmp(kind, "filter") == 0 ? tool.importBandData(path)
                                                          : tool.importCurve(QStringLiteral("Source"), path);
    return used == path;
}

// The child: one import of the file, as the panel makes it, then four more. Prints the
// nanoseconds the first took, how many KiB it raised the peak resident memory by, whether
// it was accepted, and how many KiB the memory in use grew by over the last three.
int importOnce(const char* kind, const char* file)
{
    const QString path = QString::fromLocal8Bit(file);
    installDebugConsole();
    debugConsole();
    EqualizerTool tool(20, 22000, 676, false);
    tool.setBandData(tenBands());
    // The peak is set back to the memory in use now, so that it shows the import's own.
    const long before = statusKiB("VmRSS");
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    QElapsedTimer timer;
    timer.start();
    const bool accepted = importInto(tool, kind, path);
    const qint64 ns = timer.nsecsElapsed();
    const long peak = statusKiB("VmHWM");
    // Messages from another thread would reach the console through the event loop.
    importInto(tool, kind, path);
    QCoreApplication::processEvents();
    const long afterSecond = statusKiB("VmRSS");
    for (int i = 0; i < 3; ++i)
        importInto(tool, kind, path);
    QCoreApplication::processEvents();
    const long afterFifth = statusKiB("VmRSS");
    std::printf("%lld %ld %d %ld\n", static_cast<long long>(ns), peak - before, accepted ? 1 : 0,
                afterFifth - afterSecond);
    return 0;
}

// Repeated in this process.
void repeatedImport(benchmark::State& state, const HardFile& file)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("file.txt"), file.content());
    EqualizerTool tool(20, 22000, 676, false);
    tool.setBandData(tenBands());
    for (auto _ : state) {
        if (importInto(tool, file.kind, path) != file.accepted) {
            state.SkipWithError(file.accepted ? "file refused" : "file accepted");
            break;
        }
    }
}

// Once in each of a series of fresh processes.
void freshImport(benchmark::State& state, const HardFile& file)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("file.txt"), file.content());
    double extraMiB = 0.0;
    double keptMiB = 0.0;
    for (auto _ : state) {
        QProcess child;
        // The child logs every message to its standard error stream as well.
        child.setStandardErrorFile(QProcess::nullDevice());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kImportOnce), QString::fromLatin1(file.kind), path});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            state.SkipWithError("the child did not finish");
            break;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 4) {
            state.SkipWithError("the child printed no figures");
            break;
        }
        if ((figures.at(2) == "1") != file.accepted) {
            state.SkipWithError(file.accepted ? "file refused" : "file accepted");
            break;
        }
        state.SetIterationTime(figures.at(0).toDouble() / 1e9);
        extraMiB = std::max(extraMiB, figures.at(1).toDouble() / 1024.0);
        keptMiB = std::max(keptMiB, figures.at(3).toDouble() / 1024.0);
    }
    state.counters["extra_MiB"] = extraMiB;
    state.counters["kept_MiB"] = keptMiB;
}

void registerHardFiles()
{
    for (const HardFile& file : kHardFiles) {
        if (file.repeated) {
            benchmark::RegisterBenchmark((std::string("BM_Import/") + file.name).c_str(), repeatedImport, file)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
        benchmark::RegisterBenchmark((std::string("BM_FirstImport/") + file.name).c_str(), freshImport, file)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], kImportOnce) == 0) {
        // The console is a window.
        QApplication app(argc, argv);
        return importOnce(argv[2], argv[3]);
    }
    QCoreApplication app(argc, argv);
    registerHardFiles();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
