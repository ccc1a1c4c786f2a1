#pragma once

#include <climits>

// The value a strip last sent for one int attribute; `never` (INT_MIN unless the strip
// says otherwise, such as INT_MAX for the Easy panels) means not sent since the reset.
class LastSentInt
{
public:
    explicit LastSentInt(int never = INT_MIN) : mNever(never), mValue(never) {}

    void reset() { mValue = mNever; }
    bool isNever() const { return mValue == mNever; }
    int value() const { return mValue; }
    void set(int value) { mValue = value; }
    bool differs(int value) const { return value != mValue; }
    // Stores value when it differs; true when it did.
    bool update(int value)
    {
        if (!differs(value))
            return false;
        mValue = value;
        return true;
    }

private:
    int mNever;
    int mValue;
};
