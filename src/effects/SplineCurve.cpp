/*
 * Builds a piecewise polynomial through knots and evaluates it. fit() stores the knots, drops the
 * old coefficients, lets one of three routines fill mB, mC and mD, then derives mC0 for the left
 * side. The cubic spline solves a banded system for mC and gets mB and mD from it; the Hermite
 * curve chooses the slopes mB first and gets the other two from them. value() only reads the
 * results, so a changed knot or boundary member needs another fit().
 */
#include "effects/SplineCurve.h"

#include "effects/BandMatrix.h"

#include <algorithm>

void SplineCurve::fit(const QList<double>& x, const QList<double>& y, int kind)
{
    // Copies first: the caller may pass the record's own lists.
    const QList<double> xs = x;
    const QList<double> ys = y;
    mKind = kind;
    mX = xs;
    mY = ys;
    // Cleared before the checks below, so a rejected fit leaves isFitted() false instead of old
    // coefficients beside new knots.
    mB.clear();
    mC.clear();
    mD.clear();
    mC0 = 0.0;

    const int n = int(mX.size());
    const bool notAKnot = mLeftBoundary == NotAKnot || mRightBoundary == NotAKnot;
    // A not-a-knot end compares two neighbouring segments and a three-point slope needs an inner
    // knot, hence the third knot.
    int needed = 2;
    if (kind == CubicHermite || (kind == Cubic && notAKnot))
        needed = 3;
    if (mY.size() != n || n < needed)
        return;
    if (kind != Linear && kind != Cubic && kind != CubicHermite)
        return;

    // There are n entries for n - 1 segments: the last one describes the curve right of the last
    // knot.
    mB = QList<double>(n, 0.0);
    mC = QList<double>(n, 0.0);
    mD = QList<double>(n, 0.0);
    if (kind == Linear)
        fitLinear();
    else if (kind == Cubic)
        fitCubic();
    else
        fitHermite();
    // With a prescribed slope the curve goes on to the left as a straight line, otherwise with the
    // curvature of the first segment. This has to follow the fit, which fills mC[0].
    mC0 = mLeftBoundary == FirstDerivative ? 0.0 : mC[0];
}

bool SplineCurve::isFitted() const
{
    return mX.size() >= 2 && mB.size() == mX.size() && mC.size() == mX.size() && mD.size() == mX.size() &&
           mY.size() == mX.size();
}

void SplineCurve::fitLinear()
{
    const int n = int(mX.size());
    for (int i = 0; i < n - 1; ++i) {
        mB[i] = (mY[i + 1] - mY[i]) / (mX[i + 1] - mX[i]);
        mC[i] = mD[i] = 0.0;
    }
    mB[n - 1] = mB[n - 2];
    mC[n - 1] = mD[n - 1] = 0.0;
}

void SplineCurve::fitCubic()
{
    const int n = int(mX.size());
    const double* const x = mX.constData();
    const double* const y = mY.constData();
    auto h = [x](int i) { return x[i + 1] - x[i]; };
    BandMatrix a(n, mLeftBoundary == NotAKnot ? 2 : 1, mRightBoundary == NotAKnot ? 2 : 1);
    QList<double> r(n, 0.0);
    // The rows of the knots between the ends go straight into the three middle diagonals.
    double* const sub = a.mLower[1].data();
    double* const diagonal = a.mUpper[0].data();
    double* const super = a.mUpper[1].data();
    double* const rhs = r.data();
    // Each row makes the slopes of two segments agree at knot i, with mC as the unknowns. Knots 0,
    // 1, 2 with values 0, 1, 0 give 1/3, 4/3, 1/3 and the right side -2; with zero second
    // derivatives at both ends, mC[1] is -1.5.
    for (int i = 1; i < n - 1; ++i) {
        sub[i] = h(i - 1) / 3.0;
        diagonal[i] = 2.0 * (x[i + 1] - x[i - 1]) / 3.0;
        super[i] = h(i) / 3.0;
        rhs[i] = (y[i + 1] - y[i]) / h(i) - (y[i] - y[i - 1]) / h(i - 1);
    }
    switch (mLeftBoundary) {
    case FirstDerivative:
        a.set(0, 0, 2.0 * h(0));
        a.set(0, 1, h(0));
        r[0] = 3.0 * ((y[1] - y[0]) / h(0) - mLeftValue);
        break;
    case NotAKnot:
        // States that mD is equal in the first two segments, which makes them one cubic. The row
        // reaches mC[2], so the matrix gets a second upper band.
        a.set(0, 0, -h(1));
        a.set(0, 1, x[2] - x[0]);
        a.set(0, 2, -h(0));
        r[0] = 0.0;
        break;
    default:
        // mC is half the second derivative, hence the factor 2.
        a.set(0, 0, 2.0);
        a.set(0, 1, 0.0);
        r[0] = mLeftValue;
        break;
    }
    const double hl = h(n - 2);
    switch (mRightBoundary) {
    case FirstDerivative:
        a.set(n - 1, n - 1, 2.0 * hl);
        a.set(n - 1, n - 2, hl);
        r[n - 1] = 3.0 * (mRightValue - (y[n - 1] - y[n - 2]) / hl);
        break;
    case NotAKnot:
        a.set(n - 1, n - 3, -hl);
        a.set(n - 1, n - 2, x[n - 1] - x[n - 3]);
        a.set(n - 1, n - 1, -h(n - 3));
        r[n - 1] = 0.0;
        break;
    default:
        a.set(n - 1, n - 1, 2.0);
        a.set(n - 1, n - 2, 0.0);
        r[n - 1] = mRightValue;
        break;
    }
    mC = a.solve(r);
    const double* const c = mC.constData();
    double* const b = mB.data();
    double* const d = mD.data();
    // In the example above the first segment gets mD = -0.5 and mB = 1.5, and 1.5 - 0.5 meets the
    // value 1 at the next knot.
    for (int i = 0; i < n - 1; ++i) {
        d[i] = (c[i + 1] - c[i]) / (3.0 * h(i));
        b[i] = (y[i + 1] - y[i]) / h(i) - (2.0 * c[i] + c[i + 1]) * h(i) / 3.0;
    }
    d[n - 1] = 0.0;
    // The slope at the right end of the last segment, so that the continuation joins without a
    // kink.
    b[n - 1] = 3.0 * d[n - 2] * hl * hl + 2.0 * c[n - 2] * hl + b[n - 2];
    // Zeroed only now, as mD[n - 2] needed the solved value; the curve then leaves the last knot
    // as a straight line.
    if (mRightBoundary == FirstDerivative)
        mC[n - 1] = 0.0;
}

void SplineCurve::fitHermite()
{
    const int n = int(mX.size());
    auto h = [this](int i) { return mX[i + 1] - mX[i]; };
    for (int i = 1; i < n - 1; ++i) {
        const double hl = h(i - 1);
        const double hr = h(i);
        // The slope at the middle point of the parabola through three knots. For x = 0, 1, 3 and y
        // = 0, 1, 9 it is 0 + 0.5 + 1.5 = 2.
        mB[i] = -hr / (hl * (hl + hr)) * mY[i - 1] + (hr - hl) / (hl * hr) * mY[i] + hl / (hr * (hl + hr)) * mY[i + 1];
    }
    const double h0 = h(0);
    switch (mLeftBoundary) {
    case FirstDerivative:
        mB[0] = mLeftValue;
        break;
    case NotAKnot:
        mB[0] = -mB[1] + 2.0 * (mY[1] - mY[0]) / h0 +
                (h0 * h0 / (h(1) * h(1))) * (mB[1] + mB[2] - 2.0 * (mY[2] - mY[1]) / h(1));
        break;
    default:
        // Follows from setting 2 * mC[0] to mLeftValue and solving for the first slope.
        mB[0] = (-mB[1] - mLeftValue * h0 / 2.0 + 3.0 * (mY[1] - mY[0]) / h0) / 2.0;
        break;
    }
    const double h1 = h(n - 2);
    const double hp = h(n - 3);
    switch (mRightBoundary) {
    case FirstDerivative:
        mB[n - 1] = mRightValue;
        mC[n - 1] = 0.0;
        break;
    case NotAKnot:
        // With three knots mB[n - 3] is mB[0], so the left end has to be settled first.
        mB[n - 1] = -mB[n - 2] + 2.0 * (mY[n - 1] - mY[n - 2]) / h1 +
                    (h1 * h1 / (hp * hp)) * (mB[n - 3] + mB[n - 2] - 2.0 * (mY[n - 2] - mY[n - 3]) / hp);
        mC[n - 1] = (mB[n - 2] + 2.0 * mB[n - 1]) / h1 - 3.0 * (mY[n - 1] - mY[n - 2]) / (h1 * h1);
        break;
    default:
        mB[n - 1] = (-mB[n - 2] + mRightValue * h1 / 2.0 + 3.0 * (mY[n - 1] - mY[n - 2]) / h1) / 2.0;
        mC[n - 1] = mRightValue / 2.0;
        break;
    }
    mD[n - 1] = 0.0;
    // Fills segments 0 to n - 2 only, so the last mC and mD set above survive.
    coefficientsFromSlopes();
}

void SplineCurve::coefficientsFromSlopes()
{
    const int n = int(mX.size());
    if (n < 2 || mY.size() != n || mB.size() != n)
        return;
    if (mC.size() != n)
        mC.resize(n);
    if (mD.size() != n)
        mD.resize(n);
    for (int i = 0; i < n - 1; ++i) {
        const double h = mX[i + 1] - mX[i];
        // mD is computed from this mC, so the order matters. A rise from 0 to 1 over h = 1 with
        // both slopes 0 gives mC = 3 and mD = -2.
        mC[i] = (3.0 * (mY[i + 1] - mY[i]) / h - (2.0 * mB[i] + mB[i + 1])) / h;
        mD[i] = ((mB[i + 1] - mB[i]) / (3.0 * h) - (2.0 / 3.0) * mC[i]) / h;
    }
}

double SplineCurve::value(double x) const
{
    if (!isFitted())
        return 0.0;
    const int n = int(mX.size());
    // Counts the knots at or left of x, so a knot belongs to the segment it starts: for knots 0,
    // 1, 2 and x = 1, k is 2 and idx 1. Left of the first knot k is 0 and is held at index 0,
    // making t negative.
    const int k = int(std::upper_bound(mX.cbegin(), mX.cend(), x) - mX.cbegin());
    const int idx = std::max(k - 1, 0);
    const double t = x - mX[idx];
    if (x < mX[0])
        return (mC0 * t + mB[0]) * t + mY[0];
    if (x > mX[n - 1])
        return (mC[n - 1] * t + mB[n - 1]) * t + mY[n - 1];
    return ((mD[idx] * t + mC[idx]) * t + mB[idx]) * t + mY[idx];
}
