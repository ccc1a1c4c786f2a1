// Device reports that cross a workspace opening, for the values the effects panels keep per
// type (the R75's Live panel and Mobile blocks, the ZT40's effects page).
// The table and its rows: SwitchReportTable.h.
#include "mainwindow/SwitchReportTable.h"
#include "support/TestMain.h"

using SwitchReportTable::Window;

class TstPerTypeSwitchReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(mTable.prepare()); }

    void init() { SwitchReportTable::Table::init(); }

    void eachWorkspaceKeepsItsOwnValues_data()
    {
        SwitchReportTable::Table::addRows({Window::Live, Window::Mobile, Window::ZT40},
                                          SwitchReportTable::Table::Rows::PerType);
    }

    void eachWorkspaceKeepsItsOwnValues() { mTable.run(); }

private:
    SwitchReportTable::Table mTable;
};

DECKHAND_TEST_MAIN(TstPerTypeSwitchReports)
#include "tst_PerTypeSwitchReports.moc"
