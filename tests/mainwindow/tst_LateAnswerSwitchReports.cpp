// Device reports that cross a workspace opening of the R75 window when the
// device's answer comes after the window stopped waiting for it, or never comes.
// The table and its rows: SwitchReportTable.h.
#include "mainwindow/SwitchReportTable.h"
#include "support/TestMain.h"

using SwitchReportTable::Window;

class TstLateAnswerSwitchReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(mTable.prepare()); }

    void init() { SwitchReportTable::Table::init(); }

    void eachWorkspaceKeepsItsOwnValues_data()
    {
        SwitchReportTable::Table::addRows({Window::Live}, SwitchReportTable::Table::Rows::Late);
    }

    void eachWorkspaceKeepsItsOwnValues() { mTable.run(); }

    // A time given to the window before a state request is that request's hold's time: the
    // hold runs from the request until it has passed (a timer may fire up to 5 % early).
    void aTimeGivenBeforehandIsTheHoldsTime()
    {
        SwitchReportTable::Rig rig{Window::Live};
        QVERIFY(rig.open());
        constexpr int time = 1500;
        rig.window->setStateAnswerTimeout(time);
        QCOMPARE(rig.window->stateAnswerTimeout(), time);
        rig.device->setSilent(true);
        QElapsedTimer clock;
        clock.start();
        rig.openWorkspace(QStringLiteral("Held"));
        QVERIFY(rig.window->holdsReports());
        QTRY_VERIFY_WITH_TIMEOUT(!rig.window->holdsReports(), 30000);
        QVERIFY2(clock.elapsed() >= time - time / 20, qPrintable(QString::number(clock.elapsed())));
    }

private:
    SwitchReportTable::Table mTable;
};

DECKHAND_TEST_MAIN(TstLateAnswerSwitchReports)
#include "tst_LateAnswerSwitchReports.moc"
