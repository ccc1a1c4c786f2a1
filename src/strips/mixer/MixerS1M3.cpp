/*
 * Adds a balance per channel to the one-fader strip. Overriding gainsOf() is enough to apply both
 * balances to live and stored gains alike, and the meter setters keep the last levels so that both
 * bars can be worked out together.
 */
#include "strips/mixer/MixerS1M3.h"

#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M5.h"

#include <QtGlobal>

MixerS1M3::MixerS1M3(QWidget* parent, QString name) : MixerS1M2(parent, name)
{
    setObjectName(QStringLiteral("MixerS1M3"));
}

MixerS1M3::~MixerS1M3() = default;

MixerS1M3* MixerS1M3::setName(QString name)
{
    MixerS1M2::setName(name);
    return this;
}

MixerS1M3* MixerS1M3::setBalanceLeft(int balance, bool send)
{
    mBalanceLeft = GainMatrix::clampBalance(balance);
    // Without send the balance is only stored, so a caller can set one side silently and let the
    // other side's call send both.
    if (send)
        sendAllBusGains();
    return this;
}

MixerS1M3* MixerS1M3::setBalanceRight(int balance, bool send)
{
    mBalanceRight = GainMatrix::clampBalance(balance);
    if (send)
        sendAllBusGains();
    return this;
}

GainMatrix::Gains MixerS1M3::gainsOf(int g) const
{
    return GainMatrix::pairBalance(g, mBalanceLeft, mBalanceRight);
}

MixerS1M3* MixerS1M3::setMeterLevelLeft(int level)
{
    mLevelLeft = qMax(level, -900);
    updateMeters();
    return this;
}

MixerS1M3* MixerS1M3::setMeterLevelRight(int level)
{
    mLevelRight = qMax(level, -900);
    updateMeters();
    return this;
}

// pairMeter() takes both levels and both balances, so a new level on one side refreshes both
// meters.
void MixerS1M3::updateMeters()
{
    const GainMatrix::MeterGains gains =
        GainMatrix::pairMeter(mLevelLeft, mLevelRight, meterFader(), mBalanceLeft, mBalanceRight);
    widgetLinkedMeterLeft->setLevel(mLevelLeft, gains.left);
    widgetLinkedMeterRight->setLevel(mLevelRight, gains.right);
}
