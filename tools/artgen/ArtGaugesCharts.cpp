// Pictures of the gauges and charts: the chart handles, the done tick and the busy spinner.
#include "ArtRegistry.h"
#include "ArtStyle.h"

#include <QConicalGradient>
#include <QPainterPath>

namespace {

// A round handle: a filled dot with a dark core, ringed by a thin halo.
QImage chartHandle(int size, const QColor& fill)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const QRectF r(0.5, 0.5, size - 1.0, size - 1.0);
    QColor halo = fill;
    halo.setAlpha(90);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(r);
    p.setBrush(fill);
    p.drawEllipse(r.adjusted(size * 0.16, size * 0.16, -size * 0.16, -size * 0.16));
    p.setBrush(ArtStyle::background());
    p.drawEllipse(r.adjusted(size * 0.36, size * 0.36, -size * 0.36, -size * 0.36));
    return image;
}

// A check mark in the accent colour, three units wide for two tall.
QImage tick(int width, int height)
{
    QImage image = ArtStyle::canvas(width, height);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const qreal stroke = height * 0.16;
    p.setPen(QPen(ArtStyle::accent(), stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(width * 0.28, height * 0.52);
    path.lineTo(width * 0.44, height * 0.80);
    path.lineTo(width * 0.74, height * 0.18);
    p.drawPath(path);
    return image;
}

// A ring whose accent fades out towards its tail, so that turning it reads as motion.
QImage loading(int size)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const qreal stroke = size * 0.11;
    const QRectF r(stroke, stroke, size - 2 * stroke, size - 2 * stroke);
    p.setPen(QPen(ArtStyle::panel(), stroke));
    p.drawEllipse(r);
    QConicalGradient gradient(r.center(), 90);
    QColor head = ArtStyle::accent();
    QColor tail = head;
    tail.setAlpha(0);
    gradient.setColorAt(0.0, head);
    gradient.setColorAt(0.75, tail);
    gradient.setColorAt(1.0, tail);
    p.setPen(QPen(QBrush(gradient), stroke, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(r, 90 * 16, 270 * 16);
    return image;
}

} // namespace

ART_DRAWINGS(gaugesCharts)
{
    art.add(QStringLiteral("Icon/CompressHandle.png"), [] { return chartHandle(16, ArtStyle::accent()); });
    art.add(QStringLiteral("Icon/CompressHandle1.png"), [] { return chartHandle(16, ArtStyle::text()); });
    art.add(QStringLiteral("Icon/tick.png"), [] { return tick(96, 64); });
    art.add(QStringLiteral("Icon/Loading.png"), [] { return loading(64); });
}
