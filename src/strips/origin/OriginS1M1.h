#pragma once

#include "strips/origin/EasyMicStrip.h"

// The IN 1 strip of the Easy page: gain fader, microphone choice (Mic1, Mic35, MicHP),
// 48V, MUTE and a level meter.
class OriginS1M1 : public EasyMicStrip
{
    Q_OBJECT

public:
    explicit OriginS1M1(QWidget* parent = nullptr, QString name = QString());
    ~OriginS1M1() override;

    OriginS1M1* setName(QString name);
    OriginS1M1* setFont(QFont font);
    OriginS1M1* setGainRange(float min, float max);
    OriginS1M1* setGainDefault(float value);
    OriginS1M1* setUnmuteOnGainChange(bool on);
    OriginS1M1* setChannelNameEditable(bool editable);

    // Device reports: the controls and the workspace follow, nothing is sent back.
    OriginS1M1* set48V(bool on);
    OriginS1M1* setGain(float dB);
    OriginS1M1* setMute(bool on);
    // Selects Mic1, Mic35 or MicHP by name (Mic1 for any other text); the text itself is
    // stored and counts as sent.
    OriginS1M1* setMic(QString source);
    // Level reports in tenths of a dB (1 means clip).
    OriginS1M1* setMeterLevel(int level);
};
