// The registers an emulated device keeps across runs: the file they are kept in (written
// whole, read back whole or not at all), and the keeper that fills it from the device's own
// register changes while the host talks to it.
#include "support/LogCapture.h"
#include "support/NearlyFullDisk.h"
#include "support/TestMain.h"
#include "support/hid/EmulatedRegisterFile.h"
#include "support/hid/EmulatedRegisterKeeper.h"
#include "support/hid/FakeHid.h"

#include <hidapi/hidapi.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <limits>
#include <memory>

Q_DECLARE_METATYPE(EmulatedModel::Id)

namespace {

using Read = EmulatedRegisterFile::Read;
using Start = EmulatedRegisterKeeper::Start;

// A frame as the host writes it: report ID 0, then the 15 bytes of the frame.
QByteArray hostReport(quint16 address, qint32 value)
{
    return QByteArray(1, '\0') + EmulatedDevice::inputReport(address, value).left(15);
}

int hostWrite(hid_device* handle, quint16 address, qint32 value)
{
    const QByteArray report = hostReport(address, value);
    return hid_write(handle, reinterpret_cast<const unsigned char*>(report.constData()), size_t(report.size()));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The registers a file keeps, as a reader sees it; empty unless the file was read whole.
QMap<quint16, qint32> keptIn(EmulatedModel::Id model, const QString& path)
{
    QMap<quint16, qint32> kept;
    return EmulatedRegisterFile(model, path).read(kept) == Read::Kept ? kept : QMap<quint16, qint32>();
}

QByteArray fileOf(const QString& model, const QJsonObject& registers, int version = 1)
{
    QJsonObject root;
    root.insert(QStringLiteral("format"), QStringLiteral("KELVARO emulated device registers"));
    root.insert(QStringLiteral("version"), version);
    root.insert(QStringLiteral("model"), model);
    root.insert(QStringLiteral("registers"), registers);
    return QJsonDocument(root).toJson();
}

} // namespace

class TstEmulatedRegisterFile : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> mDir;
    QString path(const char* name = "device.json") const { return mDir->filePath(QString::fromLatin1(name)); }

private slots:
    void init()
    {
        FakeHid::reset();
        mDir = std::make_unique<QTemporaryDir>();
        QVERIFY(mDir->isValid());
    }

    // Every register that holds a setting comes back as written, the extremes of the frame's
    // 32 bits included; the device's identity and protocol commands are not kept.
    void roundTrip_data()
    {
        QTest::addColumn<EmulatedModel::Id>("model");
        QTest::newRow("R75") << EmulatedModel::R75;
        QTest::newRow("ZT40") << EmulatedModel::ZT40;
    }

    void roundTrip()
    {
        QFETCH(EmulatedModel::Id, model);
        const EmulatedModel& m = EmulatedModel::get(model);
        QMap<quint16, qint32> registers = m.registers;
        registers.insert(0x2104, 35);
        registers.insert(0x4602, -25);
        registers.insert(0x9103, std::numeric_limits<qint32>::min());
        registers.insert(0x5103, std::numeric_limits<qint32>::max());
        registers.insert(m.authAddress, 2);
        registers.insert(m.needSyncAddress, 1);

        const EmulatedRegisterFile file(model, path());
        QString error;
        QVERIFY2(file.write(registers, &error), qPrintable(error));
        QMap<quint16, qint32> kept;
        QString problem;
        QCOMPARE(file.read(kept, &problem), Read::Kept);
        QMap<quint16, qint32> expected = registers;
        for (const quint16 identity : {m.authAddress, m.needSyncAddress, m.hardwareVersionAddress})
            expected.remove(identity);
        for (int i = 0; i < 5; ++i)
            expected.remove(quint16(m.firmwarePartAddress + i));
        QCOMPARE(kept, expected);
        QCOMPARE(QDir(mDir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("device.json")});
    }

    void missingFile()
    {
        QMap<quint16, qint32> kept{{0x2104, 1}};
        QCOMPARE(EmulatedRegisterFile(EmulatedModel::R75, path()).read(kept), Read::Missing);
        QVERIFY(kept.isEmpty());
    }

    // A file the device could not have written is taken as damaged, whole: nothing of it is
    // kept, and the reason is given.
    void damagedFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const auto one = [](const char* key, const QJsonValue& value) {
            QJsonObject registers{{QStringLiteral("2104"), 30}};
            registers.insert(QString::fromLatin1(key), value);
            return fileOf(QStringLiteral("R75"), registers);
        };
        QTest::newRow("empty") << QByteArray() << "no JSON";
        QTest::newRow("cut short") << fileOf("R75", {{"2104", 30}}).left(40) << "no JSON";
        QTest::newRow("binary") << QByteArray("\x00\xff\x13\x37", 4) << "no JSON";
        QTest::newRow("an array") << QByteArray("[1, 2]") << "no JSON object";
        QTest::newRow("another format") << QByteArray(
                                               R"({"format": "x", "version": 1, "model": "R75", "registers": {}})")
                                        << "not a register file";
        QTest::newRow("another version") << fileOf("R75", {{"2104", 30}}, 2) << "another version";
        QTest::newRow("another model") << fileOf("ZT40", {{"2105", 30}}) << "another model";
        QTest::newRow("registers not an object")
            << QByteArray(
                   R"({"format": "KELVARO emulated device registers", "version": 1, "model": "R75", "registers": [1]})")
            << "no registers";
        QTest::newRow("address not hexadecimal") << one("21G4", 1) << "no register address";
        QTest::newRow("address of five digits") << one("02104", 1) << "no register address";
        QTest::newRow("address 0") << one("0000", 1) << "none the device keeps";
        QTest::newRow("the state request") << one("1126", 1) << "none the device keeps";
        QTest::newRow("the hardware version") << one("1201", 200) << "none the device keeps";
        QTest::newRow("a firmware part") << one("1206", 0x23) << "none the device keeps";
        QTest::newRow("value above 32 bits") << one("4602", 2147483648.0) << "no 32-bit whole number";
        QTest::newRow("value below 32 bits") << one("4602", -2147483649.0) << "no 32-bit whole number";
        QTest::newRow("value far beyond") << one("4602", 1e300) << "no 32-bit whole number";
        QTest::newRow("fraction") << one("4602", 1.5) << "no 32-bit whole number";
        QTest::newRow("text") << one("4602", QStringLiteral("-25")) << "no 32-bit whole number";
        QTest::newRow("switch") << one("4601", true) << "no 32-bit whole number";
        QTest::newRow("null") << one("4601", QJsonValue()) << "no 32-bit whole number";
        QByteArray large = fileOf("R75", {{"2104", 30}});
        large.append(QByteArray(EmulatedRegisterFile::MaxSize, ' '));
        QTest::newRow("larger than 1 MiB") << large << "larger than";
    }

    void damagedFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QVERIFY(writeFile(path(), bytes));
        QMap<quint16, qint32> kept{{0x2104, 1}};
        QString problem;
        QCOMPARE(EmulatedRegisterFile(EmulatedModel::R75, path()).read(kept, &problem), Read::Damaged);
        QVERIFY(kept.isEmpty());
        QVERIFY2(problem.contains(reason), qPrintable(problem));
    }

    // What is no regular file under the name is never opened: a pipe would never end.
    void notARegularFile_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("folder") << false;
        QTest::newRow("pipe") << true;
    }

    void notARegularFile()
    {
        QFETCH(bool, pipe);
        if (pipe)
            QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkdir(path()));
        QMap<quint16, qint32> kept;
        QString problem;
        QCOMPARE(EmulatedRegisterFile(EmulatedModel::R75, path()).read(kept, &problem), Read::Damaged);
        QVERIFY2(problem.contains("not a regular file"), qPrintable(problem));

        // The keeper leaves it where it was found, moved aside, and keeps the registers anew.
        LogCapture log;
        const FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        {
            EmulatedRegisterKeeper keeper(device, path());
            QCOMPARE(keeper.found(), Read::Damaged);
            device->setRegister(0x4602, -25);
        }
        QCOMPARE(keptIn(EmulatedModel::R75, path()).value(0x4602), -25);
        const QStringList aside =
            QDir(mDir->path()).entryList({"device.json.damaged-*"}, QDir::AllEntries | QDir::System);
        QCOMPARE(aside.size(), 1);
        QVERIFY(QFileInfo(mDir->filePath(aside.first())).isDir() != pipe);
        QVERIFY2(log.contains("is damaged"), qPrintable(log.messages().join('\n')));
    }

    // A new device with the registers a file keeps starts with them (the rest at power-on);
    // a damaged file gives the power-on registers, is kept aside as it was, and is logged.
    void keeperStartsTheDeviceFromTheFile_data()
    {
        QTest::addColumn<EmulatedModel::Id>("model");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("R75 kept") << EmulatedModel::R75 << fileOf("R75", {{"4602", -25}, {"440B", 3}}) << false;
        QTest::newRow("ZT40 kept") << EmulatedModel::ZT40 << fileOf("ZT40", {{"7302", -25}, {"8601", 3}}) << false;
        QTest::newRow("R75 value out of range")
            << EmulatedModel::R75 << fileOf("R75", {{"4602", -25}, {"440B", 4294967296.0}}) << true;
        QTest::newRow("R75 file of the ZT40") << EmulatedModel::R75 << fileOf("ZT40", {{"7302", -25}}) << true;
        QTest::newRow("ZT40 cut short") << EmulatedModel::ZT40 << fileOf("ZT40", {{"7302", -25}}).left(50) << true;
    }

    void keeperStartsTheDeviceFromTheFile()
    {
        QFETCH(EmulatedModel::Id, model);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, damaged);
        QVERIFY(writeFile(path(), bytes));
        const EmulatedModel& m = EmulatedModel::get(model);
        QMap<quint16, qint32> expected = m.registers;
        if (!damaged) {
            const QJsonObject registers = QJsonDocument::fromJson(bytes).object().value("registers").toObject();
            for (auto it = registers.constBegin(); it != registers.constEnd(); ++it)
                expected.insert(quint16(it.key().toUInt(nullptr, 16)), it.value().toInt());
        }
        LogCapture log;
        const FakeHid::Device device = FakeHid::plug(model);
        {
            EmulatedRegisterKeeper keeper(device, path());
            QCOMPARE(keeper.found(), damaged ? Read::Damaged : Read::Kept);
            QCOMPARE(device->registers(), expected);
        }
        QCOMPARE(log.contains("is damaged"), damaged);
        const QStringList aside = QDir(mDir->path()).entryList({"device.json.damaged-*"}, QDir::Files);
        if (damaged) {
            QCOMPARE(aside.size(), 1);
            QCOMPARE(readFile(mDir->filePath(aside.first())), bytes);
        } else {
            QVERIFY(aside.isEmpty());
        }
    }

    // The host's writes that change a register reach the file within a short bound, without
    // the keeper ending (a run killed after that keeps them); protocol commands, level
    // reports and a write of the value a register holds write nothing.
    void hostWritesReachTheFileWhileRunning()
    {
        const FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setLevelReportRate(20000);
        EmulatedRegisterKeeper keeper(device, path());
        QCOMPARE(keeper.found(), Read::Missing);
        hid_device* host = hid_open(EmulatedDevice::DefaultVendorId, EmulatedDevice::DefaultProductId, nullptr);
        QVERIFY(host);
        const auto close = qScopeGuard([host] { hid_close(host); });

        // Authentication, heart beats, state requests, a register written with the value it
        // holds, and a stream of level reports read for longer than a write waits.
        QCOMPARE(hostWrite(host, 0x1101, 1), 16);
        QCOMPARE(hostWrite(host, 0x1124, 1), 16);
        QCOMPARE(hostWrite(host, 0x1126, 1), 16);
        QCOMPARE(hostWrite(host, 0x2104, 20), 16);
        unsigned char report[16];
        for (int i = 0; i < 8000; ++i)
            QVERIFY(hid_read_timeout(host, report, sizeof report, 5000) == 16);
        QCOMPARE(keeper.writes(), 0);
        QVERIFY(!QFile::exists(path()));

        QCOMPARE(hostWrite(host, 0x2104, 35), 16);
        QCOMPARE(hostWrite(host, 0x440B, 3), 16);
        QTRY_COMPARE_WITH_TIMEOUT(keptIn(EmulatedModel::R75, path()).value(0x2104), 35, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(keptIn(EmulatedModel::R75, path()).value(0x440B), 3, 10000);
        // The file takes its name before the keeper counts the write.
        QTRY_VERIFY_WITH_TIMEOUT(keeper.writes() >= 1, 10000);

        // A change on the device itself is kept too.
        device->deviceSideChange(0x4602, -25);
        QTRY_COMPARE_WITH_TIMEOUT(keptIn(EmulatedModel::R75, path()).value(0x4602), -25, 10000);
    }

    // Ending the keeper writes the last change at once, without its wait.
    void endingWritesTheLastChange()
    {
        const FakeHid::Device device = FakeHid::plug(EmulatedModel::ZT40);
        {
            EmulatedRegisterKeeper keeper(device, path());
            device->setRegister(0x7302, -25);
            device->setRegister(0x7303, 61);
        }
        const QMap<quint16, qint32> kept = keptIn(EmulatedModel::ZT40, path());
        QCOMPARE(kept.value(0x7302), -25);
        QCOMPARE(kept.value(0x7303), 61);

        // The next run's device starts there; its changes replace them.
        FakeHid::reset();
        const FakeHid::Device next = FakeHid::plug(EmulatedModel::ZT40);
        {
            EmulatedRegisterKeeper keeper(next, path());
            QCOMPARE(next->registerValue(0x7302), -25);
            next->setRegister(0x7302, -30);
        }
        QCOMPARE(keptIn(EmulatedModel::ZT40, path()).value(0x7302), -30);
        QCOMPARE(keptIn(EmulatedModel::ZT40, path()).value(0x7303), 61);
    }

    // A factory start leaves the device at its power-on registers and writes those, so the
    // next start does not bring back the state before.
    void factoryStartReplacesTheKeptState()
    {
        QVERIFY(writeFile(path(), fileOf("R75", {{"4602", -25}, {"440B", 3}})));
        const FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        {
            EmulatedRegisterKeeper keeper(device, path(), Start::Factory);
            QCOMPARE(device->registers(), EmulatedModel::get(EmulatedModel::R75).registers);
            QTRY_VERIFY_WITH_TIMEOUT(keeper.writes() >= 1, 10000);
        }
        const QMap<quint16, qint32> kept = keptIn(EmulatedModel::R75, path());
        QVERIFY(!kept.contains(0x4602));
        QCOMPARE(kept.value(0x440B), 1);
    }

    // A file that cannot be written is logged once and tried again with the next change.
    void unwritableFileIsLogged()
    {
        LogCapture log;
        const QString missingFolder = mDir->filePath(QStringLiteral("gone/device.json"));
        const FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        {
            EmulatedRegisterKeeper keeper(device, missingFolder);
            device->setRegister(0x4602, -25);
            QTRY_VERIFY_WITH_TIMEOUT(log.contains("cannot write"), 10000);
            QVERIFY(QDir().mkdir(mDir->filePath(QStringLiteral("gone"))));
            device->setRegister(0x4602, -26);
            QTRY_COMPARE_WITH_TIMEOUT(keeper.writes(), 1, 10000);
        }
        QCOMPARE(keptIn(EmulatedModel::R75, missingFolder).value(0x4602), -26);
        QCOMPARE(log.warnings().filter("cannot write").size(), 1);
    }

    void endingWritesAChangeWhoseWriteFailed_data()
    {
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("keptBefore");
        QTest::newRow("disk full, no file yet") << qint64(0) << false;
        QTest::newRow("disk full, a file kept") << qint64(0) << true;
        QTest::newRow("disk filling, no file yet") << qint64(64) << false;
        QTest::newRow("disk filling, a file kept") << qint64(64) << true;
    }

    // A change whose write failed on a full disk, with no change after it, is written when
    // the keeper ends once the disk has room again: the next run starts with it.
    void endingWritesAChangeWhoseWriteFailed()
    {
        QFETCH(qint64, room);
        QFETCH(bool, keptBefore);
        const QByteArray before = fileOf("R75", {{"4602", -10}});
        if (keptBefore)
            QVERIFY(writeFile(path(), before));
        LogCapture log;
        const FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        {
            EmulatedRegisterKeeper keeper(device, path());
            {
                NearlyFullDisk::ShortWrites disk(room);
                device->setRegister(0x4602, -25);
                QTRY_VERIFY_WITH_TIMEOUT(log.contains("cannot write"), 10000);
            }
            QCOMPARE(keeper.writes(), 0);
            QCOMPARE(readFile(path()), keptBefore ? before : QByteArray());
        }
        QCOMPARE(keptIn(EmulatedModel::R75, path()).value(0x4602), -25);
        QCOMPARE(NearlyFullDisk::scratchIn(mDir->path()), QStringList());
        QCOMPARE(log.warnings().filter("cannot write").size(), 1);
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstEmulatedRegisterFile)
#include "tst_EmulatedRegisterFile.moc"
