#pragma once

#include <QList>
#include <QMap>
#include <QString>

// What distinguishes one emulated device model from another: its name (the HID product
// string), the frame addresses of its protocol commands, the addresses it streams levels
// on, and the register contents it starts with after being plugged in.
//
//                      R75     ZT40
//   Auth (answer too)  0x1101  0x1101
//   HeartBeat/answer   0x1124  0x110B
//   NeedSync           0x1126  0x1109
//   loading finished   0x1125  0x110A
//   firmware update    0x111F  0x110D
//   mode select        0x111D  0x1107
//   hardware version   0x1201  0x1201   (major * 100 + minor, 105 at power-on)
//   firmware parts     0x1202..0x1206   (74.02.33.36.22 at power-on)
// Levels are in tenths of a dB between -60.0 and -10.0; R75 streams IN 1 (0x2101) first,
// ZT40 IN 1 (0x2104).
class EmulatedModel
{
public:
    enum Id
    {
        R75,
        ZT40
    };

    static const EmulatedModel& get(Id id);

    Id id;
    QString name;
    quint16 authAddress = 0;      // request and answer (the answer carries the device mode)
    quint16 heartBeatAddress = 0; // request
    quint16 heartBeatAnswerAddress = 0;
    quint16 needSyncAddress = 0;       // request for the full state dump
    quint16 loadingDoneAddress = 0;    // last frame of the state dump
    quint16 updateFirmwareAddress = 0; // the device leaves the bus for its firmware update
    quint16 modeSelectAddress = 0;     // 1, 2, 3 switch the device mode; the device re-announces it
    quint16 hardwareVersionAddress = 0;
    quint16 firmwarePartAddress = 0; // first of the five firmware version parts
    QList<quint16> levelAddresses;   // streamed in this order, one round per tick
    // Streamed addresses whose values run over another range than -600 ... -100 (gain
    // reductions: 0 ... 360 tenths of a dB).
    QMap<quint16, QPair<qint32, qint32>> levelRanges;
    QMap<quint16, qint32> registers; // power-on register contents (settings, versions, parameters)

private:
    EmulatedModel() = default;
    static EmulatedModel makeR75();
    static EmulatedModel makeZT40();
};
