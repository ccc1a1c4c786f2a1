#include "widgets/gauges/MeterCore.h"

#include "widgets/gauges/MeterBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>

MeterCore::MeterCore(QWidget* owner, std::vector<MeterBar*> bars)
    : mOwner(owner), mBars(std::move(bars)), mTimerMeter(owner)
{
    mTimerMeter.setObjectName(QStringLiteral("mTimerMeter"));
    mTimerMeter.setInterval(20);
}

void MeterCore::reported(bool accepted)
{
    if (!accepted)
        return;
    const bool falling = std::any_of(mBars.begin(), mBars.end(), [](const MeterBar* bar) { return bar->falling(); });
    if (falling && !mTimerMeter.isActive())
        mTimerMeter.start();
    mOwner->update();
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
        mOwner->update();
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
