#include "widgets/gauges/MeterCore.h"

#include "widgets/gauges/MeterBar.h"
#include "widgets/gauges/MeterPainter.h"
#include "widgets/gauges/MeterRefresh.h"

#include <QApplication>
#include <QBackingStore>
#include <QColor>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>

namespace {
// The part of a bar whose pixels can differ between a level drawn from one value and from
// another: the rows from just above the higher top to below the lower top's rounding (which
// never reaches further than the bar's width). The whole bar where that cannot be told: a
// level at the floor (not drawn) or one too short for its rounding to keep clear of its
// bottom corners.
QRect levelBand(const QRect& bar, int from, int to, int floorDb, int spanDb)
{
    const QRect whole = bar.adjusted(-1, -1, 1, 1);
    QRect a;
    QRect b;
    if (!MeterPainter::levelRect(bar, from, floorDb, spanDb, &a) || !MeterPainter::levelRect(bar, to, floorDb, spanDb, &b))
        return whole;
    const int cap = bar.width() + 1;
    if (a.top() < bar.top() || b.top() < bar.top() || a.height() < 2 * cap || b.height() < 2 * cap)
        return whole;
    const QRect band(QPoint(whole.left(), std::min(a.top(), b.top()) - 1),
                     QPoint(whole.right(), std::max(a.top(), b.top()) + cap + 1));
    return band & whole;
}
} // namespace

MeterCore::MeterCore(QWidget* owner, std::vector<MeterBar*> bars, std::vector<const int*> peaks)
    : mOwner(owner), mBars(std::move(bars)), mPeaks(std::move(peaks)), mFramePeaks(mPeaks.size(), 0),
      mTimerMeter(owner)
{
    for (const MeterBar* bar : mBars) {
        mFrameShown.push_back(bar->shown);
        mFrameClip.push_back(bar->clip);
    }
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
    repaintMoved();
}

void MeterCore::repaintMoved(const QRegion& covered)
{
    bool whole = false;
    const QRegion moved = movedSinceLastFrame(&whole) - covered;
    if (whole)
        mOwner->update();
    else if (!moved.isEmpty())
        repaint(moved);
}

void MeterCore::repaint(const QRegion& region)
{
    // One rectangle where it costs few pixels more than the pieces: each piece would walk
    // the window's widgets on its own.
    const QRect bounds = region.boundingRect();
    qint64 pieces = 0;
    for (const QRect& rect : region)
        pieces += qint64(rect.width()) * rect.height();
    if (qint64(bounds.width()) * bounds.height() <= 2 * pieces)
        mOwner->update(bounds);
    else
        mOwner->update(region);
}

QRegion MeterCore::movedSinceLastFrame(bool* whole)
{
    QRegion region;
    for (std::size_t i = 0; i < mPeaks.size(); ++i) {
        if (*mPeaks[i] == mFramePeaks[i])
            continue;
        mFramePeaks[i] = *mPeaks[i];
        if (mBands && mPeakArea)
            region += mPeakArea(i);
        else
            *whole = true;
    }
    for (std::size_t i = 0; i < mBars.size(); ++i) {
        const MeterBar* bar = mBars[i];
        if (!mBands) {
            // A level or a lamp changes nothing outside its bar and lamp; the pixel around
            // them takes the tick lines that touch a bar.
            for (const QRect& rect : {bar->lampRect, bar->barRect}) {
                if (!rect.isEmpty())
                    region += rect.adjusted(-1, -1, 1, 1);
            }
        } else {
            if (bar->clip != mFrameClip[i] && !bar->lampRect.isEmpty())
                region += bar->lampRect.adjusted(-1, -1, 1, 1);
            if (bar->shown != mFrameShown[i] && !bar->barRect.isEmpty())
                region += levelBand(bar->barRect, mFrameShown[i], bar->shown, mFloorDb, mSpanDb);
        }
        mFrameClip[i] = bar->clip;
        mFrameShown[i] = bar->shown;
    }
    return region;
}

void MeterCore::setLevelScale(int floorDb, int spanDb)
{
    mFloorDb = floorDb;
    mSpanDb = spanDb;
    mBands = spanDb > 0;
}

void MeterCore::setPeakArea(std::function<QRect(std::size_t)> area)
{
    mPeakArea = std::move(area);
}

void MeterCore::backgroundChanged(const QColor& color)
{
    mOpaque = color.alpha() == 255;
    mOwner->setAttribute(Qt::WA_OpaquePaintEvent, mOpaque);
}

bool MeterCore::concerns(const QEvent* e)
{
    const QEvent::Type type = e->type();
    return type == QEvent::Polish || type == QEvent::StyleChange || type == QEvent::Paint;
}

void MeterCore::painting(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    QBackingStore* store = mOwner->backingStore();
    mPaintInWindow = engine && store && engine->paintDevice() == store->paintDevice();
}

void MeterCore::handled(const QEvent* e)
{
    if (e->type() == QEvent::Polish || e->type() == QEvent::StyleChange)
        mOwner->setAttribute(Qt::WA_OpaquePaintEvent, mOpaque);
    // A paint draws the bars as they are now, which may be past the state the frame's
    // repaint was asked for (a report came between): the rows that paint left out follow
    // at once. Where the paint did not go straight to the window, what it drew may show
    // in part (a drop shadow's picture is copied only where the window repaints) or not
    // at all: every row that moved is repainted.
    if (mBands && e->type() == QEvent::Paint)
        repaintMoved(mPaintInWindow ? static_cast<const QPaintEvent*>(e)->region() : QRegion());
    if (e->type() == QEvent::Paint)
        mPaintInWindow = false;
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
