/*
 * Holds the address map of one device model and connects it to the attribute slots. Each slot
 * takes an object name, an attribute and a value text, and belongs to one area of the program with
 * a table of its own. Most slots pass their table to sendMapped; the mixer and equalizer slots
 * compute the frames through AttributeMap first and pass them to sendAttribute. The tables are
 * function-local constants that hold no state of a device object, so supporting another control
 * usually means adding a row, not code.
 */
#include "device/DeviceR75.h"

#include "device/AttributeMap.h"

namespace r75 {
namespace {

using C = AttributeMap::Conversion;
using Choices = QList<AttributeMap::Choice>;

// Source names and their numbers, shared by the source rows of the loopback and output tables. The
// text must match exactly, blanks included; "IN 1+2" is an entry of its own, 8, and is not worked
// out from "IN 1" and "IN 2".
const Choices& sources()
{
    static const Choices table = {
        {"Mix A", 1},          {"Mix B", 2},         {"Mix C", 3},         {"Mix D", 4},         {"Mix E", 5},
        {"IN 1", 6},           {"IN 2", 7},          {"IN 1+2", 8},        {"AUX", 9},           {"BT", 10},
        {"OTG IN", 11},        {"Playback 1/2", 12}, {"Playback 3/4", 13}, {"Playback 5/6", 14}, {"Playback 7/8", 15},
        {"Playback 9/10", 16}, {"FX", 17},
    };
    return table;
}

// The keys are a strip's object name plus "L" or "R", as mixerFrames builds them: "Mixer_AUX"
// becomes "Mixer_AUXL", 11, or "Mixer_AUXR", 12. The numbers go into the low bits of the address
// and do not follow the playback order: PB910 comes after BT, at 17 and 18.
const Choices& mixerChannels()
{
    static const Choices table = {
        {"Mixer_PB12L", 1}, {"Mixer_PB12R", 2},   {"Mixer_PB34L", 3},   {"Mixer_PB34R", 4},   {"Mixer_PB56L", 5},
        {"Mixer_PB56R", 6}, {"Mixer_PB78L", 7},   {"Mixer_PB78R", 8},   {"Mixer_IN12L", 9},   {"Mixer_IN12R", 10},
        {"Mixer_AUXL", 11}, {"Mixer_AUXR", 12},   {"Mixer_OTGINL", 13}, {"Mixer_OTGINR", 14}, {"Mixer_BTL", 15},
        {"Mixer_BTR", 16},  {"Mixer_PB910L", 17}, {"Mixer_PB910R", 18}, {"Mixer_FXL", 19},    {"Mixer_FXR", 20},
    };
    return table;
}

// The keys are a side letter plus a band attribute. The ten entries cover both sides of the five
// attributes that eqBandFrames accepts; a new band attribute needs an entry here for each side,
// since a missing one would yield parameter 0.
const Choices& eqParameters()
{
    static const Choices table = {
        {"LSwitch", 1}, {"LType", 2}, {"LGain", 3}, {"LFreq", 4}, {"LQ", 5},
        {"RSwitch", 6}, {"RType", 7}, {"RGain", 8}, {"RFreq", 9}, {"RQ", 10},
    };
    return table;
}

// Builds the "AudioSource" row of one object. The final -1 is the fallback, so a text that sources
// does not list is sent as -1 instead of being dropped: "BT" sends 10, an unlisted name -1.
AttributeMap::Row sourceRow(const char* object, int address)
{
    return {{object}, "AudioSource", {{address, C::Choice}}, sources(), -1};
}

const AttributeMap& systemMap()
{
    // Built on the first call and kept from then on; C++ guarantees that this happens once even if
    // threads race for it. Later calls only read the table. The other tables here work the same
    // way.
    static const AttributeMap map = {
        {{"MainWindow"}, "Auth", {{0x1101, C::Int}}},
        {{"MainWindow"}, "HeartBeat", {{0x1124, C::Int}}},
        {{"MainWindow"}, "NeedSync", {{0x1126, C::Int}}},
    };
    return map;
}

const AttributeMap& headMap()
{
    static const AttributeMap map = {
        {{"WorkspaceDownload"}, "Clicked", {{0x1105, C::Int}}},
    };
    return map;
}

const AttributeMap& inputMap()
{
    // The gain rows differ by input: IN1 and IN2 send the integer as it is, AUX converts decibels
    // on the boost scale, and BT and OTGIN on the unity scale. "MIC" has no fallback, so "Mic35"
    // sends 2 to 0x2102 and an unlisted name sends nothing.
    static const AttributeMap map = {
        {{"Input_IN1"}, "MIC", {{0x2102, C::Choice}}, {{"Mic1", 1}, {"Mic35", 2}, {"MicHP", 3}}},
        {{"Input_IN1"}, "48V", {{0x2103, C::Int}}},
        {{"Input_IN1"}, "GAIN", {{0x2104, C::Int}}},
        {{"Input_IN1"}, "MUTE", {{0x2105, C::Int}}},
        {{"Input_IN1"}, "ANTI", {{0x210A, C::Int}}},
        {{"Input_IN2"}, "48V", {{0x2203, C::Int}}},
        {{"Input_IN2"}, "GAIN", {{0x2204, C::Int}}},
        {{"Input_IN2"}, "MUTE", {{0x2205, C::Int}}},
        {{"Input_IN2"}, "ANTI", {{0x220A, C::Int}}},
        {{"Input_AUX"}, "GAIN", {{0x2304, C::Boost}}},
        {{"Input_AUX"}, "MUTE", {{0x2305, C::Int}}},
        {{"Input_AUX"}, "ANTI", {{0x230A, C::Int}}},
        {{"Input_BT"}, "GAIN", {{0x2504, C::Unity}}},
        {{"Input_BT"}, "MUTE", {{0x2505, C::Int}}},
        {{"Input_BT"}, "ANTI", {{0x250A, C::Int}}},
        {{"Input_OTGIN"}, "GAIN", {{0x2704, C::Unity}}},
        {{"Input_OTGIN"}, "MUTE", {{0x2705, C::Int}}},
        {{"Input_OTGIN"}, "ANTI", {{0x270A, C::Int}}},
    };
    return map;
}

const AttributeMap& effectMap()
{
    // These lists let one row serve several objects: a reverb row matches both
    // "Effect_Integration" and "Effect_Reverb". They are declared before the map because its rows
    // are built from them.
    static const QStringList integration = {"Effect_Integration"};
    static const QStringList nc = {"Effect_Integration", "Effect_NC"};
    static const QStringList reverb = {"Effect_Integration", "Effect_Reverb"};
    static const QStringList easyNc = {"Effect_NC"};
    // Several wordings lead to the same value: "NoiseReductionType" with "Bypass" and "NCType"
    // with "OFF" both send 0 to 0x4407, and "ReverbType" takes "STUDIO" and "STU" as 2. "Width" is
    // a fraction sent in hundredths, so "0.25" becomes 25.
    static const AttributeMap map = {
        {integration, "Input1Level", {{0x4401, C::Int}}},
        {integration, "Input2Level", {{0x4402, C::Int}}},
        {integration, "AuxLevel", {{0x4403, C::Int}}},
        {integration, "BluetoothLevel", {{0x4404, C::Int}}},
        {integration, "OtgLevel", {{0x4405, C::Int}}},
        {nc, "NoiseReduction", {{0x4406, C::Int}}},
        {nc, "NoiseReductionType", {{0x4407, C::Choice}}, {{"Bypass", 0}, {"NC1", 15}, {"NC2", 30}, {"NC3", 45}}},
        // The Easy page's effect strip names its noise-cancelling choice in its own words.
        {easyNc, "NCType", {{0x4407, C::Choice}}, {{"OFF", 0}, {"NC1", 15}, {"NC2", 30}, {"NC3", 45}}},
        {reverb, "DryWet", {{0x4408, C::Int}}},
        {reverb, "Room", {{0x4409, C::Int}}},
        {reverb, "Decay", {{0x440A, C::Int}}},
        {reverb, "ReverbType", {{0x440B, C::Choice}}, {{"Bypass", 1}, {"STUDIO", 2}, {"LIVE", 3}, {"HALL", 4}, {"OFF", 1}, {"STU", 2}}},
        {integration, "MuteFX", {{0x440C, C::Int}}},
        {reverb, "Width", {{0x440F, C::X100}}},
    };
    return map;
}

const AttributeMap& loopbackMap()
{
    // The LB objects and Loopback_A and Loopback_B share gain addresses but not units. For 0x5103,
    // Loopback_LB12 supplies decibels that are converted to linear gain, while Loopback_A supplies
    // the integer to send unchanged. The right side lies 0x100 above the left; "MUTE" writes the
    // left address first, then the right, with the same value.
    static const AttributeMap map = {
        sourceRow("Loopback_LB12", 0x5102),
        {{"Loopback_LB12"}, "GAINLeft", {{0x5103, C::Lin}}},
        {{"Loopback_LB12"}, "GAINRight", {{0x5203, C::Lin}}},
        sourceRow("Loopback_LB34", 0x5302),
        {{"Loopback_LB34"}, "GAINLeft", {{0x5303, C::Lin}}},
        {{"Loopback_LB34"}, "GAINRight", {{0x5403, C::Lin}}},
        sourceRow("Loopback_LB56", 0x5502),
        {{"Loopback_LB56"}, "GAINLeft", {{0x5503, C::Lin}}},
        {{"Loopback_LB56"}, "GAINRight", {{0x5603, C::Lin}}},
        sourceRow("Loopback_LB78", 0x5702),
        {{"Loopback_LB78"}, "GAINLeft", {{0x5703, C::Lin}}},
        {{"Loopback_LB78"}, "GAINRight", {{0x5803, C::Lin}}},
        {{"Loopback_A"}, "GAINLeft", {{0x5103, C::Int}}},
        {{"Loopback_A"}, "GAINRight", {{0x5203, C::Int}}},
        {{"Loopback_A"}, "MUTE", {{0x5104, C::Int}, {0x5204, C::Int}}},
        {{"Loopback_B"}, "GAINLeft", {{0x5303, C::Int}}},
        {{"Loopback_B"}, "GAINRight", {{0x5403, C::Int}}},
        {{"Loopback_B"}, "MUTE", {{0x5304, C::Int}, {0x5404, C::Int}}},
    };
    return map;
}

const AttributeMap& outputMap()
{
    // The source row writes to the right side's group (0x6402, 0x6202), unlike the loopback rows,
    // which use the left one. "MUTE" sets both sides from one value, while "MUTELeft" and
    // "MUTERight" set one each. Headphone gains use the boost scale and OTG gains the unity scale.
    static const AttributeMap map = {
        sourceRow("Output_HP", 0x6402),
        {{"Output_HP"}, "GAINLeft", {{0x6303, C::Boost}}},
        {{"Output_HP"}, "GAINRight", {{0x6403, C::Boost}}},
        {{"Output_HP"}, "MUTE", {{0x6304, C::Int}, {0x6404, C::Int}}},
        {{"Output_HP"}, "MUTELeft", {{0x6304, C::Int}}},
        {{"Output_HP"}, "MUTERight", {{0x6404, C::Int}}},
        sourceRow("Output_OTGOUT", 0x6202),
        {{"Output_OTGOUT"}, "GAINLeft", {{0x6103, C::Unity}}},
        {{"Output_OTGOUT"}, "GAINRight", {{0x6203, C::Unity}}},
        {{"Output_OTGOUT"}, "MUTE", {{0x6104, C::Int}, {0x6204, C::Int}}},
        {{"Output_OTGOUT"}, "MUTELeft", {{0x6104, C::Int}}},
        {{"Output_OTGOUT"}, "MUTERight", {{0x6204, C::Int}}},
    };
    return map;
}

const AttributeMap& othersMap()
{
    // Objects that offer the same commands share a row through these lists; "Chat" and "Vocal"
    // exist only for the first two menus, the preset commands for all four.
    static const QStringList scenes = {"ConfigMenuMble", "ConfigMenuLive"};
    static const QStringList menus = {"ConfigMenuMble", "ConfigMenuLive", "ConfigMenuTyro", "ConfigMenuProf"};
    static const QStringList device = {"SettingsDevice"};
    // Rows with C::One are commands: the value text is ignored and 1 is sent, even for "0".
    // "DuckingSwitch" has two rows because ConfigMenuTyro and Ducking both control 0x4307. The
    // name tables have no fallback, so a "Brightness" text other than the three listed sends
    // nothing.
    static const AttributeMap map = {
        {scenes, "Chat", {{0x4501, C::One}}},
        {scenes, "Vocal", {{0x4502, C::One}}},
        {{"ConfigMenuTyro"}, "DuckingSwitch", {{0x4307, C::Int}}},
        {menus, "Load preset1", {{0x110E, C::One}}},
        {menus, "Load preset2", {{0x1112, C::One}}},
        {menus, "Save preset1", {{0x1108, C::One}}},
        {menus, "Save preset2", {{0x110B, C::One}}},
        {{"Ducking"}, "Threshold", {{0x4301, C::Int}}},
        {{"Ducking"}, "Attack", {{0x4302, C::Int}}},
        {{"Ducking"}, "Reduction", {{0x4303, C::Int}}},
        {{"Ducking"}, "Release", {{0x4304, C::Int}}},
        {{"Ducking"}, "MapIN1", {{0x4305, C::Int}}},
        {{"Ducking"}, "MapIN2", {{0x4306, C::Int}}},
        {{"Ducking"}, "DuckingSwitch", {{0x4307, C::Int}}},
        {device, "Bluetooth", {{0x111A, C::Int}}},
        {device, "Brightness", {{0x1104, C::Choice}}, {{"Dim", 0}, {"Normal", 1}, {"Bright", 2}}},
        {device, "OtgDirection", {{0x111B, C::Int}}},
        {device, "UsbCCharging", {{0x111C, C::Choice}}, {{"Charge", 1}, {"Discharge", 2}, {"Disabled", 3}}},
        {device,
         "FirmwareSelected",
         {{0x111D, C::Choice}},
         {{"Mobile mode", 1}, {"Live streaming mode", 2}, {"Pro audio mode", 3}}},
        {device, "AutoPoweroff", {{0x111E, C::Int}}},
        {device, "RestoreDefault", {{0x1121, C::Int}}},
        {device, "MainButtonSingle", {{0x1122, C::Int}}},
        {device, "MainButtonDouble", {{0x1123, C::Int}}},
        {{"SettingsAbout"}, "UpdateFirmware", {{0x111F, C::Int}}},
        {{"Workspace"}, "LoadSettings", {{0x1120, C::Int}}},
    };
    return map;
}

const AttributeMap& equalizerGlobalMap()
{
    // Settings of a whole equalizer, used for object names without "@". "GainOutputLeft" sets both
    // headphone sides, at the addresses that outputMap uses for the gains of Output_HP. The input
    // "Gain" rows send one text in two forms: "-6" goes out first as linear gain, then as the
    // integer -6. Addresses in group 0xB cannot collide with bands, whose groups end at 0xA.
    static const AttributeMap map = {
        {{"EQ_HP"}, "Switch", {{0xAB0F, C::Int}}},
        {{"EQ_HP"}, "GainInputLeft", {{0xAB14, C::Int}}},
        {{"EQ_HP"}, "GainOutputLeft", {{0x6303, C::Boost}, {0x6403, C::Boost}}},
        {{"EQ_IN1"}, "Switch", {{0x9B0F, C::Int}}},
        {{"EQ_IN1"}, "Gain", {{0x9B0D, C::Lin}, {0x9B12, C::Int}}},
        {{"EQ_IN2"}, "Switch", {{0x9B10, C::Int}}},
        {{"EQ_IN2"}, "Gain", {{0x9B0E, C::Lin}, {0x9B13, C::Int}}},
    };
    return map;
}

const AttributeMap& compressorMap()
{
    // The empty object lists make these rows match whatever the object name is. "Switch" is
    // inverted: "1" sends 0 and "0" sends 1. "Ratio" is sent in tenths, so "2.5" becomes 25.
    static const AttributeMap map = {
        {{}, "Switch", {{0x4601, C::Not}}},   {{}, "Threshold", {{0x4602, C::Int}}}, {{}, "Ratio", {{0x4603, C::X10}}},
        {{}, "Attack", {{0x4604, C::Int}}},   {{}, "Release", {{0x4605, C::Int}}},   {{}, "Gain", {{0x4606, C::Int}}},
        {{}, "GainAuto", {{0x4607, C::Int}}}, {{}, "Mix", {{0x4608, C::Int}}},
    };
    return map;
}

} // namespace
} // namespace r75

DeviceR75::DeviceR75(QObject* parent) : DeviceType1(parent)
{
    // Only the model's identity is set here; the reader and writer threads do not run until
    // startThreads is called.
    setVidPid(0x152A, 0x875C);
    mFirmwareVersionThreshold = QStringLiteral("7402333622");
}

DeviceR75::~DeviceR75()
{
    // The reader calls into this object: it ends before any part of the object goes.
    stopThreads();
}

void DeviceR75::in_fieldSystem_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(r75::systemMap(), objectName, attribute, value);
}

void DeviceR75::in_fieldHead_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(r75::headMap(), objectName, attribute, value);
}

void DeviceR75::in_fieldInput_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(r75::inputMap(), objectName, attribute, value);
}

void DeviceR75::in_fieldMixer_attributeChanged(QString objectName, QString attribute, QString value)
{
    // Each number is the group of the bus's left side, and the next number belongs to its right
    // side, so a new bus needs two free groups. MixE takes 0xB and 0xC: "MixE_GainMRCR" for
    // "Mixer_AUX" is group 0xC, channel 12, address 0x3C0C.
    static const QList<AttributeMap::Bus> buses = {
        {"MixA", 0x1}, {"MixB", 0x3}, {"MixC", 0x5}, {"MixD", 0x7}, {"MixE", 0xB}};
    sendAttribute(attribute,
                  AttributeMap::mixerFrames(0x3000, buses, r75::mixerChannels(), objectName, attribute, value));
}

void DeviceR75::in_fieldEffect_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(r75::effectMap(), objectName, attribute, value);
}

void DeviceR75::in_fieldLoopback_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(r75::loopbackMap(), objectName, attribute, value);
}

void DeviceR75::in_fieldOutput_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(r75::outputMap(), objectName, attribute, value);
}

void DeviceR75::in_Others_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(r75::othersMap(), objectName, attribute, value);
}

void DeviceR75::in_Equalizer_attributeChanged(QString objectName, QString attribute, QString value)
{
    // The two inputs share block 0x9000 and are told apart by side alone. "Q" of band 1 with "0.7"
    // goes to 0x9105 for EQ_IN1 and to 0x910A for EQ_IN2, each time as 7000. EQ_HP has both sides,
    // so one band setting gives two frames.
    static const QList<AttributeMap::Equalizer> equalizers = {
        {"EQ_HP", 0xA000, "LR"},
        {"EQ_IN1", 0x9000, "L"},
        {"EQ_IN2", 0x9000, "R"},
    };
    sendAttribute(attribute, AttributeMap::equalizerFrames(r75::equalizerGlobalMap(), equalizers, r75::eqParameters(),
                                                           objectName, attribute, value));
}

void DeviceR75::in_Compressor_attributeChanged(QString objectName, QString attribute, QString value)
{
    sendMapped(r75::compressorMap(), objectName, attribute, value);
}
