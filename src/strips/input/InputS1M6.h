#pragma once

#include "strips/input/StereoInputStrip.h"

// The stereo-input strip of the Pro audio page (AUX, BT, OTG IN): gain, ANTI, SOLO, MUTE.
class InputS1M6 : public StereoInputStrip
{
    Q_OBJECT

public:
    explicit InputS1M6(QWidget* parent = nullptr, QString name = QString());
    ~InputS1M6() override;

    using StereoInputStrip::setAnti;
    using StereoInputStrip::setGain;
    using StereoInputStrip::setMute;

    static Table table();
};
