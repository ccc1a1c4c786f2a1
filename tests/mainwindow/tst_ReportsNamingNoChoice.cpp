// A device report whose value names none of a choice's codes (a microphone, a noise-reduction
// type, a reverb type), on both windows: the control and the workspace file keep the choice
// made before, the next load sends that choice, and the report is logged once per address
// and value.
#include "mainwindow/ReportSweep.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

using namespace ReportSweep;

class TstReportsNamingNoChoice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(MainWindowFixture::prepareProcess()); }

    void cleanupTestCase() { mRig.reset(); }

    void choiceKeptOnScreenOnDiskAndSent_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("unknown");
        const struct
        {
            const char* name;
            Page page;
            quint16 address;
            qint32 chosen;
            qint32 unknown;
        } rows[] = {
            {"R75 Live IN 1 MicHP, 7", Page::R75Live, 0x2102, 3, 7},
            {"R75 Live IN 1 MicHP, 255", Page::R75Live, 0x2102, 3, 255},
            {"R75 Live IN 1 MicHP, -1", Page::R75Live, 0x2102, 3, -1},
            {"R75 Live IN 1 MicHP, 5", Page::R75Live, 0x2102, 3, 5},
            {"R75 Live noise reduction NC2, 7", Page::R75Live, 0x4407, 30, 7},
            {"R75 Live reverb LIVE, 7", Page::R75Live, 0x440B, 3, 7},
            {"R75 Mobile IN 1 MicHP, 7", Page::R75Mobile, 0x2102, 3, 7},
            {"R75 Mobile noise reduction NC2, 7", Page::R75Mobile, 0x4407, 30, 7},
            {"R75 Mobile reverb LIVE, 7", Page::R75Mobile, 0x440B, 3, 7},
            {"R75 Easy IN 1 MicHP, 7", Page::R75Easy, 0x2102, 3, 7},
            {"R75 Pro IN 1 MicHP, 255", Page::R75Pro, 0x2102, 3, 255},
            {"ZT40 IN 2 MicHP, 7", Page::ZT40Prof, 0x2206, 2, 7},
            {"ZT40 IN 2 MicHP, 0", Page::ZT40Prof, 0x2206, 2, 0},
            {"ZT40 reverb LIVE, 7", Page::ZT40Prof, 0x8601, 3, 7},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << int(row.page) << int(row.address) << row.chosen << row.unknown;
    }

    void choiceKeptOnScreenOnDiskAndSent()
    {
        QFETCH(int, page);
        QFETCH(int, address);
        QFETCH(int, chosen);
        QFETCH(int, unknown);
        Rig& rig = rigFor(Page(page));
        QVERIFY(rig.window);

        // The choice made on the device, and a load that settles what goes with it.
        QVERIFY(rig.deviceReports({{quint16(address), chosen}}));
        QVERIFY(rig.loadAgain());
        const Screen shown = rig.screen();
        const QMap<QString, QString> stored = fileNow();

        QVERIFY(rig.deviceReports({{quint16(address), unknown}}));
        SWEEP_SAME(shown.views, rig.screen().views);
        SWEEP_SAME(stored, fileNow());

        rig.device->clearWrittenReports();
        QVERIFY(rig.loadAgain());
        QVERIFY(rig.heartBeatWritten());
        QList<qint32> sent;
        for (const EmulatedDevice::Frame& f : rig.device->writtenFrames())
            if (f.address == address)
                sent << f.value;
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent, QList<qint32>(sent.size(), chosen));
        SWEEP_SAME(shown.views, rig.screen().views);
    }

    // However often the device reports it, an unknown code is logged once per address and
    // value.
    void unknownChoiceLoggedOnce()
    {
        Rig& rig = rigFor(Page::ZT40Prof);
        QVERIFY(rig.window);
        LogCapture log;
        QVERIFY(rig.deviceReports({{0x8601, 9}, {0x8601, 9}, {0x8601, 2}, {0x8601, 9}, {0x8601, -5}, {0x2206, 9}}));
        QStringList refused;
        for (const QString& message : log.warnings())
            if (message.contains(QLatin1String("names no choice")))
                refused << message;
        QCOMPARE(refused.size(), 3);
        QVERIFY2(refused.at(0).contains(QLatin1String("0x8601")) && refused.at(0).contains(QLatin1String("value 9")),
                 qPrintable(refused.at(0)));
        QVERIFY2(refused.at(1).contains(QLatin1String("value -5")), qPrintable(refused.at(1)));
        QVERIFY2(refused.at(2).contains(QLatin1String("0x2206")), qPrintable(refused.at(2)));
    }

    // A device that reports ever new unknown codes: the log stops at a bound, and says so once.
    void unknownChoicesLoggedWithinABound()
    {
        Rig& rig = rigFor(Page::ZT40Prof);
        QVERIFY(rig.window);
        LogCapture log;
        QList<QPair<quint16, qint32>> reports;
        for (qint32 value = 100; value < 100 + 3000; ++value)
            reports.append({0x8601, value});
        QVERIFY(rig.deviceReports(reports));
        int refused = 0;
        int boundSaid = 0;
        for (const QString& message : log.warnings()) {
            refused += message.contains(QLatin1String("names no choice")) ? 1 : 0;
            boundSaid += message.contains(QLatin1String("are not logged")) ? 1 : 0;
        }
        QVERIFY2(refused > 0 && refused <= 1024, qPrintable(QString::number(refused)));
        QCOMPARE(boundSaid, 1);
    }

private:
    // The rig of a page, kept from row to row while the page stays the same.
    Rig& rigFor(Page page)
    {
        if (!mRig || mRig->page() != page) {
            mRig.reset();
            mRig = Rig::make(page);
        }
        return *mRig;
    }

    std::unique_ptr<Rig> mRig;
};

DECKHAND_TEST_MAIN(TstReportsNamingNoChoice)
#include "tst_ReportsNamingNoChoice.moc"
