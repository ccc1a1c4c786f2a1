#include "widgets/gauges/VolumeMeterS1M1.h"

#include "widgets/gauges/MeterPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

VolumeMeterS1M1::VolumeMeterS1M1(QWidget* parent)
    : QWidget(parent), mTimerMeter(this), mLevels(this, "timerText", "timerClip")
{
    // The fall-back timer ticks every 20 ms while a level is falling and rests otherwise.
    mTimerMeter.setObjectName(QStringLiteral("mTimerMeter"));
    mTimerMeter.setInterval(20);
    connect(&mLevels.front.textTimer, SIGNAL(timeout()), this, SLOT(in_timerText_timeout()), Qt::UniqueConnection);
    connect(&mLevels.front.bar.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClip_timeout()), Qt::UniqueConnection);
    connect(&mTimerMeter, SIGNAL(timeout()), this, SLOT(in_mTimerMeter_timeout()), Qt::UniqueConnection);
}

void VolumeMeterS1M1::setLevelLeft(int level)
{
    if (!mLevels.setFront(level))
        return;
    if (mLevels.falling())
        MeterBar::wake(mTimerMeter);
    update();
}

void VolumeMeterS1M1::setLevelRight(int level)
{
    if (!mLevels.setBack(level))
        return;
    if (mLevels.falling())
        MeterBar::wake(mTimerMeter);
    update();
}

void VolumeMeterS1M1::setFont(QFont font)
{
    mFont = font;
    update();
}

void VolumeMeterS1M1::setBackgroundColor(QColor color)
{
    mBackgroundColor = color;
    update();
}

void VolumeMeterS1M1::setWidthRatio(int margin, int bar, int gap, int scale)
{
    mWidthRatio = {margin, bar, gap, scale};
    relayout();
}

void VolumeMeterS1M1::setHeightRatio(int peakText, int gap1, int clipLamp, int gap2, int bar, int bottom)
{
    mHeightRatio = {peakText, gap1, clipLamp, gap2, bar, bottom};
    relayout();
}

void VolumeMeterS1M1::setScaleTicksHidden(bool hidden)
{
    mTicksHidden = hidden;
    update();
}

void VolumeMeterS1M1::relayout()
{
    QResizeEvent e(size(), size());
    resizeEvent(&e);
    update();
}

void VolumeMeterS1M1::in_timerText_timeout()
{
    mLevels.releasePeak();
    update();
}

void VolumeMeterS1M1::in_timerClip_timeout()
{
    mLevels.front.bar.clip = false;
    update();
}

void VolumeMeterS1M1::in_mTimerMeter_timeout()
{
    if (mLevels.fall())
        update();
    if (!mLevels.falling())
        mTimerMeter.stop();
}

void VolumeMeterS1M1::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && mLevels.front.bar.clearClipAt(e->position().toPoint()))
        update();
}

void VolumeMeterS1M1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = width();
    const float kW = float(w / 100.0);
    const int m = int(mWidthRatio[0] * kW);
    const int bw = int(mWidthRatio[1] * kW);
    const int g = int(mWidthRatio[2] * kW);
    const int sw = int(mWidthRatio[3] * kW);
    const int x = m + (w - sw - g - bw - m) / 2;
    mLevels.front.place(x, bw, height(), mHeightRatio);
    mScaleRect = QRect(x + bw + g, 0, sw, height());
}

void VolumeMeterS1M1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    MeterPainter::fillBackground(painter, rect(), mBackgroundColor);
    painter.save();
    mFont.setPointSize(mFontFit.pointSizeToWidth(mFont, QStringLiteral("-60"), mScaleRect.width()));
    painter.setFont(mFont);

    const MeterSide& side = mLevels.front;
    const QRect& bar = side.bar.barRect;
    MeterPainter::drawPeak(painter, side.peakRect, side.peak);

    painter.setPen(Qt::NoPen);
    painter.setBrush(MeterPainter::lampColor(side.bar.clip));
    const QRect& lamp = side.bar.lampRect;
    painter.drawRoundedRect(lamp, 0.1 * lamp.height(), 0.1 * lamp.height());
    painter.setBrush(MeterPainter::barColor());
    painter.drawRoundedRect(bar, 0.1 * bar.width(), 0.1 * bar.width());

    QRect level;
    if (MeterPainter::levelRect(bar, mLevels.backShown, -60, 60, &level)) {
        painter.setBrush(MeterPainter::verticalGradient(bar, 60, 128));
        painter.drawRoundedRect(level, 0.1 * level.width(), 0.1 * level.width());
    }
    if (MeterPainter::levelRect(bar, side.bar.shown, -60, 60, &level)) {
        painter.setBrush(MeterPainter::verticalGradient(bar, 60));
        painter.drawRoundedRect(level, 0.1 * level.width(), 0.1 * level.width());
    }

    MeterPainter::drawScale(painter, bar, mScaleRect, 60, {{bar.x() + bar.width(), 1}}, bar.width() / 4, mTicksHidden);
    painter.restore();
}
