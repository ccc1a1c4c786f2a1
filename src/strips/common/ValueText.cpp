/*
 * Formats switches, numbers and stored variants as report text, with ofStored choosing the format
 * by the variant's type.
 */
#include "strips/common/ValueText.h"

namespace ValueText {

QString ofBool(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString ofNumber(double value)
{
    // Large values turn to exponent form: 1234567 gives "1.23457e+06".
    return QString::number(value, 'g', 6);
}

QString ofStored(const QVariant& value)
{
    // QVariant's own text for a bool would be "true" or "false".
    if (value.typeId() == QMetaType::Bool)
        return ofBool(value.toBool());
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return ofNumber(value.toDouble());
    return value.toString();
}

} // namespace ValueText
