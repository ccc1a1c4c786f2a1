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

} // namespace NameBarFont
