/*
 * Drives a simulated HID bus through the ordinary hidapi C functions and checks what comes back. A
 * test plugs a device with FakeHid::plug(), opens it with hid_open() or hid_open_path(), moves
 * reports in either direction and compares the hidapi results with the state the device object
 * recorded. The bus and its counters are global, so they are reset before a test runs. Blocking
 * reads run on a second thread, and the test waits until the device reports that thread as reading
 * before it sends, unplugs or closes.
 */
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include <hidapi/hidapi.h>

#include <QElapsedTimer>

#include <atomic>
#include <thread>

namespace {

// Builds the 16 bytes a host writes: a leading 0, then the address at offsets 6 and 7 and the
// value at 8 to 11, high byte first. The value is made unsigned before it is shifted, so a
// negative one gives its two's complement bytes: hostReport(0x2204, -90) holds 22 04 ff ff ff a6
// there.
QByteArray hostReport(quint16 address, qint32 value)
{
    const quint32 bits = quint32(value);
    const char bytes[16] = {0,
                            0x22,
                            0x33,
                            0x20,
                            0x01,
                            0x01,
                            char(address >> 8),
                            char(address),
                            char(bits >> 24),
                            char(bits >> 16),
                            char(bits >> 8),
                            char(bits),
                            0,
                            0,
                            0x66,
                            0x77};
    // The length is given because the report contains zero bytes, at which a length taken from the
    // text would stop.
    return QByteArray(bytes, 16);
}

// Passes on the result of hid_write(): the number of bytes accepted, with the leading byte
// counted, or -1.
int writeReport(hid_device* handle, const QByteArray& report)
{
    return hid_write(handle, reinterpret_cast<const unsigned char*>(report.constData()), size_t(report.size()));
}

// A timeout (0) and a failure (-1) both give an empty array; a test that must tell them apart
// passes result.
QByteArray readReport(hid_device* handle, int timeoutMs, int* result = nullptr)
{
    unsigned char buffer[64] = {};
    const int n = hid_read_timeout(handle, buffer, sizeof buffer, timeoutMs);
    if (result) {
        *result = n;
    }
    return n > 0 ? QByteArray(reinterpret_cast<const char*>(buffer), n) : QByteArray();
}

// A reader thread that is joined on every way out of a test; a failed check unplugs the
// device first so that a read still blocked returns.
class Reader
{
public:
    // The thread starts inside the initialiser list and writes to result, which works because
    // result and mDevice are declared before mThread and so are initialised first. Keep mThread
    // the last member.
    Reader(hid_device* handle, FakeHid::Device device)
        : mDevice(std::move(device)), mThread([this, handle] {
              unsigned char buffer[16];
              result = hid_read(handle, buffer, sizeof buffer);
          })
    {}
    ~Reader()
    {
        // After join() the thread is no longer joinable, so the normal way out leaves the device
        // plugged. On an early return the join is required: destroying a joinable std::thread ends
        // the program.
        if (mThread.joinable()) {
            mDevice->unplug();
            mThread.join();
        }
    }
    // Waits for the read to end and gives its result. Call it once at most, and only after
    // something has happened that ends the read, otherwise it blocks.
    int join()
    {
        mThread.join();
        return result;
    }
    // -2 means that no read has finished, since hid_read() itself gives -1, 0 or a byte count.
    std::atomic<int> result{-2};

private:
    FakeHid::Device mDevice;
    std::thread mThread;
};

// A null text becomes an empty string, so a missing string shows up as a failed comparison instead
// of being read through a null pointer.
QString wide(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

} // namespace

class TstFakeHid : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. Tests leave devices plugged
    // in and compare exact call counts, so both must start from nothing.
    void init() { FakeHid::reset(); }

    void enumerateListsEveryInterface_data();
    void enumerateListsEveryInterface();
    void enumerateOfEmptyBusIsNull();
    void openFindsFirstMatchOrSerial();
    void openPathAndStrings();
    void refusedDeviceIsListedButNotOpened();
    void initAndExit();
    void writesAreRecordedRawInOrder();
    void failWriteAfterFailsOnce();
    void injectedReportIsRead();
    void readTimeoutElapsesWithoutData();
    void nonBlockingReadReturnsAtOnce();
    void blockedReadWakesOnReport();
    void unplugFailsBlockedReadAndWrites();
    void closeFromAnotherThreadEndsRead();
    void callsOnClosedHandleAreCounted();
    void framesTravelOnFirstInterfaceOnly();
    void readWriteAndCloseOnThreeThreads();
    void unsupportedCallsFail();
};

void TstFakeHid::enumerateListsEveryInterface_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("interfaces");
    QTest::addColumn<QString>("product");
    QTest::newRow("R75, one interface") << int(EmulatedModel::R75) << 1 << "R75";
    QTest::newRow("R75, three interfaces") << int(EmulatedModel::R75) << 3 << "R75";
    QTest::newRow("ZT40, two interfaces") << int(EmulatedModel::ZT40) << 2 << "ZT40";
}

void TstFakeHid::enumerateListsEveryInterface()
{
    QFETCH(int, model);
    QFETCH(int, interfaces);
    QFETCH(QString, product);
    // The table carries the model as an int; here it becomes the enum again.
    const auto device = FakeHid::plug(EmulatedModel::Id(model), 0x152A, 0x875C, interfaces);
    FakeHid::plug(EmulatedModel::R75, 0x1234, 0x5678); // another vendor's device

    hid_device_info* list = hid_enumerate(0x152A, 0x875C);
    QStringList paths;
    int count = 0;
    // count also serves as the expected interface number, so the entries have to come in ascending
    // order, starting at 0.
    for (hid_device_info* info = list; info; info = info->next, ++count) {
        QCOMPARE(info->vendor_id, 0x152A);
        QCOMPARE(info->product_id, 0x875C);
        QCOMPARE(wide(info->product_string), product);
        QCOMPARE(wide(info->manufacturer_string), QStringLiteral("KELVARO"));
        QCOMPARE(wide(info->serial_number), device->serialNumber());
        QCOMPARE(info->interface_number, count);
        QCOMPARE(info->bus_type, HID_API_BUS_USB);
        paths << QString::fromUtf8(info->path);
    }
    hid_free_enumeration(list);
    QCOMPARE(count, interfaces);
    // A set drops duplicates, so its size equals the number of interfaces only if no two
    // interfaces share a path.
    QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), interfaces);

    // 0 matches any id
    list = hid_enumerate(0, 0);
    count = 0;
    for (hid_device_info* info = list; info; info = info->next) {
        ++count;
    }
    hid_free_enumeration(list);
    // The other device adds one entry, having been plugged with the default number of interfaces:
    // the row with three interfaces expects four.
    QCOMPARE(count, interfaces + 1);
}

void TstFakeHid::enumerateOfEmptyBusIsNull()
{
    QVERIFY(!hid_enumerate(0, 0));
    const auto device = FakeHid::plug();
    // An unplugged device has to vanish from enumeration and from hid_open(), although the test
    // still holds its object and can plug it back.
    device->unplug();
    QVERIFY(!hid_enumerate(0, 0));
    QVERIFY(!hid_open(0x152A, 0x875C, nullptr));
    QVERIFY(!wide(hid_error(nullptr)).isEmpty());
    device->plugBack();
    hid_device_info* list = hid_enumerate(0, 0);
    QVERIFY(list);
    hid_free_enumeration(list);
    // The two empty enumerations count as well as the successful one; the failed hid_open() adds
    // nothing.
    QCOMPARE(FakeHid::enumerateCalls(), 3);
}

// Both devices answer to the same ids. A null serial number takes the one plugged first, and a
// serial number picks out the second.
void TstFakeHid::openFindsFirstMatchOrSerial()
{
    const auto first = FakeHid::plug(EmulatedModel::R75);
    const auto second = FakeHid::plug(EmulatedModel::ZT40);
    QVERIFY(first->serialNumber() != second->serialNumber());

    hid_device* a = hid_open(0x152A, 0x875C, nullptr);
    QVERIFY(a);
    QCOMPARE(first->openHandleCount(), 1);
    const std::wstring serial = second->serialNumber().toStdWString();
    hid_device* b = hid_open(0x152A, 0x875C, serial.c_str());
    QVERIFY(b);
    QCOMPARE(second->openHandleCount(), 1);
    QVERIFY(!hid_open(0x152A, 0x875D, nullptr));
    // The failed open for product 0x875D is counted too.
    QCOMPARE(FakeHid::openCalls(), 3);

    hid_close(a);
    hid_close(b);
    QCOMPARE(first->openHandleCount(), 0);
    QCOMPARE(second->openHandleCount(), 0);
    QCOMPARE(FakeHid::misuseCount(), 0);
}

void TstFakeHid::openPathAndStrings()
{
    const auto device = FakeHid::plug(EmulatedModel::ZT40, 0x152A, 0x875C, 2);
    QVERIFY(!hid_open_path("fakehid:nothing:0"));
    hid_device* handle = hid_open_path(device->path(1).toUtf8().constData());
    QVERIFY(handle);

    wchar_t buffer[32];
    QCOMPARE(hid_get_product_string(handle, buffer, 32), 0);
    QCOMPARE(wide(buffer), QStringLiteral("ZT40"));
    QCOMPARE(hid_get_manufacturer_string(handle, buffer, 32), 0);
    QCOMPARE(wide(buffer), QStringLiteral("KELVARO"));
    QCOMPARE(hid_get_serial_number_string(handle, buffer, 32), 0);
    QCOMPARE(wide(buffer), device->serialNumber());
    // The length counts wide characters including the terminator, so 3 leaves room for two of the
    // four in "ZT40".
    QCOMPARE(hid_get_product_string(handle, buffer, 3), 0); // truncated, terminated
    QCOMPARE(wide(buffer), QStringLiteral("ZT"));

    // The handle owns this entry: it is not passed to hid_free_enumeration() and must be read
    // before hid_close().
    const hid_device_info* info = hid_get_device_info(handle);
    QVERIFY(info);
    QCOMPARE(info->interface_number, 1);
    QCOMPARE(QString::fromUtf8(info->path), device->path(1));
    hid_close(handle);
}

// A node without access: listed, but neither open call succeeds, and hid_error says why.
void TstFakeHid::refusedDeviceIsListedButNotOpened()
{
    const auto device = FakeHid::plug(EmulatedModel::R75);
    device->setOpenRefused(true);
    hid_device_info* list = hid_enumerate(0x152A, 0x875C);
    QVERIFY(list);
    QCOMPARE(QString::fromUtf8(list->path), device->path(0));
    hid_free_enumeration(list);
    // No handle exists after a failed open, so the reason is asked for with hid_error(nullptr),
    // directly after the call concerned.
    QVERIFY(!hid_open(0x152A, 0x875C, nullptr));
    QCOMPARE(wide(hid_error(nullptr)), QStringLiteral("Permission denied"));
    QVERIFY(!hid_open_path(device->path(0).toUtf8().constData()));
    QCOMPARE(wide(hid_error(nullptr)), QStringLiteral("Permission denied"));
    // Lifting the refusal is enough; the device need not be plugged again.
    device->setOpenRefused(false);
    hid_device* handle = hid_open(0x152A, 0x875C, nullptr);
    QVERIFY(handle);
    hid_close(handle);
}

void TstFakeHid::initAndExit()
{
    QCOMPARE(hid_init(), 0);
    QVERIFY(FakeHid::isInitialized());
    QCOMPARE(hid_exit(), 0);
    QVERIFY(!FakeHid::isInitialized());
    // The injected result makes hid_init() fail and leaves the library uninitialised. It holds
    // until the reset() below, after which hid_init() gives 0 again.
    FakeHid::setInitResult(-1);
    QCOMPARE(hid_init(), -1);
    QVERIFY(!FakeHid::isInitialized());
    FakeHid::reset();
    QCOMPARE(hid_init(), 0);
    hid_exit();
    // Compared with the macros of the hidapi header in use, so the test does not tie itself to one
    // release.
    QCOMPARE(hid_version()->minor, HID_API_VERSION_MINOR);
    QCOMPARE(QByteArray(hid_version_str()), QByteArray(HID_API_VERSION_STR));
}

void TstFakeHid::writesAreRecordedRawInOrder()
{
    const auto device = FakeHid::plug();
    device->setSilent(true);
    hid_device* handle = hid_open(0x152A, 0x875C, nullptr);
    QVERIFY(handle);

    // The same bytes as hostReport(0x2104, 12), written out so that the layout is also checked
    // without the helper.
    const QByteArray gain = QByteArray::fromHex("00223320010121040000000c00006677");
    QByteArray padded = hostReport(0x2204, -90);
    padded.append('\0'); // 17 bytes: report ID and a 16-byte report
    const QByteArray junk = QByteArray::fromHex("0001");
    QCOMPARE(writeReport(handle, gain), 16);
    QCOMPARE(writeReport(handle, padded), 17);
    QCOMPARE(writeReport(handle, junk), 2);
    // A null buffer is refused and leaves no trace in the list of written reports below.
    QCOMPARE(hid_write(handle, nullptr, 16), -1);

    QCOMPARE(device->writtenReports(), (QList<QByteArray>{gain, padded, junk}));
    const QList<EmulatedDevice::Frame> frames = device->writtenFrames();
    // Three reports were recorded but only two decode: the 17-byte one yields its frame despite
    // the extra byte, and the two-byte one yields none.
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0), (EmulatedDevice::Frame{0x2104, 12}));
    QCOMPARE(frames.at(1), (EmulatedDevice::Frame{0x2204, -90}));
    // A written frame also updates the device's register at that address.
    QCOMPARE(device->registerValue(0x2204), -90);

    device->clearWrittenReports();
    QCOMPARE(device->writtenReportCount(), 0);
    hid_close(handle);
}

void TstFakeHid::failWriteAfterFailsOnce()
{
    const auto device = FakeHid::plug();
    hid_device* handle = hid_open(0x152A, 0x875C, nullptr);
    // The argument is the number of writes that still succeed. With 2, values 0 and 1 pass, value
    // 2 fails and value 3 passes again, which leaves three recorded reports with 3 as the last
    // value.
    device->failWriteAfter(2);
    QList<int> results;
    for (int i = 0; i < 4; ++i) {
        results << writeReport(handle, hostReport(0x2104, i));
    }
    QCOMPARE(results, (QList<int>{16, 16, -1, 16}));
    QCOMPARE(device->writtenReportCount(), 3);
    QCOMPARE(device->writtenFrames().last().value, 3);
    QVERIFY(!wide(hid_error(handle)).isEmpty());
    hid_close(handle);
}

void TstFakeHid::injectedReportIsRead()
{
    const auto device = FakeHid::plug();
    device->sendFrame(0x2101, -300); // no handle open: dropped, as a real device's report is
    hid_device* handle = hid_open(0x152A, 0x875C, nullptr);
    device->sendFrame(0x2104, -90);
    device->injectReport(QByteArray::fromHex("0102030405"));

    // A report from the device lacks the leading 0 of a host's report and ends in a 0 instead, so
    // the address sits at offsets 5 and 6 and the value at 7 to 10; ffffffa6 is -90. That this
    // frame comes first also shows that the one sent before the open was not kept.
    QCOMPARE(readReport(handle, 1000), QByteArray::fromHex("22332001012104ffffffa60000667700"));
    QCOMPARE(readReport(handle, 1000), QByteArray::fromHex("0102030405"));

    // a buffer shorter than the report takes its beginning
    device->sendFrame(0x2104, 1);
    unsigned char small[4] = {};
    QCOMPARE(hid_read(handle, small, sizeof small), 4);
    QCOMPARE(small[0], 0x22);
    hid_close(handle);
}

void TstFakeHid::readTimeoutElapsesWithoutData()
{
    FakeHid::plug();
    hid_device* handle = hid_open(0x152A, 0x875C, nullptr);
    QElapsedTimer timer;
    timer.start();
    int result = -2;
    readReport(handle, 60, &result);
    QCOMPARE(result, 0);
    // The wait may measure up to 5 ms short of the requested 60, which leaves room for timer
    // rounding.
    QVERIFY2(timer.elapsed() >= 55, qPrintable(QString::number(timer.elapsed())));
    // A timeout of 0 polls: it returns at once with 0 when nothing is queued.
    readReport(handle, 0, &result);
    QCOMPARE(result, 0);
    hid_close(handle);
}

void TstFakeHid::nonBlockingReadReturnsAtOnce()
{
    const auto device = FakeHid::plug();
    hid_device* handle = hid_open(0x152A, 0x875C, nullptr);
    QCOMPARE(hid_set_nonblocking(handle, 1), 0);
    unsigned char buffer[16];
    QCOMPARE(hid_read(handle, buffer, sizeof buffer), 0);
    device->sendFrame(0x1118, 50);
    // No waiting is needed after sendFrame(): the report is already queued when that call returns.
    QCOMPARE(hid_read(handle, buffer, sizeof buffer), 16);
    hid_close(handle);
}

void TstFakeHid::blockedReadWakesOnReport()
{
    const auto device = FakeHid::plug();
    hid_device* handle = hid_open(0x152A, 0x875C, nullptr);
    Reader reader(handle, device);
    // Without this wait the frame could be queued before the thread reaches hid_read(), and the
    // test would pass without a blocked read ever being woken.
    QTRY_COMPARE(device->readingThreadCount(), 1);
    device->sendFrame(0x2101, -200);
    QCOMPARE(reader.join(), 16);
    hid_close(handle);
}

void TstFakeHid::unplugFailsBlockedReadAndWrites()
{
    const auto device = FakeHid::plug();
    hid_device* handle = hid_open(0x152A, 0x875C, nullptr);
    Reader reader(handle, device);
    QTRY_COMPARE(device->readingThreadCount(), 1);
    device->unplug();
    QCOMPARE(reader.join(), -1);
    QVERIFY(!device->isPlugged());
    // The refused write gives -1 and is not recorded.
    QCOMPARE(writeReport(handle, hostReport(0x2104, 1)), -1);
    QCOMPARE(device->writtenReportCount(), 0);
    QVERIFY(!hid_open(0x152A, 0x875C, nullptr));

    device->plugBack();
    int again = 0;
    readReport(handle, 0, &again);
    QCOMPARE(again, -1); // the old handle stays dead
    hid_device* fresh = hid_open(0x152A, 0x875C, nullptr);
    QVERIFY(fresh);
    QCOMPARE(writeReport(fresh, hostReport(0x2104, 1)), 16);
    hid_close(handle);
    hid_close(fresh);
    // Using and closing a handle whose device was unplugged is no misuse; only calls after
    // hid_close() count as such.
    QCOMPARE(FakeHid::misuseCount(), 0);
}

void TstFakeHid::closeFromAnotherThreadEndsRead()
{
    const auto device = FakeHid::plug();
    hid_device* handle = hid_open(0x152A, 0x875C, nullptr);
    Reader reader(handle, device);
    QTRY_COMPARE(device->readingThreadCount(), 1);
    hid_close(handle); // wakes the reader and returns once it has left the handle
    // Compared once rather than retried, because the reader must already be out of the handle when
    // hid_close() returns.
    QCOMPARE(device->readingThreadCount(), 0);
    QCOMPARE(reader.join(), -1);
    QCOMPARE(FakeHid::misuseCount(), 0);
}

void TstFakeHid::callsOnClosedHandleAreCounted()
{
    const auto device = FakeHid::plug();
    hid_device* handle = hid_open(0x152A, 0x875C, nullptr);
    hid_close(handle);
    QCOMPARE(writeReport(handle, hostReport(0x2104, 1)), -1);
    unsigned char buffer[16];
    QCOMPARE(hid_read_timeout(handle, buffer, sizeof buffer, 10), -1);
    hid_close(handle);
    // One each for the write, the read and the second close. The fake still recognises a closed
    // handle, so such calls fail and are counted instead of touching freed memory.
    QCOMPARE(FakeHid::misuseCount(), 3);
    QCOMPARE(device->writtenReportCount(), 0);
    FakeHid::reset();
    QCOMPARE(FakeHid::misuseCount(), 0);
}

void TstFakeHid::framesTravelOnFirstInterfaceOnly()
{
    const auto device = FakeHid::plug(EmulatedModel::R75, 0x152A, 0x875C, 2);
    hid_device* control = hid_open_path(device->path(0).toUtf8().constData());
    hid_device* other = hid_open_path(device->path(1).toUtf8().constData());
    QCOMPARE(device->openHandleCount(), 2);
    // The second interface accepts the write and reports 16 bytes, yet the device records nothing.
    QCOMPARE(writeReport(other, hostReport(0x1101, 1)), 16);
    QCOMPARE(device->writtenReportCount(), 0);
    device->sendFrame(0x2104, 3);
    QCOMPARE(readReport(control, 1000), EmulatedDevice::inputReport(0x2104, 3));
    int result = -2;
    readReport(other, 0, &result);
    // 0 and not -1: the handle works, but the frame was queued for the first interface only.
    QCOMPARE(result, 0);
    hid_close(control);
    hid_close(other);
}

void TstFakeHid::unsupportedCallsFail()
{
    FakeHid::plug();
    hid_device* handle = hid_open(0x152A, 0x875C, nullptr);
    unsigned char buffer[17] = {};
    wchar_t text[8];
    QCOMPARE(hid_send_feature_report(handle, buffer, sizeof buffer), -1);
    QCOMPARE(hid_get_feature_report(handle, buffer, sizeof buffer), -1);
    QCOMPARE(hid_get_input_report(handle, buffer, sizeof buffer), -1);
    QCOMPARE(hid_get_indexed_string(handle, 1, text, 8), -1);
    QVERIFY(!wide(hid_error(handle)).isEmpty());
    // The handle is open and valid, so an unsupported call fails with an error text but is not
    // counted as misuse.
    QCOMPARE(FakeHid::misuseCount(), 0);
    hid_close(handle);
}

void TstFakeHid::readWriteAndCloseOnThreeThreads()
{
    // The product's pattern: a reader thread, a writer thread, and the owner closing the
    // handle while both may still be inside a transfer.
    const auto device = FakeHid::plug();
    device->setEcho(true);
    device->setLevelRate(1);
    hid_device* handle = hid_open(0x152A, 0x875C, nullptr);
    constexpr int frames = 400;
    std::atomic<int> reports{0};
    std::atomic<int> readEnd{0};
    std::atomic<int> writes{0};
    std::thread reader([&] {
        unsigned char buffer[16];
        int n = 0;
        // A timeout returns 0 and keeps the loop going; only a negative result, here caused by the
        // close, ends it.
        while ((n = hid_read_timeout(handle, buffer, sizeof buffer, 1000)) >= 0) {
            reports += n == 16 ? 1 : 0;
        }
        readEnd = n;
    });
    std::thread writer([&] {
        // The limit of 40000 writes only stops a runaway loop; normally the writer leaves at its
        // first failed write.
        for (int i = 0; i < frames * 100; ++i) {
            const int n = writeReport(handle, hostReport(0x2104, i));
            if (n < 0) {
                return;
            }
            ++writes;
        }
    });
    // Closing only after 400 transfers in both directions makes sure that traffic is flowing when
    // the handle goes away.
    QTRY_VERIFY(writes.load() >= frames && reports.load() >= frames);
    hid_close(handle);
    // The joins must follow the close, since the reader runs until a read fails.
    reader.join();
    writer.join();
    QCOMPARE(readEnd.load(), -1);
    // Holds because a failed write is neither counted by the writer nor recorded by the device.
    QCOMPARE(device->writtenReportCount(), writes.load());
    QCOMPARE(device->openHandleCount(), 0);
    // each thread may have started one more transfer after the close; that is all
    QVERIFY(FakeHid::misuseCount() <= 2);
}

// The .moc file is included below because the Q_OBJECT class is defined in a .cpp, so its
// generated code can only be compiled where the class is visible.
DECKHAND_TEST_GUILESS_MAIN(TstFakeHid)
#include "tst_FakeHid.moc"
