/*
 * Finds a supported USB device, opens its main window and leads the user through software and
 * firmware updates, shown as pages of one frameless window. showSeries() installs the view, then
 * either checks for an update or starts the polling timer. A tick that finds exactly one supported
 * model selects it, which stops the timer and creates the main window. That window's reports then
 * steer the connector: successful authentication hides it, while a lost device or an update
 * request shows it again and disposes of the window. Updater reports come as pairs of key and
 * value and are turned into texts, progress and page changes.
 */
#include "connector/DeviceConnector.h"

#include "app/AppSettingsSubject.h"
#include "app/DebugConsole.h"
#include "app/GlobalFont.h"
#include "app/SingleInstanceManager.h"
#include "connector/DeviceConnectorViewS1M1.h"
#include "connector/UpdaterFirmwareM1.h"
#include "connector/UpdaterSoftware.h"
#include "connector/VersionCompare.h"
#include "device/USBAudioAPI.h"
#include "mainwindow/MainWindow_Base.h"
#include "mainwindow/MainWindow_R75.h"
#include "mainwindow/SettingsReadNotice.h"
#include "models/zt40/MainWindow_ZT40.h"

#include <QCoreApplication>
#include <QDebug>
#include <QIcon>
#include <QKeyEvent>
#include <QSet>

#include <optional>

namespace {

// The numbers are the page indexes given to the view's setCurrentPage(), so they must match its
// page order. done() also relies on the order: the pages before PageChecking are those on which
// closing may quit.
enum Page
{
    PageWaiting = 0,
    PageConnecting = 1,
    PageDriverMissing = 2,
    PageFailed = 3,
    PageDuplicates = 4,
    PageChecking = 5,
    PageUpdateOffer = 6,
    PageNetworkError = 7,
    PageProgress = 8,
    PageSoftwareDownloadFailed = 9,
    PageFirmwareDownloadFailed = 10,
    PageDfuFailed = 11,
    PageDfuSuccessful = 12
};

// Letters typed into the connector, shared by the whole process.
QString& debugWordBuffer()
{
    // Created on first use and kept between key events, so a word can build up letter by letter.
    static QString buffer;
    return buffer;
}

bool driverUsable()
{
    return USBAudioAPI::instance().isApiUsable();
}

QString storedLanguage()
{
    return AppSettingsSubject::language();
}

// The text of the stored language: English, Chinese, or none for any other setting.
std::optional<QString> byLanguage(const char* english, const char* chinese)
{
    const QString language = storedLanguage();
    if (language == QLatin1String("English"))
        return QString::fromUtf8(english);
    if (language == QLatin1String("Chinese"))
        return QString::fromUtf8(chinese);
    // Callers set a text only when there is one, so under another language setting the view keeps
    // what it shows.
    return std::nullopt;
}

int numberOf(const QString& value)
{
    return value.toInt(); // 0 when it is not a decimal number
}

// The size and speed last reported by one updater, joined to the completed amount.
struct ProgressMemory
{
    // Size, speed and completed amount are reported under separate keys. The first two are just
    // stored here; the line is put together when a completed amount comes in. The starting values
    // fill the line until the first reports arrive.
    QString size = QStringLiteral("0B");
    QString speed = QStringLiteral("0B/s");

    void reset()
    {
        size = QStringLiteral("0B");
        speed = QStringLiteral("0B/s");
    }
    QString messages(const QString& completed) const
    {
        // A completed amount of 1MB with size 4MB and speed 200KB/s gives "1MB / 4MB  ( 200KB/s
        // )".
        return completed + QStringLiteral(" / ") + size + QStringLiteral("  ( ") + speed + QStringLiteral(" )");
    }
};

} // namespace

DeviceConnector::DeviceConnector() : FramelessWindow(nullptr)
{
    // Besides making the view, the creator sets up the window around it: tray icon, window icon,
    // buttons and base size. It therefore has to run before showScaled(), which computes the size
    // from mBaseSize.
    mConnectViewCreators.insert(QStringLiteral("SeriesR"), [this](QWidget* connector) -> DeviceConnectorViewBase* {
        const QString icon = QStringLiteral(":/Icon/SeriesR.ico");
        SingleInstanceManager::instance().setTrayIcon(icon);
        setWindowIcon(QIcon(icon));
        setTitleButtons(Close);
        mBaseSize = QSize(340, 260);
        setMovable(true);
        setResizable(false);
        return new DeviceConnectorViewS1M1(connector);
    });
    // Registering a creator does not yet make the model selectable by polling: its name must also
    // be in mDeviceList, which showSeries() and addModel() fill.
    mMainWindowCreators.insert(QStringLiteral("R75"), mainWindowCreator(QStringLiteral("R75")));
    mTimerConnector.setInterval(500);
    mTimerConnector.setSingleShot(false);
    connect(&mTimerConnector, &QTimer::timeout, this, &DeviceConnector::in_mTimerConnector_timeout,
            Qt::UniqueConnection);
    // The connector filters its own events, so key releases sent to it reach eventFilter() before
    // its normal handling.
    installEventFilter(this);
}

DeviceConnector::~DeviceConnector()
{
    // The main window owns the device object: deleting it ends the device threads and
    // closes the HID handle.
    delete mWidgetMainWindow;
    mWidgetMainWindow = nullptr;
    // Windows handed to deleteLater() may still be waiting for an event loop that no longer runs,
    // so they are deleted here. Those already gone are null in their QPointer, and deleting null
    // does nothing.
    for (const QPointer<MainWindow_Base>& window : std::as_const(mDisposedWindows))
        delete window.data();
    mDisposedWindows.clear();
    delete mWidgetConnectView;
    mWidgetConnectView = nullptr;
}

DeviceConnector::MainWindowCreator DeviceConnector::mainWindowCreator(const QString& model)
{
    if (model == QLatin1String("R75")) {
        return [](QWidget* parent) -> MainWindow_Base* {
            auto* window = new MainWindow_R75(parent);
            window->setWindowIcon(QIcon(QStringLiteral(":/Icon/SeriesR.ico")));
            window->setWindowTitle(QStringLiteral("R Deckhand"));
            return window;
        };
    }
    if (model == QLatin1String("ZT40")) {
        return [](QWidget* parent) -> MainWindow_Base* {
            auto* window = new MainWindow_ZT40(parent);
            window->setWindowIcon(QIcon(QStringLiteral(":/Icon/SeriesZT.ico")));
            window->setWindowTitle(QStringLiteral("ZT Deckhand"));
            return window;
        };
    }
    // An unknown model gives an empty function, which addModel() turns down with a warning.
    return {};
}

void DeviceConnector::addModel(const QString& model, const DeviceUsbId& ids, const MainWindowCreator& creator)
{
    if (model.isEmpty() || !creator) {
        qWarning().noquote() << "DeviceConnector::addModel // model" << model << "comes without a window creator";
        return;
    }
    // Adding a model again replaces its creator, while its name and ids are not listed twice.
    mMainWindowCreators.insert(model, creator);
    if (!mDeviceList.contains(model))
        mDeviceList.append(model);
    if (!mDeviceIds.contains(ids))
        mDeviceIds.append(ids);
    // The whole list is passed, so ids registered earlier go along with the new ones.
    USBAudioAPI::instance().setDeviceIds(mDeviceIds);
}

QSize DeviceConnector::scaledSize() const
{
    const float factor = AppSettingsSubject::scaleFactor();
    // Fractions of a pixel are cut off. The base size of 340 by 260 with a factor of 1.5 gives 510
    // by 390.
    return QSize(int(factor * mBaseSize.width()), int(factor * mBaseSize.height()));
}

void DeviceConnector::showScaled()
{
    resize(scaledSize());
    show();
}

void DeviceConnector::startPolling()
{
    // The timer is started before the first check, because that check may select a device and stop
    // it again. In the other order polling would go on behind an open main window. The direct call
    // saves waiting 500 ms for a device that is already plugged in.
    mTimerConnector.start();
    in_mTimerConnector_timeout();
}

QString DeviceConnector::currentVersion() const
{
    return UpdaterSoftware::instance()->mVersion;
}

void DeviceConnector::showSeries(const QString& series, const QHash<QString, DeviceUsbId>& devices)
{
    const auto creator = mConnectViewCreators.constFind(series);
    // Leaving here means no view exists; the other methods that use mWidgetConnectView test it for
    // null.
    if (creator == mConnectViewCreators.constEnd()) {
        qWarning().noquote() << "DeviceConnector::showSeries // series" << series
                             << "is not registered in mConnectViewCreators";
        return;
    }

    for (auto it = devices.constBegin(); it != devices.constEnd(); ++it) {
        if (!mDeviceList.contains(it.key()))
            mDeviceList.append(it.key());
        if (!mDeviceIds.contains(it.value()))
            mDeviceIds.append(it.value());
    }
    // The ids are set before any polling begins below, so the first tick already asks with the
    // full list.
    USBAudioAPI::instance().setDeviceIds(mDeviceIds);

    mWidgetConnectView = (*creator)(this);
    mWidgetConnectView->setFont(GlobalFont::font());
    mWidgetConnectView->setLanguage(storedLanguage());
    FramelessWindow::setFont(GlobalFont::font());
    setCentralWidget(mWidgetConnectView);
    connect(mWidgetConnectView, &DeviceConnectorViewBase::attributeChanged, this,
            &DeviceConnector::in_widgetConnectView_attributeChanged, Qt::UniqueConnection);
    // A change of language reaches the view at once. Texts set by the updater reports read the
    // stored language anew on each report.
    connect(&AppSettingsSubject::instance(), &AppSettingsSubject::attributeChanged, this,
            [this](const QString&, const QString& attribute, const QString& value) {
                if (attribute == QLatin1String("ModifyLanguage") && mWidgetConnectView)
                    mWidgetConnectView->setLanguage(value);
            });

    showScaled();
    // From the event loop, so that the page shown is in place first; before a device window
    // made meanwhile asks, as this is asked for first.
    QMetaObject::invokeMethod(this, &DeviceConnector::showSettingsReadNotice, Qt::QueuedConnection);

    // Software and firmware reports go to separate slots, since they lead to different failure
    // pages and keep separate progress amounts.
    connect(UpdaterSoftware::instance(), &UpdaterBase::sigProgress, this,
            &DeviceConnector::in_Updater_UpdatingSoftware);
    connect(UpdaterFirmwareM1::instance(), &UpdaterBase::sigProgress, this,
            &DeviceConnector::in_Updater_UpdatingFirmware);

    // Without an update server there is nothing to check against.
    const bool check = (AppSettingsSubject::autoCheckForUpdates() || !driverUsable()) &&
                       !UpdaterBase::serverSetting().isEmpty();
    if (check) {
        mWidgetConnectView->setCurrentPage(PageChecking);
        // The connector may be destroyed while the fetch blocks. The guarded pointer is then null,
        // and no member may be touched any more.
        const QPointer<DeviceConnector> self(this);
        const bool fetched = UpdaterSoftware::instance()->fetchUpdateDataBlocking();
        if (!self)
            return;
        applyUpdateCheckResult(fetched);
    } else {
        mWidgetConnectView->setCurrentPage(PageWaiting);
        // The update data is still asked for, but the answer changes no page here; polling starts
        // without waiting for it.
        UpdaterSoftware::instance()->fetchUpdateData();
        startPolling();
    }
}

void DeviceConnector::applyUpdateCheckResult(bool fetched)
{
    if (!mWidgetConnectView)
        return;
    // Polling is not started on a failed fetch. The way on is an answer from the page, such as
    // Cancel or RetryFetch in handleUpdateAction().
    if (!fetched) {
        mWidgetConnectView->setCurrentPage(PageNetworkError);
        return;
    }
    const QString latest =
        UpdaterBase::manifestString({QStringLiteral("Software"), QStringLiteral("Win"), QStringLiteral("Version")});
    const QString current = currentVersion();
    // A positive result means the manifest's version is newer than the running one. The offer then
    // comes before any polling, so no device is opened until the user has answered.
    if (VersionCompare::compareVersion(latest, current) > 0) {
        mWidgetConnectView->setVersionInfo(current, latest);
        mWidgetConnectView->setCurrentPage(PageUpdateOffer);
    } else if (driverUsable()) {
        mWidgetConnectView->setCurrentPage(PageWaiting);
        startPolling();
    } else {
        // Without a driver the installer is offered even when it is not newer.
        mWidgetConnectView->setVersionInfo(current, latest);
        mWidgetConnectView->setCurrentPage(PageUpdateOffer);
    }
}

void DeviceConnector::in_mTimerConnector_timeout()
{
    if (!mWidgetConnectView)
        return;
    USBAudioAPI& api = USBAudioAPI::instance();
    QStringList duplicates;
    // Two devices of one name cannot be told apart by the selection, which goes by name. A
    // duplicate of a listed model shows its page and ends this tick; duplicates of other names are
    // passed over.
    if (api.getNameOfDuplicateDevice(duplicates)) {
        for (const QString& name : std::as_const(duplicates)) {
            if (mDeviceList.contains(name)) {
                mWidgetConnectView->setCurrentPage(PageDuplicates);
                return;
            }
        }
    }
    const QStringList listed = api.getNameOfAllDevice();
    // As a set, the names count once each. With R75 and an unlisted device connected and R75 and
    // ZT40 supported, the intersection is R75 alone and it is selected. With two supported models
    // nothing is picked here, and the choice is left to a SelectDevice from the view.
    QSet<QString> supported(listed.cbegin(), listed.cend());
    supported.intersect(QSet<QString>(mDeviceList.cbegin(), mDeviceList.cend()));
    if (supported.size() == 1)
        in_widgetConnectView_attributeChanged(QString(), QStringLiteral("SelectDevice"), *supported.cbegin());
}

void DeviceConnector::in_widgetConnectView_attributeChanged(QString objectName, QString attribute, QString value)
{
    // Two kinds of request arrive here: answers from the update pages, and the choice of a device.
    // The polling timer calls this slot too, with SelectDevice and an empty object name.
    Q_UNUSED(objectName)
    if (attribute == QLatin1String("Update")) {
        handleUpdateAction(value);
        return;
    }
    if (attribute != QLatin1String("SelectDevice"))
        return;

    // Polling must rest while a main window exists, or the next tick would find the same device
    // and replace the window.
    mTimerConnector.stop();
    const auto creator = mMainWindowCreators.constFind(value);
    if (creator == mMainWindowCreators.constEnd()) {
        qWarning().noquote() << "DeviceConnector::in_widgetConnectView_attributeChanged // device" << value
                             << "is not registered in mMainWindowCreators";
        return;
    }
    // A window still there from an earlier selection is let go first, so that the connector
    // follows one main window at a time.
    if (mWidgetMainWindow)
        disposeMainWindow();
    // Made without a parent, so nothing deletes the window but disposeMainWindow() and the
    // destructor.
    mWidgetMainWindow = (*creator)(nullptr);
    if (mWidgetConnectView)
        mWidgetConnectView->setCurrentPage(PageConnecting);
    connect(mWidgetMainWindow, &MainWindow_Base::attributeChanged, this,
            &DeviceConnector::in_widgetMainWindow_attributeChanged, Qt::UniqueConnection);
    // Opening comes last, after the reports are connected and the connecting page is set, so a
    // report sent during the call is handled and its page is not overwritten.
    mWidgetMainWindow->openDevice();
}

void DeviceConnector::disposeMainWindow()
{
    // The member is cleared first, so code that runs while the window is being hidden already
    // finds no current window.
    MainWindow_Base* window = mWidgetMainWindow;
    mWidgetMainWindow = nullptr;
    if (!window)
        return;
    // The window may be in the middle of emitting the report that ends it (or of a
    // button's click inside it), so it goes back to the event loop for deletion; from
    // now on nothing of it reaches the connector.
    disconnect(window, nullptr, this, nullptr);
    window->hide();
    window->deleteLater();
    // Entries whose window the event loop has deleted have become null and are swept out, so the
    // list does not grow with each reconnection. The new entry lets the destructor delete the
    // window if the event loop does not get to it.
    mDisposedWindows.removeAll(nullptr);
    mDisposedWindows.append(window);
}

void DeviceConnector::in_widgetMainWindow_attributeChanged(QString objectName, QString attribute, QString value)
{
    // A report from a window other than the current one is ignored. A direct call has no sender
    // and passes.
    if (sender() && sender() != mWidgetMainWindow)
        return;
    if (attribute == QLatin1String("Disconnected")) {
        UpdaterFirmwareM1::instance()->mVersion.clear();
        if (mWidgetConnectView)
            mWidgetConnectView->setCurrentPage(PageWaiting);
        // The connector is shown before the main window is hidden, so one of the two stays on the
        // screen. The timer is started without an immediate check: the next look for a device
        // comes 500 ms later, when the old window has been let go.
        showScaled();
        mTimerConnector.start();
        disposeMainWindow();
    } else if (attribute == QLatin1String("AuthResult")) {
        if (value == QLatin1String("Success")) {
            // The connector is hidden, not destroyed: it goes on listening to the main window and
            // comes back on Disconnected or an update request.
            hide();
            handOverSettingsReadNotice();
        } else if (value == QLatin1String("Failed")) {
            if (mWidgetConnectView)
                mWidgetConnectView->setCurrentPage(PageFailed);
            disposeMainWindow();
            // The failed page stays for 2 seconds. Polling has been off since the selection, so
            // the same device is not tried again at once.
            QTimer::singleShot(2000, Qt::PreciseTimer, this, [this] {
                if (mWidgetMainWindow)
                    return; // a device was selected meanwhile
                if (mWidgetConnectView)
                    mWidgetConnectView->setCurrentPage(PageWaiting);
                startPolling();
            });
        }
    } else if (attribute == QLatin1String("UpdateSoftware")) {
        // An update asked for in the main window takes the same path as one accepted on the offer
        // page, once the device window has been let go.
        showScaled();
        disposeMainWindow();
        handleUpdateAction(QStringLiteral("UpdateSoftware"));
    } else if (attribute == QLatin1String("UpdateFirmware")) {
        UpdaterFirmwareM1::instance()->mVersion.clear();
        // Here the object name carries the device's name. It is kept in a member because the
        // window goes away, while startFirmwareDownload() needs the name for the manifest, also on
        // a later retry.
        mDeviceName = objectName;
        showScaled();
        disposeMainWindow();
        // An empty value asks for the firmware from the update server; any other is taken as the
        // path of a local file.
        if (value.isEmpty())
            startFirmwareDownload();
        else
            startFirmwareFromFile(value);
    }
}

void DeviceConnector::showSettingsReadNotice()
{
    // This runs from the event loop, and by then a device may have been opened and the connector
    // hidden. In that case no notice is opened from here.
    if (isVisible())
        mSettingsReadNotice = SettingsReadNotice::openOnce(this, &mSettingsReadWhy);
}

void DeviceConnector::handOverSettingsReadNotice()
{
    // Without an open notice there is nothing to hand over, and the main window is not told
    // anything.
    if (!mSettingsReadNotice || !mWidgetMainWindow)
        return;
    // The connector's notice is closed before the main window takes over, so the same message is
    // not shown twice. The reason stored by openOnce() goes along with it.
    mSettingsReadNotice->done(1);
    mSettingsReadNotice = nullptr;
    mWidgetMainWindow->takeOverSettingsReadNotice(mSettingsReadWhy);
}

void DeviceConnector::leaveUpdateFlow()
{
    if (!mWidgetConnectView)
        return;
    // Without a usable driver polling would find nothing to open, so the page about the missing
    // driver is shown and the timer stays off.
    if (driverUsable()) {
        mWidgetConnectView->setCurrentPage(PageWaiting);
        startPolling();
    } else {
        mWidgetConnectView->setCurrentPage(PageDriverMissing);
    }
}

void DeviceConnector::handleUpdateAction(const QString& value)
{
    if (value == QLatin1String("Cancel")) {
        leaveUpdateFlow();
    } else if (value == QLatin1String("RetryFetch")) {
        if (mWidgetConnectView)
            mWidgetConnectView->setCurrentPage(PageChecking);
        // This answer handler serves this one fetch only.
        connect(
            UpdaterSoftware::instance(), &UpdaterBase::sigFetchUpdateDataFinish, this,
            [this](bool fetched) { applyUpdateCheckResult(fetched); },
            static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::SingleShotConnection));
        // The fetch starts after the handler is connected, so even an answer given during this
        // call is received.
        UpdaterSoftware::instance()->fetchUpdateData();
    } else if (value == QLatin1String("UpdateSoftware") || value == QLatin1String("RetryDownloadSoftware")) {
        startSoftwareDownload();
    } else if (value == QLatin1String("RetryDownloadFirmware")) {
        // The retry uses the device name kept from the first request, as the main window that gave
        // it is already gone.
        startFirmwareDownload();
    } else if (value == QLatin1String("AutoCheckON")) {
        AppSettingsSubject::setAutoCheckForUpdates(true);
    } else if (value == QLatin1String("AutoCheckOFF")) {
        AppSettingsSubject::setAutoCheckForUpdates(false);
    }
}

void DeviceConnector::resetProgress()
{
    if (!mWidgetConnectView)
        return;
    // Clears what an earlier run left behind, including the reason for a refused firmware, which
    // would otherwise show up again on the next failed page.
    mWidgetConnectView->setProgressText(QString());
    mWidgetConnectView->setProgressMessages(QString());
    mWidgetConnectView->setProgress(0);
    mWidgetConnectView->setUpdateFailedText(QString());
}

void DeviceConnector::startSoftwareDownload()
{
    if (mWidgetConnectView)
        mWidgetConnectView->setCurrentPage(PageProgress);
    // The reset comes before the start of the download, so it cannot wipe out the first reports of
    // the new run.
    resetProgress();
    UpdaterSoftware::instance()->startDownload(
        UpdaterBase::manifestString({QStringLiteral("Software"), QStringLiteral("Win"), QStringLiteral("URL")}));
}

void DeviceConnector::startFirmwareDownload()
{
    if (mWidgetConnectView)
        mWidgetConnectView->setCurrentPage(PageProgress);
    resetProgress();
    // The address is looked up in the manifest under Device, then the kept device name, then URL.
    // For R75 that is Device, R75, URL.
    UpdaterFirmwareM1::instance()->startDownload(
        UpdaterBase::manifestString({QStringLiteral("Device"), mDeviceName, QStringLiteral("URL")}));
}

void DeviceConnector::startFirmwareFromFile(const QString& filePath)
{
    if (mWidgetConnectView)
        mWidgetConnectView->setCurrentPage(PageProgress);
    resetProgress();
    // The installation runs on the updater thread, like the one after a download.
    UpdaterFirmwareM1* updater = UpdaterFirmwareM1::instance();
    // The call is queued when the updater lives in another thread, so this method returns before
    // the installation ends. The path is captured by value, as the caller's string may be gone by
    // then. Progress comes back through in_Updater_UpdatingFirmware().
    QMetaObject::invokeMethod(updater, [updater, filePath] { updater->update(filePath); });
}

namespace {

// The download reports, alike for both updaters. Returns the page to show, or -1.
int applyDownloadReport(DeviceConnectorViewBase* view, ProgressMemory& memory, const QString& key, const QString& value,
                        int failedPage)
{
    // The view must not be null, which both callers check first. Keys not known here are ignored,
    // so the callers can pass on all their reports and handle the remaining keys themselves.
    if (key == QLatin1String("DownloadState")) {
        if (value == QLatin1String("Start")) {
            if (const auto text = byLanguage("Downloading  0%", "下载中  0%"))
                view->setProgressText(*text);
            view->setProgress(0);
            view->setProgressMessages(QString());
            // Without the reset, the size and speed of the previous run would stand beside the
            // first amounts of the new one.
            memory.reset();
        } else if (value == QLatin1String("Success")) {
            if (const auto text = byLanguage("Download Success", "完成下载"))
                view->setProgressText(*text);
        } else if (value == QLatin1String("Failed")) {
            return failedPage;
        }
    } else if (key == QLatin1String("DownloadProgress")) {
        // A value of "42" sets the bar to 42 and the text to "Downloading  42%": arg() replaces %1
        // and leaves the last percent sign. A value that is not a number counts as 0.
        const int number = numberOf(value);
        view->setProgress(number);
        if (const auto text = byLanguage("Downloading  %1%", "下载中  %1%"))
            view->setProgressText(text->arg(number));
    } else if (key == QLatin1String("DownloadFileSize")) {
        // Stored without touching the view; it appears with the next completed amount.
        memory.size = value;
    } else if (key == QLatin1String("DownloadSpeed")) {
        memory.speed = value;
    } else if (key == QLatin1String("DownloadCompleted")) {
        view->setProgressMessages(memory.messages(value));
    }
    // Page numbers begin at 0, so -1 can stand for leaving the page as it is.
    return -1;
}

ProgressMemory& softwareProgress()
{
    // Software and firmware each have a memory of their own, so reports of one do not change the
    // amounts shown for the other.
    static ProgressMemory memory;
    return memory;
}

ProgressMemory& firmwareProgress()
{
    static ProgressMemory memory;
    return memory;
}

} // namespace

void DeviceConnector::in_Updater_UpdatingSoftware(QString key, QString value)
{
    if (!mWidgetConnectView)
        return;
    int page = applyDownloadReport(mWidgetConnectView, softwareProgress(), key, value, PageSoftwareDownloadFailed);
    // A failed installer start would otherwise leave the progress page without a way on.
    if (key == QLatin1String("UpdateState") && value == QLatin1String("Failed"))
        page = PageSoftwareDownloadFailed;
    if (page >= 0)
        mWidgetConnectView->setCurrentPage(page);
}

void DeviceConnector::in_Updater_UpdatingFirmware(QString key, QString value)
{
    if (!mWidgetConnectView)
        return;
    DeviceConnectorViewBase* view = mWidgetConnectView;
    ProgressMemory& memory = firmwareProgress();
    // Download and installation report through the same signal. The download keys are handled in
    // the shared function, the update keys below, and a page chosen by either is set once at the
    // end.
    int page = applyDownloadReport(view, memory, key, value, PageFirmwareDownloadFailed);
    if (key == QLatin1String("UpdateState")) {
        if (value == QLatin1String("Start")) {
            if (const auto text = byLanguage("Updating  0%", "更新中  0%"))
                view->setProgressText(*text);
            view->setProgress(0);
            view->setProgressMessages(QString());
            // The installation follows a download in the same memory, so the download's size and
            // speed are cleared before the installation reports its own.
            memory.reset();
        } else if (value == QLatin1String("Success")) {
            if (const auto text = byLanguage("Complete update", "完成更新"))
                view->setProgressText(*text);
            // The completed text stays on the progress page for 3 seconds before the success page
            // follows. The view is tested again when the timer fires, as it may be gone by then.
            QTimer::singleShot(3000, Qt::PreciseTimer, this, [this] {
                if (mWidgetConnectView)
                    mWidgetConnectView->setCurrentPage(PageDfuSuccessful);
            });
        } else if (value == QLatin1String("Failed")) {
            // The page is set at the end of this method. A reason from an earlier UpdateRefused is
            // already in the view by then, because that report sets the text without changing the
            // page.
            page = PageDfuFailed;
        }
    } else if (key == QLatin1String("UpdateProgress")) {
        const int number = numberOf(value);
        view->setProgress(number);
        if (const auto text = byLanguage("Updating  %1%", "更新中  %1%"))
            view->setProgressText(text->arg(number));
    } else if (key == QLatin1String("UpdateFileSize")) {
        memory.size = value;
    } else if (key == QLatin1String("UpdateSpeed")) {
        memory.speed = value;
    } else if (key == QLatin1String("UpdateCompleted")) {
        view->setProgressMessages(memory.messages(value));
    } else if (key == QLatin1String("UpdateRefused")) {
        // The failed page that follows says why nothing was written to the device.
        std::optional<QString> reason;
        if (value == QLatin1String("NotSigned"))
            reason = byLanguage("The firmware is not signed by its publisher. It was not installed.",
                                "固件没有发布者的有效签名，未安装。");
        else if (value == QLatin1String("NoPublisherKey"))
            reason = byLanguage("No publisher key is set, so downloaded firmware is not installed.",
                                "未设置发布者密钥，下载的固件不会安装。");
        // For other values or languages there is no text, and the failed page keeps the empty one
        // from resetProgress().
        if (reason)
            view->setUpdateFailedText(*reason);
    }
    if (page >= 0)
        view->setCurrentPage(page);
}

void DeviceConnector::done(int result)
{
    // Results other than the one for closing are ignored, so the connector stays open on them.
    if (result != closeResult())
        return;
    hide();
    // Without a tray icon nothing could show the connector again or end the application,
    // so closing it quits, as closing the main window does. An update under way is left
    // to finish: during the update flow closing only hides.
    if (!SingleInstanceManager::instance().trayIcon() && mWidgetConnectView) {
        // Waiting, connecting, missing driver, failed and duplicates, pages 0 to 4, quit the
        // application. From PageChecking on, page 5 and above, the window is merely hidden.
        const int page = mWidgetConnectView->currentPage();
        if (page >= PageWaiting && page < PageChecking)
            QCoreApplication::exit(0);
    }
}

bool DeviceConnector::eventFilter(QObject* watched, QEvent* event)
{
    // Letters are gathered on release, so a key held down does not add its letter again through
    // repeated presses. Other events go on to the base class.
    if (event->type() != QEvent::KeyRelease)
        return FramelessWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Letter keys have their character's code as key number. Special keys such as Shift have
    // numbers above 0xFFFF; Shift is cut down to a space by the mask, which is not a letter and is
    // left out.
    const QChar character(ushort(key->key() & 0xFFFF));
    QString& buffer = debugWordBuffer();
    if (character.isLetter())
        buffer.append(character);
    // Keeps the buffer small. As it is emptied before the search, a word longer than 30 letters
    // can never match, and a word cut in two by the clearing has to be typed again.
    if (buffer.size() > 30)
        buffer.clear();
    // Both sides are compared in lower case, since key numbers stand for capital letters. The word
    // may follow other letters in the buffer, and an empty word turns the check off.
    static const QString word = QString::fromUtf8(DECKHAND_DEBUG_WORD).toLower();
    if (!word.isEmpty() && buffer.toLower().contains(word)) {
        // Emptied on a match, so the next letter does not find the same word again and raise the
        // console once more.
        buffer.clear();
        if (DebugConsole* console = debugConsole()) {
            console->show();
            console->raise();
            console->activateWindow();
        }
    }
    // Key releases end here whether or not the word was found; neither the base class's filter nor
    // the connector's own key handling sees them.
    return true;
}
