/*
 * Paints two levels inside one bar, with a dB scale beside it and a lamp and peak number above.
 * Reports go into mLevels, and mCore is told whether they were taken; the peak, clip and fall
 * timers come back through the slots. The back level has no place of its own: it is drawn in the
 * front bar's rectangle, and the lamp and peak shown are the front's. resizeEvent sets the
 * rectangles that paintEvent uses.
 */
#include "widgets/gauges/SingleBarMeter.h"

#include "widgets/gauges/MeterPainter.h"

#include <QPaintEvent>
#include <QPainter>

// mLevels is declared before mCore, which is given pointers into it, and is therefore built first
// and destroyed last.
SingleBarMeter::SingleBarMeter(ScaleSide side, QWidget* parent)
    : QWidget(parent), mSide(side), mLevels(this, "timerText", "timerClip"),
      mCore(this, {&mLevels.front.bar, &mLevels.back}, {&mLevels.front.peak})
{
    mCore.backgroundChanged(mBackgroundColor);
    mCore.setLevelScale(-60, 60);
    // Evaluated when called, so it uses the peak rectangle and font of that moment. The index is
    // ignored because a single peak is registered.
    mCore.setPeakArea([this](std::size_t) { return MeterPainter::peakArea(mLevels.front.peakRect, mFont, *this); });
    connect(&mLevels.front.textTimer, &QTimer::timeout, this, &SingleBarMeter::in_timerText_timeout,
            Qt::UniqueConnection);
    connect(&mLevels.front.bar.clipTimer, &QTimer::timeout, this, &SingleBarMeter::in_timerClip_timeout,
            Qt::UniqueConnection);
    connect(&mCore.fallTimer(), &QTimer::timeout, this, &SingleBarMeter::in_mTimerMeter_timeout, Qt::UniqueConnection);
}

void SingleBarMeter::setLevelLeft(int level)
{
    mCore.reported(mLevels.setFront(level));
}

void SingleBarMeter::setLevelRight(int level)
{
    mCore.reported(mLevels.setBack(level));
}

void SingleBarMeter::setFont(QFont font)
{
    mFont = font;
    update();
}

void SingleBarMeter::setBackgroundColor(QColor color)
{
    mBackgroundColor = color;
    mCore.backgroundChanged(color);
    update();
}

void SingleBarMeter::setWidthRatio(int margin, int bar, int gap, int scale)
{
    mWidthRatio = {margin, bar, gap, scale};
    mCore.relayout();
}

void SingleBarMeter::setHeightRatio(int peakText, int gap1, int clipLamp, int gap2, int bar, int bottom)
{
    mHeightRatio = {peakText, gap1, clipLamp, gap2, bar, bottom};
    mCore.relayout();
}

void SingleBarMeter::setScaleTicksHidden(bool hidden)
{
    mTicksHidden = hidden;
    update();
}

void SingleBarMeter::in_timerText_timeout()
{
    // Releasing the peak changes the number on show, so a repaint is requested here directly.
    mLevels.releasePeak();
    update();
}

void SingleBarMeter::in_timerClip_timeout()
{
    mCore.clipEnded(mLevels.front.bar);
}

void SingleBarMeter::in_mTimerMeter_timeout()
{
    mCore.tick();
}

bool SingleBarMeter::event(QEvent* e)
{
    // Handlers such as resizeEvent run inside the base call, so mCore finds the new layout when it
    // gets the event.
    const bool result = QWidget::event(e);
    if (MeterCore::concerns(e))
        mCore.handled(e);
    return result;
}

void SingleBarMeter::mouseDoubleClickEvent(QMouseEvent* e)
{
    mCore.doubleClick(e);
}

void SingleBarMeter::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = width();
    const float kW = float(w / 100.0);
    const int m = int(mWidthRatio[0] * kW);
    const int bw = int(mWidthRatio[1] * kW);
    const int g = int(mWidthRatio[2] * kW);
    const int sw = int(mWidthRatio[3] * kW);
    if (mSide == ScaleSide::Right) {
        // The margin lies on the bar's outer side and the rounding rest is halved. At width 145
        // the default ratios give 14, 49, 14 and 66, leaving 2, so the bar starts at 15 and the
        // scale at 78.
        const int x = m + (w - sw - g - bw - m) / 2;
        mLevels.place(x, bw, height(), mHeightRatio);
        mScaleRect = QRect(x + bw + g, 0, sw, height());
    } else {
        // The same sums measured from the right edge: at width 145 the bar starts at 81 and the
        // scale at 1, an exact mirror image.
        const int x = w - ((w - sw - g - bw - m) / 2 + bw + m);
        mLevels.place(x, bw, height(), mHeightRatio);
        mScaleRect = QRect(x - sw - g, 0, sw, height());
    }
}

void SingleBarMeter::paintEvent(QPaintEvent* e)
{
    using Rounding = MeterPainter::Rounding;
    const QRegion& dirty = e->region();
    QPainter painter(this);
    mCore.painting(painter);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    MeterPainter::fillBackground(painter, rect(), mBackgroundColor);
    painter.save();
    // Comes before setFont, so the painter gets the font fitted to the present scale width.
    mFontFit.fitToWidth(mFont, QStringLiteral("-60"), mScaleRect.width());
    painter.setFont(mFont);

    const MeterSide& side = mLevels.front;
    const QRect& bar = side.bar.barRect;
    MeterPainter::drawPeak(painter, side.peakRect, side.peak, &dirty);
    if (mSide == ScaleSide::Right) {
        MeterPainter::drawLamp(painter, side.bar, Rounding::Tenth);
        MeterPainter::drawBarBackground(painter, side.bar, Rounding::Tenth);
        // The back level must be drawn first: both levels share one rectangle, and in the other
        // order the translucent one would tint the front level.
        MeterPainter::drawLevel(painter, bar, mLevels.back.shown, -60, 60, Rounding::Tenth, 128);
        MeterPainter::drawLevel(painter, bar, side.bar.shown, -60, 60, Rounding::Tenth);
        MeterPainter::drawScale(painter, bar, mScaleRect, 60, {{bar.x() + bar.width(), 1}}, bar.width() / 4,
                                mTicksHidden, &dirty);
    } else {
        // Not a plain mirror of the branch above: lamp, background and front level have other
        // roundings here, so a change to one side does not carry over to the other.
        MeterPainter::drawLamp(painter, side.bar, Rounding::Third);
        MeterPainter::drawBarBackground(painter, side.bar, Rounding::Quarter);
        MeterPainter::drawLevel(painter, bar, mLevels.back.shown, -60, 60, Rounding::Tenth, 128);
        MeterPainter::drawLevel(painter, bar, side.bar.shown, -60, 60, Rounding::Quarter);
        MeterPainter::drawScale(painter, bar, mScaleRect, 60, {{bar.x(), -1}}, bar.width() / 4, mTicksHidden, &dirty);
    }
    painter.restore();
}
