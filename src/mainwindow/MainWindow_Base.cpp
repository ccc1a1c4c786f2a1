#include "mainwindow/MainWindow_Base.h"

#include "app/AppSettingsSubject.h"
#include "device/DeviceBase.h"
#include "device/HidDevice.h"
#include "device/USBAudioAPI.h"
#include "device/USBAudioManager.h"

#include <QDebug>
#include <QThread>

MainWindow_Base::MainWindow_Base(QWidget* parent) : QMainWindow(parent)
{
    mTimerFrameRate.setInterval(FrameRateIntervalMs);
    mTimerAuth.setInterval(AuthIntervalMs);
    mTimerHeartBeat.setInterval(HeartBeatIntervalMs);
    mTimerOnline.setInterval(OnlineIntervalMs);
    mHeartBeatEnabled = false;
    mHeartBeatAnswered = false;
    mFrameCount = 0;
    mAuthTickCount = 0;
    connect(&mTimerFrameRate, &QTimer::timeout, this, &MainWindow_Base::in_mTimerFrameRate_timeout,
            Qt::UniqueConnection);
    connect(&mTimerAuth, &QTimer::timeout, this, &MainWindow_Base::in_mTimerAuth_timeout, Qt::UniqueConnection);
    connect(&mTimerHeartBeat, &QTimer::timeout, this, &MainWindow_Base::in_mTimerHeartBeat_timeout,
            Qt::UniqueConnection);
    connect(&mTimerOnline, &QTimer::timeout, this, &MainWindow_Base::in_mTimerOnline_timeout, Qt::UniqueConnection);
    connect(&USBAudioManager::instance(), &USBAudioManager::attributeChanged, this,
            &MainWindow_Base::in_USBAudio_attributeChanged, Qt::UniqueConnection);
}

MainWindow_Base::~MainWindow_Base()
{
    AppSettingsSubject::instance().clearObservers();
    USBAudioManager::instance().stop();
}

void MainWindow_Base::setDevice(DeviceBase* device, QString modelName)
{
    mDevice = device;
    mModelName = modelName;
    if (mDevice) {
        connect(mDevice, &DeviceBase::deviceDisconnected, this, &MainWindow_Base::in_mDevice_deviceDisconnected,
                Qt::UniqueConnection);
    }
}

void MainWindow_Base::openDevice()
{
    // Bounded: at most 201 attempts 10 ms apart (about 2 s), as the device needs a moment
    // after the driver has listed it before its HID interface opens.
    for (int attempt = 0; attempt < OpenAttempts; ++attempt) {
        if (mDevice && HidDevice::open(mDevice->vid(), mDevice->pid())) {
            mDevice->startThreads();
            sendAuthRequest();
            mTimerAuth.start();
            return;
        }
        QThread::msleep(OpenRetryDelayMs);
    }
    authResult(-1);
    mTimerOnline.start();
}

void MainWindow_Base::authResult(int result)
{
    mTimerAuth.stop();
    mAuthTickCount = 0;
    handleAuthResult(result);
    if (result == 0) {
        emit attributeChanged(QString(), QStringLiteral("AuthResult"), QStringLiteral("Failed"));
        return;
    }
    AppSettingsSubject& settings = AppSettingsSubject::instance();
    settings.changeLanguage(AppSettingsSubject::language());
    settings.changeScaleFactor(QString::number(double(AppSettingsSubject::scaleFactor())));
    settings.mMainWindow = this;
    USBAudioAPI::instance().setDeviceToActiveByName(mModelName);
    if (result != -1) {
        USBAudioManager::instance().start();
        if (mHeartBeatEnabled) {
            sendHeartBeat();
            mTimerHeartBeat.start();
        }
    }
    show();
    emit attributeChanged(QString(), QStringLiteral("AuthResult"), QStringLiteral("Success"));
}

void MainWindow_Base::countFrame()
{
    if (mTimerFrameRate.isActive()) {
        ++mFrameCount;
    }
}

void MainWindow_Base::heartBeatReceived()
{
    mHeartBeatAnswered = true;
}

void MainWindow_Base::in_mTimerFrameRate_timeout()
{
    qInfo() << "FPS:" << mFrameCount;
    mFrameCount = 0;
}

void MainWindow_Base::in_mTimerAuth_timeout()
{
    ++mAuthTickCount;
    if (mAuthTickCount >= AuthTicks) {
        authResult(0); // may end the window: nothing after it
        return;
    }
    sendAuthRequest();
}

void MainWindow_Base::in_mTimerHeartBeat_timeout()
{
    if (!mHeartBeatAnswered) {
        handleHeartBeatLost();
    }
    sendHeartBeat();
    mHeartBeatAnswered = false;
}

void MainWindow_Base::in_mTimerOnline_timeout()
{
    if (!USBAudioAPI::instance().isActiveDeviceOnline()) {
        in_mDevice_deviceDisconnected(); // may end the window: nothing after it
    }
}

void MainWindow_Base::in_USBAudio_attributeChanged(QString attribute, QString value)
{
    handleUSBAudioAttribute(attribute, value);
}

void MainWindow_Base::in_mDevice_deviceDisconnected()
{
    handleDisconnected();
    emit attributeChanged(QString(), QStringLiteral("Disconnected"), QStringLiteral("1"));
}
