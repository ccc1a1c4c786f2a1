#include "widgets/gauges/MeterCore.h"

#include "widgets/gauges/MeterBar.h"
#include "widgets/gauges/MeterRefresh.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>

MeterCore::MeterCore(QWidget* owner, std::vector<MeterBar*> bars, std::vector<const int*> peaks)
    : mOwner(owner), mBars(std::move(bars)), mPeaks(std::move(peaks)), mFramePeaks(mPeaks.size(), 0),
      mTimerMeter(owner)
{
    mTimerMeter.setObjectName(QStringLiteral("mTimerMeter"));
    mTimerMeter.setInterval(20);
}

void MeterCore::repaintLater()
{
    if (MeterRefresh* refresh = MeterRefresh::instance())
        refresh->mark(this);
    else
        mOwner->update();
}

void MeterCore::frameDue()
{
    bool peakMoved = false;
    for (std::size_t i = 0; i < mPeaks.size(); ++i) {
        if (*mPeaks[i] != mFramePeaks[i]) {
            mFramePeaks[i] = *mPeaks[i];
            peakMoved = true;
        }
    }
    if (peakMoved) {
        mOwner->update();
        return;
    }
    // A level or a lamp changes nothing outside its bar and lamp; the pixel around them
    // takes the tick lines that touch a bar.
    QRegion region;
    for (const MeterBar* bar : mBars) {
        for (const QRect& rect : {bar->lampRect, bar->barRect}) {
            if (!rect.isEmpty())
                region += rect.adjusted(-1, -1, 1, 1);
        }
    }
    mOwner->update(region);
}

void MeterCore::backgroundChanged(const QColor& color)
{
    mOpaque = color.alpha() == 255;
    mOwner->setAttribute(Qt::WA_OpaquePaintEvent, mOpaque);
}

void MeterCore::handled(const QEvent* e)
{
    if (e->type() == QEvent::Polish || e->type() == QEvent::StyleChange)
        mOwner->setAttribute(Qt::WA_OpaquePaintEvent, mOpaque);
}

void MeterCore::reported(bool accepted)
{
    if (!accepted)
        return;
    const bool falling = std::any_of(mBars.begin(), mBars.end(), [](const MeterBar* bar) { return bar->falling(); });
    if (falling && !mTimerMeter.isActive())
        mTimerMeter.start();
    repaintLater();
}

void MeterCore::tick()
{
    bool moved = false;
    bool falling = false;
    for (MeterBar* bar : mBars) {
        moved = bar->fall() || moved;
        falling = falling || bar->falling();
    }
    if (moved)
        repaintLater();
    if (!falling)
        mTimerMeter.stop();
}

void MeterCore::clipEnded(MeterBar& bar)
{
    bar.clip = false;
    mOwner->update();
}

void MeterCore::doubleClick(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    for (MeterBar* bar : mBars) {
        if (bar->clearClipAt(pos)) {
            mOwner->update();
            return;
        }
    }
}

void MeterCore::relayout()
{
    QResizeEvent e(mOwner->size(), mOwner->size());
    QApplication::sendEvent(mOwner, &e);
    mOwner->update();
}
