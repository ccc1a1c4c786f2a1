#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include "device/DeviceType1.h"
#include "device/HidDevice.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>

#include <chrono>
#include <memory>
#include <numeric>
#include <thread>

// The frame codec in both directions and the HID handle it goes through.
class FrameRelay : public QObject
{
    Q_OBJECT

public:
    explicit FrameRelay(DeviceType1* device)
    {
        connect(device, &DeviceType1::newFrameReceived, this, &FrameRelay::frameReceived);
        connect(device, &DeviceBase::deviceDisconnected, this, &FrameRelay::disconnected);
    }

signals:
    void frameReceived(DeviceType1::FrameInfo frame);
    void disconnected();
};

class TstHidFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void frameTypeRegistered();
    void outputReport_data();
    void outputReport();
    void inputReport_data();
    void inputReport();
    void malformedReportsIgnored();
    void burstHandedOnInOrderOnTheReceivingThread();
    void handlerEndingTheDeviceStopsTheBurst();
    void streamHandedOnOncePerFrame();
    void readsWaitWithinTheBoundSet_data();
    void readsWaitWithinTheBoundSet();
    void handleWithoutDevice();
};

void TstHidFrames::initTestCase()
{
    QCOMPARE(HidDevice::init(), 0);
}

void TstHidFrames::init()
{
    FakeHid::reset();
}

void TstHidFrames::cleanup()
{
    HidDevice::close();
    QCOMPARE(FakeHid::misuseCount(), 0);
    FakeHid::reset();
}

void TstHidFrames::cleanupTestCase()
{
    HidDevice::exit();
}

void TstHidFrames::frameTypeRegistered()
{
    DeviceType1 device;
    const QMetaType type = QMetaType::fromName("DeviceType1::FrameInfo");
    QVERIFY(type.isValid());
    QCOMPARE(type, QMetaType::fromType<DeviceType1::FrameInfo>());
}

void TstHidFrames::outputReport_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("command1");
    QTest::addColumn<int>("command2");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("input 1 gain 12") << 0x2104 << 12 << 1 << 1 << 0x20
                                     << QByteArray("00 22 33 20 01 01 21 04 00 00 00 0C 00 00 66 77");
    QTest::newRow("minus 90") << 0x2104 << -90 << 1 << 1 << 0x20
                              << QByteArray("00 22 33 20 01 01 21 04 FF FF FF A6 00 00 66 77");
    QTest::newRow("unity gain") << 0x5103 << 33554432 << 1 << 1 << 0x20
                                << QByteArray("00 22 33 20 01 01 51 03 02 00 00 00 00 00 66 77");
    QTest::newRow("minus 1") << 0xAB14 << -1 << 1 << 1 << 0x20
                             << QByteArray("00 22 33 20 01 01 AB 14 FF FF FF FF 00 00 66 77");
    QTest::newRow("int extremes") << 0x1101 << int(0x80000000u) << 1 << 1 << 0x20
                                  << QByteArray("00 22 33 20 01 01 11 01 80 00 00 00 00 00 66 77");
    QTest::newRow("low bytes only") << 0x7F12345 << 0x01020304 << 0xA5 << 0x5A << 0x1FF
                                    << QByteArray("00 22 33 FF A5 5A 23 45 01 02 03 04 00 00 66 77");
}

void TstHidFrames::outputReport()
{
    QFETCH(int, address);
    QFETCH(int, value);
    QFETCH(int, command1);
    QFETCH(int, command2);
    QFETCH(int, type);
    QFETCH(QByteArray, expected);

    DeviceType1 device;
    DeviceType1::FrameInfo frame;
    frame.address = address;
    frame.value = value;
    frame.command1 = quint8(command1);
    frame.command2 = quint8(command2);
    frame.type = type;
    device.sendFrame(frame);
    QCOMPARE(device.sender().pending(), QList<QByteArray>{QByteArray::fromHex(expected)});
}

void TstHidFrames::inputReport_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("command1");
    QTest::addColumn<int>("command2");
    QTest::addColumn<int>("type");

    QTest::newRow("level") << QByteArray("22 33 20 01 01 21 01 FF FF FD 12 00 00 66 77 00") << true << 0x2101 << -750
                           << 1 << 1 << 0x20;
    QTest::newRow("spare bytes ignored") << QByteArray("22 33 20 01 01 21 04 00 00 00 0C AB CD 66 77 EF") << true
                                         << 0x2104 << 12 << 1 << 1 << 0x20;
    QTest::newRow("type and commands copied") << QByteArray("22 33 F1 02 03 11 01 02 00 00 00 00 00 66 77 00") << true
                                              << 0x1101 << 33554432 << 2 << 3 << 0xF1;
    QTest::newRow("top address") << QByteArray("22 33 20 01 01 FF FF 7F FF FF FF 00 00 66 77 00") << true << 0xFFFF
                                 << 0x7FFFFFFF << 1 << 1 << 0x20;
    QTest::newRow("address 0") << QByteArray("22 33 20 01 01 00 00 00 00 00 05 00 00 66 77 00") << false << 0 << 0 << 0
                               << 0 << 0;
    QTest::newRow("trailer swapped") << QByteArray("22 33 20 01 01 21 04 00 00 00 0C 00 00 77 66 00") << false << 0 << 0
                                     << 0 << 0 << 0;
    QTest::newRow("wrong first marker") << QByteArray("23 33 20 01 01 21 04 00 00 00 0C 00 00 66 77 00") << false << 0
                                        << 0 << 0 << 0 << 0;
    QTest::newRow("wrong second marker") << QByteArray("22 34 20 01 01 21 04 00 00 00 0C 00 00 66 77 00") << false << 0
                                         << 0 << 0 << 0 << 0;
    QTest::newRow("short") << QByteArray("22 33 20 01 01 21 04 00 00 00 0C 00 00 66 77") << false << 0 << 0 << 0 << 0
                           << 0;
    QTest::newRow("eight bytes") << QByteArray("22 33 20 01 01 21 04 00") << false << 0 << 0 << 0 << 0 << 0;
}

void TstHidFrames::inputReport()
{
    QFETCH(QByteArray, report);
    QFETCH(bool, accepted);
    QFETCH(int, address);
    QFETCH(int, value);
    QFETCH(int, command1);
    QFETCH(int, command2);
    QFETCH(int, type);

    FakeHid::Device emulated = FakeHid::plug();
    QVERIFY(HidDevice::open(0x152A, 0x875C));
    DeviceType1 device;
    FrameRelay relay(&device);
    QSignalSpy frames(&relay, &FrameRelay::frameReceived);
    device.startThreads();

    emulated->injectReport(QByteArray::fromHex(report));
    // A well-formed marker frame behind it: the reader went on reading.
    emulated->sendFrame(0x1118, 80);
    QTRY_COMPARE(frames.count(), accepted ? 2 : 1);
    device.stopThreads();

    if (accepted) {
        const auto frame = frames.first().first().value<DeviceType1::FrameInfo>();
        QCOMPARE(frame.address, address);
        QCOMPARE(frame.value, value);
        QCOMPARE(int(frame.command1), command1);
        QCOMPARE(int(frame.command2), command2);
        QCOMPARE(frame.type, type);
    }
    const auto marker = frames.last().first().value<DeviceType1::FrameInfo>();
    QCOMPARE(marker.address, 0x1118);
    QCOMPARE(marker.value, 80);
}

void TstHidFrames::malformedReportsIgnored()
{
    FakeHid::Device emulated = FakeHid::plug();
    QVERIFY(HidDevice::open(0x152A, 0x875C));
    DeviceType1 device;
    FrameRelay relay(&device);
    QSignalSpy frames(&relay, &FrameRelay::frameReceived);
    QSignalSpy disconnected(&relay, &FrameRelay::disconnected);
    device.startThreads();
    for (int round = 0; round < 3; ++round) {
        emulated->injectMalformed(EmulatedDevice::Malformed::ShortReport);
        emulated->injectMalformed(EmulatedDevice::Malformed::SwappedTrailer);
        emulated->injectMalformed(EmulatedDevice::Malformed::WrongMarker);
        emulated->injectMalformed(EmulatedDevice::Malformed::ZeroAddress);
        emulated->sendFrame(0x2104, round);
    }
    QTRY_COMPARE(frames.count(), 3);
    device.stopThreads();
    for (int round = 0; round < 3; ++round) {
        const auto frame = frames.at(round).first().value<DeviceType1::FrameInfo>();
        QCOMPARE(frame.address, 0x2104);
        QCOMPARE(frame.value, round);
    }
    QCOMPARE(disconnected.count(), 0);
}

namespace {

// Blocks this thread, without handling its events, until the reader has read every report
// delivered so far and waits for the next one; false after 30 s.
bool readerCaughtUp(const FakeHid::Device& emulated)
{
    QElapsedTimer timer;
    timer.start();
    while (emulated->waitingReaderCount() != 1) {
        if (timer.elapsed() > 30000)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

// Reports that arrive while the receiving thread is busy are handed on together, each frame
// once, in the order they came, on the thread the device object lives in; a handler that
// runs an event loop receives the later frames after the rest of its own burst.
void TstHidFrames::burstHandedOnInOrderOnTheReceivingThread()
{
    FakeHid::Device emulated = FakeHid::plug();
    QVERIFY(HidDevice::open(0x152A, 0x875C));
    DeviceType1 device;
    QList<int> values;
    bool onReceivingThread = true;
    connect(&device, &DeviceType1::newFrameReceived, this, [&](DeviceType1::FrameInfo frame) {
        onReceivingThread = onReceivingThread && QThread::currentThread() == thread();
        values.append(frame.value);
        if (frame.value == 2) {
            // The second burst arrives while the first is being handed on.
            for (int i = 20; i < 40; ++i)
                emulated->sendFrame(0x1118, i);
            QElapsedTimer timer;
            timer.start();
            while (values.size() < 40 && timer.elapsed() < 30000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    });
    device.startThreads();
    for (int i = 0; i < 20; ++i)
        emulated->sendFrame(0x1118, i);
    QVERIFY(readerCaughtUp(emulated));
    QTRY_COMPARE_WITH_TIMEOUT(values.size(), 40, 30000);
    device.stopThreads();

    QList<int> expected(40);
    std::iota(expected.begin(), expected.end(), 0);
    QCOMPARE(values, expected);
    QVERIFY(onReceivingThread);
}

// A handler may end the device object (its window closes): the frames of the burst behind
// that one are dropped with it, and nothing touches the ended object.
void TstHidFrames::handlerEndingTheDeviceStopsTheBurst()
{
    FakeHid::Device emulated = FakeHid::plug();
    QVERIFY(HidDevice::open(0x152A, 0x875C));
    auto device = std::make_unique<DeviceType1>();
    QList<int> values;
    connect(device.get(), &DeviceType1::newFrameReceived, this, [&](DeviceType1::FrameInfo frame) {
        values.append(frame.value);
        if (frame.value == 3)
            device.reset();
    });
    device->startThreads();
    for (int i = 0; i < 10; ++i)
        emulated->sendFrame(0x2104, i);
    QVERIFY(readerCaughtUp(emulated));
    QTRY_VERIFY_WITH_TIMEOUT(!device, 30000);
    QCoreApplication::processEvents();
    QCOMPARE(values, QList<int>({0, 1, 2, 3}));
    QCOMPARE(emulated->readingThreadCount(), 0);
}

namespace {

// Counts the queued calls an object receives: each hand-over of frames is one.
class QueuedCallCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// A stream of reports wakes the receiving thread at most once per meter frame, not once per
// report, loses or repeats none of them, and the last one, with no report behind it, is not
// kept back waiting for another.
void TstHidFrames::streamHandedOnOncePerFrame()
{
    using Clock = std::chrono::steady_clock;
    constexpr int Reports = 100;
    FakeHid::Device emulated = FakeHid::plug();
    QVERIFY(HidDevice::open(0x152A, 0x875C));
    DeviceType1 device;
    QueuedCallCounter handOvers;
    device.installEventFilter(&handOvers);
    QList<int> values;
    Clock::time_point lastReceived;
    connect(&device, &DeviceType1::newFrameReceived, this, [&](DeviceType1::FrameInfo frame) {
        values.append(frame.value);
        lastReceived = Clock::now();
    });
    device.startThreads();

    // About a report a millisecond for about a tenth of a second, then nothing.
    const Clock::time_point started = Clock::now();
    Clock::time_point lastSent;
    std::thread stream([&] {
        for (int i = 0; i < Reports; ++i) {
            emulated->sendFrame(0x2101, i);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        lastSent = Clock::now();
    });
    QTRY_COMPARE_WITH_TIMEOUT(values.size(), Reports, 30000);
    stream.join();
    device.stopThreads();
    QCoreApplication::processEvents();

    QList<int> expected(Reports);
    std::iota(expected.begin(), expected.end(), 0);
    QCOMPARE(values, expected);
    // Hand-overs are at least 20 ms apart, however long the stream took on this machine.
    const auto spanMs = std::chrono::duration_cast<std::chrono::milliseconds>(lastReceived - started).count();
    QVERIFY2(handOvers.count <= spanMs / 20 + 1,
             qPrintable(QStringLiteral("%1 hand-overs in %2 ms").arg(handOvers.count).arg(spanMs)));
    // Handed on within its frame, not after the read time-out a reader waiting for the next
    // report would sit through (the bound leaves room for a loaded machine).
    const auto lastMs = std::chrono::duration_cast<std::chrono::milliseconds>(lastReceived - lastSent).count();
    QVERIFY2(lastMs < HidDevice::readTimeoutMs - 100, qPrintable(QString::number(lastMs)));
}

// The reader of a quiet device waits within the bound set on reads, which a stop then waits
// for at most: never less than 1 ms (a reader that never waited would spin), never more
// than readTimeoutMs.
void TstHidFrames::readsWaitWithinTheBoundSet_data()
{
    QTest::addColumn<int>("bound"); // -1: none set
    QTest::addColumn<int>("waited");
    QTest::newRow("none set") << -1 << HidDevice::readTimeoutMs;
    QTest::newRow("shorter") << 20 << 20;
    QTest::newRow("nothing") << 0 << 1;
    QTest::newRow("longer") << 5000 << HidDevice::readTimeoutMs;
}

void TstHidFrames::readsWaitWithinTheBoundSet()
{
    QFETCH(int, bound);
    QFETCH(int, waited);
    const auto restore = qScopeGuard([] { HidDevice::setReadTimeout(HidDevice::readTimeoutMs); });
    if (bound >= 0)
        HidDevice::setReadTimeout(bound);
    FakeHid::Device emulated = FakeHid::plug();
    QVERIFY(HidDevice::open(0x152A, 0x875C));
    DeviceType1 device;
    device.startThreads();
    QVERIFY(readerCaughtUp(emulated));
    device.stopThreads();
    QCOMPARE(FakeHid::longestReadWait(), waited);
    QCOMPARE(HidDevice::readTimeout(), waited);
}

void TstHidFrames::handleWithoutDevice()
{
    unsigned char buffer[16] = {};
    QVERIFY(!HidDevice::isOpen());
    QCOMPARE(HidDevice::read(buffer, 16), -1);
    QCOMPARE(HidDevice::write(buffer, 16), -1);
    HidDevice::close();
    HidDevice::close();

    // Nothing on the bus: open fails and leaves no handle.
    QVERIFY(!HidDevice::open(0x152A, 0x875C));
    QVERIFY(!HidDevice::isOpen());
    // Another product id is not opened.
    FakeHid::Device emulated = FakeHid::plug(EmulatedModel::R75, 0x152A, 0x1234);
    QVERIFY(!HidDevice::open(0x152A, 0x875C));
    QVERIFY(HidDevice::open(0x152A, 0x1234));
    QVERIFY(HidDevice::isOpen());
    QCOMPARE(emulated->openHandleCount(), 1);

    // A silent device: a read returns 0 after its bounded wait, leaving the handle open.
    QCOMPARE(HidDevice::read(buffer, 16), 0);
    QVERIFY(HidDevice::isOpen());
    const QByteArray auth = QByteArray::fromHex("00 22 33 20 01 01 11 01 00 00 00 01 00 00 66 77");
    QCOMPARE(HidDevice::write(reinterpret_cast<const unsigned char*>(auth.constData()), int(auth.size())), 16);
    QCOMPARE(emulated->writtenReports(), QList<QByteArray>{auth});
    HidDevice::close();
    QVERIFY(!HidDevice::isOpen());
    QCOMPARE(emulated->openHandleCount(), 0);
}

DECKHAND_TEST_GUILESS_MAIN(TstHidFrames)

#include "tst_HidFrames.moc"
