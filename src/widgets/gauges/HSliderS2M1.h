#pragma once

#include "widgets/gauges/IntegerFader.h"

// Horizontal fader in whole decibels with a text entry to the right of the slider (zero
// reads "-0"). Range -50 to 50, default 0 and value 18 until configured. Setters never
// emit and return the fader.
class HSliderS2M1 : public IntegerFader
{
    Q_OBJECT
public:
    explicit HSliderS2M1(QWidget* parent = nullptr);

    HSliderS2M1& setRange(int min, int max);
    HSliderS2M1& setValue(int value);
    HSliderS2M1& setDefault(int value);
    HSliderS2M1& showInfinityAtMin(bool on);
    HSliderS2M1& setFont(const QFont& font);

protected:
    void resizeEvent(QResizeEvent* e) override;
};
