#pragma once

#include <QString>

class QFont;
class QLineEdit;
class QSlider;
class QWidget;

// Geometry and style sheets of the faders with a text entry.
class SliderLook
{
public:
    static QString entrySheet(int radius);
    static QString verticalSliderSheet(int sliderWidth);
    static QString horizontalSliderSheet(int sliderHeight);

    // Entry on top, then a gap, then the slider, split by percentages of the control's
    // height; fits the entry font to "+9.0" and styles both children.
    static void layoutVertical(const QWidget& control, QLineEdit& entry, QSlider& slider, int entryPercent,
                               int gapPercent, int sliderPercent, QFont& font);
    // Slider on the left (90 % of the width), entry on its right.
    static void layoutHorizontal(const QWidget& control, QLineEdit& entry, QSlider& slider, QFont& font);
};
