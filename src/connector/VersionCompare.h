#pragma once

#include <QString>

// Orders dotted version texts by their numeric parts ("1.10.0" is newer than "1.8.0").
class VersionCompare
{
public:
    // Splits both at '.', keeping empty parts; a missing or non-numeric part counts as 0.
    // The first differing part decides: -1 when a is older, 1 when it is newer, 0 when equal.
    static int compareVersion(const QString& a, const QString& b);
};
