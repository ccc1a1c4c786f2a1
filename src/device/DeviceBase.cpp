#include "device/DeviceBase.h"

#include "device/HidDevice.h"

DeviceBase::DeviceBase(QObject* parent) : QThread(parent) {}

DeviceBase::~DeviceBase()
{
    // Classes that implement readFrame stop the threads in their own destructor already, so the reader
    // never calls into a partly destroyed object; this second pass returns at once.
    stopThreads();
    HidDevice::close();
}

void DeviceBase::setVidPid(int vid, int pid)
{
    mVid = vid;
    mPid = pid;
}

void DeviceBase::startThreads()
{
    mReaderEnded = false;
    mStop = false;
    start(QThread::InheritPriority);
    mSender.start(QThread::InheritPriority);
}

void DeviceBase::stopThreads()
{
    mStop = true;
    mSender.enqueue(QByteArray(senderExitSentinel));
    wait();
    mSender.join();
    // QThread::wait synchronises inside Qt, where a thread checker cannot see it; the flag the reader sets as
    // its last step makes the end of the reader visible here as well.
    static_cast<void>(mReaderEnded.load(std::memory_order_acquire));
}

void DeviceBase::send(QByteArray report)
{
    mSender.enqueue(std::move(report));
}

void DeviceBase::run()
{
    while (!mStop) {
        if (readFrame() == -1) {
            mStop = true;
            emit deviceDisconnected();
            break;
        }
    }
    readerEnding();
    mReaderEnded.store(true, std::memory_order_release);
}
