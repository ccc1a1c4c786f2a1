#pragma once

#include <QString>

// Orders dotted version texts by their parts. Application versions are decimal
// ("1.10.0" is newer than "1.8.0"); device firmware versions are written by the device
// as hexadecimal parts ("74.02.33.36.2b" is newer than "74.02.33.36.22").
class VersionCompare
{
public:
    // Splits both at '.', keeping empty parts; a missing or non-numeric part counts as 0.
    // The first differing part decides: -1 when a is older, 1 when it is newer, 0 when equal.
    static int compareVersion(const QString& a, const QString& b);

    // The same order with every part read as a hexadecimal number; a missing or empty part
    // counts as 0. When a part of either text is not a hexadecimal number the two cannot be
    // ordered: the result is 0 and *comparable (when given) is false.
    static int compareFirmwareVersion(const QString& a, const QString& b, bool* comparable = nullptr);
};
