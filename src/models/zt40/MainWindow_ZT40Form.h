#pragma once

class FieldEffectS1M1;
class FieldHeadS1M1;
class FieldHeadS1M2;
class FieldHeadS1M3;
class FieldInputS1M1;
class FieldLoopbackS1M1;
class FieldMixerS1M1;
class FieldOriginS1M2;
class FieldOutputS1M1;
class QFrame;
class QGridLayout;
class QLabel;
class QMainWindow;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QWidget;
class R75_PrivateWidget2;
class R75_PrivateWidget5;

// The page frame of the ZT40 window: a stacked widget of four pages (factory, Game, Pro
// audio, HiFi) with their header bars, sections, side panels and splitters, and a status
// bar. Every widget carries its fixed object name; the sections start empty and the
// window's builders fill those of the Pro audio page.
class MainWindow_ZT40Form
{
public:
    enum Page
    {
        PageFctyIndex = 0,
        PageGameIndex = 1,
        PageProfIndex = 2,
        PageHiFiIndex = 3
    };

    void setupUi(QMainWindow* window);

    QWidget* centralWidget = nullptr;
    QGridLayout* gridLayout_5 = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QStatusBar* statusBar = nullptr;

    // 0: factory
    QWidget* PageFcty = nullptr;
    FieldHeadS1M2* PageFctyFieldHead = nullptr;
    QFrame* PageFctyFrameBody = nullptr;
    QLabel* PageFctyLabel = nullptr;
    QPushButton* PageFctyPushButton1 = nullptr;
    QPushButton* PageFctyPushButton2 = nullptr;
    // The notice (row 0), the space between (row 1) and the update buttons (row 2).
    QGridLayout* gridLayout_FctyBlock = nullptr;

    // 1: Game
    QWidget* PageGame = nullptr;
    FieldHeadS1M1* PageGameFieldHead = nullptr;
    QFrame* PageGameFrameBody = nullptr;
    FieldOriginS1M2* PageGameFieldInput = nullptr;
    QFrame* PageGameFrameEO = nullptr;
    QSplitter* PageGameSplitterE_O = nullptr;
    FieldEffectS1M1* PageGameFieldEffect = nullptr;
    FieldOriginS1M2* PageGameFieldOutput = nullptr;
    R75_PrivateWidget2* PageGameWidgetConfigMenu = nullptr;

    // 2: Pro audio
    QWidget* PageProf = nullptr;
    QGridLayout* gridLayout = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    FieldHeadS1M3* PageProfFieldHead = nullptr;
    QSplitter* PageProfSplitterIE_MLO = nullptr;
    QFrame* PageProfFrameIE = nullptr;
    FieldInputS1M1* PageProfFieldInput = nullptr;
    FieldEffectS1M1* PageProfFieldEffect = nullptr;
    QFrame* PageProfFrameMLO = nullptr;
    FieldMixerS1M1* PageProfFieldMixer = nullptr;
    QFrame* PageProfFrameLO = nullptr;
    QSplitter* PageProfSplitterL_O = nullptr;
    FieldLoopbackS1M1* PageProfFieldLoopback = nullptr;
    FieldOutputS1M1* PageProfFieldOutput = nullptr;

    // 3: HiFi
    QWidget* PageHiFi = nullptr;
    FieldHeadS1M1* PageHiFiFieldHead = nullptr;
    QSplitter* PageHiFiSplitterIL_MO = nullptr;
    QFrame* PageHiFiFrameIL = nullptr;
    FieldInputS1M1* PageHiFiFieldInput = nullptr;
    FieldLoopbackS1M1* PageHiFiFieldLoopback = nullptr;
    QFrame* PageHiFiFrameMO = nullptr;
    FieldMixerS1M1* PageHiFiFieldMixer = nullptr;
    QFrame* PageHiFiFrameO = nullptr;
    FieldOutputS1M1* PageHiFiFieldOutput = nullptr;
    R75_PrivateWidget5* PageHiFiWidgetConfigMenu = nullptr;
};
