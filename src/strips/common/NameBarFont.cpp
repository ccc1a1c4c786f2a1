/*
 * Turns a strip's measured sizes into its name bar's look: a font from the bar height, and a
 * corner radius that the two style sheets take as text.
 */
#include "strips/common/NameBarFont.h"

#include "app/GlobalFont.h"
#include "app/PointSizeLadder.h"

#include <algorithm>

namespace NameBarFont {

int pointSize(int fittedSize)
{
    return PointSizeLadder::reduced(fittedSize) - 1;
}

QFont fitted(QFont font, int barHeight)
{
    // The reductions can bring a small fitted size to 0 or below, which QFont rejects, hence the
    // floor of 1.
    font.setPointSize(std::max(1, pointSize(GlobalFont::fitPointSizeToHeight(font, barHeight))));
    return font;
}

int cornerRadius(int width, double fraction)
{
    // Width 90 with fraction 0.06 gives 5.4, so 5 px.
    return int(width * fraction);
}

QString frameStyle(int radius)
{
    return QStringLiteral("QFrame {   background-color: #161616;   border-radius: %1px;}").arg(radius);
}

QString nameFieldStyle(int radius)
{
    return QStringLiteral("QLineEdit {   color: rgb(161, 161, 161);   background-color: rgb(46, 46, 46);   "
                          "border-top-left-radius: %1px; border-top-right-radius: %1px;   selection-color: rgb(0, "
                          "121, 107);   selection-background-color: rgb(224, 247, 250);}")
        .arg(radius);
}

} // namespace NameBarFont
