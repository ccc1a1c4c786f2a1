/*
 * Selects the variant with the EQ button and feeds the equalizer's level to the meters' second
 * bars, beside the output level that the base class puts in the first.
 */
#include "strips/origin/OutputS1M4.h"

#include "widgets/controls/PushButtonGroupS1M10.h"
#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M5.h"

OutputS1M4::OutputS1M4(QWidget* parent, QString name) : OutputS1M1(Variant::S1M4, parent, name) {}

OutputS1M4::~OutputS1M4() = default;

OutputS1M4* OutputS1M4::setEqMeterLevelLeft(int level)
{
    mBody.meterLeft->setLevelGained(level);
    return this;
}

OutputS1M4* OutputS1M4::setEqMeterLevelRight(int level)
{
    mBody.meterRight->setLevelGained(level);
    return this;
}

OutputS1M4* OutputS1M4::setEq(bool on)
{
    // False keeps the button from signalling, so the report is not sent back.
    widgetPushButtonGroup2->setButtonState(QStringLiteral("EQ"), on ? "1" : "0", false);
    return this;
}

bool OutputS1M4::isEqOn() const
{
    return widgetPushButtonGroup2->getButtonState(QStringLiteral("EQ")) == QLatin1String("1");
}
