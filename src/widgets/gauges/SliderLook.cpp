/*
 * Places a fader's slider and text entry inside their control and styles them to match. The layout
 * functions set the geometry first, because the font size and the slider's style sheet are then
 * derived from the children's new sizes. The sheet functions only fill pixel sizes into fixed
 * templates. No state is kept here; the caller's font is updated with the fitted size.
 */
#include "widgets/gauges/SliderLook.h"

#include "app/GlobalFont.h"
#include "widgets/StyleSheets.h"

#include <QFont>
#include <QLineEdit>
#include <QSlider>

namespace {
QString shortest(double value)
{
    // Format 'g' keeps up to six significant digits and drops trailing zeros, so 4.0 becomes "4"
    // and 6.75 stays "6.75". This also hides small floating-point errors from the style sheet.
    return QString::number(value, 'g');
}

} // namespace

QString SliderLook::entrySheet(int radius)
{
    return QStringLiteral("QLineEdit {   color: rgb(161, 161, 161);   background-color: transparent;   border-radius: "
                          "%1px;   selection-color: rgb(0, 121, 107);   selection-background-color: rgb(224, 247, "
                          "250);}")
        .arg(radius);
}

QString SliderLook::verticalSliderSheet(int sliderWidth)
{
    // The negative side margins widen the handle beyond the groove. A slider 40 wide gets a radius
    // of 4, a groove of 10 and a handle 28 high; the margins of -9 make it 10 + 18 = 28 wide, a
    // square.
    return QStringLiteral("QSlider {   background-color: transparent;}QSlider::groove:vertical {   background: "
                          "#333333;   border-radius: %1px;   width: %2px;}QSlider::add-page:vertical {   background: "
                          "#CCCCCC;   border-radius: %1px;   width: %2px;}QSlider::handle:vertical {   border-image: "
                          "url(:/Icon/SliderHandle.png);   height: %3px;   margin: -0px  -%4px -1px -%4px;}")
        .arg(shortest(sliderWidth * 0.1), shortest(sliderWidth * 0.25), shortest(sliderWidth * 0.7),
             shortest(sliderWidth * 0.225));
}

QString SliderLook::horizontalSliderSheet(int sliderHeight)
{
    // The margins thin the groove, and the handle's negative ones undo them. At height 50 the
    // margin is 18.5, the groove 13 and the handle 30 wide; the radius uses integer division and
    // is 6.
    return QStringLiteral("QSlider {   background-color: transparent;}QSlider::groove:horizontal {   background: "
                          "#333333;   border-radius: %1px;   margin-top: %2px;   margin-bottom: "
                          "%2px;}QSlider::sub-page:horizontal {   background: #CCCCCC;   border-radius: %1px;   "
                          "margin-top: %2px;   margin-bottom: %2px;}QSlider::handle:horizontal {   border-image: "
                          "url(:/Icon/SliderHandle.png);   width: %3px;   margin: -%2px -0px -%2px -1px;}")
        .arg(QString::number(sliderHeight / 8), shortest(sliderHeight / 10.0 * 3.7), shortest(sliderHeight / 10.0 * 6));
}

void SliderLook::layoutVertical(const QWidget& control, QLineEdit& entry, QSlider& slider, int entryPercent,
                                int gapPercent, int sliderPercent, QFont& font)
{
    const int width = control.width();
    const float u = control.height() / 100.0f;
    const int entryHeight = int(entryPercent * u);
    entry.setGeometry(0, 0, width, entryHeight);
    // Centred at eight tenths of the width: for width 50 it starts at 5 and is 40 wide. Its height
    // is one percent of the control's height (u) less than its share.
    slider.setGeometry(int(width / 2 - width / 10.0 * 4), entryHeight + int(gapPercent * u), int(width / 10.0 * 8),
                       int(int(sliderPercent * u) - u));
    // Needs the entry's new geometry. Fitting a fixed text keeps the font size independent of the
    // value entered.
    font.setPointSize(GlobalFont::fitPointSizeToRect(font, QStringLiteral("+9.0"), entry.geometry()));
    entry.setFont(font);
    StyleSheets::setIfChanged(&entry, entrySheet(width / 5));
    StyleSheets::setIfChanged(&slider, verticalSliderSheet(slider.width()));
}

void SliderLook::layoutHorizontal(const QWidget& control, QLineEdit& entry, QSlider& slider, QFont& font)
{
    const int width = control.width();
    const int height = control.height();
    const float u = width / 100.0f;
    slider.setGeometry(int(2 * u), 0, int(90 * u), height);
    // right() is the last pixel inside the slider. At width 200 the slider covers 4 to 183, so the
    // entry starts at 187 and is 200 - 180 - 8 = 12 wide.
    entry.setGeometry(int(slider.geometry().right() + 2 * u), int((height - 0.8 * height) * 0.5),
                      int(width - int(90 * u) - 4 * u), int(0.8 * height));
    // Fits the text the entry holds now, so a longer text set later is not taken into account
    // until the next layout. The result is then reduced to 80 %.
    font.setPointSize(int(0.8 * GlobalFont::fitPointSizeToRect(font, entry.text(), entry.geometry())));
    entry.setFont(font);
    StyleSheets::setIfChanged(&entry, entrySheet(width / 5));
    StyleSheets::setIfChanged(&slider, horizontalSliderSheet(slider.height()));
}
