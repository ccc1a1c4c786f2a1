#include "app/IniValues.h"

#include "app/IniTextWriter.h"

#include <cmath>

bool IniValues::sameInFile(const QVariant& held, const QVariant& value)
{
    if (held.metaType() == value.metaType()) {
        if (held == value)
            return true;
        // Written as their own text, two different values are two different texts (a number's
        // shortest form tells every two numbers apart, but the not-a-number, unequal to itself).
        const int type = held.metaType().id();
        if (IniTextWriter::writtenAsText(type) && !((type == QMetaType::Float || type == QMetaType::Double) &&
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
