#include "mainwindow/MainWindow_Base.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "app/SingleInstanceManager.h"
#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"
#include "connector/UpdaterBase.h"
#include "connector/UpdaterFirmwareM1.h"
#include "connector/VersionCompare.h"
#include "device/DeviceBase.h"
#include "device/HidDevice.h"
#include "device/USBAudioAPI.h"
#include "device/USBAudioManager.h"
#include "dialogs/FileChoice.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/MessageBoxWidget5.h"
#include "dialogs/MessageBoxWidget8.h"
#include "dialogs/TabWidgetS1M1.h"
#include "dialogs/WidgetAbout1.h"
#include "dialogs/WidgetAudio1.h"
#include "dialogs/WidgetSytem1.h"
#include "effects/TypedEffectTable.h"
#include "equalizer/EqualizerDialog.h"
#include "mainwindow/SettingsReadNotice.h"
#include "sections/FieldHeadBase1.h"
#include "widgets/PendingLayouts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QThread>

#include <algorithm>
#include <utility>

MainWindow_Base::MainWindow_Base(QWidget* parent) : QMainWindow(parent)
{
    // The window's style sheet is in place before a device window builds its members and
    // its form, so that they are styled as they are made: setting it afterwards, or moving
    // a finished dialog under it, styles every widget below it all over again.
    setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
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

    mTimerLoading.setSingleShot(true);
    mTimerLoading.setInterval(LoadingTimeoutMs);
    connect(&mTimerLoading, &QTimer::timeout, &mWindowLoading, &QWidget::hide);
    mTimerFirmware.setInterval(FirmwareTickMs);
    connect(&mTimerFirmware, &QTimer::timeout, this, &MainWindow_Base::in_mTimerFirmware_timeout);
    // Queued: a save fails while a page opens (before the window is shown) or while the
    // settings flush, and the notice comes once that is done.
    connect(&WorkspaceSubject::instance(), &WorkspaceSubject::workspaceNotSaved, this,
            &MainWindow_Base::showWorkspaceNotice, Qt::QueuedConnection);
    connect(&WorkspaceSubject::instance(), &WorkspaceSubject::workingCopyNotMade, this,
            &MainWindow_Base::showWorkingCopyNotice, Qt::QueuedConnection);
    connect(&WorkspaceSubject::instance(), &WorkspaceSubject::workspaceChangesLost, this,
            &MainWindow_Base::showChangesLostNotice, Qt::QueuedConnection);
    connect(&AppSettingsSubject::instance(), &AppSettingsSubject::settingsNotSaved, this,
            &MainWindow_Base::showSettingsNotice, Qt::QueuedConnection);
    connect(&WorkspaceSubject::instance(), &WorkspaceSubject::workspaceUnreadable, this,
            &MainWindow_Base::showUnreadableWorkspaceNotice, Qt::QueuedConnection);
    // A settings file that could not be read was read before any window existed.
    QMetaObject::invokeMethod(this, &MainWindow_Base::showSettingsReadNotice, Qt::QueuedConnection);
    mTimerStateAnswer.setSingleShot(true);
    connect(&mTimerStateAnswer, &QTimer::timeout, this, &MainWindow_Base::in_mTimerStateAnswer_timeout);
}

MainWindow_Base::~MainWindow_Base()
{
    mTimerFirmware.stop();
    mTimerLoading.stop();
    // Reports still held are dropped with the window: the workspace keeps what the last
    // load sent and what the user changed.
    mTimerStateAnswer.stop();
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
    if (auto* frames = qobject_cast<DeviceType1*>(mDevice)) {
        connect(frames, &DeviceType1::newFrameReceived, this, &MainWindow_Base::in_mDevice_newFrameReceived,
                Qt::UniqueConnection);
        connect(frames, &DeviceType1::frameQueued, this, &MainWindow_Base::in_mDevice_frameQueued,
                Qt::UniqueConnection);
    }
    // Connected after the model has connected the store's announcements to its device, so
    // that a state request follows the end of a load on the wire.
    connect(&WorkspaceSubject::instance(), &WorkspaceSubject::attributeChanged, this,
            &MainWindow_Base::in_Workspace_attributeChanged, Qt::UniqueConnection);
}

void MainWindow_Base::openDevice()
{
    // Bounded: at most 201 attempts 10 ms apart (about 2 s), as the device needs a moment
    // after the driver has listed it before its HID interface opens.
    for (int attempt = 0; attempt < OpenAttempts; ++attempt) {
        if (mDevice && HidDevice::open(mDevice->vid(), mDevice->pid())) {
            mDevice->startThreads();
            askAuthentication();
            mTimerAuth.start();
            return;
        }
        QThread::msleep(OpenRetryDelayMs);
    }
    // Listed but never opened: most often the user has no access to the node (no udev rule).
    if (mDevice) {
        const QString node = HidDevice::listedPath(mDevice->vid(), mDevice->pid());
        if (!node.isEmpty())
            qWarning().noquote() << "MainWindow_Base::openDevice //cannot open" << node + ":"
                                 << HidDevice::lastOpenError();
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
    mApplyingStoredSettings = true;
    settings.changeLanguage(AppSettingsSubject::language());
    settings.changeScaleFactor(QString::number(double(AppSettingsSubject::scaleFactor())));
    mApplyingStoredSettings = false;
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

void MainWindow_Base::askAuthentication()
{
    ++mAuthAnswersDue;
    sendAuthRequest();
}

void MainWindow_Base::authAnswered(int result)
{
    // While the timer runs no answer has been taken yet; once one has, those still due
    // answer requests sent before it.
    const bool sameAuthentication = mAuthAnswersDue > 0 && !mTimerAuth.isActive();
    if (mAuthAnswersDue > 0)
        --mAuthAnswersDue;
    if (sameAuthentication && result == mAuthTaken)
        return;
    mAuthTaken = result;
    mAuthTakenAtRequest = mStateRequests;
    QPointer<MainWindow_Base> self(this);
    authResult(result);
    if (result == 0 || !self)
        return; // the connector ends the window on failure
    showLoading();
}

void MainWindow_Base::sendAuthRequest()
{
    sendSystemRequest(QStringLiteral("Auth"));
}

void MainWindow_Base::sendHeartBeat()
{
    // The frame it queues tells the heart beat's address: every heart beat that goes out on
    // the device is counted (see in_mDevice_frameQueued).
    mSendingHeartBeat = true;
    sendSystemRequest(QStringLiteral("HeartBeat"));
    mSendingHeartBeat = false;
}

void MainWindow_Base::handleDisconnected()
{
    // An update offer makes no sense once its device is gone.
    closeUpdatePrompt();
    if (auto* frames = qobject_cast<DeviceType1*>(mDevice))
        disconnect(frames, &DeviceType1::newFrameReceived, this, &MainWindow_Base::in_mDevice_newFrameReceived);
    // No answer comes any more.
    mTimerStateAnswer.stop();
    mStateAnswered = mStateRequests;
    mHeartBeatsDue.clear();
    endReportHold(false);
}

void MainWindow_Base::handleHeartBeatLost() {}

void MainWindow_Base::countFrame()
{
    if (mTimerFrameRate.isActive()) {
        ++mFrameCount;
    }
}

void MainWindow_Base::heartBeatReceived()
{
    mHeartBeatAnswered = true;
    // Heart beats go out once an authentication answer has been taken, after every request:
    // an answer to one of those that has not come by now is lost.
    mAuthAnswersDue = 0;
    if (mHeartBeatsDue.isEmpty())
        return;
    // Taken as the answer to the oldest heart beat due, though it may answer a later one:
    // the device answers in order, so every state request sent before that heart beat has
    // had its answer, or never will.
    const quint64 before = mHeartBeatsDue.first().first;
    if (--mHeartBeatsDue.first().second == 0)
        mHeartBeatsDue.removeFirst();
    if (before <= mStateAnswered)
        return;
    mStateAnswered = before;
    if (mStateAnswered == mStateRequests) {
        // The latest request's answer is lost: as if its time had run out.
        mTimerStateAnswer.stop();
        endReportHold(false);
    }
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
    askAuthentication();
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

void MainWindow_Base::in_mDevice_newFrameReceived(DeviceType1::FrameInfo frame)
{
    const quint16 address = quint16(frame.address);
    // Sent after a request the device has not answered yet: the device takes the window's
    // value after this report.
    if (sentSince(mSentAt, address, mStateAnswered + 1))
        return;
    if (mHoldingReports && sentSince(mSentAt, address, 0)) {
        // Only the last report of a setting counts.
        dropHeldReport(address);
        mHeldReports.append(frame);
        return;
    }
    dispatchFrame(frame); // may end the window
}

void MainWindow_Base::in_mDevice_frameQueued(DeviceType1::FrameInfo frame)
{
    // The system block carries the connection's own requests, whose answers share their
    // addresses: those are never held. Its heart beats tell which state requests the
    // device has answered (see heartBeatReceived).
    const quint16 address = quint16(frame.address);
    if ((address & 0xF000) == 0x1000) {
        if (mSendingHeartBeat)
            mHeartBeatAddress = address;
        if (address != 0 && address == mHeartBeatAddress) {
            if (!mHeartBeatsDue.isEmpty() && mHeartBeatsDue.last().first == mStateRequests)
                ++mHeartBeatsDue.last().second;
            else
                mHeartBeatsDue.append({mStateRequests, 1});
        }
        return;
    }
    if (!mHoldingReports && mStateAnswered == mStateRequests)
        return;
    mSentAt.insert(address, mStateRequests);
    // What the device reported of it before is older than what it takes now.
    dropHeldReport(address);
}

void MainWindow_Base::dropHeldReport(quint16 address)
{
    mHeldReports.removeIf([address](const DeviceType1::FrameInfo& held) { return quint16(held.address) == address; });
}

// ---------------------------------------------------------------- device state and workspace

MainWindow_Base::PageSwitch::PageSwitch(MainWindow_Base& window) : mWindow(window), mOuter(!window.mSwitchingPage)
{
    mWindow.mSwitchingPage = true;
}

MainWindow_Base::PageSwitch::~PageSwitch()
{
    if (mOuter)
        mWindow.mSwitchingPage = false;
}

void MainWindow_Base::in_Workspace_attributeChanged(QString objectName, QString attribute, QString value)
{
    if (objectName != QLatin1String("Workspace") || attribute != QLatin1String("LoadSettings"))
        return;
    // Without running device threads no report comes and no answer would.
    if (!mDevice || !mDevice->isRunning())
        return;
    if (value == QLatin1String("1")) {
        // The settings the load sends from here on are held until the device has answered.
        mHoldingReports = true;
        return;
    }
    if (value == QLatin1String("0") && !mSwitchingPage)
        requestDeviceState();
}

void MainWindow_Base::requestDeviceState()
{
    sendSystemRequest(QStringLiteral("NeedSync"));
    // A device whose threads do not run never answers.
    if (mDevice && mDevice->isRunning()) {
        ++mStateRequests;
        mHoldingReports = true;
    }
    if (mHoldingReports && mStateAnswered < mStateRequests) {
        mTimerStateAnswer.start(mStateAnswerTimeoutMs);
        mStateRequestClock.start();
    } else
        endReportHold(false);
}

void MainWindow_Base::setStateAnswerTimeout(int ms)
{
    mStateAnswerTimeoutMs = qMax(0, ms);
    if (mTimerStateAnswer.isActive())
        mTimerStateAnswer.start(int(qMax<qint64>(0, mStateAnswerTimeoutMs - mStateRequestClock.elapsed())));
}

void MainWindow_Base::setTypedSettings(const TypedEffectTable& effect)
{
    for (quint16 address : effect.valueAddresses())
        mTypeOf.insert(address, effect.typeAddress);
}

void MainWindow_Base::stateAnswered()
{
    mWindowLoading.hide();
    // An answer with none due is no answer to the window's requests.
    if (mStateAnswered == mStateRequests)
        return;
    ++mStateAnswered;
    // The answer to a state request sent after the authentication answer was taken: every
    // authentication request before it has had its answer, or never will.
    if (mStateAnswered > mAuthTakenAtRequest)
        mAuthAnswersDue = 0;
    if (mStateAnswered < mStateRequests)
        return; // the answer to an earlier request: later ones are due
    mTimerStateAnswer.stop();
    endReportHold(mHoldingReports);
}

bool MainWindow_Base::sentSince(const QHash<quint16, quint64>& sent, quint16 address, quint64 request) const
{
    if (sent.isEmpty())
        return false; // most often: every request answered, no hold running
    const auto since = [&](quint16 a) {
        const auto it = sent.constFind(a);
        return it != sent.constEnd() && *it >= request;
    };
    const quint16 type = mTypeOf.value(address);
    return since(address) || (type != 0 && since(type));
}

void MainWindow_Base::endReportHold(bool handleHeld)
{
    const QList<DeviceType1::FrameInfo> held = std::exchange(mHeldReports, {});
    mHoldingReports = false;
    // While an answer is due, what was sent since its request still decides over the
    // reports that come.
    const QHash<quint16, quint64> sent =
        mStateAnswered == mStateRequests ? std::exchange(mSentAt, {}) : QHash<quint16, quint64>();
    if (!handleHeld)
        return;
    QPointer<MainWindow_Base> self(this);
    for (const DeviceType1::FrameInfo& frame : held) {
        // Sent after the latest request (or the value's type was): the device took the
        // window's value after this report and after its answer.
        if (sentSince(sent, quint16(frame.address), mStateRequests))
            continue;
        dispatchFrame(frame);
        if (!self)
            return;
    }
}

void MainWindow_Base::in_mTimerStateAnswer_timeout()
{
    // No answer in time: what the device reported meanwhile is not known to describe it
    // now. The request stays due: its answer, if it comes, is known by its count.
    endReportHold(false);
}

void MainWindow_Base::followUSBAudioAttribute(const QString& attribute, WidgetAudio1& audio,
                                              const QList<FieldHeadBase1*>& heads)
{
    if (attribute == QLatin1String("SampleRate")) {
        USBAudioAPI& api = USBAudioAPI::instance();
        const QList<unsigned> rates = api.getSampleRateOfActiveDeviceSupported();
        const QList<unsigned> sizes = api.getBufferSizeOfActiveDeviceSupported();
        const unsigned rate = api.getSampleRateOfActiveDevice();
        const unsigned size = api.getBufferSizeOfActiveDevice();
        for (FieldHeadBase1* head : heads) {
            head->setSampleRateList(rates, rate);
            head->setBufferSizeList(sizes, size);
        }
        audio.setSampleRateList(rates, rate);
        audio.setBufferSizeList(sizes, size);
    } else if (attribute == QLatin1String("BufferSize")) {
        USBAudioAPI& api = USBAudioAPI::instance();
        const QList<unsigned> sizes = api.getBufferSizeOfActiveDeviceSupported();
        const unsigned size = api.getBufferSizeOfActiveDevice();
        for (FieldHeadBase1* head : heads)
            head->setBufferSizeList(sizes, size);
        audio.setBufferSizeList(sizes, size);
    } else if (attribute == QLatin1String("SafeMode")) {
        audio.setSafeMode(USBAudioAPI::instance().getSafeModeOfActiveDevice());
    }
}

// ---------------------------------------------------------------- firmware hand-over

void MainWindow_Base::handleAboutRequest(const QString& attribute, const std::function<void()>& sendCommand)
{
    if (attribute == QLatin1String("UpdateFirmware")) {
        if (mTimerFirmware.isActive())
            return; // already handing over
        // The device leaves the bus for its update: that loss is expected and must not
        // be reported as a disconnection, or the update would never be handed over.
        if (mDevice)
            disconnect(mDevice, &DeviceBase::deviceDisconnected, this, nullptr);
        handleDisconnected();
        if (sendCommand)
            sendCommand();
        if (mDevice)
            mDevice->stopThreads();
        mFirmwareTicks = 0;
        mFirmwareLeft = false;
        mTimerFirmware.setInterval(FirmwareTickMs);
        mTimerFirmware.start();
    } else if (attribute == QLatin1String("UpdateSoftware")) {
        emit attributeChanged(mModelName, QStringLiteral("UpdateSoftware"), QString());
    }
}

void MainWindow_Base::in_mTimerFirmware_timeout()
{
    USBAudioAPI& api = USBAudioAPI::instance();
    if (!mFirmwareLeft) {
        // Give the device a moment to leave the bus for its update.
        if (api.isActiveDeviceOnline() && ++mFirmwareTicks < FirmwareLeaveTicks)
            return;
        mFirmwareLeft = true;
        mFirmwareReturnStarted = QDateTime::currentMSecsSinceEpoch();
        mTimerFirmware.setInterval(FirmwareReturnRetryMs);
    }
    const bool back = api.setDeviceToActiveByName(mModelName);
    const bool timedOut = QDateTime::currentMSecsSinceEpoch() - mFirmwareReturnStarted >= FirmwareReturnTimeoutMs;
    if (!back && !timedOut)
        return;
    if (!back)
        qWarning().noquote() << "MainWindow_Base::in_mTimerFirmware_timeout //" + mModelName +
                                    " did not come back, handing the update over";
    mTimerFirmware.stop();
    emit attributeChanged(mModelName, QStringLiteral("UpdateFirmware"), QString()); // may end the window
}

// ---------------------------------------------------------------- firmware check

namespace {

// The device keeps its threshold as the version's digits without dots; written with dots
// every two digits it reads like the device's own version text.
QString dottedFirmwareVersion(const QString& text)
{
    if (text.contains(QLatin1Char('.')))
        return text;
    QStringList parts;
    for (int i = 0; i < text.size(); i += 2)
        parts.append(text.mid(i, 2));
    return parts.join(QLatin1Char('.'));
}

} // namespace

MessageBoxS3M1* MainWindow_Base::workspaceNotice() const
{
    return mWorkspaceNotice.data();
}

void MainWindow_Base::showWorkspaceNotice(const QString& path)
{
    const bool chinese = AppSettingsSubject::language() == QLatin1String("Chinese");
    showStoreNotice({chinese ? QStringLiteral("工作区无法保存") : QStringLiteral("Workspace cannot be saved"),
                     QDir::toNativeSeparators(path),
                     chinese ? QStringLiteral("更改仍保留在窗口和设备上")
                             : QStringLiteral("Your changes stay in the window and on the device.")});
}

void MainWindow_Base::showWorkingCopyNotice(const QString& folder)
{
    const bool chinese = AppSettingsSubject::language() == QLatin1String("Chinese");
    showStoreNotice({chinese ? QStringLiteral("无法创建临时副本") : QStringLiteral("Temporary copy cannot be made"),
                     folder,
                     chinese ? QStringLiteral("更改仍保留在窗口和设备上，保存工作区后写入文件")
                             : QStringLiteral("Your changes stay in the window and on the device until you save the "
                                              "workspace.")});
}

void MainWindow_Base::showChangesLostNotice(const QString& path)
{
    const bool chinese = AppSettingsSubject::language() == QLatin1String("Chinese");
    showStoreNotice({chinese ? QStringLiteral("未保存的更改已丢失") : QStringLiteral("Unsaved changes lost"),
                     QDir::toNativeSeparators(path),
                     chinese ? QStringLiteral("无法保存的更改已不在窗口和设备上")
                             : QStringLiteral("The changes that could not be saved are gone from the window and the "
                                              "device."),
                     true});
}

void MainWindow_Base::showSettingsNotice(const QString& path, const QString& why)
{
    const bool chinese = AppSettingsSubject::language() == QLatin1String("Chinese");
    const QString note = chinese ? QStringLiteral("更改仍在程序中有效，下次写入时再保存：%1")
                                 : QStringLiteral("Your changes stay in effect and are saved with the next write: %1");
    showStoreNotice({chinese ? QStringLiteral("设置无法保存") : QStringLiteral("Settings cannot be saved"),
                     QDir::toNativeSeparators(path), note.arg(why)});
}

void MainWindow_Base::showSettingsReadNotice()
{
    QString why;
    if (AppSettingsSubject::takeReadFailure(&why))
        takeOverSettingsReadNotice(why);
}

void MainWindow_Base::takeOverSettingsReadNotice(const QString& why)
{
    const SettingsReadNotice notice = SettingsReadNotice::forReason(why);
    showStoreNotice({notice.title, notice.detail, notice.note});
}

void MainWindow_Base::showUnreadableWorkspaceNotice(const QString& path, const QString& why)
{
    const bool chinese = AppSettingsSubject::language() == QLatin1String("Chinese");
    const QString note = chinese ? QStringLiteral("该工作区未打开，文件保持原样：%1")
                                 : QStringLiteral("The workspace is not opened, and its file is left as it is: %1");
    showStoreNotice({chinese ? QStringLiteral("工作区无法读取") : QStringLiteral("Workspace cannot be read"),
                     QDir::toNativeSeparators(path), note.arg(why)});
}

void MainWindow_Base::showStoreNotice(const StoreNotice& notice)
{
    if (!mWorkspaceNotice) {
        openStoreNotice(notice);
        return;
    }
    // News of a workspace replaces what was said of it, but a loss stays until it is read.
    const auto replaces = [&notice](const StoreNotice& said) {
        return said.detail == notice.detail && (notice.loss || !said.loss);
    };
    if (replaces(mShownNotice)) {
        mShownNotice = notice;
        if (auto* body = qobject_cast<MessageBoxWidget8*>(mWorkspaceNotice->centralWidget()))
            body->setTitle(notice.title)->setDetail(notice.detail)->setNote(notice.note);
    } else if (auto waiting = std::find_if(mWaitingNotices.begin(), mWaitingNotices.end(), replaces);
               waiting != mWaitingNotices.end()) {
        *waiting = notice;
    } else if (!(notice == mShownNotice) && !mWaitingNotices.contains(notice)) {
        mWaitingNotices.append(notice);
    }
    mWorkspaceNotice->raise();
}

void MainWindow_Base::openStoreNotice(const StoreNotice& notice)
{
    mShownNotice = notice;
    const QFont font = GlobalFont::font();
    const QString language = AppSettingsSubject::language();
    auto* body = new MessageBoxWidget8;
    body->setFont(font);
    body->setLanguage(language);
    body->setTitle(notice.title);
    body->setDetail(notice.detail);
    body->setNote(notice.note);

    auto* box = new MessageBoxS3M1(body);
    box->setParent(this);
    box->setFont(font);
    box->setCloseResult(1);
    box->setMovable(false);
    box->setResizable(false);
    box->setGeometry(FieldHeadBase1::boxGeometry(centralWidget() ? centralWidget() : this));
    connect(body, &MessageBoxWidget8::attributeChanged, box, [box](QString, QString attribute, QString) {
        if (attribute == QLatin1String("Ok"))
            box->done(1);
    });
    connect(box, &QDialog::finished, box, &QObject::deleteLater);
    // The next one waiting comes once this one has gone.
    connect(box, &QDialog::finished, this, [this, box] {
        if (mWorkspaceNotice != box)
            return;
        mWorkspaceNotice = nullptr;
        if (mWaitingNotices.isEmpty())
            return;
        const StoreNotice next = mWaitingNotices.takeFirst();
        QMetaObject::invokeMethod(
            this, [this, next] { showStoreNotice(next); }, Qt::QueuedConnection);
    });
    mWorkspaceNotice = box;
    box->show();
}

MessageBoxS3M1* MainWindow_Base::updatePrompt() const
{
    return mUpdatePrompt.data();
}

void MainWindow_Base::closeUpdatePrompt()
{
    if (mUpdatePrompt && mUpdatePrompt->isVisible())
        mUpdatePrompt->done(1);
}

void MainWindow_Base::handleVersionReport(int parameter, qint32 value, WidgetAbout1& about,
                                          const std::function<void()>& sendUpdateCommand)
{
    if (parameter == 0x01) {
        if (value >= 0)
            about.setHardwareVersion(
                QStringLiteral("%1.%2").arg(value / 100).arg(value % 100, 2, 10, QLatin1Char('0')));
    } else if (parameter >= 0x02 && parameter <= 0x06) {
        mFirmwareVersionParts[0] |= 1 << (parameter - 2);
        mFirmwareVersionParts[parameter - 1] = value;
    }
    checkFirmwareVersion(sendUpdateCommand);
}

void MainWindow_Base::checkFirmwareVersion(const std::function<void()>& sendUpdateCommand)
{
    if (mFirmwareVersionParts.at(0) != 31)
        return;
    mFirmwareVersionParts[0] = 0xFFFF;
    QStringList parts;
    for (int i = 1; i <= 5; ++i)
        parts.append(QStringLiteral("%1").arg(quint32(mFirmwareVersionParts.at(i)), 2, 16, QLatin1Char('0')));
    const QString current = parts.join(QLatin1Char('.'));
    UpdaterFirmwareM1::instance()->mVersion = current;

    // Firmware parts are hexadecimal: "2b" is newer than "22".
    bool comparable = true;
    bool wanted = AppSettingsSubject::autoCheckForUpdates();
    if (!wanted) {
        const QString threshold = dottedFirmwareVersion(mDevice ? mDevice->firmwareVersionThreshold() : QString());
        wanted = VersionCompare::compareFirmwareVersion(current, threshold, &comparable) < 0;
        if (!comparable) {
            qWarning() << "MainWindow_Base::checkFirmwareVersion //threshold is not a firmware version:" << threshold;
            return;
        }
    }
    if (!wanted)
        return;
    const QString offered =
        UpdaterBase::manifestString({QStringLiteral("Device"), mModelName, QStringLiteral("Version")});
    if (offered.isEmpty())
        return;
    const bool older = VersionCompare::compareFirmwareVersion(current, offered, &comparable) < 0;
    if (!comparable) {
        qWarning() << "MainWindow_Base::checkFirmwareVersion //offered firmware version is not comparable:" << offered;
        return;
    }
    if (older)
        showUpdatePrompt(current, offered, sendUpdateCommand);
}

void MainWindow_Base::showUpdatePrompt(const QString& current, const QString& available,
                                       const std::function<void()>& sendUpdateCommand)
{
    if (mUpdatePrompt)
        return;
    const QFont font = GlobalFont::font();
    auto* body = new MessageBoxWidget5;
    body->setFont(font);
    body->setLanguage(AppSettingsSubject::language());
    body->setVersion(current, available);

    auto* box = new MessageBoxS3M1(body);
    box->setParent(this);
    box->setModal(true);
    box->setFont(font);
    box->setCloseResult(1);
    box->setMovable(false);
    box->setResizable(false);
    // Sized from the application's main window; before authentication has named one,
    // from this window (a child of it stands for the window).
    box->setGeometry(FieldHeadBase1::boxGeometry(centralWidget() ? centralWidget() : this));

    connect(body, &MessageBoxWidget5::attributeChanged, box,
            [box](QString objectName, QString attribute, QString value) {
                Q_UNUSED(objectName);
                Q_UNUSED(value);
                if (attribute == QLatin1String("Cancel"))
                    box->done(2);
                else if (attribute == QLatin1String("Update"))
                    box->done(3);
                else if (attribute == QLatin1String("AutoCheckON"))
                    AppSettingsSubject::setAutoCheckForUpdates(true);
                else if (attribute == QLatin1String("AutoCheckOFF"))
                    AppSettingsSubject::setAutoCheckForUpdates(false);
            });
    // No nested event loop: the window may be destroyed (device gone) while the box is
    // open, and then the box goes with it and nothing below runs.
    connect(box, &QDialog::finished, this, [this, box, sendUpdateCommand](int result) {
        box->deleteLater();
        if (result == 3)
            handleAboutRequest(QStringLiteral("UpdateFirmware"), sendUpdateCommand);
    });
    mUpdatePrompt = box;
    box->open();
}

// ---------------------------------------------------------------- factory page

void MainWindow_Base::requestFactoryUpdateOnline(const QString& model)
{
    emit attributeChanged(model, QStringLiteral("UpdateFirmware"), QString());
}

void MainWindow_Base::chooseFactoryFirmwareFile(const QString& model, const QString& filter)
{
    QString title = QStringLiteral("Select Firmware File");
    if (AppSettingsSubject::language() == QLatin1String("Chinese"))
        title = QStringLiteral("选择固件文件");
    QPointer<MainWindow_Base> self(this);
    const QString path = FileChoice::openFile(this, title, QString(), filter);
    if (!self || path.isEmpty())
        return;
    emit attributeChanged(model, QStringLiteral("UpdateFirmware"), path);
}

// ---------------------------------------------------------------- loading indicator

void MainWindow_Base::prepareLoadingWindow()
{
    mWindowLoading.setParent(this);
    mWindowLoading.setCentralWidget(&mGIFViewer);
    mWindowLoading.setModal(true);
    mWindowLoading.setFont(GlobalFont::font());
    mWindowLoading.setMovable(false);
    mWindowLoading.setResizable(false);
    mWindowLoading.setTitleBarMode(1);
    mWindowLoading.hide();
}

void MainWindow_Base::showLoading()
{
    mGIFViewer.setImageList({QStringLiteral(":/Icon/Loading.png")});
    mGIFViewer.start();
    QWidget* main = AppSettingsSubject::instance().mMainWindow;
    if (!main)
        main = this;
    const int side = int(0.12 * main->height());
    const QPoint centre = main->geometry().center();
    mWindowLoading.setGeometry(centre.x() - side / 2, centre.y() - side / 2, side, side);
    mWindowLoading.show();
    mTimerLoading.start();
}

// ---------------------------------------------------------------- page geometry

void MainWindow_Base::styleStatusBar(QStatusBar* bar)
{
    bar->setStyleSheet(
        QStringLiteral("QStatusBar {   background-color: rgb(31, 31, 31);   color: white;}QSizeGrip {   image: none;   "
                       "background-color: rgb(31, 31, 31);   width: 16px;   height: 16px;}"));
    bar->setFont(GlobalFont::font());
}

void MainWindow_Base::fitStatusBar(QStatusBar* bar, int windowHeight)
{
    const int t = int(windowHeight * 0.0248);
    QFont font = bar->font();
    const int pointSize = GlobalFont::fitPointSizeToHeight(font, t) - 1;
    if (pointSize > 0)
        font.setPointSize(pointSize);
    bar->setFont(font);
    bar->setFixedHeight(t);
}

void MainWindow_Base::rememberPageWidth(const QString& widthKey)
{
    // Only a width the page has laid out before is remembered.
    if (AppSettingsSubject::contains(widthKey))
        AppSettingsSubject::setValue(widthKey, width());
}

bool MainWindow_Base::event(QEvent* event)
{
    if (event->type() != QEvent::Show)
        return QMainWindow::event(event);
    const bool handled = QMainWindow::event(event);
    PendingLayouts::runNow();
    return handled;
}

void MainWindow_Base::hideOnClose(QCloseEvent* event, std::initializer_list<QWidget*> dialogs)
{
    event->ignore();
    hide();
    for (QWidget* dialog : dialogs)
        dialog->hide();
    if (!SingleInstanceManager::instance().trayIcon())
        QCoreApplication::exit(0);
}

namespace {

// The screen a widget is on (the primary one before it is shown), null when there is none.
QScreen* screenOf(const QWidget* widget)
{
    return widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
}

// Whether a remembered splitter state gives each of the splitter's panes a size the window
// can show: no more than the screen's extent along the splitter (or the window's minimum
// there, when larger), none negative, one per pane. A state that cannot be read fails too.
bool splitterStateFits(const QSplitter* splitter, const QByteArray& state)
{
    QDataStream stream(state);
    stream.setVersion(QDataStream::Qt_5_0);
    qint32 marker = 0;
    qint32 version = 0;
    QList<int> sizes;
    stream >> marker >> version >> sizes;
    if (stream.status() != QDataStream::Ok || marker != 0xff || sizes.size() != splitter->count())
        return false;
    const bool horizontal = splitter->orientation() == Qt::Horizontal;
    int extent = QWIDGETSIZE_MAX;
    if (const QScreen* screen = screenOf(splitter)) {
        const QRect available = screen->availableGeometry();
        const QWidget* window = splitter->window();
        extent = horizontal ? qMax(available.width(), window->minimumWidth())
                            : qMax(available.height(), window->minimumHeight());
    }
    return std::all_of(sizes.cbegin(), sizes.cend(), [extent](int size) { return size >= 0 && size <= extent; });
}

} // namespace

void MainWindow_Base::restoreSplitter(QSplitter* splitter, const QString& key, const QList<int>& defaults)
{
    mSplitterStates.storeMoved();
    // A state the screen cannot show falls back on the defaults, which are stored again.
    if (!AppSettingsSubject::contains(key) ||
        !splitterStateFits(splitter, AppSettingsSubject::value(key).toByteArray())) {
        splitter->setSizes(defaults);
        AppSettingsSubject::setValue(key, splitter->saveState());
    }
    splitter->restoreState(AppSettingsSubject::value(key).toByteArray());
}

void MainWindow_Base::addDialogObservers(QList<WorkspaceObserver*>& list, const QList<WorkspaceObserver*>& dialogs)
{
    for (WorkspaceObserver* dialog : dialogs) {
        if (dialog && !list.contains(dialog))
            list.append(dialog);
    }
}

void MainWindow_Base::closeUnboundDialogs(std::initializer_list<QWidget*> dialogs)
{
    const WorkspaceSubject& store = WorkspaceSubject::instance();
    for (QWidget* dialog : dialogs) {
        if (!dialog || dialog->isHidden())
            continue;
        const auto* observer = dynamic_cast<const WorkspaceObserver*>(dialog);
        if (!store.hasObserver(observer))
            dialog->hide();
    }
}

void MainWindow_Base::prepareResizablePage(int minimumWidthBase)
{
    const float s = AppSettingsSubject::scaleFactor();
    statusBar()->show();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedHeight(int(s * PageHeightBase));
    setMinimumWidth(int(s * minimumWidthBase));
}

void MainWindow_Base::layoutPage(int minimumWidthBase, const QString& widthKey)
{
    const float s = AppSettingsSubject::scaleFactor();
    // A page not laid out before opens at its designed width. A stored width is held to what
    // the screen can show, though never narrower than the page's minimum.
    const int minimum = int(s * minimumWidthBase);
    const int asked = AppSettingsSubject::contains(widthKey) ? AppSettingsSubject::value(widthKey).toInt() : minimum;
    int widest = QWIDGETSIZE_MAX;
    if (const QScreen* shown = screenOf(this))
        widest = qMax(minimum, shown->availableGeometry().width());
    resize(qBound(minimum, asked, widest), int(s * PageHeightBase));
    // Stored is the width the window took, which its minimum width may have made wider than
    // asked (and a window already that wide gets no resize event to remember it by). Never
    // the asked width on its way there: a reader between the two writes could keep it, as a
    // rewrite of the same length within one clock tick looks like no change. An unchanged
    // width writes nothing.
    AppSettingsSubject::setValue(widthKey, width());
}

void MainWindow_Base::prepareSettingsDialog(TabWidgetS1M1& dialog, const QFont& font)
{
    dialog.setParent(this);
    dialog.setResizable(false);
    dialog.hide();
    dialog.setName(QStringLiteral("Settings"));
    dialog.setFont(font);
    dialog.setTabTexts(settingsTabTexts());
}

TabWidgetS1M1::TabTexts MainWindow_Base::settingsTabTexts()
{
    TabWidgetS1M1::TabTexts captions;
    captions.insert(QStringLiteral("English"), {{0, QStringLiteral("System")},
                                                {1, QStringLiteral("Device")},
                                                {2, QStringLiteral("ASIO")},
                                                {3, QStringLiteral("About")}});
    captions.insert(QStringLiteral("Chinese"), {{0, QStringLiteral("系统设置")},
                                                {1, QStringLiteral("设备设置")},
                                                {2, QStringLiteral("ASIO设置")},
                                                {3, QStringLiteral("关于")}});
    return captions;
}

void MainWindow_Base::placeEqualizers(EqualizerDialog& in1, EqualizerDialog& in2, EqualizerDialog& hp,
                                      const QFont& font)
{
    const struct
    {
        EqualizerDialog* dialog;
        const char* name;
        int bands;
    } equalizers[] = {{&in1, "EQ_IN1", 4}, {&in2, "EQ_IN2", 4}, {&hp, "EQ_HP", 10}};
    for (const auto& eq : equalizers) {
        eq.dialog->setParent(this);
        eq.dialog->hide();
        eq.dialog->setName(QLatin1String(eq.name));
        eq.dialog->setFont(font);
        eq.dialog->setItemCount(eq.bands);
    }
}

void MainWindow_Base::openSettingsOn(const QString& objectName, TabWidgetS1M1& dialog)
{
    if (objectName != QLatin1String("SystemSettings"))
        return;
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void MainWindow_Base::showFactoryLanguage(const QString& language, QLabel* notice, QPushButton* online,
                                          QPushButton* manual)
{
    QString suffix;
    if (language == QLatin1String("English"))
        suffix = QStringLiteral("EN");
    else if (language == QLatin1String("Chinese"))
        suffix = QStringLiteral("CN");
    else
        return;
    notice->setStyleSheet(QStringLiteral("QLabel { image: url(:/Image/FactoryNotice%1.png); }").arg(suffix));
    online->setStyleSheet(QStringLiteral("QPushButton { image: url(:/Image/FactoryUpdateOnline%1.png); }").arg(suffix));
    manual->setStyleSheet(QStringLiteral("QPushButton { image: url(:/Image/FactoryUpdateManual%1.png); }").arg(suffix));
}

void MainWindow_Base::prepareSettingsPages(WidgetSytem1& system, WidgetAudio1& audio, WidgetAbout1& about,
                                           const QFont& font, const QString& model)
{
    AppSettingsSubject& settingsStore = AppSettingsSubject::instance();
    system.setName(QStringLiteral("SettingsSystem"));
    system.setFont(font);
    // The page shows what the application uses: a damaged or missing key reads as the
    // rest of the application reads it.
    system.selectLanguage(AppSettingsSubject::language());
    system.selectScaleFactor(AppSettingsSubject::scaleFactor());
    system.setFollowSystemScale(AppSettingsSubject::followSystemScale());
    system.setAutoStartOnBoot(AppSettingsSubject::autoStartOnBoot());
    system.setAutoCheckForUpdates(AppSettingsSubject::autoCheckForUpdates());
    system.setAutoSaveWorkspace(AppSettingsSubject::autoSaveWorkspace());
    settingsStore.addObserver(&system);

    audio.setName(QStringLiteral("SettingsAudio"));
    audio.setFont(font);
    settingsStore.addObserver(&audio);

    about.setName(QStringLiteral("SettingsAbout"));
    about.setFont(font);
    about.setModel(model);
    settingsStore.addObserver(&about);
}
