/*
 * Runs USBAudioManager against an emulated R75 and checks what attributeChanged reports: a full
 * set of values on start, then only the values that changed between polls. Device state is changed
 * through the process-wide USBAudioAPI and read failures are injected in LinuxUsbAudioDriver,
 * while each polling test builds its own manager, so it starts with no remembered values. The API
 * instance is shared by all tests, which makes their order matter.
 */
#include "device/USBAudioAPI.h"
#include "device/USBAudioManager.h"
#include "platform/LinuxUsbAudioDriver.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/hid/FakeHid.h"

#include <QSignalSpy>

namespace {
using Report = QPair<QString, QString>;

// Keeps the order of emission and leaves the spy untouched, so a later call returns the earlier
// reports again unless the spy was cleared in between.
QList<Report> reports(const QSignalSpy& spy)
{
    QList<Report> list;
    for (const QList<QVariant>& arguments : spy)
        list.append({arguments.at(0).toString(), arguments.at(1).toString()});
    return list;
}

Report report(const char* attribute, const char* value)
{
    return {QString::fromLatin1(attribute), QString::fromLatin1(value)};
}
} // namespace

// Qt Test runs the private slots in the order they are declared, so a test that activates a device
// must stay below withoutActiveDeviceReportsZerosOnce.
class TstUSBAudioManager : public QObject
{
    Q_OBJECT

private:
    USBAudioAPI& api() { return USBAudioAPI::instance(); }

private slots:
    void initTestCase()
    {
        LogCapture quiet;
        QVERIFY(api().Init());
        api().setDeviceIds({{QStringLiteral("0x152A"), QStringLiteral("0x875C")}});
    }

    void init() { FakeHid::reset(); }

    // Runs first: nothing has been activated in this process yet.
    void withoutActiveDeviceReportsZerosOnce()
    {
        // The device is plugged in but not made active, so the zeros come from the missing
        // activation and not from an absent device.
        FakeHid::plug(EmulatedModel::R75);
        USBAudioManager manager;
        QSignalSpy spy(&manager, &USBAudioManager::attributeChanged);
        LogCapture log;
        manager.start();
        // No event loop has run since start, so this passes only if start takes and reports the
        // first reading before it returns.
        QCOMPARE(reports(spy),
                 (QList<Report>{report("SampleRate", "0"), report("BufferSize", "0"), report("SafeMode", "0")}));
        QCOMPARE(log.warnings(), (QStringList{QStringLiteral("USBAudioAPI::getSampleRateOfActiveDevice //failed to "
                                                             "get current sample rate"),
                                              QStringLiteral("USBAudioAPI::getBufferSizeOfActiveDevice //failed to "
                                                             "get asio instance details"),
                                              QStringLiteral("USBAudioAPI::getSafeModeOfActiveDevice //failed to get "
                                                             "asio instance details")}));
        // The following polls read the same failures and report nothing.
        QTRY_VERIFY_WITH_TIMEOUT(log.warnings().size() >= 9, 20000);
        // Nine warnings are three rounds of three failed reads: the one made by start and two
        // polls.
        QCOMPARE(spy.count(), 3);
        manager.stop();
    }

    void startReportsAllThreeInOrder()
    {
        FakeHid::plug(EmulatedModel::R75);
        QVERIFY(api().setDeviceToActiveByName(QStringLiteral("R75")));
        USBAudioManager manager;
        QSignalSpy spy(&manager, &USBAudioManager::attributeChanged);
        manager.start();
        const QList<Report> all{report("SampleRate", "48000"), report("BufferSize", "256"), report("SafeMode", "0")};
        QCOMPARE(reports(spy), all);

        // Unchanged values: nothing.
        QTest::qWait(USBAudioManager::PollIntervalMs + 100);
        QCOMPARE(spy.count(), 3);

        // Only what changed, in the fixed order.
        spy.clear();
        // Safe mode is set before the sample rate, yet the rate is expected first: the reports
        // follow the fixed order, not the order of the changes.
        QVERIFY(api().setSafeModeOfActiveDevice(true));
        QVERIFY(api().setSampleRateOfActiveDevice(96000));
        QVERIFY(spy.wait(20000));
        QCOMPARE(reports(spy), (QList<Report>{report("SampleRate", "96000"), report("SafeMode", "1")}));

        // stop forgets the values: start reports everything again.
        spy.clear();
        manager.stop();
        QTest::qWait(USBAudioManager::PollIntervalMs + 100);
        QCOMPARE(spy.count(), 0);
        manager.start();
        QCOMPARE(reports(spy),
                 (QList<Report>{report("SampleRate", "96000"), report("BufferSize", "256"), report("SafeMode", "1")}));
        manager.stop();
        // Puts back the starting values; failedReadIsReportedAsZeroOnce later expects 48000 to
        // return.
        QVERIFY(api().setSafeModeOfActiveDevice(false));
        QVERIFY(api().setSampleRateOfActiveDevice(48000));
    }

    void failedReadIsReportedAsZeroOnce()
    {
        FakeHid::plug(EmulatedModel::R75);
        QVERIFY(api().setDeviceToActiveByName(QStringLiteral("R75")));
        USBAudioManager manager;
        QSignalSpy spy(&manager, &USBAudioManager::attributeChanged);
        manager.start();
        spy.clear();
        LogCapture log;
        // Set after start, so that its reading succeeds and the two failures fall on the next two
        // polls: the first reports 0, the second repeats it silently, and the third poll reads
        // 48000.
        LinuxUsbAudioDriver::instance().failNextCalls(QStringLiteral("TUSBAUDIO_GetCurrentSampleRate"), 2);
        QVERIFY(spy.wait(20000));
        QCOMPARE(reports(spy), QList<Report>{report("SampleRate", "0")});
        QVERIFY(spy.wait(20000)); // second failure: nothing; then back
        QCOMPARE(reports(spy), (QList<Report>{report("SampleRate", "0"), report("SampleRate", "48000")}));
        manager.stop();
    }

    void oneProcessWideInstance() { QCOMPARE(&USBAudioManager::instance(), &USBAudioManager::instance()); }
};

DECKHAND_TEST_GUILESS_MAIN(TstUSBAudioManager)
#include "tst_USBAudioManager.moc"
