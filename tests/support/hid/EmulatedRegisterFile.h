#pragma once

#include "support/hid/EmulatedModel.h"

#include <QMap>
#include <QString>

// The file an emulated device keeps its registers in between runs of the program that plugs
// it in, as a real device keeps its settings while only the application restarts. It holds
// the registers that settings live in (every register but the device's identity, its hardware
// and firmware versions, which belong to the emulator's own build), as JSON:
//
//     {"format": "KELVARO emulated device registers", "version": 1, "model": "R75",
//      "registers": {"2104": 30, "4602": -25, ...}}
//
// keyed by the frame address in four hexadecimal digits. Written whole through a scratch file
// verified on the disk (VerifiedFile), so a file is either the old one or the new one.
//
// A file read back is taken whole or not at all: one that is not a regular file of at most
// 1 MiB, is no JSON object of this format and version, names another model, or holds a key
// or value the device could never have written (an address that is not four hexadecimal
// digits, address 0, a protocol command's or the identity's address, a value that is no
// whole number or lies outside the frame's signed 32 bits) is damaged: the device then starts
// from its power-on registers, and the reason is given.
class EmulatedRegisterFile
{
public:
    EmulatedRegisterFile(EmulatedModel::Id model, const QString& path);

    QString path() const;

    enum class Read
    {
        Kept,    // the file's registers are in kept
        Missing, // no file: nothing kept yet
        Damaged  // see problem
    };
    // The registers the file keeps (only those: the device keeps its others as they are).
    Read read(QMap<quint16, qint32>& kept, QString* problem = nullptr) const;

    // Writes the registers that hold settings; false with the reason in error when the file
    // could not be written (the old file, if any, is then left whole).
    bool write(const QMap<quint16, qint32>& registers, QString* error = nullptr) const;

    // Whether a register of the model holds a setting the file keeps.
    static bool keeps(const EmulatedModel& model, quint16 address);

    static constexpr qint64 MaxSize = 1024 * 1024;

private:
    const EmulatedModel& mModel;
    QString mPath;
};
