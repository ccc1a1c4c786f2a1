// Device reports that cross a workspace opening of the ZT40 window: the rows with knobs and
// an answer.
// The table and its rows: SwitchReportTable.h.
#include "mainwindow/SwitchReportTable.h"
#include "support/TestMain.h"

using SwitchReportTable::Window;

class TstZT40WindowSwitchReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(mTable.prepare()); }

    void init() { SwitchReportTable::Table::init(); }

    void eachWorkspaceKeepsItsOwnValues_data()
    {
        SwitchReportTable::Table::addRows({Window::ZT40}, SwitchReportTable::Table::Rows::Answered);
    }

    void eachWorkspaceKeepsItsOwnValues() { mTable.run(); }

private:
    SwitchReportTable::Table mTable;
};

DECKHAND_TEST_MAIN(TstZT40WindowSwitchReports)
#include "tst_ZT40WindowSwitchReports.moc"
