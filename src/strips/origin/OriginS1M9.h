#pragma once

#include "strips/origin/EasyStereoStrip.h"

// The stereo input strips of the Easy page (AUX, BT, OTG IN): a half-dB fader sent as
// "GAIN", MUTE, and two level-only meters.
class OriginS1M9 : public EasyStereoStrip
{
    Q_OBJECT

public:
    explicit OriginS1M9(QWidget* parent = nullptr, QString name = QString());
    ~OriginS1M9() override;

    OriginS1M9* setName(QString name);
    OriginS1M9* setFont(QFont font);
    OriginS1M9* setGainRange(int max, int scalePoint1, int scalePoint2, int min);
    OriginS1M9* setGainDefault(float value);
    OriginS1M9* setUnmuteOnGainChange(bool on);
    OriginS1M9* setChannelNameEditable(bool editable);

    // Device reports: the controls and the workspace follow, nothing is sent back.
    OriginS1M9* setGain(float dB);
    OriginS1M9* setMute(bool on);
    // Level reports in tenths of a dB (1 means clip).
    OriginS1M9* setMeterLevelLeft(int level);
    OriginS1M9* setMeterLevelRight(int level);
};
