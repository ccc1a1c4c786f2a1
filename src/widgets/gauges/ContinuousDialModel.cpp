#include "widgets/gauges/ContinuousDialModel.h"

#include <Qt>

#include <algorithm>
#include <cmath>

double ContinuousDialModel::angle() const
{
    if (mMax == mMin)
        return 0;
    return 270.0 / (double(mMax) - double(mMin)) * (double(mValue) - double(mMin));
}

QString ContinuousDialModel::text(bool infinityAtMin) const
{
    const QString text = QString::number(double(mValue), 'f', 0);
    if (infinityAtMin && text.toFloat() == mMin)
        return QStringLiteral("-∞");
    return text;
}

void ContinuousDialModel::setRange(float min, float max)
{
    if (min > max)
        return;
    mMin = min;
    mMax = max;
    if (mDefault < mMin || mDefault > mMax)
        mDefault = mMin;
}

void ContinuousDialModel::setDefault(float value)
{
    if (value >= mMin && value <= mMax)
        mDefault = value;
}

void ContinuousDialModel::setValue(float value)
{
    if (value >= mMin && value <= mMax)
        mValue = value;
}

void ContinuousDialModel::hold(float value)
{
    if (std::isnan(value) || mMin > mMax)
        return;
    mValue = clamped(value);
}

void ContinuousDialModel::setMouseStep(float step)
{
    if (step > 0 && step <= mMax - mMin)
        mMouseStep = step;
}

void ContinuousDialModel::setWheelStep(float step)
{
    if (step > 0 && step <= mMax - mMin)
        mWheelStep = step;
}

float ContinuousDialModel::clamped(float value) const
{
    return std::clamp(value, mMin, mMax);
}

bool ContinuousDialModel::offer(float candidate)
{
    if (candidate == mValue)
        return false;
    mValue = candidate;
    return true;
}

void ContinuousDialModel::press(const QPointF& pos, const QRect& dial)
{
    if (!dial.contains(pos.toPoint()))
        return;
    mDragging = true;
    mPressValue = mValue;
    mPressY = pos.y();
}

bool ContinuousDialModel::dragTo(qreal y)
{
    if (!mDragging)
        return false;
    const int steps = int(mPressY - y) / mPixelsPerStep;
    return offer(clamped(steps * mMouseStep + mPressValue));
}

bool ContinuousDialModel::wheel(int angleDelta)
{
    const int steps = angleDelta / 120;
    return offer(clamped(mValue + steps * mWheelStep));
}

int ContinuousDialModel::key(int key)
{
    float delta = 0;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        delta = -1;
        break;
    case Qt::Key_Up:
    case Qt::Key_Right:
        delta = 1;
        break;
    default:
        return -1;
    }
    return offer(clamped(mValue + delta)) ? 1 : 0;
}

bool ContinuousDialModel::doubleClick(const QPointF& pos, const QRect& dial)
{
    if (!dial.contains(pos.toPoint()))
        return false;
    return offer(mDefault);
}
