#pragma once

#include <QString>
#include <QVariant>

// Texts of values in attribute reports: switches "0"/"1", numbers with at most six
// significant digits and no trailing zeros (-50, -10.5).
namespace ValueText {

QString ofBool(bool on);
QString ofNumber(double value);
// The echo text of a stored value: "1"/"0" for a bool, the value's text otherwise.
QString ofStored(const QVariant& value);

} // namespace ValueText
