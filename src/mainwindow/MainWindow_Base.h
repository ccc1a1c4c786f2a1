#pragma once

#include "device/DeviceType1.h"
#include "dialogs/FramelessWindow.h"
#include "dialogs/TabWidgetS1M1.h"
#include "equalizer/EqualizerDialog.h"
#include "mainwindow/SplitterStates.h"
#include "widgets/gauges/GIFViewer.h"

#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>

#include <functional>
#include <initializer_list>
#include <utility>

struct TypedEffectTable;
class DeviceBase;
class FieldHeadBase1;
class MessageBoxS3M1;
class QCloseEvent;
class QLabel;
class QPushButton;
class QSplitter;
class QStatusBar;
class WidgetAbout1;
class WidgetAudio1;
class WidgetSytem1;
class WorkspaceObserver;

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
    static constexpr int LoadingTimeoutMs = 10000;
    // How long the device's reports are held after a workspace was opened when the answer
    // to the state request does not come.
    static constexpr int StateAnswerTimeoutMs = 10000;
    // After the firmware-update command: how long the device may stay listed, and how
    // long it may take to come back, before the update is handed over regardless.
    static constexpr int FirmwareLeaveTicks = 99;
    static constexpr int FirmwareTickMs = 10;
    static constexpr int FirmwareReturnTimeoutMs = 3000;
    static constexpr int FirmwareReturnRetryMs = 100;
    // The height every page is designed for, before scaling.
    static constexpr int PageHeightBase = 645;

    explicit MainWindow_Base(QWidget* parent = nullptr);
    ~MainWindow_Base() override;

    // Watches the device for its disconnection and hands a frame device's frames to
    // dispatchFrame.
    void setDevice(DeviceBase* device, QString modelName);
    void openDevice();
    void authResult(int result);
    void countFrame();
    void heartBeatReceived();

    // Read access for diagnostics and tests.
    // Whether device reports are being held until the answer to a state request (see
    // requestDeviceState).
    bool holdsReports() const { return mHoldingReports; }
    // How long reports are held for the answer to a state request, counted from the request
    // (StateAnswerTimeoutMs unless set). A hold under way ends once its new time has passed,
    // at once when it has passed already.
    void setStateAnswerTimeout(int ms);
    int stateAnswerTimeout() const { return mStateAnswerTimeoutMs; }
    const QTimer& authTimer() const { return mTimerAuth; }
    // Answers to the window's authentication requests that have not come yet (see
    // authAnswered).
    int authAnswersDue() const { return mAuthAnswersDue; }
    const QTimer& heartBeatTimer() const { return mTimerHeartBeat; }
    const QTimer& onlineTimer() const { return mTimerOnline; }
    const QTimer& frameRateTimer() const { return mTimerFrameRate; }
    int frameCount() const { return mFrameCount; }
    int authTickCount() const { return mAuthTickCount; }
    QString modelName() const { return mModelName; }
    FramelessWindow& loadingWindow() { return mWindowLoading; }
    const QTimer& firmwareTimer() const { return mTimerFirmware; }
    // The firmware update offer while it is open, null otherwise.
    MessageBoxS3M1* updatePrompt() const;
    // The notice that a workspace cannot be saved (its working copy made, its changes kept)
    // while it is open, null otherwise. Notices come one at a time: a later one about the
    // same workspace takes the place of the one shown or waiting (but for one telling that
    // changes were lost, which stays until it is read); one about another waits until the
    // one shown is closed.
    MessageBoxS3M1* workspaceNotice() const;
    // Says that the settings file could not be read, for the reason why, in the notices
    // above: the notice another window said first and that was still open when this window
    // took its place (DeviceConnector).
    void takeOverSettingsReadNotice(const QString& why);

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    // As the window is shown, the layout work its show left waiting runs before it reaches
    // the screen: its first frame is the settled page.
    bool event(QEvent* event) override;

    // Names, fonts and fills the settings dialog's System, Audio and About pages from the
    // stored settings and registers them with the settings store; every model shares them.
    static void prepareSettingsPages(WidgetSytem1& system, WidgetAudio1& audio, WidgetAbout1& about, const QFont& font,
                                     const QString& model);
    // The settings dialog before its pages: a hidden child of fixed size named "Settings",
    // with the captions of its System, Device, ASIO and About tabs in both languages.
    void prepareSettingsDialog(TabWidgetS1M1& dialog, const QFont& font);

public:
    // The settings dialog's tab captions per language.
    static TabWidgetS1M1::TabTexts settingsTabTexts();

protected:
    // The equalizer dialogs every model has: "EQ_IN1" and "EQ_IN2" with four bands, "EQ_HP"
    // with ten; each a hidden child reporting to the device's in_Equalizer_attributeChanged.
    template <class Device>
    void prepareEqualizers(EqualizerDialog& in1, EqualizerDialog& in2, EqualizerDialog& hp, const QFont& font,
                           Device* device)
    {
        placeEqualizers(in1, in2, hp, font);
        for (EqualizerDialog* dialog : {&in1, &in2, &hp})
            connect(dialog, &EqualizerDialog::attributeChanged, device, &Device::in_Equalizer_attributeChanged,
                    Qt::UniqueConnection);
    }
    void placeEqualizers(EqualizerDialog& in1, EqualizerDialog& in2, EqualizerDialog& hp, const QFont& font);
    // A header's "SystemSettings" request brings the settings dialog up; others are ignored.
    static void openSettingsOn(const QString& objectName, TabWidgetS1M1& dialog);
    // The factory page's pictures in the announced language, English or Chinese; any other
    // is ignored.
    static void showFactoryLanguage(const QString& language, QLabel* notice, QPushButton* online, QPushButton* manual);

    // Hands the model's device a ("MainWindow", attribute, "1") triple for its system
    // block: "Auth", "HeartBeat" or "NeedSync".
    virtual void sendSystemRequest(const QString& attribute) = 0;
    // The device's frames, once setDevice has connected them, until handleDisconnected.
    virtual void dispatchFrame(const DeviceType1::FrameInfo& frame) = 0;
    virtual void sendAuthRequest();
    virtual void sendHeartBeat();
    virtual void handleAuthResult(int result) = 0;
    // Closes an open update offer and stops taking the device's frames.
    virtual void handleDisconnected();
    virtual void handleHeartBeatLost();
    virtual void handleUSBAudioAttribute(QString attribute, QString value) = 0;

    // The device's answer to the authentication request (authResult), followed by the
    // loading indicator unless it failed. The connector may end the window on failure:
    // nothing may touch the window after this. The window asks again every AuthIntervalMs
    // until it takes an answer, and the device answers every request in the order they
    // came: the answers still due once one has been taken answer the same authentication,
    // and one that brings the result taken is passed over (taken again it would select the
    // page anew and load its workspace again before the device has reported its state,
    // sending the workspace's values over those the device holds). Answers are no longer
    // awaited once the device has answered a heart beat, or a state request sent after an
    // answer was taken (it answers in order, so an answer still missing then is lost).
    void authAnswered(int result);
    // The driver's reports every model shows alike: the sample rates and buffer sizes on
    // the headers and the ASIO page, safe mode on the ASIO page.
    void followUSBAudioAttribute(const QString& attribute, WidgetAudio1& audio, const QList<FieldHeadBase1*>& heads);

    // The status bar every page shares: its colours and font, and its height and font
    // size following the window's height.
    static void styleStatusBar(QStatusBar* bar);
    static void fitStatusBar(QStatusBar* bar, int windowHeight);
    // Stores the window's width under widthKey once a width has been remembered there.
    void rememberPageWidth(const QString& widthKey);
    // Closing hides the window and the given dialogs; without a tray icon nothing else
    // could end the application, so closing quits it.
    void hideOnClose(QCloseEvent* event, std::initializer_list<QWidget*> dialogs);

    // The About page's update requests. "UpdateFirmware": stops taking the device's frames
    // (handleDisconnected), has sendCommand queue the device's update command, ends the
    // device threads and hands the update to the connector once the device has left the
    // bus and come back (at most 99 ticks of 10 ms to leave, 3 s to return; after that the
    // update is handed over regardless). "UpdateSoftware" is passed on at once. Both reach
    // the connector as (model, attribute, "").
    void handleAboutRequest(const QString& attribute, const std::function<void()>& sendCommand);
    bool firmwareHandOverRunning() const { return mTimerFirmware.isActive(); }
    // True while an authentication applies the stored language and scale again: those
    // announcements repeat what the user chose before and are no change of theirs.
    bool applyingStoredSettings() const { return mApplyingStoredSettings; }

    // The version reports of the system block's group 2, by parameter (the address's low
    // byte): 1 is the hardware version (major * 100 + minor), shown on the About page; 2 to
    // 6 are the five firmware version parts. Once all five are in, in any order, the
    // firmware check runs, once per window: the version goes to the firmware updater and,
    // when the manifest offers a newer firmware (parts compared as hexadecimal numbers),
    // the update offer opens. Its Update runs the hand-over of handleAboutRequest with
    // sendUpdateCommand.
    void handleVersionReport(int parameter, qint32 value, WidgetAbout1& about,
                             const std::function<void()>& sendUpdateCommand);
    // Ends an open update offer as its close button does; the device is gone.
    void closeUpdatePrompt();

    // The factory page's buttons: the online update, and the firmware file the user picks
    // (files matching filter); nothing is reported when the choice is cancelled.
    void requestFactoryUpdateOnline(const QString& model);
    void chooseFactoryFirmwareFile(const QString& model, const QString& filter);

    // Asks the device to report its state ("NeedSync"); each model's page switch does so as
    // its last step, and a workspace opened outside a page switch sends it after its load.
    // Device reports and the workspace: a report shows a value and saves it into the bound
    // workspace. The device takes frames in the order they were sent and answers in that
    // order, one answer per request (its state, then its loading-finished frame): the n-th
    // answer to end is the answer to the n-th request. So until it has answered the request
    // sent after a load, a report about a setting the window has sent since the load began
    // may describe the device before it took the window's value. Such reports are held:
    // neither shown nor saved. When the answer ends, the last held report of each setting is
    // handled as if it came then, except for settings the window has sent again after the
    // latest request (the user's changes: the device took those after answering) and for
    // per-type values whose type the window has sent after it (they belong to the type the
    // device held before; see setTypedSettings). When no answer comes in time
    // (StateAnswerTimeoutMs) the held reports are dropped: the workspace and the window keep
    // what the load sent and what the user changed. The request stays due: its answer, when
    // it comes, neither ends nor feeds a later hold, and a report of a setting the window
    // has sent after a request still unanswered is dropped as it comes (the device takes
    // the window's value only after answering). A request is no longer due once the device
    // is gone, or once it has answered a heart beat sent after it without answering the
    // request. Reports of anything else (meters, settings the window did not send) are
    // handled at once.
    void requestDeviceState();
    // An effect whose values the device reports for the type set at its type address (the
    // effect's description gives both): such a report describes the type the device held
    // when it sent it, which is not the window's type while the window's type has not
    // reached the device.
    void setTypedSettings(const TypedEffectTable& effect);
    // The device's loading-finished frame: the end of its answer to a state request.
    void stateAnswered();
    // Marks a page switch while it runs (see requestDeviceState).
    class PageSwitch
    {
    public:
        explicit PageSwitch(MainWindow_Base& window);
        ~PageSwitch();
        PageSwitch(const PageSwitch&) = delete;
        PageSwitch& operator=(const PageSwitch&) = delete;

    private:
        MainWindow_Base& mWindow;
        bool mOuter;
    };

    // Builds the loading indicator as a hidden modal child; model windows call it once
    // their own style sheet is set.
    void prepareLoadingWindow();
    // The loading indicator, centred on the application's main window; it hides itself
    // after LoadingTimeoutMs unless hidden before.
    void showLoading();

    // Restores a splitter from key, storing defaults first when the key is missing; a
    // splitter moved and not stored yet is stored first.
    void restoreSplitter(QSplitter* splitter, const QString& key, const QList<int>& defaults);
    // Appends each dialog to list unless it is there already.
    static void addDialogObservers(QList<WorkspaceObserver*>& list, const QList<WorkspaceObserver*>& dialogs);
    // Hides each of the window's workspace dialogs that the page just bound does not hold
    // (the store has it off its list): such a dialog would send changes that no workspace
    // keeps, and the page that binds it loads and sends its own values when it is shown
    // again. A page switch calls it once its page is bound; the dialogs the shown page
    // binds stay as they are.
    static void closeUnboundDialogs(std::initializer_list<QWidget*> dialogs);
    // A resizable page: status bar shown, any fixed size (the factory page's) cleared, the
    // scaled fixed height and minimum width.
    void prepareResizablePage(int minimumWidthBase);
    // Resizes to the width remembered under widthKey (the scaled minimum the first time) and
    // remembers the width the window took.
    void layoutPage(int minimumWidthBase, const QString& widthKey);
    // The splitters' states, stored once a drag has rested and when the window goes.
    SplitterStates mSplitterStates;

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
    FramelessWindow mWindowLoading;
    GIFViewer mGIFViewer;
    QTimer mTimerLoading;

private slots:
    void in_mTimerFrameRate_timeout();
    void in_mTimerAuth_timeout();
    void in_mTimerHeartBeat_timeout();
    void in_mTimerOnline_timeout();
    void in_USBAudio_attributeChanged(QString attribute, QString value);
    void in_mDevice_deviceDisconnected();
    void in_mDevice_newFrameReceived(DeviceType1::FrameInfo frame);
    void in_mTimerFirmware_timeout();
    void in_Workspace_attributeChanged(QString objectName, QString attribute, QString value);
    void in_mTimerStateAnswer_timeout();
    void in_mDevice_frameQueued(DeviceType1::FrameInfo frame);

private:
    // Tells the user that the workspace at path cannot be saved and where it is.
    void showWorkspaceNotice(const QString& path);
    // Tells the user that no working copy of the workspace can be made in the temporary
    // folder, so the changes are held until it is saved.
    void showWorkingCopyNotice(const QString& folder);
    // Tells the user that the changes of the workspace at path that could not be saved are
    // gone.
    void showChangesLostNotice(const QString& path);
    // Tells the user that the settings file at path could not be written, and why; the
    // settings stay for the next write.
    void showSettingsNotice(const QString& path, const QString& why);
    // The settings file could not be read (said once in the run, by the first window).
    void showSettingsReadNotice();
    // A workspace chosen could not be read, and was not opened.
    void showUnreadableWorkspaceNotice(const QString& path, const QString& why);
    struct StoreNotice
    {
        QString title;
        QString detail; // the workspace or folder it is about
        QString note;
        bool loss = false; // changes were lost
        bool operator==(const StoreNotice& other) const
        {
            return title == other.title && detail == other.detail && note == other.note && loss == other.loss;
        }
    };
    // Shows a notice of the workspace store in turn (workspaceNotice).
    void showStoreNotice(const StoreNotice& notice);
    void openStoreNotice(const StoreNotice& notice);
    void checkFirmwareVersion(const std::function<void()>& sendUpdateCommand);
    // Ends the hold of device reports: with handleHeld (once every request is answered) the
    // reports held are handled now, but for settings sent after the latest state request;
    // otherwise they are dropped. What was sent when is forgotten once no answer is due.
    void endReportHold(bool handleHeld);
    void dropHeldReport(quint16 address);
    // Whether the window sent the setting at address, or the type its value belongs to,
    // after state request number request (0: at all; sent holds when each was last sent).
    bool sentSince(const QHash<quint16, quint64>& sent, quint16 address, quint64 request) const;
    void showUpdatePrompt(const QString& current, const QString& available,
                          const std::function<void()>& sendUpdateCommand);
    // Sends an authentication request, whose answer is then due.
    void askAuthentication();

    // Element 0: the mask of firmware parts received (31: all five; 0xFFFF: checked);
    // elements 1 to 5: the parts.
    QVector<qint32> mFirmwareVersionParts = QVector<qint32>(6, 0);
    QPointer<MessageBoxS3M1> mUpdatePrompt;
    QPointer<MessageBoxS3M1> mWorkspaceNotice;
    // The store notice shown, and those waiting in turn.
    StoreNotice mShownNotice;
    QList<StoreNotice> mWaitingNotices;
    // The firmware hand-over after an update request.
    QTimer mTimerFirmware;
    int mFirmwareTicks = 0;
    bool mFirmwareLeft = false;
    qint64 mFirmwareReturnStarted = 0;
    bool mApplyingStoredSettings = false;
    bool mSwitchingPage = false;
    QTimer mTimerStateAnswer;
    int mStateAnswerTimeoutMs = StateAnswerTimeoutMs;
    // Since the latest state request that started the hold's timer.
    QElapsedTimer mStateRequestClock;
    // The report hold (see requestDeviceState): whether it runs; the state requests sent to
    // a running device so far, and how many of them are answered or known never to be (the
    // answer arriving is that of request mStateAnswered + 1); per setting (frame address)
    // sent while the hold runs or an answer is due, how many requests had been sent when it
    // was last sent; the reports held, the last one of each address, in the order they came.
    bool mHoldingReports = false;
    quint64 mStateRequests = 0;
    quint64 mStateAnswered = 0;
    QHash<quint16, quint64> mSentAt;
    QList<DeviceType1::FrameInfo> mHeldReports;
    // Per-type value address -> the address of its type (setTypedSettings).
    QHash<quint16, quint16> mTypeOf;
    // The heart beat's address, known from the first one the window sends; per heart beat
    // sent and not answered yet, oldest first, how many state requests had been sent before
    // it (a run of heart beats with the same count kept as one entry with their number).
    quint16 mHeartBeatAddress = 0;
    bool mSendingHeartBeat = false;
    QList<std::pair<quint64, int>> mHeartBeatsDue;
    // Authentication requests sent whose answers have not come; the result last taken; and
    // the state requests sent when it was taken.
    int mAuthAnswersDue = 0;
    int mAuthTaken = 0;
    quint64 mAuthTakenAtRequest = 0;
};
