/*
 * Checks the emulated device from both ends: a Host talks to it through the ordinary hidapi calls,
 * while the test reads or changes the device object directly. A test plugs a device first and then
 * creates the Host, because the Host opens its handle on construction. Writes go out as 16-byte
 * reports, and answers, dumps and level reports come back through the same handle in the order the
 * device queued them. Many tests therefore end a step by checking that the line is quiet, so that
 * a surplus frame cannot be mistaken for the next answer.
 */
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include <hidapi/hidapi.h>

#include <QElapsedTimer>
#include <QSet>

#include <thread>

namespace {

using Frame = EmulatedDevice::Frame;

// The host side of the link, written out here so that the emulator is checked against the
// byte layout itself.
class Host
{
public:
    // With no serial number hidapi opens the first device that has these two IDs, so a device must
    // be plugged before a Host is created. With several plugged, this one cannot choose between
    // them. A failed open leaves a null handle, which isOpen() reports.
    Host() : mHandle(hid_open(0x152A, 0x875C, nullptr)) {}
    ~Host()
    {
        if (mHandle) {
            hid_close(mHandle);
        }
    }
    bool isOpen() const { return mHandle != nullptr; }
    hid_device* handle() const { return mHandle; }

    // Returns what hid_write returns: 16 when the whole report was taken, -1 once the device has
    // left the bus.
    int write(quint16 address, qint32 value)
    {
        // The shifts below work on the unsigned bit pattern, so negative values go out in two's
        // complement: -45 becomes 0xFFFFFFD3 and is sent as FF FF FF D3.
        const quint32 v = quint32(value);
        // Byte 0 is the report ID that hidapi expects ahead of the data, so each field sits one
        // byte later than in read(): the address at 6 and 7 instead of 5 and 6. For write(0x2104,
        // 12) the report is 00 22 33 20 01 01 21 04 00 00 00 0C 00 00 66 77.
        const unsigned char report[16] = {0x00,
                                          0x22,
                                          0x33,
                                          0x20,
                                          0x01,
                                          0x01,
                                          quint8(address >> 8),
                                          quint8(address),
                                          quint8(v >> 24),
                                          quint8(v >> 16),
                                          quint8(v >> 8),
                                          quint8(v),
                                          0x00,
                                          0x00,
                                          0x66,
                                          0x77};
        return hid_write(mHandle, report, sizeof report);
    }

    // The next report as a frame; address 0 when none arrived in time or it was not well framed.
    Frame read(int timeoutMs = 2000, int* result = nullptr)
    {
        unsigned char r[16] = {};
        const int n = hid_read_timeout(mHandle, r, sizeof r, timeoutMs);
        // The empty frame returned below stands for a time-out, a lost device and bad framing
        // alike. The raw count tells them apart: 0 for a time-out, -1 for an error, otherwise the
        // length of the report.
        if (result) {
            *result = n;
        }
        // Only length, marker and trailer decide here. Bytes 2 to 4 and the padding are not looked
        // at; reportBytes() pins those by comparing whole reports.
        if (n != 16 || r[0] != 0x22 || r[1] != 0x33 || r[13] != 0x66 || r[14] != 0x77) {
            return {};
        }
        // The top byte is widened before its shift because 0xFF << 24 does not fit a signed int.
        // The bytes FF FF FF A6 give 0xFFFFFFA6, which is -90.
        return {quint16((r[5] << 8) | r[6]), qint32((quint32(r[7]) << 24) | (r[8] << 16) | (r[9] << 8) | r[10])};
    }

    // Reads frames up to and including the one at address stop.
    QList<Frame> readUntil(quint16 stop)
    {
        QList<Frame> frames;
        // The bound ends the loop even if a device keeps sending and never reaches stop. On a
        // time-out or a badly framed report the frames so far are returned, so a caller has to
        // check that the last one really is stop.
        for (int i = 0; i < 1000; ++i) {
            const Frame frame = read();
            if (frame.address == 0) {
                break;
            }
            frames << frame;
            if (frame.address == stop) {
                break;
            }
        }
        return frames;
    }

    // True when nothing arrives within a short time.
    bool quiet(int ms = 80)
    {
        int result = -2;
        read(ms, &result);
        // Only a real time-out counts as quiet. A malformed report or a lost device also yields
        // address 0 from read(), but its count is not 0, so the check fails as it should.
        return result == 0;
    }

private:
    hid_device* mHandle;
};

} // namespace

// Makes the types usable as columns of the test tables, which addColumn() and QFETCH pass through
// QVariant. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(EmulatedModel::Id)
Q_DECLARE_METATYPE(EmulatedDevice::Malformed)

class TstDeviceEmulator : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row. A device left over
    // from an earlier test could otherwise be the one Host opens, as it asks for no particular
    // serial number.
    void init() { FakeHid::reset(); }

    void reportBytes();
    void authAnswersMode_data();
    void authAnswersMode();
    void heartBeat_data();
    void heartBeat();
    void needSyncDumpsState_data();
    void needSyncDumpsState();
    void parametersAreStoredAndEchoedOnRequest();
    void modeSelectAnnouncesNewMode();
    void silentDeviceAnswersNothing();
    void levelsStreamAtRate_data();
    void levelsStreamAtRate();
    void r75StreamsEveryLevelAddressInTurn();
    void levelOverride();
    void deviceSideChangeReportsIt();
    void r75PowerOnStripRegisters_data();
    void r75PowerOnStripRegisters();
    void firmwareUpdateLeavesBusAndReturns_data();
    void firmwareUpdateLeavesBusAndReturns();
    void malformedReports_data();
    void malformedReports();
    void waitForWrittenReports();
    void severalDevicesAreIndependent();
};

void TstDeviceEmulator::reportBytes()
{
    // -90 is 0xFFFFFFA6, hence ff ff ff a6 at bytes 7 to 10. An input report has no report ID in
    // front and is filled up to 16 bytes with a zero after the trailer.
    QCOMPARE(EmulatedDevice::inputReport(0x2104, -90), QByteArray::fromHex("22332001012104ffffffa60000667700"));
    QCOMPARE(EmulatedDevice::inputReport(0x5103, 33554432), QByteArray::fromHex("22332001015103020000000000667700"));

    const auto frame = EmulatedDevice::decodeOutputReport(QByteArray::fromHex("00223320010121040000000c00006677"));
    QVERIFY(frame);
    QCOMPARE(*frame, (Frame{0x2104, 12}));
    // The four rejected reports differ from the good one in one respect each: the trailer swapped
    // to 77 66, an extra half byte in the value that pushes the trailer to 06 67, address 0, and
    // report ID 1 instead of 0.
    QVERIFY(!EmulatedDevice::decodeOutputReport(QByteArray::fromHex("00223320010121040000000c00007766")));
    QVERIFY(!EmulatedDevice::decodeOutputReport(QByteArray::fromHex("002233200101210400000000c0000667")));
    QVERIFY(!EmulatedDevice::decodeOutputReport(QByteArray::fromHex("00223320010100000000000c00006677")));
    QVERIFY(!EmulatedDevice::decodeOutputReport(QByteArray::fromHex("01223320010121040000000c00006677")));
}

void TstDeviceEmulator::authAnswersMode_data()
{
    QTest::addColumn<EmulatedModel::Id>("model");
    QTest::addColumn<int>("mode");
    for (const int mode : {0, -1, 1, 2, 3}) {
        QTest::addRow("R75 %d", mode) << EmulatedModel::R75 << mode;
        QTest::addRow("ZT40 %d", mode) << EmulatedModel::ZT40 << mode;
    }
}

void TstDeviceEmulator::authAnswersMode()
{
    QFETCH(EmulatedModel::Id, model);
    QFETCH(int, mode);
    const auto device = FakeHid::plug(model);
    // A freshly plugged device is in mode 2, which is also one of the rows, so the other rows show
    // that the answer follows setAuthMode().
    QCOMPARE(device->authMode(), 2);
    device->setAuthMode(mode);
    Host host;
    QVERIFY(host.isOpen());
    // The value written is just a request. The answer comes back at the same address but carries
    // the device's mode, and the request leaves no register behind.
    QCOMPARE(host.write(0x1101, 1), 16);
    QCOMPARE(host.read(), (Frame{0x1101, mode}));
    QVERIFY(host.quiet());
    QVERIFY(!device->hasRegister(0x1101));
}

void TstDeviceEmulator::heartBeat_data()
{
    QTest::addColumn<EmulatedModel::Id>("model");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("answer");
    QTest::newRow("R75") << EmulatedModel::R75 << 0x1124 << 0x1124;
    QTest::newRow("ZT40") << EmulatedModel::ZT40 << 0x110B << 0x110B;
}

void TstDeviceEmulator::heartBeat()
{
    QFETCH(EmulatedModel::Id, model);
    QFETCH(int, request);
    QFETCH(int, answer);
    FakeHid::plug(model);
    Host host;
    // Both requests are written before anything is read, so the answers have to queue up, one for
    // each request.
    host.write(quint16(request), 1);
    host.write(quint16(request), 1);
    QCOMPARE(host.read().address, answer);
    QCOMPARE(host.read().address, answer);
    QVERIFY(host.quiet());
}

void TstDeviceEmulator::needSyncDumpsState_data()
{
    QTest::addColumn<EmulatedModel::Id>("model");
    QTest::addColumn<int>("needSync");
    QTest::addColumn<int>("loadingDone");
    QTest::addColumn<int>("gain"); // IN 1 gain
    QTest::newRow("R75") << EmulatedModel::R75 << 0x1126 << 0x1125 << 0x2104;
    QTest::newRow("ZT40") << EmulatedModel::ZT40 << 0x1109 << 0x110A << 0x2105;
}

void TstDeviceEmulator::needSyncDumpsState()
{
    QFETCH(EmulatedModel::Id, model);
    QFETCH(int, needSync);
    QFETCH(int, loadingDone);
    QFETCH(int, gain);
    const auto device = FakeHid::plug(model);
    // The five parts are expected in the dump at 0x1202 to 0x1206, in this order, and the hardware
    // version just before them at 0x1201.
    device->setFirmwareVersion({1, 2, 3, 0x0A, 0xFF});
    device->setHardwareVersion(1234);
    Host host;
    // Changing the gain first shows that the dump carries the current registers and not the
    // power-on ones. The write itself must bring no answer, or that frame would become the first
    // of the dump.
    host.write(quint16(gain), 12);
    QVERIFY(host.quiet());
    host.write(quint16(needSync), 1);
    const QList<Frame> frames = host.readUntil(quint16(loadingDone));

    QVERIFY(frames.size() > 10);
    QCOMPARE(frames.last(), (Frame{quint16(loadingDone), 1}));
    QMap<quint16, qint32> seen;
    // Stops one short of the end, because the last frame announces that loading is done and is not
    // a register.
    for (int i = 0; i + 1 < frames.size(); ++i) {
        if (i > 0) {
            // Strictly rising addresses also rule out a register sent twice, which the map would
            // hide by keeping just one entry.
            QVERIFY2(frames.at(i - 1).address < frames.at(i).address, "dump not in address order");
        }
        seen.insert(frames.at(i).address, frames.at(i).value);
    }
    // Comparing the whole maps catches both a register missing from the dump and a frame for an
    // address the device does not hold.
    QCOMPARE(seen, device->registers());
    QCOMPARE(seen.value(quint16(gain)), 12);
    QCOMPARE(seen.value(0x1201), 1234);
    QCOMPARE((QList<qint32>{seen.value(0x1202), seen.value(0x1203), seen.value(0x1204), seen.value(0x1205),
                            seen.value(0x1206)}),
             (QList<qint32>{1, 2, 3, 0x0A, 0xFF}));
    QVERIFY(!seen.contains(quint16(needSync)));
    if (model == EmulatedModel::R75) {
        // device settings and battery of the system block
        for (const quint16 address : {0x1104, 0x1118, 0x1119, 0x111A, 0x111B, 0x111C, 0x111E, 0x1122, 0x1123}) {
            QVERIFY2(seen.contains(address), qPrintable(QString::number(address, 16)));
        }
    }
}

void TstDeviceEmulator::parametersAreStoredAndEchoedOnRequest()
{
    const auto device = FakeHid::plug();
    Host host;
    QVERIFY(!device->echo());
    host.write(0x2104, 12);
    host.write(0x9308, -45);
    // With echo off a stored parameter brings no answer. The registers are then read from the
    // device object to show that the writes did arrive, negative value included.
    QVERIFY(host.quiet());
    QCOMPARE(device->registerValue(0x2104), 12);
    QCOMPARE(device->registerValue(0x9308), -45);

    device->setEcho(true);
    host.write(0x5103, 33554432);
    QCOMPARE(host.read(), (Frame{0x5103, 33554432}));
    host.write(0x1101, 1); // commands are answered, not echoed
    QCOMPARE(host.read().address, 0x1101);
    QVERIFY(host.quiet());

    // setRegister() changes the device without telling the host; deviceSideChange() is the call
    // that also sends a report.
    device->setRegister(0x1118, 42);
    QCOMPARE(device->registerValue(0x1118), 42);
    QVERIFY(host.quiet()); // set silently
}

void TstDeviceEmulator::modeSelectAnnouncesNewMode()
{
    const auto device = FakeHid::plug(EmulatedModel::R75);
    Host host;
    // The mode is selected at 0x111D but announced at 0x1101, the address that also answers
    // authentication.
    host.write(0x111D, 3);
    QCOMPARE(host.read(), (Frame{0x1101, 3}));
    QCOMPARE(device->authMode(), 3);
    // An unknown mode is dropped entirely: no announcement, and mode 3 stays in force.
    host.write(0x111D, 7); // no such mode
    QVERIFY(host.quiet());
    QCOMPARE(device->authMode(), 3);
}

void TstDeviceEmulator::silentDeviceAnswersNothing()
{
    const auto device = FakeHid::plug();
    // Silence holds back what the device would send by itself, both answers and the level stream
    // switched on next. Incoming writes are still counted and stored, as the checks after quiet()
    // show.
    device->setSilent(true);
    device->setLevelRate(5);
    Host host;
    host.write(0x1101, 1);
    host.write(0x1126, 1);
    host.write(0x2104, 9);
    QVERIFY(host.quiet());
    QCOMPARE(device->writtenReportCount(), 3);
    QCOMPARE(device->registerValue(0x2104), 9);
    device->sendFrame(0x2101, -100); // what a test pushes still arrives
    QCOMPARE(host.read(), (Frame{0x2101, -100}));

    device->setSilent(false);
    host.write(0x1124, 1);
    QCOMPARE(host.read().address, 0x1124);
}

void TstDeviceEmulator::levelsStreamAtRate_data()
{
    QTest::addColumn<EmulatedModel::Id>("model");
    QTest::addColumn<double>("rate");
    QTest::newRow("R75, 100/s") << EmulatedModel::R75 << 100.0;
    QTest::newRow("R75, 400/s") << EmulatedModel::R75 << 400.0;
    QTest::newRow("ZT40, 150/s") << EmulatedModel::ZT40 << 150.0;
}

void TstDeviceEmulator::levelsStreamAtRate()
{
    QFETCH(EmulatedModel::Id, model);
    QFETCH(double, rate);
    const auto device = FakeHid::plug(model);
    Host host;
    // A new device sends no levels until a rate is set, so no earlier report can upset the timing
    // below.
    QVERIFY(host.quiet(50));
    QElapsedTimer timer;
    // Started before the rate is set, so the measured time is never shorter than the time the
    // device has been streaming. The lower bound on each arrival relies on this.
    timer.start();
    device->setLevelReportRate(rate);
    QCOMPARE(device->levelReportRate(), rate);

    // Spread evenly: report k never comes before k / rate s, so the first ones of a round
    // do not arrive together.
    const int reports = 24;
    for (int k = 1; k <= reports; ++k) {
        const Frame frame = host.read();
        const double atMs = double(timer.nsecsElapsed()) / 1e6;
        QVERIFY2(frame.address != 0, qPrintable(QStringLiteral("report %1 missing").arg(k)));
        // At 400 reports a second, report 1 may not come before 2 ms and report 24 not before 59.5
        // ms, half a millisecond of slack included. There is no upper bound on purpose here: a
        // slow machine may read late without failing.
        QVERIFY2(atMs >= 1000.0 * k / rate - 0.5, qPrintable(QStringLiteral("report %1 after %2 ms").arg(k).arg(atMs)));
    }

    // A reader that pauses finds what fell due meanwhile at once, and no more.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int waiting = 0;
    // A time-out of 0 polls, so the loop ends as soon as the queue is empty.
    while (host.read(0).address != 0)
        ++waiting;
    // Taken after the loop, so that reports falling due while it ran are covered by the upper
    // bound too.
    const double elapsedS = double(timer.nsecsElapsed()) / 1e9;
    QVERIFY2(reports + waiting <= elapsedS * rate + 1, qPrintable(QStringLiteral("%1 in %2 s").arg(reports + waiting).arg(elapsedS)));
    // At 100 reports a second the pause of 200 ms makes 20 due, and at least 19 must be waiting.
    // The one less allows for where the pause falls between two reports.
    QVERIFY2(waiting >= int(0.2 * rate) - 1, qPrintable(QString::number(waiting)));

    // The order matters: stop the stream, empty the queue, then listen. A report queued before the
    // stop would otherwise make quiet() fail.
    device->setLevelReportRate(0);
    while (host.read(0).address != 0) { // drain what is queued
    }
    QVERIFY(host.quiet(100));
}

void TstDeviceEmulator::r75StreamsEveryLevelAddressInTurn()
{
    // The level reports of the R75: inputs, mix buses, playbacks, FX, compressor, outputs
    // and the levels after the equalizers.
    const QList<int> levels{0x2101, 0x2201, 0x2301, 0x2401, 0x2501, 0x2601, 0x2701, 0x2801, // inputs
                            0x3115, 0x3215, 0x3315, 0x3415, 0x3515, 0x3615, 0x3715, 0x3815, 0x3B15, 0x3C15, // Mix A-E
                            0x3901, 0x3902, 0x3903, 0x3904, 0x3905, 0x3906, 0x3907, 0x3908, 0x3911, 0x3912, // playbacks
                            0x440D, 0x440E,                                                 // FX
                            0x4609, 0x460A, 0x460C, 0x460D,                                 // compressor
                            0x6101, 0x6201, 0x6301, 0x6401,                                 // outputs
                            0x9B0B, 0x9B0C, 0xAB0B, 0xAB0C};                                // after the equalizers
    const auto device = FakeHid::plug(EmulatedModel::R75);
    Host host;
    // A high rate keeps the test short: three cycles of 42 addresses are 126 reports, due in about
    // 32 ms.
    device->setLevelReportRate(4000);
    // Three whole cycles: each address once per cycle, in the same order every time, each
    // value within its range (gain reduction 0 ... 36.0 dB, levels -60.0 ... -10.0 dB).
    QList<int> cycles[3];
    for (QList<int>& cycle : cycles) {
        for (int i = 0; i < levels.size(); ++i) {
            // A report that fails to arrive gives address 0 and value 0, and 0 lies outside the
            // level range, so the check below catches it.
            const Frame frame = host.read();
            cycle << frame.address;
            // Values are in tenths of a decibel. This one address counts reduction upwards from 0
            // to 360, whereas the levels run from -600 to -100.
            const bool reduction = frame.address == 0x460A;
            QVERIFY2(reduction ? frame.value >= 0 && frame.value <= 360 : frame.value >= -600 && frame.value <= -100,
                     qPrintable(QStringLiteral("%1 = %2").arg(frame.address, 0, 16).arg(frame.value)));
        }
    }
    device->setLevelReportRate(0);
    // The order within a cycle is not prescribed, so the first is compared as a set. As each cycle
    // has exactly as many reads as there are addresses, equal sets mean that none was repeated.
    // The later cycles must then match the first in order as well.
    QCOMPARE(QSet<int>(cycles[0].cbegin(), cycles[0].cend()), QSet<int>(levels.cbegin(), levels.cend()));
    QCOMPARE(cycles[0].size(), levels.size());
    QCOMPARE(cycles[1], cycles[0]);
    QCOMPARE(cycles[2], cycles[0]);
}

void TstDeviceEmulator::firmwareUpdateLeavesBusAndReturns_data()
{
    QTest::addColumn<EmulatedModel::Id>("model");
    QTest::addColumn<int>("command");
    QTest::newRow("R75") << EmulatedModel::R75 << 0x111F;
    QTest::newRow("ZT40") << EmulatedModel::ZT40 << 0x110D;
}

void TstDeviceEmulator::firmwareUpdateLeavesBusAndReturns()
{
    QFETCH(EmulatedModel::Id, model);
    QFETCH(int, command);
    const auto device = FakeHid::plug(model);
    // The absence must last long enough for the checks up to hid_enumerate to find the bus empty,
    // and end well within the wait for the return.
    device->setUpdateAbsence(150);
    // Set before the update and compared at the end, to show that the registers survive it.
    device->setRegister(0x2104, 5);
    Host host;
    QCOMPARE(host.write(quint16(command), 1), 16);
    int result = 0;
    host.read(1000, &result);
    // -1 is an error and not a time-out, which would be 0: the open handle notices that the device
    // has gone. The command itself was still taken in full.
    QCOMPARE(result, -1);
    QCOMPARE(host.write(0x2104, 1), -1);
    QVERIFY(!device->isPlugged());
    QVERIFY(!hid_open(0x152A, 0x875C, nullptr));
    QVERIFY(!hid_enumerate(0x152A, 0x875C));

    QTRY_VERIFY_WITH_TIMEOUT(device->isPlugged(), 20000);
    // The first handle has already failed, so the returned device is reached through a new one, as
    // a real host would do after an update.
    Host again;
    QVERIFY(again.isOpen());
    again.write(0x1101, 1);
    QCOMPARE(again.read().address, 0x1101);
    QCOMPARE(device->registerValue(0x2104), 5);
}

void TstDeviceEmulator::malformedReports_data()
{
    QTest::addColumn<EmulatedDevice::Malformed>("kind");
    QTest::addColumn<int>("length");
    // Only this kind shows by its length. The others have the full 16 bytes and can be told only
    // by their content.
    QTest::newRow("short") << EmulatedDevice::Malformed::ShortReport << 8;
    QTest::newRow("swapped trailer") << EmulatedDevice::Malformed::SwappedTrailer << 16;
    QTest::newRow("wrong marker") << EmulatedDevice::Malformed::WrongMarker << 16;
    QTest::newRow("zero address") << EmulatedDevice::Malformed::ZeroAddress << 16;
}

void TstDeviceEmulator::malformedReports()
{
    QFETCH(EmulatedDevice::Malformed, kind);
    QFETCH(int, length);
    const auto device = FakeHid::plug();
    Host host;
    device->injectMalformed(kind);
    // Larger than a report, so that one too long would show in the returned length instead of
    // being cut to 16. The read bypasses Host::read(), which would reduce every malformed kind to
    // the same empty frame.
    unsigned char r[32] = {};
    QCOMPARE(hid_read_timeout(host.handle(), r, sizeof r, 1000), length);
    // The address belongs to the test because a frame may have marker and trailer right and still
    // name no register; Host::read() uses address 0 for "no frame".
    const bool wellFramed =
        length == 16 && r[0] == 0x22 && r[1] == 0x33 && r[13] == 0x66 && r[14] == 0x77 && ((r[5] << 8) | r[6]) != 0;
    QVERIFY(!wellFramed);
}

void TstDeviceEmulator::waitForWrittenReports()
{
    const auto device = FakeHid::plug();
    device->setSilent(true);
    Host host;
    // With nothing written the wait has to run out and return false.
    QVERIFY(!device->waitForWrittenReports(1, 30));
    using Clock = std::chrono::steady_clock;
    Clock::time_point before[3];
    Clock::time_point after[3];
    // Each write is bracketed by two clock readings, so the time stored by the device can be
    // checked against both. The writes come from a second thread while this one waits.
    std::thread writer([&] {
        for (int i = 0; i < 3; ++i) {
            before[i] = Clock::now();
            host.write(0x2104, i);
            after[i] = Clock::now();
        }
    });
    QVERIFY(device->waitForWrittenReports(3, 5000));
    // The wait can return once the third write is recorded, before the writer has stored after[2].
    // Only after the join may this thread read the two arrays.
    writer.join();
    QCOMPARE(device->writtenFrames(), (QList<Frame>{{0x2104, 0}, {0x2104, 1}, {0x2104, 2}}));
    // Each record carries the time hid_write took it, not the time anyone looked.
    const QList<EmulatedDevice::WrittenReport> records = device->writtenReportRecords();
    QCOMPARE(records.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(records.at(i).bytes, device->writtenReports().at(i));
        QVERIFY(records.at(i).at >= before[i]);
        QVERIFY(records.at(i).at <= after[i]);
    }

    // writes that come from the event loop of the waiting thread are seen too
    QTimer::singleShot(0, [&host] { host.write(0x2204, 7); });
    // The timer can fire only if the wait runs this thread's event loop; a plain blocking wait
    // would time out. The count runs from the start, so the three earlier writes are part of the
    // 4.
    QVERIFY(device->waitForWrittenReports(4, 5000));
}

void TstDeviceEmulator::severalDevicesAreIndependent()
{
    // The order of plugging matters: the R75 comes first and is therefore the one that the Host
    // below opens without a serial number.
    const auto r75 = FakeHid::plug(EmulatedModel::R75);
    const auto zt40 = FakeHid::plug(EmulatedModel::ZT40);
    r75->setAuthMode(1);
    zt40->setAuthMode(3);
    QCOMPARE(FakeHid::devices().size(), 2);

    // Both devices answer to the same vendor and product IDs, so the serial number is what singles
    // out the second.
    const std::wstring serial = zt40->serialNumber().toStdWString();
    hid_device* second = hid_open(0x152A, 0x875C, serial.c_str());
    Host first;
    first.write(0x1101, 1);
    QCOMPARE(first.read(), (Frame{0x1101, 1}));
    QCOMPARE(r75->writtenReportCount(), 1);
    QCOMPARE(zt40->writtenReportCount(), 0);
    unsigned char r[16];
    // A poll that returns 0 means the handle is alive but has nothing queued: the answer of the
    // other device did not reach it.
    QCOMPARE(hid_read_timeout(second, r, sizeof r, 0), 0);

    FakeHid::unplug(r75);
    QVERIFY(!r75->isPlugged());
    QVERIFY(zt40->isPlugged());
    FakeHid::unplugAll();
    QVERIFY(!zt40->isPlugged());
    // The same call gave 0 while the device was plugged. After the unplugging it gives -1, yet the
    // handle still has to be closed.
    QCOMPARE(hid_read_timeout(second, r, sizeof r, 0), -1);
    hid_close(second);
}

// The test functions that follow are ordinary members declared in the class above, so their place
// after this line makes no difference to whether they run.
DECKHAND_TEST_GUILESS_MAIN(TstDeviceEmulator)
#include "tst_DeviceEmulator.moc"

void TstDeviceEmulator::levelOverride()
{
    const auto device = FakeHid::plug(EmulatedModel::R75);
    Host host;
    device->setLevelOverride(0x2101, -123);
    // 1 is outside the -600 to -100 of a generated level, so reading it back can only be the
    // override at work.
    device->setLevelOverride(0x2201, 1);
    device->setLevelRate(20);
    // Reads on through the stream until the address turns up, consuming the frames in between, so
    // successive calls move forward in time. 200 frames are more than four cycles of the 42 level
    // addresses. If the address never comes, the result is 0, which none of the checks accepts.
    auto valueOf = [&](quint16 address) {
        for (int i = 0; i < 200; ++i) {
            const Frame frame = host.read();
            if (frame.address == address)
                return frame.value;
        }
        return qint32(0);
    };
    QCOMPARE(valueOf(0x2101), -123);
    QCOMPARE(valueOf(0x2201), 1);
    QCOMPARE(valueOf(0x2101), -123);
    device->clearLevelOverride(0x2101);
    valueOf(0x2201); // the round that was under way
    const qint32 level = valueOf(0x2101);
    QVERIFY2(level >= -600 && level <= -100, qPrintable(QString::number(level)));
    device->setLevelRate(0);
}

void TstDeviceEmulator::deviceSideChangeReportsIt()
{
    const auto device = FakeHid::plug(EmulatedModel::R75);
    Host host;
    QVERIFY(host.quiet(50));
    // Stands for a change made on the device itself: the register takes the value and the host is
    // sent a frame without having asked.
    device->deviceSideChange(0x2105, 1);
    QCOMPARE(host.read(), (Frame{0x2105, 1}));
    QCOMPARE(device->registerValue(0x2105), 1);
}

void TstDeviceEmulator::r75PowerOnStripRegisters_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("value");
    QTest::newRow("0x210B") << 0x210B << 100;
    QTest::newRow("0x220B") << 0x220B << 100;
    // These addresses share the power-on value 0, and the address in hexadecimal serves as the
    // name of the row.
    for (int address : {0x210A, 0x220A, 0x230A, 0x250A, 0x270A, 0x5104, 0x5304})
        QTest::newRow(qPrintable(QString::number(address, 16))) << address << 0;
    QTest::newRow("0x5103") << 0x5103 << 33554432;
    QTest::newRow("0x5303") << 0x5303 << 33554432;
}

void TstDeviceEmulator::r75PowerOnStripRegisters()
{
    QFETCH(int, address);
    QFETCH(int, value);
    const auto device = FakeHid::plug(EmulatedModel::R75);
    // Presence is checked on its own, so that an expected 0 cannot be confused with an address the
    // device does not have.
    QVERIFY(device->hasRegister(quint16(address)));
    QCOMPARE(device->registerValue(quint16(address)), value);
}
