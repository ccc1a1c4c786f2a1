#pragma once

#include "widgets/gauges/SymmetricStereoMeter.h"

// Symmetric stereo level meter on a 60 dB scale: left bar, dB scale, right bar, each bar
// with a clip lamp. Floor -60 dB.
class VolumeMeterS1M8 : public SymmetricStereoMeter
{
    Q_OBJECT
public:
    explicit VolumeMeterS1M8(QWidget* parent = nullptr);

    void setFont(QFont font);
};
