/*
 * Paints a battery whose size follows the widget: resizeEvent sets the body rectangle, and
 * paintEvent derives the ring, the nub and the fill area from it. The setters change state,
 * request a repaint and return the widget for chaining. The strategy's animation asks for repaints
 * through a callback, so setCharging and setDrawStrategy keep it started or stopped in step with
 * mCharging.
 */
#include "widgets/gauges/BatteryS1M1.h"

#include "widgets/gauges/ContinuousDrawStrategy.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

BatteryS1M1::BatteryS1M1(QWidget* parent) : QWidget(parent)
{
    resize(90, 50);
    mStrategy = std::make_unique<ContinuousDrawStrategy>(this);
    mStrategy->setUpdateCallback([this] { update(); });
}

BatteryS1M1::~BatteryS1M1()
{
    mStrategy.reset();
}

BatteryS1M1& BatteryS1M1::setLevel(int percent)
{
    const int level = qBound(0, percent, 100);
    if (level != mLevel) {
        mLevel = level;
        update();
    }
    return *this;
}

BatteryS1M1& BatteryS1M1::setCharging(bool charging)
{
    if (charging != mCharging) {
        mCharging = charging;
        if (mCharging)
            mStrategy->startCharging();
        else
            mStrategy->stopCharging();
        update();
    }
    return *this;
}

BatteryS1M1& BatteryS1M1::setFont(QFont font)
{
    mFont = font;
    update();
    return *this;
}

BatteryS1M1& BatteryS1M1::setDrawStrategy(std::unique_ptr<BatteryDrawStrategy> strategy)
{
    if (!strategy)
        return *this;
    // The old strategy is stopped before the assignment destroys it. The new one gets its callback
    // before it starts, since without one its ticks would repaint nothing.
    if (mCharging)
        mStrategy->stopCharging();
    mStrategy = std::move(strategy);
    mStrategy->setUpdateCallback([this] { update(); });
    if (mCharging)
        mStrategy->startCharging();
    update();
    return *this;
}

void BatteryS1M1::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), mCharging ? mBackgroundCharging : mBackground);

    const qreal h = mBodyRect.height();
    // At 90 by 50 the body is 76.5 wide, the wall 7.5 and the inner area 61.5 by 35.
    const qreal wall = 0.15 * h;
    const QRectF inner = mBodyRect.adjusted(wall, wall, -wall, -wall);
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRoundedRect(mBodyRect, 0.25 * h, 0.25 * h);
    ring.addRoundedRect(inner, 0.15 * inner.height(), 0.15 * inner.height());
    QColor outline = mOutlineColor;
    // The low limit is tested first, because a level of 5 also meets the warning limit of 10.
    if (!mCharging && mLevel <= mLowThreshold)
        outline = mLowColor;
    else if (!mCharging && mLevel <= mWarningThreshold)
        outline = mWarningColor;
    painter.fillPath(ring, outline);

    // At that size the nub starts at x 69 and is 15 wide, so it overlaps the right wall and stands
    // 7.5 out of the body.
    const QRectF nub(inner.right(), mBodyRect.center().y() - h / 6, 0.3 * h, h / 3);
    painter.setBrush(outline);
    painter.drawRoundedRect(nub, 0.3 * nub.height(), 0.3 * nub.height());

    if (!mStrategy)
        return;
    const qreal margin = 0.15 * inner.height();
    const QRectF fill = inner.adjusted(margin, margin, -margin, -margin);
    const BatteryColors colors{mLevelColor, mLevelColorCharging, mChargingIconColor, mTextColor, mTextColorCharging};
    mStrategy->drawLevel(&painter, fill, mLevel, mLowThreshold, mCharging, colors);
    if (mShowChargingIcon && mCharging)
        mStrategy->drawChargingIcon(&painter, fill, mChargingIconColor);
    if (mShowText)
        mStrategy->drawText(&painter, mBodyRect, mLevel, mFont, mCharging ? mTextColorCharging : mTextColor);
}

void BatteryS1M1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mBodyRect = QRectF(0, 0, 0.85 * width(), height());
}
