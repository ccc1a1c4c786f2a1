/*
 * Sets up the stereo loopback strip on top of the shared link/unlink parts, which hold the faders
 * and meters.
 */
#include "strips/mixer/LoopbackS1M2.h"

LoopbackS1M2::LoopbackS1M2(QWidget* parent, QString name) : StereoLinkStrip(parent)
{
    buildStereoLink(QStringLiteral("LoopbackS1M2"));
    // Every fader gets the same scale, so linked and per-side control cover the same -90..12 dB.
    for (VSliderS1M1* fader : mBody.faders())
        fader->setRange(-90, 12).setDefault(0).setHeightRatio(6, 4, 90).showInfinityAtMin(true);
    connectStereoLink(&LoopbackS1M2::in_widgetToolButton_actionChanged, &LoopbackS1M2::on_pushButtonLink_clicked);
    if (!name.isEmpty())
        setName(name);
}

LoopbackS1M2::~LoopbackS1M2() = default;

LoopbackS1M2* LoopbackS1M2::setFloorGain(float gain)
{
    // Only stores the value; nothing is sent from here.
    mFloorGain = gain;
    return this;
}

LoopbackS1M2* LoopbackS1M2::setFloorGainOnMute(bool on)
{
    mFloorGainOnMute = on;
    return this;
}

LoopbackS1M2* LoopbackS1M2::setMeterLevelLeft(int level)
{
    // The flag picks the side: false is left, true is right.
    mBody.setMeterLevel(false, level);
    return this;
}

LoopbackS1M2* LoopbackS1M2::setMeterLevelRight(int level)
{
    mBody.setMeterLevel(true, level);
    return this;
}
