#pragma once

#include "widgets/gauges/DialInputModel.h"

#include <QPointF>
#include <QRect>
#include <QString>

// Value, range and input rules of the painted continuous dials: a vertical drag moves the
// value by the mouse step every few pixels from where it began, a wheel notch by the
// wheel step, an arrow key by one, and a double-click restores the default. The input
// operations return true when the value changed (the dial then reports it).
class ContinuousDialModel : public DialInputModel
{
public:
    float value() const override { return mValue; }
    float defaultValue() const { return mDefault; }
    float min() const { return mMin; }
    float max() const { return mMax; }
    // 0 at the minimum, 270 at the maximum; 0 for an empty range.
    double angle() const;
    // The value with no decimals; "-∞" when infinityAtMin is set and that text reads as
    // the minimum.
    QString text(bool infinityAtMin) const;

    void setRange(float min, float max);
    void setDefault(float value);
    void setValue(float value);
    void hold(float value) override;
    void setMouseStep(float step);
    void setWheelStep(float step);

    void press(const QPointF& pos, const QRect& dial) override;
    void release() override { mDragging = false; }
    bool dragTo(qreal y) override;
    bool wheel(int angleDelta) override;
    // Returns -1 for a key that is not an arrow key.
    int key(int key) override;
    bool doubleClick(const QPointF& pos, const QRect& dial) override;

private:
    bool offer(float candidate);
    float clamped(float value) const;

    bool mDragging = false;
    float mPressValue = 0;
    double mPressY = 0;
    float mValue = 25;
    float mDefault = 25;
    float mMin = 0;
    float mMax = 50;
    float mMouseStep = 1;
    float mWheelStep = 1;
    int mPixelsPerStep = 5;
};
