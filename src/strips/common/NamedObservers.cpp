/*
 * Reads stored workspace values in the type a loader asks for. Numbers and bools pass from
 * loadValue through the StoredNumber conversions, whereas text and lists also require a bound
 * workspace and come back empty without one. loadTyped chooses among these readers by a key's
 * declared type, so a load plan can treat its keys alike.
 */
#include "strips/common/NamedObservers.h"

#include "strips/common/StoredNumber.h"

NamedObservers::~NamedObservers() = default;

void NamedObservers::setObserverNames(const QString& name)
{
    mGroupName = name;
    mObserverName = name;
}

bool NamedObservers::hasBoundWorkspace() const
{
    return isBound();
}

bool NamedObservers::hasWorkspaceMarker() const
{
    // An empty group name answers false before any marker lookup.
    return !mGroupName.isEmpty() && marker(mGroupName) == Marker::Present;
}

int NamedObservers::loadInt(const QString& key)
{
    return StoredNumber::toInt(loadValue(key));
}

float NamedObservers::loadFloat(const QString& key)
{
    return StoredNumber::toFloat(loadValue(key));
}

double NamedObservers::loadDouble(const QString& key)
{
    return StoredNumber::toDouble(loadValue(key));
}

bool NamedObservers::loadBool(const QString& key)
{
    return StoredNumber::toBool(loadValue(key));
}

QString NamedObservers::loadText(const QString& key)
{
    const QVariant value = loadValue(key);
    if (!value.isValid() || !hasBoundWorkspace())
        return QString();
    return value.toString();
}

QStringList NamedObservers::loadList(const QString& key)
{
    if (!hasBoundWorkspace())
        return {};
    const QVariant value = loadValue(key);
    if (!value.isValid())
        return {};
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() == QMetaType::QVariantList) {
        QStringList list;
        // Each item keeps its place; one that has no string form becomes an empty string.
        for (const QVariant& item : value.toList())
            list.append(item.toString());
        return list;
    }
    const QString text = value.toString();
    // Empty text gives an empty list, not a list holding one empty name.
    return text.isEmpty() ? QStringList() : QStringList{text};
}

QVariant NamedObservers::loadTyped(const QString& key, StripValueType type)
{
    switch (type) {
    case StripValueType::Bool:
        return loadBool(key);
    case StripValueType::Int:
        return loadInt(key);
    case StripValueType::Float:
        return loadFloat(key);
    case StripValueType::Text:
        return loadText(key);
    }
    // Reached only by a value outside the cases above; the result is an invalid QVariant.
    return {};
}
