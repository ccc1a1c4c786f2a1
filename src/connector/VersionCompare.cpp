#include "connector/VersionCompare.h"

#include <QStringList>

namespace {

// A firmware part: empty is 0; otherwise hexadecimal digits only (no sign, prefix or blank)
// that fit 64 bits.
bool readHexPart(const QString& part, quint64& number)
{
    number = 0;
    if (part.isEmpty())
        return true;
    for (const QChar c : part) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    bool ok = false;
    number = part.toULongLong(&ok, 16);
    return ok;
}

} // namespace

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

int VersionCompare::compareFirmwareVersion(const QString& a, const QString& b, bool* comparable)
{
    if (comparable)
        *comparable = true;
    const QStringList partsA = a.split(QLatin1Char('.'));
    const QStringList partsB = b.split(QLatin1Char('.'));
    const int count = qMax(partsA.size(), partsB.size());
    QList<quint64> numbersA;
    QList<quint64> numbersB;
    // Every part is checked first: an unreadable part anywhere makes the texts unordered,
    // even behind a part that already differs.
    for (int i = 0; i < count; ++i) {
        quint64 numberA = 0;
        quint64 numberB = 0;
        if ((i < partsA.size() && !readHexPart(partsA.at(i), numberA)) ||
            (i < partsB.size() && !readHexPart(partsB.at(i), numberB))) {
            if (comparable)
                *comparable = false;
            return 0;
        }
        numbersA.append(numberA);
        numbersB.append(numberB);
    }
    for (int i = 0; i < count; ++i) {
        if (numbersA.at(i) != numbersB.at(i))
            return numbersA.at(i) < numbersB.at(i) ? -1 : 1;
    }
    return 0;
}
