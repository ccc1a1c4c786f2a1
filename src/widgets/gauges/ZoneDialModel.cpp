/*
 * Keeps a dial's value within its range while arrow keys, wheel notches and drags move it. Keys
 * and the wheel take their steps from the zone scale and hand the result to offer, which clamps
 * it; a drag starts from the value and height stored by press, so dragTo does nothing before it.
 * setRange leaves the current value as it is, even outside the new range.
 */
#include "widgets/gauges/ZoneDialModel.h"

#include <Qt>

#include <algorithm>
#include <cmath>
#include <cstdlib>

float ZoneDialModel::angle() const
{
    if (mMax == mMin)
        return 0;
    return (mValue - mMin) * 270 / (mMax - mMin);
}

void ZoneDialModel::setRange(int max, int scalePoint1, int scalePoint2, int min)
{
    mScale.rangeMax = max;
    mScale.scalePoint1 = scalePoint1;
    mScale.scalePoint2 = scalePoint2;
    mScale.rangeMin = min;
    mMax = float(max);
    mMin = float(min);
    if (mDefault < mMin || mDefault > mMax)
        mDefault = mMin;
}

void ZoneDialModel::setDefault(float value)
{
    if (value >= mMin && value <= mMax)
        mDefault = value;
}

void ZoneDialModel::setValue(float value)
{
    if (value >= mMin && value <= mMax)
        mValue = value;
}

void ZoneDialModel::hold(float value)
{
    if (std::isnan(value) || mMin > mMax)
        return;
    mValue = std::clamp(value, mMin, mMax);
}

bool ZoneDialModel::offer(float candidate)
{
    // A range given upside down has no valid value; keep the current one.
    if (mMin > mMax)
        return false;
    candidate = std::clamp(candidate, mMin, mMax);
    if (candidate == mValue)
        return false;
    mValue = candidate;
    return true;
}

void ZoneDialModel::press(const QPointF& pos, const QRect& dial)
{
    if (!dial.contains(pos.toPoint()))
        return;
    mDragging = true;
    mPressValue = mValue;
    mPressY = pos.y();
}

bool ZoneDialModel::dragTo(qreal y)
{
    if (!mDragging || mMin > mMax)
        return false;
    // Whole pixels are divided by 5 and truncated: 12 pixels upward make 2 steps, so 1.0 above the
    // pressed value. Counting from the press, not from the last move, keeps rounding from adding
    // up.
    const int steps = int(mPressY - y) / mPixelsPerStep;
    const float candidate = std::clamp(mPressValue + steps * 0.5f, mMin, mMax);
    if (candidate == mValue || !mScale.fitsGrid(candidate))
        return false;
    mValue = candidate;
    return true;
}

bool ZoneDialModel::wheel(int angleDelta)
{
    const int steps = angleDelta / 120;
    float candidate = mValue;
    // The zone is looked up again for each notch: with points at -10 and -20, two notches down
    // from -9.5 give -10, then -11.
    for (int i = 0; i < std::abs(steps); ++i)
        candidate = steps > 0 ? mScale.stepUp(candidate) : mScale.stepDown(candidate);
    return offer(candidate);
}

int ZoneDialModel::key(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        return offer(mScale.stepDown(mValue)) ? 1 : 0;
    case Qt::Key_Up:
    case Qt::Key_Right:
        return offer(mScale.stepUp(mValue)) ? 1 : 0;
    default:
        return -1;
    }
}

bool ZoneDialModel::doubleClick(const QPointF& pos, const QRect& dial)
{
    if (!dial.contains(pos.toPoint()))
        return false;
    if (mDefault == mValue)
        return false;
    mValue = mDefault;
    return true;
}
