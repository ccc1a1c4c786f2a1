// Pictures of the main window's factory page: the notice and the two update buttons,
// each in English and Chinese.
#include "ArtRegistry.h"
#include "ArtStyle.h"

#include <QPainterPath>

namespace {

// A rounded dark card with a thin outline.
void card(QPainter& p, const QRectF& r, const QColor& outline)
{
    // The two-pixel pen straddles the rectangle's edge, one pixel on each side. Callers pass a
    // rectangle inset by 2 so that the outline is not clipped by the picture's border.
    p.setPen(QPen(outline, 2));
    p.setBrush(ArtStyle::panel());
    // The radius follows the height, so the notice and the buttons, both 296 tall inside, get the
    // same corners of about 23.7 pixels despite their different widths.
    p.drawRoundedRect(r, r.height() * 0.08, r.height() * 0.08);
}

// A warning sign: a rounded triangle with an exclamation mark.
void warningSign(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.center().x(), r.top());
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    // The amber is set here because the shared warning colour in ArtStyle is a red.
    p.setPen(QPen(QColor(255, 193, 7), r.width() * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 193, 7), r.width() * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.38),
               QPointF(r.center().x(), r.top() + r.height() * 0.68));
    // With a round cap a single point is painted as a disc as wide as the pen, which gives the dot
    // of the exclamation mark: 9.6 pixels for a sign 120 wide.
    p.drawPoint(QPointF(r.center().x(), r.top() + r.height() * 0.84));
}

// The layout is fixed and shared by both languages. The sign ends at x 168 and both texts start at
// 200; 44 and 28 are upper limits, and a longer translation is shrunk by fittedText rather than
// wrapped.
QImage notice(const QString& title, const QString& text)
{
    const QSize size(960, 300);
    QImage image = ArtStyle::canvas(size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const QRectF r(2, 2, size.width() - 4, size.height() - 4);
    card(p, r, ArtStyle::edge());
    warningSign(p, QRectF(48, 90, 120, 110));
    ArtStyle::fittedText(p, QRectF(200, 60, 720, 80), title, ArtStyle::text(), 44);
    ArtStyle::fittedText(p, QRectF(200, 150, 720, 90), text, ArtStyle::dimText(), 28);
    return image;
}

// A cloud with a downward arrow (online) or a chip with an arrow (manual file).
void updateGlyph(QPainter& p, const QRectF& r, bool online)
{
    p.setPen(QPen(ArtStyle::accent(), r.width() * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (online) {
        QPainterPath cloud;
        const qreal w = r.width();
        const qreal h = r.height();
        cloud.moveTo(r.left() + w * 0.22, r.top() + h * 0.62);
        // The outline is three arcs drawn clockwise, as negative sweeps do in Qt: the left lobe
        // from its bottom to its top, the crown from 180 down to 20 degrees, then the right lobe
        // from top to bottom. Where one arc does not start exactly where the last ended, arcTo
        // joins them with a straight line. The path is not closed, so the underside stays open for
        // the arrow.
        cloud.arcTo(QRectF(r.left() + w * 0.02, r.top() + h * 0.30, w * 0.40, h * 0.34), 270, -180);
        cloud.arcTo(QRectF(r.left() + w * 0.22, r.top() + h * 0.08, w * 0.50, h * 0.46), 180, -160);
        cloud.arcTo(QRectF(r.left() + w * 0.58, r.top() + h * 0.28, w * 0.38, h * 0.34), 90, -180);
        p.drawPath(cloud);
    } else {
        p.drawRoundedRect(
            QRectF(r.left() + r.width() * 0.18, r.top() + r.height() * 0.05, r.width() * 0.64, r.height() * 0.55), 6,
            6);
        // Three pins at 0.32, 0.50 and 0.68 of the width, spaced evenly about the centre. They
        // fill the 5% strip that the chip leaves free above itself.
        for (int i = 0; i < 3; ++i) {
            const qreal x = r.left() + r.width() * (0.32 + 0.18 * i);
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.top() + r.height() * 0.05));
        }
    }
    // Both variants share this arrow. It starts at 45% of the height, inside the cloud or the
    // chip, and its tip lies on the rectangle's bottom edge. A change to either shape must keep
    // its lower edge below that start.
    const qreal cx = r.center().x();
    p.drawLine(QPointF(cx, r.top() + r.height() * 0.45), QPointF(cx, r.bottom()));
    p.drawLine(QPointF(cx - r.width() * 0.14, r.bottom() - r.height() * 0.16), QPointF(cx, r.bottom()));
    p.drawLine(QPointF(cx + r.width() * 0.14, r.bottom() - r.height() * 0.16), QPointF(cx, r.bottom()));
}

// Only the glyph and the texts differ between the variants. The glyph's box is 100 wide at x 170,
// which centres it in the 440-pixel picture, and the two text boxes are centred in the same way.
QImage updateButton(bool online, const QString& title, const QString& text)
{
    const QSize size(440, 300);
    QImage image = ArtStyle::canvas(size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    card(p, QRectF(2, 2, size.width() - 4, size.height() - 4), ArtStyle::accent());
    updateGlyph(p, QRectF(170, 30, 100, 100), online);
    ArtStyle::fittedText(p, QRectF(30, 150, 380, 64), title, ArtStyle::text(), 40);
    ArtStyle::fittedText(p, QRectF(30, 220, 380, 50), text, ArtStyle::dimText(), 24);
    return image;
}

} // namespace

// Each picture is registered once per language under a path ending in EN or CN. The texts are part
// of the image, so a change of wording must be made in both entries.
ART_DRAWINGS(mainWindow)
{
    art.add(QStringLiteral("Image/FactoryNoticeEN.png"), [] {
        return notice(QStringLiteral("The device needs a firmware update"),
                      QStringLiteral("Update online, or choose a firmware file on this computer."));
    });
    art.add(QStringLiteral("Image/FactoryNoticeCN.png"), [] {
        return notice(QStringLiteral("设备需要更新固件"), QStringLiteral("请在线更新，或选择本机上的固件文件。"));
    });
    art.add(QStringLiteral("Image/FactoryUpdateOnlineEN.png"), [] {
        return updateButton(true, QStringLiteral("Online update"), QStringLiteral("Download the latest firmware"));
    });
    art.add(QStringLiteral("Image/FactoryUpdateOnlineCN.png"),
            [] { return updateButton(true, QStringLiteral("在线更新"), QStringLiteral("下载最新固件")); });
    art.add(QStringLiteral("Image/FactoryUpdateManualEN.png"), [] {
        return updateButton(false, QStringLiteral("Manual update"), QStringLiteral("Choose a firmware file"));
    });
    art.add(QStringLiteral("Image/FactoryUpdateManualCN.png"),
            [] { return updateButton(false, QStringLiteral("手动更新"), QStringLiteral("选择固件文件")); });
}
