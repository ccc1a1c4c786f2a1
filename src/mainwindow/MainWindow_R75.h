#pragma once

#include "device/DeviceR75.h"
#include "dialogs/FramelessWindow.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/TabWidgetS1M1.h"
#include "dialogs/WidgetAbout1.h"
#include "dialogs/WidgetAudio1.h"
#include "dialogs/WidgetSytem1.h"
#include "effects/CompressorS1M1.h"
#include "equalizer/EqualizerS1M1.h"
#include "equalizer/EqualizerS1M2.h"
#include "mainwindow/MainWindow_Base.h"
#include "models/r75/R75_PrivateWidget1.h"
#include "models/r75/R75_PrivateWidget7.h"
#include "widgets/gauges/GIFViewer.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>

class FieldHeadS1M1;
class MainWindow_R75Form;
class WorkspaceObserver;

// The R75's main window: the page stack (upgrade, factory, Mobile, Live streaming, Easy,
// Pro audio), the device object, the page switch that binds the workspace store to the
// page's mode, and the dispatcher of the device's frames.
class MainWindow_R75 : public MainWindow_Base
{
    Q_OBJECT

public:
    enum Page
    {
        PageUpgd = 0,
        PageFcty = 1,
        PageMble = 2,
        PageLive = 3,
        PageTyro = 4,
        PageProf = 5
    };

    explicit MainWindow_R75(QWidget* parent = nullptr);
    ~MainWindow_R75() override;

    void setPage(int page);
    int currentPage() const { return mCurrentPage; }
    DeviceR75& device() { return mDevice; }
    const QList<WorkspaceObserver*>& observers(int page) const;
    MainWindow_R75Form* form() const { return ui; }
    TabWidgetS1M1& settingsDialog() { return mTabWidgetSettings; }
    R75_PrivateWidget7& deviceSettingsPage() { return mWidgetDevice; }
    WidgetAbout1& aboutPage() { return mWidgetAbout; }
    R75_PrivateWidget1& duckingWindow() { return mWidgetDucking; }
    EqualizerS1M2& equalizerIn1() { return mEqualizerIN1; }
    EqualizerS1M2& equalizerIn2() { return mEqualizerIN2; }
    EqualizerS1M1& equalizerHp() { return mEqualizerHP; }
    CompressorS1M1& compressorDialog() { return mCompressor; }
    // The firmware update offer while it is open, null otherwise.
    MessageBoxS3M1* updatePrompt() const { return mUpdatePrompt.data(); }

    // Hands a device frame to the handler of its block; the device's frames arrive here.
    void dispatchFrame(const DeviceType1::FrameInfo& frame);

    void layoutPageMble();
    void layoutPageLive();
    void layoutPageProf();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    void sendAuthRequest() override;
    void sendHeartBeat() override;
    void handleAuthResult(int result) override;
    void handleDisconnected() override;
    void handleHeartBeatLost() override;
    void handleUSBAudioAttribute(QString attribute, QString value) override;

public slots:
    // Update requests of the About page: "UpdateFirmware" and "UpdateSoftware".
    void in_widgetAbout_attributeChanged(QString objectName, QString attribute, QString value);

private slots:
    void in_mDevice_newFrameReceived(DeviceType1::FrameInfo frame);
    void on_PageFctyPushButton1_clicked();
    void on_PageFctyPushButton2_clicked();
    void in_AppSettings_attributeChanged(QString objectName, QString attribute, QString value);
    void in_fieldHead_attributeChanged(QString objectName, QString attribute, QString value);
    void in_widgetDevice_attributeChanged(QString objectName, QString attribute, QString value);

private:
    void buildSettingsDialog();
    // The ducking window, the three equalizers and the compressor, hidden until a page
    // opens them.
    void buildEffectDialogs();
    void prepareFieldHead(FieldHeadS1M1* head);
    void giveWorkspaceList(FieldHeadS1M1* head, const QString& rememberedKey);
    QList<FieldHeadS1M1*> fieldHeads() const;
    void refreshSampleRates();
    void refreshBufferSizes();
    void sendEasySettings();
    void ensureEasyWorkspace();
    void handleSystemFrame(const DeviceType1::FrameInfo& frame);
    void handleEffectFrame(const DeviceType1::FrameInfo& frame);
    void handleInputEqualizerFrame(const DeviceType1::FrameInfo& frame);
    void handleOutputEqualizerFrame(const DeviceType1::FrameInfo& frame);
    // Runs once all five firmware parts are known: stores the version and offers an update
    // when the manifest has a newer one.
    void checkFirmwareVersion();
    void showUpdatePrompt(const QString& current, const QString& available);
    float scaleFactor() const;

    MainWindow_R75Form* ui = nullptr;
    DeviceR75 mDevice;
    // The settings dialog and its pages; the pages live in the dialog's tabs, so they are
    // destroyed before it.
    TabWidgetS1M1 mTabWidgetSettings;
    WidgetSytem1 mWidgetSystem;
    WidgetAudio1 mWidgetAudio;
    WidgetAbout1 mWidgetAbout;
    R75_PrivateWidget7 mWidgetDevice;
    R75_PrivateWidget1 mWidgetDucking;
    EqualizerS1M2 mEqualizerIN1;
    EqualizerS1M2 mEqualizerIN2;
    EqualizerS1M1 mEqualizerHP;
    CompressorS1M1 mCompressor;
    qint32 mCurrentPage = PageLive;
    QList<WorkspaceObserver*> mObserversMble;
    QList<WorkspaceObserver*> mObserversLive;
    QList<WorkspaceObserver*> mObserversTyro;
    QList<WorkspaceObserver*> mObserversProf;
    // The shared dialogs that join a page's observers once its workspace is open: the
    // compressor and both input equalizers on the Mobile and Live pages, the three
    // equalizers on the Pro audio page. Filled as the dialogs are built.
    QList<WorkspaceObserver*> mDialogObserversMbleLive;
    QList<WorkspaceObserver*> mDialogObserversProf;
    QVector<qint32> mFirmwareVersionParts = QVector<qint32>(6, 0);
    QPointer<MessageBoxS3M1> mUpdatePrompt;
};
