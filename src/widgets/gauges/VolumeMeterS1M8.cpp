#include "widgets/gauges/VolumeMeterS1M8.h"

#include "widgets/gauges/MeterPainter.h"

#include <QPainter>

VolumeMeterS1M8::VolumeMeterS1M8(QWidget* parent)
    : QWidget(parent), mLeft(-60, this, "timerClipLeft"), mRight(-60, this, "timerClipRight"),
      mCore(this, {&mLeft, &mRight})
{
    connect(&mLeft.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipLeft_timeout()), Qt::UniqueConnection);
    connect(&mRight.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipRight_timeout()), Qt::UniqueConnection);
    connect(&mCore.fallTimer(), SIGNAL(timeout()), this, SLOT(in_mTimerMeter_timeout()), Qt::UniqueConnection);
}

void VolumeMeterS1M8::setLevelLeft(int level)
{
    mCore.reported(mLeft.report(level, -60));
}

void VolumeMeterS1M8::setLevelRight(int level)
{
    mCore.reported(mRight.report(level, -60));
}

void VolumeMeterS1M8::setFont(QFont font)
{
    mFont = font;
    update();
}

void VolumeMeterS1M8::setWidthRatio(int gap, int bar, int scale)
{
    mWidthRatio = {gap, bar, scale};
    mCore.relayout();
}

void VolumeMeterS1M8::setHeightRatio(int clipLamp, int gap, int bar, int bottom)
{
    mHeightRatio = {clipLamp, gap, bar, bottom};
    mCore.relayout();
}

void VolumeMeterS1M8::setScaleTicksHidden(bool hidden)
{
    mTicksHidden = hidden;
    update();
}

void VolumeMeterS1M8::in_timerClipLeft_timeout()
{
    mCore.clipEnded(mLeft);
}

void VolumeMeterS1M8::in_timerClipRight_timeout()
{
    mCore.clipEnded(mRight);
}

void VolumeMeterS1M8::in_mTimerMeter_timeout()
{
    mCore.tick();
}

void VolumeMeterS1M8::mouseDoubleClickEvent(QMouseEvent* e)
{
    mCore.doubleClick(e);
}

void VolumeMeterS1M8::resizeEvent(QResizeEvent* e)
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

void VolumeMeterS1M8::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    MeterPainter::fillBackground(painter, rect(), mBackgroundColor);
    painter.save();
    mFontFit.fitToWidth(mFont, QStringLiteral("-60"), mScaleRect.width());
    painter.setFont(mFont);

    MeterPainter::drawBars(painter, {&mLeft, &mRight}, -60, 60, MeterPainter::Rounding::Third);

    const QRect& left = mLeft.barRect;
    MeterPainter::drawScale(painter, left, mScaleRect, 60, {{left.x() + left.width(), 1}, {mRight.barRect.x(), -1}},
                            left.width() / 2, mTicksHidden);
    painter.restore();
}
