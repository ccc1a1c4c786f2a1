/*
 * Paints a flat knob with text in its middle, keeping value, range and angle in mModel, which the
 * PaintedDial base receives too. Setters store into the model or a look field and call update()
 * when the drawn picture changes; paintEvent then reads angle and text back from the model.
 * resizeEvent supplies the knob rectangle and pen width, so painting relies on a resize having
 * come first.
 */
#include "widgets/gauges/DialS1M1.h"

#include <QPainter>

// The base is constructed before mModel, so its constructor may keep the reference but must not
// use the model yet.
DialS1M1::DialS1M1(QWidget* parent) : PaintedDial(mModel, parent) {}

DialS1M1& DialS1M1::setRange(float min, float max)
{
    mModel.setRange(min, max);
    update();
    return *this;
}

DialS1M1& DialS1M1::setDefault(float value)
{
    mModel.setDefault(value);
    return *this;
}

DialS1M1& DialS1M1::setValue(float value)
{
    mModel.setValue(value);
    update();
    return *this;
}

DialS1M1& DialS1M1::setMouseStep(float step)
{
    mModel.setMouseStep(step);
    return *this;
}

DialS1M1& DialS1M1::setWheelStep(float step)
{
    mModel.setWheelStep(step);
    return *this;
}

// Does not repaint; the function runs on each paint that shows text, and an empty one brings back
// the model's text.
DialS1M1& DialS1M1::setTextFunction(std::function<QString()> function)
{
    mTextFunction = std::move(function);
    return *this;
}

DialS1M1& DialS1M1::showArc(bool on)
{
    mShowArc = on;
    update();
    return *this;
}

DialS1M1& DialS1M1::showText(bool on)
{
    mShowText = on;
    update();
    return *this;
}

DialS1M1& DialS1M1::setBackgroundColor(const QColor& color)
{
    mColors.background = color;
    update();
    return *this;
}

void DialS1M1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mColors.background);
    painter.drawRect(rect());

    painter.save();
    DialPainter::paintFlatKnob(painter, mDialRect, mPenWidth, mModel.angle(), mColors, mShowArc);
    if (mShowText) {
        const QRect textRect = DialPainter::flatTextRect(mDialRect);
        // The fixed sample keeps the size steady while the value changes. A fit of 9 gives 6; a
        // fit of 6 gives 3, which is then raised to 5.
        int size = mFontFit.pointSizeToWidth(mFont, QStringLiteral("-88"), textRect.width()) - 3;
        if (size < 4)
            size += 2;
        mFont.setPointSize(size);
        painter.setFont(mFont);
        painter.setPen(mColors.text);
        const QString text = mTextFunction ? mTextFunction() : mModel.text(false);
        painter.drawText(textRect, Qt::AlignCenter, text);
    }
    painter.restore();
}

void DialS1M1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    mDialRect = DialPainter::paintedDialRect(size(), &mPenWidth);
}
