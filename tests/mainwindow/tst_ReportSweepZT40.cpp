// Every address the ZT40 window takes, reported on its Pro audio page: what the views
// show, the workspace file holds, the next load sends and the device holds after it agree.
// The sweep and its rows: ReportSweep.h.
#include "mainwindow/ReportSweep.h"
#include "support/TestMain.h"

using namespace ReportSweep;

class TstReportSweepZT40 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(MainWindowFixture::prepareProcess());
        QString why;
        QVERIFY2(mSweep.prepare(why), qPrintable(why));
    }

    void cleanupTestCase() { mSweep.finish(); }

    void everyAddressEveryValue_data() { addColumns(); }

    void everyAddressEveryValue()
    {
        QFETCH(int, column);
        checkColumn(mSweep, column, pending());
    }

private:
    // Disagreements that wait for mends made elsewhere (QEXPECT_FAIL until they are in).
    static QList<Pending> pending()
    {
        return {
            {Page::ZT40Prof, 0x5B06, Waits::inputEqualizerGain, outputGainColumns()},
            {Page::ZT40Prof, 0x5B0E, Waits::inputEqualizerGain, outputGainColumns()},
            {Page::ZT40Prof, 0x6B11, Waits::headphoneEqualizerGain, inputGainColumns()},
            {Page::ZT40Prof, 0x7306, Waits::automaticGain, reportedGainColumns()},
            {Page::ZT40Prof, 0x7406, Waits::automaticGain, reportedGainColumns()},
            {Page::ZT40Prof, 0x7506, Waits::automaticGain, reportedGainColumns()},
            {Page::ZT40Prof, 0x7606, Waits::automaticGain, reportedGainColumns()},
        };
    }

    Sweep mSweep{Page::ZT40Prof};
};

DECKHAND_TEST_MAIN(TstReportSweepZT40)
#include "tst_ReportSweepZT40.moc"
