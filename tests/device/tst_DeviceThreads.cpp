/*
 * Runs the real reader and writer threads of a device object against an emulated HID device and
 * checks what gets written, how the threads stop and how a lost device is reported. Attribute
 * slots turn a value into 16-byte reports in the sender's queue, the writer drains that queue, and
 * frames that come back arrive as signals. The open HID handle is shared through HidDevice, so
 * each test plugs and opens an emulated device before it builds the device object. A relay on the
 * test thread carries the threads' signals to the spies, which see them only while events are
 * processed.
 */
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include "device/DeviceR75.h"
#include "device/DeviceZT40.h"
#include "device/HidDevice.h"
#include "device/Sender.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <memory>

// Real reader and writer threads against the emulated device.
//
// Under ThreadSanitizer (Debian's Qt is not instrumented, so what QThread::wait and queued signal
// delivery synchronise through inside QtCore stays invisible to it; the product's own locks are standard
// ones that it does see):
//   cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDECKHAND_SANITIZE=thread
//   export TSAN_OPTIONS=ignore_noninstrumented_modules=1   (the artwork tool runs during the build too)
//   cmake --build build-tsan --target tst_DeviceThreads tst_HidFrames
//   QT_QPA_PLATFORM=offscreen build-tsan/tests/tst_DeviceThreads

// Receives the device's signals on the test thread through queued connections, as the windows do,
// so the spies are only ever touched by one thread.
class SignalRelay : public QObject
{
    Q_OBJECT

public:
    // The connections use Qt's automatic type, which is settled at each emission: a signal raised
    // on a thread other than the relay's is posted and delivered later by the test thread's event
    // loop. A spy count read without processing events can therefore lag behind what the threads
    // have emitted.
    explicit SignalRelay(DeviceType1* device)
    {
        connect(device, &DeviceBase::deviceDisconnected, this, &SignalRelay::disconnected);
        connect(device, &DeviceType1::newFrameReceived, this, &SignalRelay::frameReceived);
        connect(&device->sender(), &Sender::sendFailed, this, &SignalRelay::sendFailed);
    }

signals:
    void disconnected();
    void frameReceived(DeviceType1::FrameInfo frame);
    void sendFailed();
};

using Frames = QList<EmulatedDevice::Frame>;

class TstDeviceThreads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void tenFramesWrittenInOrder();
    void stopWritesEverythingQueued();
    void failedWriteDisconnectsOnce();
    void readFailureDisconnectsOnce();
    void neverStartedDestroysWithoutBlocking();
    void silentDeviceStopsWithinBound();
    void reportingDeviceStops();
    void queuedSentinelEndsWriter();
    void unplugMidTransfer_data();
    void unplugMidTransfer();
    void emulatorAnswers_data();
    void emulatorAnswers();

private:
    FakeHid::Device plugAndOpen(EmulatedModel::Id model = EmulatedModel::R75);
};

namespace {

// Stopping ends within the reader's 500 ms read time-out; the bound tells that from a stop
// that waits for ever or for a long time-out, with room for a loaded machine.
constexpr qint64 StopBoundMs = 2000;

// Any model other than ZT40 yields the R75, and the caller owns the result through the base class.
std::unique_ptr<DeviceType1> makeDevice(EmulatedModel::Id model)
{
    if (model == EmulatedModel::ZT40) {
        return std::make_unique<DeviceZT40>();
    }
    return std::make_unique<DeviceR75>();
}

// Lets the tests write addresses as plain int literals. Each one is narrowed to quint16 here, so
// it has to fit in 0xFFFF.
Frames frameList(std::initializer_list<std::pair<int, qint32>> frames)
{
    Frames list;
    for (const auto& frame : frames) {
        list.append({quint16(frame.first), frame.second});
    }
    return list;
}

} // namespace

void TstDeviceThreads::initTestCase()
{
    QCOMPARE(HidDevice::init(), 0);
}

// Qt Test calls this before each test function and before each data row, but not between the
// rounds inside unplugMidTransfer, which resets the emulator itself.
void TstDeviceThreads::init()
{
    FakeHid::reset();
}

void TstDeviceThreads::cleanup()
{
    // A test that failed half-way returns early and can leave the handle open, so it is closed
    // before the misuse count is read. If that check fails, the reset below is skipped and the one
    // in init() covers the next test.
    HidDevice::close();
    // No call ever reached a closed or unknown handle.
    QCOMPARE(FakeHid::misuseCount(), 0);
    FakeHid::reset();
}

void TstDeviceThreads::cleanupTestCase()
{
    HidDevice::exit();
}

FakeHid::Device TstDeviceThreads::plugAndOpen(EmulatedModel::Id model)
{
    FakeHid::Device emulated = FakeHid::plug(model);
    // Both emulated models are opened with this one vendor and product id pair, so the ids alone
    // do not tell an R75 from a ZT40.
    if (!HidDevice::open(0x152A, 0x875C)) {
        // QVERIFY returns without a value and cannot be used in a function that returns one. The
        // empty handle makes the caller's own QVERIFY fail instead.
        return {};
    }
    return emulated;
}

void TstDeviceThreads::tenFramesWrittenInOrder()
{
    FakeHid::Device emulated = plugAndOpen();
    QVERIFY(emulated);
    DeviceR75 device;
    device.startThreads();
    for (int gain = 1; gain <= 10; ++gain) {
        device.in_fieldInput_attributeChanged("Input_IN1", "GAIN", QString::number(gain));
    }
    // Waits for the tenth report before stopping; the size check after the stop then shows that no
    // eleventh one followed.
    QVERIFY(emulated->waitForWrittenReports(10, 5000));
    device.stopThreads();

    const QList<QByteArray> written = emulated->writtenReports();
    QCOMPARE(written.size(), 10);
    for (const QByteArray& report : written) {
        QCOMPARE(report.size(), 16);
    }
    QCOMPARE(written.first(), QByteArray::fromHex("00 22 33 20 01 01 21 04 00 00 00 01 00 00 66 77"));
    QCOMPARE(written.last(), QByteArray::fromHex("00 22 33 20 01 01 21 04 00 00 00 0A 00 00 66 77"));
    QCOMPARE(emulated->writtenFrames(), frameList({{0x2104, 1},
                                                   {0x2104, 2},
                                                   {0x2104, 3},
                                                   {0x2104, 4},
                                                   {0x2104, 5},
                                                   {0x2104, 6},
                                                   {0x2104, 7},
                                                   {0x2104, 8},
                                                   {0x2104, 9},
                                                   {0x2104, 10}}));
}

void TstDeviceThreads::stopWritesEverythingQueued()
{
    FakeHid::Device emulated = plugAndOpen();
    QVERIFY(emulated);
    DeviceR75 device;
    // Queued before the threads run, then stopped at once: the writer still writes all of it.
    device.in_fieldOutput_attributeChanged("Output_HP", "MUTE", "1");
    // The ratio is sent in tenths, so 2.5 becomes 25. The loopback gain of 0 below becomes the
    // linear factor 1.0 scaled by 2^25, which is 33554432. MUTE above takes two frames, one for
    // each side, so these three calls give four reports.
    device.in_Compressor_attributeChanged("Compressor", "Ratio", "2.5");
    device.in_fieldLoopback_attributeChanged("Loopback_LB12", "GAINLeft", "0");
    device.startThreads();
    device.stopThreads();
    QVERIFY(!device.isRunning());
    QVERIFY(!device.sender().isRunning());
    QCOMPARE(emulated->writtenFrames(), frameList({{0x6304, 1}, {0x6404, 1}, {0x4603, 25}, {0x5103, 33554432}}));
    QVERIFY(device.sender().pending().isEmpty());

    // Sent while stopped: kept until the threads run again.
    device.in_fieldSystem_attributeChanged("MainWindow", "NeedSync", "1");
    QCOMPARE(device.sender().pending().size(), 1);
    QCOMPARE(emulated->writtenReportCount(), 4);
    device.startThreads();
    QVERIFY(emulated->waitForWrittenReports(5, 5000));
    device.stopThreads();
    QCOMPARE(emulated->writtenFrames().last(), EmulatedDevice::Frame({0x1126, 1}));
}

void TstDeviceThreads::failedWriteDisconnectsOnce()
{
    FakeHid::Device emulated = plugAndOpen();
    QVERIFY(emulated);
    // Of the five gains queued below, two are written, the third is taken off the queue and fails,
    // and two stay behind: 2 + 1 + 2 = 5.
    emulated->failWriteAfter(2);
    auto device = std::make_unique<DeviceR75>();
    SignalRelay relay(device.get());
    QSignalSpy disconnected(&relay, &SignalRelay::disconnected);
    QSignalSpy sendFailed(&relay, &SignalRelay::sendFailed);

    device->startThreads();
    for (int gain = 1; gain <= 5; ++gain) {
        device->in_fieldInput_attributeChanged("Input_IN2", "GAIN", QString::number(gain));
    }
    // No events are processed between startThreads and this wait, so a disconnect posted early is
    // still waiting to be delivered and cannot be missed.
    QVERIFY(disconnected.wait(20000));
    // The wait above ends on the disconnect alone, so the other signal is polled for rather than
    // assumed to have arrived.
    QTRY_COMPARE(sendFailed.count(), 1);
    QVERIFY(!HidDevice::isOpen());
    QCOMPARE(emulated->writtenFrames(), frameList({{0x2204, 1}, {0x2204, 2}}));
    // The third write failed; the two behind it stay queued, unwritten.
    QCOMPARE(device->sender().pending().size(), 2);

    // With the handle closed, a read fails at once instead of waiting for a report: it
    // never reaches hidapi (a call on the closed handle would count as a misuse).
    unsigned char buffer[16] = {};
    const int misuse = FakeHid::misuseCount();
    QCOMPARE(HidDevice::read(buffer, 16), -1);
    QCOMPARE(HidDevice::write(buffer, 16), -1);
    QCOMPARE(FakeHid::misuseCount(), misuse);
    QCOMPARE(emulated->readingThreadCount(), 0);

    device->stopThreads();
    // The relay outlives the device here, so a second disconnect raised by stopping or destruction
    // would still be posted to it and counted once events are processed.
    device.reset();
    QCoreApplication::processEvents();
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(sendFailed.count(), 1);
}

void TstDeviceThreads::readFailureDisconnectsOnce()
{
    FakeHid::Device emulated = plugAndOpen();
    QVERIFY(emulated);
    auto device = std::make_unique<DeviceR75>();
    SignalRelay relay(device.get());
    QSignalSpy disconnected(&relay, &SignalRelay::disconnected);
    device->startThreads();
    emulated->unplug();
    QVERIFY(disconnected.wait(20000));
    // The writer keeps running until it is told to end.
    QVERIFY(device->sender().isRunning());
    device->stopThreads();
    device.reset();
    QCoreApplication::processEvents();
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(emulated->openHandleCount(), 0);
}

void TstDeviceThreads::neverStartedDestroysWithoutBlocking()
{
    FakeHid::Device emulated = plugAndOpen();
    QVERIFY(emulated);
    QCOMPARE(emulated->openHandleCount(), 1);
    QElapsedTimer timer;
    timer.start();
    {
        // The queued Auth report is never written because no thread runs. Leaving the scope also
        // closes the shared HID handle, as the checks below require, whereas stopThreads alone
        // leaves it open.
        DeviceZT40 device;
        device.in_fieldSystem_attributeChanged("MainWindow", "Auth", "1");
    }
    QVERIFY2(timer.elapsed() < StopBoundMs, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!HidDevice::isOpen());
    QCOMPARE(emulated->openHandleCount(), 0);
    QCOMPARE(emulated->writtenReportCount(), 0);

    // Nothing open: destruction is just as quick.
    timer.restart();
    {
        DeviceR75 device;
    }
    QVERIFY2(timer.elapsed() < StopBoundMs, qPrintable(QString::number(timer.elapsed())));
}

void TstDeviceThreads::silentDeviceStopsWithinBound()
{
    FakeHid::Device emulated = plugAndOpen();
    QVERIFY(emulated);
    emulated->setSilent(true);
    DeviceR75 device;
    SignalRelay relay(&device);
    QSignalSpy frames(&relay, &SignalRelay::frameReceived);
    device.startThreads();
    device.in_fieldSystem_attributeChanged("MainWindow", "Auth", "1");
    // Once the report is out and the device stays silent, the reader has nothing to receive, so
    // the stop below has to cope with a read that is waiting.
    QVERIFY(emulated->waitForWrittenReports(1, 5000));

    QElapsedTimer timer;
    timer.start();
    device.stopThreads();
    QVERIFY2(timer.elapsed() < StopBoundMs, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!device.isRunning());
    QCoreApplication::processEvents();
    QCOMPARE(frames.count(), 0);
    // The device is still there: stopping is not a disconnection.
    QVERIFY(HidDevice::isOpen());
}

void TstDeviceThreads::reportingDeviceStops()
{
    FakeHid::Device emulated = plugAndOpen();
    QVERIFY(emulated);
    emulated->setLevelRate(2);
    DeviceR75 device;
    SignalRelay relay(&device);
    QSignalSpy frames(&relay, &SignalRelay::frameReceived);
    device.startThreads();
    QTRY_VERIFY(frames.count() >= 40);
    QElapsedTimer timer;
    timer.start();
    device.stopThreads();
    QVERIFY2(timer.elapsed() < StopBoundMs, qPrintable(QString::number(timer.elapsed())));
    // Everything the reader emitted is already posted; nothing follows once it has ended.
    QCoreApplication::processEvents();
    const int delivered = frames.count();
    QCoreApplication::processEvents();
    QCOMPARE(frames.count(), delivered);
    QVERIFY(HidDevice::isOpen());
}

void TstDeviceThreads::queuedSentinelEndsWriter()
{
    FakeHid::Device emulated = plugAndOpen();
    QVERIFY(emulated);
    DeviceR75 device;
    device.startThreads();
    // The sentinel travels through the same queue as the reports. The writer takes it off, writes
    // nothing for it and ends, so the MUTE queued behind it stays pending. The result is the same
    // whether the writer has already ended when MUTE is queued or not.
    device.send(QByteArray(senderExitSentinel));
    device.in_fieldInput_attributeChanged("Input_IN1", "MUTE", "1");
    QTRY_VERIFY(!device.sender().isRunning());
    QCOMPARE(emulated->writtenReportCount(), 0);
    QCOMPARE(device.sender().pending(),
             QList<QByteArray>{QByteArray::fromHex("00 22 33 20 01 01 21 05 00 00 00 01 00 00 66 77")});
    // Only the writer has ended at this point; the reader still has to be stopped.
    device.stopThreads();
}

void TstDeviceThreads::unplugMidTransfer_data()
{
    QTest::addColumn<int>("levelRate");
    QTest::addColumn<int>("writtenBeforeUnplug");
    // With 0 reports to wait for, the unplug races the start of the threads; with 5 or 20 it lands
    // while the writer is working through its queue.
    QTest::newRow("quiet, unplug at once") << 0 << 0;
    QTest::newRow("quiet, unplug while writing") << 0 << 5;
    QTest::newRow("streaming, unplug at once") << 1 << 0;
    QTest::newRow("streaming, unplug while writing") << 1 << 20;
}

void TstDeviceThreads::unplugMidTransfer()
{
    QFETCH(int, levelRate);
    QFETCH(int, writtenBeforeUnplug);
    // The moment at which the unplug hits the threads differs from run to run, so each row repeats
    // the scenario to meet more interleavings.
    for (int round = 0; round < 15; ++round) {
        FakeHid::reset();
        FakeHid::Device emulated = plugAndOpen();
        QVERIFY(emulated);
        emulated->setLevelRate(levelRate);
        auto device = std::make_unique<DeviceR75>();
        SignalRelay relay(device.get());
        QSignalSpy disconnected(&relay, &SignalRelay::disconnected);
        device->startThreads();
        // Queues 200 reports, far more than the 20 waited for at most, so that work is likely to
        // remain when the device goes away.
        for (int i = 0; i < 200; ++i) {
            device->in_fieldMixer_attributeChanged("Mixer_IN12", "MixA_GainMLCL", QString::number(i));
        }
        if (writtenBeforeUnplug > 0) {
            QVERIFY(emulated->waitForWrittenReports(writtenBeforeUnplug, 5000));
        }
        emulated->unplug();
        // wait() sees only emissions that arrive after it starts, so a disconnect that was already
        // delivered is accepted by its count.
        QVERIFY(disconnected.count() == 1 || disconnected.wait(20000));
        QElapsedTimer timer;
        timer.start();
        // There is no stopThreads call first: the destructor itself has to end both threads within
        // the bound.
        device.reset();
        QVERIFY2(timer.elapsed() < StopBoundMs, qPrintable(QString::number(timer.elapsed())));
        QCoreApplication::processEvents();
        QCOMPARE(disconnected.count(), 1);
        QVERIFY(!HidDevice::isOpen());
        QCOMPARE(emulated->openHandleCount(), 0);
        QCOMPARE(FakeHid::misuseCount(), 0);
    }
}

void TstDeviceThreads::emulatorAnswers_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("heartBeatAddress");
    QTest::addColumn<int>("loadingDoneAddress");
    QTest::newRow("R75") << int(EmulatedModel::R75) << 0x1124 << 0x1125;
    QTest::newRow("ZT40") << int(EmulatedModel::ZT40) << 0x110B << 0x110A;
}

void TstDeviceThreads::emulatorAnswers()
{
    QFETCH(int, model);
    QFETCH(int, heartBeatAddress);
    QFETCH(int, loadingDoneAddress);

    FakeHid::Device emulated = plugAndOpen(EmulatedModel::Id(model));
    QVERIFY(emulated);
    // The emulator returns this mode as the value of its Auth answer, which is checked below as 3
    // at address 0x1101.
    emulated->setAuthMode(3);
    std::unique_ptr<DeviceType1> device = makeDevice(EmulatedModel::Id(model));
    SignalRelay relay(device.get());
    QSignalSpy frames(&relay, &SignalRelay::frameReceived);
    device->startThreads();

    // The slots are invoked by name because the device is held through its base class. The direct
    // connection runs the slot before returning, and the result is false if no slot with that name
    // and those arguments exists.
    auto system = [&](const char* attribute) {
        return QMetaObject::invokeMethod(device.get(), "in_fieldSystem_attributeChanged", Qt::DirectConnection,
                                         Q_ARG(QString, "MainWindow"), Q_ARG(QString, attribute), Q_ARG(QString, "1"));
    };
    auto frameAt = [&](int index) { return frames.at(index).at(0).value<DeviceType1::FrameInfo>(); };

    QVERIFY(system("Auth"));
    QTRY_COMPARE(frames.count(), 1);
    QCOMPARE(frameAt(0).address, 0x1101);
    QCOMPARE(frameAt(0).value, 3);
    QCOMPARE(frameAt(0).type, 0x20);
    QCOMPARE(int(frameAt(0).command1), 0x01);
    QCOMPARE(int(frameAt(0).command2), 0x01);

    QVERIFY(system("HeartBeat"));
    QTRY_COMPARE(frames.count(), 2);
    QCOMPARE(frameAt(1).address, heartBeatAddress);

    // The copy is taken before NeedSync and gives the expected answer: one frame for each register
    // in ascending address order, as QMap iterates, followed by the loading-done frame. With the
    // two earlier answers that makes 2 + N + 1 frames. No level rate is set, so no level frames
    // disturb the count.
    const QMap<quint16, qint32> registers = emulated->registers();
    QVERIFY(!registers.isEmpty());
    QVERIFY(system("NeedSync"));
    QTRY_COMPARE(frames.count(), 2 + registers.size() + 1);
    int index = 2;
    for (auto it = registers.cbegin(); it != registers.cend(); ++it, ++index) {
        QCOMPARE(frameAt(index).address, int(it.key()));
        QCOMPARE(frameAt(index).value, it.value());
    }
    QCOMPARE(frameAt(index).address, loadingDoneAddress);
    device->stopThreads();
}

DECKHAND_TEST_GUILESS_MAIN(TstDeviceThreads)

#include "tst_DeviceThreads.moc"
