// Latency from an attribute change reaching the R75's device object to the report being
// handed to hid_write, over many changes; prints "p50_us N" and "p99_us N".
//   bench_AttributeLatency [changes]   (default 10000)
#include "device/DeviceR75.h"
#include "device/HidDevice.h"
#include "support/hid/FakeHid.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Times changes strictly one at a time: each waits for its own report before the next is made, so
// no sample includes queueing behind an earlier change. A change whose report does not come ends
// the run with 1 and no figures.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Text that is not a number parses as 0 and so gives 100 changes, which also keeps the sample
    // list from being empty.
    const int changes = argc > 1 ? std::max(100, std::atoi(argv[1])) : 10000;

    FakeHid::reset();
    const FakeHid::Device emulated = FakeHid::plug(EmulatedModel::R75);
    emulated->setSilent(true); // no answers, no levels: only the host's writes
    HidDevice::init();
    if (!HidDevice::open(EmulatedDevice::DefaultVendorId, EmulatedDevice::DefaultProductId)) {
        std::fprintf(stderr, "the emulated device did not open\n");
        return 1;
    }
    DeviceR75 device;
    device.setVidPid(EmulatedDevice::DefaultVendorId, EmulatedDevice::DefaultProductId);
    device.startThreads();

    using Clock = std::chrono::steady_clock;
    std::vector<double> micros;
    micros.reserve(size_t(changes));
    for (int i = 0; i < changes; ++i) {
        // Cleared before the clock is read, so that the first record found below belongs to this
        // change and the clearing is not timed.
        emulated->clearWrittenReports();
        const Clock::time_point changed = Clock::now();
        // The gain cycles through 0 to 60, so each value differs from the one before: change 60
        // sends 60, change 61 sends 0.
        device.in_fieldInput_attributeChanged(QStringLiteral("Input_IN1"), QStringLiteral("GAIN"),
                                              QString::number(i % 61));
        if (!emulated->waitForWrittenReports(1, 10000)) {
            std::fprintf(stderr, "change %d was not written\n", i);
            return 1;
        }
        // The record's own time is used, so this thread's wake-up after the wait does not count.
        const Clock::time_point written = emulated->writtenReportRecords().first().at;
        micros.push_back(std::chrono::duration<double, std::micro>(written - changed).count());
    }
    device.stopThreads();
    HidDevice::close();
    HidDevice::exit();

    std::sort(micros.begin(), micros.end());
    // Needs the sorted list; of 10000 samples, 0.99 picks index 9900, and the min keeps a q of 1
    // inside the list.
    const auto at = [&](double q) { return micros[std::min(micros.size() - 1, size_t(q * double(micros.size())))]; };
    std::printf("p50_us %.0f\np99_us %.0f\nmax_us %.0f\n", at(0.50), at(0.99), micros.back());
    return 0;
}
