#pragma once

#include <QFont>
#include <QString>

// The font of a strip's name bar: the point size that fits the bar's height, reduced by
// PointSizeLadder::reduced, then by 1 more.
namespace NameBarFont {

int pointSize(int fittedSize);
QFont fitted(QFont font, int barHeight);

// The corner radius of a strip of this width (a fraction of the width, truncated), and
// the style sheets of its panel and of its name field's top corners with that radius.
int cornerRadius(int width, double fraction);
QString frameStyle(int radius);
QString nameFieldStyle(int radius);

} // namespace NameBarFont
