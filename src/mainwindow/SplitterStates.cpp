#include "mainwindow/SplitterStates.h"

#include <QSettings>
#include <QSplitter>

SplitterStates::SplitterStates()
{
    mRest.setSingleShot(true);
    mRest.setInterval(RestMs);
    connect(&mRest, &QTimer::timeout, this, &SplitterStates::storeMoved);
}

SplitterStates::~SplitterStates()
{
    storeMoved();
}

void SplitterStates::watch(QSplitter* splitter, const QString& key)
{
    const qsizetype index = mWatched.size();
    mWatched.append({splitter, key, false});
    connect(splitter, &QSplitter::splitterMoved, this, [this, index](int, int) {
        mWatched[index].moved = true;
        // A drag moves a splitter many times a second: it is stored once it rests.
        mRest.start();
    });
}

void SplitterStates::storeMoved()
{
    mRest.stop();
    for (Watched& watched : mWatched) {
        if (!watched.moved)
            continue;
        watched.moved = false;
        if (watched.splitter)
            QSettings().setValue(watched.key, watched.splitter->saveState());
    }
}

void SplitterStates::dropMoved()
{
    mRest.stop();
    for (Watched& watched : mWatched)
        watched.moved = false;
}
