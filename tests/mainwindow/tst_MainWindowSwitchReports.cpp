// Device reports that cross a workspace opening of the R75 window: the rows with knobs and
// an answer.
// The table and its rows: SwitchReportTable.h.
#include "mainwindow/SwitchReportTable.h"
#include "support/TestMain.h"

using SwitchReportTable::Window;

class TstMainWindowSwitchReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(mTable.prepare()); }

    void init() { SwitchReportTable::Table::init(); }

    void eachWorkspaceKeepsItsOwnValues_data()
    {
        SwitchReportTable::Table::addRows({Window::Live}, SwitchReportTable::Table::Rows::Answered);
    }

    void eachWorkspaceKeepsItsOwnValues() { mTable.run(); }

private:
    SwitchReportTable::Table mTable;
};

DECKHAND_TEST_MAIN(TstMainWindowSwitchReports)
#include "tst_MainWindowSwitchReports.moc"
