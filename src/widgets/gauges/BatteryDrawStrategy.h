#pragma once

#include "widgets/gauges/BatteryColors.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QRectF>

#include <functional>

class QPainter;
class QTimer;

// Draws the inside of a battery gauge (level fill, charging icon, percentage text) and runs
// the charging animation on its own timer, asking its owner to repaint on every tick.
class BatteryDrawStrategy : public QObject
{
    Q_OBJECT

public:
    explicit BatteryDrawStrategy(QObject* parent = nullptr);
    ~BatteryDrawStrategy() override;

    virtual void drawLevel(QPainter* painter, const QRectF& rect, int level, int lowThreshold, bool charging,
                           const BatteryColors& colors) = 0;
    virtual void drawChargingIcon(QPainter* painter, const QRectF& rect, QColor color);
    virtual void drawText(QPainter* painter, const QRectF& rect, int level, QFont font, QColor color);
    virtual void startCharging() = 0;
    virtual void stopCharging();
    virtual void setUpdateCallback(std::function<void()> callback);

protected:
    // Starts the timer unless it runs already.
    void startTimer();
    void requestUpdate();

    std::function<void()> mUpdateCallback;
    int mLevel = 0;
    QTimer* mTimer = nullptr;
    int mAnimationValue = 0;
    int mInterval = 30;
};
