/*
 * Paints a ring knob whose angle and text come from mModel, while colours, arc origin and font are
 * held by the widget. Setters that change the picture call update(), and paintEvent draws the knob
 * first and the text on top. The ring width is derived from the widget size in resizeEvent,
 * together with the knob rectangle.
 */
#include "widgets/gauges/DialS1M3.h"

#include <QPainter>

DialS1M3::DialS1M3(QWidget* parent) : PaintedDial(mModel, parent) {}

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

// Hides the non-virtual QWidget::setFont. Family, weight and style are kept, but the point size is
// overwritten whenever the text is painted.
DialS1M3& DialS1M3::setFont(const QFont& font)
{
    mFont = font;
    update();
    return *this;
}

// Handed to the model when the text is built; with no update() here it shows at the next paint.
DialS1M3& DialS1M3::showInfinityAtMin(bool on)
{
    mShowInfinityAtMin = on;
    return *this;
}

void DialS1M3::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Drawn source-over, a transparent fill covers nothing, so what lies behind the widget stays
    // visible around the knob.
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
