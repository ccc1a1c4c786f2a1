#pragma once

#include "strips/common/MonoFaderStrip.h"
#include "strips/origin/OutputBase.h"
#include "widgets/gauges/VSliderS1M2.h"

class PushButtonGroupS1M10;

// The mono-fader output strip (headphone or OTG output): audio source, one fader sent
// as both "GAINLeft" and "GAINRight", MUTE, two meters and an overlay over the name row
// while the output is not available. OutputS1M3 and OutputS1M4 are the same strip in
// another variant (size, layout, meter feed, EQ button).
class OutputS1M1 : public MonoFaderStrip<OutputS1M1, OutputBase, VSliderS1M2>
{
    Q_OBJECT

public:
    explicit OutputS1M1(QWidget* parent = nullptr, QString name = QString());
    ~OutputS1M1() override;

    OutputS1M1* setGainRange(int max, int scalePoint1, int scalePoint2, int min);
    OutputS1M1* setGainDefault(float gain);
    OutputS1M1* setUnmuteOnGainChange(bool on);
    OutputS1M1* setOverlayVisible(bool visible);

    // Device reports: the controls and the workspace follow, the value counts as sent.
    OutputS1M1* setGain(float dB);
    OutputS1M1* setMute(bool on);
    // Level reports (tenths of a dB). The mono variants pass them through the fader
    // (-90 while muted); OutputS1M4 feeds the first bars only.
    OutputS1M1* setMeterLevelLeft(int level);
    OutputS1M1* setMeterLevelRight(int level);

protected:
    enum class Variant
    {
        S1M1,
        S1M3,
        S1M4
    };
    OutputS1M1(Variant variant, QWidget* parent, QString name);

    void relayout() override;
    void feedMeter(bool right, int level);

    Variant mVariant;
    PushButtonGroupS1M10* widgetPushButtonGroup2 = nullptr;

private slots:
    void in_widgetLinkedVSlider_valueChanged(float value);
    void in_widgetToolButton_actionChanged(QString actionName) { sourceChosen(actionName); }
    void in_widgetPushButtonGroup1_stateChanged(QString button, QString state) { muteClicked(button, state); }
    void in_widgetPushButtonGroup2_stateChanged(QString button, QString state);
    void on_lineEdit_textChanged(QString text) { mPanel->trimName(text); }
    void on_lineEdit_editingFinished() { mPanel->finishName(); }
    void on_pushButtonClose_clicked() { mPanel->close(); }

private:
    QWidget* widgetOverlay = nullptr;
    bool mUnmuteOnGainChange = false;
};
