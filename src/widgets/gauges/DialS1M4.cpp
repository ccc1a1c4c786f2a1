#include "widgets/gauges/DialS1M4.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

DialS1M4::DialS1M4(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::WheelFocus);
}

void DialS1M4::mousePressEvent(QMouseEvent* e)
{
    mModel.press(e->position(), mDialRect);
}

void DialS1M4::mouseReleaseEvent(QMouseEvent*)
{
    mModel.release();
}

void DialS1M4::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (mModel.doubleClick(e->position(), mDialRect)) {
        emit valueChanged(mModel.value());
        update();
    }
}

void DialS1M4::mouseMoveEvent(QMouseEvent* e)
{
    if (mModel.dragTo(e->position().y())) {
        emit valueChanged(mModel.value());
        update();
    }
}

void DialS1M4::wheelEvent(QWheelEvent* e)
{
    if (mModel.wheel(e->angleDelta().y()))
        emit valueChanged(mModel.value());
    update();
}

void DialS1M4::keyPressEvent(QKeyEvent* e)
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

void DialS1M4::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::transparent);

    painter.save();
    DialPainter::paintRingKnob(painter, mDialRect, mPenWidth, mModel.angle(), mColors, false);
    const QRect textRect = DialPainter::ringTextRect(mDialRect);
    mFont.setPointSize(mFontFit.pointSizeToRect(mFont, QStringLiteral("+88"), textRect));
    painter.setFont(mFont);
    painter.setPen(mColors.text);
    painter.drawText(textRect, Qt::AlignCenter, mModel.text());
    painter.restore();
}

void DialS1M4::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    mDialRect = DialPainter::paintedDialRect(size(), &mPenWidth);
}
