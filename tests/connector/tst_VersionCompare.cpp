/*
 * Table-driven tests of two version comparisons, one for dotted decimal versions and one for
 * dotted hexadecimal firmware versions. The _data methods fill rows that Qt Test feeds to the test
 * method of the same base name, one call per row. Both test methods then call the function again
 * with the arguments swapped and expect the negated result, so one row covers both orders.
 */
#include "connector/VersionCompare.h"
#include "support/TestMain.h"

class TstVersionCompare : public QObject
{
    Q_OBJECT

private slots:
    void compareVersion_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("equal") << "1.8.0"
                               << "1.8.0" << 0;
        // Text order would put "1.10.0" first, since '1' sorts before '8'; as numbers, 10 beats 8
        // and the result is 1.
        QTest::newRow("numeric, not text order") << "1.10.0"
                                                 << "1.8.0" << 1;
        QTest::newRow("older") << "1.8.0"
                               << "1.10.0" << -1;
        QTest::newRow("first part decides") << "2.0.0"
                                            << "1.99.99" << 1;
        QTest::newRow("missing part is 0") << "1.8"
                                           << "1.8.0" << 0;
        QTest::newRow("extra part newer") << "1.8.0.1"
                                          << "1.8.0" << 1;
        // The part x reads as 0 and the 5 behind it still counts, so both sides are 1, 0, 5.
        QTest::newRow("non-number is 0") << "1.x.5"
                                         << "1.0.5" << 0;
        QTest::newRow("empty part is 0") << "1..2"
                                         << "1.0.2" << 0;
        QTest::newRow("empty against version") << ""
                                               << "0.0.1" << -1;
        QTest::newRow("both empty") << ""
                                    << "" << 0;
        QTest::newRow("leading zeros") << "1.08.0"
                                       << "1.8.0" << 0;
    }
    void compareVersion()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        QCOMPARE(VersionCompare::compareVersion(a, b), expected);
        QCOMPARE(VersionCompare::compareVersion(b, a), -expected);
    }

    // Firmware texts are the device's hexadecimal parts.
    void compareFirmwareVersion_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("comparable");
        QTest::newRow("digits only, older") << "74.02.33.36.22"
                                            << "74.02.33.36.23" << -1 << true;
        // In base 16, 2b is 43, which is above 22 (34) and, in the next row, below 30 (48).
        QTest::newRow("letter part is newer than digits") << "74.02.33.36.2b"
                                                          << "74.02.33.36.22" << 1 << true;
        QTest::newRow("letter part below a higher digit part") << "74.02.33.36.2b"
                                                               << "74.02.33.36.30" << -1 << true;
        QTest::newRow("case does not matter") << "0a.FF"
                                              << "0A.ff" << 0 << true;
        QTest::newRow("leading zeros") << "02"
                                       << "2" << 0 << true;
        QTest::newRow("missing part is 0") << "74.02"
                                           << "74.02.00" << 0 << true;
        QTest::newRow("empty installed is 0") << ""
                                              << "00.00.01" << -1 << true;
        QTest::newRow("empty part is 0") << "74..01"
                                         << "74.00.01" << 0 << true;
        QTest::newRow("part not hexadecimal") << "74.02.33.36.22"
                                              << "74.02.33.36.zz" << 0 << false;
        // 73 against 74 would already decide, yet the unreadable part further on makes the whole
        // pair incomparable: the result is 0 and ok is false.
        QTest::newRow("unreadable behind a difference") << "73.02"
                                                        << "74.0x" << 0 << false;
        QTest::newRow("sign is not a digit") << "74.-1"
                                             << "74.01" << 0 << false;
        // Seventeen hexadecimal digits with a leading 1 need 65 bits, one more than fits.
        QTest::newRow("too long for 64 bits") << "1.12345678901234567"
                                              << "1.0" << 0 << false;
    }
    void compareFirmwareVersion()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        QFETCH(bool, comparable);
        // Starts as the opposite of the expected value, so the check on ok passes only if the call
        // writes it.
        bool ok = !comparable;
        QCOMPARE(VersionCompare::compareFirmwareVersion(a, b, &ok), expected);
        QCOMPARE(ok, comparable);
        // The ok argument may be left out. Incomparable pairs expect 0, whose negation is 0 too.
        QCOMPARE(VersionCompare::compareFirmwareVersion(b, a), -expected);
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstVersionCompare)
#include "tst_VersionCompare.moc"
