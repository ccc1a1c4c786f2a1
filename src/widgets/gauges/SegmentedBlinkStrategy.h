#pragma once

#include "widgets/gauges/BatteryDrawStrategy.h"

// Shows the battery level as a row of segments; while charging the next segment blinks.
class SegmentedBlinkStrategy : public BatteryDrawStrategy
{
    Q_OBJECT

public:
    explicit SegmentedBlinkStrategy(QObject* parent = nullptr, int segments = 5, double gapRatio = 0.05,
                                    int blinkIntervalMs = 500);
    ~SegmentedBlinkStrategy() override;

    void drawLevel(QPainter* painter, const QRectF& rect, int level, int lowThreshold, bool charging,
                   const BatteryColors& colors) override;
    void startCharging() override;

private:
    void tick();

    int mSegments;
    double mGapRatio;
};
