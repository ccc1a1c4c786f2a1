#pragma once

#include <QList>

// Piecewise polynomial through a list of knots: straight segments (Linear), a cubic with a
// continuous second derivative (Cubic) or a cubic Hermite curve with three-point slopes
// (CubicHermite). Between knot i and i + 1, and right of the last knot for i = n - 1, the
// curve is mY[i] + mB[i] t + mC[i] t^2 + mD[i] t^3 with t = x - mX[i]; left of the first
// knot it is mY[0] + mB[0] t + mC0 t^2.
//
// Callers give strictly increasing knots. A fit with fewer knots than the kind needs (two;
// three for CubicHermite or a NotAKnot boundary) or with lists of unequal length leaves the
// coefficients empty, and value() then returns 0.
class SplineCurve
{
public:
    enum Kind
    {
        Linear = 10,
        Cubic = 30,
        CubicHermite = 31
    };
    enum Boundary
    {
        FirstDerivative = 1,
        SecondDerivative = 2,
        NotAKnot = 3
    };

    void fit(const QList<double>& x, const QList<double>& y, int kind);
    double value(double x) const;
    // With mB known at every knot, the second- and third-order coefficients of the
    // segments 0 ... n - 2.
    void coefficientsFromSlopes();

    // True when the last fit produced coefficients.
    bool isFitted() const;

    QList<double> mX;
    QList<double> mY;
    QList<double> mB;
    QList<double> mC;
    QList<double> mD;
    double mC0 = 0.0;
    int mKind = Cubic;
    int mLeftBoundary = SecondDerivative;
    int mRightBoundary = SecondDerivative;
    double mLeftValue = 0.0;
    double mRightValue = 0.0;

private:
    void fitLinear();
    void fitCubic();
    void fitHermite();
};
