#include "strips/common/StoredNumber.h"

#include <cmath>
#include <limits>

namespace StoredNumber {

bool isFinite(double value)
{
    return std::isfinite(value);
}

int saturatingInt(double value)
{
    // NaN would fail both range tests below and reach the cast, which is undefined for it.
    // Infinity gives 0 here, not a limit.
    if (!std::isfinite(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

int saturatingInt(qint64 value)
{
    if (value > qint64(INT_MAX))
        return INT_MAX;
    if (value < qint64(INT_MIN))
        return INT_MIN;
    return int(value);
}

int toInt(const QVariant& value)
{
    if (!value.isValid())
        return 0;
    bool ok = false;
    const qlonglong whole = value.toLongLong(&ok);
    // Floats skip this path because Qt rounds them to whole numbers: 2.7 would give 3, while the
    // double path below truncates it to 2.
    if (ok && value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
        return saturatingInt(qint64(whole));
    const double number = value.toDouble(&ok);
    return ok ? saturatingInt(number) : 0;
}

double toDouble(const QVariant& value)
{
    if (!value.isValid())
        return 0.0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0.0;
}

float toFloat(const QVariant& value)
{
    const double number = toDouble(value);
    const double largest = double(std::numeric_limits<float>::max());
    if (number > largest)
        return std::numeric_limits<float>::max();
    if (number < -largest)
        return -std::numeric_limits<float>::max();
    return float(number);
}

bool toBool(const QVariant& value)
{
    if (!value.isValid())
        return false;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text.isEmpty())
            return false;
        // Numeric texts are truncated first, so "2" is true but "0.5" is false.
        return toInt(value) != 0;
    }
    // Not truncated, so a stored 0.5 is true; NaN becomes 0.0 and is false.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return toDouble(value) != 0.0;
    return value.toBool();
}

} // namespace StoredNumber
