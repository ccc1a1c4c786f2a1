#pragma once

#include <hidapi/hidapi.h>

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>

class EmulatedDevice;

// The record behind a hid_device pointer of the fake hidapi: the emulated counterpart of an
// open hidraw file. Every field is guarded by FakeHidBus::mutex. Records are never freed
// while the process runs, so a call on a closed handle is detected instead of touching freed
// memory.
struct hid_device_
{
    std::shared_ptr<EmulatedDevice> device;
    int interfaceNumber = 0;
    bool open = true;  // false after hid_close
    bool gone = false; // the device left the bus after this handle was opened
    bool nonBlocking = false;
    int readers = 0;              // threads inside hid_read(_timeout) on this handle
    int waiting = 0;              // of those, the ones waiting for a report with the inbox empty
    std::deque<QByteArray> inbox; // input reports not yet read, oldest first
    std::condition_variable changed;
    const wchar_t* error = L"Success";
    hid_device_info* info = nullptr;
    std::chrono::steady_clock::time_point levelsStart; // when the level stream to this handle began
    quint64 levelsSent = 0;                            // level reports queued since then
};
