#pragma once

#include "connector/UpdaterBase.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <mutex>

// Writes a firmware image into the connected device by DFU through the USB audio driver. The
// file is a ".bin" image or a ".zip" package that holds "<package base name>.bin" at its top.
//
// A downloaded image reaches the device only with the publisher's detached Ed25519 signature of
// it that verifies against the publisher key of the settings (see InstallerSignature): in a
// package "<image>.sig" beside the image, for a downloaded ".bin" the file "<address>.sig" beside
// it on the server. Otherwise the update is refused before the DFU starts, reported as
// ("UpdateRefused", "NotSigned" or "NoPublisherKey") ahead of the final "Failed". A file the
// user chose (update) goes to the device as chosen.
class UpdaterFirmwareM1 : public UpdaterBase
{
    Q_OBJECT

public:
    static constexpr int DefaultStallTimeoutMs = 30000;

    static UpdaterFirmwareM1* instance();

    // Updates from a file the user chose.
    void update(const QString& filePath) override;

    // How long the DFU may go without any progress before it is given up.
    void setStallTimeout(int milliseconds);
    int stallTimeout() const;

protected:
    void installDownloaded(const QString& filePath, const QUrl& source) override;
    // A request still waiting ends without reaching the device: failed, its download removed.
    void stopPendingWork() override;

private:
    struct Request
    {
        QString filePath;
        bool downloaded = false;
        QByteArray signature; // fetched from beside a downloaded ".bin"
    };

    UpdaterFirmwareM1();
    ~UpdaterFirmwareM1() override;
    void enqueue(const Request& request);
    // Runs on the updater thread: takes the oldest request and updates from it.
    Q_INVOKABLE void performNextUpdate();
    void performUpdate(const Request& request);
    // Checks the file and runs the DFU; reports everything but the final state.
    bool install(const Request& request);
    // Whether the image of a download carries the publisher's signature; reports a refusal.
    bool isSigned(const QString& image, const QByteArray& signature);
    bool runDfu();

    QElapsedTimer mDfuTimer;
    int mDfuBytesAtLastSpeed = 0;
    std::atomic<int> mStallTimeoutMs{DefaultStallTimeoutMs};
    // Files handed to the updater thread, oldest first. A standard mutex rather than the event's own
    // arguments: the hand-off stays visible to thread checkers, which do not see into Qt's event queue.
    std::mutex mRequestMutex;
    QList<Request> mRequests;
};
