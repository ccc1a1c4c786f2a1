/*
 * Selects the S1M8 variant of the shared stereo strip and forwards naming, font and meter levels
 * to it; each setter returns the strip for chaining.
 */
#include "strips/origin/OriginS1M8.h"

OriginS1M8::OriginS1M8(QWidget* parent, QString name) : EasyStereoStrip(Variant::S1M8, parent, name) {}

OriginS1M8::~OriginS1M8() = default;

OriginS1M8* OriginS1M8::setName(QString name)
{
    OriginBase::setName(name);
    return this;
}

OriginS1M8* OriginS1M8::setFont(QFont font)
{
    applyFont(font);
    return this;
}

OriginS1M8* OriginS1M8::setChannelNameEditable(bool editable)
{
    applyChannelNameEditable(editable);
    return this;
}

OriginS1M8* OriginS1M8::setMeterLevelLeft(int level)
{
    // false feeds the left meter, true the right.
    feedMeter(false, level);
    return this;
}

OriginS1M8* OriginS1M8::setMeterLevelRight(int level)
{
    feedMeter(true, level);
    return this;
}
