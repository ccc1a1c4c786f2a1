/*
 * Turns control changes of the ZT40 into 16-byte reports by table lookup. A slot receives an
 * object name, an attribute and a value as text, picks the table of its group and passes the
 * resulting address and value pairs to DeviceType1, which queues one report per pair in list
 * order. Mixer and equalizer changes have their frames computed from a base address and lists of
 * buses, channels or parameters instead of one row per control. The tables are constant once
 * built, so the slots share no changing state and may be called in any order, on the thread the
 * object lives in.
 */
#include "device/DeviceZT40.h"

#include "device/AttributeMap.h"

namespace zt40 {
namespace {

using C = AttributeMap::Conversion;
using Choices = QList<AttributeMap::Choice>;
using Row = AttributeMap::Row;

// The numbers the device knows the audio sources by. Outputs and loopbacks share this list, so a
// changed number affects both; "IN 1+2" is an entry of its own (6), not a combination of 4 and 5.
const Choices& sources()
{
    // A static local is built at the first call and then kept, so the returned reference stays
    // valid and no table depends on the initialization order of other files. The other tables here
    // are built the same way.
    static const Choices table = {
        {"Mix A", 1},        {"Mix B", 2},         {"Mix C", 3},         {"IN 1", 4},
        {"IN 2", 5},         {"IN 1+2", 6},        {"OTG IN", 7},        {"FX", 8},
        {"Playback 1/2", 9}, {"Playback 3/4", 10}, {"Playback 5/6", 11}, {"Playback 7/8", 12},
    };
    return table;
}

// Left sides have odd numbers and the matching right side is one higher, as with "Mixer_PB12L" 9
// and "Mixer_PB12R" 10. The numbers 3 and 4 are not used, so a position in this list is not a
// channel number.
const Choices& mixerChannels()
{
    static const Choices table = {
        {"Mixer_IN12L", 1},  {"Mixer_IN12R", 2},  {"Mixer_OTGINL", 5}, {"Mixer_OTGINR", 6}, {"Mixer_FXL", 7},
        {"Mixer_FXR", 8},    {"Mixer_PB12L", 9},  {"Mixer_PB12R", 10}, {"Mixer_PB34L", 11}, {"Mixer_PB34R", 12},
        {"Mixer_PB56L", 13}, {"Mixer_PB56R", 14}, {"Mixer_PB78L", 15}, {"Mixer_PB78R", 16},
    };
    return table;
}

// A right-side parameter lies 8 above its left twin: "LGain" is 3 and "RGain" is 11. The same
// distance separates the two inputs in equalizerGlobalMap().
const Choices& eqParameters()
{
    static const Choices table = {
        {"LSwitch", 1}, {"LType", 2},  {"LGain", 3},  {"LFreq", 4},  {"LQ", 5},
        {"RSwitch", 9}, {"RType", 10}, {"RGain", 11}, {"RFreq", 12}, {"RQ", 13},
    };
    return table;
}

// One row per object of a table whose columns are attributes: (attribute, address, conversion).
struct Column
{
    const char* attribute;
    int address;
    C conversion;
};

// Builds one single-frame row per column, in the order given. An attribute that must write two
// registers does not fit this shape and is added as a separate row, as "MUTE" is in outputMap().
QList<Row> objectRows(const char* object, std::initializer_list<Column> columns)
{
    QList<Row> rows;
    for (const Column& column : columns) {
        Row row{{object}, column.attribute, {{column.address, column.conversion}}};
        // A Choice column built here is given the audio source list and no other. An attribute
        // with different texts needs a row with its own list, as "Brightness" and "ReverbType"
        // have.
        if (column.conversion == C::Choice) {
            row.choices = sources();
            row.otherChoice = -1;
        }
        rows.append(row);
    }
    return rows;
}

// These addresses share block 0x11 with headMap(): 0x1101, 0x1109 and 0x110B are taken here,
// between those used there. Check both tables before giving a new attribute an address in this
// block.
const AttributeMap& systemMap()
{
    static const AttributeMap map = {
        {{"MainWindow"}, "Auth", {{0x1101, C::Int}}},
        {{"MainWindow"}, "HeartBeat", {{0x110B, C::Int}}},
        {{"MainWindow"}, "NeedSync", {{0x1109, C::Int}}},
    };
    return map;
}

const AttributeMap& headMap()
{
    // Has to stand before the map, whose rows copy it while they are being built.
    static const QStringList device = {"SettingsDevice"};
    static const AttributeMap map = {
        {{"WorkspaceDownload"}, "Clicked", {{0x1105, C::Int}}},
        {device, "Brightness", {{0x1102, C::Choice}}, {{"Dim", 0}, {"Normal", 1}, {"Bright", 2}}},
        {device,
         "FirmwareSelected",
         {{0x1107, C::Choice}},
         {{"Mobile mode", 1}, {"Live streaming mode", 2}, {"Pro audio mode", 3}}},
        {device, "RestoreDefault", {{0x110C, C::Int}}},
        {device, "Sa_vu_style", {{0x1103, C::Int}}},
        {device, "Sa_auto_power", {{0x1104, C::Int}}},
        {device, "Sa_volume_memory", {{0x110E, C::Int}}},
        {device, "Sa_PEQ_memory", {{0x110F, C::Int}}},
        {device, "Sa_double_click", {{0x1110, C::Int}}},
        {device, "Sa_long_press_top_button", {{0x1111, C::Int}}},
        {device, "Sa_long_press_bottom_button", {{0x1112, C::Int}}},
        {device, "Sa_device_language", {{0x1113, C::Int}}},
        {{"SettingsAbout"}, "UpdateFirmware", {{0x110D, C::Int}}},
        {{"Workspace"}, "LoadSettings", {{0x1108, C::Int}}},
    };
    return map;
}

// The high byte picks the input (0x21 IN1, 0x22 IN2, 0x23 OTG IN) and the low byte the parameter,
// which keeps its number across inputs: GAIN is 05 in 0x2105, 0x2205 and 0x2305. Only IN2 has a
// "MIC" row, at 06.
const AttributeMap& inputMap()
{
    static const AttributeMap map = {
        {{"Input_IN1"}, "MUTE", {{0x2101, C::Int}}},
        {{"Input_IN1"}, "48V", {{0x2102, C::Int}}},
        {{"Input_IN1"}, "INST", {{0x2103, C::Int}}},
        {{"Input_IN1"}, "GAIN", {{0x2105, C::Int}}},
        {{"Input_IN1"}, "ANTI", {{0x2109, C::Int}}},
        {{"Input_IN2"}, "MUTE", {{0x2201, C::Int}}},
        {{"Input_IN2"}, "48V", {{0x2202, C::Int}}},
        {{"Input_IN2"}, "INST", {{0x2203, C::Int}}},
        {{"Input_IN2"}, "GAIN", {{0x2205, C::Int}}},
        {{"Input_IN2"}, "MIC", {{0x2206, C::Choice}}, {{"XLR", 1}, {"MicHP", 2}}},
        {{"Input_IN2"}, "ANTI", {{0x2209, C::Int}}},
        {{"Input_OTGIN"}, "MUTE", {{0x2301, C::Int}}},
        {{"Input_OTGIN"}, "GAIN", {{0x2305, C::Int}}},
        {{"Input_OTGIN"}, "ANTI", {{0x2309, C::Int}}},
    };
    return map;
}

const AttributeMap& effectMap()
{
    // The effects page names the reverb types in mixed case; both spellings are accepted.
    static const QStringList integration = {"Effect_Integration"};
    // "BPM" and "BMPLineEdit" are separate keys with separate registers, 0x8505 and 0x8506, so
    // neither spelling can stand in for the other. "Width" is the one row that goes through X100.
    static const AttributeMap map = {
        {integration, "Input1Dial", {{0x8105, C::Int}}},
        {integration, "Input2Dial", {{0x8205, C::Int}}},
        {integration, "Input1Level", {{0x8101, C::Int}}},
        {integration, "Input2Level", {{0x8201, C::Int}}},
        {integration, "MuteFX", {{0x8303, C::Int}}},
        {integration, "SliderFx", {{0x8301, C::Int}}},
        {integration, "ProcessMode", {{0x8304, C::Int}}},
        {integration, "Delay", {{0x8502, C::Int}}},
        {integration, "Unit", {{0x8503, C::Int}}},
        {integration, "Time", {{0x8504, C::Int}}},
        {integration, "BPM", {{0x8505, C::Int}}},
        {integration, "BMPLineEdit", {{0x8506, C::Int}}},
        {integration, "Feedback", {{0x8507, C::Int}}},
        {integration, "Channel", {{0x8508, C::Int}}},
        {integration,
         "ReverbType",
         {{0x8601, C::Choice}},
         {{"Bypass", 1}, {"STUDIO", 2}, {"LIVE", 3}, {"HALL", 4}, {"Studio", 2}, {"Live", 3}, {"Hall", 4}}},
        {integration, "Room", {{0x8602, C::Int}}},
        {integration, "DryWet", {{0x8603, C::Int}}},
        {integration, "Decay", {{0x8604, C::Int}}},
        {integration, "Width", {{0x8605, C::X100}}},
    };
    return map;
}

const AttributeMap& loopbackMap()
{
    // The lambda runs once, at the first call, so the loop below is not repeated for each control
    // change.
    static const AttributeMap map = [] {
        QList<Row> rows;
        // Each stereo loopback takes two neighbouring groups, left then right, which is why the
        // group numbers step by two.
        const struct
        {
            const char* object;
            int group;
        } loopbacks[] = {{"Loopback_LB12", 1}, {"Loopback_LB34", 3}, {"Loopback_LB56", 5}, {"Loopback_LB78", 7}};
        for (const auto& loopback : loopbacks) {
            // The group goes into bits 8 to 11. For "Loopback_LB34", group 3 gives left 0x9300 and
            // right 0x9400, so its gains are at 0x9303 and 0x9403. The highest right group is 8,
            // which still fits the four bits and leaves the block digit 9 intact.
            const int left = 0x9000 | (loopback.group << 8);
            const int right = 0x9000 | ((loopback.group + 1) << 8);
            // The source is chosen once for the pair and is written to the left group only.
            rows += objectRows(loopback.object, {{"AudioSource", left | 0x02, C::Choice},
                                                 {"GAINLeft", left | 0x03, C::Lin},
                                                 {"GAINRight", right | 0x03, C::Lin}});
        }
        return AttributeMap(rows);
    }();
    return map;
}

const AttributeMap& outputMap()
{
    static const AttributeMap map = [] {
        QList<Row> rows;
        const struct
        {
            const char* object;
            int group;
        } outputs[] = {{"Output_HP", 1}, {"Output_OTGOUT", 3}};
        for (const auto& output : outputs) {
            // Same layout as the loopbacks, in block 3: "Output_OTGOUT" with group 3 gets left
            // 0x3300 and right 0x3400.
            const int left = 0x3000 | (output.group << 8);
            const int right = 0x3000 | ((output.group + 1) << 8);
            // The faders move in half-dB steps; the device takes whole dB, so a gain such
            // as "-20.5" goes out truncated toward zero (-20), as the equalizer's output
            // gain on the same registers does.
            rows += objectRows(output.object, {{"AudioSource", left | 0x02, C::Choice},
                                               {"GAINLeft", left | 0x03, C::Trunc},
                                               {"GAINRight", right | 0x03, C::Trunc}});
            // One "MUTE" change sends two frames with the same conversion, left first, while the
            // two rows after it let either side be muted alone through the same registers.
            rows.append({{output.object}, "MUTE", {{left | 0x04, C::Int}, {right | 0x04, C::Int}}});
            rows += objectRows(output.object, {{"MUTELeft", left | 0x04, C::Int}, {"MUTERight", right | 0x04, C::Int}});
        }
        // The headphone strip names its mute "Mute"; it silences both sides like "MUTE".
        rows.append({{"Output_HP"}, "Mute", {{0x3104, C::Int}, {0x3204, C::Int}}});
        return AttributeMap(rows);
    }();
    return map;
}

// Holds the settings that belong to a whole equalizer. The inputs share group 0x5B, with IN2 lying
// 8 above IN1: the switches are 0x5B07 and 0x5B0F, the gains 0x5B06 and 0x5B0E. The registers
// 0x3103 and 0x3203 also appear in outputMap(), so their conversion has to be changed in both
// tables together.
const AttributeMap& equalizerGlobalMap()
{
    // The headphone equalizer's output gain is the headphone output gain, both sides.
    static const AttributeMap map = {
        {{"EQ_HP"}, "Switch", {{0x6B07, C::Int}}},
        {{"EQ_HP"}, "GainInputLeft", {{0x6B11, C::Int}}},
        {{"EQ_HP"}, "GainOutputLeft", {{0x3103, C::Trunc}, {0x3203, C::Trunc}}},
        {{"EQ_IN1"}, "Switch", {{0x5B07, C::Int}}},
        {{"EQ_IN1"}, "Gain", {{0x5B06, C::Int}}},
        {{"EQ_IN2"}, "Switch", {{0x5B0F, C::Int}}},
        {{"EQ_IN2"}, "Gain", {{0x5B0E, C::Int}}},
    };
    return map;
}

// Compressors and expanders have the same eight parameters and differ only in the block, so
// "Ratio" of "Compressor_IN2" is 0x7400 | 0x03 = 0x7403. "Switch" goes through Not and "Ratio"
// through X10; the other columns use Int.
const AttributeMap& dynamicsMap()
{
    static const AttributeMap map = [] {
        QList<Row> rows;
        const struct
        {
            const char* object;
            int block;
        } units[] = {
            {"Compressor_IN1", 0x7300}, {"Compressor_IN2", 0x7400}, {"Expander_IN1", 0x7500}, {"Expander_IN2", 0x7600}};
        for (const auto& unit : units) {
            rows += objectRows(unit.object, {{"Switch", unit.block | 0x01, C::Not},
                                             {"Threshold", unit.block | 0x02, C::Int},
                                             {"Ratio", unit.block | 0x03, C::X10},
                                             {"Attack", unit.block | 0x04, C::Int},
                                             {"Release", unit.block | 0x05, C::Int},
                                             {"Gain", unit.block | 0x06, C::Int},
                                             {"GainAuto", unit.block | 0x07, C::Int},
                                             {"Mix", unit.block | 0x08, C::Int}});
        }
        return AttributeMap(rows);
    }();
    return map;
}

// Groups 0x71 and 0x72 lie just below the dynamics units, which begin at 0x73. Unlike theirs,
// these switches go through Int.
const AttributeMap& denoiseMap()
{
    static const AttributeMap map = {
        {{"Denoise_IN1"}, "NoiseReduction", {{0x7102, C::Int}}},
        {{"Denoise_IN1"}, "Switch", {{0x7103, C::Int}}},
        {{"Denoise_IN2"}, "NoiseReduction", {{0x7202, C::Int}}},
        {{"Denoise_IN2"}, "Switch", {{0x7203, C::Int}}},
    };
    return map;
}

// The rows stay in group 0x77 except the switch for IN2, which has the parameter number of the IN1
// switch in the next group: 0x7707 and 0x7807.
const AttributeMap& duckingMap()
{
    static const AttributeMap map = {
        {{"Ducking"}, "Threshold", {{0x7701, C::Int}}},        {{"Ducking"}, "Attack", {{0x7702, C::Int}}},
        {{"Ducking"}, "Reduction", {{0x7703, C::Int}}},        {{"Ducking"}, "Release", {{0x7704, C::Int}}},
        {{"Ducking"}, "MapIN1", {{0x7705, C::Int}}},           {{"Ducking"}, "MapIN2", {{0x7706, C::Int}}},
        {{"Ducking"}, "DuckingSwitchIN1", {{0x7707, C::Int}}}, {{"Ducking"}, "DuckingSwitchIN2", {{0x7807, C::Int}}},
    };
    return map;
}

} // namespace
} // namespace zt40

DeviceZT40::DeviceZT40(QObject* parent) : DeviceType1(parent)
{
    setVidPid(0x152A, 0x875C);
    // Kept as text; as a number it would exceed 32 bits, so code that converts it needs a 64-bit
    // type.
    mFirmwareVersionThreshold = QStringLiteral("7402333622");
}

// The base destructor calls stopThreads() once more, so that function has to tolerate a second
// call.
DeviceZT40::~DeviceZT40()
{
    // The reader calls into this object: it ends before any part of the object goes.
    stopThreads();
}

void DeviceZT40::in_fieldSystem_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(zt40::systemMap(), objectName, attribute, value);
}

// For "SettingsDevice", "Brightness", "Normal" the row gives address 0x1102 and value 1. The
// queued report is then 00 22 33 20 01 01 11 02 00 00 00 01 00 00 66 77 in hexadecimal.
void DeviceZT40::in_fieldHead_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(zt40::headMap(), objectName, attribute, value);
}

void DeviceZT40::in_fieldInput_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(zt40::inputMap(), objectName, attribute, value);
}

void DeviceZT40::in_fieldMixer_attributeChanged(QString objectName, QString attribute, QString value)
{
    // The frames are computed from base 0x4000, a bus and a channel number, so a new bus needs
    // only an entry here. Bus numbers step by two, as the left groups of the outputs do.
    static const QList<AttributeMap::Bus> buses = {{"MixA", 0x1}, {"MixB", 0x3}, {"MixC", 0x5}, {"MixD", 0x7}};
    sendAttribute(attribute,
                  AttributeMap::mixerFrames(0x4000, buses, zt40::mixerChannels(), objectName, attribute, value));
}

void DeviceZT40::in_fieldEffect_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(zt40::effectMap(), objectName, attribute, value);
}

void DeviceZT40::in_fieldLoopback_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(zt40::loopbackMap(), objectName, attribute, value);
}

void DeviceZT40::in_fieldOutput_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(zt40::outputMap(), objectName, attribute, value);
}

void DeviceZT40::in_Equalizer_attributeChanged(QString objectName, QString attribute, QString value)
{
    // Both inputs use base 0x5000 and are told apart by the side letter alone, L for IN1 and R for
    // IN2. The headphones have base 0x6000 to themselves and use both sides.
    static const QList<AttributeMap::Equalizer> equalizers = {
        {"EQ_HP", 0x6000, "LR"},
        {"EQ_IN1", 0x5000, "L"},
        {"EQ_IN2", 0x5000, "R"},
    };
    sendAttribute(attribute, AttributeMap::equalizerFrames(zt40::equalizerGlobalMap(), equalizers, zt40::eqParameters(),
                                                           objectName, attribute, value));
}

void DeviceZT40::in_Compressor_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(zt40::dynamicsMap(), objectName, attribute, value);
}

// Uses the compressor's table, since the object name already selects the block: "Expander_IN1"
// leads to 0x75xx.
void DeviceZT40::in_Expander_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(zt40::dynamicsMap(), objectName, attribute, value);
}

void DeviceZT40::in_Denoise_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(zt40::denoiseMap(), objectName, attribute, value);
}

void DeviceZT40::in_Ducking_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(zt40::duckingMap(), objectName, attribute, value);
}
