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
};

DECKHAND_TEST_GUILESS_MAIN(TstVersionCompare)
#include "tst_VersionCompare.moc"
