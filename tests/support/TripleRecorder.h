#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Records the attribute triples of any number of sources in the order they were emitted.
class TripleRecorder : public QObject
{
    Q_OBJECT

public:
    using Triple = QStringList;

    // Connects source's attributeChanged(QString, QString, QString), string-based.
    void listen(QObject* source);
    QList<Triple> triples() const { return mTriples; }
    void clear() { mTriples.clear(); }

public slots:
    void in_source_attributeChanged(QString objectName, QString attribute, QString value);

private:
    QList<Triple> mTriples;
};
