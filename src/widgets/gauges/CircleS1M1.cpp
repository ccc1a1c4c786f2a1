#include "widgets/gauges/CircleS1M1.h"

#include <QPainter>

CircleS1M1::CircleS1M1(QWidget* parent) : QWidget(parent) {}

CircleS1M1::~CircleS1M1() = default;

void CircleS1M1::setState(int state)
{
    if (state == mState)
        return;
    mState = state;
    update();
}

void CircleS1M1::setRemainingSeconds(float seconds)
{
    if (seconds == mRemainingSeconds)
        return;
    mRemainingSeconds = seconds;
    update();
}

const QPixmap& CircleS1M1::tickPixmap(const QSize& size)
{
    if (size != mTickSize || mTickPixmap.isNull()) {
        mTickSize = size;
        const QPixmap source(QStringLiteral(":/Icon/tick.png"));
        mTickPixmap = source.isNull() ? QPixmap() : source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return mTickPixmap;
}

static int pixelSizeFor(int height, int units)
{
    return qMax(1, int(height / 60.0 * units));
}

void CircleS1M1::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    const int W = width();
    const int H = height();
    const qreal side = qMin(W, H);
    const qreal ox = (W - side) * 0.5;
    const qreal oy = (H - side) * 0.5;
    const QRectF outer(ox, oy, side, side);
    const qreal e = side * 0.9;
    const QRectF inner(ox + side * 0.05, oy + side * 0.05, e, e);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor outerColor = mOuterColor;
    QColor innerColor = mInnerColorIdle;
    if (mState == 1) {
        innerColor = mInnerColorCounting;
    } else if (mState == 2) {
        outerColor = mOuterColorDone;
        innerColor = mInnerColorDone;
    } else if (mState == 3) {
        outerColor = mOuterColorError;
        innerColor = mInnerColorError;
    }
    painter.setBrush(outerColor);
    painter.drawEllipse(outer);
    painter.setBrush(innerColor);
    painter.drawEllipse(inner);

    if (mState == 1) {
        const qreal t = e * 0.05;
        painter.setPen(QPen(QColor(60, 220, 130), t, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        const float elapsed = mTotalSeconds - mRemainingSeconds;
        const int span = int(-elapsed / mTotalSeconds * 360 * 16);
        painter.drawArc(outer.adjusted(t / 2, t / 2, -t / 2, -t / 2), 1440, span);
    }

    painter.setPen(mTextColor);
    mFont.setPixelSize(pixelSizeFor(H, 17));
    painter.setFont(mFont);
    if (mState == 0 || mState == 1) {
        const QRect numberRect(int(inner.left()), int(inner.top() + e / 7), int(e), int(e / 3));
        painter.drawText(numberRect, Qt::AlignCenter, QString::number(mRemainingSeconds, 'g', 6));
        mFont.setPixelSize(pixelSizeFor(H, 9));
        painter.setFont(mFont);
        const QRect unitRect(int(inner.left()), int(inner.top() + e / 3), int(e), int(2 * e / 3));
        painter.drawText(unitRect, Qt::AlignCenter, QStringLiteral("Second"));
    } else if (mState == 2) {
        const QPixmap& tick = tickPixmap(QSize(int(e * 0.6), int(e * 0.4)));
        if (!tick.isNull()) {
            painter.drawPixmap(int(inner.left() + (e - tick.width()) * 0.5),
                               int(inner.top() + (e - tick.height()) * 0.5), tick);
        }
    } else if (mState == 3) {
        mFont.setPixelSize(pixelSizeFor(H, 10));
        painter.setFont(mFont);
        painter.setPen(QColor(255, 87, 51));
        const QRect errorRect(int(inner.left() + e / 5), int(inner.top() + e / 5), int(e * 0.6), int(e * 0.6));
        painter.drawText(errorRect, Qt::AlignCenter, QStringLiteral("Error"));
    }
}
