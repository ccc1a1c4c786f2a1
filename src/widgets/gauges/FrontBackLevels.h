#pragma once

#include "widgets/gauges/MeterSide.h"

// The levels of a meter bar that shows a front level and, translucent behind it, a back
// level: one clip lamp and one peak number serve both. Floor -60 dB.
class FrontBackLevels
{
public:
    FrontBackLevels(QObject* owner, const char* textTimerName, const char* clipTimerName);

    // Level reports in tenths of a dB; false when the report is ignored (above 1).
    bool setFront(int report);
    bool setBack(int report);
    // The peak hold ended: the peak becomes the higher of the two shown levels.
    void releasePeak();
    // One fall-back step of both levels; true when one moved.
    bool fall();
    bool falling() const { return front.bar.falling() || backShown > backTarget; }

    MeterSide front;
    int backShown = -60;
    int backTarget = -60;
};
