#include "widgets/gauges/DialS1M6.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

DialS1M6::DialS1M6(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::WheelFocus);
}

DialS1M6& DialS1M6::setRange(int max, int scalePoint1, int scalePoint2, int min)
{
    mModel.setRange(max, scalePoint1, scalePoint2, min);
    update();
    return *this;
}

DialS1M6& DialS1M6::setDefault(float value)
{
    mModel.setDefault(value);
    return *this;
}

DialS1M6& DialS1M6::setValue(float value)
{
    mModel.setValue(value);
    update();
    return *this;
}

DialS1M6& DialS1M6::setFont(const QFont& font)
{
    mFont = font;
    update();
    return *this;
}

DialS1M6& DialS1M6::showArc(bool on)
{
    mShowArc = on;
    update();
    return *this;
}

DialS1M6& DialS1M6::showInfinityAtMin(bool on)
{
    mModel.setShowInfinityAtMin(on);
    return *this;
}

void DialS1M6::mousePressEvent(QMouseEvent* e)
{
    mModel.press(e->position(), mDialRect);
}

void DialS1M6::mouseReleaseEvent(QMouseEvent*)
{
    mModel.release();
}

void DialS1M6::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (mModel.doubleClick(e->position(), mDialRect)) {
        emit valueChanged(mModel.value());
        update();
    }
}

void DialS1M6::mouseMoveEvent(QMouseEvent* e)
{
    if (mModel.dragTo(e->position().y())) {
        emit valueChanged(mModel.value());
        update();
    }
}

void DialS1M6::wheelEvent(QWheelEvent* e)
{
    if (mModel.wheel(e->angleDelta().y()))
        emit valueChanged(mModel.value());
    update();
}

void DialS1M6::keyPressEvent(QKeyEvent* e)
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

void DialS1M6::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::transparent);

    painter.save();
    const float angle = mModel.angle();
    DialPainter::paintPictureKnob(painter, mDialRect, angle, false, DialPainter::Ring::Lit);
    DialPainter::paintPicturePointer(painter, mDialRect, angle, mPointerColor);
    const QRect textRect = DialPainter::pictureTextRect(mDialRect, 0.5);
    mFont.setPointSize(mFontFit.pointSizeToRect(mFont, QStringLiteral("+88"), textRect));
    painter.setFont(mFont);
    painter.setPen(mTextColor);
    painter.drawText(textRect, Qt::AlignCenter, mModel.text());
    painter.restore();
}

void DialS1M6::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    mDialRect = DialPainter::centredSquare(size());
}
