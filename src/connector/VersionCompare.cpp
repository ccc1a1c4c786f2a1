#include "connector/VersionCompare.h"

#include <QStringList>

int VersionCompare::compareVersion(const QString& a, const QString& b)
{
    const QStringList partsA = a.split(QLatin1Char('.'));
    const QStringList partsB = b.split(QLatin1Char('.'));
    const int count = qMax(partsA.size(), partsB.size());
    for (int i = 0; i < count; ++i) {
        // toLongLong gives 0 for a text that is not a decimal number.
        const qlonglong numberA = i < partsA.size() ? partsA.at(i).toLongLong() : 0;
        const qlonglong numberB = i < partsB.size() ? partsB.at(i).toLongLong() : 0;
        if (numberA != numberB)
            return numberA < numberB ? -1 : 1;
    }
    return 0;
}
