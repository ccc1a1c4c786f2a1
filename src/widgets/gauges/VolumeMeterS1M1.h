#pragma once

#include "widgets/gauges/SingleBarMeter.h"

// Vertical level meter: one bar with a front level and a translucent back level, the dB
// scale to its right, a clip lamp and a peak number above the bar. Floor -60 dB.
class VolumeMeterS1M1 : public SingleBarMeter
{
    Q_OBJECT
public:
    explicit VolumeMeterS1M1(QWidget* parent = nullptr);
};
