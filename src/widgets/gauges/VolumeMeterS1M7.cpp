#include "widgets/gauges/VolumeMeterS1M7.h"

#include "widgets/gauges/MeterPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

VolumeMeterS1M7::VolumeMeterS1M7(QWidget* parent)
    : QWidget(parent), mTimerMeter(this), mLeft(-90, this, "timerClipLeft"), mRight(-90, this, "timerClipRight")
{
    // The fall-back timer ticks every 20 ms while a level is falling and rests otherwise.
    mTimerMeter.setObjectName(QStringLiteral("mTimerMeter"));
    mTimerMeter.setInterval(20);
    connect(&mLeft.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipLeft_timeout()), Qt::UniqueConnection);
    connect(&mRight.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipRight_timeout()), Qt::UniqueConnection);
    connect(&mTimerMeter, SIGNAL(timeout()), this, SLOT(in_mTimerMeter_timeout()), Qt::UniqueConnection);
}

void VolumeMeterS1M7::reported(bool accepted)
{
    if (!accepted)
        return;
    if (mLeft.falling() || mRight.falling())
        MeterBar::wake(mTimerMeter);
    update();
}

void VolumeMeterS1M7::setLevelLeft(int level)
{
    reported(mLeft.report(level, -90));
}

void VolumeMeterS1M7::setLevelRight(int level)
{
    reported(mRight.report(level, -90));
}

void VolumeMeterS1M7::setBackgroundColor(QColor color)
{
    mBackgroundColor = color;
    update();
}

void VolumeMeterS1M7::setWidthRatio(int gap, int bar, int scale)
{
    mWidthRatio = {gap, bar, scale};
    relayout();
}

void VolumeMeterS1M7::setHeightRatio(int clipLamp, int gap, int bar, int bottom)
{
    mHeightRatio = {clipLamp, gap, bar, bottom};
    relayout();
}

void VolumeMeterS1M7::setScaleTicksHidden(bool hidden)
{
    mTicksHidden = hidden;
    update();
}

void VolumeMeterS1M7::relayout()
{
    QResizeEvent e(size(), size());
    resizeEvent(&e);
    update();
}

void VolumeMeterS1M7::in_timerClipLeft_timeout()
{
    mLeft.clip = false;
    update();
}

void VolumeMeterS1M7::in_timerClipRight_timeout()
{
    mRight.clip = false;
    update();
}

void VolumeMeterS1M7::in_mTimerMeter_timeout()
{
    const bool leftMoved = mLeft.fall();
    const bool rightMoved = mRight.fall();
    if (leftMoved || rightMoved)
        update();
    if (!mLeft.falling() && !mRight.falling())
        mTimerMeter.stop();
}

void VolumeMeterS1M7::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    if (mLeft.clearClipAt(pos) || mRight.clearClipAt(pos))
        update();
}

void VolumeMeterS1M7::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = width();
    const float kW = float(w / 100.0);
    const int g = int(mWidthRatio[0] * kW);
    const int bw = int(mWidthRatio[1] * kW);
    const int sw = int(mWidthRatio[2] * kW);
    const int x0 = (w - 2 * bw - 2 * g - sw) / 2;
    mLeft.place(x0, bw, height(), mHeightRatio);
    mScaleRect = QRect(x0 + bw + g, 0, sw, height());
    mRight.place(mScaleRect.x() + sw + g, bw, height(), mHeightRatio);
}

void VolumeMeterS1M7::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    MeterPainter::fillBackground(painter, rect(), mBackgroundColor);
    painter.save();
    mFont.setPointSize(mFontFit.pointSizeToWidth(mFont, QStringLiteral("-90"), mScaleRect.width()));
    painter.setFont(mFont);

    painter.setPen(Qt::NoPen);
    for (const MeterBar* bar : {&mLeft, &mRight}) {
        painter.setBrush(MeterPainter::lampColor(bar->clip));
        painter.drawRoundedRect(bar->lampRect, 0.1 * bar->lampRect.height(), 0.1 * bar->lampRect.height());
    }
    for (const MeterBar* bar : {&mLeft, &mRight}) {
        painter.setBrush(MeterPainter::barColor());
        painter.drawRoundedRect(bar->barRect, 0.1 * bar->barRect.width(), 0.1 * bar->barRect.width());
    }
    for (const MeterBar* bar : {&mLeft, &mRight}) {
        QRect level;
        if (MeterPainter::levelRect(bar->barRect, bar->shown, -90, 90, &level)) {
            painter.setBrush(MeterPainter::verticalGradient(bar->barRect, 90));
            painter.drawRoundedRect(level, 0.1 * level.width(), 0.1 * level.width());
        }
    }

    const QRect& left = mLeft.barRect;
    MeterPainter::drawScale(painter, left, mScaleRect, 90, {{left.x() + left.width(), 1}, {mRight.barRect.x(), -1}},
                            left.width() / 2, mTicksHidden);
    painter.restore();
}
