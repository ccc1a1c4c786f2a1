#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>

struct hid_device_;

// The one HID handle of the process (one device at a time). Both transfer directions pass through it:
// reads on the reader thread, writes on the writer thread. A failed transfer closes the handle, so every
// later transfer fails at once with -1.
//
// `close` takes the handle away at once (later transfers fail without touching hidapi) but releases it
// only once no transfer is using it any more, so the other thread's read or write never runs on a freed
// handle. Reads wait at most `readTimeoutMs` for a report, which bounds how long `close` can wait for a
// reader and how long the reader goes without looking at its stop flag. A device that is connected
// keeps reporting (levels, heart-beat answers), so the bound only matters for a silent one; it is long
// enough that a quiet reader wakes only twice a second.
class HidDevice
{
public:
    static constexpr int readTimeoutMs = 500;
    // The bound reads wait within (readTimeoutMs unless set): a shorter one, at least 1 ms, has a
    // quiet reader wake more often and a stop wait less for it. Reads that have begun keep theirs.
    static void setReadTimeout(int ms);
    static int readTimeout();

    static int init();
    static void exit();
    static bool open(int vid, int pid);
    // Waits at most timeoutMs (0: not at all, clamped to readTimeout()) for a report; 0 when none came.
    static int read(unsigned char* data, int length, int timeoutMs = readTimeoutMs);
    static int write(const unsigned char* data, int length);
    static void close();
    static bool isOpen();
    // hidapi's error text from the last failed `open` (empty after a successful one).
    static QString lastOpenError();
    // The device node of the first interface hidapi lists for these ids; empty when none is
    // listed.
    static QString listedPath(int vid, int pid);

private:
    HidDevice() = default;
    static HidDevice& instance();

    // The handle for one transfer, counted until `endTransfer`; null when none is open.
    hid_device_* beginTransfer();
    void endTransfer();
    // One transfer on the handle; a failed one (-1) closes it.
    template <typename Transfer>
    static int transfer(int length, Transfer run);

    hid_device_* handle = nullptr;
    int transfers = 0;
    QString openError;
    std::mutex mutex;
    std::condition_variable idle;
};
