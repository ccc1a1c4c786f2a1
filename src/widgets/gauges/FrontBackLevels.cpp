#include "widgets/gauges/FrontBackLevels.h"

#include "widgets/gauges/MeterLevel.h"

FrontBackLevels::FrontBackLevels(QObject* owner, const char* textTimerName, const char* clipTimerName)
    : front(owner, textTimerName, clipTimerName)
{}

bool FrontBackLevels::setFront(int report)
{
    int db = 0;
    bool overload = false;
    if (!MeterLevel::convert(report, -60, &db, &overload))
        return false;
    if (overload)
        front.bar.lightClip();
    front.bar.show(db);
    front.holdPeak(front.bar.shown);
    return true;
}

bool FrontBackLevels::setBack(int report)
{
    int db = 0;
    bool overload = false;
    if (!MeterLevel::convert(report, -60, &db, &overload))
        return false;
    if (overload)
        front.bar.lightClip();
    backTarget = db;
    backShown = qMax(backShown, db);
    front.holdPeak(backShown);
    return true;
}

void FrontBackLevels::releasePeak()
{
    front.peak = qMax(front.bar.shown, backShown);
}

bool FrontBackLevels::fall()
{
    const bool frontMoved = front.bar.fall();
    if (backShown <= backTarget)
        return frontMoved;
    --backShown;
    return true;
}
