#pragma once

#include "widgets/gauges/OriginGainedMeter.h"

// Mirror image of the mono origin and gained meter: gained bar, origin bar, then the dB
// scale on the right, each bar with a clip lamp. Floor -90 dB.
class VolumeMeterS1M5 : public OriginGainedMeter
{
    Q_OBJECT
public:
    explicit VolumeMeterS1M5(QWidget* parent = nullptr);
};
