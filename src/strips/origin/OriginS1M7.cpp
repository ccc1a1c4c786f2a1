/*
 * Selects the S1M7 variant of the shared stereo strip and forwards to it, including the two floor
 * gain settings, with each setter returning the strip itself.
 */
#include "strips/origin/OriginS1M7.h"

OriginS1M7::OriginS1M7(QWidget* parent, QString name) : EasyStereoStrip(Variant::S1M7, parent, name) {}

OriginS1M7::~OriginS1M7() = default;

OriginS1M7* OriginS1M7::setName(QString name)
{
    // Needs the base name, or the call would come back here endlessly.
    OriginBase::setName(name);
    return this;
}

OriginS1M7* OriginS1M7::setFont(QFont font)
{
    applyFont(font);
    return this;
}

OriginS1M7* OriginS1M7::setChannelNameEditable(bool editable)
{
    applyChannelNameEditable(editable);
    return this;
}

OriginS1M7* OriginS1M7::setFloorGain(float gain)
{
    applyFloorGain(gain);
    return this;
}

OriginS1M7* OriginS1M7::setFloorGainOnMute(bool on)
{
    applyFloorGainOnMute(on);
    return this;
}

OriginS1M7* OriginS1M7::setMeterLevelLeft(int level)
{
    feedMeter(false, level);
    return this;
}

OriginS1M7* OriginS1M7::setMeterLevelRight(int level)
{
    // true means the right meter.
    feedMeter(true, level);
    return this;
}
