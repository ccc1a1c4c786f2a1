#include "app/IniValues.h"

#include "app/IniTextWriter.h"

bool IniValues::sameInFile(const QVariant& held, const QVariant& value)
{
    if (held.metaType() == value.metaType() && held == value)
        return true;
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
