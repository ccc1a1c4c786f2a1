#pragma once

#include "device/DeviceUsbId.h"
#include "dialogs/FramelessWindow.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class DeviceConnectorViewBase;
class MainWindow_Base;
class MessageBoxS3M1;

// The first window of the program and the owner of the connected device's main window.
// It shows one page view of its series, checks for a newer application at start, polls
// the USB audio driver's device list every 500 ms, builds the main window of the one
// supported device through a registry of creators, follows its reports (authentication,
// loss of the device, update requests) and runs the application and firmware updates.
// Typing the debug word into it reveals the debug console.
class DeviceConnector : public FramelessWindow
{
    Q_OBJECT

public:
    using ConnectViewCreator = std::function<DeviceConnectorViewBase*(QWidget* connector)>;
    using MainWindowCreator = std::function<MainWindow_Base*(QWidget* parent)>;

    DeviceConnector();
    ~DeviceConnector() override;

    void showSeries(const QString& series, const QHash<QString, DeviceUsbId>& devices);
    // Offers one more model: registers its window creator, adds it to the device list and
    // gives the driver bridge the ids of every offered model. An empty creator is refused.
    void addModel(const QString& model, const DeviceUsbId& ids, const MainWindowCreator& creator);
    // The window creator of a known model ("R75", "ZT40"); empty for any other name.
    static MainWindowCreator mainWindowCreator(const QString& model);

    DeviceConnectorViewBase* connectView() const { return mWidgetConnectView; }
    MainWindow_Base* mainWindow() const { return mWidgetMainWindow; }
    bool isPolling() const { return mTimerConnector.isActive(); }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void done(int result) override;

private slots:
    void in_mTimerConnector_timeout();
    void in_widgetConnectView_attributeChanged(QString objectName, QString attribute, QString value);
    void in_widgetMainWindow_attributeChanged(QString objectName, QString attribute, QString value);
    void in_Updater_UpdatingSoftware(QString key, QString value);
    void in_Updater_UpdatingFirmware(QString key, QString value);

private:
    QSize scaledSize() const;
    void showScaled();
    void startPolling();
    void applyUpdateCheckResult(bool fetched);
    void handleUpdateAction(const QString& value);
    void leaveUpdateFlow();
    void resetProgress();
    void startSoftwareDownload();
    void startFirmwareDownload();
    void startFirmwareFromFile(const QString& filePath);
    void disposeMainWindow();
    QString currentVersion() const;
    // A settings file that could not be read is said by the first window shown: the
    // connector says it as it is first shown, unless a window has said it already.
    void showSettingsReadNotice();
    // The notice still open as a device window takes the connector's place goes over to it.
    void handOverSettingsReadNotice();

    QHash<QString, ConnectViewCreator> mConnectViewCreators;
    QHash<QString, MainWindowCreator> mMainWindowCreators;
    DeviceConnectorViewBase* mWidgetConnectView = nullptr;
    MainWindow_Base* mWidgetMainWindow = nullptr;
    QTimer mTimerConnector;
    QStringList mDeviceList;
    QList<DeviceUsbId> mDeviceIds;
    QString mDeviceName;
    QSize mBaseSize;
    // Windows handed back to the event loop for deletion, deleted at the latest with the connector.
    QList<QPointer<MainWindow_Base>> mDisposedWindows;
    // The notice that the settings could not be read, while it is open, and its reason.
    QPointer<MessageBoxS3M1> mSettingsReadNotice;
    QString mSettingsReadWhy;
};
