#pragma once

#include "strips/input/MicInputStrip.h"

// The Live page's IN 1 strip: microphone source, 48V, AUTO, EQ, DUCKING, balance, SOLO and MUTE.
class InputS1M1 : public MicInputStrip
{
    Q_OBJECT

public:
    explicit InputS1M1(QWidget* parent = nullptr, QString name = QString());
    ~InputS1M1() override;

    using MicInputStrip::set48V;
    using MicInputStrip::setBalance;
    using MicInputStrip::setDucking;
    using MicInputStrip::setEq;
    using MicInputStrip::setGain;
    using MicInputStrip::setMeterLevel;
    using MicInputStrip::setMic;
    using MicInputStrip::setMute;

    static MicInputTable table();
};
