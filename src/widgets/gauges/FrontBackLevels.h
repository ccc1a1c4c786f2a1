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
    // Places the front side (see MeterSide::place); the back level is drawn in the front's bar.
    void place(int x, int width, int height, const std::array<int, 6>& ratios);

    // The front level with the lamp, the peak and where everything is drawn.
    MeterSide front;
    // The back level, in the front's bar; it has no lamp of its own (the front's serves both).
    MeterBar back;
};
