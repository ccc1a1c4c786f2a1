#pragma once

#include <QList>
#include <QStringList>

class QSignalSpy;

// The reports a QSignalSpy recorded from an attributeChanged(objectName, attribute, value)
// signal, in order, each as the list {objectName, attribute, value}.
namespace AttributeTriples {

using Triple = QStringList;

QList<Triple> of(const QSignalSpy& spy);

// How often the spy recorded exactly this triple.
int count(const QSignalSpy& spy, const Triple& triple);

} // namespace AttributeTriples
