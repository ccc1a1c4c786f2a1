#include "app/IniValues.h"

#include "app/IniTextWriter.h"

#include <cmath>

namespace {
// Whether two different values of type are always written as different texts: a text as it
// is, an integer or a truth value as its digits or word, a number with a fraction in its
// shortest form that reads back as itself (which tells every two numbers apart but the
// not-a-number, unequal even to itself).
bool writtenApart(int type)
{
    switch (type) {
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}
} // namespace

bool IniValues::sameInFile(const QVariant& held, const QVariant& value)
{
    if (held.metaType() == value.metaType()) {
        if (held == value)
            return true;
        const int type = held.metaType().id();
        if (writtenApart(type) && !((type == QMetaType::Float || type == QMetaType::Double) &&
                                    std::isnan(held.toDouble()) && std::isnan(value.toDouble())))
            return false;
    }
    // Only the value's own text is made: the line's key and section are the same for both.
    return IniTextWriter::valueText(held) == IniTextWriter::valueText(value);
}

bool IniValues::setValue(const QString& key, const QVariant& value)
{
    const auto held = mValues.constFind(key);
    if (held != mValues.cend() && sameInFile(held.value(), value))
        return false;
    mValues.insert(key, value);
    return true;
}

bool IniValues::remove(const QString& key)
{
    const QString below = key + QLatin1Char('/');
    bool removed = false;
    for (auto it = mValues.begin(); it != mValues.end();) {
        if (key.isEmpty() || it.key() == key || it.key().startsWith(below)) {
            it = mValues.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    return removed;
}
