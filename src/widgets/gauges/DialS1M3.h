#pragma once

#include "widgets/gauges/ContinuousDialModel.h"
#include "widgets/gauges/DialPainter.h"
#include "widgets/gauges/FontFitCache.h"
#include "widgets/gauges/PaintedDial.h"

#include <QFont>

// Ring-style painted rotary dial: a 270-degree track, an inner disc, a value arc over the
// track (from the minimum end or from 12 o'clock), a pointer and the value text. Range 0
// to 50, value and default 25 until configured. Setters never emit and return the dial.
class DialS1M3 : public PaintedDial
{
    Q_OBJECT
public:
    explicit DialS1M3(QWidget* parent = nullptr);

    DialS1M3& setRange(float min, float max);
    DialS1M3& setDefault(float value);
    DialS1M3& setValue(float value);
    DialS1M3& showArc(bool on);
    DialS1M3& showText(bool on);
    DialS1M3& setBackgroundColor(const QColor& color);
    DialS1M3& setTrackColor(const QColor& color);
    DialS1M3& setArcFromCenter(bool on);
    DialS1M3& setFont(const QFont& font);
    DialS1M3& showInfinityAtMin(bool on);

    float getValue() const { return mModel.value(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    ContinuousDialModel mModel;
    bool mArcFromCenter = false;
    bool mShowArc = true;
    bool mShowText = true;
    bool mShowInfinityAtMin = false;
    QFont mFont;
    FontFitCache mFontFit;
    int mRingWidth = 1;
    DialPainter::Palette mColors;
};
