/*
 * Joins two MeterSide objects and one MeterCore into a stereo meter. A level goes to its side's
 * report, whose result is passed to mCore.reported; the timers come back through the slots, which
 * update a peak, end a clip or let mCore tick. resizeEvent computes the rectangles that paintEvent
 * draws from, so a changed ratio has to go through a relayout and not just a repaint.
 */
#include "widgets/gauges/VolumeMeterS1M2.h"

#include "widgets/gauges/MeterPainter.h"

#include <QPaintEvent>
#include <QPainter>

// mCore receives pointers into both sides, so mLeft and mRight must stay declared before it: they
// are then built earlier and destroyed later.
VolumeMeterS1M2::VolumeMeterS1M2(QWidget* parent)
    : QWidget(parent), mLeft(this, "timerTextLeft", "timerClipLeft"), mRight(this, "timerTextRight", "timerClipRight"),
      mCore(this, {&mLeft.bar, &mRight.bar}, {&mLeft.peak, &mRight.peak})
{
    mCore.backgroundChanged(mBackgroundColor);
    // The floor and span must agree with the -60 and 60 that paintEvent gives to drawLevel and
    // drawScale.
    mCore.setLevelScale(-60, 60);
    // Index 0 is the left side, matching the order of the peak pointers handed to mCore above.
    mCore.setPeakArea(
        [this](std::size_t i) { return MeterPainter::peakArea((i == 0 ? mLeft : mRight).peakRect, mFont, *this); });
    connect(&mLeft.textTimer, &QTimer::timeout, this, &VolumeMeterS1M2::in_timerTextLeft_timeout, Qt::UniqueConnection);
    connect(&mRight.textTimer, &QTimer::timeout, this, &VolumeMeterS1M2::in_timerTextRight_timeout,
            Qt::UniqueConnection);
    connect(&mLeft.bar.clipTimer, &QTimer::timeout, this, &VolumeMeterS1M2::in_timerClipLeft_timeout,
            Qt::UniqueConnection);
    connect(&mRight.bar.clipTimer, &QTimer::timeout, this, &VolumeMeterS1M2::in_timerClipRight_timeout,
            Qt::UniqueConnection);
    connect(&mCore.fallTimer(), &QTimer::timeout, this, &VolumeMeterS1M2::in_mTimerMeter_timeout, Qt::UniqueConnection);
}

void VolumeMeterS1M2::setLevelLeft(int level)
{
    mCore.reported(mLeft.report(level));
}

void VolumeMeterS1M2::setLevelRight(int level)
{
    mCore.reported(mRight.report(level));
}

void VolumeMeterS1M2::setFont(QFont font)
{
    mFont = font;
    update();
}

void VolumeMeterS1M2::setWidthRatio(int margin, int gap, int bar, int scale)
{
    mWidthRatio = {margin, gap, bar, scale};
    mCore.relayout();
}

void VolumeMeterS1M2::setHeightRatio(int peakText, int gap1, int clipLamp, int gap2, int bar, int bottom)
{
    mHeightRatio = {peakText, gap1, clipLamp, gap2, bar, bottom};
    mCore.relayout();
}

void VolumeMeterS1M2::setScaleTicksHidden(bool hidden)
{
    mTicksHidden = hidden;
    update();
}

// When the hold time ends, the peak number drops to the level the bar shows at that moment.
void VolumeMeterS1M2::in_timerTextLeft_timeout()
{
    mLeft.peak = mLeft.bar.shown;
    update();
}

void VolumeMeterS1M2::in_timerTextRight_timeout()
{
    mRight.peak = mRight.bar.shown;
    update();
}

void VolumeMeterS1M2::in_timerClipLeft_timeout()
{
    mCore.clipEnded(mLeft.bar);
}

void VolumeMeterS1M2::in_timerClipRight_timeout()
{
    mCore.clipEnded(mRight.bar);
}

void VolumeMeterS1M2::in_mTimerMeter_timeout()
{
    mCore.tick();
}

// The base class goes first, so resizeEvent has already placed the rectangles when mCore is told
// of a resize.
bool VolumeMeterS1M2::event(QEvent* e)
{
    const bool result = QWidget::event(e);
    if (MeterCore::concerns(e))
        mCore.handled(e);
    return result;
}

void VolumeMeterS1M2::mouseDoubleClickEvent(QMouseEvent* e)
{
    mCore.doubleClick(e);
}

// Ratios are percentages of the width, cut to whole pixels, and what the cuts leave over is split
// to centre the group. With the default ratios and 90 pixels, m is 4, g 14, bw 16 and sw 19, which
// uses 87; half of the remaining 3 is 1, so the left bar starts at 5, the scale at 35 and the
// right bar at 68.
void VolumeMeterS1M2::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = width();
    const float kW = float(w / 100.0);
    const int m = int(mWidthRatio[0] * kW);
    const int g = int(mWidthRatio[1] * kW);
    const int bw = int(mWidthRatio[2] * kW);
    const int sw = int(mWidthRatio[3] * kW);
    const int left = m + (w - 2 * m - 2 * bw - 2 * g - sw) / 2;
    mLeft.place(left, bw, height(), mHeightRatio);
    mScaleRect = QRect(left + bw + g, 0, sw, height());
    mRight.place(mScaleRect.x() + sw + g, bw, height(), mHeightRatio);
}

void VolumeMeterS1M2::paintEvent(QPaintEvent* e)
{
    const QRegion& dirty = e->region();
    QPainter painter(this);
    mCore.painting(painter);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    MeterPainter::fillBackground(painter, rect(), mBackgroundColor);
    painter.save();
    // The lowest mark serves as the sample for fitting the text to the scale column. The peak
    // numbers and the scale are drawn with the same font.
    mFontFit.fitToWidth(mFont, QStringLiteral("-60"), mScaleRect.width());
    painter.setFont(mFont);

    MeterPainter::drawPeak(painter, mLeft.peakRect, mLeft.peak, &dirty);
    MeterPainter::drawPeak(painter, mRight.peakRect, mRight.peak, &dirty);

    using Rounding = MeterPainter::Rounding;
    for (const MeterSide* side : {&mLeft, &mRight})
        MeterPainter::drawLamp(painter, side->bar, Rounding::Third);
    for (const MeterSide* side : {&mLeft, &mRight})
        MeterPainter::drawBarBackground(painter, side->bar, Rounding::Tenth);
    // Levels come after the bar backgrounds, which would otherwise cover them.
    for (const MeterSide* side : {&mLeft, &mRight})
        MeterPainter::drawLevel(painter, side->bar.barRect, side->bar.shown, -60, 60, Rounding::Tenth);

    const QRect& leftBar = mLeft.bar.barRect;
    const QRect& rightBar = mRight.bar.barRect;
    // Ticks start at the inner edges of the bars and run towards the scale, 1 being rightwards and
    // -1 leftwards. The edge is x plus width because QRect::right() lies one pixel short of it.
    MeterPainter::drawScale(painter, leftBar, mScaleRect, 60, {{leftBar.x() + leftBar.width(), 1}, {rightBar.x(), -1}},
                            leftBar.width() / 4, mTicksHidden, &dirty);
    painter.restore();
}
