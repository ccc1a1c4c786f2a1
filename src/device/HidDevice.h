#pragma once

#include <QReadWriteLock>

struct hid_device_;

// The one HID handle of the process (one device at a time). Both transfer directions pass through it:
// reads on the reader thread, writes on the writer thread. A failed transfer closes the handle, so every
// later transfer fails at once with -1.
//
// Transfers hold the handle lock shared and `close` takes it exclusively, so the handle is never released
// under a transfer still running on the other thread. Reads wait at most `readTimeoutMs` for a report,
// which bounds both how long `close` can wait for a reader and how long a reader goes without looking at
// its stop flag.
class HidDevice
{
public:
    static constexpr int readTimeoutMs = 100;

    static int init();
    static void exit();
    static bool open(int vid, int pid);
    static int read(unsigned char* data, int length);
    static int write(const unsigned char* data, int length);
    static void close();
    static bool isOpen();

private:
    HidDevice() = default;
    static HidDevice& instance();

    hid_device_* handle = nullptr;
    QReadWriteLock lock;
};
