// Pictures of the equalizer panel: the pull-up and pull-down arrows of the curve-button
// bar and the three dots of the file menu button.
#include "ArtRegistry.h"
#include "ArtStyle.h"

#include <QPainterPath>

namespace {

// A chevron across a wide, low picture; up points upwards.
QImage pull(int width, int height, bool up)
{
    QImage image = ArtStyle::canvas(width, height);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const qreal stroke = height * 0.14;
    p.setPen(QPen(ArtStyle::dimText(), stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal top = height * 0.32;
    const qreal bottom = height * 0.68;
    QPainterPath path;
    path.moveTo(width * 0.38, up ? bottom : top);
    path.lineTo(width * 0.5, up ? top : bottom);
    path.lineTo(width * 0.62, up ? bottom : top);
    p.drawPath(path);
    return image;
}

// Three dots in a row, the middle one in the accent colour.
QImage more(int size)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    p.setPen(Qt::NoPen);
    const qreal r = size * 0.08;
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i == 1 ? ArtStyle::accent() : ArtStyle::text());
        p.drawEllipse(QPointF(size * (0.25 + 0.25 * i), size * 0.5), r, r);
    }
    return image;
}

} // namespace

ART_DRAWINGS(equalizer)
{
    art.add(QStringLiteral("Icon/pullUp.png"), [] { return pull(144, 40, true); });
    art.add(QStringLiteral("Icon/pullDown.png"), [] { return pull(144, 40, false); });
    art.add(QStringLiteral("Icon/more.png"), [] { return more(64); });
}
