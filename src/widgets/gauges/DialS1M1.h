#pragma once

#include "widgets/gauges/ContinuousDialModel.h"
#include "widgets/gauges/DialPainter.h"
#include "widgets/gauges/FontFitCache.h"
#include "widgets/gauges/PaintedDial.h"

#include <QFont>

#include <functional>

// Flat painted rotary dial: an outlined knob face, a value arc along its rim, a pointer
// and the value (or a text supplied by the owner) in the middle. Range 0 to 50, value
// and default 25 until configured. Setters never emit and return the dial.
class DialS1M1 : public PaintedDial
{
    Q_OBJECT
public:
    explicit DialS1M1(QWidget* parent = nullptr);

    DialS1M1& setRange(float min, float max);
    DialS1M1& setDefault(float value);
    DialS1M1& setValue(float value);
    DialS1M1& setMouseStep(float step);
    DialS1M1& setWheelStep(float step);
    DialS1M1& setTextFunction(std::function<QString()> function);
    DialS1M1& showArc(bool on);
    DialS1M1& showText(bool on);
    DialS1M1& setBackgroundColor(const QColor& color);

    float getDefault() const { return mModel.defaultValue(); }
    float getValue() const { return mModel.value(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    ContinuousDialModel mModel;
    bool mShowArc = true;
    bool mShowText = true;
    QFont mFont;
    FontFitCache mFontFit;
    int mPenWidth = 1;
    std::function<QString()> mTextFunction;
    DialPainter::Palette mColors;
};
