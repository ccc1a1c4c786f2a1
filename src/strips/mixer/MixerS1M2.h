#pragma once

#include "strips/input/SoloGroupStrip.h"
#include "strips/mixer/MixerStripBody.h"

class PushButtonGroupS1M2;
class VSliderS1M1;
class VolumeMeterS1M4;
class VolumeMeterS1M5;

// The Live page's mixer strip of a source whose two channels go straight to the bus's
// two sides: one fader, SOLO and MUTE per bus, two meters.
class MixerS1M2 : public SoloGroupStrip<MixerStripBody>
{
    Q_OBJECT

public:
    explicit MixerS1M2(QWidget* parent = nullptr, QString name = QString());
    ~MixerS1M2() override;

    MixerS1M2* setName(QString name);
    MixerS1M2* setFont(QFont font);
    virtual MixerS1M2* setMeterLevelLeft(int level);
    virtual MixerS1M2* setMeterLevelRight(int level);

    GainMatrix::Gains storedBusGains(const QString& bus) override;

protected:
    QList<Suffix> suffixes() const override;
    GainMatrix::Gains controlGains() override;
    void applyBus(const QString& bus) override;
    void resizeEvent(QResizeEvent* event) override;

    // The gains of the class for a linear gain g (the fader through the floor).
    virtual GainMatrix::Gains gainsOf(int g) const;
    // The fader's dB, or -90 while MUTE is on.
    int meterFader();
    void relayout();

    PushButtonGroupS1M2* widgetPushButtonGroup1 = nullptr;
    VolumeMeterS1M4* widgetLinkedMeterLeft = nullptr;
    VolumeMeterS1M5* widgetLinkedMeterRight = nullptr;
    VSliderS1M1* widgetLinkedVSlider = nullptr;

private slots:
    void in_widgetLinkedVSlider_valueChanged(int value);
    void in_widgetPushButtonGroup1_stateChanged(QString button, QString state);
};
