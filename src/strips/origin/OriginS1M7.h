#pragma once

#include "strips/origin/EasyStereoStrip.h"

// The loopback strip of the Easy page: a whole-dB fader sent as "GAINLeft" and
// "GAINRight", replaced by the floor gain while the strip is muted or hidden (when
// floor mode is on); the fader never switches MUTE off.
class OriginS1M7 : public EasyStereoStrip
{
    Q_OBJECT

public:
    explicit OriginS1M7(QWidget* parent = nullptr, QString name = QString());
    ~OriginS1M7() override;

    OriginS1M7* setName(QString name);
    OriginS1M7* setFont(QFont font);
    OriginS1M7* setChannelNameEditable(bool editable);
    OriginS1M7* setFloorGain(float gain);
    OriginS1M7* setFloorGainOnMute(bool on);
    // Level reports in tenths of a dB (1 means clip).
    OriginS1M7* setMeterLevelLeft(int level);
    OriginS1M7* setMeterLevelRight(int level);
};
