#include "widgets/gauges/VolumeMeterS1M2.h"

#include "widgets/gauges/MeterPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

VolumeMeterS1M2::VolumeMeterS1M2(QWidget* parent)
    : QWidget(parent), mTimerMeter(this), mLeft(this, "timerTextLeft", "timerClipLeft"),
      mRight(this, "timerTextRight", "timerClipRight")
{
    // The fall-back timer ticks every 20 ms while a level is falling and rests otherwise.
    mTimerMeter.setObjectName(QStringLiteral("mTimerMeter"));
    mTimerMeter.setInterval(20);
    connect(&mLeft.textTimer, SIGNAL(timeout()), this, SLOT(in_timerTextLeft_timeout()), Qt::UniqueConnection);
    connect(&mRight.textTimer, SIGNAL(timeout()), this, SLOT(in_timerTextRight_timeout()), Qt::UniqueConnection);
    connect(&mLeft.bar.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipLeft_timeout()), Qt::UniqueConnection);
    connect(&mRight.bar.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipRight_timeout()), Qt::UniqueConnection);
    connect(&mTimerMeter, SIGNAL(timeout()), this, SLOT(in_mTimerMeter_timeout()), Qt::UniqueConnection);
}

void VolumeMeterS1M2::report(MeterSide& side, int level)
{
    if (!side.report(level))
        return;
    if (side.bar.falling())
        MeterBar::wake(mTimerMeter);
    update();
}

void VolumeMeterS1M2::setLevelLeft(int level)
{
    report(mLeft, level);
}

void VolumeMeterS1M2::setLevelRight(int level)
{
    report(mRight, level);
}

void VolumeMeterS1M2::setFont(QFont font)
{
    mFont = font;
    update();
}

void VolumeMeterS1M2::setWidthRatio(int margin, int gap, int bar, int scale)
{
    mWidthRatio = {margin, gap, bar, scale};
    relayout();
}

void VolumeMeterS1M2::setHeightRatio(int peakText, int gap1, int clipLamp, int gap2, int bar, int bottom)
{
    mHeightRatio = {peakText, gap1, clipLamp, gap2, bar, bottom};
    relayout();
}

void VolumeMeterS1M2::setScaleTicksHidden(bool hidden)
{
    mTicksHidden = hidden;
    update();
}

void VolumeMeterS1M2::relayout()
{
    QResizeEvent e(size(), size());
    resizeEvent(&e);
    update();
}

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
    mLeft.bar.clip = false;
    update();
}

void VolumeMeterS1M2::in_timerClipRight_timeout()
{
    mRight.bar.clip = false;
    update();
}

void VolumeMeterS1M2::in_mTimerMeter_timeout()
{
    const bool leftMoved = mLeft.bar.fall();
    const bool rightMoved = mRight.bar.fall();
    if (leftMoved || rightMoved)
        update();
    if (!mLeft.bar.falling() && !mRight.bar.falling())
        mTimerMeter.stop();
}

void VolumeMeterS1M2::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    if (mLeft.bar.clearClipAt(pos) || mRight.bar.clearClipAt(pos))
        update();
}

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

void VolumeMeterS1M2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    MeterPainter::fillBackground(painter, rect(), mBackgroundColor);
    painter.save();
    mFont.setPointSize(mFontFit.pointSizeToWidth(mFont, QStringLiteral("-60"), mScaleRect.width()));
    painter.setFont(mFont);

    MeterPainter::drawPeak(painter, mLeft.peakRect, mLeft.peak);
    MeterPainter::drawPeak(painter, mRight.peakRect, mRight.peak);

    painter.setPen(Qt::NoPen);
    for (const MeterSide* side : {&mLeft, &mRight}) {
        const QRect& lamp = side->bar.lampRect;
        painter.setBrush(MeterPainter::lampColor(side->bar.clip));
        painter.drawRoundedRect(lamp, lamp.height() / 3, lamp.height() / 3);
    }
    for (const MeterSide* side : {&mLeft, &mRight}) {
        const QRect& bar = side->bar.barRect;
        painter.setBrush(MeterPainter::barColor());
        painter.drawRoundedRect(bar, 0.1 * bar.width(), 0.1 * bar.width());
    }
    for (const MeterSide* side : {&mLeft, &mRight}) {
        const QRect& bar = side->bar.barRect;
        QRect level;
        if (MeterPainter::levelRect(bar, side->bar.shown, -60, 60, &level)) {
            painter.setBrush(MeterPainter::verticalGradient(bar, 60));
            painter.drawRoundedRect(level, 0.1 * level.width(), 0.1 * level.width());
        }
    }

    const QRect& leftBar = mLeft.bar.barRect;
    const QRect& rightBar = mRight.bar.barRect;
    MeterPainter::drawScale(painter, leftBar, mScaleRect, 60, {{leftBar.x() + leftBar.width(), 1}, {rightBar.x(), -1}},
                            leftBar.width() / 4, mTicksHidden);
    painter.restore();
}
