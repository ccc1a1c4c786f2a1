#include "widgets/gauges/DialPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

QRect DialPainter::centredSquare(QSize size)
{
    const int side = qMin(size.width(), size.height());
    return QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side);
}

QRect DialPainter::paintedDialRect(QSize size, int* penWidth)
{
    const int s = qMin(size.width(), size.height());
    const int pen = s / 20 + 1;
    if (penWidth)
        *penWidth = pen;
    return centredSquare(size).adjusted(pen, pen, -pen, -pen);
}

void DialPainter::paintFlatKnob(QPainter& painter, const QRect& dial, int penWidth, double angle, const Palette& colors,
                                bool showArc)
{
    painter.setPen(QPen(colors.track, penWidth));
    painter.setBrush(colors.face);
    painter.drawEllipse(dial);

    const int w = dial.width();
    const int e = int(w * 0.08);
    const double f = w * 0.5 - 2 * e;
    const double p = f * 0.06;
    painter.translate(dial.center());
    painter.rotate(angle - 135);
    painter.setBrush(colors.pointer);
    painter.setPen(QPen(colors.pointer, int(e * 0.4)));
    painter.drawRoundedRect(QRectF(-p / 2, -0.42 * w, p, f * 0.36), p * 0.25, p * 0.25);

    painter.resetTransform();
    if (showArc) {
        painter.setPen(QPen(colors.arc, penWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(dial, 225 * 16, int(-angle * 16));
    }
}

QRect DialPainter::flatTextRect(const QRect& dial)
{
    return QRect(dial.x() + dial.width() / 4, dial.y() + dial.height() / 4, dial.width() / 2, dial.height() / 2);
}

void DialPainter::paintRingKnob(QPainter& painter, const QRect& dial, int ringWidth, float angle, const Palette& colors,
                                bool arcFromCenter)
{
    const int r = ringWidth;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colors.track, int(r * 0.9)));
    painter.drawArc(dial, -720, 4320);

    const int inset = int(r * 1.5);
    painter.setPen(QPen(colors.face, int(r * 0.6)));
    painter.setBrush(colors.track);
    painter.drawEllipse(dial.adjusted(inset, inset, -inset, -inset));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colors.arc, int(r * 0.9)));
    if (arcFromCenter)
        painter.drawArc(dial, 1440, int((135 - angle) * 16));
    else
        painter.drawArc(dial, int((225 - angle) * 16), int(angle * 16));

    const int w = dial.width();
    const double l = w * 0.5 - 2 * r;
    const double p = l * 0.05;
    painter.translate(dial.center());
    painter.rotate(angle - 135);
    painter.setBrush(colors.pointer);
    painter.setPen(QPen(colors.pointer, int(r * 0.4)));
    painter.drawRoundedRect(QRectF(-p / 2, 1.5 * r - 0.5 * w, p, l * 0.23), p * 0.25, p * 0.25);
    painter.resetTransform();
}

QRect DialPainter::ringTextRect(const QRect& dial)
{
    const int w = int(dial.width() * 0.6);
    const int h = int(dial.height() * 0.3);
    return QRect(dial.x() + (dial.width() - w) / 2, dial.y() + (dial.height() - h) / 2, w, h);
}

QPixmap DialPainter::scaledPicture(const QString& path, int side, qreal dpr)
{
    const QString key = QStringLiteral("dial:%1:%2:%3").arg(path).arg(side).arg(dpr);
    QPixmap scaled;
    if (!QPixmapCache::find(key, &scaled)) {
        // Read past the pixmap cache: only the scaled picture is kept, not the large original.
        scaled = QPixmap::fromImage(QImage(path)).scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(dpr);
        QPixmapCache::insert(key, scaled);
    }
    return scaled;
}

QPixmap DialPainter::pieMaskedRing(const QPixmap& ring, double angle, bool fromCenter)
{
    const qreal dpr = qApp->devicePixelRatio();
    const int n = qMin(ring.width(), ring.height());
    QPixmap result(qMax(1, n), qMax(1, n));
    result.setDevicePixelRatio(dpr);
    result.fill(Qt::transparent);
    if (n <= 0)
        return result;

    QImage mask(n, n, QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(dpr);
    mask.fill(Qt::transparent);
    const int b = int(n / dpr);
    const QRectF square(0, 0, b, b);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        QPainterPath pie;
        pie.moveTo(square.center());
        if (fromCenter)
            pie.arcTo(square, 90, 135 - angle);
        else
            pie.arcTo(square, 225 - angle, angle);
        pie.closeSubpath();
        p.drawPath(pie);
    }
    QPainter p(&result);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(0, 0, b, b), ring);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(QRect(0, 0, b, b), mask);
    return result;
}

void DialPainter::paintPictureKnob(QPainter& painter, const QRect& dial, double angle, bool arcFromCenter, Ring ring)
{
    const qreal dpr = qApp->devicePixelRatio();
    const int side = int(dial.width() * dpr);
    painter.drawPixmap(dial, scaledPicture(QStringLiteral(":/Icon/EllipseBackground.png"), side, dpr));
    if (ring == Ring::Hidden)
        return;

    const QString path = ring == Ring::Lit ? QStringLiteral(":/Icon/Ellipse.png")
                                           : QStringLiteral(":/Icon/EllipseBackgroundDisabled.png");
    const QString key = QStringLiteral("dialcut:%1:%2:%3:%4:%5")
                            .arg(path)
                            .arg(side)
                            .arg(dpr)
                            .arg(angle, 0, 'g', 17)
                            .arg(arcFromCenter ? 1 : 0);
    QPixmap cut;
    if (!QPixmapCache::find(key, &cut)) {
        cut = pieMaskedRing(scaledPicture(path, side, dpr), angle, arcFromCenter);
        QPixmapCache::insert(key, cut);
    }
    painter.drawPixmap(dial, cut);
}

void DialPainter::paintPicturePointer(QPainter& painter, const QRect& dial, double angle, const QColor& color)
{
    const int w = dial.width();
    const int shrink = int(w * 0.125);
    const QRect inner = dial.adjusted(shrink, shrink, -shrink, -shrink);
    const int e = int(w * 0.08);
    const double f = w * 0.5 - 2 * e;
    const double p = f * 0.03;
    painter.translate(inner.center());
    painter.rotate(angle - 135);
    painter.setBrush(color);
    painter.setPen(QPen(color, int(e * 0.4)));
    painter.drawRoundedRect(QRectF(-p / 2, -0.46 * inner.width(), p, f * 0.23), p * 0.25, p * 0.25);
    painter.resetTransform();
}

QRect DialPainter::pictureTextRect(const QRect& dial, double widthFactor)
{
    const int w = int(dial.width() * widthFactor);
    const int h = int(dial.height() * 0.3);
    return QRect(dial.x() + (dial.width() - w) / 2, int(dial.y() + (dial.height() - h) * 0.48), w, h);
}
