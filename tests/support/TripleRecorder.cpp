#include "support/TripleRecorder.h"

void TripleRecorder::listen(QObject* source)
{
    connect(source, SIGNAL(attributeChanged(QString, QString, QString)), this,
            SLOT(in_source_attributeChanged(QString, QString, QString)), Qt::UniqueConnection);
}

void TripleRecorder::in_source_attributeChanged(QString objectName, QString attribute, QString value)
{
    mTriples.append({objectName, attribute, value});
}
