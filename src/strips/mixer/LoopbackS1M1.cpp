/*
 * Assembles the single-fader loopback strip from the shared mono-fader parts and feeds its two
 * meters. Each incoming level is paired with the gain that meterGain() reads at that moment from
 * MUTE and the fader.
 */
#include "strips/mixer/LoopbackS1M1.h"

LoopbackS1M1::LoopbackS1M1(QWidget* parent, QString name) : MonoFaderStrip(parent)
{
    buildSourcePanel(QStringLiteral("LoopbackS1M1"), QSize(56, 220));
    mBody.addGroup(frame);
    mBody.addMeterLeft(frame);
    mBody.addMeterRight(frame);
    mBody.addFader(frame);
    shapeMonoFader();
    // Range and default are set before the signals are connected, so these calls cannot run the
    // strip's slots.
    mBody.fader->setRange(-90, 0).setDefault(0).setHeightRatio(6, 4, 90).showInfinityAtMin(true);
    connectMonoFader(&LoopbackS1M1::in_widgetLinkedVSlider_valueChanged, &LoopbackS1M1::in_widgetToolButton_actionChanged,
                     &LoopbackS1M1::in_widgetPushButtonGroup1_stateChanged);
    if (!name.isEmpty())
        setName(name);
}

LoopbackS1M1::~LoopbackS1M1() = default;

LoopbackS1M1* LoopbackS1M1::setFloorGain(float gain)
{
    // Only stores the value; nothing is sent from here.
    mFloorGain = gain;
    return this;
}

LoopbackS1M1* LoopbackS1M1::setFloorGainOnMute(bool on)
{
    mFloorGainOnMute = on;
    return this;
}

int LoopbackS1M1::meterGain() const
{
    // Mute counts as -90, the fader's own minimum, so a muted strip meters like one pulled fully
    // down.
    return mBody.muteOn() ? -90 : mBody.fader->getValue();
}

LoopbackS1M1* LoopbackS1M1::setMeterLevelLeft(int level)
{
    mBody.meterLeft->setLevel(level, meterGain());
    return this;
}

LoopbackS1M1* LoopbackS1M1::setMeterLevelRight(int level)
{
    mBody.meterRight->setLevel(level, meterGain());
    return this;
}

void LoopbackS1M1::in_widgetToolButton_actionChanged(QString actionName)
{
    sourceChosen(actionName);
    // Clears the levels of the previous source once the new one has been taken over.
    mBody.meterLeft->resetLevels();
    mBody.meterRight->resetLevels();
}
