/*
 * Draws the same flat knob as DialS1M1, but on a zone-stepped model and with arc and text drawn on
 * each paint. resizeEvent sets the rectangle and pen width that paintEvent uses.
 */
#include "widgets/gauges/DialS1M2.h"

#include <QPainter>

DialS1M2::DialS1M2(QWidget* parent) : PaintedDial(mModel, parent) {}

void DialS1M2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mColors.background);
    painter.drawRect(rect());

    painter.save();
    DialPainter::paintFlatKnob(painter, mDialRect, mPenWidth, mModel.angle(), mColors, true);
    // paintFlatKnob leaves the transform reset, so this box is in widget coordinates and the text
    // stays upright.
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
