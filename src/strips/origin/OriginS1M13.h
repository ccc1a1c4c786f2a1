#pragma once

#include "strips/origin/OriginGainStrip.h"

class VSliderS1M2;
class VolumeMeterS1M4;
class VolumeMeterS1M5;

// The Mobile page's output strip (HP OUT, OTG OUT, Recording): one fader sent as
// "GAINLeft" then "GAINRight", MUTE, two meters fed through the fader (-90 while muted),
// the name field and an overlay over the name band while the output is not available.
// The headphone and recording names follow the language; the stored name is not touched.
class OriginS1M13 : public OriginGainStrip
{
    Q_OBJECT

public:
    explicit OriginS1M13(QWidget* parent = nullptr, QString name = QString());
    ~OriginS1M13() override;

    ORIGIN_GAIN_SETTERS(OriginS1M13)

    OriginS1M13* setName(QString name);
    OriginS1M13* setFont(QFont font);
    OriginS1M13* setGainRange(int max, int scalePoint1, int scalePoint2, int min);
    OriginS1M13* setGainDefault(float value);

    // Level reports in tenths of a dB (1 means clip).
    OriginS1M13* setMeterLevelLeft(int level);
    OriginS1M13* setMeterLevelRight(int level);

    void appSettingChanged(QString objectName, QString attribute, QString value) override;

protected:
    float gainValue() const override;
    void showGain(float dB) override;
    float gainDefault() const override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_widgetLinkedVSlider_valueChanged(float value);
    void in_widgetPushButtonGroup1_stateChanged(QString button, QString state);

private:
    int meterGain() const;
    void relayout();

    VolumeMeterS1M4* widgetLinkedMeterLeft;
    VolumeMeterS1M5* widgetLinkedMeterRight;
    VSliderS1M2* widgetLinkedVSlider;
};
