#include "support/hid/EmulatedModel.h"

const EmulatedModel& EmulatedModel::get(Id id)
{
    static const EmulatedModel r75 = makeR75();
    static const EmulatedModel zt40 = makeZT40();
    return id == ZT40 ? zt40 : r75;
}

EmulatedModel EmulatedModel::makeR75()
{
    EmulatedModel m;
    m.id = R75;
    m.name = QStringLiteral("R75");
    m.authAddress = 0x1101;
    m.heartBeatAddress = 0x1124;
    m.heartBeatAnswerAddress = 0x1124;
    m.needSyncAddress = 0x1126;
    m.loadingDoneAddress = 0x1125;
    m.updateFirmwareAddress = 0x111F;
    m.modeSelectAddress = 0x111D;
    m.hardwareVersionAddress = 0x1201;
    m.firmwarePartAddress = 0x1202;
    m.levelAddresses = {
        0x2101, 0x2201,                 // IN 1, IN 2
        0x2301, 0x2401,                 // AUX left, right
        0x2501, 0x2601,                 // BT left, right
        0x2701, 0x2801,                 // OTG IN left, right
        0x3115, 0x3215,                 // Mix A left, right
        0x3901, 0x3902,                 // Playback 1/2 left, right
        0x6101, 0x6201,                 // OTG OUT left, right
        0x6301, 0x6401,                 // HP left, right
        0x9B0B, 0x9B0C, 0xAB0B, 0xAB0C, // after the equalizers
        0x4609, 0x460A,                 // compressor input level, gain reduction
        0x460C, 0x460D,                 // compressor output and input back levels
        0x3315, 0x3415,                 // Mix B left, right
        0x3515, 0x3615,                 // Mix C left, right
        0x3715, 0x3815,                 // Mix D left, right
        0x3B15, 0x3C15,                 // Mix E left, right
        0x3903, 0x3904,                 // Playback 3/4 left, right
        0x3905, 0x3906,                 // Playback 5/6 left, right
        0x3907, 0x3908,                 // Playback 7/8 left, right
        0x3911, 0x3912,                 // Playback 9/10 left, right
        0x440D, 0x440E,                 // FX left, right
    };
    m.levelRanges = {{0x460A, {0, 360}}};
    m.registers = {
        // device settings and battery
        {0x1104, 1},
        {0x1118, 80},
        {0x1119, 0},
        {0x111A, 1},
        {0x111B, 0},
        {0x111C, 1},
        {0x111E, 1},
        {0x1122, 0},
        {0x1123, 1},
        // hardware version 1.05, firmware 74.02.33.36.22
        {0x1201, 105},
        {0x1202, 0x74},
        {0x1203, 0x02},
        {0x1204, 0x33},
        {0x1205, 0x36},
        {0x1206, 0x22},
        // inputs: microphone, 48 V, gain (dB or gain index), mute, available
        {0x2102, 1},
        {0x2103, 0},
        {0x2104, 20},
        {0x2105, 0},
        {0x2106, 1},
        {0x2203, 0},
        {0x2204, 20},
        {0x2205, 0},
        {0x2206, 1},
        {0x2304, 81},
        {0x2305, 0},
        {0x2306, 1},
        {0x2504, 99},
        {0x2505, 0},
        {0x2506, 1},
        {0x2704, 99},
        {0x2705, 0},
        {0x2706, 1},
        // Mobile-mode playback and recording: gains 100, mutes off, linear gains at 0 dB
        {0x210A, 0},
        {0x210B, 100},
        {0x220A, 0},
        {0x220B, 100},
        {0x230A, 0},
        {0x250A, 0},
        {0x270A, 0},
        {0x5103, 33554432},
        {0x5104, 0},
        {0x5303, 33554432},
        {0x5304, 0},
        // effects: ducking off, noise reduction and reverb bypassed, compressor bypassed
        {0x4307, 0},
        {0x4407, 0},
        {0x440B, 1},
        {0x4601, 1},
        // outputs: OTG OUT and headphone gain index, mute, available
        {0x6203, 99},
        {0x6204, 0},
        {0x6206, 1},
        {0x6403, 81},
        {0x6404, 0},
        {0x6406, 1},
        // equalizers off
        {0x9B0F, 0},
        {0x9B10, 0},
        {0xAB0F, 0},
    };
    return m;
}

EmulatedModel EmulatedModel::makeZT40()
{
    EmulatedModel m;
    m.id = ZT40;
    m.name = QStringLiteral("ZT40");
    m.authAddress = 0x1101;
    m.heartBeatAddress = 0x110B;
    m.heartBeatAnswerAddress = 0x110B;
    m.needSyncAddress = 0x1109;
    m.loadingDoneAddress = 0x110A;
    m.updateFirmwareAddress = 0x110D;
    m.modeSelectAddress = 0x1107;
    m.hardwareVersionAddress = 0x1201;
    m.firmwarePartAddress = 0x1202;
    m.levelAddresses = {
        0x2104, 0x2204, // IN 1, IN 2
        0x2304, 0x2404, // OTG IN left, right
        0x3101, 0x3201, // HP left, right
        0x3301, 0x3401, // OTG OUT left, right
        0x4111, 0x4211, // Mix A left, right
        0x4901, 0x4902, // Playback 1/2 left, right
        0x5B08, 0x5B10, // IN 1 and IN 2 after their equalizers (the IN 1+2 mixer strip)
        0x6B08, 0x6B10, // HP left and right after the equalizer and gain
        0x4311, 0x4411, // Mix B left, right
        0x4511, 0x4611, // Mix C left, right
        0x4905, 0x4906, // Playback 3/4 left, right
        0x4907, 0x4908, // Playback 5/6 left, right
        0x4909, 0x490A, // Playback 7/8 left, right
    };
    m.registers = {
        // device settings
        {0x1102, 1},
        {0x1103, 0},
        {0x1104, 1},
        // hardware version 1.05, firmware 74.02.33.36.22
        {0x1201, 105},
        {0x1202, 0x74},
        {0x1203, 0x02},
        {0x1204, 0x33},
        {0x1205, 0x36},
        {0x1206, 0x22},
        // inputs: mute, 48 V, instrument, gain, available, anti
        {0x2101, 0},
        {0x2102, 0},
        {0x2103, 0},
        {0x2105, 20},
        {0x2108, 1},
        {0x2109, 0},
        {0x2201, 0},
        {0x2202, 0},
        {0x2203, 0},
        {0x2205, 20},
        {0x2206, 1},
        {0x2208, 1},
        {0x2209, 0},
        {0x2301, 0},
        {0x2305, 0},
        {0x2308, 1},
        // outputs: gain, mute, available
        {0x3103, 0},
        {0x3104, 0},
        {0x3105, 1},
        {0x3303, 0},
        {0x3304, 0},
        {0x3305, 1},
        // equalizers off
        {0x5B07, 0},
        {0x5B0F, 0},
        {0x6B07, 0},
        // HP equalizer input gain
        {0x6B11, 0},
        // noise reduction of IN 1 and IN 2: level, switch
        {0x7102, 50},
        {0x7103, 0},
        {0x7202, 50},
        {0x7203, 0},
    };
    // compressors (0x73, 0x74) and expanders (0x75, 0x76): switch (0 means on, so off),
    // threshold, ratio x 10, attack, release, gain, automatic gain, mix, then the
    // reduction and the three levels the dialogs show
    for (const quint16 group : {0x7300, 0x7400, 0x7500, 0x7600}) {
        const qint32 values[] = {1, -20, 40, 10, 100, 0, 0, 100, 0, -600, -600, -600};
        for (int i = 0; i < 12; ++i)
            m.registers.insert(quint16(group + 1 + i), values[i]);
    }
    // ducking: threshold, attack, reduction, release, the IN 1 and IN 2 maps, both switches
    m.registers.insert(0x7701, -30);
    m.registers.insert(0x7702, 10);
    m.registers.insert(0x7703, -20);
    m.registers.insert(0x7704, 200);
    m.registers.insert(0x7705, 0);
    m.registers.insert(0x7706, 0);
    m.registers.insert(0x7707, 0);
    m.registers.insert(0x7807, 0);
    // effects: input levels and dials, FX level, mute and process mode, delay mix,
    // feedback and channel, reverb type (2 studio), room, dry/wet, decay, width x 100
    const QList<QPair<quint16, qint32>> effects{
        {0x8101, -10}, {0x8105, 0},   {0x8201, -10}, {0x8205, 0},  {0x8301, 0},  {0x8303, 0},
        {0x8304, 0},   {0x8502, 30},  {0x8507, 40},  {0x8508, 0},  {0x8601, 2},  {0x8602, 50},
        {0x8603, 30},  {0x8604, 40},  {0x8605, 100}};
    for (const auto& entry : effects)
        m.registers.insert(entry.first, entry.second);
    return m;
}
