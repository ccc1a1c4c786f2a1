#pragma once

#include <QList>
#include <QMap>
#include <QString>

// What distinguishes one emulated device model from another: its name (the HID product
// string), the frame addresses of its protocol commands, the addresses it streams levels
// on, and the register contents it starts with after being plugged in.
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
    QMap<quint16, qint32> registers; // power-on register contents (settings, versions, parameters)

private:
    EmulatedModel() = default;
    static EmulatedModel makeR75();
    static EmulatedModel makeZT40();
};
