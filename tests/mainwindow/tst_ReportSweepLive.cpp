// Every address the R75 window takes, reported on its Live streaming page: what the views
// show, the workspace file holds, the next load sends and the device holds after it agree.
// The sweep and its rows: ReportSweep.h.
#include "mainwindow/ReportSweep.h"
#include "support/TestMain.h"

using namespace ReportSweep;

class TstReportSweepLive : public QObject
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
        const QStringList valid{QStringLiteral("valid")};
        return {
            {Page::R75Live, 0x9B12, Waits::inputEqualizerGain, outputGainColumns()},
            {Page::R75Live, 0x9B13, Waits::inputEqualizerGain, outputGainColumns()},
            // the reverb is in Bypass when the sweep begins
            {Page::R75Live, 0x4406, Waits::bypassedDials, valid},
            {Page::R75Live, 0x4408, Waits::bypassedDials, valid},
            {Page::R75Live, 0x4409, Waits::bypassedDials, valid},
            {Page::R75Live, 0x440A, Waits::bypassedDials, valid},
            {Page::R75Live, 0x4607, Waits::automaticGain, valid, "Gain"},
            {Page::R75Live, 0x4606, Waits::automaticGain, reportedGainColumns()},
        };
    }

    Sweep mSweep{Page::R75Live};
};

DECKHAND_TEST_MAIN(TstReportSweepLive)
#include "tst_ReportSweepLive.moc"
