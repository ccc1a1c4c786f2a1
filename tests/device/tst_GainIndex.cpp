/*
 * Pins both scales to fixed index and dB pairs, then sends each index from 1 to 99 through a scale
 * and its inverse, so a change to one direction alone fails.
 */
#include "support/TestMain.h"

#include "device/GainIndex.h"

// The device's gain-index scales and their inverses, which the windows use to show reported gains.
class TstGainIndex : public QObject
{
    Q_OBJECT

private slots:
    void dbFromIndex_data();
    void dbFromIndex();
    void roundTrip();
};

void TstGainIndex::dbFromIndex_data()
{
    QTest::addColumn<bool>("boost");
    QTest::addColumn<int>("index");
    QTest::addColumn<float>("db");

    // Rows sit on both sides of each change of step: 0.5 dB from 99 to 61 (9 - 37 * 0.5 = -9.5 at
    // 62), 1 dB down to 19, then 2 dB (-52 - 18 * 2 = -88 at 1).
    QTest::newRow("boost top") << true << 99 << 9.0f;
    QTest::newRow("boost 62") << true << 62 << -9.5f;
    QTest::newRow("boost 61") << true << 61 << -10.0f;
    QTest::newRow("boost 20") << true << 20 << -51.0f;
    QTest::newRow("boost 19") << true << 19 << -52.0f;
    QTest::newRow("boost 1") << true << 1 << -88.0f;
    QTest::newRow("boost off") << true << 0 << -90.0f;
    QTest::newRow("boost negative") << true << -7 << -90.0f;
    // One change of step here, at 79: -10 - 78 * 1 = -88 at 1.
    QTest::newRow("unity top") << false << 99 << 0.0f;
    QTest::newRow("unity 80") << false << 80 << -9.5f;
    QTest::newRow("unity 79") << false << 79 << -10.0f;
    QTest::newRow("unity 1") << false << 1 << -88.0f;
    QTest::newRow("unity off") << false << 0 << -89.0f;
    QTest::newRow("unity negative") << false << -1 << -89.0f;
}

void TstGainIndex::dbFromIndex()
{
    QFETCH(bool, boost);
    QFETCH(int, index);
    QFETCH(float, db);
    QCOMPARE(boost ? dbFromGainIndexBoost(index) : dbFromGainIndexUnity(index), db);
}

void TstGainIndex::roundTrip()
{
    // Starts at 1 because negative indexes share the dB value of 0, which is checked apart below.
    for (int index = 1; index <= 99; ++index) {
        QCOMPARE(gainIndexFromDbBoost(dbFromGainIndexBoost(index)), index);
        QCOMPARE(gainIndexFromDbUnity(dbFromGainIndexUnity(index)), index);
    }
    QCOMPARE(gainIndexFromDbBoost(-90.0), 0);
    QCOMPARE(gainIndexFromDbUnity(-89.0), 0);
}

DECKHAND_TEST_GUILESS_MAIN(TstGainIndex)

#include "tst_GainIndex.moc"
