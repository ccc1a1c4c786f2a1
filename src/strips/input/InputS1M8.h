#pragma once

#include "strips/input/MicInputStrip.h"

// The ZT40's IN 2 strip: IN 1's strip with the XLR/MicHP selector shown and its source report.
class InputS1M8 : public MicInputStrip
{
    Q_OBJECT

public:
    explicit InputS1M8(QWidget* parent = nullptr, QString name = QString());
    ~InputS1M8() override;

    using MicInputStrip::set48V;
    using MicInputStrip::setAnti;
    using MicInputStrip::setComp;
    using MicInputStrip::setDucking;
    using MicInputStrip::setEq;
    using MicInputStrip::setExp;
    using MicInputStrip::setGain;
    using MicInputStrip::setInst;
    using MicInputStrip::setMeterLevel;
    using MicInputStrip::setMic;
    using MicInputStrip::setMute;
    using MicInputStrip::setNC;

    static MicInputTable table();
};
