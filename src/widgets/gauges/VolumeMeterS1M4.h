#pragma once

#include "widgets/gauges/OriginGainedMeter.h"

// Mono level meter with its dB scale on the left, the origin bar (the reported level) and
// the gained bar (the level after the strip's gain), each with a clip lamp. Floor -90 dB.
class VolumeMeterS1M4 : public OriginGainedMeter
{
    Q_OBJECT
public:
    explicit VolumeMeterS1M4(QWidget* parent = nullptr);
};
