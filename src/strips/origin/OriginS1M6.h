#pragma once

#include "strips/origin/EasyStereoStrip.h"

// The headphone and OTG output strips of the Easy page: a half-dB fader sent as
// "GAINLeft" and "GAINRight", MUTE, and meters that show the level before and after the fader.
class OriginS1M6 : public EasyStereoStrip
{
    Q_OBJECT

public:
    explicit OriginS1M6(QWidget* parent = nullptr, QString name = QString());
    ~OriginS1M6() override;

    OriginS1M6* setName(QString name);
    OriginS1M6* setFont(QFont font);
    OriginS1M6* setGainRange(int max, int scalePoint1, int scalePoint2, int min);
    OriginS1M6* setGainDefault(float value);
    OriginS1M6* setUnmuteOnGainChange(bool on);
    OriginS1M6* setChannelNameEditable(bool editable);

    // Device reports: the controls and the workspace follow, nothing is sent back.
    OriginS1M6* setGain(float dB);
    OriginS1M6* setMute(bool on);
    // Level reports in tenths of a dB (1 means clip).
    OriginS1M6* setMeterLevelLeft(int level);
    OriginS1M6* setMeterLevelRight(int level);
};
