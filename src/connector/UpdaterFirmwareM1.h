#pragma once

#include "connector/UpdaterBase.h"

#include <QStringList>

#include <atomic>
#include <mutex>

// Writes a firmware image into the connected device by DFU through the USB audio driver. The
// file is a ".bin" image or a ".zip" package that holds "<package base name>.bin" at its top.
class UpdaterFirmwareM1 : public UpdaterBase
{
    Q_OBJECT

public:
    static constexpr int DefaultStallTimeoutMs = 30000;

    static UpdaterFirmwareM1* instance();

    void update(const QString& filePath) override;

    // How long the DFU may go without any progress before it is given up.
    void setStallTimeout(int milliseconds);
    int stallTimeout() const;

private:
    UpdaterFirmwareM1();
    // Runs on the updater thread: takes the oldest requested file and updates from it.
    Q_INVOKABLE void performNextUpdate();
    void performUpdate(const QString& filePath);
    // Checks the file and runs the DFU; reports everything but the final state.
    bool install(const QString& filePath);
    bool runDfu();

    QElapsedTimer mDfuTimer;
    int mDfuBytesAtLastSpeed = 0;
    std::atomic<int> mStallTimeoutMs{DefaultStallTimeoutMs};
    // Files handed to the updater thread, oldest first. A standard mutex rather than the event's own
    // arguments: the hand-off stays visible to thread checkers, which do not see into Qt's event queue.
    std::mutex mRequestMutex;
    QStringList mRequests;
};
