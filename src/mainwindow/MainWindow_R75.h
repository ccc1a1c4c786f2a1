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
#include "mainwindow/ReportRows.h"
#include "models/r75/R75_PrivateWidget1.h"
#include "models/r75/R75_PrivateWidget7.h"
#include "widgets/gauges/GIFViewer.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>

#include <array>

template <typename T>
class ScrollArea;

class FieldHeadS1M1;
class InputBase;
class InputS1M1;
class InputS1M2;
class InputS1M4;
class InputS1M5;
class InputS1M6;
class LoopbackS1M1;
class LoopbackS1M2;
class MicInputStrip;
class MixerS1M2;
class MixerS1M3;
class MixerS1M4;
class MobileInputStrip;
class EffectS1M3;
class EffectS1M4;
class EffectS1M5;
class OriginS1M10;
class OriginS1M11;
class OriginS1M12;
class OriginS1M13;
class OutputS1M1;
class OutputS1M4;
class R75_PrivateWidget3;
class StereoInputStrip;
class StripBase;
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

    // Hands a device frame to the handler of its block; the device's frames arrive here.
    void dispatchFrame(const DeviceType1::FrameInfo& frame) override;
    // Every address the window's report tables take, once each, with the kind of value it
    // carries (the first table that lists an address gives it).
    static QList<ReportRows::Address> reportAddresses();

    void layoutPageMble();
    void layoutPageLive();
    void layoutPageProf();

    // Channels of the channel frames, in the rows' order on the pages.
    enum InputChannel
    {
        ChIN1,
        ChIN2,
        ChAUX,
        ChBT,
        ChOTGIN,
        InputChannels
    };
    enum MixerChannel
    {
        MxIN12,
        MxAUX,
        MxBT,
        MxOTGIN,
        MxFX,
        MxPB12,
        MxPB34,
        MxPB56,
        MxPB78,
        MxPB910,
        MixerChannels
    };
    enum OutputChannel
    {
        OutHP,
        OutOTGOUT,
        OutputChannels
    };
    static constexpr int Pages = 6;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    void sendSystemRequest(const QString& attribute) override;
    void handleAuthResult(int result) override;
    void handleUSBAudioAttribute(QString attribute, QString value) override;

public slots:
    // Update requests of the About page: "UpdateFirmware" and "UpdateSoftware".
    void in_widgetAbout_attributeChanged(QString objectName, QString attribute, QString value);

private slots:
    void on_PageFctyPushButton1_clicked();
    void on_PageFctyPushButton2_clicked();
    void in_AppSettings_attributeChanged(QString objectName, QString attribute, QString value);
    void in_fieldHead_attributeChanged(QString objectName, QString attribute, QString value);
    void in_widgetDevice_attributeChanged(QString objectName, QString attribute, QString value);

private:
    // Polishes root and every widget below it that is not polished yet.
    static void polishTree(QWidget* root);
    void buildSettingsDialog();
    // The ducking window, the three equalizers and the compressor, hidden until a page
    // opens them.
    void buildEffectDialogs();
    void prepareFieldHead(FieldHeadS1M1* head);
    void giveWorkspaceList(FieldHeadS1M1* head, const QString& rememberedKey);
    QList<FieldHeadS1M1*> fieldHeads() const;
    void sendEasySettings();
    void ensureEasyWorkspace();
    // Page builders, one per section or panel, run once by the constructor.
    void initPageLiveFieldInput();
    void initPageLiveFieldMixer();
    void initPageLiveFieldEffect();
    void initPageLiveFieldLoopback();
    void initPageLiveFieldOutput();
    void initPageLiveWidgetConfigMenu();
    void initPageProfFieldInput();
    void initPageProfFieldMixer();
    void initPageProfFieldLoopback();
    void initPageProfFieldOutput();
    void initPageProfWidgetConfigMenu();
    // The input row of the Live or Pro audio page: the section and the strips rows makes,
    // wired to the device and kept in inputs; IN 1 and IN 2 also report to reaction.
    template <class Rows>
    QList<InputBase*> buildInputRow(class FieldInputS1M1* section, const Rows& rows,
                                    std::array<InputBase*, InputChannels>& inputs, QList<WorkspaceObserver*>& observers,
                                    void (MainWindow_R75::*reaction)(QString, QString, QString));
    // The output row of the Live or Pro audio page: a missing strip of outputs is made as a
    // plain output strip; each takes its row's range and the mixer's sources (with the
    // effect return on the Live page) and is wired to the device.
    void buildOutputRow(class FieldOutputS1M1* section, class FieldMixerBase1* mixer, bool withEffect,
                        std::array<OutputS1M1*, OutputChannels>& outputs, QList<WorkspaceObserver*>& observers);
    // The loopback row of the Live page (with the effect return among the sources) or of
    // the Pro audio page: four strips from the loopback table, their sources from mixer
    // and their colours following them, wired to the device and kept in row.
    template <class Strip>
    void buildLoopbackRow(class FieldLoopbackS1M1* section, class FieldMixerBase1* mixer, bool withEffect,
                          std::array<Strip*, 4>& row, QList<WorkspaceObserver*>& observers);
    // Section settings every builder shares; the mixer alone lets strips be hidden.
    void prepareSection(class FieldSectionBase* section, bool additionVisible);
    // Strip object name, label, no "Save_" echoes, font.
    void prepareStrip(StripBase* strip, const char* name, const char* label);
    // Appends the section and then its strips to a page's workspace observers, and
    // registers their settings observers.
    void registerRow(QList<WorkspaceObserver*>& list, class NamedObservers* section,
                     const QList<StripBase*>& strips);
    // The sender's reports (its own attributeChanged) to the device's slot, once.
    template <class Sender>
    void connectToDevice(Sender* sender, void (DeviceR75::*slot)(QString, QString, QString))
    {
        connect(sender, &Sender::attributeChanged, &mDevice, slot, Qt::UniqueConnection);
    }
    // Fills the page-indexed channel targets from the built pages.
    void fillFrameTargets();
    // The dialogs' and splitters' reactions, once every page is built.
    void connectDialogReactions();

    // Reactions between widgets.
    void applySourceColour(QObject* strip, const QString& value, class FieldMixerBase1* mixer);
    // The strip's source takes the colour of what it plays whenever its AudioSource changes.
    void followSourceColour(StripBase* strip, class FieldMixerBase1* mixer);
    void in_liveInput_attributeChanged(QString objectName, QString attribute, QString value);
    void in_proInput_attributeChanged(QString objectName, QString attribute, QString value);
    void in_proOutputHp_attributeChanged(QString objectName, QString attribute, QString value);
    void in_compressorBlock_attributeChanged(QString objectName, QString attribute, QString value);
    void in_compressor_attributeChanged(QString objectName, QString attribute, QString value);
    void in_equalizer_attributeChanged(QString objectName, QString attribute, QString value);
    void in_ducking_attributeChanged(QString objectName, QString attribute, QString value);
    void toggle(QWidget* dialog);
    void equalizerCommand(EqualizerBase& dialog, const QString& value);
    void duckingCommand(const QString& value);
    // DUCKING and EQ of the IN 1 (in1) or IN 2 strip; false for another attribute.
    bool micCommand(bool in1, const QString& attribute, const QString& value);
    // The DUCKING buttons of the Live and Mobile IN 1 and IN 2 strips, silently.
    void setDuckingButtons(bool on);

    void handleSystemFrame(const DeviceType1::FrameInfo& frame);
    friend struct MainWindow_R75SystemFrames;
    static void listSystemAddresses(QList<ReportRows::Address>& list);
    // The channel rows, the Mobile and Easy rows and the equalizers' rows.
    static void listChannelAddresses(QList<ReportRows::Address>& list);
    static void listMobileAddresses(QList<ReportRows::Address>& list);
    static void listEasyAddresses(QList<ReportRows::Address>& list);
    // The channel frames' table; false when the address has no row.
    bool handleChannelFrame(const DeviceType1::FrameInfo& frame);
    void handleChannelBlock(const DeviceType1::FrameInfo& frame);
    friend struct MainWindow_R75ChannelFrames;
    void handleInputEqualizerFrame(const DeviceType1::FrameInfo& frame);
    void handleOutputEqualizerFrame(const DeviceType1::FrameInfo& frame);
    // Blocks 0x9000 and 0xA000: the channel rows first, then the equalizers' own rows.
    void handleEqualizerFrame(const DeviceType1::FrameInfo& frame);
    friend struct MainWindow_R75EqualizerFrames;
    float scaleFactor() const;

    ReportRows::RefusedChoices mRefusedChoices;

    MainWindow_R75Form* ui = nullptr;
    DeviceR75 mDevice;
    // The settings dialog and its pages; the pages live in the dialog's tabs, so they are
    // destroyed before it.
    TabWidgetS1M1 mTabWidgetSettings;
    // The tabs' scroll areas, in the order of the tabs, come before the pages, which are
    // made inside them.
    ScrollArea<WidgetSytem1>* mAreaSystem;
    ScrollArea<R75_PrivateWidget7>* mAreaDevice;
    ScrollArea<WidgetAudio1>* mAreaAudio;
    ScrollArea<WidgetAbout1>* mAreaAbout;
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


public:
    // The strips of the Live streaming and Pro audio pages; each lives in its section.
    struct LivePage
    {
        std::array<InputBase*, InputChannels> inputs{};
        InputS1M1* in1 = nullptr;
        InputS1M2* in2 = nullptr;
        MixerS1M3* mixerIN12 = nullptr;
        std::array<MixerS1M2*, MixerChannels> mixers{};
        R75_PrivateWidget3* effect = nullptr;
        std::array<LoopbackS1M1*, 4> loopbacks{};
        std::array<OutputS1M1*, OutputChannels> outputs{};
    };
    struct ProPage
    {
        std::array<InputBase*, InputChannels> inputs{};
        InputS1M4* in1 = nullptr;
        InputS1M5* in2 = nullptr;
        std::array<InputS1M6*, 3> stereo{};
        std::array<MixerS1M4*, MixerChannels> mixers{};
        std::array<LoopbackS1M2*, 4> loopbacks{};
        OutputS1M4* outputHp = nullptr;
        std::array<OutputS1M1*, OutputChannels> outputs{};
    };
    const LivePage& livePage() const { return mLive; }
    const ProPage& proPage() const { return mProf; }

private:
    LivePage mLive;
    ProPage mProf;
    // Channel frame targets by page index; a page without such a strip holds null.
    std::array<std::array<MicInputStrip*, 2>, Pages> mMicInputs{};
    std::array<std::array<StereoInputStrip*, 3>, Pages> mStereoInputs{};
    std::array<std::array<OutputS1M1*, OutputChannels>, Pages> mOutputs{};

    // ------------------------------------------------------------ Mobile page
public:
    // The Mobile page's strips, by channel; each lives in its section.
    struct MobilePage
    {
        OriginS1M10* in1 = nullptr;
        OriginS1M11* in2 = nullptr;
        std::array<MobileInputStrip*, 2> mics{};            // IN 1, IN 2
        std::array<OriginS1M12*, 3> stereo{};               // AUX, BT, OTG IN
        OriginS1M12* playback = nullptr;                    // "Input_PB12"
        EffectS1M3* noise = nullptr;                        // "Effect_NC"
        EffectS1M5* compressor = nullptr;                   // "Effect_Compressor"
        EffectS1M4* reverb = nullptr;                       // "Effect_Reverb"
        std::array<OriginS1M13*, OutputChannels> outputs{}; // HP OUT, OTG OUT
        OriginS1M13* recording = nullptr;                   // "Output_LB12"
    };
    const MobilePage& mobilePage() const { return mMble; }

private:
    void initPageMbleFieldInput();
    void initPageMbleFieldEffect();
    void initPageMbleFieldOutput();
    void initPageMbleWidgetConfigMenu();
    // DUCKING and EQ of the Mobile IN 1 and IN 2 strips.
    void in_mobileInput_attributeChanged(QString objectName, QString attribute, QString value);
    // "Input_PB12" and "Output_LB12" reach the device as the Mobile loopbacks.
    void in_mobileRelay_attributeChanged(QString objectName, QString attribute, QString value);
    // The Mobile strips' share of a channel frame; false when the address has none.
    bool handleMobileFrame(const DeviceType1::FrameInfo& frame);
    friend struct MainWindow_R75MobileFrames;

    MobilePage mMble;
    // ------------------------------------------------------------ end of Mobile page

    // ---------------------------------------------------------------- Easy page
public:
    // The strips of the Easy page; each lives in its row.
    struct EasyPage
    {
        class OriginS1M1* in1 = nullptr;
        class OriginS1M2* in2 = nullptr;
        std::array<class OriginS1M9*, 3> stereo{}; // AUX, BT, OTG IN
        std::array<class OriginS1M8*, 2> playbacks{}; // Playback 1/2, Playback 3/4
        class OriginS1M3* configMenu = nullptr;
        class OriginS1M4* effect = nullptr;
        class OriginS1M7* loopback = nullptr;
        std::array<class OriginS1M6*, OutputChannels> outputs{};
    };
    const EasyPage& easyPage() const { return mEasy; }

private:
    // The two rows: inputs and playbacks above; configuration, effect, loopback and
    // outputs below.
    void initPageTyroFieldTop();
    void initPageTyroFieldBottom();
    // A playback strip's cell reports, again to Mix A (silenced), Mix B and Mix C.
    void in_easyPlayback_attributeChanged(QString objectName, QString attribute, QString value);
    // "Professional" on the configuration panel leaves for the Live page.
    void in_easyConfigMenu_attributeChanged(QString objectName, QString attribute, QString value);
    // The channel frames that move the Easy page's strips while it is shown; false when
    // the address moves none of them.
    bool handleEasyChannelFrame(const DeviceType1::FrameInfo& frame);
    friend struct MainWindow_R75EasyFrames;

    EasyPage mEasy;
    // ---------------------------------------------------------------- end of Easy page
};
