#pragma once

#include "strips/input/MicInputStrip.h"

// The ZT40's IN 2 strip: IN 1's strip with the XLR/MicHP selector shown and its source report.
class InputS1M8 : public MicInputStrip
{
    Q_OBJECT

public:
    explicit InputS1M8(QWidget* parent = nullptr, QString name = QString());
    ~InputS1M8() override;

    using MicInputStrip::setMic;
    using MicInputStrip::set48V;
    using MicInputStrip::setInst;
    using MicInputStrip::setGain;
    using MicInputStrip::setMute;
    using MicInputStrip::setAnti;
    using MicInputStrip::setNC;
    using MicInputStrip::setEq;
    using MicInputStrip::setComp;
    using MicInputStrip::setExp;
    using MicInputStrip::setDucking;
    using MicInputStrip::setMeterLevel;

    static MicInputTable table();
};
