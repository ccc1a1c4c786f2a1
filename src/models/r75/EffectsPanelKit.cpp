/*
 * Gives effect panels their decibel texts, fitted fonts and size-dependent style sheets. The
 * functions keep no state; sizes are read from the widgets at the call, so they have to be called
 * again after a resize.
 */
#include "models/r75/EffectsPanelKit.h"

#include "app/GlobalFont.h"
#include "app/PointSizeLadder.h"
#include "effects/BlockLook.h"
#include "widgets/StyleSheets.h"

#include <QLabel>
#include <QSlider>
#include <QWidget>

namespace EffectsPanelKit {

// Gives "+6" for 6, "0" for 0 and "-12" for -12; exactly -90 stands for silence.
QString formatDb(int dB)
{
    if (dB == -90)
        return QStringLiteral("-∞");
    if (dB > 0)
        return QLatin1Char('+') + QString::number(dB);
    return QString::number(dB);
}

// Leaves panelFont as it is. The factor's result is cut to a whole number: 11 times 0.8 gives 8.
// At 0 the label keeps the panel's size.
void fitLabelFontToRect(const QFont& panelFont, QLabel* label, double factor)
{
    QFont font = panelFont;
    const int size = int(GlobalFont::fitPointSizeToRect(panelFont, label->text(), label->rect()) * factor);
    if (size > 0)
        font.setPointSize(size);
    label->setFont(font);
}

int reducedPointSize(int fittedSize)
{
    return PointSizeLadder::reduced(fittedSize);
}

// Changes the caller's panelFont, so the next widget's fit starts from this size.
void fitWidgetFontToHeight(QFont& panelFont, QWidget* widget, double factor)
{
    const int size = reducedPointSize(GlobalFont::fitPointSizeToHeight(panelFont, int(widget->height() * factor)));
    if (size > 0)
        panelFont.setPointSize(size);
    widget->setFont(panelFont);
}

QString styleNumber(double value)
{
    return QString::number(value, 'g', 6);
}

// A width of 40 gives a groove of 10 and a handle 28 high; its side margins of -9 widen it to 28
// as well.
QString sliderStyle(int width)
{
    const double w = width;
    return QStringLiteral("QSlider {   background-color: transparent;}QSlider::groove:vertical {   background: #3c3c3c;   "
                          "border-radius: %1px;   width: %2px;}QSlider::add-page:vertical {   background: "
                          "rgb(0,150,65);   border-radius: %1px;   width: %2px;}QSlider::handle:vertical {   "
                          "border-image: url(:/Icon/SliderHandle.png);   height: %3px;   margin: -0px -%4px;}")
        .arg(styleNumber(w * 0.1), styleNumber(w * 0.25), styleNumber(w * 0.7), styleNumber(w * 0.225));
}

void applySliderStyle(QSlider* slider)
{
    StyleSheets::setIfChanged(slider, sliderStyle(slider->width()));
}

QString titleEditStyle(double radius)
{
    return QStringLiteral("QLineEdit {   color: rgb(161, 161, 161);   background-color: rgb(46, 46, 46);   "
                          "border-top-left-radius: %1px; border-top-right-radius: %1px;border-bottom-left-radius:0px; "
                          "border-bottom-right-radius:0px;   selection-color: rgb(0, 121, 107);   "
                          "selection-background-color: rgb(224, 247, 250);}")
        .arg(styleNumber(radius));
}

void showStateImage(QWidget* holder, const QString& imagePath)
{
    BlockLook::showImage(holder, holder->objectName(), imagePath);
}

} // namespace EffectsPanelKit
