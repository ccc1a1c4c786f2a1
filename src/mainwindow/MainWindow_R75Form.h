/*
 * Collects the widget pointers of one main window in a plain class that the page builders read
 * from. The classes are only forward declared, so including this header pulls in no section, panel
 * or Qt widget header. All pointers start null, and the builders use the section and panel
 * pointers without a test, so setupUi has to run before them. A builder takes its section from
 * here, creates strips inside the section's container() and hands them back through setWidgetList.
 * Nothing here deletes a widget.
 */
#pragma once

class FieldEffectS1M1;
class FieldHeadS1M1;
class FieldHeadS1M2;
class FieldInputS1M1;
class FieldOriginS1M1;
class FieldLoopbackS1M1;
class FieldMixerS1M1;
class FieldOutputS1M1;
class FieldOriginS1M2;
class R75_PrivateWidget2;
class R75_PrivateWidget5;
class QFrame;
class QGridLayout;
class QLabel;
class QMainWindow;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QWidget;

// The page frame of the R75 window: a stacked widget of six pages (upgrade, factory,
// Mobile, Live streaming, Easy, Pro audio) with their header bars, sections, side panels
// and splitters, and a status bar. Every widget carries its fixed object name; the window
// fills the sections with their strips.
class MainWindow_R75Form
{
public:
    void setupUi(QMainWindow* window);

    QWidget* centralWidget = nullptr;
    QGridLayout* gridLayoutCentral = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QStatusBar* statusBar = nullptr;

    // 0: upgrade
    QWidget* PageUpgd = nullptr;
    QLabel* PageUpgdLabel1 = nullptr;
    QProgressBar* PageUpgdProgressBar = nullptr;
    QLabel* PageUpgdLabel2 = nullptr;

    // 1: factory
    QWidget* PageFcty = nullptr;
    FieldHeadS1M2* PageFctyFieldHead = nullptr;
    QFrame* PageFctyFrameBody = nullptr;
    QLabel* PageFctyLabel = nullptr;
    QPushButton* PageFctyPushButton1 = nullptr;
    QPushButton* PageFctyPushButton2 = nullptr;

    // 2: Mobile
    QWidget* PageMble = nullptr;
    QGridLayout* gridLayout_13 = nullptr;
    QGridLayout* gridLayout_16 = nullptr;
    QGridLayout* gridLayout_15 = nullptr;
    FieldHeadS1M1* PageMbleFieldHead = nullptr;
    QFrame* PageMbleFrameBody = nullptr;
    // Input and output share one section class on this page. Their builders tell them apart only
    // by the names FieldInput and FieldOutput and by the title texts they set.
    FieldOriginS1M2* PageMbleFieldInput = nullptr;
    QSplitter* PageMbleSplitterE_O = nullptr;
    FieldEffectS1M1* PageMbleFieldEffect = nullptr;
    FieldOriginS1M2* PageMbleFieldOutput = nullptr;
    R75_PrivateWidget2* PageMbleWidgetConfigMenu = nullptr;

    // 3: Live streaming
    QWidget* PageLive = nullptr;
    QGridLayout* gridLayout = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    FieldHeadS1M1* PageLiveFieldHead = nullptr;
    QSplitter* PageLiveSplitterIE_MLO = nullptr;
    QFrame* PageLiveFrameIE = nullptr;
    FieldInputS1M1* PageLiveFieldInput = nullptr;
    FieldEffectS1M1* PageLiveFieldEffect = nullptr;
    QFrame* PageLiveFrameMLO = nullptr;
    QSplitter* PageLiveSplitterL_O = nullptr;
    FieldLoopbackS1M1* PageLiveFieldLoopback = nullptr;
    FieldOutputS1M1* PageLiveFieldOutput = nullptr;
    R75_PrivateWidget2* PageLiveWidgetConfigMenu = nullptr;
    // The Live loopback and output builders read mixTexts() from this section while they fill
    // their source menus, so initPageLiveFieldMixer has to run before them.
    FieldMixerS1M1* PageLiveFieldMixer = nullptr;

    // 4: Easy
    QWidget* PageTyro = nullptr;
    FieldHeadS1M2* PageTyroFieldHead = nullptr;
    QFrame* PageTyroFrameBody = nullptr;
    FieldOriginS1M1* PageTyroFieldTop = nullptr;
    FieldOriginS1M1* PageTyroFieldBottom = nullptr;

    // 5: Pro audio
    QWidget* PageProf = nullptr;
    QGridLayout* gridLayout_11 = nullptr;
    QGridLayout* gridLayout_8 = nullptr;
    QGridLayout* gridLayout_9 = nullptr;
    QGridLayout* gridLayout_10 = nullptr;
    FieldHeadS1M1* PageProfFieldHead = nullptr;
    QSplitter* PageProfSplitterIL_MO = nullptr;
    QFrame* PageProfFrameIL = nullptr;
    FieldInputS1M1* PageProfFieldInput = nullptr;
    FieldLoopbackS1M1* PageProfFieldLoopback = nullptr;
    QFrame* PageProfFrameMO = nullptr;
    QFrame* PageProfFrameO = nullptr;
    // Its container() is already needed before the shared output builder runs, because
    // initPageProfFieldOutput creates the page's two strips in it first.
    FieldOutputS1M1* PageProfFieldOutput = nullptr;
    R75_PrivateWidget5* PageProfWidgetConfigMenu = nullptr;
    FieldMixerS1M1* PageProfFieldMixer = nullptr;
};
