#pragma once

#include "strips/input/MicInputStrip.h"

// The ZT40's IN 1 strip: INST, 48V, the processor buttons NC, EQ, COMP, EXP and DUCKING,
// ANTI, AUTO, SOLO and MUTE; its XLR/MicHP selector is hidden but its "MIC" is still sent.
class InputS1M7 : public MicInputStrip
{
    Q_OBJECT

public:
    explicit InputS1M7(QWidget* parent = nullptr, QString name = QString());
    ~InputS1M7() override;

    using MicInputStrip::set48V;
    using MicInputStrip::setAnti;
    using MicInputStrip::setComp;
    using MicInputStrip::setDucking;
    using MicInputStrip::setEq;
    using MicInputStrip::setExp;
    using MicInputStrip::setGain;
    using MicInputStrip::setInst;
    using MicInputStrip::setMeterLevel;
    using MicInputStrip::setMute;
    using MicInputStrip::setNC;

    static MicInputTable table();

protected:
    // For IN 2, which is this strip with another table.
    InputS1M7(QWidget* parent, const MicInputTable& table, QString name);
};
