#include "widgets/gauges/VolumeMeterS1M5.h"

#include "widgets/gauges/MeterPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

VolumeMeterS1M5::VolumeMeterS1M5(QWidget* parent)
    : QWidget(parent), mTimerMeter(this), mOrigin(-90, this, "timerClipOrigin"), mGained(-90, this, "timerClipGained")
{
    // The fall-back timer ticks every 20 ms while a level is falling and rests otherwise.
    mTimerMeter.setObjectName(QStringLiteral("mTimerMeter"));
    mTimerMeter.setInterval(20);
    connect(&mOrigin.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipOrigin_timeout()), Qt::UniqueConnection);
    connect(&mGained.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipGained_timeout()), Qt::UniqueConnection);
    connect(&mTimerMeter, SIGNAL(timeout()), this, SLOT(in_mTimerMeter_timeout()), Qt::UniqueConnection);
}

void VolumeMeterS1M5::reported(bool accepted)
{
    if (!accepted)
        return;
    if (mOrigin.falling() || mGained.falling())
        MeterBar::wake(mTimerMeter);
    update();
}

void VolumeMeterS1M5::setLevel(int level, int gain)
{
    reported(MeterBar::reportWithGain(mOrigin, mGained, level, gain));
}

void VolumeMeterS1M5::setLevelOrigin(int level)
{
    reported(mOrigin.report(level, -90));
}

void VolumeMeterS1M5::setLevelGained(int level)
{
    reported(mGained.report(level, -90));
}

void VolumeMeterS1M5::resetLevels()
{
    mOrigin.target = -90;
    mGained.target = -90;
    reported(true);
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
    relayout();
}

void VolumeMeterS1M5::setHeightRatio(int clipLamp, int gap, int bar, int bottom)
{
    mHeightRatio = {clipLamp, gap, bar, bottom};
    relayout();
}

void VolumeMeterS1M5::setScaleTicksHidden(bool hidden)
{
    mTicksHidden = hidden;
    update();
}

void VolumeMeterS1M5::relayout()
{
    QResizeEvent e(size(), size());
    resizeEvent(&e);
    update();
}

void VolumeMeterS1M5::in_timerClipOrigin_timeout()
{
    mOrigin.clip = false;
    update();
}

void VolumeMeterS1M5::in_timerClipGained_timeout()
{
    mGained.clip = false;
    update();
}

void VolumeMeterS1M5::in_mTimerMeter_timeout()
{
    const bool originMoved = mOrigin.fall();
    const bool gainedMoved = mGained.fall();
    if (originMoved || gainedMoved)
        update();
    if (!mOrigin.falling() && !mGained.falling())
        mTimerMeter.stop();
}

void VolumeMeterS1M5::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    if (mOrigin.clearClipAt(pos) || mGained.clearClipAt(pos))
        update();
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
    mFont.setPointSize(mFontFit.pointSizeToWidth(mFont, QStringLiteral("-90"), mScaleRect.width()));
    painter.setFont(mFont);

    QList<const MeterBar*> bars{&mOrigin};
    if (!mGainedBarHidden)
        bars << &mGained;
    painter.setPen(Qt::NoPen);
    for (const MeterBar* bar : bars) {
        painter.setBrush(MeterPainter::lampColor(bar->clip));
        painter.drawRoundedRect(bar->lampRect, bar->lampRect.height() / 3, bar->lampRect.height() / 3);
    }
    for (const MeterBar* bar : bars) {
        painter.setBrush(MeterPainter::barColor());
        painter.drawRoundedRect(bar->barRect, bar->barRect.width() / 3, bar->barRect.width() / 3);
    }
    for (const MeterBar* bar : bars) {
        QRect level;
        if (MeterPainter::levelRect(bar->barRect, bar->shown, -90, 90, &level)) {
            painter.setBrush(MeterPainter::verticalGradient(bar->barRect, 90));
            painter.drawRoundedRect(level, level.width() / 3, level.width() / 3);
        }
    }

    const QRect& origin = mOrigin.barRect;
    MeterPainter::drawScale(painter, origin, mScaleRect, 90, {{origin.x() + origin.width(), 1}}, origin.width() / 2,
                            mTicksHidden);
    painter.restore();
}
