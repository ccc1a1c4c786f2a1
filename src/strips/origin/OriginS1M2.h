#pragma once

#include "strips/origin/EasyMicStrip.h"

// The IN 2 strip of the Easy page: gain fader, 48V, MUTE and a level meter.
class OriginS1M2 : public EasyMicStrip
{
    Q_OBJECT

public:
    explicit OriginS1M2(QWidget* parent = nullptr, QString name = QString());
    ~OriginS1M2() override;

    OriginS1M2* setName(QString name);
    OriginS1M2* setFont(QFont font);
    OriginS1M2* setGainRange(float min, float max);
    OriginS1M2* setGainDefault(float value);
    OriginS1M2* setUnmuteOnGainChange(bool on);
    OriginS1M2* setChannelNameEditable(bool editable);

    // Device reports: the controls and the workspace follow, nothing is sent back.
    OriginS1M2* set48V(bool on);
    OriginS1M2* setGain(float dB);
    OriginS1M2* setMute(bool on);
    // Level reports in tenths of a dB (1 means clip).
    OriginS1M2* setMeterLevel(int level);
};
