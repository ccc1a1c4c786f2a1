/*
 * Paints a ring knob with its value text from mModel, using the rectangle and width that
 * resizeEvent derives from the widget size.
 */
#include "widgets/gauges/DialS1M4.h"

#include <QPainter>

DialS1M4::DialS1M4(QWidget* parent) : PaintedDial(mModel, parent) {}

void DialS1M4::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::transparent);

    painter.save();
    // The last argument starts the arc at the minimum end instead of 12 o'clock; mPenWidth serves
    // as the ring width.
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
