/*
 * Converts a map of register addresses and values to a JSON document and back. write() filters the
 * map through keeps(), and read() refuses entries that fail the same test, so both directions
 * share one rule about which registers belong in the file. Reading goes from the file itself to
 * the JSON syntax, the header fields and then the single entries, and ends at the first check that
 * fails. Entries are gathered in a local map and reach the caller only after the last one has
 * passed.
 */
#include "support/hid/EmulatedRegisterFile.h"

#include "platform/RegularFile.h"
#include "platform/VerifiedFile.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

const QString kFormat = QStringLiteral("KELVARO emulated device registers");
constexpr int kVersion = 1;

// Padded with zeros to four digits, because addressOf() accepts no other length: 0x1F becomes
// "001F".
QString key(quint16 address)
{
    return QStringLiteral("%1").arg(address, 4, 16, QLatin1Char('0')).toUpper();
}

// A key as the file writes it: four hexadecimal digits.
bool addressOf(const QString& text, quint16& address)
{
    // Without the length check "104" and "0104" would both name address 0x0104.
    if (text.size() != 4) {
        return false;
    }
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || value > 0xFFFF) {
        return false;
    }
    address = quint16(value);
    return true;
}

// A value as a frame carries it: a whole number within signed 32 bits.
bool valueOf(const QJsonValue& json, qint32& value)
{
    if (!json.isDouble()) {
        return false;
    }
    const double number = json.toDouble();
    // The range has to be checked before the cast, since converting a double outside the target's
    // range is undefined. A double holds each 32-bit integer exactly, so the limits themselves
    // pass: 30.0 gives 30, 30.5 fails the trunc comparison and 2147483648 fails the upper limit.
    if (!std::isfinite(number) || std::trunc(number) != number || number < double(std::numeric_limits<qint32>::min()) ||
        number > double(std::numeric_limits<qint32>::max())) {
        return false;
    }
    value = qint32(number);
    return true;
}

} // namespace

EmulatedRegisterFile::EmulatedRegisterFile(EmulatedModel::Id model, const QString& path)
    : mModel(EmulatedModel::get(model)), mPath(path)
{}

QString EmulatedRegisterFile::path() const
{
    return mPath;
}

bool EmulatedRegisterFile::keeps(const EmulatedModel& model, quint16 address)
{
    // The address fields of EmulatedModel default to 0, so 0 is refused whatever the model sets.
    if (address == 0) {
        return false;
    }
    const quint16 commands[] = {model.authAddress,       model.heartBeatAddress,      model.heartBeatAnswerAddress,
                                model.needSyncAddress,   model.loadingDoneAddress,    model.updateFirmwareAddress,
                                model.modeSelectAddress, model.hardwareVersionAddress};
    for (const quint16 command : commands) {
        if (address == command) {
            return false;
        }
    }
    // Cuts out the five firmware parts as a half-open range. With the first part at 0x1202,
    // addresses 0x1202 to 0x1206 are refused and 0x1207 is kept again.
    return address < model.firmwarePartAddress || address >= model.firmwarePartAddress + 5;
}

EmulatedRegisterFile::Read EmulatedRegisterFile::read(QMap<quint16, qint32>& kept, QString* problem) const
{
    // Cleared before any check, so the caller finds an empty map after Missing and Damaged alike.
    kept.clear();
    // Stores the reason if the caller asked for one and yields the result, so that each failing
    // check can leave in a single return.
    const auto damaged = [&problem](const QString& why) {
        if (problem) {
            *problem = why;
        }
        return Read::Damaged;
    };
    // A pipe or a device under the name would block or never end; a link is followed, and one
    // that leads nowhere is no register file.
    QByteArray bytes;
    QString why;
    switch (RegularFile::read(mPath, MaxSize, &bytes, &why)) {
    case RegularFile::Status::Readable:
        break;
    case RegularFile::Status::Missing:
        // isSymLink() looks at the link itself and not at its target, which tells a dangling link
        // apart from a name that does not exist.
        if (!QFileInfo(mPath).isSymLink()) {
            return Read::Missing;
        }
        return damaged(QStringLiteral("not a regular file"));
    case RegularFile::Status::NotRegular:
    case RegularFile::Status::TooLarge:
        return damaged(why);
    case RegularFile::Status::Failed:
        return damaged(QStringLiteral("cannot be read: %1").arg(why));
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return damaged(error.error != QJsonParseError::NoError
                           ? QStringLiteral("no JSON: %1 at byte %2").arg(error.errorString()).arg(error.offset)
                           : QStringLiteral("no JSON object"));
    }
    const QJsonObject root = document.object();
    // toString() gives an empty string for an absent or non-string field, and toInt(-1) below
    // gives -1, so a missing header field fails its comparison without a test of its own.
    if (root.value(QStringLiteral("format")).toString() != kFormat) {
        return damaged(QStringLiteral("not a register file"));
    }
    if (root.value(QStringLiteral("version")).toInt(-1) != kVersion) {
        return damaged(QStringLiteral("a register file of another version"));
    }
    const QString model = root.value(QStringLiteral("model")).toString();
    if (model != mModel.name) {
        // Text taken from the file is cut to 40 characters so that a damaged file cannot flood the
        // message.
        return damaged(QStringLiteral("the registers of another model (%1)").arg(model.left(40)));
    }
    const QJsonValue registers = root.value(QStringLiteral("registers"));
    if (!registers.isObject()) {
        return damaged(QStringLiteral("no registers"));
    }
    QMap<quint16, qint32> read;
    const QJsonObject entries = registers.toObject();
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        quint16 address = 0;
        if (!addressOf(it.key(), address)) {
            return damaged(QStringLiteral("\"%1\" is no register address").arg(it.key().left(40)));
        }
        if (!keeps(mModel, address)) {
            return damaged(QStringLiteral("register %1 is none the device keeps").arg(it.key()));
        }
        qint32 value = 0;
        if (!valueOf(it.value(), value)) {
            return damaged(QStringLiteral("register %1 holds no 32-bit whole number").arg(it.key()));
        }
        // Keys that differ only in case, such as "21AF" and "21af", are two JSON keys but one
        // address; the one visited later replaces the other.
        read.insert(address, value);
    }
    kept = read;
    return Read::Kept;
}

// Takes the device's complete register map: addresses the file does not keep are dropped silently
// and are no error. QJsonObject orders its keys, so equal registers give equal bytes.
bool EmulatedRegisterFile::write(const QMap<quint16, qint32>& registers, QString* error) const
{
    QJsonObject entries;
    for (auto it = registers.cbegin(); it != registers.cend(); ++it) {
        if (keeps(mModel, it.key())) {
            entries.insert(key(it.key()), qint64(it.value()));
        }
    }
    QJsonObject root;
    root.insert(QStringLiteral("format"), kFormat);
    root.insert(QStringLiteral("version"), kVersion);
    root.insert(QStringLiteral("model"), mModel.name);
    root.insert(QStringLiteral("registers"), entries);
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    return VerifiedFile::replace(mPath, bytes, error);
}
