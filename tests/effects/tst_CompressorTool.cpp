/*
 * Checks the model behind the dynamics charts with worked numbers and edge settings, without a
 * dialog or a device. Tests feed it through its setters and then read the corners, the handle, the
 * green, red and gray parts and the output level, which are up to date after each call. Curve
 * points are in dB, while input level, gain reduction and output level are in tenths: an input of
 * -200 puts the handle at x = -20. The constructor builds no curve, so tests that need one start
 * with dialogDefaults.
 */
#include "support/TestMain.h"

#include "effects/CompressorTool.h"

#include <cmath>

using Points = QList<QPointF>;
Q_DECLARE_METATYPE(Points)

namespace {
// An absolute tolerance, enough for rounding in the divisions by the ratio. A NaN coordinate makes
// both comparisons false, so it does not pass as near.
bool near(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}
bool near(const Points& a, const Points& b)
{
    // Lists of different length are unequal; checking this first also keeps b[i] within range.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!near(a[i], b[i]))
            return false;
    return true;
}
QString show(const Points& points)
{
    QStringList parts;
    for (const QPointF& p : points)
        parts << QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
    return parts.join(QStringLiteral(", "));
}
} // namespace

// Both arguments appear twice in the expansion, so pass expressions without side effects. A braced
// list needs parentheses around it, or the preprocessor would split it at its commas.
#define COMPARE_POINTS(actual, expected) \
    QVERIFY2(near(actual, expected), qPrintable(show(actual) + QStringLiteral(" vs ") + show(expected)))

class TstCompressorTool : public QObject
{
    Q_OBJECT

private:
    // The dialogs' start: threshold -30, ratio 4, attack 5, release 200, gain 0, mix 100.
    static void dialogDefaults(CompressorTool& tool)
    {
        // Also used in mid-test to go back to these settings. It leaves the input level and the
        // gain reduction as they are.
        tool.setThreshold(-30);
        tool.setRatio(QPointF(4, 1));
        tool.setAttack(5);
        tool.setRelease(200);
        tool.setGain(0);
        tool.setGainAuto(false);
        tool.setMix(100);
    }

private slots:
    void constructorBuildsNothing()
    {
        CompressorTool tool;
        QVERIFY(tool.mCurve.isEmpty());
        QCOMPARE(tool.mHandle, QPointF(0, 0));
        QCOMPARE(tool.mOutputLevel, -90.0);
    }

    void workedExample()
    {
        CompressorTool tool;
        dialogDefaults(tool);
        tool.setInputLevel(-200);
        tool.setGainReduction(25);
        // Up to the threshold output equals input; above it 30 dB of input add 30 / 4 = 7.5 dB, so
        // the right end is at -22.5.
        COMPARE_POINTS(tool.mCurve, (Points{{-48, -48}, {-30, -30}, {0, -22.5}}));
        QVERIFY(near(tool.mHandle, QPointF(-20, -27.5)));
        COMPARE_POINTS(tool.mCurveGreen, (Points{{-48, -48}, {-30, -30}, {-20, -27.5}}));
        QVERIFY(tool.mCurveRed.isEmpty());
        COMPARE_POINTS(tool.mCurveGray, (Points{{-20, -27.5}, {0, -22.5}}));
        QVERIFY(!tool.mRedActive);
        // Input less gain reduction plus gain, in tenths: -200 - 25 + 0.
        QCOMPARE(tool.mOutputLevel, -225.0);

        tool.setGainAuto(true);
        // 30 * (1 - 1/4) - 9 = 13.5. The curve is lifted by this exact value, not by the rounded
        // 14: -22.5 becomes -9.
        QCOMPARE(tool.mGain, 13.5);
        QCOMPARE(tool.getGain(true), 14.0);
        COMPARE_POINTS(tool.mCurve, (Points{{-48, -34.5}, {-30, -16.5}, {0, -9}}));
        QVERIFY(near(tool.mHandle, QPointF(-20, -14)));
        QCOMPARE(tool.mOutputLevel, -90.0);
        tool.setMix(50);
        // The mix blends in tenths: half of the processed -90 and half of the input -200 make
        // -145.
        QCOMPARE(tool.mOutputLevel, -145.0);
    }

    void plateau()
    {
        CompressorTool tool;
        dialogDefaults(tool);
        tool.setRatio(QPointF(2, 1));
        tool.setThreshold(-10);
        tool.setGain(8);
        tool.setInputLevel(-30);
        // Output is capped at 0, which adds a fourth corner: from -2 at the threshold, slope 1/2
        // reaches 0 at input -6. Without the cap the right end would be at 3.
        COMPARE_POINTS(tool.mCurve, (Points{{-48, -40}, {-10, -2}, {-6, 0}, {0, 0}}));
        QVERIFY(near(tool.mHandle, QPointF(-3, 0)));
        COMPARE_POINTS(tool.mCurveGreen, (Points{{-48, -40}, {-10, -2}, {-6, 0}, {-3, 0}}));
        // Red covers the plateau from its start to the handle. Green covers the same stretch as
        // well, so the two overlap.
        COMPARE_POINTS(tool.mCurveRed, (Points{{-6, 0}, {-3, 0}}));
        COMPARE_POINTS(tool.mCurveGray, (Points{{-3, 0}, {0, 0}}));
        QVERIFY(tool.mRedActive);
        // The cap applies to the drawn curve alone: -30 plus a gain of 80 tenths gives 50.
        QCOMPARE(tool.mOutputLevel, 50.0);

        tool.setInputLevel(-120);
        QVERIFY(near(tool.mHandle, QPointF(-12, -4)));
        COMPARE_POINTS(tool.mCurveGreen, (Points{{-48, -40}, {-12, -4}}));
        QVERIFY(tool.mCurveRed.isEmpty());
        COMPARE_POINTS(tool.mCurveGray, (Points{{-12, -4}, {-10, -2}, {-6, 0}, {0, 0}}));
    }

    void automaticGain_data()
    {
        QTest::addColumn<double>("threshold");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("rounded");
        // The rows agree with -threshold * (1 - 1/ratio) - 9, held at 0 from below: ratio 1 would
        // give -9 and reads 0, while -12 with ratio 4 gives exactly 0.
        QTest::newRow("-30 1:1") << -30.0 << 1.0 << 0.0 << 0.0;
        QTest::newRow("-30 1.5") << -30.0 << 1.5 << 1.0 << 1.0;
        QTest::newRow("-30 2") << -30.0 << 2.0 << 6.0 << 6.0;
        QTest::newRow("-30 51") << -30.0 << 51.0 << 20.411764705882 << 20.0;
        QTest::newRow("-36 4") << -36.0 << 4.0 << 18.0 << 18.0;
        QTest::newRow("-20 2") << -20.0 << 2.0 << 1.0 << 1.0;
        QTest::newRow("-12 4") << -12.0 << 4.0 << 0.0 << 0.0;
        QTest::newRow("-20 infinite") << -20.0 << 1e6 << 10.99998 << 11.0;
    }

    void automaticGain()
    {
        QFETCH(double, threshold);
        QFETCH(double, ratio);
        QFETCH(double, gain);
        QFETCH(double, rounded);
        CompressorTool tool;
        dialogDefaults(tool);
        // Auto is switched on before ratio and threshold change, so both setters have to recompute
        // the gain.
        tool.setGainAuto(true);
        tool.setRatio(QPointF(ratio, 1));
        tool.setThreshold(threshold);
        QVERIFY2(std::abs(tool.mGain - gain) < 1e-9, qPrintable(QString::number(tool.mGain, 'g', 12)));
        QCOMPARE(tool.getGain(true), rounded);
    }

    void roundedGain_data()
    {
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("rounded");
        QTest::newRow("13.5") << 13.5 << 14.0;
        QTest::newRow("13.49") << 13.49 << 13.0;
        QTest::newRow("10.99998") << 10.99998 << 11.0;
        // An exact half goes up, not to the even neighbour 12.
        QTest::newRow("12.5") << 12.5 << 13.0;
    }

    void roundedGain()
    {
        QFETCH(double, gain);
        QFETCH(double, rounded);
        CompressorTool tool;
        tool.setGain(gain);
        QCOMPARE(tool.getGain(false), gain);
        QCOMPARE(tool.getGain(true), rounded);
    }

    void edges()
    {
        CompressorTool tool;
        dialogDefaults(tool);
        // Threshold plus gain at the top: three corners whatever the ratio.
        tool.setThreshold(-6);
        tool.setGain(6);
        // -6 + 6 is already 0 at the threshold, so the plateau starts there and needs no corner of
        // its own.
        COMPARE_POINTS(tool.mCurve, (Points{{-48, -42}, {-6, 0}, {0, 0}}));
        // Output exactly at the top at the right end: three corners.
        tool.setGain(0);
        tool.setRatio(QPointF(2, 1));
        tool.setThreshold(-8);
        tool.setGain(4);
        // -4 plus 8 / 2 reaches 0 exactly at input 0, where a plateau corner would coincide with
        // the right end.
        COMPARE_POINTS(tool.mCurve, (Points{{-48, -44}, {-8, -4}, {0, 0}}));
        // Below the left end: the handle on the first segment's extension.
        dialogDefaults(tool);
        tool.setGain(3);
        tool.setInputLevel(-900);
        QVERIFY(near(tool.mHandle, QPointF(-90, -87)));
        // With the handle left of the first corner, green holds the handle alone and gray holds
        // the handle followed by the corners.
        COMPARE_POINTS(tool.mCurveGreen, (Points{{-90, -87}}));
        COMPARE_POINTS(tool.mCurveGray, (Points{{-90, -87}, {-48, -45}, {-30, -27}, {0, -19.5}}));
        // Above the right end: every corner green, nothing else.
        tool.setInputLevel(1);
        // The size is three corners plus the handle, which lies at 0.1.
        QCOMPARE(tool.mCurveGreen.size(), 4);
        QVERIFY(tool.mCurveGray.isEmpty() && tool.mCurveRed.isEmpty());
        // Exactly at a corner: that corner goes to the gray side, after the handle.
        tool.setInputLevel(-300);
        COMPARE_POINTS(tool.mCurveGray, (Points{{-30, -27}, {-30, -27}, {0, -19.5}}));
        // Attack and release change nothing drawn.
        const Points before = tool.mCurveGreen;
        tool.setAttack(100);
        tool.setRelease(1000);
        COMPARE_POINTS(tool.mCurveGreen, before);
        // Mix 0: the output level is the input level itself.
        tool.setMix(0);
        tool.setInputLevel(-200);
        tool.setGainReduction(60);
        // The gain of 3 and the reduction of 60 are both in force here, yet at mix 0 neither
        // counts.
        QCOMPARE(tool.mOutputLevel, -200.0);
        // An infinite ratio is flat above the threshold.
        tool.setMix(100);
        tool.setRatio(QPointF(1e6, 1));
        QVERIFY(tool.mCurve.size() >= 2);
        // Over 30 dB of input the rise is 30 / 1e6 = 0.00003, below the tolerance.
        QVERIFY(std::abs(tool.mCurve.last().y() - tool.mCurve.at(1).y()) < 1e-4);
    }

    // Settings that nothing limits (workspace values, device reports) still give a curve
    // with rising corners and a finite handle.
    void finiteHandle_data()
    {
        QTest::addColumn<double>("threshold");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("input");
        QTest::newRow("threshold 0, gain 0") << 0.0 << 0.0 << 4.0 << 1;
        QTest::newRow("threshold 0, gain 0, at 0") << 0.0 << 0.0 << 4.0 << 0;
        // Here the left end is already at the top, -48 + 48 = 0; in the next row it would be above
        // it.
        QTest::newRow("gain 48") << -30.0 << 48.0 << 4.0 << -200;
        QTest::newRow("gain 60") << -30.0 << 60.0 << 4.0 << 1;
        QTest::newRow("gain -60") << -30.0 << -60.0 << 4.0 << -100;
        // The threshold falls on the left end here, and beyond it in the next row.
        QTest::newRow("threshold -48") << -48.0 << 0.0 << 4.0 << -900;
        QTest::newRow("threshold -60") << -60.0 << 0.0 << 4.0 << -470;
        // Zero and NaN give no usable slope when divided by, so the result must stay finite
        // without relying on them.
        QTest::newRow("ratio 0") << -30.0 << 0.0 << 0.0 << -100;
        QTest::newRow("ratio nan") << -30.0 << 0.0 << qQNaN() << -100;
        QTest::newRow("threshold nan") << qQNaN() << 0.0 << 4.0 << -100;
        QTest::newRow("ratio 1e9") << -30.0 << 0.0 << 1e9 << -100;
    }

    void finiteHandle()
    {
        QFETCH(double, threshold);
        QFETCH(double, gain);
        QFETCH(double, ratio);
        QFETCH(int, input);
        CompressorTool tool;
        dialogDefaults(tool);
        tool.setThreshold(threshold);
        tool.setGain(gain);
        tool.setRatio(QPointF(ratio, 1));
        tool.setInputLevel(input);
        QVERIFY(tool.mCurve.size() >= 2);
        // Strictly rising x rules out two corners at one position, a segment that would have no
        // defined slope.
        for (int i = 1; i < tool.mCurve.size(); ++i)
            QVERIFY2(tool.mCurve[i].x() > tool.mCurve[i - 1].x(), qPrintable(show(tool.mCurve)));
        QVERIFY(std::isfinite(tool.mHandle.x()) && std::isfinite(tool.mHandle.y()));
        QVERIFY(std::isfinite(tool.mOutputLevel));
        for (const QPointF& p : tool.mCurveGreen + tool.mCurveGray + tool.mCurveRed)
            QVERIFY(std::isfinite(p.y()));
    }

    void beyondTheLastCornerFollowsTheLastSegment()
    {
        CompressorTool tool;
        dialogDefaults(tool);
        tool.setThreshold(0);
        tool.setGain(0);
        tool.setInputLevel(1);
        COMPARE_POINTS(tool.mCurve, (Points{{-48, -48}, {0, 0}}));
        // The threshold corner merges with the right end, leaving one segment of slope 1. It is
        // extended as it is: 0.1 gives 0.1, not 0.1 / 4.
        QVERIFY(near(tool.mHandle, QPointF(0.1, 0.1)));
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstCompressorTool)
#include "tst_CompressorTool.moc"
