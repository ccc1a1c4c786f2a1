#pragma once

#include "device/DeviceZT40.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/TabWidgetS1M1.h"
#include "dialogs/WidgetAbout1.h"
#include "dialogs/WidgetAudio1.h"
#include "dialogs/WidgetSytem1.h"
#include "effects/CompressorS1M1.h"
#include "effects/DenoiseS1M1.h"
#include "effects/ExpanderS1M1.h"
#include "equalizer/EqualizerS1M1.h"
#include "equalizer/EqualizerS1M2.h"
#include "mainwindow/MainWindow_Base.h"
#include "mainwindow/ReportRows.h"
#include "models/zt40/ZT40_PrivateWidget2.h"
#include "models/zt40/ZT40_PrivateWidget4.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>

class InputS1M3;
class InputS1M7;
class InputS1M8;
class LoopbackS1M2;
class MainWindow_ZT40Form;
class MixerS1M4;
class OutputS1M3;
class QSplitter;
class WorkspaceObserver;
class ZT40_PrivateWidget1;
class ZT40_PrivateWidget3;

// The ZT40's main window: the page stack (factory, Game, Pro audio, HiFi), the device
// object, the settings dialog, the effect dialogs of both microphone inputs and every
// strip of the Pro audio page; the dispatcher of the device's frames; the page switch
// that binds the workspace store to the Pro audio page.
class MainWindow_ZT40 : public MainWindow_Base
{
    Q_OBJECT

public:
    enum Page
    {
        PageFcty = 0,
        PageGame = 1,
        PageProf = 2,
        PageHiFi = 3
    };

    explicit MainWindow_ZT40(QWidget* parent = nullptr);
    ~MainWindow_ZT40() override;

    void setPage(int page);
    int currentPage() const { return mCurrentPage; }
    DeviceZT40& device() { return mDevice; }
    MainWindow_ZT40Form* form() const { return ui; }
    const QList<WorkspaceObserver*>& observersProf() const { return mObserversProf; }
    TabWidgetS1M1& settingsDialog() { return mTabWidgetSettings; }
    WidgetAbout1& aboutPage() { return mWidgetAbout; }
    ZT40_PrivateWidget4& settingsTree() { return mWidgetDevice; }
    ZT40_PrivateWidget2& duckingWindow() { return mWidgetDucking; }
    WidgetAudio1& audioPage() { return mWidgetAudio; }
    EqualizerS1M2& equalizerIn1() { return mEqualizerIN1; }
    EqualizerS1M2& equalizerIn2() { return mEqualizerIN2; }
    EqualizerS1M1& equalizerHp() { return mEqualizerHP; }
    CompressorS1M1& compressorIn1() { return mCompressorIN1; }
    CompressorS1M1& compressorIn2() { return mCompressorIN2; }
    ExpanderS1M1& expanderIn1() { return mExpanderIN1; }
    ExpanderS1M1& expanderIn2() { return mExpanderIN2; }
    DenoiseS1M1& denoiseIn1() { return mDenoiseIN1; }
    DenoiseS1M1& denoiseIn2() { return mDenoiseIN2; }
    InputS1M7* inputIn1() const { return mInputIN1; }
    InputS1M8* inputIn2() const { return mInputIN2; }
    InputS1M3* inputOtgIn() const { return mInputOTGIN; }
    MixerS1M4* mixer(int index) const { return mMixers.value(index); }
    LoopbackS1M2* loopback(int index) const { return mLoopbacks.value(index); }
    ZT40_PrivateWidget3* outputHp() const { return mOutputHP; }
    OutputS1M3* outputOtgOut() const { return mOutputOTGOUT; }
    ZT40_PrivateWidget1* effectsPage() const { return mEffect; }

    // Hands a device frame to the handler of its block; the device's frames arrive here.
    void dispatchFrame(const DeviceType1::FrameInfo& frame) override;
    // Every address the window's report tables take, once each, with the kind of value it
    // carries.
    static QList<ReportRows::Address> reportAddresses();
    void layoutPageProf();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

    void sendSystemRequest(const QString& attribute) override;
    void handleAuthResult(int result) override;
    void handleUSBAudioAttribute(QString attribute, QString value) override;

private slots:
    void on_PageFctyPushButton1_clicked();
    void on_PageFctyPushButton2_clicked();

private:
    void buildDialogs();
    void prepareFieldHeads();
    void buildFieldInput();
    void buildFieldMixer();
    void buildFieldEffect();
    void buildFieldLoopback();
    void buildFieldOutput();

    // Reactions to the window's widgets.
    void onAppSettingsChanged(const QString& objectName, const QString& attribute, const QString& value);
    void onFieldHeadSystemSettings(const QString& objectName, const QString& attribute, const QString& value);
    void onSettingsAboutChanged(const QString& objectName, const QString& attribute, const QString& value);
    void onDuckingChanged(const QString& objectName, const QString& attribute, const QString& value);
    void onInputStripChanged(int input, const QString& attribute, const QString& value);
    void onEqualizerInputChanged(EqualizerS1M2* dialog, int input, const QString& objectName,
                                 const QString& attribute, const QString& value);
    void onEqualizerHPChanged(const QString& objectName, const QString& attribute, const QString& value);
    void onOutputHPChanged(const QString& attribute, const QString& value);
    void onAudioSourceChanged(QWidget* strip, const QString& attribute, const QString& value);
    void onProfSplitterMoved(QSplitter* splitter, const QString& key);
    QColor sourceColor(const QString& source) const;

    // Frame handlers: the system block, and the tables of blocks 0x2000 to 0x8000.
    void handleSystemFrame(const DeviceType1::FrameInfo& frame);
    void handleSettingFrame(const DeviceType1::FrameInfo& frame);
    friend struct MainWindow_ZT40Frames;
    // The loopbacks whose source is the text get the level on one side or both.
    void feedLoopbacks(const QString& source, int level, bool left, bool right);

    MainWindow_ZT40Form* ui = nullptr;
    DeviceZT40 mDevice;
    // The settings dialog and its pages; the pages live in the dialog's tabs.
    TabWidgetS1M1 mTabWidgetSettings;
    WidgetSytem1 mWidgetSystem;
    WidgetAudio1 mWidgetAudio;
    WidgetAbout1 mWidgetAbout;
    ZT40_PrivateWidget4 mWidgetDevice;
    qint32 mCurrentPage = PageProf;
    QList<WorkspaceObserver*> mObserversProf;
    ZT40_PrivateWidget2 mWidgetDucking;
    EqualizerS1M2 mEqualizerIN1;
    EqualizerS1M2 mEqualizerIN2;
    EqualizerS1M1 mEqualizerHP;
    CompressorS1M1 mCompressorIN1;
    CompressorS1M1 mCompressorIN2;
    ExpanderS1M1 mExpanderIN1;
    ExpanderS1M1 mExpanderIN2;
    DenoiseS1M1 mDenoiseIN1;
    DenoiseS1M1 mDenoiseIN2;
    // The Pro audio page's strips, owned by their sections.
    InputS1M7* mInputIN1 = nullptr;
    InputS1M8* mInputIN2 = nullptr;
    InputS1M3* mInputOTGIN = nullptr;
    QList<MixerS1M4*> mMixers;
    QList<LoopbackS1M2*> mLoopbacks;
    ZT40_PrivateWidget3* mOutputHP = nullptr;
    OutputS1M3* mOutputOTGOUT = nullptr;
    ZT40_PrivateWidget1* mEffect = nullptr;
    ReportRows::RefusedChoices mRefusedChoices;
};
