#pragma once

#include <cfloat>
#include <cmath>

// The value a strip last sent for one floating-point attribute; `never` is
// -2147483648.0 unless the strip says otherwise (DBL_MAX for the Easy effect strip).
// A comparison where either side is not a number counts as different.
class LastSentFloat
{
public:
    explicit LastSentFloat(double never = -2147483648.0) : mNever(never), mValue(never) {}

    void reset() { mValue = mNever; }
    bool isNever() const { return mValue == mNever; }
    double value() const { return mValue; }
    void set(double value) { mValue = value; }
    bool differs(double value) const { return std::isnan(value) || std::isnan(mValue) || value != mValue; }
    bool update(double value)
    {
        if (!differs(value))
            return false;
        mValue = value;
        return true;
    }

private:
    double mNever;
    double mValue;
};
