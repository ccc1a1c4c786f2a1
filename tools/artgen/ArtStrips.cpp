// Pictures of the channel strips: the hover close button.
#include "ArtRegistry.h"
#include "ArtStyle.h"

namespace {

// A dark round badge with a light cross.
QImage closeBadge(int size)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(46, 46, 46));
    p.drawEllipse(QRectF(size * 0.06, size * 0.06, size * 0.88, size * 0.88));
    QPen pen(ArtStyle::text());
    pen.setWidthF(size * 0.1);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const qreal a = size * 0.32;
    const qreal b = size * 0.68;
    p.drawLine(QPointF(a, a), QPointF(b, b));
    p.drawLine(QPointF(b, a), QPointF(a, b));
    return image;
}

} // namespace

ART_DRAWINGS(strips)
{
    art.add(QStringLiteral("Icon/WidgetCloseBlack.png"), [] { return closeBadge(48); });
}
