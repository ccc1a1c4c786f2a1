/*
 * Tests the banded linear solver on its own and the spline curve through fit followed by value.
 * The data-driven tests pair a list of positions with a list of expected values, index by index,
 * so both lists of a row must keep the same length and order. Boundary fields are set on the curve
 * before fit is called. Further tests read the coefficient lists directly, fit one curve several
 * times, and feed it input that it must turn down.
 */
#include "support/TestMain.h"

#include "effects/BandMatrix.h"
#include "effects/SplineCurve.h"

#include <cmath>

// Expected values come from the worked examples and from an independent script that solves
// the whole piecewise system densely (cubic) or uses the Hermite basis (kind 31).
class TstSplineCurve : public QObject
{
    Q_OBJECT

private:
    // The gaps between these knots are 1, 1.5, 0.5 and 2, so a formula that assumes even spacing
    // or mixes up neighbouring gaps gives wrong values.
    static QList<double> knotsX() { return {0.0, 1.0, 2.5, 3.0, 5.0}; }
    static QList<double> knotsY() { return {1.0, 3.0, 2.0, 4.0, 0.0}; }
    // Includes one point beyond each end (-1 and 6), four of the knots and points between them.
    // The expected lists in independentScript_data follow this order.
    static QList<double> probes() { return {-1.0, 0.0, 0.5, 1.0, 2.0, 2.75, 3.0, 4.0, 5.0, 6.0}; }

private slots:
    void bandMatrixSolvesTridiagonal()
    {
        // [[4,1,0],[1,4,1],[0,1,4]] x = [5,6,5] has x = [1,1,1].
        BandMatrix a(3, 1, 1);
        for (int i = 0; i < 3; ++i)
            a.set(i, i, 4);
        a.set(0, 1, 1);
        a.set(1, 0, 1);
        a.set(1, 2, 1);
        a.set(2, 1, 1);
        const QList<double> x = a.solve({5, 6, 5});
        // Checked before the loop, which would pass without comparing anything if the result were
        // empty.
        QCOMPARE(x.size(), 3);
        for (double v : x)
            QVERIFY(std::abs(v - 1.0) < 1e-12);
        // The reciprocal of each original diagonal is kept in the lowest band.
        QCOMPARE(a.mLower[0][1], 0.25);
        // Entries outside the band neither read nor write.
        a.set(0, 2, 9);
        // Column 2 is two places right of the diagonal while the matrix has one upper band, so the
        // 9 is dropped and the read gives 0.
        QCOMPARE(a.at(0, 2), 0.0);
    }

    void edgeValues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<double>>("x");
        QTest::addColumn<QList<double>>("y");
        QTest::addColumn<QList<double>>("at");
        QTest::addColumn<QList<double>>("expected");
        // The end segments are extended with their own slope. The second one rises 7.5 over 30, a
        // slope of 0.25, so -20 gives -30 + 10 * 0.25 = -27.5 and 10 gives -22.5 + 2.5 = -20.
        QTest::newRow("linear") << int(SplineCurve::Linear) << QList<double>{-48, -30, 0}
                                << QList<double>{-48, -30, -22.5} << QList<double>{-60, -40, -20, 0, 10, -30}
                                << QList<double>{-60, -40, -27.5, -22.5, -20, -30};
        // Inside the first segment 0.5 gives 1.5 * 0.5 - 0.5 * 0.125 = 0.6875. Outside, the cubic
        // term is dropped: -1 gives 1.5 * -1 = -1.5, where keeping it would give -1.
        QTest::newRow("cubic natural") << int(SplineCurve::Cubic) << QList<double>{0, 1, 2} << QList<double>{0, 1, 0}
                                       << QList<double>{0.5, 1.5, 1, -1, 3, 0, 2}
                                       << QList<double>{0.6875, 0.6875, 1, -1.5, -1.5, 0, 0};
        QTest::newRow("cubic two knots") << int(SplineCurve::Cubic) << QList<double>{0, 1} << QList<double>{1, 3}
                                         << QList<double>{-1, 2, 0, 1, 0.5} << QList<double>{-1, 5, 1, 3, 2};
        // Checks only that the curve passes through its knots; the values between them are covered
        // by independentScript.
        QTest::newRow("hermite on knots") << int(SplineCurve::CubicHermite) << knotsX() << knotsY() << knotsX()
                                          << knotsY();
    }

    void edgeValues()
    {
        QFETCH(int, kind);
        QFETCH(QList<double>, x);
        QFETCH(QList<double>, y);
        QFETCH(QList<double>, at);
        QFETCH(QList<double>, expected);
        SplineCurve curve;
        curve.fit(x, y, kind);
        for (int i = 0; i < at.size(); ++i) {
            const double v = curve.value(at[i]);
            QVERIFY2(std::abs(v - expected[i]) < 1e-9,
                     qPrintable(QStringLiteral("value(%1) = %2, expected %3").arg(at[i]).arg(v).arg(expected[i])));
        }
    }

    void naturalCubicCoefficients()
    {
        SplineCurve curve;
        curve.fit({0, 1, 2}, {0, 1, 0}, SplineCurve::Cubic);
        // With gaps of 1 and zero end curvature, the middle row is 4 * c1 = 3 * (-1 - 1), so c1 =
        // -1.5. Then d0 = (c1 - c0) / 3 = -0.5 and b0 = 1 - c1 / 3 = 1.5. The last knot has
        // entries too: its b is the end slope, 0 - 3 + 1.5 = -1.5, which continues the curve to
        // the right.
        const QList<double> c{0, -1.5, 0}, b{1.5, 0, -1.5}, d{-0.5, 0.5, 0};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(std::abs(curve.mC[i] - c[i]) < 1e-12);
            QVERIFY(std::abs(curve.mB[i] - b[i]) < 1e-12);
            QVERIFY(std::abs(curve.mD[i] - d[i]) < 1e-12);
        }
    }

    void independentScript_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("left");
        QTest::addColumn<double>("leftValue");
        QTest::addColumn<int>("right");
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("hermite natural")
            << int(SplineCurve::CubicHermite) << int(SplineCurve::SecondDerivative) << 0.0
            << int(SplineCurve::SecondDerivative)
            << QList<double>{-1.53333333333, 1, 2.2, 3, 1.73333333333, 3.00208333333, 4, 3.8, 0, -4.4};
        // The two ends extend differently. On the left only the slope goes on: 1 - 0.5 = 0.5 at
        // -1, although the curvature there is not zero. On the right the quadratic term is kept
        // and the cubic one dropped: about -18.807 - 13.207 = -32.014 at 6.
        QTest::newRow("cubic clamped, not-a-knot")
            << int(SplineCurve::Cubic) << int(SplineCurve::FirstDerivative) << 0.5 << int(SplineCurve::NotAKnot)
            << QList<double>{0.5, 1, 1.9612037037, 3, 1.86082304527, 2.81229166667, 4, 8.00222222222, 0,
                             -32.0140740741};
    }

    void independentScript()
    {
        QFETCH(int, kind);
        QFETCH(int, left);
        QFETCH(double, leftValue);
        QFETCH(int, right);
        QFETCH(QList<double>, expected);
        SplineCurve curve;
        curve.mLeftBoundary = left;
        curve.mLeftValue = leftValue;
        curve.mRightBoundary = right;
        curve.fit(knotsX(), knotsY(), kind);
        const QList<double> at = probes();
        for (int i = 0; i < at.size(); ++i) {
            const double v = curve.value(at[i]);
            // The expected values are rounded to about twelve digits, so the tolerance stays well
            // above that rounding.
            QVERIFY2(std::abs(v - expected[i]) < 1e-8,
                     qPrintable(QStringLiteral("value(%1) = %2, expected %3").arg(at[i]).arg(v).arg(expected[i])));
        }
    }

    void refitReplacesEverything()
    {
        SplineCurve curve;
        curve.fit({0, 1, 2}, {0, 1, 0}, SplineCurve::Cubic);
        curve.fit({0, 10}, {0, 10}, SplineCurve::Linear);
        // Two entries, not three: nothing of the earlier three-knot fit may remain.
        QCOMPARE(curve.mB.size(), 2);
        QCOMPARE(curve.mC, (QList<double>{0, 0}));
        QCOMPARE(curve.value(5), 5.0);
        QCOMPARE(curve.value(-5), -5.0);
        // A fit may pass the record's own lists.
        curve.fit(curve.mX, curve.mY, SplineCurve::Cubic);
        // A cubic through (0, 0) and (10, 10) is the line y = x. This fails if fit overwrites its
        // knot lists before it has finished reading the arguments.
        QCOMPARE(curve.value(20), 20.0);
    }

    void tooFewKnots_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("right");
        QTest::addColumn<QList<double>>("x");
        QTest::addColumn<QList<double>>("y");
        // Together with the fits above, the rows show that the minimum depends on the kind and the
        // ends: two knots are enough for linear and natural cubic, but not for Hermite or a
        // not-a-knot end.
        QTest::newRow("none") << int(SplineCurve::Cubic) << 2 << QList<double>{} << QList<double>{};
        QTest::newRow("one linear") << int(SplineCurve::Linear) << 2 << QList<double>{1} << QList<double>{2};
        QTest::newRow("two hermite") << int(SplineCurve::CubicHermite) << 2 << QList<double>{0, 1}
                                     << QList<double>{0, 1};
        QTest::newRow("two not-a-knot") << int(SplineCurve::Cubic) << 3 << QList<double>{0, 1} << QList<double>{0, 1};
        // Lists of different lengths are refused as a whole, not cut to the shorter one.
        QTest::newRow("unequal") << int(SplineCurve::Cubic) << 2 << QList<double>{0, 1, 2} << QList<double>{0, 1};
    }

    void tooFewKnots()
    {
        QFETCH(int, kind);
        QFETCH(int, right);
        QFETCH(QList<double>, x);
        QFETCH(QList<double>, y);
        SplineCurve curve;
        curve.mRightBoundary = right;
        curve.fit(x, y, kind);
        // A refused fit leaves no coefficients, and value then answers 0 at every position instead
        // of reading from empty lists.
        QVERIFY(curve.mB.isEmpty() && curve.mC.isEmpty() && curve.mD.isEmpty());
        for (double at : {-1.0, 0.0, 0.5, 1.0, 3.0})
            QCOMPARE(curve.value(at), 0.0);
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstSplineCurve)
#include "tst_SplineCurve.moc"
