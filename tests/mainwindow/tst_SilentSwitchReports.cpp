// Device reports that cross a workspace opening of the R75 and the ZT40 window while the
// device stays silent: the hold's time runs out, the window is closed, the device is
// unplugged.
// The table and its rows: SwitchReportTable.h.
#include "mainwindow/SwitchReportTable.h"
#include "support/TestMain.h"

using SwitchReportTable::Window;

class TstSilentSwitchReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(mTable.prepare()); }

    void init() { SwitchReportTable::Table::init(); }

    void eachWorkspaceKeepsItsOwnValues_data()
    {
        SwitchReportTable::Table::addRows({Window::Live, Window::ZT40}, SwitchReportTable::Table::Rows::Silent);
    }

    void eachWorkspaceKeepsItsOwnValues() { mTable.run(); }

private:
    SwitchReportTable::Table mTable;
};

DECKHAND_TEST_MAIN(TstSilentSwitchReports)
#include "tst_SilentSwitchReports.moc"
