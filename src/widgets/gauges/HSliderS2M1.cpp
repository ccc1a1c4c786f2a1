/*
 * Gives IntegerFader chainable setters and a horizontal layout. Each setter forwards to the
 * matching apply method of the base, which keeps all the state, and returns the fader.
 */
#include "widgets/gauges/HSliderS2M1.h"

#include "widgets/gauges/SliderLook.h"

HSliderS2M1::HSliderS2M1(QWidget* parent) : IntegerFader(Qt::Horizontal, QStringLiteral("-0"), parent) {}

HSliderS2M1& HSliderS2M1::setRange(int min, int max)
{
    applyRange(min, max);
    return *this;
}

HSliderS2M1& HSliderS2M1::setValue(int value)
{
    applyValue(value);
    return *this;
}

HSliderS2M1& HSliderS2M1::setDefault(int value)
{
    applyDefault(value);
    return *this;
}

HSliderS2M1& HSliderS2M1::showInfinityAtMin(bool on)
{
    applyInfinityAtMin(on);
    return *this;
}

HSliderS2M1& HSliderS2M1::setFont(const QFont& font)
{
    applyFont(font);
    return *this;
}

void HSliderS2M1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The base's entry, slider and font are passed in for placing, so the layout follows each
    // resize.
    SliderLook::layoutHorizontal(*this, entry(), slider(), entryFont());
}
