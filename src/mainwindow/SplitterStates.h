#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QSplitter;

// Keeps the states of a window's splitters in the application settings without a settings
// write per move: a splitter dragged is stored once it has rested for a moment, and one
// still unstored when the window goes is stored then.
class SplitterStates : public QObject
{
    Q_OBJECT

public:
    // How long a splitter rests before its state is stored.
    static constexpr int RestMs = 400;

    SplitterStates();
    ~SplitterStates() override;

    // A move of splitter, whose state is kept under key: stored once the moves have rested.
    void moved(QSplitter* splitter, const QString& key);
    // Stores at once what moved and is not stored yet.
    void storeMoved();
    // Forgets what moved and is not stored yet (its key was made void).
    void dropMoved();

private:
    struct Moved
    {
        QPointer<QSplitter> splitter;
        QString key;
    };

    QList<Moved> mMoved;
    QTimer mRest;
};
