/*
 * Draws a battery level as equal segments and blinks the last one while charging. startCharging
 * and tick set mAnimationValue, and drawLevel reads it at the next paint.
 */
#include "widgets/gauges/SegmentedBlinkStrategy.h"

#include <QPainter>
#include <QTimer>

SegmentedBlinkStrategy::SegmentedBlinkStrategy(QObject* parent, int segments, double gapRatio, int blinkIntervalMs)
    : BatteryDrawStrategy(parent), mSegments(segments), mGapRatio(gapRatio)
{
    mInterval = blinkIntervalMs;
    mTimer = new QTimer(this);
    mTimer->setInterval(mInterval);
    connect(mTimer, &QTimer::timeout, this, &SegmentedBlinkStrategy::tick);
}

SegmentedBlinkStrategy::~SegmentedBlinkStrategy()
{
    if (mTimer->isActive())
        mTimer->stop();
}

void SegmentedBlinkStrategy::drawLevel(QPainter* painter, const QRectF& rect, int level, int lowThreshold,
                                       bool charging, const BatteryColors& colors)
{
    mLevel = level;
    if (mSegments <= 0)
        return;
    // d: the last lit segment (-1: none); while charging it is the one that blinks.
    int d;
    if (level < 0) {
        d = -1;
    } else if (level > 100) {
        d = mSegments - 1;
    } else {
        // Rounds down: with 5 segments, 19 gives 0 and 20 gives 1. Level 100 gives 5, past the
        // last index, so all five are lit and none blinks.
        d = level * mSegments / 100;
        // The lowest step depends on the threshold. With 10, level 15 lights the first segment, or
        // while charging keeps it steady and blinks the second; level 10 lights none, or blinks
        // the first.
        if (d == 0) {
            if (!charging)
                d = level > lowThreshold ? 0 : -1;
            else
                d = level > lowThreshold ? 1 : 0;
        }
    }
    const qreal width = rect.width();
    const qreal gap = width * mGapRatio;
    // The gaps lie only between segments: width 100 with 5 segments and ratio 0.05 gives gaps of 5
    // and segments of 16.
    const qreal segment = (width - (mSegments - 1) * gap) / mSegments;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(charging ? colors.levelCharging : colors.level);
    for (int i = 0; i < mSegments; ++i) {
        if (i < d || (i == d && (!charging || mAnimationValue == 1)))
            painter->drawRect(QRectF(rect.x() + i * (segment + gap), rect.y(), segment, rect.height()));
    }
    painter->restore();
}

void SegmentedBlinkStrategy::startCharging()
{
    // Starts in the lit phase; the first tick turns the segment off.
    mAnimationValue = 1;
    startTimer();
}

void SegmentedBlinkStrategy::tick()
{
    mAnimationValue = mAnimationValue == 1 ? 0 : 1;
    requestUpdate();
}
