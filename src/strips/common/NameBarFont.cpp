#include "strips/common/NameBarFont.h"

#include "app/GlobalFont.h"

#include <algorithm>

namespace NameBarFont {

int pointSize(int fittedSize)
{
    int p = fittedSize - 3;
    if (p >= 8 && p <= 11)
        p -= 1;
    else if (p >= 12 && p <= 16)
        p -= 2;
    else if (p >= 17 && p <= 21)
        p -= 3;
    return p - 1;
}

QFont fitted(QFont font, int barHeight)
{
    font.setPointSize(std::max(1, pointSize(GlobalFont::fitPointSizeToHeight(font, barHeight))));
    return font;
}

int cornerRadius(int width, double fraction)
{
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
