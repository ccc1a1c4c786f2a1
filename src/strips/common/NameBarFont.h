#pragma once

#include <QFont>

// The font of a strip's name bar: the point size that fits the bar's height, less 3,
// lowered by 1 from 8 to 11, by 2 from 12 to 16, by 3 from 17 to 21, then by 1 more.
namespace NameBarFont {

int pointSize(int fittedSize);
QFont fitted(QFont font, int barHeight);

} // namespace NameBarFont
