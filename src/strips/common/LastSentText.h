#pragma once

#include <QString>

// The text a strip last sent for one attribute; empty means not sent since the reset.
class LastSentText
{
public:
    void reset() { mValue.clear(); }
    bool isNever() const { return mValue.isEmpty(); }
    QString value() const { return mValue; }
    void set(const QString& value) { mValue = value; }
    bool differs(const QString& value) const { return value != mValue; }
    bool update(const QString& value)
    {
        if (!differs(value))
            return false;
        mValue = value;
        return true;
    }

private:
    QString mValue;
};
