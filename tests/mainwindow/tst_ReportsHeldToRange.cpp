// Device reports, within a control's range and outside it, against the emulated devices, on
// both windows: a report within the range shows, stores and sends the value; one below the
// control's minimum (or the type's most negative value) shows, stores and sends the
// minimum, one above its maximum the maximum; and a report that names no valid choice
// leaves the control and the stored value as they were. What the control shows, what the
// workspace file on disk holds and what the next load of the workspace sends agree, and lie
// within the control's range.
#include "mainwindow/PageRig.h"

#include "app/WorkspaceSubject.h"
#include "equalizer/EqWidgetIem.h"
#include "equalizer/EqualizerControllerS1M1.h"
#include "equalizer/EqualizerDialog.h"
#include "equalizer/EqualizerPanelS1M1.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "models/zt40/MainWindow_ZT40Form.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/WorkspaceFileReader.h"
#include "support/hid/FrameToString.h"
#include "widgets/controls/ComboBoxS1M3.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/DialS1M6.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <memory>

using Frame = EmulatedDevice::Frame;

namespace {

constexpr qint32 kMostNegative = std::numeric_limits<qint32>::min();
constexpr qint32 kMostPositive = std::numeric_limits<qint32>::max();
// 10^(-100/20) of unity, a linear gain of -100 dB, of -20 dB and of +36 dB.
constexpr qint32 kLinearMinus100 = 335;
constexpr qint32 kLinearMinus20 = 3355443;
constexpr qint32 kLinearPlus36 = 2109850898;

using Window = WindowPage;

// How a control shows its value.
enum class Shows
{
    Fader,       // VSliderS1M2: its entry's text
    ZoneDial,    // DialS1M6: its text
    PictureDial, // DialS1M5: its text
    FlatDial,    // DialS1M1: its value, in six significant digits
    Label,       // a QLabel beside the control: its text
    BandGain,    // band 1 of an equalizer: the gain dial's text
    BandType     // band 1 of an equalizer: the type box's text
};

// One control that a report moves: where it is, what it shows, and what the workspace keeps.
struct Watch
{
    const char* object; // a strip, panel or dialog by object name
    const char* child;  // the control (or label) inside it, by object name
    Shows shows;
    const char* shown;
    const char* group;
    const char* key;
    int field; // -1: the whole stored value; else that field of a "|"-joined value
    const char* stored;
};

struct Row
{
    const char* name;
    Window window;
    QList<Frame> before; // reports that set a valid value first
    Frame report;
    QList<Watch> watches;
    quint16 sentAddress;
    QList<qint32> sent; // what the next load sends to that address, in order
    // The report names no valid choice: the control keeps the starting value that `before`
    // set. Else `before` sets a value away from the one the report should leave.
    bool keeps = false;
};

// ZT40, Prof page.
const Watch zt40Hp{"Output_HP", "widgetLinkedVSlider", Shows::Fader, "", "Output_HP", "Temp_Gain", -1, ""};
const Watch zt40EqHpOut{"EQ_HP", "slider_2", Shows::Fader, "", "EQ_HP", "GainOutput", -1, ""};

Watch with(Watch w, const char* shown, const char* stored)
{
    w.shown = shown;
    w.stored = stored;
    return w;
}

const QList<Row>& rows()
{
    static const QList<Row> list = {
        // ---- ZT40: the headphone fader and the headphone equalizer's output slider share the gain
        {"ZT40 HP gain below the minimum",
         Window::ZT40Prof,
         {{0x3103, -30}},
         {0x3103, -100},
         {with(zt40Hp, "-∞", "-99"), with(zt40EqHpOut, "-90", "-90")},
         0x3103,
         {-99, -90}},
        {"ZT40 HP gain most negative",
         Window::ZT40Prof,
         {{0x3103, -30}},
         {0x3103, kMostNegative},
         {with(zt40Hp, "-∞", "-99"), with(zt40EqHpOut, "-90", "-90")},
         0x3103,
         {-99, -90}},
        // The equalizer's slider reaches higher than the fader; the fader's load sends its
        // gain first, which the equalizer takes as its own before it sends.
        {"ZT40 HP gain above the maximum",
         Window::ZT40Prof,
         {{0x3103, -30}},
         {0x3103, 65535},
         {with(zt40Hp, "0", "0"), with(zt40EqHpOut, "+9.0", "9")},
         0x3103,
         {0, 0}},
        {"ZT40 OTG OUT gain below the minimum",
         Window::ZT40Prof,
         {{0x3303, -30}},
         {0x3303, -100},
         {{"Output_OTGOUT", "widgetLinkedVSlider", Shows::Fader, "-∞", "Output_OTGOUT", "GAIN", -1, "-99"}},
         0x3303,
         {-99}},
        {"ZT40 OTG OUT gain most negative",
         Window::ZT40Prof,
         {{0x3303, -30}},
         {0x3303, kMostNegative},
         {{"Output_OTGOUT", "widgetLinkedVSlider", Shows::Fader, "-∞", "Output_OTGOUT", "GAIN", -1, "-99"}},
         0x3303,
         {-99}},
        {"ZT40 OTG OUT gain above the maximum",
         Window::ZT40Prof,
         {{0x3303, -30}},
         {0x3303, 65535},
         {{"Output_OTGOUT", "widgetLinkedVSlider", Shows::Fader, "0", "Output_OTGOUT", "GAIN", -1, "0"}},
         0x3303,
         {0}},
        {"ZT40 OTG IN gain below the minimum",
         Window::ZT40Prof,
         {{0x2305, -30}},
         {0x2305, -128},
         {{"Input_OTGIN", "widgetDial", Shows::ZoneDial, "-∞", "Input_OTGIN", "GAIN", -1, "-99"}},
         0x2305,
         {-99}},
        {"ZT40 OTG IN gain most negative",
         Window::ZT40Prof,
         {{0x2305, -30}},
         {0x2305, kMostNegative},
         {{"Input_OTGIN", "widgetDial", Shows::ZoneDial, "-∞", "Input_OTGIN", "GAIN", -1, "-99"}},
         0x2305,
         {-99}},
        {"ZT40 OTG IN gain above the maximum",
         Window::ZT40Prof,
         {{0x2305, -30}},
         {0x2305, 65535},
         {{"Input_OTGIN", "widgetDial", Shows::ZoneDial, "0", "Input_OTGIN", "GAIN", -1, "0"}},
         0x2305,
         {0}},
        {"ZT40 IN 1 gain above the maximum",
         Window::ZT40Prof,
         {{0x2105, 40}},
         {0x2105, 65535},
         {{"Input_IN1", "widgetDial", Shows::PictureDial, "+88", "Input_IN1", "GAIN", -1, "88"}},
         0x2105,
         {88}},
        {"ZT40 IN 1 gain most negative",
         Window::ZT40Prof,
         {{0x2105, 40}},
         {0x2105, kMostNegative},
         {{"Input_IN1", "widgetDial", Shows::PictureDial, "0", "Input_IN1", "GAIN", -1, "0"}},
         0x2105,
         {0}},
        // ---- ZT40 dialogs
        {"ZT40 compressor threshold above the maximum",
         Window::ZT40Prof,
         {{0x7302, -20}},
         {0x7302, 65535},
         {{"Compressor_IN1", "Threshold", Shows::PictureDial, "0dB", "Compressor_IN1", "Threshold", -1, "0"}},
         0x7302,
         {0}},
        {"ZT40 compressor threshold below the minimum",
         Window::ZT40Prof,
         {{0x7302, -20}},
         {0x7302, -100},
         {{"Compressor_IN1", "Threshold", Shows::PictureDial, "-36dB", "Compressor_IN1", "Threshold", -1, "-36"}},
         0x7302,
         {-36}},
        {"ZT40 compressor threshold most negative",
         Window::ZT40Prof,
         {{0x7302, -20}},
         {0x7302, kMostNegative},
         {{"Compressor_IN1", "Threshold", Shows::PictureDial, "-36dB", "Compressor_IN1", "Threshold", -1, "-36"}},
         0x7302,
         {-36}},
        {"ZT40 compressor ratio 0",
         Window::ZT40Prof,
         {{0x7303, 40}},
         {0x7303, 0},
         {{"Compressor_IN1", "Ratio", Shows::PictureDial, "1.0:1", "Compressor_IN1", "Ratio", -1, "1"}},
         0x7303,
         {10}},
        {"ZT40 compressor ratio most negative",
         Window::ZT40Prof,
         {{0x7303, 40}},
         {0x7303, kMostNegative},
         {{"Compressor_IN1", "Ratio", Shows::PictureDial, "1.0:1", "Compressor_IN1", "Ratio", -1, "1"}},
         0x7303,
         {10}},
        {"ZT40 compressor ratio above the maximum: infinite",
         Window::ZT40Prof,
         {{0x7303, 40}},
         {0x7303, 65535},
         {{"Compressor_IN1", "Ratio", Shows::PictureDial, "+∞:1", "Compressor_IN1", "Ratio", -1, "1e+06"}},
         0x7303,
         {10000000}},
        {"ZT40 noise reduction above the maximum",
         Window::ZT40Prof,
         {{0x7102, 30}},
         {0x7102, 65535},
         {{"Denoise_IN1", "NoiseReduction", Shows::PictureDial, "70", "Denoise_IN1", "NoiseReduction", -1, "70"}},
         0x7102,
         {70}},
        {"ZT40 noise reduction below the minimum",
         Window::ZT40Prof,
         {{0x7102, 30}},
         {0x7102, 0},
         {{"Denoise_IN1", "NoiseReduction", Shows::PictureDial, "1", "Denoise_IN1", "NoiseReduction", -1, "1"}},
         0x7102,
         {1}},
        {"ZT40 noise reduction most negative",
         Window::ZT40Prof,
         {{0x7102, 30}},
         {0x7102, kMostNegative},
         {{"Denoise_IN1", "NoiseReduction", Shows::PictureDial, "1", "Denoise_IN1", "NoiseReduction", -1, "1"}},
         0x7102,
         {1}},
        {"ZT40 EQ IN 1 band gain above the maximum",
         Window::ZT40Prof,
         {{0x5103, 30}},
         {0x5103, 65535},
         {{"EQ_IN1", "", Shows::BandGain, "+12.0", "EQ_IN1", "Eq@1", 1, "12"}},
         0x5103,
         {120}},
        {"ZT40 EQ IN 1 band gain below the minimum",
         Window::ZT40Prof,
         {{0x5103, 30}},
         {0x5103, -200},
         {{"EQ_IN1", "", Shows::BandGain, "-12.0", "EQ_IN1", "Eq@1", 1, "-12"}},
         0x5103,
         {-120}},
        {"ZT40 EQ HP band gain most negative",
         Window::ZT40Prof,
         {{0x6103, 30}},
         {0x6103, kMostNegative},
         {{"EQ_HP", "", Shows::BandGain, "-12.0", "EQ_HP", "Eq@1", 1, "-12"}},
         0x6103,
         {-120}},
        {"ZT40 EQ IN 1 band type 99",
         Window::ZT40Prof,
         {{0x5102, 3}},
         {0x5102, 99},
         {{"EQ_IN1", "", Shows::BandType, "highpass", "EQ_IN1", "Eq@1", 0, "2"}},
         0x5102,
         {3},
         true},
        {"ZT40 EQ IN 1 band type 0",
         Window::ZT40Prof,
         {{0x5102, 4}},
         {0x5102, 0},
         {{"EQ_IN1", "", Shows::BandType, "lowshelf", "EQ_IN1", "Eq@1", 0, "3"}},
         0x5102,
         {4},
         true},
        {"ZT40 EQ HP band type most negative",
         Window::ZT40Prof,
         {{0x6102, 2}},
         {0x6102, kMostNegative},
         {{"EQ_HP", "", Shows::BandType, "lowpass", "EQ_HP", "Eq@1", 0, "1"}},
         0x6102,
         {2},
         true},
        // The equalizers' gains: the input equalizers' output and the headphone equalizer's input.
        {"ZT40 EQ IN 1 output gain in range",
         Window::ZT40Prof,
         {{0x5B06, -5}},
         {0x5B06, -20},
         {{"EQ_IN1", "slider", Shows::Fader, "-20", "EQ_IN1", "GainOutput", -1, "-20"}},
         0x5B06,
         {-20}},
        {"ZT40 EQ IN 2 output gain most negative",
         Window::ZT40Prof,
         {{0x5B0E, -20}},
         {0x5B0E, kMostNegative},
         {{"EQ_IN2", "slider", Shows::Fader, "-∞", "EQ_IN2", "GainOutput", -1, "-90"}},
         0x5B0E,
         {-90}},
        {"ZT40 EQ HP input gain in range",
         Window::ZT40Prof,
         {{0x6B11, -5}},
         {0x6B11, -20},
         {{"EQ_HP", "slider", Shows::Fader, "-20", "EQ_HP", "GainInput", -1, "-20"}},
         0x6B11,
         {-20}},
        {"ZT40 EQ HP input gain most negative",
         Window::ZT40Prof,
         {{0x6B11, -20}},
         {0x6B11, kMostNegative},
         {{"EQ_HP", "slider", Shows::Fader, "-60", "EQ_HP", "GainInput", -1, "-60"}},
         0x6B11,
         {-60}},
        // ---- ZT40 effects page
        {"ZT40 IN 1 balance above the maximum",
         Window::ZT40Prof,
         {{0x8105, 20}},
         {0x8105, 65535},
         {{"Effect_Integration", "valueIN1", Shows::Label, "R", "Effect_Integration", "Input1Dial", -1, "100"}},
         0x8105,
         {100}},
        {"ZT40 IN 1 balance below the minimum",
         Window::ZT40Prof,
         {{0x8105, 80}},
         {0x8105, -1},
         {{"Effect_Integration", "valueIN1", Shows::Label, "L", "Effect_Integration", "Input1Dial", -1, "0"}},
         0x8105,
         {0}},
        {"ZT40 IN 1 balance most negative",
         Window::ZT40Prof,
         {{0x8105, 80}},
         {0x8105, kMostNegative},
         {{"Effect_Integration", "valueIN1", Shows::Label, "L", "Effect_Integration", "Input1Dial", -1, "0"}},
         0x8105,
         {0}},
        {"ZT40 FX level above the maximum",
         Window::ZT40Prof,
         {{0x8301, -20}},
         {0x8301, 65535},
         {{"Effect_Integration", "labelSliderFX", Shows::Label, "+12", "Effect_Integration", "SliderFx", -1, "12"}},
         0x8301,
         {12}},
        {"ZT40 FX level below the minimum",
         Window::ZT40Prof,
         {{0x8301, -20}},
         {0x8301, -100},
         {{"Effect_Integration", "labelSliderFX", Shows::Label, "-∞", "Effect_Integration", "SliderFx", -1, "-90"}},
         0x8301,
         {-90}},
        {"ZT40 FX level most negative",
         Window::ZT40Prof,
         {{0x8301, -20}},
         {0x8301, kMostNegative},
         {{"Effect_Integration", "labelSliderFX", Shows::Label, "-∞", "Effect_Integration", "SliderFx", -1, "-90"}},
         0x8301,
         {-90}},
        {"ZT40 reverb room above the maximum",
         Window::ZT40Prof,
         {{0x8601, 2}, {0x8602, 3}},
         {0x8602, 65535},
         {{"Effect_Integration", "dialRoom", Shows::FlatDial, "6", "Effect_Integration", "RoomStudio", -1, "6"}},
         0x8602,
         {6}},
        {"ZT40 reverb room below the minimum",
         Window::ZT40Prof,
         {{0x8601, 2}, {0x8602, 3}},
         {0x8602, 0},
         {{"Effect_Integration", "dialRoom", Shows::FlatDial, "1", "Effect_Integration", "RoomStudio", -1, "1"}},
         0x8602,
         {1}},
        {"ZT40 reverb room most negative",
         Window::ZT40Prof,
         {{0x8601, 2}, {0x8602, 3}},
         {0x8602, kMostNegative},
         {{"Effect_Integration", "dialRoom", Shows::FlatDial, "1", "Effect_Integration", "RoomStudio", -1, "1"}},
         0x8602,
         {1}},
        {"ZT40 delay feedback above the maximum",
         Window::ZT40Prof,
         {{0x8507, 3}},
         {0x8507, 65535},
         {{"Effect_Integration", "dialFeedback", Shows::FlatDial, "6", "Effect_Integration", "Feedback", -1, "6"}},
         0x8507,
         {6}},
        {"ZT40 delay feedback below the minimum",
         Window::ZT40Prof,
         {{0x8507, 3}},
         {0x8507, 0},
         {{"Effect_Integration", "dialFeedback", Shows::FlatDial, "1", "Effect_Integration", "Feedback", -1, "1"}},
         0x8507,
         {1}},
        {"ZT40 delay feedback most negative",
         Window::ZT40Prof,
         {{0x8507, 3}},
         {0x8507, kMostNegative},
         {{"Effect_Integration", "dialFeedback", Shows::FlatDial, "1", "Effect_Integration", "Feedback", -1, "1"}},
         0x8507,
         {1}},
        // ---- R75 Mobile page: linear gains of the recording and playback strips
        {"R75 recording gain below the minimum",
         Window::R75Mobile,
         {{0x5103, kLinearMinus20}},
         {0x5103, kLinearMinus100},
         {{"Output_LB12", "widgetLinkedVSlider", Shows::Fader, "-∞", "Output_LB12", "GAIN", -1, "-90"}},
         0x5103,
         {0}},
        {"R75 recording gain above the maximum",
         Window::R75Mobile,
         {{0x5103, kLinearMinus20}},
         {0x5103, kLinearPlus36},
         {{"Output_LB12", "widgetLinkedVSlider", Shows::Fader, "0", "Output_LB12", "GAIN", -1, "0"}},
         0x5103,
         {33554432}},
        {"R75 playback gain below the minimum",
         Window::R75Mobile,
         {{0x5303, kLinearMinus20}},
         {0x5303, kLinearMinus100},
         {{"Input_PB12", "widgetDial", Shows::ZoneDial, "-∞", "Input_PB12", "GAIN", -1, "-90"}},
         0x5303,
         {0}},
        {"R75 playback gain above the maximum",
         Window::R75Mobile,
         {{0x5303, kLinearMinus20}},
         {0x5303, kMostPositive},
         {{"Input_PB12", "widgetDial", Shows::ZoneDial, "12", "Input_PB12", "GAIN", -1, "12"}},
         0x5303,
         {133582599}},
        {"R75 Mobile OTG IN gain above the maximum",
         Window::R75Mobile,
         {{0x2704, 50}},
         {0x2704, 65535},
         {{"Input_OTGIN", "widgetDial", Shows::ZoneDial, "0.0", "Input_OTGIN", "GAIN", -1, "0"}},
         0x2704,
         {99}},
        {"R75 Mobile HP gain above the maximum",
         Window::R75Mobile,
         {{0x6403, 50}},
         {0x6403, 65535},
         {{"Output_HP", "widgetLinkedVSlider", Shows::Fader, "+9.0", "Output_HP", "GAIN", -1, "9"}},
         0x6403,
         {99}},
        {"R75 Mobile compressor threshold above the maximum",
         Window::R75Mobile,
         {{0x4602, -20}},
         {0x4602, 65535},
         {{"Compressor", "Threshold", Shows::PictureDial, "0dB", "Compressor", "Threshold", -1, "0"},
          {"Effect_Compressor", "dialThreshold", Shows::FlatDial, "0", "Compressor", "Threshold", -1, "0"}},
         0x4602,
         {0}},
        {"R75 Mobile noise reduction above the maximum",
         Window::R75Mobile,
         {{0x4407, 15}, {0x4406, 30}},
         {0x4406, 65535},
         {{"Effect_NC", "dialNoiseReduction", Shows::PictureDial, "70", "Effect_NC", "NoiseReductionNC1", -1, "70"}},
         0x4406,
         {70}},
        {"R75 Mobile reverb room above the maximum",
         Window::R75Mobile,
         {{0x440B, 2}, {0x4409, 3}},
         {0x4409, 65535},
         {{"Effect_Reverb", "dialRoom", Shows::FlatDial, "6", "Effect_Reverb", "ReverbStudio", -1, "6"}},
         0x4409,
         {6}},
        {"R75 Mobile reverb room most negative",
         Window::R75Mobile,
         {{0x440B, 2}, {0x4409, 3}},
         {0x4409, kMostNegative},
         {{"Effect_Reverb", "dialRoom", Shows::FlatDial, "1", "Effect_Reverb", "ReverbStudio", -1, "1"}},
         0x4409,
         {1}},
        {"R75 Mobile EQ IN 1 output gain in range",
         Window::R75Mobile,
         {{0x9B12, -5}},
         {0x9B12, -20},
         {{"EQ_IN1", "slider", Shows::Fader, "-20", "EQ_IN1", "GainOutput", -1, "-20"}},
         0x9B12,
         {-20}},
        // ---- R75 Live page
        {"R75 Live OTG IN gain above the maximum",
         Window::R75Live,
         {{0x2704, 50}},
         {0x2704, 65535},
         {{"Input_OTGIN", "widgetDial", Shows::ZoneDial, "0.0", "Input_OTGIN", "GAIN", -1, "0"}},
         0x2704,
         {99}},
        {"R75 Live HP gain above the maximum",
         Window::R75Live,
         {{0x6403, 50}},
         {0x6403, 65535},
         {{"Output_HP", "widgetLinkedVSlider", Shows::Fader, "+9.0", "Output_HP", "GAIN", -1, "9"}},
         0x6403,
         {99}},
        {"R75 Live IN 1 gain above the maximum",
         Window::R75Live,
         {{0x2104, 40}},
         {0x2104, 65535},
         {{"Input_IN1", "widgetDial", Shows::PictureDial, "+88", "Input_IN1", "GAIN", -1, "88"}},
         0x2104,
         {88}},
        {"R75 Live effects send above the maximum",
         Window::R75Live,
         {{0x4401, -20}},
         {0x4401, 65535},
         {{"Effect_Integration", "labelInputLevel1", Shows::Label, "+12", "Effect_Integration", "Input1Level", -1,
           "12"}},
         0x4401,
         {12}},
        {"R75 Live effects send most negative",
         Window::R75Live,
         {{0x4401, -20}},
         {0x4401, kMostNegative},
         {{"Effect_Integration", "labelInputLevel1", Shows::Label, "-∞", "Effect_Integration", "Input1Level", -1,
           "-90"}},
         0x4401,
         {-90}},
        {"R75 Live compressor threshold above the maximum",
         Window::R75Live,
         {{0x4602, -20}},
         {0x4602, 65535},
         {{"Compressor", "Threshold", Shows::PictureDial, "0dB", "Compressor", "Threshold", -1, "0"},
          {"Effect_Integration", "labelThresholdValue", Shows::Label, "0", "Compressor", "Threshold", -1, "0"}},
         0x4602,
         {0}},
        // The effects panel's noise reduction and reverb, per type: NC1 and STUDIO current.
        {"R75 Live noise reduction above the maximum",
         Window::R75Live,
         {{0x4407, 15}, {0x4406, 30}},
         {0x4406, 65535},
         {{"Effect_Integration", "dialNoiseReduction", Shows::PictureDial, "70", "Effect_Integration",
           "NoiseReductionNC1", -1, "70"}},
         0x4406,
         {70}},
        {"R75 Live noise reduction most negative",
         Window::R75Live,
         {{0x4407, 15}, {0x4406, 30}},
         {0x4406, kMostNegative},
         {{"Effect_Integration", "dialNoiseReduction", Shows::PictureDial, "1", "Effect_Integration",
           "NoiseReductionNC1", -1, "1"}},
         0x4406,
         {1}},
        {"R75 Live reverb dry/wet above the maximum",
         Window::R75Live,
         {{0x440B, 2}, {0x4408, 50}},
         {0x4408, 65535},
         {{"Effect_Integration", "dialDryWet", Shows::PictureDial, "100", "Effect_Integration", "DryWetStudio", -1,
           "100"}},
         0x4408,
         {100}},
        {"R75 Live reverb dry/wet most negative",
         Window::R75Live,
         {{0x440B, 2}, {0x4408, 50}},
         {0x4408, kMostNegative},
         {{"Effect_Integration", "dialDryWet", Shows::PictureDial, "0", "Effect_Integration", "DryWetStudio", -1, "0"}},
         0x4408,
         {0}},
        {"R75 Live reverb room above the maximum",
         Window::R75Live,
         {{0x440B, 2}, {0x4409, 3}},
         {0x4409, 65535},
         {{"Effect_Integration", "dialRoom", Shows::FlatDial, "6", "Effect_Integration", "ReverbStudio", -1, "6"}},
         0x4409,
         {6}},
        {"R75 Live reverb room most negative",
         Window::R75Live,
         {{0x440B, 2}, {0x4409, 3}},
         {0x4409, kMostNegative},
         {{"Effect_Integration", "dialRoom", Shows::FlatDial, "1", "Effect_Integration", "ReverbStudio", -1, "1"}},
         0x4409,
         {1}},
        {"R75 Live reverb decay above the maximum",
         Window::R75Live,
         {{0x440B, 2}, {0x440A, 9}},
         {0x440A, 65535},
         {{"Effect_Integration", "dialDecay", Shows::FlatDial, "18", "Effect_Integration", "DecayStudio", -1, "18"}},
         0x440A,
         {18}},
        {"R75 Live reverb decay most negative",
         Window::R75Live,
         {{0x440B, 2}, {0x440A, 9}},
         {0x440A, kMostNegative},
         {{"Effect_Integration", "dialDecay", Shows::FlatDial, "0", "Effect_Integration", "DecayStudio", -1, "0"}},
         0x440A,
         {0}},
        {"R75 Live reverb width above the maximum",
         Window::R75Live,
         {{0x440B, 2}, {0x440F, 50}},
         {0x440F, 65535},
         {{"Effect_Integration", "dialWidth", Shows::FlatDial, "1", "Effect_Integration", "WidthStudio", -1, "1"}},
         0x440F,
         {100}},
        {"R75 Live reverb width in range",
         Window::R75Live,
         {{0x440B, 2}, {0x440F, 50}},
         {0x440F, 70},
         {{"Effect_Integration", "dialWidth", Shows::FlatDial, "0.7", "Effect_Integration", "WidthStudio", -1, "0.7"}},
         0x440F,
         {70}},
        {"R75 Live reverb width most negative",
         Window::R75Live,
         {{0x440B, 2}, {0x440F, 50}},
         {0x440F, kMostNegative},
         {{"Effect_Integration", "dialWidth", Shows::FlatDial, "0", "Effect_Integration", "WidthStudio", -1, "0"}},
         0x440F,
         {0}},
        {"R75 compressor ratio 0",
         Window::R75Live,
         {{0x4603, 40}},
         {0x4603, 0},
         {{"Compressor", "Ratio", Shows::PictureDial, "1.0:1", "Compressor", "Ratio", -1, "1"}},
         0x4603,
         {10}},
        {"R75 compressor threshold below the minimum",
         Window::R75Live,
         {{0x4602, -20}},
         {0x4602, -100},
         {{"Compressor", "Threshold", Shows::PictureDial, "-36dB", "Compressor", "Threshold", -1, "-36"}},
         0x4602,
         {-36}},
        {"R75 Live EQ IN 2 output gain in range",
         Window::R75Live,
         {{0x9B13, -5}},
         {0x9B13, -20},
         {{"EQ_IN2", "slider", Shows::Fader, "-20", "EQ_IN2", "GainOutput", -1, "-20"}},
         0x9B13,
         {-20}},
        // ---- R75 Easy page
        {"R75 Easy OTG IN gain above the maximum",
         Window::R75Easy,
         {{0x2704, 50}},
         {0x2704, 65535},
         {{"Input_OTGIN", "widgetLinkedVSlider", Shows::Fader, "0", "Input_OTGIN", "GAIN", -1, "0"}},
         0x2704,
         {99}},
        {"R75 Easy IN 1 gain above the maximum",
         Window::R75Easy,
         {{0x2104, 40}},
         {0x2104, 65535},
         {{"Input_IN1", "widgetVSlider", Shows::Fader, "+88", "Input_IN1", "GAIN", -1, "88"}},
         0x2104,
         {88}},
        {"R75 Easy HP gain above the maximum",
         Window::R75Easy,
         {{0x6403, 50}},
         {0x6403, 65535},
         {{"Output_HP", "widgetLinkedVSlider", Shows::Fader, "+9.0", "Output_HP", "GAIN", -1, "9"}},
         0x6403,
         {99}},
        // ---- R75 Pro page: the headphone fader and its equalizer's output slider, the equalizers
        {"R75 Pro HP gain above the maximum",
         Window::R75Pro,
         {{0x6403, 50}},
         {0x6403, 65535},
         {{"Output_HP", "widgetLinkedVSlider", Shows::Fader, "+9.0", "Output_HP", "GAIN", -1, "9"},
          {"EQ_HP", "slider_2", Shows::Fader, "+9.0", "EQ_HP", "GainOutput", -1, "9"}},
         0x6403,
         {99, 99}},
        {"R75 EQ IN 1 band gain above the maximum",
         Window::R75Pro,
         {{0x9103, 30}},
         {0x9103, 65535},
         {{"EQ_IN1", "", Shows::BandGain, "+12.0", "EQ_IN1", "Eq@1", 1, "12"}},
         0x9103,
         {120}},
        {"R75 EQ HP band gain most negative",
         Window::R75Pro,
         {{0xA103, 30}},
         {0xA103, kMostNegative},
         {{"EQ_HP", "", Shows::BandGain, "-12.0", "EQ_HP", "Eq@1", 1, "-12"}},
         0xA103,
         {-120}},
        {"R75 EQ IN 1 band type 99",
         Window::R75Pro,
         {{0x9102, 3}},
         {0x9102, 99},
         {{"EQ_IN1", "", Shows::BandType, "highpass", "EQ_IN1", "Eq@1", 0, "2"}},
         0x9102,
         {3},
         true},
        {"R75 EQ HP band type 0",
         Window::R75Pro,
         {{0xA102, 5}},
         {0xA102, 0},
         {{"EQ_HP", "", Shows::BandType, "highshelf", "EQ_HP", "Eq@1", 0, "4"}},
         0xA102,
         {5},
         true},
        {"R75 Pro EQ IN 1 output gain most negative",
         Window::R75Pro,
         {{0x9B12, -20}},
         {0x9B12, kMostNegative},
         {{"EQ_IN1", "slider", Shows::Fader, "-∞", "EQ_IN1", "GainOutput", -1, "-90"}},
         0x9B12,
         {-90}},
        {"R75 Pro EQ IN 2 output gain above the maximum",
         Window::R75Pro,
         {{0x9B13, -20}},
         {0x9B13, 65535},
         {{"EQ_IN2", "slider", Shows::Fader, "+12", "EQ_IN2", "GainOutput", -1, "12"}},
         0x9B13,
         {12}},
        {"R75 Pro EQ HP input gain in range",
         Window::R75Pro,
         {{0xAB14, -5}},
         {0xAB14, -20},
         {{"EQ_HP", "slider", Shows::Fader, "-20", "EQ_HP", "GainInput", -1, "-20"}},
         0xAB14,
         {-20}},
        {"R75 Pro EQ HP input gain below the minimum",
         Window::R75Pro,
         {{0xAB14, -20}},
         {0xAB14, -100},
         {{"EQ_HP", "slider", Shows::Fader, "-60", "EQ_HP", "GainInput", -1, "-60"}},
         0xAB14,
         {-60}},
        {"R75 Pro EQ HP input gain above the maximum",
         Window::R75Pro,
         {{0xAB14, -20}},
         {0xAB14, 65535},
         {{"EQ_HP", "slider", Shows::Fader, "0", "EQ_HP", "GainInput", -1, "0"}},
         0xAB14,
         {0}},
    };
    return list;
}

// A window's start: the equalizers' gains its device holds, and the sliders that show them.
struct StartRow
{
    const char* name;
    Window window;
    QList<Frame> atStart; // also what the next load sends, in this order
    QList<Watch> watches;
    // Reported once the window has started: the reverb of the type Studio, whose width is 0.7.
    QList<Frame> thenReported;
};

Watch slider(const char* dialog, const char* key, const char* value)
{
    return {dialog, "slider", Shows::Fader, value, dialog, key, -1, value};
}

const QList<StartRow>& startRows()
{
    static const QList<Watch> inputs = {slider("EQ_IN1", "GainOutput", "-20"), slider("EQ_IN2", "GainOutput", "-30")};
    static const QList<Watch> all = inputs + QList<Watch>{slider("EQ_HP", "GainInput", "-12")};
    static const QList<StartRow> list = {
        {"R75 Mobile", Window::R75Mobile, {{0x9B12, -20}, {0x9B13, -30}}, inputs, {{0x440B, 2}}},
        {"R75 Live", Window::R75Live, {{0x9B12, -20}, {0x9B13, -30}}, inputs, {{0x440B, 2}}},
        {"R75 Pro", Window::R75Pro, {{0x9B12, -20}, {0x9B13, -30}, {0xAB14, -12}}, all, {}},
        {"ZT40 Prof", Window::ZT40Prof, {{0x5B06, -20}, {0x5B0E, -30}, {0x6B11, -12}}, all, {{0x8601, 2}}},
        // No equalizers: the file alone.
        {"R75 Easy", Window::R75Easy, {}, {}, {}},
    };
    return list;
}

// The mode the device answers the authentication with, for the window's page.
// A window on its page.
class Rig : public PageRig
{
public:
    using PageRig::PageRig;

    Window kind() const { return page(); }

    // What a watched control shows; "?" when it is not found.
    QString shown(const Watch& watch) const
    {
        QWidget* host = object(watch.object);
        if (!host)
            return QStringLiteral("?");
        if (watch.shows == Shows::BandGain || watch.shows == Shows::BandType) {
            auto* eq = qobject_cast<EqualizerDialog*>(host);
            EqWidgetIem* band = eq ? eq->panel()->form().widgetController->items().at(0) : nullptr;
            if (!band)
                return QStringLiteral("?");
            if (watch.shows == Shows::BandGain)
                return band->findChild<DialS1M5*>(QStringLiteral("dialGain"))->valueText();
            return band->findChild<ComboBoxS1M3*>(QStringLiteral("comboBoxType"))->currentText();
        }
        QWidget* control = host->findChild<QWidget*>(QString::fromLatin1(watch.child));
        if (!control)
            return QStringLiteral("?");
        switch (watch.shows) {
        case Shows::Fader:
            return control->findChild<QLineEdit*>()->text();
        case Shows::ZoneDial:
            return static_cast<DialS1M6*>(control)->valueText();
        case Shows::PictureDial:
            return static_cast<DialS1M5*>(control)->valueText();
        case Shows::FlatDial:
            return QString::number(double(static_cast<DialS1M1*>(control)->getValue()), 'g', 6);
        case Shows::Label:
            return static_cast<QLabel*>(control)->text();
        default:
            return QStringLiteral("?");
        }
    }
};

// One value of the bound workspace as the file on disk holds it, as auto-save wrote it.
QString storedOnDisk(const QString& group, const QString& key, int field)
{
    const WorkspaceFileReader file = boundFileAsWritten();
    if (!file.isValid())
        return QStringLiteral("unreadable");
    const QString value = file.value(group + QLatin1Char('/') + key).toString();
    return field < 0 ? value : value.section(QLatin1Char('|'), field, field);
}

} // namespace

class TstReportsHeldToRange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(MainWindowFixture::prepareProcess()); }

    void cleanupTestCase() { mRig.reset(); }

    void shownStoredAndSentAgree_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < rows().size(); ++i)
            QTest::newRow(rows().at(i).name) << i;
    }

    void shownStoredAndSentAgree()
    {
        QFETCH(int, row);
        const Row& r = rows().at(row);
        Rig& rig = rigFor(r.window);
        QVERIFY(rig.window);

        const auto state = [&rig](const Watch& w) {
            return QStringLiteral("%1: shown %2, stored %3")
                .arg(QLatin1String(w.object), rig.shown(w),
                     storedOnDisk(QLatin1String(w.group), QLatin1String(w.key), w.field));
        };

        QStringList expected;
        for (const Watch& w : r.watches)
            expected.append(QStringLiteral("%1: shown %2, stored %3")
                                .arg(QLatin1String(w.object), QString::fromUtf8(w.shown), QLatin1String(w.stored)));

        // The row's own starting value: away from where the report should leave the control,
        // so that a report dropped shows as a failure of this row; or, for a report that
        // names no valid choice, the value it must keep.
        QVERIFY(rig.deviceChanges(r.before));
        for (int i = 0; i < r.watches.size(); ++i) {
            const Watch& w = r.watches.at(i);
            const QString start = state(w);
            if (r.keeps)
                QCOMPARE(start, expected.at(i));
            else
                QVERIFY2(!start.contains(QStringLiteral("shown %1,").arg(QString::fromUtf8(w.shown))) &&
                             !start.endsWith(QStringLiteral("stored %1").arg(QLatin1String(w.stored))),
                         qPrintable(start));
        }

        QVERIFY(rig.deviceChanges({r.report}));
        QStringList actual;
        for (const Watch& w : r.watches)
            actual.append(state(w));
        QCOMPARE(actual, expected);

        rig.device->clearWrittenReports();
        QVERIFY(rig.loadAgain());
        QList<qint32> sent;
        for (const Frame& f : rig.writtenUpToMarker())
            if (f.address == r.sentAddress)
                sent.append(f.value);
        QCOMPARE(sent, r.sent);
    }

    // A window's start and the next load. The equalizers' gains the device reports at the
    // start (the first load of a page's workspace does not reach the dialogs, so the device
    // keeps its gains and reports them): the dialogs show them, the workspace file keeps
    // them, and the next load sends them back unchanged. Every number in the file is kept as
    // its control shows it (0.7, not the nearest float's 0.699999988079071), and the next
    // load leaves every key of the file as it was. A band that has no type yet is no refused
    // value: nothing is logged as one. The same when the window asked twice for
    // authentication before it took an answer (a slow device, a loaded machine) and the
    // device answers both requests: the page is opened once, and its workspace loaded once.
    void windowStart_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("askedTwice");
        for (int i = 0; i < startRows().size(); ++i) {
            const StartRow& r = startRows().at(i);
            QTest::newRow(r.name) << i << false;
            if (!r.watches.isEmpty())
                QTest::addRow("%s, asked twice", r.name) << i << true;
        }
    }

    void windowStart()
    {
        QFETCH(int, row);
        QFETCH(bool, askedTwice);
        const StartRow& r = startRows().at(row);
        LogCapture log;
        Rig& rig = rigFor(r.window, true, r.atStart, askedTwice);
        QVERIFY(rig.window);

        QStringList actual;
        QStringList expected;
        for (const Watch& w : r.watches) {
            actual.append(QStringLiteral("%1: shown %2, stored %3")
                              .arg(QLatin1String(w.object), rig.shown(w),
                                   storedOnDisk(QLatin1String(w.group), QLatin1String(w.key), w.field)));
            expected.append(QStringLiteral("%1: shown %2, stored %3")
                                .arg(QLatin1String(w.object), QString::fromUtf8(w.shown), QLatin1String(w.stored)));
        }
        QCOMPARE(actual, expected);
        // One state request: the page was selected once.
        QCOMPARE(MainWindowFixture::countAddress(rig.device, rig.needSyncAddress()), 1);

        // The file after the start, and after the next load, which also writes the first-use
        // values of the dialogs (the start's load does not reach them).
        QVERIFY(rig.deviceChanges(r.thenReported));
        const WorkspaceFileReader started = boundFileAsWritten();
        QVERIFY(started.isValid());

        rig.device->clearWrittenReports();
        QVERIFY(rig.loadAgain());
        const QList<Frame> written = rig.writtenUpToMarker();
        QList<Frame> sent;
        for (const Frame& f : written)
            for (const Frame& a : r.atStart)
                if (f.address == a.address)
                    sent.append(f);
        QCOMPARE(sent, r.atStart);

        const WorkspaceFileReader loaded = boundFileAsWritten();
        QVERIFY(loaded.isValid());
        // What the start wrote, the load kept; and no number carries more than the six
        // significant digits a control shows.
        QStringList faults;
        for (const QString& key : started.keys())
            if (started.value(key) != loaded.value(key))
                faults.append(QStringLiteral("%1 changed: %2 -> %3")
                                  .arg(key, started.value(key).toString(), loaded.value(key).toString()));
        for (const QString& key : loaded.keys()) {
            const QString text = loaded.value(key).toString();
            bool number = false;
            const double value = text.toDouble(&number);
            if (number && value != std::floor(value) && QString::number(value, 'g', 6).toDouble() != value)
                faults.append(QStringLiteral("%1 not as shown: %2").arg(key, text));
        }
        QCOMPARE(faults.join(QLatin1String("; ")), QString());

        QStringList refused;
        for (const QString& message : log.warnings())
            if (message.contains(QLatin1String("names no filter type")))
                refused.append(message);
        QCOMPARE(refused, QStringList());
    }

    // A band type that names no filter type is logged once per band and value, however
    // often the device reports it.
    void unknownBandTypeLoggedOnce()
    {
        Rig& rig = rigFor(Window::ZT40Prof);
        QVERIFY(rig.window);
        LogCapture log;
        QVERIFY(rig.deviceChanges({{0x5102, 99}, {0x5102, 99}, {0x5102, 0}, {0x5102, 99}, {0x5102, 0}}));
        QStringList refused;
        for (const QString& message : log.warnings())
            if (message.contains(QLatin1String("names no filter type")))
                refused.append(message);
        QCOMPARE(refused.size(), 2);
        QVERIFY2(refused.at(0).contains(QLatin1String("EQ_IN1")) && refused.at(0).contains(QLatin1String("98")),
                 qPrintable(refused.at(0)));
        QVERIFY2(refused.at(1).contains(QLatin1String("-1")), qPrintable(refused.at(1)));
    }

private:
    // The rig of a window kind, kept from row to row while the kind stays the same; or a new
    // one, on a device that holds the given values when the window starts (and answers its
    // first two authentication requests once both have gone out, when askedTwice).
    Rig& rigFor(Window window, bool fresh = false, const QList<Frame>& atStart = {}, bool askedTwice = false)
    {
        if (!mRig || mRig->kind() != window || fresh) {
            mRig.reset();
            PageRig::freshWorld(window);
            mRig = std::make_unique<Rig>(window);
            for (const Frame& f : atStart)
                mRig->device->setRegister(f.address, f.value);
            if (!(askedTwice ? mRig->openAskedTwice() : mRig->open()))
                mRig->window.reset();
        }
        return *mRig;
    }

    std::unique_ptr<Rig> mRig;
};

DECKHAND_TEST_MAIN(TstReportsHeldToRange)
#include "tst_ReportsHeldToRange.moc"
