// Pictures of the page header bars and the import box: the maker's logo, the settings
// gear, the download-to-device button, and the template file and folder icons.
#include "ArtRegistry.h"
#include "ArtStyle.h"

#include <QPainterPath>
#include <QtMath>

namespace {

// The maker's word mark: three faders in a rounded tile, then the name.
QImage logo(int height)
{
    // The picture is eight times as wide as it is tall: a height of 80 gives 640 by 80, with the
    // square tile taking only the left end.
    const int width = height * 8;
    QImage image = ArtStyle::canvas(width, height);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const qreal h = height;
    const QRectF tile(h * 0.1, h * 0.1, h * 0.8, h * 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(ArtStyle::accent());
    p.drawRoundedRect(tile, h * 0.18, h * 0.18);
    // Seven equal columns hold three bars and the four gaps around them, so the bars sit in
    // columns 1, 3 and 5. At height 80 the tile is 64 wide and a column about 9.1.
    const qreal w = tile.width() / 7.0;
    const qreal levels[] = {0.45, 0.75, 0.55};
    p.setBrush(ArtStyle::background());
    for (int i = 0; i < 3; ++i) {
        const qreal x = tile.left() + w * (1 + 2 * i);
        const qreal bar = tile.height() * 0.78 * levels[i];
        p.drawRoundedRect(QRectF(x, tile.bottom() - tile.height() * 0.11 - bar, w, bar), w * 0.35, w * 0.35);
    }
    QFont font = ArtStyle::font(int(h * 0.62));
    font.setLetterSpacing(QFont::PercentageSpacing, 108);
    p.setFont(font);
    p.setPen(ArtStyle::text());
    // The name's box starts past the tile, which ends at 0.9 of the height, and stops just short
    // of the right edge. At height 80 it runs from x 92 to 636. The font size is fixed by the
    // height and not fitted, so a longer name needs a wider picture.
    const QRectF word(h * 1.15, 0, width - h * 1.2, h);
    p.drawText(word, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KELVARO"));
    return image;
}

// A gear with eight teeth and a hollow hub.
QImage settings(int size)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const QPointF c(size / 2.0, size / 2.0);
    const qreal outer = size * 0.44;
    const qreal inner = size * 0.33;
    QPainterPath gear;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth takes four points, so eight teeth make 32 points, 11.25 degrees apart. Points
        // 1 and 2 of each group lie on the outer radius, 0 and 3 on the inner one. For the first
        // tooth the tip spans 5.625 to 16.875 degrees and the foot -5.625 to 28.125, which gives
        // the teeth sloping flanks.
        const qreal angle = (i - 0.5) * M_PI * 2 / (teeth * 4);
        const bool top = (i % 4 == 1) || (i % 4 == 2);
        const qreal r = top ? outer : inner;
        const QPointF point(c.x() + r * qCos(angle), c.y() + r * qSin(angle));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    QPainterPath hub;
    hub.addEllipse(c, size * 0.14, size * 0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(ArtStyle::text());
    // The hub is cut out of the shape rather than painted over it, so the hole stays transparent
    // on whatever background the icon is shown.
    p.drawPath(gear.subtracted(hub));
    return image;
}

// The download-to-device button: a folder with a green arrow pointing down into a tray.
QImage workspaceDownload(int size)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const qreal s = size;
    QPainterPath folder;
    folder.moveTo(s * 0.08, s * 0.22);
    folder.lineTo(s * 0.36, s * 0.22);
    folder.lineTo(s * 0.44, s * 0.3);
    folder.lineTo(s * 0.84, s * 0.3);
    folder.lineTo(s * 0.84, s * 0.78);
    folder.lineTo(s * 0.08, s * 0.78);
    folder.closeSubpath();
    p.setPen(QPen(ArtStyle::text(), s * 0.045, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ArtStyle::panel());
    p.drawPath(folder);
    p.setPen(QPen(ArtStyle::accent(), s * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arrow head is an open path, and drawPath would fill it as if it were closed. Without
    // this the head would become a panel-coloured triangle.
    p.setBrush(Qt::NoBrush);
    // Drawn after the folder so that it lies on top. The shaft ends at 0.82, just below the
    // folder's bottom edge at 0.78, and the tray line follows at 0.93.
    p.drawLine(QPointF(s * 0.72, s * 0.46), QPointF(s * 0.72, s * 0.82));
    QPainterPath head;
    head.moveTo(s * 0.6, s * 0.7);
    head.lineTo(s * 0.72, s * 0.82);
    head.lineTo(s * 0.84, s * 0.7);
    p.drawPath(head);
    p.drawLine(QPointF(s * 0.56, s * 0.93), QPointF(s * 0.88, s * 0.93));
    return image;
}

// A sheet with a folded corner.
void drawSheet(QPainter& p, const QRectF& r, qreal stroke)
{
    // The fold is measured from the width alone, so the cut corner is at 45 degrees whatever the
    // sheet's height. The painter is left with the sheet's pen and no brush; nothing is restored.
    const qreal fold = r.width() * 0.3;
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.top());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.right(), r.bottom());
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    p.setPen(QPen(ArtStyle::text(), stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ArtStyle::panel());
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(Qt::NoBrush);
    p.drawPath(corner);
}

// The import box's icon: a template sheet with a green arrow coming into it.
QImage importFile(int size)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const qreal s = size;
    drawSheet(p, QRectF(s * 0.3, s * 0.1, s * 0.5, s * 0.8), s * 0.035);
    // These text lines use the pen that drawSheet left behind, so they must come before the accent
    // pen is set. They lie at 0.42, 0.54 and 0.66 of the size.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(s * 0.44, s * (0.42 + 0.12 * i)), QPointF(s * 0.68, s * (0.42 + 0.12 * i)));
    p.setPen(QPen(ArtStyle::accent(), s * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arrow is level with the middle text line. It crosses the sheet's left edge at 0.3 and
    // stops at 0.4, short of the lines that begin at 0.44.
    p.drawLine(QPointF(s * 0.08, s * 0.54), QPointF(s * 0.4, s * 0.54));
    QPainterPath head;
    head.moveTo(s * 0.3, s * 0.44);
    head.lineTo(s * 0.4, s * 0.54);
    head.lineTo(s * 0.3, s * 0.64);
    p.drawPath(head);
    return image;
}

// The file chooser button: an opened folder.
QImage openFile(int size)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const qreal s = size;
    p.setPen(QPen(ArtStyle::text(), s * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ArtStyle::panel());
    // The back is left open: its outline has no stroke from the last point to the first, but the
    // fill still closes along that diagonal. The front flap drawn next covers the diagonal, so the
    // back has to come first.
    QPainterPath back;
    back.moveTo(s * 0.1, s * 0.8);
    back.lineTo(s * 0.1, s * 0.2);
    back.lineTo(s * 0.38, s * 0.2);
    back.lineTo(s * 0.46, s * 0.3);
    back.lineTo(s * 0.8, s * 0.3);
    back.lineTo(s * 0.8, s * 0.42);
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(s * 0.1, s * 0.8);
    front.lineTo(s * 0.24, s * 0.42);
    front.lineTo(s * 0.94, s * 0.42);
    front.lineTo(s * 0.8, s * 0.8);
    front.closeSubpath();
    p.setBrush(ArtStyle::accent());
    p.drawPath(front);
    return image;
}

} // namespace

// The body runs while static objects are being set up and only stores the lambdas. Painting waits
// until an item's draw function is called, which matters for the logo because Qt fonts need a
// running QGuiApplication.
ART_DRAWINGS(headerBars)
{
    art.add(QStringLiteral("Icon/KVLogo.png"), [] { return logo(80); });
    art.add(QStringLiteral("Icon/Settings.png"), [] { return settings(96); });
    art.add(QStringLiteral("Icon/WKSPDownload.png"), [] { return workspaceDownload(96); });
    art.add(QStringLiteral("Icon/importFile.png"), [] { return importFile(128); });
    art.add(QStringLiteral("Icon/openFile.png"), [] { return openFile(64); });
}
