#include "support/AttributeTriples.h"

#include <QSignalSpy>
#include <QVariant>

namespace AttributeTriples {

QList<Triple> of(const QSignalSpy& spy)
{
    QList<Triple> list;
    for (const QList<QVariant>& arguments : spy)
        list.append({arguments.value(0).toString(), arguments.value(1).toString(), arguments.value(2).toString()});
    return list;
}

int count(const QSignalSpy& spy, const Triple& triple)
{
    return int(of(spy).count(triple));
}

} // namespace AttributeTriples
