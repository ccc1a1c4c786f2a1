#pragma once

#include "widgets/gauges/MeterBar.h"

// One side of a level meter with a peak number: its bar and lamp, the peak value and the
// single-shot timer that holds the peak for 2 seconds.
struct MeterSide
{
    MeterSide(QObject* owner, const char* textTimerName, const char* clipTimerName);

    // Peak hold after a report has moved the shown level: a new high is held for 2 s;
    // while nothing is held the peak follows the level.
    void holdPeak(int shownLevel);
    // A level report in tenths of a dB on a -60 dB bar; false when ignored (above 1).
    bool report(int level);
    // Peak text, lamp and bar stacked from the top and centred vertically; ratios: peak
    // text, gap, lamp, gap, bar, bottom in percent of height.
    void place(int x, int width, int height, const std::array<int, 6>& ratios);

    MeterBar bar;
    int peak = -60;
    QRect peakRect;
    QTimer textTimer;
};
