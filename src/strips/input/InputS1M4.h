#pragma once

#include "strips/input/MicInputStrip.h"

// The Pro audio page's IN 1 strip: microphone source, 48V, AUTO, EQ, ANTI, SOLO and MUTE.
class InputS1M4 : public MicInputStrip
{
    Q_OBJECT

public:
    explicit InputS1M4(QWidget* parent = nullptr, QString name = QString());
    ~InputS1M4() override;

    using MicInputStrip::set48V;
    using MicInputStrip::setAnti;
    using MicInputStrip::setEq;
    using MicInputStrip::setGain;
    using MicInputStrip::setMeterLevel;
    using MicInputStrip::setMic;
    using MicInputStrip::setMute;

    static MicInputTable table();
};
