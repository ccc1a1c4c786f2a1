#pragma once

#include "strips/origin/EasyStereoStrip.h"

// The playback strips of the Easy page: a whole-dB fader and MUTE sent as four linear
// matrix gains ("GainMLCL", "GainMLCR", "GainMRCL", "GainMRCR"): left to left and
// right to right at the fader gain, silent while muted or hidden.
class OriginS1M8 : public EasyStereoStrip
{
    Q_OBJECT

public:
    explicit OriginS1M8(QWidget* parent = nullptr, QString name = QString());
    ~OriginS1M8() override;

    OriginS1M8* setName(QString name);
    OriginS1M8* setFont(QFont font);
    OriginS1M8* setChannelNameEditable(bool editable);
    // Level reports in tenths of a dB (1 means clip).
    OriginS1M8* setMeterLevelLeft(int level);
    OriginS1M8* setMeterLevelRight(int level);
};
