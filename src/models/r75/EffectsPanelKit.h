#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QSlider;
class QWidget;

// Rules shared by the effects panels of both models: the send-level text, the font fits
// that start from the panel's font, the slider style, and the state images (one picture
// per state of a button group, shown as the image of the holder widget under the
// buttons). The font walk of a panel is FontWalk::setTreeFont.
namespace EffectsPanelKit {

// -90 "-∞", 0 "0", positive "+12", other negative "-35".
QString formatDb(int dB);

// A copy of the panel font sized to fit the label's text in its rectangle (times factor)
// becomes the label's font; the panel font stays as it is.
void fitLabelFontToRect(const QFont& panelFont, QLabel* label, double factor);

// The panel font's point size becomes the size fitted to the widget's height (times
// factor), reduced as reducedPointSize says; the widget takes the panel font.
void fitWidgetFontToHeight(QFont& panelFont, QWidget* widget, double factor);
// The fitted size less 3, then less 0 below 8, 1 from 8 to 11, 2 from 12 to 16, 3 from
// 17 to 21 and 0 from 22 up (PointSizeLadder::reduced).
int reducedPointSize(int fittedSize);

// The style of a vertical send slider, scaled from its width.
void applySliderStyle(QSlider* slider);
QString sliderStyle(int width);

// A number as style sheets want it: general form, up to six significant digits.
QString styleNumber(double value);

// The style of a section's title field, its top corners rounded by radius pixels.
QString titleEditStyle(double radius);

// Shows imagePath (none when empty) as the image of holder, by the holder's object name.
void showStateImage(QWidget* holder, const QString& imagePath);

} // namespace EffectsPanelKit
