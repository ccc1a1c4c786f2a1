/*
 * Supplies the shared parts of a battery drawing strategy: a bolt and a percentage text painted
 * from the given rectangle, and the guarded start and stop of a timer. Nothing here creates the
 * timer, so startTimer and stopCharging do nothing while mTimer is null. Both painting methods
 * hand the painter back in the state they got it.
 */
#include "widgets/gauges/BatteryDrawStrategy.h"

#include <QPainter>
#include <QPolygonF>
#include <QTimer>

BatteryDrawStrategy::BatteryDrawStrategy(QObject* parent) : QObject(parent) {}

BatteryDrawStrategy::~BatteryDrawStrategy()
{
    if (mTimer && mTimer->isActive())
        mTimer->stop();
}

void BatteryDrawStrategy::drawChargingIcon(QPainter* painter, const QRectF& rect, QColor color)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    // With the centre at (50, 20) and h = 24, the tips lie at x 26 and 74, the upper corner at
    // (51, 8) and the lower one at (49, 32).
    const qreal cx = rect.center().x();
    const qreal cy = rect.center().y();
    const qreal h = rect.height();
    // A lightning bolt lying on its side, 2 h wide and h tall.
    const QPolygonF bolt{QPointF(cx - h, cy), QPointF(cx + h / 24, cy - h / 2), QPointF(cx + h / 3, cy),
                         QPointF(cx + h, cy), QPointF(cx - h / 24, cy + h / 2), QPointF(cx - h / 3, cy),
                         QPointF(cx - h, cy)};
    painter->drawPolygon(bolt, Qt::OddEvenFill);
    painter->restore();
}

void BatteryDrawStrategy::drawText(QPainter* painter, const QRectF& rect, int level, QFont font, QColor color)
{
    painter->save();
    painter->setPen(color);
    painter->setFont(font);
    painter->drawText(rect, Qt::AlignCenter, QStringLiteral("%1%").arg(level));
    painter->restore();
}

void BatteryDrawStrategy::stopCharging()
{
    if (mTimer && mTimer->isActive())
        mTimer->stop();
}

void BatteryDrawStrategy::setUpdateCallback(std::function<void()> callback)
{
    mUpdateCallback = std::move(callback);
}

void BatteryDrawStrategy::startTimer()
{
    if (mTimer && !mTimer->isActive())
        mTimer->start();
}

void BatteryDrawStrategy::requestUpdate()
{
    if (mUpdateCallback)
        mUpdateCallback();
}
