#pragma once

class FieldHeadS1M1;
class FieldHeadS1M2;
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
// and splitters, and a status bar. Every widget carries its fixed object name; the
// sections and panels that the pages fill later are plain holders under those names.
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
    QWidget* PageMbleFieldInput = nullptr;
    QSplitter* PageMbleSplitterE_O = nullptr;
    QWidget* PageMbleFieldEffect = nullptr;
    QWidget* PageMbleFieldOutput = nullptr;
    QWidget* PageMbleWidgetConfigMenu = nullptr;

    // 3: Live streaming
    QWidget* PageLive = nullptr;
    QGridLayout* gridLayout = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    FieldHeadS1M1* PageLiveFieldHead = nullptr;
    QSplitter* PageLiveSplitterIE_MLO = nullptr;
    QFrame* PageLiveFrameIE = nullptr;
    QWidget* PageLiveFieldInput = nullptr;
    QWidget* PageLiveFieldEffect = nullptr;
    QFrame* PageLiveFrameMLO = nullptr;
    QSplitter* PageLiveSplitterL_O = nullptr;
    QWidget* PageLiveFieldLoopback = nullptr;
    QWidget* PageLiveFieldOutput = nullptr;
    QWidget* PageLiveWidgetConfigMenu = nullptr;
    QWidget* PageLiveFieldMixer = nullptr;

    // 4: Easy
    QWidget* PageTyro = nullptr;
    FieldHeadS1M2* PageTyroFieldHead = nullptr;
    QFrame* PageTyroFrameBody = nullptr;
    QWidget* PageTyroFieldTop = nullptr;
    QWidget* PageTyroFieldBottom = nullptr;

    // 5: Pro audio
    QWidget* PageProf = nullptr;
    QGridLayout* gridLayout_11 = nullptr;
    QGridLayout* gridLayout_8 = nullptr;
    QGridLayout* gridLayout_9 = nullptr;
    QGridLayout* gridLayout_10 = nullptr;
    FieldHeadS1M1* PageProfFieldHead = nullptr;
    QSplitter* PageProfSplitterIL_MO = nullptr;
    QFrame* PageProfFrameIL = nullptr;
    QWidget* PageProfFieldInput = nullptr;
    QWidget* PageProfFieldLoopback = nullptr;
    QFrame* PageProfFrameMO = nullptr;
    QFrame* PageProfFrameO = nullptr;
    QWidget* PageProfFieldOutput = nullptr;
    QWidget* PageProfWidgetConfigMenu = nullptr;
    QWidget* PageProfFieldMixer = nullptr;
};
