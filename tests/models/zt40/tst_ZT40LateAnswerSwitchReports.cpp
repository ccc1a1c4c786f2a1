// Device reports that cross a workspace opening of the ZT40 window when the
// device's answer comes after the window stopped waiting for it, or never comes.
// The table and its rows: SwitchReportTable.h.
#include "mainwindow/SwitchReportTable.h"
#include "support/TestMain.h"

using SwitchReportTable::Window;

class TstZT40LateAnswerSwitchReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(mTable.prepare()); }

    void init() { SwitchReportTable::Table::init(); }

    void eachWorkspaceKeepsItsOwnValues_data()
    {
        SwitchReportTable::Table::addRows({Window::ZT40}, SwitchReportTable::Table::Rows::Late);
    }

    void eachWorkspaceKeepsItsOwnValues() { mTable.run(); }

private:
    SwitchReportTable::Table mTable;
};

DECKHAND_TEST_MAIN(TstZT40LateAnswerSwitchReports)
#include "tst_ZT40LateAnswerSwitchReports.moc"
