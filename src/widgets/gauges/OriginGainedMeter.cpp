/*
 * Paints an origin bar and a gained bar beside a dB scale and keeps them moving. A report goes
 * into one or both bars, and whether it was taken is handed to mCore, whose fall timer comes back
 * through a slot here, as do the bars' clip timers. resizeEvent turns the stored ratios into
 * rectangles, and paintEvent reads them. Painting tries to reuse a backdrop with the still parts
 * and then adds only lamps, levels and tick lines; without one it draws everything directly.
 */
#include "widgets/gauges/OriginGainedMeter.h"

#include "widgets/gauges/MeterPainter.h"

#include <QPaintEvent>
#include <QPainter>

// Both bars are declared before mCore, so they are complete when it receives their addresses and
// are destroyed after it. Keep that order in the header.
OriginGainedMeter::OriginGainedMeter(ScaleSide side, QWidget* parent)
    : QWidget(parent), mSide(side), mOrigin(-90, this, "timerClipOrigin"), mGained(-90, this, "timerClipGained"),
      mCore(this, {&mOrigin, &mGained})
{
    mCore.backgroundChanged(mBackgroundColor);
    mCore.setLevelScale(-90, 90);
    connect(&mOrigin.clipTimer, &QTimer::timeout, this, &OriginGainedMeter::in_timerClipOrigin_timeout,
            Qt::UniqueConnection);
    connect(&mGained.clipTimer, &QTimer::timeout, this, &OriginGainedMeter::in_timerClipGained_timeout,
            Qt::UniqueConnection);
    connect(&mCore.fallTimer(), &QTimer::timeout, this, &OriginGainedMeter::in_mTimerMeter_timeout,
            Qt::UniqueConnection);
}

void OriginGainedMeter::setLevel(int level, int gain)
{
    mCore.reported(MeterBar::reportWithGain(mOrigin, mGained, level, gain));
}

void OriginGainedMeter::setLevelOrigin(int level)
{
    mCore.reported(mOrigin.report(level, -90));
}

void OriginGainedMeter::setLevelGained(int level)
{
    mCore.reported(mGained.report(level, -90));
}

void OriginGainedMeter::resetLevels()
{
    // Only the targets move. The shown levels stay as they are here, and mCore is told as if a
    // report had been accepted, so the drop is left to it.
    mOrigin.target = -90;
    mGained.target = -90;
    mCore.reported(true);
}

void OriginGainedMeter::setGainedBarHidden(bool hidden)
{
    // Affects painting only: the hidden bar still takes reports, and resizeEvent still reserves
    // its width, so the other bar does not shift.
    mGainedBarHidden = hidden;
    update();
}

void OriginGainedMeter::setFont(QFont font)
{
    mFont = font;
    update();
}

void OriginGainedMeter::setWidthRatio(int scale, int gap1, int originBar, int gap2, int gainedBar)
{
    mWidthRatio = {scale, gap1, originBar, gap2, gainedBar};
    mCore.relayout();
}

void OriginGainedMeter::setHeightRatio(int clipLamp, int gap, int bar, int bottom)
{
    mHeightRatio = {clipLamp, gap, bar, bottom};
    mCore.relayout();
}

void OriginGainedMeter::setScaleTicksHidden(bool hidden)
{
    mTicksHidden = hidden;
    update();
}

void OriginGainedMeter::in_timerClipOrigin_timeout()
{
    mCore.clipEnded(mOrigin);
}

void OriginGainedMeter::in_timerClipGained_timeout()
{
    mCore.clipEnded(mGained);
}

void OriginGainedMeter::in_mTimerMeter_timeout()
{
    mCore.tick();
}

bool OriginGainedMeter::event(QEvent* e)
{
    // The base class goes first because it dispatches to handlers such as resizeEvent; mCore then
    // sees the event with the rectangles already renewed. Its handling does not alter the result
    // returned.
    const bool result = QWidget::event(e);
    if (MeterCore::concerns(e))
        mCore.handled(e);
    return result;
}

void OriginGainedMeter::mouseDoubleClickEvent(QMouseEvent* e)
{
    mCore.doubleClick(e);
}

void OriginGainedMeter::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = width();
    const float kW = float(w / 100.0);
    const int sw = int(mWidthRatio[0] * kW);
    const int g1 = int(mWidthRatio[1] * kW);
    const int ow = int(mWidthRatio[2] * kW);
    const int g2 = int(mWidthRatio[3] * kW);
    const int gw = int(mWidthRatio[4] * kW);
    // Each part is cut to whole pixels and the remainder is halved to centre the group. At width
    // 145 the default ratios give 72, 8, 29, 17 and 17, together 143, so x0 is 1. With the scale
    // on the left, the origin bar starts at 81 and the gained bar at 127.
    const int x0 = (w - sw - g1 - ow - g2 - gw) / 2;
    if (mSide == ScaleSide::Left) {
        mScaleRect = QRect(x0, 0, sw, height());
        mOrigin.place(x0 + sw + g1, ow, height(), mHeightRatio);
        mGained.place(mOrigin.barRect.x() + ow + g2, gw, height(), mHeightRatio);
    } else {
        // Mirrored order, built from the left again: at width 145 the gained bar starts at 1, the
        // origin bar at 35 and the scale at 72.
        mGained.place(x0, gw, height(), mHeightRatio);
        mOrigin.place(x0 + gw + g2, ow, height(), mHeightRatio);
        mScaleRect = QRect(mOrigin.barRect.x() + ow + g1, 0, sw, height());
    }
}

void OriginGainedMeter::paintEvent(QPaintEvent* e)
{
    const QRegion& dirty = e->region();
    QPainter painter(this);
    mCore.painting(painter);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Has to precede the building of look and both setFont calls, which take mFont as it is then.
    mFontFit.fitToWidth(mFont, QStringLiteral("-90"), mScaleRect.width());

    QList<const MeterBar*> bars{&mOrigin};
    if (!mGainedBarHidden)
        bars << &mGained;
    const QRect& origin = mOrigin.barRect;
    // The ticks belong to the origin bar's edge that faces the scale: the left edge with direction
    // -1, or the right edge with direction 1. x() + width() is one pixel past QRect::right().
    const QList<MeterPainter::TickEdge> edges{mSide == ScaleSide::Left ? MeterPainter::TickEdge{origin.x(), -1}
                                                                       : MeterPainter::TickEdge{origin.x() + origin.width(), 1}};
    using Rounding = MeterPainter::Rounding;
    // The still part lies beneath the lamps and levels, which touch neither the labels nor
    // one another. The tick lines reach into a bar's edge: there they are drawn over the
    // level, as a whole paint would, and everywhere else with the still part.
    const MeterBackdrop::Look look{mFont,
                                   mBackgroundColor,
                                   mTicksHidden,
                                   mGainedBarHidden,
                                   {mScaleRect, mOrigin.barRect, mOrigin.lampRect, mGained.barRect, mGained.lampRect}};
    const QRegion barArea = QRegion(mOrigin.barRect) + mGained.barRect;
    const bool kept = mBackdrop.paint(painter, *this, dirty, look, [&](QPainter& p) {
        MeterPainter::fillBackground(p, rect(), mBackgroundColor);
        p.setFont(mFont);
        for (const MeterBar* bar : bars)
            MeterPainter::drawBarBackground(p, *bar, Rounding::Third);
        // Set only after the bar backgrounds are drawn, since this clip shuts out the bar area and
        // would suppress them.
        p.setClipRegion(QRegion(rect()) - barArea);
        MeterPainter::drawScale(p, origin, mScaleRect, 90, edges, origin.width() / 2, mTicksHidden);
    });
    if (kept) {
        for (const MeterBar* bar : bars)
            MeterPainter::drawLamp(painter, *bar, Rounding::Third);
        // Levels come after the backdrop's bar backgrounds and before the tick lines, which must
        // stay visible on top of them.
        for (const MeterBar* bar : bars)
            MeterPainter::drawLevel(painter, bar->barRect, bar->shown, -90, 90, Rounding::Third);
        painter.setClipRegion(barArea);
        MeterPainter::drawScale(painter, origin, mScaleRect, 90, edges, origin.width() / 2, mTicksHidden, nullptr,
                                MeterPainter::TickLines);
        return;
    }

    // No backdrop could be used, so this one pass paints it all. The scale still comes last, which
    // keeps its tick lines above the levels, as in the branch above.
    MeterPainter::fillBackground(painter, rect(), mBackgroundColor);
    painter.save();
    painter.setFont(mFont);
    MeterPainter::drawBars(painter, bars, -90, 90, Rounding::Third);
    MeterPainter::drawScale(painter, origin, mScaleRect, 90, edges, origin.width() / 2, mTicksHidden, &dirty);
    painter.restore();
}
