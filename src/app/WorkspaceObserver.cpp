#include "app/WorkspaceObserver.h"

#include "app/WorkspaceSubject.h"

namespace {

// A float is written as the number the controls show, in at most six significant digits
// (0.7): written as it is, it would be widened to a double and keep the float's binary
// error (0.699999988079071).
QVariant storable(const QVariant& value)
{
    if (value.typeId() == QMetaType::Float)
        return QString::number(double(value.toFloat()), 'g', 6);
    return value;
}

// The workspace's key of key inside group: "Group/Key", with no empty part (no leading,
// trailing or doubled slash).
QString keyIn(const QString& group, const QString& key)
{
    const QString joined = group.isEmpty() ? key : group + QLatin1Char('/') + key;
    if (!joined.startsWith(QLatin1Char('/')) && !joined.endsWith(QLatin1Char('/')) &&
        !joined.contains(QLatin1String("//")))
        return joined;
    return joined.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

} // namespace

WorkspaceObserver::~WorkspaceObserver() = default;

bool WorkspaceObserver::isBound() const
{
    return mStore && mStore->isBound() && mStore->hasObserver(this);
}

void WorkspaceObserver::saveValue(QString key, QVariant value)
{
    if (isBound())
        mStore->setBoundValue(keyIn(mGroupName, key), storable(value));
}

void WorkspaceObserver::saveDefaultValue(const QString& key, const QVariant& value)
{
    if (!isBound())
        return;
    const QString full = keyIn(mGroupName, key);
    if (!mStore->holdsBoundValue(full))
        mStore->setBoundValue(full, storable(value));
}

QVariant WorkspaceObserver::loadValue(QString key)
{
    if (!isBound())
        return QVariant(0);
    return mStore->boundValue(keyIn(mGroupName, key));
}

WorkspaceObserver::Marker WorkspaceObserver::marker(const QString& key) const
{
    if (!isBound())
        return Marker::Unbound;
    return mStore->holdsBoundValue(keyIn(mGroupName, key)) ? Marker::Present : Marker::Missing;
}
