// Pictures of the combo boxes, menus, tool buttons and confirmation boxes: the drop-down
// arrow, the dustbin of the workspace list, check boxes, the workspace button and the
// delete confirmation's icon.
#include "ArtRegistry.h"
#include "ArtStyle.h"

#include <QPainterPath>

namespace {

// Both arms run a quarter of the size across and down, which makes them 45 degrees. At 64 pixels
// the tip is near (32, 40) and the ends are near (16, 24) and (48, 24).
QImage arrowDown(int size)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    QPen pen(ArtStyle::text(), size * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath path;
    path.moveTo(size * 0.25, size * 0.38);
    path.lineTo(size * 0.5, size * 0.63);
    path.lineTo(size * 0.75, size * 0.38);
    p.drawPath(path);
    return image;
}

// A bin with a lid and three ribs; `body` is its colour.
void drawBin(QPainter& p, const QRectF& r, const QColor& body, qreal stroke)
{
    // The pen and brush are left changed on return. Both callers draw the bin last, so nothing
    // after it depends on them; a new caller has to set its own again or save the painter first.
    p.setPen(QPen(body, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const qreal w = r.width();
    const qreal h = r.height();
    // Lid and handle.
    p.drawLine(QPointF(r.left() + w * 0.12, r.top() + h * 0.22), QPointF(r.right() - w * 0.12, r.top() + h * 0.22));
    // The handle's lower edge, at 0.08 + 0.14 = 0.22 of the height, lies on the lid line.
    p.drawRoundedRect(QRectF(r.left() + w * 0.38, r.top() + h * 0.08, w * 0.24, h * 0.14), stroke, stroke);
    // Body, narrowing to the bottom.
    QPainterPath bin;
    // The path is left open at the top, which keeps a gap between the rim at 0.3 and the lid at
    // 0.22.
    bin.moveTo(r.left() + w * 0.2, r.top() + h * 0.3);
    bin.lineTo(r.left() + w * 0.27, r.bottom() - h * 0.06);
    bin.lineTo(r.right() - w * 0.27, r.bottom() - h * 0.06);
    bin.lineTo(r.right() - w * 0.2, r.top() + h * 0.3);
    p.drawPath(bin);
    for (int i = 0; i < 3; ++i) {
        // The ribs stand at 0.38, 0.50 and 0.62 of the width, even about the middle.
        const qreal x = r.left() + w * (0.38 + 0.12 * i);
        p.drawLine(QPointF(x, r.top() + h * 0.42), QPointF(x, r.bottom() - h * 0.18));
    }
}

QImage dustbin(int size)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    drawBin(p, QRectF(0, 0, size, size), ArtStyle::dimText(), size * 0.07);
    return image;
}

// The delete confirmation's icon: a red disc with a white bin.
QImage trash(int size)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(ArtStyle::warning().darker(160));
    p.drawEllipse(QRectF(size * 0.04, size * 0.04, size * 0.92, size * 0.92));
    p.setBrush(Qt::NoBrush);
    // The ring is 0.03 wide around an inset of 0.06, so it covers 0.045 to 0.075 and stays within
    // the disc, whose edge is at 0.04.
    p.setPen(QPen(ArtStyle::warning(), size * 0.03));
    p.drawEllipse(QRectF(size * 0.06, size * 0.06, size * 0.88, size * 0.88));
    // The margins are equal on opposite sides, 0.24 across and 0.22 down, which centres the bin on
    // the disc.
    drawBin(p, QRectF(size * 0.24, size * 0.22, size * 0.52, size * 0.56), QColor(245, 245, 245), size * 0.045);
    return image;
}

// A square check box; `rounded` gives the softer style of the tool-button menus.
QImage checkBox(int size, bool checked, bool rounded)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    // The lower limit of 1.5 matters only below 19 pixels; sizes 40 and 48 give 3.2 and 3.84.
    const qreal stroke = qMax(1.5, size * 0.08);
    // A pen is centred on the edge it draws, so half of it falls outside the rectangle. Insetting
    // by a full stroke keeps the outline from being cut: at 40 pixels the box starts at 3.2 and
    // its outline at 1.6.
    const QRectF r = QRectF(0, 0, size, size).adjusted(stroke, stroke, -stroke, -stroke);
    const qreal radius = rounded ? size * 0.22 : size * 0.12;
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(ArtStyle::accent());
        p.drawRoundedRect(r, radius, radius);
        QPainterPath tick;
        // The tick is placed relative to the inset box, not the picture, so it stays in place
        // within the box when the stroke changes.
        tick.moveTo(r.left() + r.width() * 0.22, r.top() + r.height() * 0.52);
        tick.lineTo(r.left() + r.width() * 0.43, r.top() + r.height() * 0.72);
        tick.lineTo(r.left() + r.width() * 0.78, r.top() + r.height() * 0.3);
        p.setPen(QPen(ArtStyle::background(), stroke * 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else {
        p.setPen(QPen(ArtStyle::edge().lighter(130), stroke));
        p.setBrush(ArtStyle::panel());
        p.drawRoundedRect(r, radius, radius);
    }
    return image;
}

// The workspace button: a folder with a floppy disk in front of it.
QImage workspaceSave(int size)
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
    // The disk covers 0.5 to 0.94 across and 0.48 to 0.92 down, over the folder's lower right
    // corner at (0.84, 0.78). It has to be drawn after the folder to appear in front.
    const QRectF disk(s * 0.5, s * 0.48, s * 0.44, s * 0.44);
    p.setPen(Qt::NoPen);
    p.setBrush(ArtStyle::accent());
    p.drawRoundedRect(disk, s * 0.05, s * 0.05);
    // The shutter and the label are painted in the background colour, so they look like openings
    // in the disk.
    p.setBrush(ArtStyle::background());
    p.drawRect(QRectF(disk.left() + disk.width() * 0.22, disk.top() + disk.height() * 0.08, disk.width() * 0.5,
                      disk.height() * 0.3));
    p.drawRoundedRect(QRectF(disk.left() + disk.width() * 0.18, disk.top() + disk.height() * 0.55, disk.width() * 0.64,
                             disk.height() * 0.34),
                      s * 0.02, s * 0.02);
    return image;
}

} // namespace

ART_DRAWINGS(controlsMenus)
{
    art.add(QStringLiteral("Icon/ArrowDown.png"), [] { return arrowDown(64); });
    art.add(QStringLiteral("Icon/Dustbin.png"), [] { return dustbin(64); });
    art.add(QStringLiteral("Icon/Trash.png"), [] { return trash(128); });
    // The flags are checked, then rounded: the tool-button pair uses the soft corners at 48
    // pixels, the plain pair below the tighter ones at 40.
    art.add(QStringLiteral("Icon/BtnCheckOff.png"), [] { return checkBox(48, false, true); });
    art.add(QStringLiteral("Icon/BtnCheckOn.png"), [] { return checkBox(48, true, true); });
    art.add(QStringLiteral("Icon/CheckBox_Uncheck.png"), [] { return checkBox(40, false, false); });
    art.add(QStringLiteral("Icon/CheckBox_Checked.png"), [] { return checkBox(40, true, false); });
    art.add(QStringLiteral("Icon/WKSPSave.png"), [] { return workspaceSave(96); });
}
