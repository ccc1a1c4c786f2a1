// Frames from the R75 through the window: each input report decoded into its frame and
// handed to MainWindow_R75::dispatchFrame with the Live page shown. The reports are a mix
// of the emulated device's level stream (every level address in turn, values running
// over a triangle) and its parameter reports (the power-on registers of the channel
// blocks), four level reports to one parameter report. The window's device is never
// opened, so nothing is written anywhere. Painting runs between batches, outside the
// measured time.
//
// Figure: items_per_second = frames decoded and dispatched per second on one core.
#include "WidgetBenchMain.h"

#include "app/AppSettingsSubject.h"
#include "device/DeviceType1.h"
#include "device/USBAudioAPI.h"
#include "mainwindow/MainWindow_R75.h"
#include "support/AppSettings.h"
#include "support/TestEnvironment.h"
#include "support/hid/EmulatedModel.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Report = std::array<unsigned char, DeviceType1::reportSize>;

// An input report as the device sends it: the frame without the report ID, padded.
Report inputReport(quint16 address, qint32 value)
{
    DeviceType1::FrameInfo frame;
    frame.address = address;
    frame.value = value;
    frame.type = 0x20;
    frame.command1 = 0x01;
    frame.command2 = 0x01;
    const QByteArray encoded = DeviceType1::encodeFrame(frame);
    Report report{};
    std::memcpy(report.data(), encoded.constData() + 1, DeviceType1::reportSize - 1);
    return report;
}

std::vector<Report> reportMix()
{
    const EmulatedModel& model = EmulatedModel::get(EmulatedModel::R75);
    std::vector<std::pair<quint16, qint32>> parameters;
    for (auto it = model.registers.cbegin(); it != model.registers.cend(); ++it)
        if (it.key() >= 0x2000)
            parameters.emplace_back(it.key(), it.value());
    std::vector<Report> reports;
    const int levels = int(model.levelAddresses.size());
    size_t parameter = 0;
    // Enough rounds for every level to run its triangle once.
    for (int round = 0; round < 100; ++round) {
        for (int i = 0; i < levels; ++i) {
            const quint16 address = model.levelAddresses.at(i);
            const int phase = (round + i * 17) % 100;
            const QPair<qint32, qint32> range = model.levelRanges.value(address, {-600, -100});
            const qint32 level = range.first + (50 - std::abs(phase - 50)) * (range.second - range.first) / 50;
            reports.push_back(inputReport(address, level));
            if (i % 4 == 3 && !parameters.empty()) {
                const auto& [paramAddress, value] = parameters[parameter++ % parameters.size()];
                reports.push_back(inputReport(paramAddress, value));
            }
        }
    }
    return reports;
}

void BM_DecodeDispatchLive(benchmark::State& state)
{
    auto window = std::make_unique<MainWindow_R75>();
    window->setPage(MainWindow_R75::PageLive);
    window->show();
    QApplication::processEvents();
    if (window->currentPage() != MainWindow_R75::PageLive) {
        state.SkipWithError("the window does not show the Live page");
        return;
    }
    const std::vector<Report> reports = reportMix();
    constexpr size_t batch = 1024;
    size_t next = 0;
    long frames = 0;
    DeviceType1::FrameInfo frame;
    for (auto _ : state) {
        for (size_t i = 0; i < batch; ++i) {
            const Report& report = reports[next];
            next = next + 1 == reports.size() ? 0 : next + 1;
            if (DeviceType1::decodeFrame(report.data(), DeviceType1::reportSize, &frame) && frame.address != 0)
                window->dispatchFrame(frame);
        }
        frames += long(batch);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_DecodeDispatchLive)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    // Settings and workspaces go into a private folder, never the user's.
    TestEnvironment environment;
    return runWidgetBenchmarks(argc, argv, [] {
        AppSettingsSubject::instance().initialiseSettings();
        USBAudioAPI::instance().Init();
        USBAudioAPI::instance().setDeviceIds({{QStringLiteral("0x152A"), QStringLiteral("0x875C")}});
        AppSettings settings;
        settings.setValue(QStringLiteral("Language"), QStringLiteral("English"));
        settings.setValue(QStringLiteral("ScaleFactor"), QStringLiteral("1"));
    });
}
