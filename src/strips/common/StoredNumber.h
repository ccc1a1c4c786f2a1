#pragma once

#include <QVariant>

#include <climits>

// Reading numbers that came from a workspace file or a device. A stored text such as
// "nan" or "inf" reads as a valid float in Qt; here every value that is no finite
// number reads as missing (0). Conversions to int saturate instead of overflowing.
namespace StoredNumber {

// True for a finite float of any magnitude.
bool isFinite(double value);

// The value truncated toward zero and held inside the int range; 0 when not finite.
int saturatingInt(double value);
// The same for a 64-bit integer.
int saturatingInt(qint64 value);

// A stored value as an int: integers (also written as texts) held in range, floats
// truncated and held in range, anything else (missing, not a number, infinite) 0.
int toInt(const QVariant& value);
// A stored value as a float or double; 0 when missing or not finite; a double beyond
// the float range saturates to the largest float.
float toFloat(const QVariant& value);
double toDouble(const QVariant& value);
// A switch stored as a bool, the text "0"/"1" (or "true"/"false") or an int.
bool toBool(const QVariant& value);

} // namespace StoredNumber
