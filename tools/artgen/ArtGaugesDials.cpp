// Pictures of the dials and faders: the three 270-degree knob rings and the fader handle.
#include "ArtRegistry.h"
#include "ArtStyle.h"

#include <QPainterPath>

namespace {

constexpr int kKnobSide = 384;

// A band between two radii over 270 degrees, open at the bottom: from the minimum end
// at 7:30 clockwise over 12 o'clock to the maximum end at 4:30.
QPainterPath openBand(qreal side, qreal outer, qreal inner)
{
    const QPointF c(side / 2, side / 2);
    QPainterPath band;
    band.arcMoveTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), 225);
    band.arcTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), 225, -270);
    band.arcTo(QRectF(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner), -45, 270);
    band.closeSubpath();
    return band;
}

// The coloured ring that the dial cuts to its value.
QImage knobRing(const QColor& color)
{
    QImage image = ArtStyle::canvas(kKnobSide, kKnobSide);
    QPainter p(&image);
    ArtStyle::prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(openBand(kKnobSide, kKnobSide * 0.485, kKnobSide * 0.405));
    return image;
}

// The dark knob: a disc and, around it, a thin track where the ring runs.
QImage knobBackground()
{
    const QColor grey(45, 45, 45);
    QImage image = ArtStyle::canvas(kKnobSide, kKnobSide);
    QPainter p(&image);
    ArtStyle::prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(grey);
    p.drawPath(openBand(kKnobSide, kKnobSide * 0.452, kKnobSide * 0.438));

    const qreal r = kKnobSide * 0.37;
    const QPointF c(kKnobSide / 2.0, kKnobSide / 2.0);
    QRadialGradient face(c - QPointF(0, r * 0.35), r * 1.4);
    face.setColorAt(0, grey.lighter(118));
    face.setColorAt(1, grey);
    p.setBrush(face);
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(grey.darker(135), kKnobSide * 0.008));
    p.drawEllipse(c, r, r);
    return image;
}

// The fader handle: a light grey disc.
QImage sliderHandle()
{
    QImage image = ArtStyle::canvas(36, 36);
    QPainter p(&image);
    ArtStyle::prepare(p);
    p.setPen(QPen(QColor(190, 190, 190), 1.2));
    p.setBrush(QColor(222, 222, 222));
    p.drawEllipse(QRectF(1.5, 1.5, 33, 33));
    return image;
}

} // namespace

ART_DRAWINGS(gaugesDials)
{
    art.add(QStringLiteral("Icon/EllipseBackground.png"), [] { return knobBackground(); });
    art.add(QStringLiteral("Icon/Ellipse.png"), [] { return knobRing(ArtStyle::accent()); });
    art.add(QStringLiteral("Icon/EllipseBackgroundDisabled.png"), [] { return knobRing(QColor(79, 79, 79)); });
    art.add(QStringLiteral("Icon/SliderHandle.png"), [] { return sliderHandle(); });
}
