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
        checkColumn(mSweep, column);
    }

private:
    Sweep mSweep{Page::ZT40Prof};
};

DECKHAND_TEST_MAIN(TstReportSweepZT40)
#include "tst_ReportSweepZT40.moc"
