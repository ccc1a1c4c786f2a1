#pragma once

#include "widgets/gauges/DialInputModel.h"
#include "widgets/gauges/ZoneScale.h"

#include <QPointF>
#include <QRect>
#include <QString>

// Value, range and input rules of the zone-stepped gain dials: keys and wheel notches
// move by the step of the zone the value lies in, a drag walks half steps from where it
// began and accepts only values on the grid of their zone, a double-click restores the
// default. The input operations return true when the value changed.
class ZoneDialModel : public DialInputModel
{
public:
    float value() const override { return mValue; }
    float defaultValue() const { return mDefault; }
    float min() const { return mMin; }
    float max() const { return mMax; }
    const ZoneScale& scale() const { return mScale; }
    // 0 at the minimum, 270 at the maximum; 0 for an empty range.
    float angle() const;
    QString text() const { return mScale.valueText(mValue, mMin, mShowInfinityAtMin); }

    void setRange(int max, int scalePoint1, int scalePoint2, int min);
    void setDefault(float value);
    void setValue(float value);
    void hold(float value) override;
    void setShowInfinityAtMin(bool on) { mShowInfinityAtMin = on; }

    void press(const QPointF& pos, const QRect& dial) override;
    void release() override { mDragging = false; }
    bool dragTo(qreal y) override;
    bool wheel(int angleDelta) override;
    // Returns -1 for a key that is not an arrow key.
    int key(int key) override;
    bool doubleClick(const QPointF& pos, const QRect& dial) override;

private:
    bool offer(float candidate);

    bool mDragging = false;
    float mPressValue = 0;
    double mPressY = 0;
    bool mShowInfinityAtMin = false;
    float mValue = 0;
    float mDefault = 0;
    float mMin = -30;
    float mMax = 0;
    ZoneScale mScale;
    int mPixelsPerStep = 5;
};
