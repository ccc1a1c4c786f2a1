#pragma once

#include <QMainWindow>
#include <QString>
#include <QTimer>

class DeviceBase;

// The connection life cycle shared by every model window: opens the model's device over
// HID, asks it to authenticate, applies the stored language and scale once it has
// answered, keeps it alive with a heart beat, watches the driver's device list after a
// failed open and relays the driver poller's reports. Outcomes go to the device connector
// as attribute triples with an empty object name: ("AuthResult", "Success" or "Failed")
// and ("Disconnected", "1"). The connector may delete the window while it handles
// "Disconnected" or "AuthResult" "Failed", so each of them is emitted as the last step.
class MainWindow_Base : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int OpenAttempts = 201;
    static constexpr int OpenRetryDelayMs = 10;
    static constexpr int AuthIntervalMs = 500;
    static constexpr int AuthTicks = 10;
    static constexpr int HeartBeatIntervalMs = 2000;
    static constexpr int OnlineIntervalMs = 500;
    static constexpr int FrameRateIntervalMs = 1000;

    explicit MainWindow_Base(QWidget* parent = nullptr);
    ~MainWindow_Base() override;

    void setDevice(DeviceBase* device, QString modelName);
    void openDevice();
    void authResult(int result);
    void countFrame();
    void heartBeatReceived();

    // Read access for diagnostics and tests.
    const QTimer& authTimer() const { return mTimerAuth; }
    const QTimer& heartBeatTimer() const { return mTimerHeartBeat; }
    const QTimer& onlineTimer() const { return mTimerOnline; }
    const QTimer& frameRateTimer() const { return mTimerFrameRate; }
    int frameCount() const { return mFrameCount; }
    int authTickCount() const { return mAuthTickCount; }
    QString modelName() const { return mModelName; }

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    virtual void sendAuthRequest() = 0;
    virtual void sendHeartBeat() = 0;
    virtual void handleAuthResult(int result) = 0;
    virtual void handleDisconnected() = 0;
    virtual void handleHeartBeatLost() = 0;
    virtual void handleUSBAudioAttribute(QString attribute, QString value) = 0;

    DeviceBase* mDevice = nullptr;
    QString mModelName;
    QTimer mTimerFrameRate;
    QTimer mTimerAuth;
    QTimer mTimerHeartBeat;
    QTimer mTimerOnline;
    bool mHeartBeatEnabled = false;
    bool mHeartBeatAnswered = false;
    qint32 mFrameCount = 0;
    qint32 mAuthTickCount = 0;

private slots:
    void in_mTimerFrameRate_timeout();
    void in_mTimerAuth_timeout();
    void in_mTimerHeartBeat_timeout();
    void in_mTimerOnline_timeout();
    void in_USBAudio_attributeChanged(QString attribute, QString value);
    void in_mDevice_deviceDisconnected();
};
