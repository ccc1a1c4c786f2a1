/*
 * Paints a picture knob with pointer and text, taking angle and text from mModel. Setters pass
 * values to the model and call update() when the picture changes; resizeEvent keeps the largest
 * centred square for paintEvent to draw in.
 */
#include "widgets/gauges/DialS1M6.h"

#include <QPainter>

DialS1M6::DialS1M6(QWidget* parent) : PaintedDial(mModel, parent) {}

// The limits go from highest to lowest, and since all four are int the compiler will not catch a
// swapped pair.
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

// Hides QWidget::setFont; paintEvent overwrites the point size, so the other font properties are
// what lasts.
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

// Kept in the model, which builds the text; the change appears at the next paint.
DialS1M6& DialS1M6::showInfinityAtMin(bool on)
{
    mModel.setShowInfinityAtMin(on);
    return *this;
}

void DialS1M6::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::transparent);

    painter.save();
    const float angle = mModel.angle();
    // The ring is passed as Lit whatever the enabled state, and its arc starts at the minimum end.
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
