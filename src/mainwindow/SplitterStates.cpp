#include "mainwindow/SplitterStates.h"

#include "app/AppSettingsSubject.h"

#include <QSplitter>

#include <algorithm>
#include <utility>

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

void SplitterStates::moved(QSplitter* splitter, const QString& key)
{
    const auto same = [&key](const Moved& moved) { return moved.key == key; };
    if (std::none_of(mMoved.cbegin(), mMoved.cend(), same))
        mMoved.append({splitter, key});
    // A drag moves a splitter many times a second: it is stored once it rests.
    mRest.start();
}

void SplitterStates::storeMoved()
{
    mRest.stop();
    const QList<Moved> moved = std::exchange(mMoved, {});
    for (const Moved& entry : moved)
        // Through the settings subject, which tells a write that fails.
        if (entry.splitter)
            AppSettingsSubject::setValue(entry.key, entry.splitter->saveState());
}

void SplitterStates::dropMoved()
{
    mRest.stop();
    mMoved.clear();
}
