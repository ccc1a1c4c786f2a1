#pragma once

#include "strips/input/MicInputStrip.h"

// The Pro audio page's IN 2 strip: IN 1's strip without the microphone source.
class InputS1M5 : public MicInputStrip
{
    Q_OBJECT

public:
    explicit InputS1M5(QWidget* parent = nullptr, QString name = QString());
    ~InputS1M5() override;

    using MicInputStrip::set48V;
    using MicInputStrip::setAnti;
    using MicInputStrip::setEq;
    using MicInputStrip::setGain;
    using MicInputStrip::setMeterLevel;
    using MicInputStrip::setMute;

    static MicInputTable table();
};
