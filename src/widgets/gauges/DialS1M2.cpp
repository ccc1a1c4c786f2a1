#include "widgets/gauges/DialS1M2.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

DialS1M2::DialS1M2(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::WheelFocus);
}

void DialS1M2::mousePressEvent(QMouseEvent* e)
{
    mModel.press(e->position(), mDialRect);
}

void DialS1M2::mouseReleaseEvent(QMouseEvent*)
{
    mModel.release();
}

void DialS1M2::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (mModel.doubleClick(e->position(), mDialRect)) {
        emit valueChanged(mModel.value());
        update();
    }
}

void DialS1M2::mouseMoveEvent(QMouseEvent* e)
{
    if (mModel.dragTo(e->position().y())) {
        emit valueChanged(mModel.value());
        update();
    }
}

void DialS1M2::wheelEvent(QWheelEvent* e)
{
    if (mModel.wheel(e->angleDelta().y()))
        emit valueChanged(mModel.value());
    update();
}

void DialS1M2::keyPressEvent(QKeyEvent* e)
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

void DialS1M2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mColors.background);
    painter.drawRect(rect());

    painter.save();
    DialPainter::paintFlatKnob(painter, mDialRect, mPenWidth, mModel.angle(), mColors, true);
    const QRect textRect = DialPainter::flatTextRect(mDialRect);
    int size = mFontFit.pointSizeToWidth(mFont, QStringLiteral("-88"), textRect.width()) - 3;
    if (size < 4)
        size += 2;
    mFont.setPointSize(size);
    painter.setFont(mFont);
    painter.setPen(mColors.text);
    painter.drawText(textRect, Qt::AlignCenter, mModel.text());
    painter.restore();
}

void DialS1M2::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    mDialRect = DialPainter::paintedDialRect(size(), &mPenWidth);
}
