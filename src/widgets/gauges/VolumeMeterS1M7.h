#pragma once

#include "widgets/gauges/SymmetricStereoMeter.h"

// Symmetric stereo level meter on a 90 dB scale: left bar, dB scale, right bar, each bar
// with a clip lamp. Floor -90 dB.
class VolumeMeterS1M7 : public SymmetricStereoMeter
{
    Q_OBJECT
public:
    explicit VolumeMeterS1M7(QWidget* parent = nullptr);

    void setBackgroundColor(QColor color);
};
