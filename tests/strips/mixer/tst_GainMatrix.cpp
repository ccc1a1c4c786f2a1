// The mixer strips' gain-matrix maths: linear gains, the balance formulas, when a strip
// is shown or muted on a bus, and the send rule.
#include "support/TestMain.h"

#include "strips/mixer/GainMatrix.h"

#include <climits>
#include <cmath>

using GainMatrix::Gains;

// Checks the GainMatrix functions by calling them directly, with no strips or device involved. Qt
// Test runs a slot once for each row that its _data slot adds, and QFETCH reads the columns by
// name, so names and types must agree between the two. Gains holds four integers, where entries 0
// and 1 feed one bus side and 2 and 3 the other. The send rule is the one part with memory: it
// compares against an array of last sent values that the caller keeps.
class TstGainMatrix : public QObject
{
    Q_OBJECT

private slots:
    void linearGains_data()
    {
        QTest::addColumn<double>("dB");
        QTest::addColumn<int>("linear");
        // Unity gain is 33554432, which is 2 to the power of 25.
        QTest::newRow("0 dB") << 0.0 << 33554432;
        // -20 dB is a factor of 0.1, so 3355443.2 becomes 3355443.
        QTest::newRow("-20 dB") << -20.0 << 3355443;
        // The exact value at -90 dB would be about 1061, so the floor is a deliberate cut to full
        // silence.
        QTest::newRow("floor") << -90.0 << 0;
        QTest::newRow("below floor") << -120.0 << 0;
        // Converting NaN to an int is undefined in C++, so it has to be caught before the
        // conversion.
        QTest::newRow("no number") << std::nan("") << 0;
                // 400 dB is a factor of 10 to the power of 20, far beyond an int, so the result is
                // held at INT_MAX.
                QTest::newRow("far above saturates") << 400.0 << INT_MAX;
        QTest::newRow("infinite saturates") << HUGE_VAL << INT_MAX;
    }
    void linearGains()
    {
        QFETCH(double, dB);
        QFETCH(int, linear);
        QCOMPARE(GainMatrix::lin(dB), linear);
    }

    void balanceFormulas_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QList<int>>("arguments");
        QTest::addColumn<QList<int>>("gains");
        const int unity = 33554432;
        QTest::newRow("straight") << "straight" << QList<int>{unity} << QList<int>{unity, 0, 0, unity};
        // Pair balances run from 0 to 200 with 100 as the centre: 33554432 * 100 / 200 = 16777216
        // for each entry.
        QTest::newRow("pair centred") << "pair" << QList<int>{unity, 100, 100}
                                      << QList<int>{16777216, 16777216, 16777216, 16777216};
        QTest::newRow("pair hard left and right") << "pair" << QList<int>{unity, 0, 200}
                                                  << QList<int>{unity, 0, 0, unity};
        // With both balances at 0, both inputs go fully to the same side, which fills entries 0
        // and 1 and leaves 2 and 3 empty.
        QTest::newRow("pair balances still 0") << "pair" << QList<int>{unity, 0, 0}
                                               << QList<int>{unity, unity, 0, 0};
        // A stored balance far outside its range: the 64-bit products stay defined.
        QTest::newRow("pair wild balance") << "pair" << QList<int>{INT_MAX, INT_MIN, INT_MAX}
                                           << QList<int>{INT_MAX, INT_MIN, INT_MIN, INT_MAX};
        // The pan arguments are level and balance for the left, then for the right, with balances
        // from 0 to 100. At 0 and 100 each channel stays on its own side; at 50 each splits into
        // two halves.
        QTest::newRow("pan linked defaults") << "pan" << QList<int>{unity, 0, unity, 100}
                                             << QList<int>{unity, 0, 0, unity};
        QTest::newRow("pan unlinked defaults") << "pan" << QList<int>{unity, 50, unity, 50}
                                               << QList<int>{16777216, 16777216, 16777216, 16777216};
    }
    void balanceFormulas()
    {
        QFETCH(QString, formula);
        QFETCH(QList<int>, arguments);
        QFETCH(QList<int>, gains);
        Gains result{};
        // The formulas read one, three and four arguments. A name other than straight or pair ends
        // up in pan, so such a row must supply four.
        if (formula == QLatin1String("straight"))
            result = GainMatrix::straight(arguments.at(0));
        else if (formula == QLatin1String("pair"))
            result = GainMatrix::pairBalance(arguments.at(0), arguments.at(1), arguments.at(2));
        else
            result = GainMatrix::pan(arguments.at(0), float(arguments.at(1)), arguments.at(2), float(arguments.at(3)));
        QCOMPARE((QList<int>{result[0], result[1], result[2], result[3]}), gains);
    }

    void pairSideLevelHoldsHugeLevels()
    {
        const qint64 huge = std::numeric_limits<qint64>::max();
        // Each level is held at INT_MAX before it is weighted by 200 / 200, and the sum of the two
        // no longer fits an int, hence the 64-bit result.
        QCOMPARE(GainMatrix::pairSideLevel(huge, 200, huge, 200), qint64(INT_MAX) * 2);
        // 33554432 * 100 / 200 + 0 = 16777216.
        QCOMPARE(GainMatrix::pairSideLevel(33554432, 100, 0, 100), qint64(16777216));
    }

    void shownAndMutedOnBus_data()
    {
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::newRow("listed") << "|IN|AUX|" << "IN" << true;
        // The text contains "IN|" but not "|IN|". The bars on both sides are what make the match a
        // whole name.
        QTest::newRow("part of another name") << "|OTG IN|AUX|" << "IN" << false;
        QTest::newRow("empty list") << "|" << "IN" << false;
        QTest::newRow("unbound") << "" << "IN" << false;
    }
    void shownAndMutedOnBus()
    {
        QFETCH(QString, visible);
        QFETCH(QString, name);
        QFETCH(bool, shown);
        QCOMPARE(GainMatrix::shownOnBus(visible, name), shown);
        // These four checks do not use the row. The same pairs of flags give opposite answers for
        // a first argument of 1 and of 0, so that argument selects the rule: two false flags mean
        // muted at 1 and open at 0.
        QVERIFY(GainMatrix::mutedOnBus(1, false, false));
        QVERIFY(!GainMatrix::mutedOnBus(1, true, true));
        QVERIFY(GainMatrix::mutedOnBus(0, true, true));
        QVERIFY(!GainMatrix::mutedOnBus(0, false, false));
    }

    void sendRule()
    {
        // Each call below depends on what the one before recorded in this array, so their order
        // matters.
        std::array<LastSentInt, 4> last;
        const Gains gains{33554432, 0, 0, 33554432};
        // The first send covers all four entries, including the two zeros, because nothing has
        // been sent yet.
        QCOMPARE(GainMatrix::toSend(true, gains, last).size(), 4);
        QVERIFY(GainMatrix::toSend(true, gains, last).isEmpty());
        // Hidden: zeros once for what is not 0 already, then silence.
        const auto hidden = GainMatrix::toSend(false, gains, last);
        // Pairs are entry and value. Entries 1 and 2 were already sent as 0, so only 0 and 3 need
        // silencing.
        QCOMPARE(hidden, (QList<QPair<int, int>>{{0, 0}, {3, 0}}));
        QVERIFY(GainMatrix::toSend(false, gains, last).isEmpty());
        // Shown again: the gains that are not 0.
        QCOMPARE(GainMatrix::toSend(true, gains, last), (QList<QPair<int, int>>{{0, 33554432}, {3, 33554432}}));
        // Never sent (INT_MIN) counts as not 0 for a hidden strip.
        std::array<LastSentInt, 4> fresh;
        QCOMPARE(GainMatrix::toSend(false, gains, fresh).size(), 4);
    }

    // The gained bars of the pair's and of the stereo strips' meters: what each bus side
    // receives, relative to the channel's own level.
    void meterGains_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("levels");    // left, right (tenths of a dB)
        QTest::addColumn<QList<int>>("faders");    // left, right dB (-90 when muted)
        QTest::addColumn<QList<float>>("balances"); // pair 0..200, stereo 0..100
        QTest::addColumn<QList<int>>("gains");
        // Centred, each side gets half of IN 1, about 6 dB less: -26.02 dB. Against IN 1's own -20
        // dB that is -6; against the silent channel's -90 dB it is 63.98, expected as 63 with the
        // fraction dropped.
        QTest::newRow("pair centred, IN 2 silent")
            << "pair" << QList<int>{-200, -900} << QList<int>{0, 0} << QList<float>{100, 100} << QList<int>{-6, 63};
        // Muted, a side receives the -90 dB floor, and -90 - (-20) = -70.
        QTest::newRow("pair muted")
            << "pair" << QList<int>{-200, -200} << QList<int>{-90, -90} << QList<float>{100, 100}
            << QList<int>{-70, -70};
        QTest::newRow("pair hard sides")
            << "pair" << QList<int>{-200, -300} << QList<int>{0, 0} << QList<float>{0, 200} << QList<int>{0, 0};
        // -50 is held at 0 and 250 at 200, so the result equals the hard sides above.
        QTest::newRow("pair wild balance held at 200")
            << "pair" << QList<int>{-200, -300} << QList<int>{0, 0} << QList<float>{-50, 250} << QList<int>{0, 0};
        QTest::newRow("stereo linked defaults")
            << "stereo" << QList<int>{-200, -900} << QList<int>{0, 0} << QList<float>{0, 100} << QList<int>{0, 0};
        // The right channel is at the floor already, so lowering its fader cannot take it further
        // down and its gain stays 0.
        QTest::newRow("stereo linked fader -6")
            << "stereo" << QList<int>{-200, -900} << QList<int>{-6, -6} << QList<float>{0, 100}
            << QList<int>{-6, 0};
        QTest::newRow("stereo muted")
            << "stereo" << QList<int>{-200, -900} << QList<int>{-90, -90} << QList<float>{0, 100}
            << QList<int>{-70, 0};
        QTest::newRow("stereo unlinked centred")
            << "stereo" << QList<int>{-200, -900} << QList<int>{0, 0} << QList<float>{50, 50} << QList<int>{-6, 63};
        QTest::newRow("stereo both silent")
            << "stereo" << QList<int>{-900, -900} << QList<int>{0, 0} << QList<float>{50, 50} << QList<int>{0, 0};
    }
    void meterGains()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, levels);
        QFETCH(QList<int>, faders);
        QFETCH(QList<float>, balances);
        QFETCH(QList<int>, gains);
        // The pair has one fader, so only faders[0] reaches pairMeter, and its balances are whole
        // numbers. The stereo strip has a fader for each side and takes fractional balances.
        const GainMatrix::MeterGains got =
            kind == "pair" ? GainMatrix::pairMeter(levels[0], levels[1], faders[0], int(balances[0]), int(balances[1]))
                           : GainMatrix::stereoMeter(levels[0], levels[1], faders[0], faders[1], balances[0],
                                                     balances[1]);
        QCOMPARE(got.left, gains[0]);
        QCOMPARE(got.right, gains[1]);
    }

    // Level reports far above 0 dB saturate instead of overflowing.
    void meterGainsHoldHugeLevels()
    {
        const GainMatrix::MeterGains pair = GainMatrix::pairMeter(INT_MAX, INT_MAX, 12, 100, 100);
        // Only the sign is checked: the received level saturates below the enormous reported one,
        // so the difference must be negative. An overflow could turn it positive.
        QVERIFY(pair.left < 0 && pair.right < 0);
        const GainMatrix::MeterGains stereo = GainMatrix::stereoMeter(INT_MAX, INT_MAX, 12, 12, 50, 50);
        QVERIFY(stereo.left < 0 && stereo.right < 0);
    }
};

DECKHAND_TEST_MAIN(TstGainMatrix)
#include "tst_GainMatrix.moc"
