#include "effects/BandMatrix.h"

#include <algorithm>

void BandMatrix::resize(int dim, int upper, int lower)
{
    dim = std::max(dim, 0);
    upper = std::max(upper, 0);
    lower = std::max(lower, 0);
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

void BandMatrix::decompose()
{
    const int n = dim();
    const int upper = upperCount();
    const int lower = lowerCount();
    for (int i = 0; i < n; ++i) {
        const double s = 1.0 / mUpper[0][i];
        mLower[0][i] = s;
        const int first = std::max(0, i - lower);
        const int last = std::min(n - 1, i + upper);
        for (int j = first; j <= last; ++j)
            ref(i, j) *= s;
        mUpper[0][i] = 1.0;
    }
    for (int k = 0; k < n; ++k) {
        const int lastRow = std::min(n - 1, k + lower);
        for (int i = k + 1; i <= lastRow; ++i) {
            const double f = ref(i, k) / ref(k, k);
            ref(i, k) = f;
            const int lastColumn = std::min(n - 1, k + upper);
            for (int j = k + 1; j <= lastColumn; ++j)
                ref(i, j) -= f * ref(k, j);
        }
    }
}

QList<double> BandMatrix::solveLower(const QList<double>& rhs) const
{
    const int n = dim();
    QList<double> y(n, 0.0);
    if (rhs.size() != n)
        return y;
    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int j = std::max(0, i - lowerCount()); j < i; ++j)
            sum += at(i, j) * y[j];
        y[i] = rhs[i] * mLower[0][i] - sum;
    }
    return y;
}

QList<double> BandMatrix::solveUpper(const QList<double>& y) const
{
    const int n = dim();
    QList<double> x(n, 0.0);
    if (y.size() != n)
        return x;
    for (int i = n - 1; i >= 0; --i) {
        double sum = 0.0;
        for (int j = i + 1; j <= std::min(n - 1, i + upperCount()); ++j)
            sum += at(i, j) * x[j];
        x[i] = (y[i] - sum) / at(i, i);
    }
    return x;
}

QList<double> BandMatrix::solve(const QList<double>& rhs, bool decomposed)
{
    if (!decomposed)
        decompose();
    return solveUpper(solveLower(rhs));
}
