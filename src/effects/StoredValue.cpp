/*
 * Reads typed values from a workspace observer, replacing what is absent with the caller's
 * fallback, and turns numbers into whole numbers or text through the shared helpers.
 */
#include "effects/StoredValue.h"

#include "app/WorkspaceObserver.h"
#include "strips/common/StoredNumber.h"
#include "strips/common/ValueText.h"

#include <cmath>

bool StoredValue::isMarked(WorkspaceObserver& observer, const QString& marker)
{
    // Nothing bound reads as marked, as every value then reads as present.
    return observer.marker(marker) != WorkspaceObserver::Marker::Missing;
}

double StoredValue::number(WorkspaceObserver& observer, const QString& key, double fallback)
{
    const QVariant value = observer.loadValue(key);
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A failed conversion and a non-finite result both end in the fallback, which is itself
    // returned unchecked.
    return ok && std::isfinite(number) ? number : fallback;
}

bool StoredValue::flag(WorkspaceObserver& observer, const QString& key, bool fallback)
{
    const QVariant value = observer.loadValue(key);
    // Only a missing key gives the fallback; a stored value of another type goes through
    // QVariant's own conversion to bool.
    return value.isValid() ? value.toBool() : fallback;
}

QString StoredValue::text(WorkspaceObserver& observer, const QString& key, const QString& fallback)
{
    const QVariant value = observer.loadValue(key);
    return value.isValid() ? value.toString() : fallback;
}

int StoredValue::whole(double value)
{
    return StoredNumber::saturatingInt(value);
}

QString StoredValue::format(double value)
{
    return ValueText::ofNumber(value);
}
