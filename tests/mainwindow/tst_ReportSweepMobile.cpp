// Every address the R75 window takes, reported on its Mobile page: what the views
// show, the workspace file holds, the next load sends and the device holds after it agree.
// The sweep and its rows: ReportSweep.h.
#include "mainwindow/ReportSweep.h"
#include "support/TestMain.h"

using namespace ReportSweep;

class TstReportSweepMobile : public QObject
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
    Sweep mSweep{Page::R75Mobile};
};

DECKHAND_TEST_MAIN(TstReportSweepMobile)
#include "tst_ReportSweepMobile.moc"
