#pragma once

#include <QList>

// Square banded matrix with an in-place LU decomposition (no pivoting, rows scaled to a
// unit diagonal first) and the two triangular solves. Entry (i, j) with k = j - i lives in
// mUpper[k][i] for k >= 0 and in mLower[-k][i] for k < 0; after decompose, mLower[0][i]
// holds the reciprocal of row i's diagonal before scaling.
class BandMatrix
{
public:
    BandMatrix() = default;
    BandMatrix(int dim, int upper, int lower) { resize(dim, upper, lower); }

    void resize(int dim, int upper, int lower);
    int dim() const;
    int upperCount() const { return int(mUpper.size()) - 1; }
    int lowerCount() const { return int(mLower.size()) - 1; }

    // Entry (i, j); entries outside the band read as 0 and are not written.
    double at(int i, int j) const;
    void set(int i, int j, double value);

    void decompose();
    QList<double> solveLower(const QList<double>& rhs) const;
    QList<double> solveUpper(const QList<double>& y) const;
    QList<double> solve(const QList<double>& rhs, bool decomposed = false);

    QList<QList<double>> mUpper;
    QList<QList<double>> mLower;

private:
    double& ref(int i, int j);
    bool inBand(int i, int j) const;
};
