/*
 * Exercises a USB audio driver through the function pointers a loader resolves by name, with
 * emulated devices plugged in instead of hardware. The driver is one shared instance and the
 * loader a member of the test object, so init() resets the devices, the driver and the loader
 * before each test. A typical test then calls load(), plugs a device, enumerates, and opens the
 * device by index to get a handle for further calls. The driver object itself is used beside the
 * pointers to script failures, hide exports and read back its log, open handle count and DSP
 * state.
 */
#include "platform/LinuxUsbAudioDriver.h"
#include "platform/TUsbAudioApiDll.h"
#include "platform/TUsbAudioDspPropertyLink.h"
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include <QThread>

#include <memory>

namespace {
LinuxUsbAudioDriver& driver()
{
    return LinuxUsbAudioDriver::instance();
}

// The name is a zero-terminated UTF-16 array: without a length, fromUtf16 reads up to the
// terminator.
QString productName(const TUsbAudioDeviceProperties& properties)
{
    return QString::fromUtf16(properties.productName);
}

// The loader's function pointers in declaration order, with their names.
QList<QPair<QString, bool>> resolved(const TUsbAudioApiDll& api)
{
// The macro makes the text and the member access from one token, so a name cannot be paired with
// another function's pointer.
#define DECKHAND_ENTRY(name)                                                                                           \
    {                                                                                                                  \
        QStringLiteral(#name), api.name != nullptr                                                                     \
    }
    // The 22 entries here are what the expected counts in loaderResolvesByName() are based on. An
    // entry added to this list changes those counts.
    return {DECKHAND_ENTRY(TUSBAUDIO_GetApiVersion),
            DECKHAND_ENTRY(TUSBAUDIO_CheckApiVersion),
            DECKHAND_ENTRY(TUSBAUDIO_EnumerateDevices),
            DECKHAND_ENTRY(TUSBAUDIO_GetDeviceCount),
            DECKHAND_ENTRY(TUSBAUDIO_OpenDeviceByIndex),
            DECKHAND_ENTRY(TUSBAUDIO_CloseDevice),
            DECKHAND_ENTRY(TUSBAUDIO_GetDeviceProperties),
            DECKHAND_ENTRY(TUSBAUDIO_SetPreferredASIODevice),
            DECKHAND_ENTRY(TUSBAUDIO_GetCurrentSampleRate),
            DECKHAND_ENTRY(TUSBAUDIO_GetSupportedSampleRates),
            DECKHAND_ENTRY(TUSBAUDIO_SetSampleRate),
            DECKHAND_ENTRY(TUSBAUDIO_GetASIOInstanceDetails),
            DECKHAND_ENTRY(TUSBAUDIO_GetASIOInstanceInfo),
            DECKHAND_ENTRY(TUSBAUDIO_SetASIOBufferPreferredSize),
            DECKHAND_ENTRY(TUSBAUDIO_LoadFirmwareImageFromFile),
            DECKHAND_ENTRY(TUSBAUDIO_GetFirmwareImageSize),
            DECKHAND_ENTRY(TUSBAUDIO_UnloadFirmwareImage),
            DECKHAND_ENTRY(TUSBAUDIO_StartDfuDownload),
            DECKHAND_ENTRY(TUSBAUDIO_GetDfuStatus),
            DECKHAND_ENTRY(TUSBAUDIO_EndDfuProc),
            DECKHAND_ENTRY(TUSBAUDIO_GetDspProperty),
            DECKHAND_ENTRY(TUSBAUDIO_SetDspProperty)};
#undef DECKHAND_ENTRY
}
} // namespace

class TstLinuxUsbAudioDriver : public QObject
{
    Q_OBJECT

private:
    // Qt Test runs all test functions on one object, so pointers resolved by one test would still
    // be set in the next without the unload in init().
    TUsbAudioApiDll mApi;

    // Asks for version 5.13 with the version check on, then tells the driver to serve a single
    // vendor and product id. Devices with other ids can be plugged but are not listed until a test
    // widens this list.
    void load()
    {
        QVERIFY(mApi.loadByClassId(LinuxUsbAudioDriver::classId(), 5, 13, true));
        driver().setSupportedDevices({{0x152A, 0x875C}});
    }

    // Returns 0 for any failure, so 0 stands for "no handle" here. Tests that care about the exact
    // status call the function pointer themselves.
    TUsbAudioHandle open(quint32 index)
    {
        TUsbAudioHandle handle = 0;
        return mApi.TUSBAUDIO_OpenDeviceByIndex(index, &handle) == TUsbAudioStatusSuccess ? handle : 0;
    }

private slots:
    // Qt Test calls this before each test function and before each data row, so hidden exports and
    // a changed API version from one row do not reach the next.
    void init()
    {
        FakeHid::reset();
        driver().restoreDefaults();
        mApi.unload();
    }

    void loaderResolvesByName_data()
    {
        QTest::addColumn<QString>("classId");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<quint32>("minorVersion");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("resolvedCount");
        const QString id = LinuxUsbAudioDriver::classId();
        QTest::newRow("all") << id << QString() << 13u << true << 22;
        QTest::newRow("class id in lower case") << id.toLower() << QString() << 13u << true << 22;
        QTest::newRow("one hidden") << id << QStringLiteral("TUSBAUDIO_SetSampleRate") << 13u << true << 21;
        // Version 5.12 is older than the 5.13 asked for, so only the two version functions stay
        // resolved. The load still counts as loaded.
        QTest::newRow("older library") << id << QString() << 12u << true << 2;
        // Without the check function the version cannot be confirmed, so just
        // TUSBAUDIO_GetApiVersion is left: one of the two the older library keeps.
        QTest::newRow("check hidden") << id << QStringLiteral("TUSBAUDIO_CheckApiVersion") << 13u << true << 1;
        QTest::newRow("unknown class id")
            << QStringLiteral("{00000000-0000-0000-0000-000000000000}") << QString() << 13u << false << 0;
    }

    void loaderResolvesByName()
    {
        QFETCH(QString, classId);
        QFETCH(QString, hidden);
        QFETCH(quint32, minorVersion);
        QFETCH(bool, loaded);
        QFETCH(int, resolvedCount);
        // Hiding an export and setting the version come before the load, because the loader
        // resolves its pointers during that call.
        if (!hidden.isEmpty())
            driver().setExportHidden(hidden, true);
        driver().setApiVersion(5, minorVersion);
        QCOMPARE(mApi.loadByClassId(classId, 5, 13, true), loaded);
        QCOMPARE(mApi.isLoaded(), loaded);
        int count = 0;
        for (const auto& entry : resolved(mApi)) {
            count += entry.second ? 1 : 0;
            if (entry.first == hidden)
                QVERIFY(!entry.second);
        }
        QCOMPARE(count, resolvedCount);
        // The version packs the major number into the upper 16 bits: 5.13 is 5 * 65536 + 13 =
        // 327693. The pointer is null in the row with the unknown class id, hence the guard.
        if (mApi.TUSBAUDIO_GetApiVersion)
            QCOMPARE(mApi.TUSBAUDIO_GetApiVersion(), (5u << 16) | minorVersion);

        // Without the version check everything present is resolved.
        if (loaded) {
            // This loads again without an unload in between. The older library now gives all 22
            // functions, and the rows with a hidden export give 21.
            QVERIFY(mApi.loadByClassId(classId, 5, 13, false));
            count = 0;
            for (const auto& entry : resolved(mApi))
                count += entry.second ? 1 : 0;
            QCOMPARE(count, hidden.isEmpty() ? 22 : 21);
        }
        mApi.unload();
        QVERIFY(!mApi.isLoaded());
        // Unloading must clear the pointers as well as the loaded state, since callers test a
        // pointer before they use it.
        QVERIFY(!mApi.TUSBAUDIO_GetApiVersion);
    }

    void versionCheck_data()
    {
        QTest::addColumn<quint32>("major");
        QTest::addColumn<quint32>("minor");
        QTest::addColumn<quint32>("accepted");
        QTest::newRow("5.13") << 5u << 13u << 1u;
        // The major number must be equal and the minor one no higher than the driver's: 5.0 is
        // accepted by 5.13, 5.14 is not, and a different major is refused in either direction.
        QTest::newRow("5.0") << 5u << 0u << 1u;
        QTest::newRow("5.14") << 5u << 14u << 0u;
        QTest::newRow("4.13") << 4u << 13u << 0u;
        QTest::newRow("6.0") << 6u << 0u << 0u;
    }

    void versionCheck()
    {
        QFETCH(quint32, major);
        QFETCH(quint32, minor);
        QFETCH(quint32, accepted);
        load();
        QCOMPARE(mApi.TUSBAUDIO_CheckApiVersion(major, minor), accepted);
    }

    void listsServedDevicesWithTheirIdentity()
    {
        load();
        auto r75 = FakeHid::plug(EmulatedModel::R75, 0x152A, 0x875C, 3);
        // This device is plugged but its product id is not served, so the count below is 1. Its
        // return value is dropped, yet it stays plugged and is listed once its id is added.
        FakeHid::plug(EmulatedModel::ZT40, 0x152A, 0x1111);
        QCOMPARE(mApi.TUSBAUDIO_EnumerateDevices(), TUsbAudioStatusSuccess);
        QCOMPARE(mApi.TUSBAUDIO_GetDeviceCount(), 1u);
        const TUsbAudioHandle handle = open(0);
        QVERIFY(handle != 0);
        TUsbAudioDeviceProperties properties;
        QCOMPARE(mApi.TUSBAUDIO_GetDeviceProperties(handle, &properties), TUsbAudioStatusSuccess);
        QCOMPARE(productName(properties), QStringLiteral("R75"));
        QCOMPARE(QString::fromUtf16(properties.serialNumber), r75->serialNumber());
        QCOMPARE(QString::fromUtf16(properties.manufacturer), QStringLiteral("KELVARO"));

        // Serving the second id as well lists both.
        driver().setSupportedDevices({{0x152A, 0x875C}, {0x152A, 0x1111}, {0x152A, 0x875C}});
        QCOMPARE(mApi.TUSBAUDIO_EnumerateDevices(), TUsbAudioStatusSuccess);
        // The first id is given twice in the list, yet its device is counted once: 2 devices, not
        // 3.
        QCOMPARE(mApi.TUSBAUDIO_GetDeviceCount(), 2u);
        // The handle was opened before the second enumeration and remains usable, so enumerating
        // again does not invalidate handles of devices that are still present.
        QCOMPARE(mApi.TUSBAUDIO_GetDeviceProperties(handle, &properties), TUsbAudioStatusSuccess);
    }

    void handlesFollowThePresence()
    {
        load();
        auto r75 = FakeHid::plug(EmulatedModel::R75);
        QCOMPARE(mApi.TUSBAUDIO_EnumerateDevices(), TUsbAudioStatusSuccess);
        TUsbAudioHandle handle = 0;
        // With one device the only valid index is 0.
        QCOMPARE(mApi.TUSBAUDIO_OpenDeviceByIndex(1, &handle), TUsbAudioStatusInvalidIndex);
        handle = open(0);
        quint32 rate = 0;
        QCOMPARE(mApi.TUSBAUDIO_GetCurrentSampleRate(handle, &rate), TUsbAudioStatusSuccess);
        QCOMPARE(rate, 48000u);

        r75->unplug();
        QCOMPARE(mApi.TUSBAUDIO_EnumerateDevices(), TUsbAudioStatusSuccess);
        QCOMPARE(mApi.TUSBAUDIO_GetDeviceCount(), 0u);
        // The handle stops working for queries once its device is gone, but it still counts as
        // open. The caller has to close it: the first close succeeds and the second finds no such
        // handle.
        QCOMPARE(mApi.TUSBAUDIO_GetCurrentSampleRate(handle, &rate), TUsbAudioStatusInvalidHandle);
        QCOMPARE(driver().openHandleCount(), 1);
        QCOMPARE(mApi.TUSBAUDIO_CloseDevice(handle), TUsbAudioStatusSuccess);
        QCOMPARE(mApi.TUSBAUDIO_CloseDevice(handle), TUsbAudioStatusInvalidHandle);
        QCOMPARE(driver().openHandleCount(), 0);
    }

    void sampleRatesAndAsio()
    {
        load();
        FakeHid::plug(EmulatedModel::R75);
        mApi.TUSBAUDIO_EnumerateDevices();
        const TUsbAudioHandle handle = open(0);
        TUsbAudioAsioInstanceDetails details;
        // No ASIO instance exists until a preferred device is chosen, even though a device is
        // already open. Choosing one creates index 0 only, so index 1 still reports no device.
        QCOMPARE(mApi.TUSBAUDIO_GetASIOInstanceDetails(0, &details), TUsbAudioStatusNoDevice);
        QCOMPARE(mApi.TUSBAUDIO_SetPreferredASIODevice(handle, 0), TUsbAudioStatusSuccess);
        QCOMPARE(mApi.TUSBAUDIO_GetASIOInstanceDetails(1, &details), TUsbAudioStatusNoDevice);
        QCOMPARE(mApi.TUSBAUDIO_GetASIOInstanceDetails(0, &details), TUsbAudioStatusSuccess);
        QCOMPARE(QString::fromUtf16(details.deviceName), QStringLiteral("R75"));

        quint32 rates[2] = {};
        quint32 count = 0;
        QCOMPARE(mApi.TUSBAUDIO_GetSupportedSampleRates(handle, 2, rates, &count), TUsbAudioStatusSuccess);
        QCOMPARE(count, 2u); // cut to the capacity
        QCOMPARE(mApi.TUSBAUDIO_SetSampleRate(handle, 22050), TUsbAudioStatusNotSupported);

        TUsbAudioAsioInstanceInfo before;
        QCOMPARE(mApi.TUSBAUDIO_GetASIOInstanceInfo(details.instanceId, &before), TUsbAudioStatusSuccess);
        QCOMPARE(before.preferredBufferSize, 256u);
        QCOMPARE(before.flags, 0u);
        // The configuration id is still current here, so the refusal comes from the size 100 and
        // not from a stale configuration.
        QCOMPARE(mApi.TUSBAUDIO_SetASIOBufferPreferredSize(details.instanceId, before.configurationId, 100, 0),
                 TUsbAudioStatusNotSupported);
        // A change in between makes the configuration read before it stale.
        QCOMPARE(mApi.TUSBAUDIO_SetSampleRate(handle, 44100), TUsbAudioStatusSuccess);
        QCOMPARE(mApi.TUSBAUDIO_SetASIOBufferPreferredSize(details.instanceId, before.configurationId, 128, 0),
                 TUsbAudioStatusStaleConfiguration);
        // Reading the information again supplies the current configuration id, with which the same
        // size of 128 is accepted. A caller has to repeat this read after each change that makes
        // its id stale.
        TUsbAudioAsioInstanceInfo after;
        QCOMPARE(mApi.TUSBAUDIO_GetASIOInstanceInfo(details.instanceId, &after), TUsbAudioStatusSuccess);
        QCOMPARE(mApi.TUSBAUDIO_SetASIOBufferPreferredSize(details.instanceId, after.configurationId, 128,
                                                           TUsbAudioAsioFlagSafeMode),
                 TUsbAudioStatusSuccess);
        QCOMPARE(mApi.TUSBAUDIO_GetASIOInstanceInfo(details.instanceId, &after), TUsbAudioStatusSuccess);
        QCOMPARE(after.preferredBufferSize, 128u);
        QCOMPARE(after.flags, TUsbAudioAsioFlagSafeMode);
    }

    void scriptedFailures()
    {
        load();
        FakeHid::plug(EmulatedModel::R75);
        mApi.TUSBAUDIO_EnumerateDevices();
        // The first number is how many calls fail and the second how many pass before that: one
        // call returns 1, two return 0, and the fourth returns 1 again. A failed count reads as 0,
        // the same as having no devices.
        driver().failNextCalls(QStringLiteral("TUSBAUDIO_GetDeviceCount"), 2, 1);
        QCOMPARE(mApi.TUSBAUDIO_GetDeviceCount(), 1u);
        QCOMPARE(mApi.TUSBAUDIO_GetDeviceCount(), 0u);
        QCOMPARE(mApi.TUSBAUDIO_GetDeviceCount(), 0u);
        QCOMPARE(mApi.TUSBAUDIO_GetDeviceCount(), 1u);
        driver().failNextCalls(QStringLiteral("TUSBAUDIO_EnumerateDevices"), 5);
        driver().failNextCalls(QStringLiteral("TUSBAUDIO_EnumerateDevices"), 0); // cancelled
        QCOMPARE(mApi.TUSBAUDIO_EnumerateDevices(), TUsbAudioStatusSuccess);
        // Clearing the log first leaves just the one call below in it, so the whole list can be
        // compared.
        driver().clearCallLog();
        mApi.TUSBAUDIO_GetDeviceCount();
        QCOMPARE(driver().callLog(), QStringList{QStringLiteral("TUSBAUDIO_GetDeviceCount")});
    }

    void dspLink()
    {
        load();
        FakeHid::plug(EmulatedModel::R75);
        mApi.TUSBAUDIO_EnumerateDevices();
        TUsbAudioDspPropertyLink link(mApi);
        // A limit of 1024 lies above the counts expected below, so those come through uncut. Only
        // kind 4 is then lowered, to 3, and the limits are set before bind().
        for (int kind = 0; kind < TUsbAudioDspPropertyLink::ChannelCountKinds; ++kind)
            link.setChannelCountLimit(kind, 1024);
        link.setChannelCountLimit(4, 3);
        QVERIFY(!link.bind(77)); // no such handle
        QVERIFY(!link.isBound());
        // Enabling a link that is not bound has no effect on the driver.
        link.enable();
        QVERIFY(!driver().isDspEnabled(0));

        const TUsbAudioHandle handle = open(0);
        QVERIFY(link.bind(handle));
        QCOMPARE(link.handle(), handle);
        QCOMPARE(link.channelCount(0), 4u);
        QCOMPARE(link.channelCount(4), 3u); // capped at its limit
        QCOMPARE(link.channelCount(5), 10u);
        link.enable();
        QVERIFY(driver().isDspEnabled(0));
        // release() both unbinds the link and switches the DSP off again, so the device is not
        // left enabled once the link has let go.
        link.release();
        QVERIFY(!link.isBound());
        QVERIFY(!driver().isDspEnabled(0));
    }

    void dfuWithoutImageIsRefused()
    {
        load();
        FakeHid::plug(EmulatedModel::R75);
        mApi.TUSBAUDIO_EnumerateDevices();
        QCOMPARE(mApi.TUSBAUDIO_StartDfuDownload(0, 0, 0), TUsbAudioStatusWrongState);
        QCOMPARE(mApi.TUSBAUDIO_LoadFirmwareImageFromFile(u"none.bin", 0), TUsbAudioStatusFileError);
        // The same missing file gives a different error with index 1, so the index is checked
        // before the file is opened.
        QCOMPARE(mApi.TUSBAUDIO_LoadFirmwareImageFromFile(u"none.bin", 1), TUsbAudioStatusInvalidIndex);
        // The values start at 9 so that a zero read afterwards must have been written by the call.
        // The last argument may be null when the caller does not want it.
        quint32 state = 9, done = 9, total = 9;
        QCOMPARE(mApi.TUSBAUDIO_GetDfuStatus(&state, &done, &total, nullptr), TUsbAudioStatusSuccess);
        QCOMPARE(state, quint32(TUsbAudioDfuIdle));
        QCOMPARE(total, 0u);
        QCOMPARE(mApi.TUSBAUDIO_EndDfuProc(), TUsbAudioStatusWrongState);
    }

    // Every operation takes the driver's lock: calls from several threads do not interfere.
    void callsFromSeveralThreads()
    {
        load();
        FakeHid::plug(EmulatedModel::R75);
        FakeHid::plug(EmulatedModel::ZT40);
        // Each pass closes the handle it opened, so the open count ends at 0. The pointers in mApi
        // are only read by the threads, since load() has finished before they start.
        auto work = [this] {
            for (int i = 0; i < 200; ++i) {
                mApi.TUSBAUDIO_EnumerateDevices();
                TUsbAudioHandle handle = 0;
                if (mApi.TUSBAUDIO_OpenDeviceByIndex(quint32(i % 2), &handle) == TUsbAudioStatusSuccess) {
                    mApi.TUSBAUDIO_SetSampleRate(handle, i % 3 ? 48000 : 96000);
                    mApi.TUSBAUDIO_CloseDevice(handle);
                }
            }
        };
        std::unique_ptr<QThread> a(QThread::create(work));
        std::unique_ptr<QThread> b(QThread::create(work));
        a->start();
        b->start();
        QVERIFY(a->wait(10000));
        QVERIFY(b->wait(10000));
        QCOMPARE(driver().openHandleCount(), 0);
        // Two threads of 200 passes make 400 open calls. The log is read after both have ended,
        // and an entry lost between them would lower the count.
        QCOMPARE(driver().callLog().count(QStringLiteral("TUSBAUDIO_OpenDeviceByIndex")), 400);
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstLinuxUsbAudioDriver)
#include "tst_LinuxUsbAudioDriver.moc"
