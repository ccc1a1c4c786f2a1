/*
 * Runs four bars, an origin and a gained one per side, through a single MeterCore. A report
 * carries level and gain together, and MeterBar::reportWithGain handles both bars of the side in
 * one call before mCore is notified. Each bar has its own clip timer and slot, while one fall
 * timer drives mCore.tick for the whole meter. The rectangles are set in resizeEvent, mirrored
 * about the scale, and read by paintEvent.
 */
#include "widgets/gauges/VolumeMeterS1M3.h"

#include "widgets/gauges/MeterPainter.h"

#include <QPaintEvent>
#include <QPainter>

// The four bars are declared before mCore, which holds pointers to them, so they exist before it
// and outlive it.
VolumeMeterS1M3::VolumeMeterS1M3(QWidget* parent)
    : QWidget(parent), mLeftOrigin(-90, this, "timerClipLeftOrigin"), mLeftGained(-90, this, "timerClipLeftGained"),
      mRightOrigin(-90, this, "timerClipRightOrigin"), mRightGained(-90, this, "timerClipRightGained"),
      mCore(this, {&mLeftOrigin, &mLeftGained, &mRightOrigin, &mRightGained})
{
    mCore.backgroundChanged(mBackgroundColor);
    // The same floor of -90 stands in the bars' construction, in resetSide and in paintEvent;
    // these places must change together.
    mCore.setLevelScale(-90, 90);
    connect(&mLeftOrigin.clipTimer, &QTimer::timeout, this, &VolumeMeterS1M3::in_timerClipLeftOrigin_timeout,
            Qt::UniqueConnection);
    connect(&mLeftGained.clipTimer, &QTimer::timeout, this, &VolumeMeterS1M3::in_timerClipLeftGained_timeout,
            Qt::UniqueConnection);
    connect(&mRightOrigin.clipTimer, &QTimer::timeout, this, &VolumeMeterS1M3::in_timerClipRightOrigin_timeout,
            Qt::UniqueConnection);
    connect(&mRightGained.clipTimer, &QTimer::timeout, this, &VolumeMeterS1M3::in_timerClipRightGained_timeout,
            Qt::UniqueConnection);
    connect(&mCore.fallTimer(), &QTimer::timeout, this, &VolumeMeterS1M3::in_mTimerMeter_timeout, Qt::UniqueConnection);
}

void VolumeMeterS1M3::setLevelLeft(int level, int gain)
{
    mCore.reported(MeterBar::reportWithGain(mLeftOrigin, mLeftGained, level, gain));
}

void VolumeMeterS1M3::setLevelRight(int level, int gain)
{
    mCore.reported(MeterBar::reportWithGain(mRightOrigin, mRightGained, level, gain));
}

// Only the targets move to the floor. The shown level and the clip state are not touched here, and
// mCore is notified as it is after a level report.
void VolumeMeterS1M3::resetSide(MeterBar& origin, MeterBar& gained)
{
    origin.target = -90;
    gained.target = -90;
    mCore.reported(true);
}

void VolumeMeterS1M3::resetLevelsLeft()
{
    resetSide(mLeftOrigin, mLeftGained);
}

void VolumeMeterS1M3::resetLevelsRight()
{
    resetSide(mRightOrigin, mRightGained);
}

void VolumeMeterS1M3::setFont(QFont font)
{
    mFont = font;
    update();
}

void VolumeMeterS1M3::setBackgroundColor(QColor color)
{
    mBackgroundColor = color;
    // mCore is told as well as the member being set, just as in the constructor, so both hold to
    // the same colour.
    mCore.backgroundChanged(color);
    update();
}

void VolumeMeterS1M3::setWidthRatio(int gapOriginGained, int gapGainedScale, int originBar, int gainedBar, int scale)
{
    mWidthRatio = {gapOriginGained, gapGainedScale, originBar, gainedBar, scale};
    // The ratios are only read in resizeEvent, so update() alone would redraw the old rectangles.
    mCore.relayout();
}

void VolumeMeterS1M3::setHeightRatio(int clipLamp, int gap, int bar, int bottom)
{
    mHeightRatio = {clipLamp, gap, bar, bottom};
    mCore.relayout();
}

void VolumeMeterS1M3::setScaleTicksHidden(bool hidden)
{
    mTicksHidden = hidden;
    update();
}

void VolumeMeterS1M3::in_timerClipLeftOrigin_timeout()
{
    mCore.clipEnded(mLeftOrigin);
}

void VolumeMeterS1M3::in_timerClipLeftGained_timeout()
{
    mCore.clipEnded(mLeftGained);
}

void VolumeMeterS1M3::in_timerClipRightOrigin_timeout()
{
    mCore.clipEnded(mRightOrigin);
}

void VolumeMeterS1M3::in_timerClipRightGained_timeout()
{
    mCore.clipEnded(mRightGained);
}

void VolumeMeterS1M3::in_mTimerMeter_timeout()
{
    mCore.tick();
}

// mCore sees an event after QWidget has dispatched it, so the bars are already placed when a
// resize reaches it.
bool VolumeMeterS1M3::event(QEvent* e)
{
    const bool result = QWidget::event(e);
    if (MeterCore::concerns(e))
        mCore.handled(e);
    return result;
}

void VolumeMeterS1M3::mouseDoubleClickEvent(QMouseEvent* e)
{
    mCore.doubleClick(e);
}

// Lays out origin, gained, scale, gained, origin, with each width cut to whole pixels and the
// remainder halved in x0. With the default ratios and 120 pixels, a is 8, b 9, ow 14, gw 9 and sw
// 36, together 116, so x0 is 2. The bars then start at 2, 24, 87 and 104 and the scale at 42.
void VolumeMeterS1M3::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = width();
    const int h = height();
    const float kW = float(w / 100.0);
    const int a = int(mWidthRatio[0] * kW);
    const int b = int(mWidthRatio[1] * kW);
    const int ow = int(mWidthRatio[2] * kW);
    const int gw = int(mWidthRatio[3] * kW);
    const int sw = int(mWidthRatio[4] * kW);
    const int x0 = (w - 2 * (a + b + ow + gw) - sw) / 2;
    mLeftOrigin.place(x0, ow, h, mHeightRatio);
    mLeftGained.place(x0 + ow + a, gw, h, mHeightRatio);
    // The scale is placed from the left gained bar and the right origin bar from the right gained
    // one, so those bars must be placed first.
    mScaleRect = QRect(mLeftGained.barRect.x() + gw + b, 0, sw, h);
    mRightGained.place(mScaleRect.x() + sw + b, gw, h, mHeightRatio);
    mRightOrigin.place(mRightGained.barRect.x() + gw + a, ow, h, mHeightRatio);
}

void VolumeMeterS1M3::paintEvent(QPaintEvent* e)
{
    const QRegion& dirty = e->region();
    QPainter painter(this);
    mCore.painting(painter);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    MeterPainter::fillBackground(painter, rect(), mBackgroundColor);
    painter.save();
    // "-90" is the lowest mark and serves as the sample text for the width of the scale column.
    mFontFit.fitToWidth(mFont, QStringLiteral("-90"), mScaleRect.width());
    painter.setFont(mFont);

    MeterPainter::drawBars(painter, {&mLeftOrigin, &mLeftGained, &mRightOrigin, &mRightGained}, -90, 90,
                           MeterPainter::Rounding::Third);

    const QRect& leftGained = mLeftGained.barRect;
    // Ticks belong to the two gained bars, which are the neighbours of the scale, and point
    // inwards from their facing edges. The origin bars have none.
    MeterPainter::drawScale(painter, leftGained, mScaleRect, 90,
                            {{leftGained.x() + leftGained.width(), 1}, {mRightGained.barRect.x(), -1}},
                            leftGained.width() / 2, mTicksHidden, &dirty);
    painter.restore();
}
