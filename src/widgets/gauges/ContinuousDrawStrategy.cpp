#include "widgets/gauges/ContinuousDrawStrategy.h"

#include <QPainter>
#include <QTimer>

ContinuousDrawStrategy::ContinuousDrawStrategy(QObject* parent) : BatteryDrawStrategy(parent)
{
    mInterval = 30;
    mTimer = new QTimer(this);
    mTimer->setInterval(mInterval);
    connect(mTimer, &QTimer::timeout, this, &ContinuousDrawStrategy::tick);
}

ContinuousDrawStrategy::~ContinuousDrawStrategy()
{
    if (mTimer->isActive())
        mTimer->stop();
}

void ContinuousDrawStrategy::drawLevel(QPainter* painter, const QRectF& rect, int level, int lowThreshold,
                                       bool charging, const BatteryColors& colors)
{
    Q_UNUSED(lowThreshold)
    mLevel = level;
    const int shown = charging ? mAnimationValue : level;
    painter->fillRect(QRectF(rect.x(), rect.y(), rect.width() * shown / 100, rect.height()),
                      charging ? colors.levelCharging : colors.level);
}

void ContinuousDrawStrategy::startCharging()
{
    mAnimationValue = mLevel;
    startTimer();
}

void ContinuousDrawStrategy::tick()
{
    ++mAnimationValue;
    if (mAnimationValue > 100)
        mAnimationValue = 0;
    requestUpdate();
}
