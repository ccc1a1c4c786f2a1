// Pictures of the ZT40 window: its program icon, the headphone strip's buttons and type
// selector, the effects page's toggles and the icons of the device settings tree.
#include "ArtRegistry.h"
#include "ArtStyle.h"

#include <QPainterPath>

#include <functional>

namespace {

using Glyph = std::function<void(QPainter&, const QRectF&, const QColor&)>;

// Round caps and joins let glyphs built from separate lines, such as arrow heads, meet without
// notches.
QPen stroke(const QColor& colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The ZT40's icon: a dark rounded face with a large volume knob and a level bar.
QImage seriesIcon(int size)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const QRectF r(size * 0.06, size * 0.06, size * 0.88, size * 0.88);
    p.setPen(Qt::NoPen);
    p.setBrush(ArtStyle::panel());
    p.drawRoundedRect(r, size * 0.2, size * 0.2);
    // Both sides are taken from the width so that the knob stays a circle.
    const QRectF knob(r.left() + r.width() * 0.14, r.top() + r.height() * 0.18, r.width() * 0.5, r.width() * 0.5);
    p.setBrush(ArtStyle::raised());
    p.drawEllipse(knob);
    p.setPen(stroke(ArtStyle::accent(), size * 0.07));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, counter-clockwise from 3 o'clock. This one
    // starts at 225 degrees, the 7:30 position, and runs 200 degrees clockwise to end at 25
    // degrees.
    p.drawArc(knob.adjusted(-size * 0.04, -size * 0.04, size * 0.04, size * 0.04), 225 * 16, -200 * 16);
    p.setPen(stroke(ArtStyle::text(), size * 0.05));
    p.drawLine(knob.center(), QPointF(knob.center().x() + knob.width() * 0.25, knob.top() + knob.height() * 0.2));
    // A short level bar at the right.
    const qreal barX = r.left() + r.width() * 0.76;
    p.setPen(Qt::NoPen);
    // Segments are stacked from the bottom up. Each is 0.1 of the face tall on a pitch of 0.16,
    // leaving gaps of 0.06; the fourth, on top, is grey and so reads as unlit.
    for (int i = 0; i < 4; ++i) {
        const qreal y = r.bottom() - r.height() * (0.2 + 0.16 * i);
        p.setBrush(i < 3 ? ArtStyle::accent() : ArtStyle::edge());
        p.drawRoundedRect(QRectF(barX, y, r.width() * 0.12, r.height() * 0.1), size * 0.02, size * 0.02);
    }
    return image;
}

// A face of the headphone strip: rounded body with the caption alone (landscape faces),
// or a glyph above the caption in the upper part of a tall picture (portrait faces): the
// strip's bottom row shows about the upper three fifths of its buttons.
QImage stripButton(QSize size, const QString& caption, const Glyph& glyph, bool on)
{
    QImage image = ArtStyle::canvas(size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 2, -2, -2);
    // Only the upper part of a portrait picture is painted; the rest stays transparent. For a
    // height of 120 the body is 67.2 tall and ends at 69.2, inside the upper three fifths, which
    // end at 72.
    if (glyph)
        r.setHeight(size.height() * 0.56);
    const qreal radius = qMin(r.width(), r.height()) * 0.2;
    // The caption also selects the colour: exactly "MUTE" gives red, anything else the accent. A
    // translated or reworded caption would lose the red. The colour shows only in the on state.
    const QColor colour = caption == QLatin1String("MUTE") ? ArtStyle::warning() : ArtStyle::accent();
    if (on) {
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, colour.darker(250));
        fill.setColorAt(1, colour.darker(400));
        p.setBrush(fill);
        p.setPen(QPen(colour, 2.5));
    } else {
        p.setBrush(QColor(46, 46, 46));
        p.setPen(QPen(QColor(72, 72, 72), 2));
    }
    p.drawRoundedRect(r, radius, radius);
    const QColor ink = on ? QColor(240, 240, 240) : QColor(150, 150, 150);
    if (glyph) {
        // The glyph gets a square half the body's height, placed from 10% to 60% of it, and the
        // caption's box runs from 64% to 94%, so the two cannot overlap. For a 67.2 tall body the
        // square is 33.6 wide.
        const qreal side = r.height() * 0.5;
        glyph(p, QRectF(r.center().x() - side / 2, r.top() + r.height() * 0.1, side, side), on ? colour.lighter(130) : ink);
        ArtStyle::fittedText(p, QRectF(r.left() + 3, r.top() + r.height() * 0.64, r.width() - 6, r.height() * 0.3),
                             caption, ink, int(r.height() * 0.26));
    } else {
        ArtStyle::fittedText(p, r.adjusted(r.width() * 0.1, r.height() * 0.18, -r.width() * 0.1, -r.height() * 0.18),
                             caption, ink, int(r.height() * 0.5));
    }
    return image;
}

// Draws a speaker outline followed by either a cross or two sound waves in the same space to its
// right. All measures are shares of the given rectangle, and the caller's pen and brush are
// restored at the end.
void speakerGlyph(QPainter& p, const QRectF& r, const QColor& ink, bool crossed)
{
    p.save();
    p.setPen(stroke(ink, r.width() * 0.08));
    p.setBrush(Qt::NoBrush);
    QPainterPath body;
    body.moveTo(r.left() + r.width() * 0.08, r.top() + r.height() * 0.38);
    body.lineTo(r.left() + r.width() * 0.28, r.top() + r.height() * 0.38);
    body.lineTo(r.left() + r.width() * 0.52, r.top() + r.height() * 0.16);
    body.lineTo(r.left() + r.width() * 0.52, r.top() + r.height() * 0.84);
    body.lineTo(r.left() + r.width() * 0.28, r.top() + r.height() * 0.62);
    body.lineTo(r.left() + r.width() * 0.08, r.top() + r.height() * 0.62);
    body.closeSubpath();
    p.drawPath(body);
    if (crossed) {
        p.drawLine(QPointF(r.left() + r.width() * 0.66, r.top() + r.height() * 0.36),
                   QPointF(r.left() + r.width() * 0.92, r.top() + r.height() * 0.64));
        p.drawLine(QPointF(r.left() + r.width() * 0.92, r.top() + r.height() * 0.36),
                   QPointF(r.left() + r.width() * 0.66, r.top() + r.height() * 0.64));
    } else {
        // Both waves start at -50 degrees and sweep 100, so they are centred on 3 o'clock and
        // bulge to the right, away from the speaker.
        p.drawArc(QRectF(r.left() + r.width() * 0.36, r.top() + r.height() * 0.3, r.width() * 0.4, r.height() * 0.4),
                  -50 * 16, 100 * 16);
        p.drawArc(QRectF(r.left() + r.width() * 0.26, r.top() + r.height() * 0.16, r.width() * 0.66, r.height() * 0.68),
                  -50 * 16, 100 * 16);
    }
    p.restore();
}

// A jack plug lying upright; `sleeve` sets how thick it is (the larger plug is thicker).
void jackGlyph(QPainter& p, const QRectF& r, const QColor& ink, qreal sleeve)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const qreal cx = r.center().x();
    // The thickness comes from the width and the sleeve factor, while the lengths of shaft and
    // body come from the height. In a 33.6 wide square, 0.28 gives about 9.4 and 0.4 about 13.4,
    // so the two plugs differ mainly in girth.
    const qreal w = r.width() * sleeve;
    // The tip is 0.7 of the thickness tall and the shaft starts at 0.5, so they overlap and leave
    // no seam.
    p.drawEllipse(QRectF(cx - w * 0.35, r.top(), w * 0.7, w * 0.7));
    p.drawRect(QRectF(cx - w * 0.25, r.top() + w * 0.5, w * 0.5, r.height() * 0.3));
    p.drawRoundedRect(QRectF(cx - w * 0.6, r.top() + r.height() * 0.5, w * 1.2, r.height() * 0.5), w * 0.2, w * 0.2);
    p.restore();
}

// Two full periods of a wave, made of four quadratic curves. Its signature already matches Glyph,
// so the table below can name it without a lambda.
void lineGlyph(QPainter& p, const QRectF& r, const QColor& ink)
{
    p.save();
    p.setPen(stroke(ink, r.width() * 0.08));
    p.setBrush(Qt::NoBrush);
    QPainterPath wave;
    wave.moveTo(r.left() + r.width() * 0.05, r.center().y());
    for (int i = 0; i < 4; ++i) {
        // Four pieces of 0.225 starting at 0.05 end at 0.95, leaving equal margins. The sign
        // alternates and y grows downwards, so the wave goes up first. A quadratic curve reaches
        // only half-way to its control point, so an offset of 0.4 gives a swing of 0.2 of the
        // height.
        const qreal x0 = r.left() + r.width() * (0.05 + 0.225 * i);
        const qreal sign = (i % 2) ? 1 : -1;
        wave.quadTo(QPointF(x0 + r.width() * 0.1125, r.center().y() + sign * r.height() * 0.4),
                    QPointF(x0 + r.width() * 0.225, r.center().y()));
    }
    p.drawPath(wave);
    p.restore();
}

// The type selector's face: a pill with a headphone and a small down arrow.
QImage typeSelector()
{
    const QSize size(96, 48);
    QImage image = ArtStyle::canvas(size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const QRectF r(2, 2, size.width() - 4, size.height() - 4);
    p.setPen(QPen(ArtStyle::edge(), 2));
    p.setBrush(QColor(46, 46, 46));
    // A radius of half the height turns the short sides into half circles, which makes the pill.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(stroke(ArtStyle::accent(), 4));
    p.setBrush(Qt::NoBrush);
    const QRectF band(18, 10, 32, 32);
    // Only the upper half of the circle is drawn. It ends at x 18 and 50 on height 26, where the
    // two ear cups, starting at y 24, cover the ends.
    p.drawArc(band, 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(ArtStyle::accent());
    p.drawRoundedRect(QRectF(14, 24, 9, 15), 3, 3);
    p.drawRoundedRect(QRectF(45, 24, 9, 15), 3, 3);
    p.setPen(stroke(ArtStyle::text(), 4));
    QPainterPath arrow;
    arrow.moveTo(64, 20);
    arrow.lineTo(72, 28);
    arrow.lineTo(80, 20);
    p.drawPath(arrow);
    return image;
}

// Two arrows chasing each other: switches the delay between tempo and time.
QImage toggleIcon(int size)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    p.setPen(stroke(ArtStyle::dimText(), size * 0.09));
    p.setBrush(Qt::NoBrush);
    const qreal a = size * 0.2;
    const qreal b = size * 0.8;
    // Each arrow has a single barb on its outer side. The lower arrow is the upper one turned by
    // 180 degrees about the centre, so a change to one needs the mirrored change in the other.
    p.drawLine(QPointF(a, size * 0.35), QPointF(b, size * 0.35));
    p.drawLine(QPointF(b - size * 0.16, size * 0.2), QPointF(b, size * 0.35));
    p.drawLine(QPointF(b, size * 0.65), QPointF(a, size * 0.65));
    p.drawLine(QPointF(a + size * 0.16, size * 0.8), QPointF(a, size * 0.65));
    return image;
}

// The section toggle: a rounded square with a chevron up (expanded) or down (collapsed).
QImage sectionToggle(int size, bool expanded)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const QRectF r(size * 0.06, size * 0.06, size * 0.88, size * 0.88);
    p.setPen(QPen(ArtStyle::edge(), size * 0.04));
    p.setBrush(QColor(46, 46, 46));
    p.drawRoundedRect(r, size * 0.2, size * 0.2);
    p.setPen(stroke(expanded ? ArtStyle::accent() : ArtStyle::dimText(), size * 0.09));
    QPainterPath chevron;
    // This is the height of the chevron's two ends, and the next value that of its middle. As y
    // grows downwards, ends at 0.6 with a middle at 0.38 point up, and ends at 0.4 with a middle
    // at 0.62 point down.
    const qreal top = size * (expanded ? 0.6 : 0.4);
    const qreal tip = size * (expanded ? 0.38 : 0.62);
    chevron.moveTo(size * 0.28, top);
    chevron.lineTo(size * 0.5, tip);
    chevron.lineTo(size * 0.72, top);
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
    return image;
}

// The row icons of the device tree, light strokes on transparent ground.
QImage treeIcon(int size, const std::function<void(QPainter&, qreal)>& draw)
{
    QImage image = ArtStyle::canvas(size, size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    p.setPen(stroke(ArtStyle::text(), size * 0.08));
    p.setBrush(Qt::NoBrush);
    // The callback receives a painter with a light round pen and no brush. It may change both
    // without restoring them, since the painter is used for nothing afterwards. The size is passed
    // as a real number so that the shares are not cut to whole pixels.
    draw(p, qreal(size));
    return image;
}

void displayIcon(QPainter& p, qreal s)
{
    p.drawRoundedRect(QRectF(s * 0.1, s * 0.16, s * 0.8, s * 0.52), s * 0.06, s * 0.06);
    p.drawLine(QPointF(s * 0.5, s * 0.68), QPointF(s * 0.5, s * 0.82));
    p.drawLine(QPointF(s * 0.3, s * 0.84), QPointF(s * 0.7, s * 0.84));
    // The pen changes only after the screen and its stand are done, so the bars alone are in the
    // accent colour.
    p.setPen(stroke(ArtStyle::accent(), s * 0.08));
    // The bars share a foot at 0.56 and rise to 0.44, 0.38 and 0.32, so they grow by 0.06 from
    // left to right.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(s * (0.3 + 0.2 * i), s * 0.56), QPointF(s * (0.3 + 0.2 * i), s * (0.44 - 0.06 * i)));
}

void outputIcon(QPainter& p, qreal s)
{
    // The headband is the upper half of a circle and relies on the pen set by treeIcon, so it
    // comes before the pen is switched off. Its ends lie at height 0.46, exactly where the ear
    // cups begin.
    p.drawArc(QRectF(s * 0.18, s * 0.14, s * 0.64, s * 0.64), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(ArtStyle::accent());
    p.drawRoundedRect(QRectF(s * 0.12, s * 0.46, s * 0.18, s * 0.34), s * 0.06, s * 0.06);
    p.drawRoundedRect(QRectF(s * 0.7, s * 0.46, s * 0.18, s * 0.34), s * 0.06, s * 0.06);
}

void advanceIcon(QPainter& p, qreal s)
{
    const QPointF c(s * 0.5, s * 0.5);
    for (int i = 0; i < 8; ++i) {
        // Saving and restoring on each turn keeps the rotations from adding up: every tooth is
        // turned by 45 degrees times its index from the upright position, and the circles below
        // are drawn in the original coordinates.
        p.save();
        p.translate(c);
        p.rotate(45.0 * i);
        p.drawLine(QPointF(0, -s * 0.3), QPointF(0, -s * 0.4));
        p.restore();
    }
    p.drawEllipse(c, s * 0.28, s * 0.28);
    p.setPen(stroke(ArtStyle::accent(), s * 0.08));
    p.drawEllipse(c, s * 0.1, s * 0.1);
}

void languageIcon(QPainter& p, qreal s)
{
    const QRectF globe(s * 0.12, s * 0.12, s * 0.76, s * 0.76);
    p.drawEllipse(globe);
    // An ellipse as tall as the globe but narrower looks like a pair of meridians; the straight
    // line after it is the equator.
    p.drawEllipse(QRectF(s * 0.34, s * 0.12, s * 0.32, s * 0.76));
    p.drawLine(QPointF(s * 0.12, s * 0.5), QPointF(s * 0.88, s * 0.5));
    p.setPen(stroke(ArtStyle::accent(), s * 0.06));
    // At this height the globe reaches from about 0.165 to 0.835 of the size, so a line from 0.2
    // to 0.8 stays inside it even with its round ends.
    p.drawLine(QPointF(s * 0.2, s * 0.32), QPointF(s * 0.8, s * 0.32));
    p.drawLine(QPointF(s * 0.2, s * 0.68), QPointF(s * 0.8, s * 0.68));
}

void resetIcon(QPainter& p, qreal s)
{
    // Runs counter-clockwise from 110 degrees over 290 and ends at 40, which leaves a gap of 70
    // degrees at the upper right. The filled head is laid over the starting end, so it has to be
    // drawn after the arc.
    p.drawArc(QRectF(s * 0.16, s * 0.16, s * 0.68, s * 0.68), 110 * 16, 290 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(ArtStyle::accent());
    QPainterPath head;
    head.moveTo(s * 0.2, s * 0.12);
    head.lineTo(s * 0.44, s * 0.2);
    head.lineTo(s * 0.24, s * 0.38);
    head.closeSubpath();
    p.drawPath(head);
}

} // namespace

ART_DRAWINGS(zt40)
{
    art.add(QStringLiteral("Icon/SeriesZT.ico"), [] { return seriesIcon(64); });

    // One row describes a button in both states: the stem of its file name, its caption and its
    // glyph. An empty glyph marks a landscape face with the caption alone.
    struct Face
    {
        const char* name;
        const char* caption;
        Glyph glyph;
    };
    const QSize portrait(68, 120);
    const QSize landscape(108, 64);
    // The mute glyph is crossed in both states, so only the colours tell on from off. The two plug
    // buttons share one glyph with a different thickness.
    const Face faces[] = {
        {"BtnMute", "MUTE", [](QPainter& p, const QRectF& r, const QColor& c) { speakerGlyph(p, r, c, true); }},
        {"Btn35", "3.5", [](QPainter& p, const QRectF& r, const QColor& c) { jackGlyph(p, r, c, 0.28); }},
        {"Btn635", "6.35", [](QPainter& p, const QRectF& r, const QColor& c) { jackGlyph(p, r, c, 0.4); }},
        {"BtnSound", "LINE", lineGlyph},
        {"BtnEq", "EQ", nullptr},
        {"BtnGain", "GAIN", nullptr},
    };
    for (const Face& face : faces) {
        // Six faces in two states give twelve pictures. The name joins stem and state, so BtnMute
        // yields Icon/BtnMuteOff.png and Icon/BtnMuteOn.png.
        for (bool on : {false, true}) {
            const QString path =
                QStringLiteral("Icon/%1%2.png").arg(QLatin1String(face.name), on ? QStringLiteral("On") : QStringLiteral("Off"));
            // The size depends on the same test that stripButton uses for its layout. The two must
            // agree, or a glyph would be squeezed into a landscape picture.
            const QSize size = face.glyph ? portrait : landscape;
            const QString caption = QString::fromLatin1(face.caption);
            const Glyph glyph = face.glyph;
            // Everything is captured by value because the drawing runs after this function has
            // returned, when the table and the loop variables no longer exist. References would
            // dangle.
            art.add(path, [size, caption, glyph, on] { return stripButton(size, caption, glyph, on); });
        }
    }
    art.add(QStringLiteral("Icon/BtnAnaloType.png"), [] { return typeSelector(); });

    art.add(QStringLiteral("Icon/toggle.png"), [] { return toggleIcon(48); });
    art.add(QStringLiteral("Icon/expanded.png"), [] { return sectionToggle(48, true); });
    art.add(QStringLiteral("Icon/collapsed.png"), [] { return sectionToggle(48, false); });

    // The five tree icons share treeIcon for canvas and pen and pass only their drawing function,
    // so a new row icon needs just such a function and an entry here.
    art.add(QStringLiteral("Icon/show.png"), [] { return treeIcon(64, displayIcon); });
    art.add(QStringLiteral("Icon/outSetting.png"), [] { return treeIcon(64, outputIcon); });
    art.add(QStringLiteral("Icon/advance.png"), [] { return treeIcon(64, advanceIcon); });
    art.add(QStringLiteral("Icon/deviceLang.png"), [] { return treeIcon(64, languageIcon); });
    art.add(QStringLiteral("Icon/factoryReset.png"), [] { return treeIcon(64, resetIcon); });
}
