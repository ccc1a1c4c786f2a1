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
    mStop = false;
    start(QThread::InheritPriority);
    mSender.start(QThread::InheritPriority);
}

void DeviceBase::stopThreads()
{
    mStop = true;
    mSender.enqueue(QByteArray(senderExitSentinel));
    wait();
    mSender.wait();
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
            return;
        }
    }
}
