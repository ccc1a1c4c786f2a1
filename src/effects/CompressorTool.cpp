/*
 * Computes the input/output curve of a compressor and the handle on it. Setters store the raw
 * value, and those for threshold, ratio and the automatic mode also pass through autoGain before
 * updateCurves rebuilds the lists from the limited working copies.
 */
#include "effects/CompressorTool.h"

#include "effects/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kMaxRatio = 1e6;
}

CompressorTool::CompressorTool(double xMin, double xMax, double yMin, double yMax)
    : mXMin(xMin), mXMax(xMax), mYMin(yMin), mYMax(yMax)
{
}

CompressorTool::~CompressorTool() = default;

double CompressorTool::workingThreshold() const
{
    if (std::isnan(mThreshold))
        return mXMax;
    return std::clamp(mThreshold, std::min(mXMin, mXMax), std::max(mXMin, mXMax));
}

// A ratio of 4:0 becomes 1e6 and 0:0 becomes 1. The result is at least 1, so the slope 1 / ratio
// is above zero and updateCurves can divide by it.
double CompressorTool::workingRatio() const
{
    const double r = mRatio.x() / mRatio.y();
    if (std::isnan(r) || r < 1.0)
        return 1.0;
    return std::min(r, kMaxRatio);
}

double CompressorTool::workingGain() const
{
    if (std::isnan(mGain))
        return 0.0;
    const double span = std::abs(mYMax - mYMin);
    return std::clamp(mGain, -span, span);
}

void CompressorTool::autoGain()
{
    if (mGainAuto) {
        const double t = workingThreshold();
        // Threshold -36 with ratio 4 gives -9 + 36 - 9 = 18 dB.
        mGain = t / workingRatio() - t - 9.0;
    }
    mGain = std::max(0.0, mGain);
}

void CompressorTool::setThreshold(double dB)
{
    mThreshold = dB;
    autoGain();
    updateCurves();
}

void CompressorTool::setRatio(QPointF ratio)
{
    mRatio = ratio;
    autoGain();
    updateCurves();
}

void CompressorTool::setGainAuto(bool on)
{
    mGainAuto = on;
    autoGain();
    updateCurves();
}

void CompressorTool::setGain(double dB)
{
    mGain = dB;
    updateCurves();
}

void CompressorTool::setMix(double percent)
{
    mMix = percent;
    updateCurves();
}

void CompressorTool::setInputLevel(int tenths)
{
    mInputLevel = tenths / 10.0;
    updateCurves();
}

void CompressorTool::setGainReduction(int tenths)
{
    mGainReduction = tenths / 10.0;
    updateCurves();
}

void CompressorTool::setAttack(double ms)
{
    mAttack = ms;
}

void CompressorTool::setRelease(double ms)
{
    mRelease = ms;
}

double CompressorTool::getGain(bool rounded) const
{
    if (!rounded)
        return mGain;
    if (!std::isfinite(mGain))
        return 0.0;
    // Tenths are cut, not rounded: 18.49 becomes 184 and gives 18, while 18.5 becomes 185 and
    // gives 19. The clamp keeps the cast within range.
    const long long t = static_cast<long long>(std::clamp(mGain * 10.0, -1e15, 1e15));
    const long long q = t / 10;
    const long long e = t - 10 * q;
    return double(e >= 5 ? q + 1 : q);
}

void CompressorTool::updateCurves()
{
    const double t = workingThreshold();
    const double g = workingGain();
    const double m = 1.0 / workingRatio();

    QList<QPointF> corners;
    corners.append(QPointF(mXMin, mYMin + g));
    if (t + g >= mYMax) {
        corners.append(QPointF(mYMax - g, mYMax));
        corners.append(QPointF(mXMax, mYMax));
    } else {
        corners.append(QPointF(t, t + g));
        const double o = (mXMax - t) * m + (t + g);
        if (o > mYMax) {
            // The point where the compressed line meets the ceiling. On the -48 to 0 axes with
            // threshold -30, gain 20 and ratio 2 it is (0 + 30 - 20) / 0.5 - 30 = -10.
            corners.append(QPointF((mYMax - t - g) / m + t, mYMax));
            corners.append(QPointF(mXMax, mYMax));
        } else {
            corners.append(QPointF(mXMax, o));
        }
    }
    mCurve.clear();
    for (const QPointF& p : corners) {
        if (mCurve.isEmpty() || p.x() > mCurve.last().x())
            mCurve.append(p);
    }

    QList<double> xs;
    QList<double> ys;
    for (const QPointF& p : mCurve) {
        xs.append(p.x());
        ys.append(p.y());
    }
    SplineCurve line;
    line.fit(xs, ys, SplineCurve::Linear);
    mHandle = QPointF(mInputLevel, line.value(mInputLevel));

    mCurveGreen.clear();
    mCurveRed.clear();
    mCurveGray.clear();
    for (const QPointF& p : mCurve) {
        if (mInputLevel > p.x()) {
            mCurveGreen.append(p);
            continue;
        }
        // Last passed corner and handle both on the ceiling: with that corner at -10 and an input
        // of -5, red runs from -10 to -5 and gray from -5 to 0.
        if (!mCurveGreen.isEmpty() && mCurveGreen.last().y() == mYMax && mHandle.y() == mYMax) {
            mCurveRed = {mCurveGreen.last(), mHandle};
            mCurveGray = {mHandle, QPointF(mXMax, mYMax)};
            break;
        }
        if (mCurveGray.isEmpty())
            mCurveGray.append(mHandle);
        mCurveGray.append(p);
    }
    mCurveGreen.append(mHandle);
    mRedActive = !mCurveRed.isEmpty();
    // The mix weights add up to 100, so dividing by 10 leaves tenths of a dB: input -20, reduction
    // 6, gain 10 and mix 50 give -180.
    mOutputLevel = ((mInputLevel - mGainReduction + g) * mMix + (100.0 - mMix) * mInputLevel) / 10.0;
}
