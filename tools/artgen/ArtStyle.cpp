/*
 * Gives the drawing files a common base: a blank image, painter settings, a font and text that
 * fits its box. A picture normally starts with canvas, opens a painter on it and calls prepare
 * before drawing. keyFace runs that whole path itself and ends in fittedText for its caption.
 */
#include "ArtStyle.h"

#include <QFontMetricsF>
#include <QPainterPath>

namespace ArtStyle {

QImage canvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without this fill the unpainted areas would show
    // rubbish.
    image.fill(Qt::transparent);
    return image;
}

QImage canvas(int width, int height)
{
    return canvas(QSize(width, height));
}

void prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QFont font(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("Noto Sans"));
    // Qt rejects pixel sizes of zero or less, which tiny pictures could produce by rounding down.
    f.setPixelSize(qMax(1, pixelSize));
    f.setBold(bold);
    return f;
}

void fittedText(QPainter& painter, const QRectF& rect, const QString& text, const QColor& color, int maxPixelSize)
{
    int size = qMax(1, maxPixelSize);
    QFont f = font(size);
    // Tries whole sizes downwards and keeps the first that fits in both width and height. The
    // smallest size tried is 5; text too long even for that is still drawn and may run over the
    // box.
    while (size > 4) {
        f.setPixelSize(size);
        QFontMetricsF metrics(f);
        if (metrics.horizontalAdvance(text) <= rect.width() && metrics.height() <= rect.height())
            break;
        --size;
    }
    painter.save();
    painter.setFont(f);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

QImage keyFace(QSize size, const QString& caption, bool on, const QColor& onColor)
{
    QImage image = canvas(size);
    QPainter p(&image);
    prepare(p);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1.5, 1.5, -1.5, -1.5);
    const qreal radius = qMin(r.width(), r.height()) * 0.22;
    p.setPen(QPen(on ? onColor : edge(), 2));
    p.setBrush(on ? onColor.darker(330) : panel());
    p.drawRoundedRect(r, radius, radius);
    if (!caption.isEmpty())
        fittedText(p, r.adjusted(r.width() * 0.08, r.height() * 0.12, -r.width() * 0.08, -r.height() * 0.12), caption,
                   on ? onColor : text(), int(r.height() * 0.55));
    return image;
}

} // namespace ArtStyle
