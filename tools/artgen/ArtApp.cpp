// Application-wide pictures: the program and tray icons.
#include "ArtRegistry.h"
#include "ArtStyle.h"

#include <QPainterPath>

namespace {

// Every measure is a fraction of the size, so the 64 and 256 pixel icons have the same
// proportions.
QImage seriesIcon(int size)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const QRectF r(size * 0.06, size * 0.06, size * 0.88, size * 0.88);
    p.setPen(Qt::NoPen);
    p.setBrush(ArtStyle::panel());
    p.drawRoundedRect(r, size * 0.2, size * 0.2);
    // Three faders, the middle one raised: the mixer at a glance.
    const qreal w = r.width() / 7.0;
    const qreal heights[] = {0.45, 0.7, 0.55};
    for (int i = 0; i < 3; ++i) {
        const qreal x = r.left() + w * (1 + 2 * i);
        // A fader's full travel is 80% of the panel, so with the 10% foot below it even a height
        // of 1 would stay inside.
        const qreal h = r.height() * 0.8 * heights[i];
        p.setBrush(ArtStyle::accent());
        p.drawRoundedRect(QRectF(x, r.bottom() - r.height() * 0.1 - h, w, h), w * 0.3, w * 0.3);
    }
    return image;
}

} // namespace

ART_DRAWINGS(app)
{
    art.add(QStringLiteral("Icon/SeriesR.ico"), [] { return seriesIcon(64); });
    art.add(QStringLiteral("Icon/SeriesR.png"), [] { return seriesIcon(256); });
    art.add(QStringLiteral("Icon/AppIcon.ico"), [] { return seriesIcon(64); });
}
