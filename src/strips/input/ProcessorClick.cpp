/*
 * Matches click-event strings exactly and turns them into report words; the empty QString tells a
 * caller there is nothing to report.
 */
#include "strips/input/ProcessorClick.h"

namespace ProcessorClick {

QString report(const QString& state)
{
    if (state == QLatin1String("RightButtonSingle") || state == QLatin1String("LeftButtonDouble"))
        return QStringLiteral("Show");
    if (state == QLatin1String("1"))
        return QStringLiteral("On");
    if (state == QLatin1String("0"))
        return QStringLiteral("Off");
    return QString();
}

} // namespace ProcessorClick
