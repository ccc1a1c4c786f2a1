// Throughput of the frame codec: one frame encoded into its report and decoded again.
#include "device/DeviceType1.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void BM_FrameEncodeDecode(benchmark::State& state)
{
    DeviceType1::FrameInfo frame;
    frame.type = 0x20;
    frame.command1 = 0x01;
    frame.command2 = 0x01;
    DeviceType1::FrameInfo decoded;
    // An input report is the frame without the report ID, padded to the report size.
    unsigned char input[DeviceType1::reportSize] = {};
    qint32 value = 0;
    for (auto _ : state) {
        frame.address = 0x2000 + (value & 0xff);
        frame.value = value++;
        const QByteArray report = DeviceType1::encodeFrame(frame);
        std::memcpy(input, report.constData() + 1, DeviceType1::reportSize - 1);
        const bool ok = DeviceType1::decodeFrame(input, DeviceType1::reportSize, &decoded);
        if (!ok || decoded.value != frame.value) {
            state.SkipWithError("the decoded frame differs from the encoded one");
            break;
        }
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameEncodeDecode);

} // namespace

BENCHMARK_MAIN();
