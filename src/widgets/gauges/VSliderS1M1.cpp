/*
 * Forwards the fluent setters to IntegerFader and returns the fader itself, so calls can be
 * chained. The one piece of state kept here is the split of the height, which resizeEvent hands to
 * SliderLook together with the base's entry and slider.
 */
#include "widgets/gauges/VSliderS1M1.h"

#include "widgets/gauges/SliderLook.h"

VSliderS1M1::VSliderS1M1(QWidget* parent) : IntegerFader(Qt::Vertical, QStringLiteral("0"), parent) {}

VSliderS1M1& VSliderS1M1::setRange(int min, int max)
{
    applyRange(min, max);
    return *this;
}

VSliderS1M1& VSliderS1M1::setValue(int value)
{
    applyValue(value);
    return *this;
}

VSliderS1M1& VSliderS1M1::setDefault(int value)
{
    applyDefault(value);
    return *this;
}

// The percentages are only stored; they reach the children at the next resizeEvent.
VSliderS1M1& VSliderS1M1::setHeightRatio(int entryPercent, int gapPercent, int sliderPercent)
{
    mEntryPercent = entryPercent;
    mGapPercent = gapPercent;
    mSliderPercent = sliderPercent;
    return *this;
}

VSliderS1M1& VSliderS1M1::showInfinityAtMin(bool on)
{
    applyInfinityAtMin(on);
    return *this;
}

VSliderS1M1& VSliderS1M1::setFont(const QFont& font)
{
    applyFont(font);
    return *this;
}

void VSliderS1M1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    SliderLook::layoutVertical(*this, entry(), slider(), mEntryPercent, mGapPercent, mSliderPercent, entryFont());
}
