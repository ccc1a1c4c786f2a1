#pragma once

#include "widgets/gauges/SingleBarMeter.h"

// Mirror image of the single-bar level meter: the bar at the right with the dB scale to
// its left, a clip lamp and a peak number above the bar. Floor -60 dB.
class VolumeMeterS1M6 : public SingleBarMeter
{
    Q_OBJECT
public:
    explicit VolumeMeterS1M6(QWidget* parent = nullptr);
};
