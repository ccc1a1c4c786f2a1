/*
 * Feeds two level reports into one clip lamp and one peak, both held by the front side. A back
 * report is converted here, then shown in the back bar and passed on to the front's peak.
 */
#include "widgets/gauges/FrontBackLevels.h"

#include "widgets/gauges/MeterLevel.h"

FrontBackLevels::FrontBackLevels(QObject* owner, const char* textTimerName, const char* clipTimerName)
    : front(owner, textTimerName, clipTimerName), back(-60, owner, nullptr)
{}

bool FrontBackLevels::setFront(int report)
{
    return front.report(report);
}

bool FrontBackLevels::setBack(int report)
{
    int db = 0;
    bool overload = false;
    // A refused report returns before lamp, level or peak is touched.
    if (!MeterLevel::convert(report, -60, &db, &overload))
        return false;
    if (overload)
        front.bar.lightClip();
    back.show(db);
    front.holdPeak(back.shown);
    return true;
}

void FrontBackLevels::place(int x, int width, int height, const std::array<int, 6>& ratios)
{
    front.place(x, width, height, ratios);
    // Copied after front.place, which sets the rectangle both levels share.
    back.barRect = front.bar.barRect;
}

void FrontBackLevels::releasePeak()
{
    front.peak = qMax(front.bar.shown, back.shown);
}
