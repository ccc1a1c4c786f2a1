/*
 * Answers lookups on an effect's description: type names and device codes in both directions,
 * workspace keys, first-use values, pictures and addresses. Lookups by name go through typeIndex,
 * and each has its own answer for a name that is not listed, so callers need not check first.
 */
#include "effects/TypedEffectTable.h"

int TypedEffectTable::typeIndex(const QString& name) const
{
    // The comparison is exact: r75Reverb lists "STUDIO", so "Studio" gives -1 there, though
    // zt40Reverb lists it.
    for (std::size_t i = 0; i < typeCount; ++i)
        if (name == QLatin1String(types[i].name))
            return int(i);
    return -1;
}

QString TypedEffectTable::typeOfCode(qint32 code) const
{
    for (std::size_t i = 0; i < typeCount; ++i)
        if (types[i].code == code)
            return typeName(i);
    return bypassName();
}

qint32 TypedEffectTable::codeOf(const QString& type) const
{
    const int index = typeIndex(type);
    return types[index >= 0 ? std::size_t(index) : bypass].code;
}

QString TypedEffectTable::key(std::size_t value, const QString& type) const
{
    const int index = typeIndex(type);
    if (index < 0 || value >= valueCount)
        return QString();
    // In r75Reverb, value 1 for "STUDIO" joins "Reverb" and "Studio" into "ReverbStudio".
    return QLatin1String(values[value].keyPrefix) + QLatin1String(types[std::size_t(index)].keySuffix);
}

double TypedEffectTable::firstUse(std::size_t value, const QString& type) const
{
    const int index = typeIndex(type);
    return index < 0 || value >= valueCount ? 0.0 : values[value].firstUse[std::size_t(index)];
}

QString TypedEffectTable::picture(const QString& type) const
{
    const int index = typeIndex(type);
    return index < 0 ? QString() : QLatin1String(types[std::size_t(index)].picture);
}

QString TypedEffectTable::bypassPicture(const QString& type) const
{
    return QLatin1String(type == bypassName() ? bypassOnPicture : bypassOffPicture);
}

int TypedEffectTable::valueAt(quint16 address) const
{
    // Stopping at valueCount matters: the unused slots of values hold address 0 and would match
    // it.
    for (std::size_t i = 0; i < valueCount; ++i)
        if (values[i].address == address)
            return int(i);
    return -1;
}

QList<quint16> TypedEffectTable::valueAddresses() const
{
    QList<quint16> list;
    for (std::size_t i = 0; i < valueCount; ++i)
        list.append(values[i].address);
    return list;
}
