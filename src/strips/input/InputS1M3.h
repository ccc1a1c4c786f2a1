#pragma once

#include "strips/input/StereoInputStrip.h"

// The stereo-input strip of the Live page (AUX, BT, OTG IN) and of the ZT40's OTG IN: gain, SOLO, MUTE.
class InputS1M3 : public StereoInputStrip
{
    Q_OBJECT

public:
    explicit InputS1M3(QWidget* parent = nullptr, QString name = QString());
    ~InputS1M3() override;

    using StereoInputStrip::setGain;
    using StereoInputStrip::setMute;

    static Table table();
};
