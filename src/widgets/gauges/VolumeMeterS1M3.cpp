#include "widgets/gauges/VolumeMeterS1M3.h"

#include "widgets/gauges/MeterPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

VolumeMeterS1M3::VolumeMeterS1M3(QWidget* parent)
    : QWidget(parent), mTimerMeter(this), mLeftOrigin(-90, this, "timerClipLeftOrigin"),
      mLeftGained(-90, this, "timerClipLeftGained"), mRightOrigin(-90, this, "timerClipRightOrigin"),
      mRightGained(-90, this, "timerClipRightGained")
{
    // The fall-back timer ticks every 20 ms while a level is falling and rests otherwise.
    mTimerMeter.setObjectName(QStringLiteral("mTimerMeter"));
    mTimerMeter.setInterval(20);
    connect(&mLeftOrigin.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipLeftOrigin_timeout()),
            Qt::UniqueConnection);
    connect(&mLeftGained.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipLeftGained_timeout()),
            Qt::UniqueConnection);
    connect(&mRightOrigin.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipRightOrigin_timeout()),
            Qt::UniqueConnection);
    connect(&mRightGained.clipTimer, SIGNAL(timeout()), this, SLOT(in_timerClipRightGained_timeout()),
            Qt::UniqueConnection);
    connect(&mTimerMeter, SIGNAL(timeout()), this, SLOT(in_mTimerMeter_timeout()), Qt::UniqueConnection);
}

bool VolumeMeterS1M3::falling() const
{
    for (const MeterBar* bar : bars())
        if (bar->falling())
            return true;
    return false;
}

void VolumeMeterS1M3::reported(bool accepted)
{
    if (!accepted)
        return;
    if (falling())
        MeterBar::wake(mTimerMeter);
    update();
}

void VolumeMeterS1M3::setLevelLeft(int level, int gain)
{
    reported(MeterBar::reportWithGain(mLeftOrigin, mLeftGained, level, gain));
}

void VolumeMeterS1M3::setLevelRight(int level, int gain)
{
    reported(MeterBar::reportWithGain(mRightOrigin, mRightGained, level, gain));
}

void VolumeMeterS1M3::resetLevelsLeft()
{
    mLeftOrigin.target = -90;
    mLeftGained.target = -90;
    reported(true);
}

void VolumeMeterS1M3::resetLevelsRight()
{
    mRightOrigin.target = -90;
    mRightGained.target = -90;
    reported(true);
}

void VolumeMeterS1M3::setFont(QFont font)
{
    mFont = font;
    update();
}

void VolumeMeterS1M3::setBackgroundColor(QColor color)
{
    mBackgroundColor = color;
    update();
}

void VolumeMeterS1M3::setWidthRatio(int gapOriginGained, int gapGainedScale, int originBar, int gainedBar, int scale)
{
    mWidthRatio = {gapOriginGained, gapGainedScale, originBar, gainedBar, scale};
    relayout();
}

void VolumeMeterS1M3::setHeightRatio(int clipLamp, int gap, int bar, int bottom)
{
    mHeightRatio = {clipLamp, gap, bar, bottom};
    relayout();
}

void VolumeMeterS1M3::setScaleTicksHidden(bool hidden)
{
    mTicksHidden = hidden;
    update();
}

void VolumeMeterS1M3::relayout()
{
    QResizeEvent e(size(), size());
    resizeEvent(&e);
    update();
}

void VolumeMeterS1M3::in_timerClipLeftOrigin_timeout()
{
    mLeftOrigin.clip = false;
    update();
}

void VolumeMeterS1M3::in_timerClipLeftGained_timeout()
{
    mLeftGained.clip = false;
    update();
}

void VolumeMeterS1M3::in_timerClipRightOrigin_timeout()
{
    mRightOrigin.clip = false;
    update();
}

void VolumeMeterS1M3::in_timerClipRightGained_timeout()
{
    mRightGained.clip = false;
    update();
}

void VolumeMeterS1M3::in_mTimerMeter_timeout()
{
    bool moved = false;
    for (MeterBar* bar : bars())
        moved = bar->fall() || moved;
    if (moved)
        update();
    if (!falling())
        mTimerMeter.stop();
}

void VolumeMeterS1M3::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    for (MeterBar* bar : bars()) {
        if (bar->clearClipAt(pos)) {
            update();
            return;
        }
    }
}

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
    mScaleRect = QRect(mLeftGained.barRect.x() + gw + b, 0, sw, h);
    mRightGained.place(mScaleRect.x() + sw + b, gw, h, mHeightRatio);
    mRightOrigin.place(mRightGained.barRect.x() + gw + a, ow, h, mHeightRatio);
}

void VolumeMeterS1M3::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    MeterPainter::fillBackground(painter, rect(), mBackgroundColor);
    painter.save();
    mFont.setPointSize(mFontFit.pointSizeToWidth(mFont, QStringLiteral("-90"), mScaleRect.width()));
    painter.setFont(mFont);

    painter.setPen(Qt::NoPen);
    for (const MeterBar* bar : bars()) {
        painter.setBrush(MeterPainter::lampColor(bar->clip));
        painter.drawRoundedRect(bar->lampRect, bar->lampRect.height() / 3, bar->lampRect.height() / 3);
    }
    for (const MeterBar* bar : bars()) {
        painter.setBrush(MeterPainter::barColor());
        painter.drawRoundedRect(bar->barRect, bar->barRect.width() / 3, bar->barRect.width() / 3);
    }
    for (const MeterBar* bar : bars()) {
        QRect level;
        if (MeterPainter::levelRect(bar->barRect, bar->shown, -90, 90, &level)) {
            painter.setBrush(MeterPainter::verticalGradient(bar->barRect, 90));
            painter.drawRoundedRect(level, level.width() / 3, level.width() / 3);
        }
    }

    const QRect& leftGained = mLeftGained.barRect;
    MeterPainter::drawScale(painter, leftGained, mScaleRect, 90,
                            {{leftGained.x() + leftGained.width(), 1}, {mRightGained.barRect.x(), -1}},
                            leftGained.width() / 2, mTicksHidden);
    painter.restore();
}
