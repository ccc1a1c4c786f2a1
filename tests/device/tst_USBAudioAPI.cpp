/*
 * Exercises USBAudioAPI end to end: devices are plugged into FakeHid, LinuxUsbAudioDriver serves
 * them, and the bridge under test is called on top. The driver is one shared instance that also
 * records its calls, injects failures and moves firmware downloads forward, so init() resets it
 * before a test arranges anything. A typical test plugs devices, activates one by name, arms a
 * failure or clears the call log, opens a LogCapture and then compares result, warnings and open
 * handle count. That order matters, because activation makes driver calls of its own that would
 * otherwise use up the armed failure or show up in the log. Table-driven tests take their rows
 * from the function of the same name ending in _data.
 */
#include "device/USBAudioAPI.h"
#include "platform/LinuxUsbAudioDriver.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include <QFile>
#include <QThread>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>

namespace {
// Gives the instance that the bridge also ends up calling. A failure armed or a version set here
// therefore takes effect inside USBAudioAPI, and whatever is changed stays changed until init()
// restores it.
LinuxUsbAudioDriver& driver()
{
    return LinuxUsbAudioDriver::instance();
}

// Builds the complete log text, class prefix included, because the tests compare whole message
// lists for equality. With "Init //failed to check api version" it gives "USBAudioAPI::Init
// //failed to check api version".
QString w(const char* reason)
{
    return QLatin1String("USBAudioAPI::") + QLatin1String(reason);
}

// Writes a firmware image under a relative name, so it lands in the current working directory and
// replaces a file of that name from an earlier test. Returns the name on success and an empty
// string when opening or writing fails.
QString writeFile(const QString& name, const QByteArray& content)
{
    // The local QFile closes on return, which flushes the content before setDFUStart() gets to
    // read the file by name.
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return name;
}

// Picks the logged driver calls whose name contains the given text, case-sensitively. A short part
// such as "Firmware" covers a whole family of calls, and an empty result shows that none of them
// was made since the log was last cleared.
QStringList driverCallsMatching(const QString& part)
{
    return driver().callLog().filter(part);
}
} // namespace

// QtTest runs init() and cleanup() around each test function and around each data row, so no row
// sees an active device or a setting left by the row before it.
class TstUSBAudioAPI : public QObject
{
    Q_OBJECT

private:
    // Already initialised and given the device ids when a test body starts. Tests about Init()
    // itself create a second, local USBAudioAPI instead.
    std::unique_ptr<USBAudioAPI> mApi;

    // The order counts: R75 becomes the first device listed and ZT40 the second. The failure tests
    // rely on it, since a single injected failure hits R75 and leaves ZT40 in the list.
    void plugR75AndZT40()
    {
        FakeHid::plug(EmulatedModel::R75);
        FakeHid::plug(EmulatedModel::ZT40);
    }

    // Runs one named operation of the bridge and gives its result as text.
    QString run(const QString& operation)
    {
        // Joins the values with commas, so 44100 and 48000 become "44100,48000". An empty list
        // becomes an empty text, which is the result expected from a failed list query.
        auto list = [](const QList<unsigned>& values) {
            QStringList texts;
            for (unsigned v : values)
                texts.append(QString::number(v));
            return texts.join(QLatin1Char(','));
        };
        if (operation == QLatin1String("getSampleRate"))
            return QString::number(mApi->getSampleRateOfActiveDevice());
        if (operation == QLatin1String("getSampleRates"))
            return list(mApi->getSampleRateOfActiveDeviceSupported());
        // The setters use values that differ from the defaults (96000 instead of 48000, 512
        // instead of 256, safe mode on instead of off). If a setter took effect despite its
        // failure, the checks for unchanged settings would notice.
        if (operation == QLatin1String("setSampleRate"))
            return QString::number(mApi->setSampleRateOfActiveDevice(96000));
        if (operation == QLatin1String("getBufferSize"))
            return QString::number(mApi->getBufferSizeOfActiveDevice());
        if (operation == QLatin1String("getBufferSizes"))
            return list(mApi->getBufferSizeOfActiveDeviceSupported());
        if (operation == QLatin1String("setBufferSize"))
            return QString::number(mApi->setBufferSizeOfActiveDevice(512));
        if (operation == QLatin1String("getSafeMode"))
            return QString::number(mApi->getSafeModeOfActiveDevice());
        // Success and failure become "1" and "0", which lets setters and getters share one text
        // column for the expected result.
        if (operation == QLatin1String("setSafeMode"))
            return QString::number(mApi->setSafeModeOfActiveDevice(true));
        if (operation == QLatin1String("dfuCurrent"))
            return QString::number(mApi->getDFUBytesCurrent());
        if (operation == QLatin1String("dfuTotal"))
            return QString::number(mApi->getDFUBytesTotal());
        if (operation == QLatin1String("dfuPercent"))
            return QString::number(mApi->getDFUPercentageComplete());
        // Matches no expected result in the tables, so a misspelt operation name fails its row
        // instead of passing unnoticed.
        return QStringLiteral("unknown operation");
    }

private slots:
    // The emulated devices and the driver outlive a test, so both are reset before the new bridge
    // calls Init().
    void init()
    {
        FakeHid::reset();
        driver().restoreDefaults();
        // With a rate of 0 a download does not advance with time. Tests move it by exact byte
        // counts through advanceDfu(), and the two tests that need real progress set a rate
        // themselves.
        driver().setDfuBytesPerSecond(0);
        mApi = std::make_unique<USBAudioAPI>();
        // Catches the version line that a successful Init() logs, so it does not clutter the
        // output of each test.
        LogCapture quiet;
        QVERIFY(mApi->Init());
        // These are also the ids a device gets when FakeHid::plug() is called with the model
        // alone, which is why such devices appear in the listings.
        mApi->setDeviceIds({{QStringLiteral("0x152A"), QStringLiteral("0x875C")}});
    }

    // Destroys the bridge while the devices of the test are still plugged; the next init() removes
    // them afterwards.
    void cleanup() { mApi.reset(); }

    // ---- level maths -------------------------------------------------------------------------

    void linearToDb_data()
    {
        // Unity is 2^25 = 33554432, and the result is 20 * log10(linear / 2^25). Half of it gives
        // 20 * log10(0.5) = -6.0206.
        QTest::addColumn<qint64>("linear");
        QTest::addColumn<double>("dB");
        QTest::newRow("unity") << qint64(33554432) << 0.0;
        QTest::newRow("half") << qint64(16777216) << -6.0206;
        QTest::newRow("ten times") << qint64(335544320) << 20.0;
        // The value 1 gives -25 * 6.0206 = -150.515, well below the -90 returned for zero. So -90
        // stands in for input that has no logarithm and is not a lower limit for small positive
        // input.
        QTest::newRow("smallest step") << qint64(1) << -150.5150;
        QTest::newRow("zero") << qint64(0) << -90.0;
        QTest::newRow("negative") << qint64(-33554432) << -90.0;
    }

    void linearToDb()
    {
        QFETCH(qint64, linear);
        QFETCH(double, dB);
        // The expected values are written with four decimals, so the comparison allows 1e-4 rather
        // than asking for equality. On failure the computed value is printed with six decimals.
        QVERIFY2(std::abs(USBAudioAPI::linearToDb(linear) - dB) < 1e-4,
                 qPrintable(QString::number(USBAudioAPI::linearToDb(linear), 'f', 6)));
    }

    void dbToLinear_data()
    {
        // The inverse is 2^25 * 10^(dB / 20), cut to an integer. For +6 dB the product is about
        // 66949893.67 and the expected 66949893 shows that it is truncated, not rounded.
        QTest::addColumn<double>("dB");
        QTest::addColumn<double>("floor");
        QTest::addColumn<qint64>("linear");
        QTest::newRow("0 dB") << 0.0 << -90.0 << qint64(33554432);
        QTest::newRow("+6 dB") << 6.0 << -90.0 << qint64(66949893);
        QTest::newRow("-20 dB") << -20.0 << -90.0 << qint64(3355443);
        QTest::newRow("just above floor") << -89.9 << -90.0 << qint64(1073);
        // The floor itself already counts as silence: -90 gives 0, while -89.9 still gives 1073.
        QTest::newRow("at floor") << -90.0 << -90.0 << qint64(0);
        QTest::newRow("below floor") << -120.0 << -90.0 << qint64(0);
        // With the floor at -40, an input of -50 gives 0 although it would be audible under the
        // -90 used in the other rows, so the argument is honoured and not a fixed limit.
        QTest::newRow("other floor") << -50.0 << -40.0 << qint64(0);
        // Not-a-number must be caught explicitly, because comparing it with the floor is false
        // either way and converting it to an integer is undefined in C++.
        QTest::newRow("no number") << std::nan("") << -90.0 << qint64(0);
        // 1000 dB is a factor of 10^50, far beyond 64 bits. The result saturates at the largest
        // qint64 instead of overflowing in the conversion.
        QTest::newRow("beyond range") << 1000.0 << -90.0 << std::numeric_limits<qint64>::max();
    }

    void dbToLinear()
    {
        QFETCH(double, dB);
        QFETCH(double, floor);
        QFETCH(qint64, linear);
        QCOMPARE(USBAudioAPI::dbToLinear(dB, floor), linear);
    }

    // ---- initialisation ----------------------------------------------------------------------

    void initLogsVersion()
    {
        // A fresh object is needed here, since mApi has already been through Init() and could not
        // show the unusable state before it.
        USBAudioAPI api;
        QVERIFY(!api.isApiUsable());
        LogCapture log;
        QVERIFY(api.Init());
        QCOMPARE(log.infos(), QStringList{w("Init //usb audio version API[5.13] SDK[5.13]")});
        QVERIFY(log.warnings().isEmpty());
        QVERIFY(api.isApiUsable());
    }

    void initWithoutUsableDriver_data()
    {
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<quint32>("major");
        QTest::addColumn<quint32>("minor");
        QTest::addColumn<bool>("initResult");
        QTest::addColumn<QString>("info");
        // A lower minor version and a different major version are both refused. The version line
        // is logged in either case, with the minor number padded to two digits, so 6 and 0 appear
        // as 6.00.
        QTest::newRow("older api") << QString() << 5u << 12u << false
                                   << w("Init //usb audio version API[5.12] SDK[5.13]");
        QTest::newRow("newer major") << QString() << 6u << 0u << false
                                     << w("Init //usb audio version API[6.00] SDK[5.13]");
        // Without the check function Init() fails even though the version itself would match, so a
        // missing export counts as a failed check.
        QTest::newRow("no version check") << QStringLiteral("TUSBAUDIO_CheckApiVersion") << 5u << 13u << false
                                          << w("Init //usb audio version API[5.13] SDK[5.13]");
        // The check passes, but a library that cannot tell its version is not usable.
        QTest::newRow("no version") << QStringLiteral("TUSBAUDIO_GetApiVersion") << 5u << 13u << true
                                    << w("Init //usb audio version API[0.00] SDK[5.13]");
    }

    void initWithoutUsableDriver()
    {
        QFETCH(QString, hidden);
        QFETCH(quint32, major);
        QFETCH(quint32, minor);
        QFETCH(bool, initResult);
        QFETCH(QString, info);
        // Exports and version have to be set before the local object calls Init(), which is where
        // the bridge looks at them.
        if (!hidden.isEmpty())
            driver().setExportHidden(hidden, true);
        driver().setApiVersion(major, minor);
        // Two devices are present, so the empty listing further down can only come from the
        // unusable driver and not from an empty bus.
        plugR75AndZT40();

        USBAudioAPI api;
        LogCapture log;
        QCOMPARE(api.Init(), initResult);
        QCOMPARE(log.infos(), QStringList{info});
        QCOMPARE(log.warnings(), initResult ? QStringList() : QStringList{w("Init //failed to check api version")});
        // Holds for all four rows, including the one where Init() returns true. Callers therefore
        // need isApiUsable() and cannot go by the result of Init() alone.
        QVERIFY(!api.isApiUsable());

        if (!initResult) {
            // Every later call fails softly.
            log.clear();
            api.setDeviceIds({{QStringLiteral("0x152A"), QStringLiteral("0x875C")}});
            QVERIFY(api.getNameOfAllDevice().isEmpty());
            // Compared before the remaining calls, so the list holds just the one warning of the
            // listing; setDeviceIds() adds none of its own.
            QCOMPARE(log.warnings(), QStringList{w("getNumberOfAvailableDevice //failed to enumerate devices")});
            QVERIFY(!api.setDeviceToActiveByName(QStringLiteral("R75")));
            QCOMPARE(api.getSampleRateOfActiveDevice(), 0u);
            QCOMPARE(api.setDFUStart(QStringLiteral("missing.bin")), 0);
        }
    }

    // ---- listing -----------------------------------------------------------------------------

    void listsOneEntryPerPhysicalDevice()
    {
        // The last argument differs per device, yet each plug() yields one list entry. The third
        // device is left out because its product id is not among those given to setDeviceIds().
        FakeHid::plug(EmulatedModel::R75, 0x152A, 0x875C, 3);
        FakeHid::plug(EmulatedModel::ZT40, 0x152A, 0x875C, 2);
        FakeHid::plug(EmulatedModel::R75, 0x152A, 0x1234); // ids the driver does not serve
        LogCapture log;
        QCOMPARE(mApi->getNameOfAllDevice(), (QStringList{QStringLiteral("R75"), QStringLiteral("ZT40")}));
        QCOMPARE(mApi->getNumberOfAvailableDevice(), 2u);
        const QList<TUsbAudioDeviceProperties> properties = mApi->getPropertiesOfAllDevice();
        QCOMPARE(properties.size(), 2);
        // Entry 1 is ZT40, as both listings follow the order of plugging.
        QCOMPARE(properties.at(1).usbVendorId, 0x152Au);
        QCOMPARE(properties.at(1).usbProductId, 0x875Cu);
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(driver().openHandleCount(), 0); // nothing is active: every opened handle is closed
    }

    void invalidDeviceIdsAreSkipped()
    {
        FakeHid::plug(EmulatedModel::R75);
        LogCapture log;
        // The first pair lacks the 0x prefix and the second has a product id above 16 bits, so
        // each gives one warning. The third is valid in lower case, and the bad pairs before it do
        // not stop it from being accepted.
        mApi->setDeviceIds({{QStringLiteral("152A"), QStringLiteral("0x875C")},
                            {QStringLiteral("0x152A"), QStringLiteral("0x1875C")},
                            {QStringLiteral("0x152a"), QStringLiteral("0x875c")}});
        QCOMPARE(log.warnings(), QStringList(2, w("setDeviceIds //invalid device id")));
        // One supported device means that the valid pair replaced the ids set in init() and that
        // nothing was registered for the two refused ones.
        QCOMPARE(driver().supportedDevices().size(), 1);
        QCOMPARE(mApi->getNameOfAllDevice(), QStringList{QStringLiteral("R75")});
    }

    void duplicates_data()
    {
        QTest::addColumn<int>("r75");
        QTest::addColumn<int>("zt40");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("names");
        // A name counts as duplicate from two devices on and is reported once: two R75 and one
        // ZT40 give just R75, and three of each give two names, not six.
        QTest::newRow("none") << 1 << 1 << false << QStringList();
        QTest::newRow("two R75") << 2 << 1 << true << QStringList{QStringLiteral("R75")};
        QTest::newRow("three of each, sorted")
            << 3 << 3 << true << QStringList{QStringLiteral("R75"), QStringLiteral("ZT40")};
    }

    void duplicates()
    {
        QFETCH(int, r75);
        QFETCH(int, zt40);
        QFETCH(bool, found);
        QFETCH(QStringList, names);
        // ZT40 first, so that the sorted result differs from the listing order.
        for (int i = 0; i < zt40; ++i)
            FakeHid::plug(EmulatedModel::ZT40, 0x152A, 0x875C, 2);
        for (int i = 0; i < r75; ++i)
            FakeHid::plug(EmulatedModel::R75, 0x152A, 0x875C, 2);
        // Starts with an old entry to show that the list is emptied even when no duplicate is
        // found and the call returns false.
        QStringList out{QStringLiteral("stale")};
        QCOMPARE(mApi->getNameOfDuplicateDevice(out), found);
        QCOMPARE(out, names);
    }

    void listingFailures_data()
    {
        QTest::addColumn<bool>("properties");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("openHandles");
        // Both listing methods run through the same four failures, giving eight rows. They differ
        // only in the method name inside the warning.
        for (bool properties : {false, true}) {
            const char* method = properties ? "getPropertiesOfAllDevice" : "getNameOfAllDevice";
            // Fills the first two columns and returns the row, so the caller streams the remaining
            // three: names, warning and open handles.
            auto row = [&](const char* failing) -> QTestData& {
                return QTest::addRow("%s %s", method, failing) << properties << QString::fromLatin1(failing);
            };
            const QString prefix = w(method) + QLatin1String(" //");
            // Both methods count the devices first, so this warning carries the name of
            // getNumberOfAvailableDevice() and the list stays empty.
            row("TUSBAUDIO_EnumerateDevices")
                << QStringList() << w("getNumberOfAvailableDevice //failed to enumerate devices") << 0;
            // One failed call costs one device: R75 is skipped with a warning and the loop goes on
            // to ZT40.
            row("TUSBAUDIO_OpenDeviceByIndex")
                << QStringList{QStringLiteral("ZT40")} << prefix + QLatin1String("failed to open device by index") << 0;
            // The device was already open when its properties failed, so 0 open handles shows that
            // it is closed on this path too.
            row("TUSBAUDIO_GetDeviceProperties") << QStringList{QStringLiteral("ZT40")}
                                                 << prefix + QLatin1String("failed to get device properties") << 0;
            // The properties were read before closing failed, so both names are listed. The handle
            // that could not be closed stays open in the driver, hence the 1.
            row("TUSBAUDIO_CloseDevice") << QStringList{QStringLiteral("R75"), QStringLiteral("ZT40")}
                                         << prefix + QLatin1String("failed to close device") << 1;
        }
    }

    void listingFailures()
    {
        QFETCH(bool, properties);
        QFETCH(QString, failing);
        QFETCH(QStringList, names);
        QFETCH(QString, warning);
        QFETCH(int, openHandles);
        plugR75AndZT40();
        // Fails one call only, the next one of that name, so the second device is served normally.
        driver().failNextCalls(failing);
        LogCapture log;
        QStringList listed;
        if (properties) {
            // Brings the records down to their product names, so both methods can be checked
            // against the same expected list.
            for (const TUsbAudioDeviceProperties& record : mApi->getPropertiesOfAllDevice())
                listed.append(QString::fromUtf16(record.productName));
        } else {
            listed = mApi->getNameOfAllDevice();
        }
        QCOMPARE(listed, names);
        QCOMPARE(log.warnings(), QStringList{warning});
        QCOMPARE(driver().openHandleCount(), openHandles);
    }

    // ---- activation --------------------------------------------------------------------------

    void activationKeepsExactlyOneHandle()
    {
        auto r75 = FakeHid::plug(EmulatedModel::R75, 0x152A, 0x875C, 2);
        FakeHid::plug(EmulatedModel::ZT40);
        QVERIFY(!mApi->isActiveDeviceOnline());
        // Drops the calls made so far, so that positions in the log can be counted from the start
        // of the activation.
        driver().clearCallLog();
        LogCapture log;
        QVERIFY(mApi->setDeviceToActiveByName(QStringLiteral("R75")));
        // After the listing: open, make preferred, close and open again.
        const QStringList calls = driver().callLog().filter(
            QRegularExpression(QStringLiteral("OpenDeviceByIndex|SetPreferredASIODevice|CloseDevice|SetDspProperty")));
        // The listing that looks up the name opens and closes two devices, which makes four
        // matching entries; mid(4) skips them. The DSP is switched on last because it has to go
        // through the handle that is kept.
        QCOMPARE(
            calls.mid(4),
            (QStringList{QStringLiteral("TUSBAUDIO_OpenDeviceByIndex"),
                         QStringLiteral("TUSBAUDIO_SetPreferredASIODevice"), QStringLiteral("TUSBAUDIO_CloseDevice"),
                         QStringLiteral("TUSBAUDIO_OpenDeviceByIndex"), QStringLiteral("TUSBAUDIO_SetDspProperty")}));
        QCOMPARE(driver().openHandleCount(), 1);
        // Index 0 is R75 and index 1 is ZT40. Only the activated device gets its DSP enabled.
        QVERIFY(driver().isDspEnabled(0));
        QVERIFY(!driver().isDspEnabled(1));

        // Every listing finds the active device again and keeps one handle of it.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(mApi->isActiveDeviceOnline());
            QCOMPARE(mApi->getNameOfAllDevice().size(), 2);
            QCOMPARE(mApi->getPropertiesOfAllDevice().size(), 2);
            QCOMPARE(driver().openHandleCount(), 1);
        }
        // Activating the device that is already active must not leave its former handle open, so
        // the count stays at 1.
        QVERIFY(mApi->setDeviceToActiveByName(QStringLiteral("R75")));
        QCOMPARE(driver().openHandleCount(), 1);
        QVERIFY(driver().isDspEnabled(0));

        // Gone and back.
        r75->unplug();
        // The bridge remembers the active device while it is unplugged. Once it is back,
        // isActiveDeviceOnline() alone picks it up again, without another
        // setDeviceToActiveByName().
        QVERIFY(!mApi->isActiveDeviceOnline());
        r75->plugBack();
        QVERIFY(mApi->isActiveDeviceOnline());
        QCOMPARE(driver().openHandleCount(), 1);
        // Shows that the handle held after the return really works and is not a leftover from
        // before the unplugging.
        QCOMPARE(mApi->getSampleRateOfActiveDevice(), 48000u);
        QVERIFY(log.messages().isEmpty());
    }

    void activationFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("succeedFirst");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("warning");
        // One device: the listing opens and closes it once before the activation's own calls.
        QTest::newRow("unknown name") << QStringLiteral("R7") << QString() << 0 << false
                                      << w("setDeviceToActiveByName //invalid device name");
        // The listing uses up one successful open, so letting one call through makes the
        // activation's first open fail; letting two through hits its second open.
        QTest::newRow("first open") << QStringLiteral("R75") << QStringLiteral("TUSBAUDIO_OpenDeviceByIndex") << 1
                                    << false << w("setDeviceToActiveByName //failed to open device by index");
        // The one failure that does not stop the activation: it is logged, the device still
        // becomes active and the call returns true. No call has to succeed first, as the listing
        // does not touch the preferred device.
        QTest::newRow("preferred") << QStringLiteral("R75") << QStringLiteral("TUSBAUDIO_SetPreferredASIODevice") << 0
                                   << true << w("setDeviceToActiveByName //failed to set preferred asio device");
        QTest::newRow("close") << QStringLiteral("R75") << QStringLiteral("TUSBAUDIO_CloseDevice") << 1 << false
                               << w("setDeviceToActiveByName //failed to close device");
        QTest::newRow("second open") << QStringLiteral("R75") << QStringLiteral("TUSBAUDIO_OpenDeviceByIndex") << 2
                                     << false << w("setDeviceToActiveByName //failed to open device by index");
    }

    void activationFailures()
    {
        QFETCH(QString, name);
        QFETCH(QString, failing);
        QFETCH(int, succeedFirst);
        QFETCH(bool, result);
        QFETCH(QString, warning);
        FakeHid::plug(EmulatedModel::R75);
        if (!failing.isEmpty())
            driver().failNextCalls(failing, 1, succeedFirst);
        LogCapture log;
        QCOMPARE(mApi->setDeviceToActiveByName(name), result);
        QCOMPARE(log.warnings(), QStringList{warning});
        // A failed activation must not leave a half-active device behind, so the online state has
        // to agree with the returned result.
        QCOMPARE(mApi->isActiveDeviceOnline(), result);
    }

    // ---- sample rate, buffer size, safe mode -------------------------------------------------

    void audioSettings()
    {
        plugR75AndZT40();
        // Picks the second device, so that a bridge which always used index 0 would be noticed
        // when R75 is examined at the end.
        QVERIFY(mApi->setDeviceToActiveByName(QStringLiteral("ZT40")));
        LogCapture log;
        QCOMPARE(mApi->getSampleRateOfActiveDevice(), 48000u);
        QCOMPARE(mApi->getSampleRateOfActiveDeviceSupported(), (QList<unsigned>{44100, 48000, 96000}));
        QCOMPARE(mApi->getBufferSizeOfActiveDevice(), 256u);
        QCOMPARE(mApi->getBufferSizeOfActiveDeviceSupported(), (QList<unsigned>{64, 128, 256, 512, 1024}));
        QVERIFY(!mApi->getSafeModeOfActiveDevice());

        QVERIFY(mApi->setSampleRateOfActiveDevice(96000));
        // Buffer size and safe mode are written through the same driver call, as the failure table
        // below shows. Each setter therefore has to pass on the current value of the other, and
        // the steps from here on change them in turn to prove it.
        QVERIFY(mApi->setBufferSizeOfActiveDevice(1024));
        QVERIFY(mApi->setSafeModeOfActiveDevice(true));
        QCOMPARE(mApi->getSampleRateOfActiveDevice(), 96000u);
        QCOMPARE(mApi->getBufferSizeOfActiveDevice(), 1024u); // safe mode keeps the buffer size
        QVERIFY(mApi->getSafeModeOfActiveDevice());
        QVERIFY(mApi->setBufferSizeOfActiveDevice(64)); // and the buffer size keeps safe mode
        QVERIFY(mApi->getSafeModeOfActiveDevice());
        QVERIFY(mApi->setSafeModeOfActiveDevice(false));
        QVERIFY(!mApi->getSafeModeOfActiveDevice());
        QCOMPARE(mApi->getBufferSizeOfActiveDevice(), 64u);

        // The other device keeps its own state.
        QVERIFY(mApi->setDeviceToActiveByName(QStringLiteral("R75")));
        QCOMPARE(mApi->getSampleRateOfActiveDevice(), 48000u);
        QVERIFY(log.messages().isEmpty());
    }

    void refusesUnlistedValuesWithoutDriverCall_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<unsigned>("value");
        // The values lie just beside, between and beyond the supported ones: 44099 next to 44100,
        // 100 between 64 and 128, 2048 above 1024. The bridge must refuse them and not pick the
        // nearest.
        QTest::newRow("rate 44099") << QStringLiteral("rate") << 44099u;
        QTest::newRow("rate 192000") << QStringLiteral("rate") << 192000u;
        QTest::newRow("buffer 100") << QStringLiteral("buffer") << 100u;
        QTest::newRow("buffer 2048") << QStringLiteral("buffer") << 2048u;
        QTest::newRow("buffer 0") << QStringLiteral("buffer") << 0u;
    }

    void refusesUnlistedValuesWithoutDriverCall()
    {
        QFETCH(QString, kind);
        QFETCH(unsigned, value);
        FakeHid::plug(EmulatedModel::R75);
        QVERIFY(mApi->setDeviceToActiveByName(QStringLiteral("R75")));
        // Activation itself makes calls starting with TUSBAUDIO_Set, for the preferred device and
        // the DSP. Without clearing the log here, the check for no such calls could not hold.
        driver().clearCallLog();
        LogCapture log;
        if (kind == QLatin1String("rate"))
            QVERIFY(!mApi->setSampleRateOfActiveDevice(value));
        else
            QVERIFY(!mApi->setBufferSizeOfActiveDevice(value));
        // An unsupported value is a normal refusal and not a driver failure, so it returns false
        // without a warning.
        QVERIFY(log.messages().isEmpty());
        QVERIFY(driverCallsMatching(QStringLiteral("TUSBAUDIO_Set")).isEmpty());
        QCOMPARE(mApi->getSampleRateOfActiveDevice(), 48000u);
        QCOMPARE(mApi->getBufferSizeOfActiveDevice(), 256u);
    }

    void settingsFailures_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("warning");
        const QString details = QStringLiteral("TUSBAUDIO_GetASIOInstanceDetails");
        const QString info = QStringLiteral("TUSBAUDIO_GetASIOInstanceInfo");
        const QString setSize = QStringLiteral("TUSBAUDIO_SetASIOBufferPreferredSize");
        // Turns plain literals into one complete row, with the warning completed by w().
        auto row = [](const char* name, const char* operation, const QString& failing, const char* result,
                      const char* warning) {
            QTest::newRow(name) << QString::fromLatin1(operation) << failing << QString::fromLatin1(result)
                                << w(warning);
        };
        row("get rate", "getSampleRate", QStringLiteral("TUSBAUDIO_GetCurrentSampleRate"), "0",
            "getSampleRateOfActiveDevice //failed to get current sample rate");
        row("rates", "getSampleRates", QStringLiteral("TUSBAUDIO_GetSupportedSampleRates"), "",
            "getSampleRateOfActiveDeviceSupported //failed to get supported sample rates");
        // The setter asks getSampleRateOfActiveDeviceSupported() first and gives up on an empty
        // list. The warning thus bears the name of that method, and no second one is added.
        row("set rate, rates", "setSampleRate", QStringLiteral("TUSBAUDIO_GetSupportedSampleRates"), "0",
            "getSampleRateOfActiveDeviceSupported //failed to get supported sample rates");
        row("set rate", "setSampleRate", QStringLiteral("TUSBAUDIO_SetSampleRate"), "0",
            "setSampleRateOfActiveDevice //failed to set sample rate");
        row("get size, details", "getBufferSize", details, "0",
            "getBufferSizeOfActiveDevice //failed to get asio instance details");
        row("get size, info", "getBufferSize", info, "0",
            "getBufferSizeOfActiveDevice //failed to get asio instance info");
        row("sizes, details", "getBufferSizes", details, "",
            "getBufferSizeOfActiveDeviceSupported //failed to get asio instance details");
        row("sizes, info", "getBufferSizes", info, "",
            "getBufferSizeOfActiveDeviceSupported //failed to get asio instance info");
        // Unlike the sample rate setter, this one reads the ASIO details and info itself, so the
        // warnings carry its own name.
        row("set size, details", "setBufferSize", details, "0",
            "setBufferSizeOfActiveDevice //failed to get asio instance details");
        row("set size, info", "setBufferSize", info, "0",
            "setBufferSizeOfActiveDevice //failed to get asio instance info");
        row("set size", "setBufferSize", setSize, "0",
            "setBufferSizeOfActiveDevice //failed to set asio buffer preferred size");
        row("get safe, details", "getSafeMode", details, "0",
            "getSafeModeOfActiveDevice //failed to get asio instance details");
        row("get safe, info", "getSafeMode", info, "0", "getSafeModeOfActiveDevice //failed to get asio instance info");
        row("set safe, details", "setSafeMode", details, "0",
            "setSafeModeOfActiveDevice //failed to get asio instance details");
        row("set safe, info", "setSafeMode", info, "0", "setSafeModeOfActiveDevice //failed to get asio instance info");
        // Safe mode is stored with the preferred buffer size, so both setters fail on the same
        // driver call and differ only in the logged method.
        row("set safe", "setSafeMode", setSize, "0",
            "setSafeModeOfActiveDevice //failed to set asio buffer preferred size");
    }

    void settingsFailures()
    {
        QFETCH(QString, operation);
        QFETCH(QString, failing);
        QFETCH(QString, result);
        QFETCH(QString, warning);
        FakeHid::plug(EmulatedModel::R75);
        QVERIFY(mApi->setDeviceToActiveByName(QStringLiteral("R75")));
        // Armed after the activation, so the single failure is left for the operation under test.
        // The driver works again afterwards, which the read-back at the end needs.
        driver().failNextCalls(failing);
        LogCapture log;
        QCOMPARE(run(operation), result);
        QCOMPARE(log.warnings(), QStringList{warning});
        // Nothing changed.
        QCOMPARE(mApi->getSampleRateOfActiveDevice(), 48000u);
        QCOMPARE(mApi->getBufferSizeOfActiveDevice(), 256u);
        QVERIFY(!mApi->getSafeModeOfActiveDevice());
    }

    void withoutActiveDeviceEverythingFailsSoftly()
    {
        FakeHid::plug(EmulatedModel::R75);
        LogCapture log;
        QCOMPARE(mApi->getSampleRateOfActiveDevice(), 0u);
        QCOMPARE(mApi->getBufferSizeOfActiveDevice(), 0u);
        QVERIFY(!mApi->getSafeModeOfActiveDevice());
        // 48000 is a supported rate, so the refusal comes from the missing device and not from the
        // value. It stops at the list of supported rates, as the fourth warning shows.
        QVERIFY(!mApi->setSampleRateOfActiveDevice(48000));
        QCOMPARE(log.warnings(),
                 (QStringList{w("getSampleRateOfActiveDevice //failed to get current sample rate"),
                              w("getBufferSizeOfActiveDevice //failed to get asio instance details"),
                              w("getSafeModeOfActiveDevice //failed to get asio instance details"),
                              w("getSampleRateOfActiveDeviceSupported //failed to get supported sample rates")}));
    }

    // ---- firmware download -------------------------------------------------------------------

    void dfuNeedsAnActivatedDevice()
    {
        FakeHid::plug(EmulatedModel::R75);
        // The file is valid and exists, so the 0 can only be due to the missing activation. The
        // bridge returns before any firmware call and without a warning.
        const QString file = writeFile(QStringLiteral("fw.bin"), QByteArray(100, 'x'));
        LogCapture log;
        QCOMPARE(mApi->setDFUStart(file), 0);
        QVERIFY(log.messages().isEmpty());
        QVERIFY(driverCallsMatching(QStringLiteral("Firmware")).isEmpty());
    }

    void dfuSequence()
    {
        FakeHid::plug(EmulatedModel::R75);
        QVERIFY(mApi->setDeviceToActiveByName(QStringLiteral("R75")));
        QByteArray image(1000, '\0');
        // Steps of 7 run through all 256 byte values before repeating, zero bytes included. An
        // image that was shifted, or cut at a zero byte, would not compare equal.
        for (int i = 0; i < image.size(); ++i)
            image[i] = char(i * 7);
        const QString file = writeFile(QStringLiteral("firmware image.bin"), image);
        LogCapture log;
        QCOMPARE(mApi->setDFUStart(file), 1000);
        QCOMPARE(driver().firmwareImage(), image);
        QCOMPARE(mApi->getDFUBytesTotal(), 1000u);
        QCOMPARE(mApi->getDFUBytesCurrent(), 0u);
        QCOMPARE(mApi->getDFUPercentageComplete(), 1u); // a running download never reports 0
        // 5 of 1000 bytes is 0.5 percent, which is raised to 1.
        driver().advanceDfu(5);
        QCOMPARE(mApi->getDFUPercentageComplete(), 1u);
        // 499 of 1000 bytes is 49.9 percent and gives 49: the percentage is cut, so 100 cannot
        // appear before the last byte.
        driver().advanceDfu(494);
        QCOMPARE(mApi->getDFUBytesCurrent(), 499u);
        QCOMPARE(mApi->getDFUPercentageComplete(), 49u);
        // This would make 1099 bytes; progress stops at the image size of 1000.
        driver().advanceDfu(600);
        QCOMPARE(mApi->getDFUBytesCurrent(), 1000u);
        QCOMPARE(mApi->getDFUPercentageComplete(), 100u);
        QVERIFY(log.messages().isEmpty());

        // Ending the download also unloads the image. Total and progress are gone with it, so the
        // percentage falls back to 0 with a warning, and a second terminate has nothing left to
        // end and returns false.
        QVERIFY(mApi->setDFUTerminate());
        QVERIFY(driver().firmwareImage().isEmpty());
        QCOMPARE(mApi->getDFUPercentageComplete(), 0u);
        QVERIFY(!mApi->setDFUTerminate());
        QCOMPARE(log.warnings(), (QStringList{w("getDFUPercentageComplete //dfu status totalBytes is 0"),
                                              w("setDFUTerminate //failed to end dfu proc")}));
        // The device stays active and the next download starts afresh.
        QCOMPARE(mApi->setDFUStart(file), 1000);
        QCOMPARE(mApi->getDFUBytesCurrent(), 0u);
        QVERIFY(mApi->setDFUTerminate());
    }

    void dfuProgressesOverTime()
    {
        FakeHid::plug(EmulatedModel::R75);
        QVERIFY(mApi->setDeviceToActiveByName(QStringLiteral("R75")));
        const QString file = writeFile(QStringLiteral("fw.bin"), QByteArray(40000, 'f'));
        // 40000 bytes at 100000 per second take about 0.4 seconds, well within the 5 seconds
        // allowed.
        driver().setDfuBytesPerSecond(100000);
        QCOMPARE(mApi->setDFUStart(file), 40000);
        // Starts at 1, the least a running download reports, so a 0 from a failed status query
        // also counts as going backwards.
        unsigned last = 1;
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     const unsigned percent = mApi->getDFUPercentageComplete();
                                     if (percent < last)
                                         return true; // went backwards: fails below
                                     last = percent;
                                     return percent == 100;
                                 }()),
                                 5000);
        QCOMPARE(last, 100u);
        QCOMPARE(mApi->getDFUBytesCurrent(), 40000u);
        QVERIFY(mApi->setDFUTerminate());
    }

    void dfuPercentageOfLargeImages()
    {
        FakeHid::plug(EmulatedModel::R75);
        QVERIFY(mApi->setDeviceToActiveByName(QStringLiteral("R75")));
        QFile file(QStringLiteral("large.bin"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sets the length without writing any content, which is enough because only the size
        // matters here.
        QVERIFY(file.resize(64 * 1024 * 1024));
        file.close();
        QCOMPARE(mApi->setDFUStart(file.fileName()), 64 * 1024 * 1024);
        driver().advanceDfu(60 * 1024 * 1024);
        // 60 MiB × 100 no longer fits 32 bits.
        QCOMPARE(mApi->getDFUPercentageComplete(), 93u);
        QVERIFY(mApi->setDFUTerminate());
    }

    void dfuFailure()
    {
        FakeHid::plug(EmulatedModel::R75);
        QVERIFY(mApi->setDeviceToActiveByName(QStringLiteral("R75")));
        const QString file = writeFile(QStringLiteral("fw.bin"), QByteArray(1000, 'f'));
        driver().setDfuFailureAt(400);
        QCOMPARE(mApi->setDFUStart(file), 1000);
        driver().advanceDfu(300);
        QCOMPARE(mApi->getDFUPercentageComplete(), 30u);
        // The second step would reach 600 but the download fails at 400 and stays there.
        driver().advanceDfu(300);
        LogCapture log;
        // A failed download reports 0 percent, which a polling caller can tell from a running one
        // because that never goes below 1. The byte count still gives the 400 reached, without a
        // warning.
        QCOMPARE(mApi->getDFUPercentageComplete(), 0u);
        QCOMPARE(mApi->getDFUBytesCurrent(), 400u);
        QCOMPARE(log.warnings(), QStringList{w("getDFUPercentageComplete //dfu failed")});
        // A failed download still has to be ended, and doing so succeeds.
        QVERIFY(mApi->setDFUTerminate());
    }

    void dfuStartFailures_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("missingFile");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("unloads");
        // The last column follows from how far the start got: an image that was never loaded needs
        // no unloading, while a failure after loading must release it once.
        QTest::newRow("missing file") << QString() << true << w("setDFUStart //failed to load firmware image from file")
                                      << false;
        QTest::newRow("load") << QStringLiteral("TUSBAUDIO_LoadFirmwareImageFromFile") << false
                              << w("setDFUStart //failed to load firmware image from file") << false;
        QTest::newRow("size") << QStringLiteral("TUSBAUDIO_GetFirmwareImageSize") << false
                              << w("setDFUStart //failed to get firmware image size") << true;
        QTest::newRow("start") << QStringLiteral("TUSBAUDIO_StartDfuDownload") << false
                               << w("setDFUStart //failed to start dfu download") << true;
    }

    void dfuStartFailures()
    {
        QFETCH(QString, failing);
        QFETCH(bool, missingFile);
        QFETCH(QString, warning);
        QFETCH(bool, unloads);
        FakeHid::plug(EmulatedModel::R75);
        QVERIFY(mApi->setDeviceToActiveByName(QStringLiteral("R75")));
        const QString file = missingFile ? QStringLiteral("missing.bin") : writeFile(QStringLiteral("fw.bin"), "abc");
        if (!failing.isEmpty())
            driver().failNextCalls(failing);
        // Leaves only the calls of the failing start in the log, so the unload can be counted
        // exactly.
        driver().clearCallLog();
        LogCapture log;
        QCOMPARE(mApi->setDFUStart(file), 0);
        QCOMPARE(log.warnings(), QStringList{warning});
        QCOMPARE(driverCallsMatching(QStringLiteral("TUSBAUDIO_UnloadFirmwareImage")).size(), unloads ? 1 : 0);
        QVERIFY(driver().firmwareImage().isEmpty());
        // Nothing is left running: the next start works.
        QCOMPARE(mApi->setDFUStart(writeFile(QStringLiteral("fw.bin"), "abcd")), 4);
        QVERIFY(mApi->setDFUTerminate());
    }

    void dfuStatusFailures_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("warning");
        QTest::newRow("current") << QStringLiteral("dfuCurrent") << w("getDFUBytesCurrent //failed to get dfu status");
        QTest::newRow("total") << QStringLiteral("dfuTotal") << w("getDFUBytesTotal //failed to get dfu status");
        QTest::newRow("percent") << QStringLiteral("dfuPercent")
                                 << w("getDFUPercentageComplete //failed to get dfu status");
    }

    void dfuStatusFailures()
    {
        QFETCH(QString, operation);
        QFETCH(QString, warning);
        FakeHid::plug(EmulatedModel::R75);
        QVERIFY(mApi->setDeviceToActiveByName(QStringLiteral("R75")));
        QCOMPARE(mApi->setDFUStart(writeFile(QStringLiteral("fw.bin"), QByteArray(10, 'x'))), 10);
        driver().advanceDfu(5);
        // Only the next status query fails. The first result is therefore 0 with a warning, while
        // the later query finds the download untouched at 5 of 10 bytes, which is 50 percent.
        driver().failNextCalls(QStringLiteral("TUSBAUDIO_GetDfuStatus"));
        LogCapture log;
        QCOMPARE(run(operation), QStringLiteral("0"));
        QCOMPARE(log.warnings(), QStringList{warning});
        QCOMPARE(mApi->getDFUPercentageComplete(), 50u);
        QVERIFY(mApi->setDFUTerminate());
    }

    // The firmware updater polls from its worker thread while the GUI thread keeps listing.
    void dfuFromWorkerThreadWhileListing()
    {
        FakeHid::plug(EmulatedModel::R75);
        FakeHid::plug(EmulatedModel::ZT40);
        QVERIFY(mApi->setDeviceToActiveByName(QStringLiteral("R75")));
        const QString file = writeFile(QStringLiteral("fw.bin"), QByteArray(20000, 'f'));
        // 20000 bytes at 50000 per second keep the worker busy for about 0.4 seconds, long enough
        // for many listings to overlap with the polling.
        driver().setDfuBytesPerSecond(50000);
        // The worker only stores its results here and the test thread checks them after the worker
        // has ended, so the QtTest macros stay on the test thread.
        std::atomic<int> started{0};
        std::atomic<bool> finished{false};
        std::atomic<bool> terminated{false};
        std::unique_ptr<QThread> worker(QThread::create([&] {
            started = mApi->setDFUStart(file);
            if (started == 0)
                return;
            // Starts at 1 just to enter the loop. It ends at 100 for a completed download or at 0
            // for a failed one, and terminate is called in both cases.
            unsigned percent = 1;
            while (percent != 0 && percent != 100) {
                percent = mApi->getDFUPercentageComplete();
                QThread::msleep(2);
            }
            finished = percent == 100;
            terminated = mApi->setDFUTerminate();
        }));
        worker->start();
        // Waits up to one millisecond for the worker and lists again as long as it is running, so
        // both threads use the same bridge at once.
        while (!worker->wait(1)) {
            QCOMPARE(mApi->getNameOfAllDevice().size(), 2);
            QVERIFY(mApi->isActiveDeviceOnline());
        }
        QCOMPARE(started.load(), 20000);
        QVERIFY(finished);
        QVERIFY(terminated);
        // The listings kept reopening the active device during the download; a single handle at
        // the end shows that none was lost between the two threads.
        QCOMPARE(driver().openHandleCount(), 1);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated meta-object code has to
// be included after it.
DECKHAND_TEST_GUILESS_MAIN(TstUSBAudioAPI)
#include "tst_USBAudioAPI.moc"
