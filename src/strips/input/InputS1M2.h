#pragma once

#include "strips/input/MicInputStrip.h"

// The Live page's IN 2 strip: IN 1's strip without the microphone source.
class InputS1M2 : public MicInputStrip
{
    Q_OBJECT

public:
    explicit InputS1M2(QWidget* parent = nullptr, QString name = QString());
    ~InputS1M2() override;

    using MicInputStrip::set48V;
    using MicInputStrip::setBalance;
    using MicInputStrip::setDucking;
    using MicInputStrip::setEq;
    using MicInputStrip::setGain;
    using MicInputStrip::setMeterLevel;
    using MicInputStrip::setMute;

    static MicInputTable table();
};
