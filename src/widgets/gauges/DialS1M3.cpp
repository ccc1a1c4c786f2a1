#include "widgets/gauges/DialS1M3.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

DialS1M3::DialS1M3(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::WheelFocus);
}

DialS1M3& DialS1M3::setRange(float min, float max)
{
    mModel.setRange(min, max);
    update();
    return *this;
}

DialS1M3& DialS1M3::setDefault(float value)
{
    mModel.setDefault(value);
    return *this;
}

DialS1M3& DialS1M3::setValue(float value)
{
    mModel.setValue(value);
    update();
    return *this;
}

DialS1M3& DialS1M3::showArc(bool on)
{
    mShowArc = on;
    update();
    return *this;
}

DialS1M3& DialS1M3::showText(bool on)
{
    mShowText = on;
    update();
    return *this;
}

DialS1M3& DialS1M3::setBackgroundColor(const QColor& color)
{
    mColors.background = color;
    update();
    return *this;
}

DialS1M3& DialS1M3::setTrackColor(const QColor& color)
{
    mColors.track = color;
    update();
    return *this;
}

DialS1M3& DialS1M3::setArcFromCenter(bool on)
{
    mArcFromCenter = on;
    update();
    return *this;
}

DialS1M3& DialS1M3::setFont(const QFont& font)
{
    mFont = font;
    update();
    return *this;
}

DialS1M3& DialS1M3::showInfinityAtMin(bool on)
{
    mShowInfinityAtMin = on;
    return *this;
}

void DialS1M3::mousePressEvent(QMouseEvent* e)
{
    mModel.press(e->position(), mDialRect);
}

void DialS1M3::mouseReleaseEvent(QMouseEvent*)
{
    mModel.release();
}

void DialS1M3::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (mModel.doubleClick(e->position(), mDialRect)) {
        emit valueChanged(mModel.value());
        update();
    }
}

void DialS1M3::mouseMoveEvent(QMouseEvent* e)
{
    if (mModel.dragTo(e->position().y())) {
        emit valueChanged(mModel.value());
        update();
    }
}

void DialS1M3::wheelEvent(QWheelEvent* e)
{
    if (mModel.wheel(e->angleDelta().y()))
        emit valueChanged(mModel.value());
    update();
}

void DialS1M3::keyPressEvent(QKeyEvent* e)
{
    const int changed = mModel.key(e->key());
    if (changed < 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (changed)
        emit valueChanged(mModel.value());
    update();
}

void DialS1M3::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::transparent);

    painter.save();
    DialPainter::paintRingKnob(painter, mDialRect, mRingWidth, float(mModel.angle()), mColors, mArcFromCenter);
    if (mShowText) {
        const QRect textRect = DialPainter::ringTextRect(mDialRect);
        mFont.setPointSize(mFontFit.pointSizeToRect(mFont, QStringLiteral("+88"), textRect));
        painter.setFont(mFont);
        painter.setPen(mColors.text);
        painter.drawText(textRect, Qt::AlignCenter, mModel.text(mShowInfinityAtMin));
    }
    painter.restore();
}

void DialS1M3::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    mDialRect = DialPainter::paintedDialRect(size(), &mRingWidth);
}
