#include "widgets/gauges/VolumeMeterS1M5.h"

#include "widgets/gauges/MeterPainter.h"

#include <QPainter>

VolumeMeterS1M5::VolumeMeterS1M5(QWidget* parent)
    : QWidget(parent), mOrigin(-90, this, "timerClipOrigin"), mGained(-90, this, "timerClipGained"),
      mCore(this, {&mOrigin, &mGained})
{
    connect(&mOrigin.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipOrigin_timeout()), Qt::UniqueConnection);
    connect(&mGained.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipGained_timeout()), Qt::UniqueConnection);
    connect(&mCore.fallTimer(), SIGNAL(timeout()), this, SLOT(in_mTimerMeter_timeout()), Qt::UniqueConnection);
}

void VolumeMeterS1M5::setLevel(int level, int gain)
{
    mCore.reported(MeterBar::reportWithGain(mOrigin, mGained, level, gain));
}

void VolumeMeterS1M5::setLevelOrigin(int level)
{
    mCore.reported(mOrigin.report(level, -90));
}

void VolumeMeterS1M5::setLevelGained(int level)
{
    mCore.reported(mGained.report(level, -90));
}

void VolumeMeterS1M5::resetLevels()
{
    mOrigin.target = -90;
    mGained.target = -90;
    mCore.reported(true);
}

void VolumeMeterS1M5::setGainedBarHidden(bool hidden)
{
    mGainedBarHidden = hidden;
    update();
}

void VolumeMeterS1M5::setFont(QFont font)
{
    mFont = font;
    update();
}

void VolumeMeterS1M5::setWidthRatio(int scale, int gap1, int originBar, int gap2, int gainedBar)
{
    mWidthRatio = {scale, gap1, originBar, gap2, gainedBar};
    mCore.relayout();
}

void VolumeMeterS1M5::setHeightRatio(int clipLamp, int gap, int bar, int bottom)
{
    mHeightRatio = {clipLamp, gap, bar, bottom};
    mCore.relayout();
}

void VolumeMeterS1M5::setScaleTicksHidden(bool hidden)
{
    mTicksHidden = hidden;
    update();
}

void VolumeMeterS1M5::in_timerClipOrigin_timeout()
{
    mCore.clipEnded(mOrigin);
}

void VolumeMeterS1M5::in_timerClipGained_timeout()
{
    mCore.clipEnded(mGained);
}

void VolumeMeterS1M5::in_mTimerMeter_timeout()
{
    mCore.tick();
}

void VolumeMeterS1M5::mouseDoubleClickEvent(QMouseEvent* e)
{
    mCore.doubleClick(e);
}

void VolumeMeterS1M5::resizeEvent(QResizeEvent* e)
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
    mGained.place(x0, gw, height(), mHeightRatio);
    mOrigin.place(x0 + gw + g2, ow, height(), mHeightRatio);
    mScaleRect = QRect(mOrigin.barRect.x() + ow + g1, 0, sw, height());
}

void VolumeMeterS1M5::paintEvent(QPaintEvent*)
{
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
    MeterPainter::drawScale(painter, origin, mScaleRect, 90, {{origin.x() + origin.width(), 1}}, origin.width() / 2,
                            mTicksHidden);
    painter.restore();
}
