// Pictures of the effect strips: the navigation button that folds a strip's right column,
// and the dark close cross shown on hover.
#include "ArtRegistry.h"
#include "ArtStyle.h"

#include <QPainterPath>

namespace {

// A tall rounded key with two chevrons pointing sideways; stretched as a border image.
QImage navigationButton(int width, int height)
{
    QImage image = ArtStyle::canvas(width, height);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const QRectF r(0.5, 0.5, width - 1.0, height - 1.0);
    p.setPen(QPen(ArtStyle::edge(), 1));
    p.setBrush(ArtStyle::raised());
    p.drawRoundedRect(r, width * 0.3, width * 0.3);
    p.setPen(QPen(ArtStyle::text(), width * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 2; ++i) {
        const qreal y = height * (0.42 + 0.16 * i);
        QPainterPath chevron;
        chevron.moveTo(width * 0.38, y - width * 0.18);
        chevron.lineTo(width * 0.62, y);
        chevron.lineTo(width * 0.38, y + width * 0.18);
        p.drawPath(chevron);
    }
    return image;
}


} // namespace

ART_DRAWINGS(effects)
{
    art.add(QStringLiteral("Icon/NavigationButton.png"), [] { return navigationButton(24, 96); });
}
