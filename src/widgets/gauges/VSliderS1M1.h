#pragma once

#include "widgets/gauges/IntegerFader.h"

// Vertical fader in whole decibels with a text entry above the slider. Range -50 to 50,
// default 0 and value 18 until configured. Setters never emit and return the fader.
class VSliderS1M1 : public IntegerFader
{
    Q_OBJECT
public:
    explicit VSliderS1M1(QWidget* parent = nullptr);

    VSliderS1M1& setRange(int min, int max);
    VSliderS1M1& setValue(int value);
    VSliderS1M1& setDefault(int value);
    VSliderS1M1& setHeightRatio(int entryPercent, int gapPercent, int sliderPercent);
    VSliderS1M1& showInfinityAtMin(bool on);
    VSliderS1M1& setFont(const QFont& font);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int mEntryPercent = 8;
    int mGapPercent = 2;
    int mSliderPercent = 90;
};
