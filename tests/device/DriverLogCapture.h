/*
 * Diverts Qt's process-wide message handler into a list for the lifetime of one object. The
 * constructor publishes the object through current() and installs handle(), which appends under
 * the mutex; the readers copy under the same mutex, and the destructor puts the earlier handler
 * back.
 */
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

// Collects every message logged while it exists (thread-safe), with its level.
class DriverLogCapture
{
public:
    DriverLogCapture()
    {
        // Set before the handler goes in, so the first message already finds the capture.
        current() = this;
        mPrevious = qInstallMessageHandler(&DriverLogCapture::handle);
    }
    ~DriverLogCapture()
    {
        qInstallMessageHandler(mPrevious);
        current() = nullptr;
    }
    DriverLogCapture(const DriverLogCapture&) = delete;
    DriverLogCapture& operator=(const DriverLogCapture&) = delete;

    QStringList warnings() const { return messages(QtWarningMsg); }
    QStringList infos() const { return messages(QtInfoMsg); }
    QStringList all() const
    {
        QMutexLocker lock(&mMutex);
        QStringList texts;
        for (const auto& entry : mEntries)
            texts.append(entry.second);
        return texts;
    }
    void clear()
    {
        QMutexLocker lock(&mMutex);
        mEntries.clear();
    }

private:
    QStringList messages(QtMsgType type) const
    {
        QMutexLocker lock(&mMutex);
        QStringList texts;
        for (const auto& entry : mEntries) {
            if (entry.first == type)
                texts.append(entry.second);
        }
        return texts;
    }
    // One slot for the whole process, so two captures must not overlap.
    static DriverLogCapture*& current()
    {
        static DriverLogCapture* capture = nullptr;
        return capture;
    }
    // Static because Qt takes a plain function pointer. Messages are stored, not passed on to the
    // earlier handler.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (DriverLogCapture* capture = current()) {
            QMutexLocker lock(&capture->mMutex);
            capture->mEntries.append({type, message});
        }
    }

    // Mutable so that the const readers can lock it.
    mutable QMutex mMutex;
    QList<QPair<QtMsgType, QString>> mEntries;
    QtMessageHandler mPrevious = nullptr;
};
