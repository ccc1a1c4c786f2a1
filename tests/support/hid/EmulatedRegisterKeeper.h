#pragma once

#include "support/hid/EmulatedDevice.h"
#include "support/hid/EmulatedRegisterFile.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Keeps an emulated device's registers in its register file (EmulatedRegisterFile) while it
// is plugged in, so that the next run of the program starts with the device as this run left
// it. Made before the host opens the device:
//  - Start::Kept gives the device the registers the file keeps; Start::Factory leaves it at
//    its power-on registers and writes those, so the file no longer holds the state before;
//  - a damaged file is logged and moved aside (to "<file>.damaged-<time>"), never read and
//    never overwritten; the device then starts from its power-on registers;
//  - every register change of the device (a frame the host wrote, a change on the device
//    itself) is written on the keeper's own thread at most WriteDelayMs after it, together
//    with the changes made meanwhile: a run killed later than that keeps it. Level reports,
//    protocol commands and writes of a register's own value write nothing;
//  - destroying the keeper writes what is not yet written and returns once it is; a state
//    whose last write failed counts as not yet written.
// A file that cannot be written is logged, and tried again with the next change and at the
// end.
class EmulatedRegisterKeeper
{
public:
    enum class Start
    {
        Kept,
        Factory
    };

    static constexpr int WriteDelayMs = 200;

    EmulatedRegisterKeeper(std::shared_ptr<EmulatedDevice> device, const QString& path, Start start = Start::Kept);
    ~EmulatedRegisterKeeper();
    EmulatedRegisterKeeper(const EmulatedRegisterKeeper&) = delete;
    EmulatedRegisterKeeper& operator=(const EmulatedRegisterKeeper&) = delete;

    // What the start found in the file.
    EmulatedRegisterFile::Read found() const;
    // Files written so far (successful writes).
    int writes() const;

private:
    using Clock = std::chrono::steady_clock;

    void changed(); // called by the device with the bus locked
    void run();
    // last: the write at the end, after which nothing retries a failure.
    void write(bool last);

    const std::shared_ptr<EmulatedDevice> mDevice;
    const EmulatedRegisterFile mFile;
    EmulatedRegisterFile::Read mFound = EmulatedRegisterFile::Read::Missing;
    bool mWritable = true; // false when a damaged file could not be moved aside

    mutable std::mutex mMutex;
    std::condition_variable mWake;
    bool mDirty = false;
    Clock::time_point mDirtySince;
    bool mStop = false;
    int mWrites = 0;
    bool mFailing = false; // the last write failed (logged once until one succeeds, and at the end)
    std::thread mThread;
};
