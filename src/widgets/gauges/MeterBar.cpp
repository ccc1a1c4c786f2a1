/*
 * Keeps a bar's shown level apart from its target, so a report can raise the bar at once while
 * repeated fall steps lower it. Reports are converted first and change a bar only when accepted.
 * Both rectangles stay empty until place has run, so no click can hit the lamp before that.
 */
#include "widgets/gauges/MeterBar.h"

#include "widgets/gauges/MeterLevel.h"

MeterBar::MeterBar(int floorDb, QObject* owner, const char* clipTimerName)
    : shown(floorDb), target(floorDb), clipTimer(owner)
{
    if (clipTimerName)
        clipTimer.setObjectName(QLatin1String(clipTimerName));
    clipTimer.setSingleShot(true);
}

void MeterBar::show(int db)
{
    target = db;
    // With shown at -20, a level of -35 moves only target and leaves 15 fall steps; -10 moves
    // both.
    shown = qMax(shown, db);
}

void MeterBar::lightClip()
{
    clip = true;
    clipTimer.start(5000);
}

bool MeterBar::fall()
{
    if (shown <= target)
        return false;
    --shown;
    return true;
}

bool MeterBar::clearClipAt(const QPoint& pos)
{
    if (!lampRect.contains(pos))
        return false;
    clip = false;
    return true;
}

void MeterBar::place(int x, int width, int height, const std::array<int, 4>& ratios)
{
    const float kH = float(height / 100.0);
    const int ch = int(ratios[0] * kH);
    const int g = int(ratios[1] * kH);
    const int bh = int(ratios[2] * kH);
    const int bm = int(ratios[3] * kH);
    // The bottom share counts in the centred total, so lamp and bar sit above the true middle.
    const int y0 = (height - bm - bh - g - ch) / 2;
    lampRect = QRect(x, y0, width, ch);
    barRect = QRect(x, y0 + ch + g, width, bh);
}

bool MeterBar::report(int level, int floorDb)
{
    int db = 0;
    bool overload = false;
    if (!MeterLevel::convert(level, floorDb, &db, &overload))
        return false;
    if (overload)
        lightClip();
    show(db);
    return true;
}

bool MeterBar::reportWithGain(MeterBar& origin, MeterBar& gained, int level, int gain)
{
    MeterLevel::OriginGained levels;
    if (!MeterLevel::convertWithGain(level, gain, -90, &levels))
        return false;
    if (levels.originOverload)
        origin.lightClip();
    if (levels.gainedOverload)
        gained.lightClip();
    origin.show(levels.origin);
    gained.show(levels.gained);
    return true;
}
