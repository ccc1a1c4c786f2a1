#include "widgets/gauges/OriginGainedMeter.h"

#include "widgets/gauges/MeterPainter.h"

#include <QPaintEvent>
#include <QPainter>

OriginGainedMeter::OriginGainedMeter(ScaleSide side, QWidget* parent)
    : QWidget(parent), mSide(side), mOrigin(-90, this, "timerClipOrigin"), mGained(-90, this, "timerClipGained"),
      mCore(this, {&mOrigin, &mGained})
{
    mCore.backgroundChanged(mBackgroundColor);
    connect(&mOrigin.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipOrigin_timeout()), Qt::UniqueConnection);
    connect(&mGained.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipGained_timeout()), Qt::UniqueConnection);
    connect(&mCore.fallTimer(), SIGNAL(timeout()), this, SLOT(in_mTimerMeter_timeout()), Qt::UniqueConnection);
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
    mOrigin.target = -90;
    mGained.target = -90;
    mCore.reported(true);
}

void OriginGainedMeter::setGainedBarHidden(bool hidden)
{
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
    const int x0 = (w - sw - g1 - ow - g2 - gw) / 2;
    if (mSide == ScaleSide::Left) {
        mScaleRect = QRect(x0, 0, sw, height());
        mOrigin.place(x0 + sw + g1, ow, height(), mHeightRatio);
        mGained.place(mOrigin.barRect.x() + ow + g2, gw, height(), mHeightRatio);
    } else {
        mGained.place(x0, gw, height(), mHeightRatio);
        mOrigin.place(x0 + gw + g2, ow, height(), mHeightRatio);
        mScaleRect = QRect(mOrigin.barRect.x() + ow + g1, 0, sw, height());
    }
}

void OriginGainedMeter::paintEvent(QPaintEvent* e)
{
    const QRegion& dirty = e->region();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    MeterPainter::fillBackground(painter, rect(), mBackgroundColor);
    painter.save();
    mFontFit.fitToWidth(mFont, QStringLiteral("-90"), mScaleRect.width());
    painter.setFont(mFont);

    QList<const MeterBar*> bars{&mOrigin};
    if (!mGainedBarHidden)
        bars << &mGained;
    MeterPainter::drawBars(painter, bars, -90, 90, MeterPainter::Rounding::Third);

    const QRect& origin = mOrigin.barRect;
    if (mSide == ScaleSide::Left)
        MeterPainter::drawScale(painter, origin, mScaleRect, 90, {{origin.x(), -1}}, origin.width() / 2, mTicksHidden, &dirty);
    else
        MeterPainter::drawScale(painter, origin, mScaleRect, 90, {{origin.x() + origin.width(), 1}}, origin.width() / 2,
                                mTicksHidden, &dirty);
    painter.restore();
}
