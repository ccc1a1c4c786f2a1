/*
 * Stores a banded matrix by its diagonals and solves linear systems with it. resize sets the
 * shape, set fills the entries, and solve factors the matrix in place before a forward and a
 * backward substitution. The factors overwrite the entries, and both triangular solves expect that
 * state. No matrix entry uses mLower[0], so decompose leaves there the row scales that solveLower
 * applies to the right-hand side.
 */
#include "effects/BandMatrix.h"

#include <algorithm>
#include <vector>

void BandMatrix::resize(int dim, int upper, int lower)
{
    dim = std::max(dim, 0);
    upper = std::max(upper, 0);
    lower = std::max(lower, 0);
    // Diagonals are indexed by row, so the outer ones have unused ends: with dim 4, mUpper[1][3]
    // would be column 4. Lower diagonal 0 exists even when lower is 0, because decompose writes to
    // it.
    mUpper = QList<QList<double>>(upper + 1, QList<double>(dim, 0.0));
    mLower = QList<QList<double>>(lower + 1, QList<double>(dim, 0.0));
}

int BandMatrix::dim() const
{
    return mUpper.isEmpty() ? 0 : int(mUpper.first().size());
}

bool BandMatrix::inBand(int i, int j) const
{
    const int n = dim();
    if (i < 0 || j < 0 || i >= n || j >= n)
        return false;
    const int k = j - i;
    return k >= 0 ? k <= upperCount() : -k <= lowerCount();
}

double& BandMatrix::ref(int i, int j)
{
    const int k = j - i;
    return k >= 0 ? mUpper[k][i] : mLower[-k][i];
}

double BandMatrix::at(int i, int j) const
{
    if (!inBand(i, j))
        return 0.0;
    const int k = j - i;
    return k >= 0 ? mUpper.at(k).at(i) : mLower.at(-k).at(i);
}

void BandMatrix::set(int i, int j, double value)
{
    if (inBand(i, j))
        ref(i, j) = value;
}

namespace {

// The diagonals' storage as plain pointers, for the loops over every row: entry (i, j)
// with k = j - i at upper[k][i] or lower[-k][i], as ref() finds it.
struct Diagonals
{
    std::vector<const double*> upper;
    std::vector<const double*> lower;

    Diagonals(const QList<QList<double>>& up, const QList<QList<double>>& low)
    {
        for (const QList<double>& d : up)
            upper.push_back(d.constData());
        for (const QList<double>& d : low)
            lower.push_back(d.constData());
    }
    double at(int i, int j) const
    {
        const int k = j - i;
        return k >= 0 ? upper[size_t(k)][i] : lower[size_t(-k)][i];
    }
};

} // namespace

void BandMatrix::decompose()
{
    const int n = dim();
    const int upper = upperCount();
    const int lower = lowerCount();
    std::vector<double*> up;
    std::vector<double*> low;
    for (QList<double>& d : mUpper)
        up.push_back(d.data());
    for (QList<double>& d : mLower)
        low.push_back(d.data());
    auto entry = [&up, &low](int i, int j) -> double& {
        const int k = j - i;
        return k >= 0 ? up[size_t(k)][i] : low[size_t(-k)][i];
    };
    for (int i = 0; i < n; ++i) {
        const double s = 1.0 / up[0][i];
        low[0][i] = s;
        const int first = std::max(0, i - lower);
        const int last = std::min(n - 1, i + upper);
        for (int j = first; j <= last; ++j)
            entry(i, j) *= s;
        up[0][i] = 1.0;
    }
    for (int k = 0; k < n; ++k) {
        const int lastRow = std::min(n - 1, k + lower);
        for (int i = k + 1; i <= lastRow; ++i) {
            const double f = entry(i, k) / entry(k, k);
            entry(i, k) = f;
            // With i at most k + lower and j at most k + upper, each updated entry lies inside the
            // band, so entry needs no bounds check.
            const int lastColumn = std::min(n - 1, k + upper);
            for (int j = k + 1; j <= lastColumn; ++j)
                entry(i, j) -= f * entry(k, j);
        }
    }
}

QList<double> BandMatrix::solveLower(const QList<double>& rhs) const
{
    const int n = dim();
    QList<double> y(n, 0.0);
    if (rhs.size() != n)
        return y;
    const Diagonals a(mUpper, mLower);
    const int lower = lowerCount();
    const double* const r = rhs.constData();
    double* const out = y.data();
    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int j = std::max(0, i - lower); j < i; ++j)
            sum += a.at(i, j) * out[j];
        out[i] = r[i] * a.lower[0][i] - sum;
    }
    return y;
}

QList<double> BandMatrix::solveUpper(const QList<double>& y) const
{
    const int n = dim();
    QList<double> x(n, 0.0);
    if (y.size() != n)
        return x;
    const Diagonals a(mUpper, mLower);
    const int upper = upperCount();
    const double* const in = y.constData();
    double* const out = x.data();
    for (int i = n - 1; i >= 0; --i) {
        double sum = 0.0;
        for (int j = i + 1; j <= std::min(n - 1, i + upper); ++j)
            sum += a.at(i, j) * out[j];
        out[i] = (in[i] - sum) / a.at(i, i);
    }
    return x;
}

// Pass decomposed = true for further right-hand sides, as a second decompose would factor the
// factors. For rows {2, 2} and {1, 2} with rhs {4, 3}, solveLower gives {2, 0.5} and solveUpper
// {1, 1}.
QList<double> BandMatrix::solve(const QList<double>& rhs, bool decomposed)
{
    if (!decomposed)
        decompose();
    return solveUpper(solveLower(rhs));
}
