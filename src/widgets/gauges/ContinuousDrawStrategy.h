#pragma once

#include "widgets/gauges/BatteryDrawStrategy.h"

// Fills the battery as one bar; while charging the bar grows from the level to full one
// percent every 30 ms, restarts from empty and repeats.
class ContinuousDrawStrategy : public BatteryDrawStrategy
{
    Q_OBJECT

public:
    explicit ContinuousDrawStrategy(QObject* parent = nullptr);
    ~ContinuousDrawStrategy() override;

    void drawLevel(QPainter* painter, const QRectF& rect, int level, int lowThreshold, bool charging,
                   const BatteryColors& colors) override;
    void startCharging() override;

private:
    void tick();
};
