// Pictures of the image button groups and the selector bars: whole-group pictures per
// combination of pressed buttons, per-button faces, and the selector faces.
#include "ArtRegistry.h"
#include "ArtStyle.h"

#include <QHash>
#include <QPainterPath>
#include <QStringList>

#include <vector>

namespace {

QColor buttonColour(const QString& name)
{
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("48V"), QColor(234, 78, 80)},    {QStringLiteral("AUTO"), QColor(67, 207, 124)},
        {QStringLiteral("EQ"), QColor(245, 140, 40)},    {QStringLiteral("DUCKING"), QColor(60, 200, 222)},
        {QStringLiteral("SOLO"), QColor(240, 165, 45)},  {QStringLiteral("MUTE"), QColor(229, 57, 53)},
        {QStringLiteral("ANTI"), QColor(104, 188, 212)}, {QStringLiteral("INST"), QColor(255, 191, 0)},
        {QStringLiteral("NC"), QColor(90, 215, 110)},    {QStringLiteral("COMP"), QColor(235, 220, 60)},
        {QStringLiteral("EXP"), QColor(66, 133, 244)},
        // effect types glow cyan, the effect bypass red
        {QStringLiteral("NC1"), QColor(0, 200, 230)},    {QStringLiteral("NC2"), QColor(0, 200, 230)},
        {QStringLiteral("STUDIO"), QColor(0, 200, 230)}, {QStringLiteral("LIVE"), QColor(0, 200, 230)},
        {QStringLiteral("HALL"), QColor(0, 200, 230)},   {QStringLiteral("BYPASS"), QColor(229, 57, 53)},
    };
    return colours.value(name, ArtStyle::accent());
}

// The polarity symbol: a circle crossed by a slash.
void drawPolarity(QPainter& p, const QRectF& r, const QColor& colour)
{
    const qreal d = qMin(r.width(), r.height()) * 0.62;
    const QRectF circle(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    p.save();
    p.setPen(QPen(colour, qMax<qreal>(1.5, d * 0.12), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
    const qreal s = d * 0.72;
    p.drawLine(QPointF(circle.center().x() - s / 2, circle.center().y() + s / 2),
               QPointF(circle.center().x() + s / 2, circle.center().y() - s / 2));
    p.restore();
}

// How much of its area a button face takes: the margin around the face and around its
// caption, and the caption's largest pixel size, each as a part of the height.
struct FaceLook
{
    qreal margin = 0.1;
    qreal captionMargin = 0.16;
    qreal caption = 0.5;
};

// One button: a dark grey rounded face with a grey caption when off; a dark face tinted with
// the button's colour, a glowing outline and a light caption when on.
void drawButton(QPainter& p, const QRectF& area, const QString& name, bool on, const FaceLook& look = FaceLook())
{
    const QRectF r = area.adjusted(area.height() * look.margin * 0.8, area.height() * look.margin,
                                   -area.height() * look.margin * 0.8, -area.height() * look.margin);
    const qreal radius = qMin(r.width(), r.height()) * 0.22;
    const QColor colour = buttonColour(name);
    p.save();
    if (on) {
        for (int i = 3; i >= 1; --i) {
            QColor glow = colour;
            glow.setAlpha(28 * (4 - i));
            p.setPen(QPen(glow, r.height() * 0.05 * i));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r, radius, radius);
        }
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, colour.darker(260));
        fill.setColorAt(1, colour.darker(420));
        p.setBrush(fill);
        p.setPen(QPen(colour, qMax<qreal>(1.5, r.height() * 0.05)));
    } else {
        p.setBrush(QColor(52, 52, 52));
        p.setPen(QPen(QColor(72, 72, 72), qMax<qreal>(1.0, r.height() * 0.03)));
    }
    p.drawRoundedRect(r, radius, radius);
    const QColor caption = on ? QColor(240, 240, 240) : QColor(150, 150, 150);
    if (name == QLatin1String("ANTI"))
        drawPolarity(p, r, caption);
    else
        ArtStyle::fittedText(p,
                             r.adjusted(r.width() * 0.08, r.height() * look.captionMargin, -r.width() * 0.08,
                                        -r.height() * look.captionMargin),
                             name, caption, int(r.height() * look.caption));
    p.restore();
}

// A mask group as its form lays it out: stretches of the frame around the centre cell, and in
// the centre either one button or a column of buttons separated by gaps.
struct MaskGroup
{
    int set;
    QSize defaultSize;
    int top, centre, bottom;
    int left, middle, right;
    int buttonStretch, gapStretch;
    QStringList names;         // bit order, top to bottom
    std::vector<int> pictures; // picture number of every mask value
    // One button whose face takes the whole picture, its caption as tall as the face allows:
    // a group placed so small that a face in the centre cell alone would show an unreadable
    // caption. The button still answers in the centre cell, under the caption.
    bool wholeFace = false;
};

QImage drawMaskPicture(const MaskGroup& g, unsigned mask)
{
    const QSize size = g.defaultSize * 2;
    QImage image = ArtStyle::canvas(size);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const QRectF whole(QPointF(0, 0), QSizeF(size));
    p.setPen(Qt::NoPen);
    p.setBrush(ArtStyle::panel());
    p.drawRoundedRect(whole.adjusted(1, 1, -1, -1), size.width() * 0.06, size.width() * 0.06);

    if (g.wholeFace) {
        drawButton(p, whole, g.names.at(0), mask & 1u, FaceLook{0.07, 0.06, 0.9});
        return image;
    }
    const qreal rowUnit = size.height() / qreal(g.top + g.centre + g.bottom);
    const qreal colUnit = size.width() / qreal(g.left + g.middle + g.right);
    const QRectF centre(g.left * colUnit, g.top * rowUnit, g.middle * colUnit, g.centre * rowUnit);
    const int n = int(g.names.size());
    const qreal units = n * g.buttonStretch + (n - 1) * g.gapStretch;
    for (int i = 0; i < n; ++i) {
        const qreal y = centre.top() + centre.height() * (i * (g.buttonStretch + g.gapStretch)) / units;
        const qreal h = centre.height() * g.buttonStretch / units;
        drawButton(p, QRectF(centre.left(), y, centre.width(), h), g.names.at(i), mask & (1u << i));
    }
    return image;
}

QString groupPath(int set, int picture)
{
    return QStringLiteral("Image/PushButtonGroup/PBG%1_%2.png").arg(set).arg(picture);
}

const std::vector<MaskGroup>& maskGroups()
{
    static const std::vector<MaskGroup> groups = {
        {7, {120, 140}, 8, 54, 8, 11, 38, 11, 14, 6, {"48V", "AUTO", "DUCKING"}, {0, 1, 2, 4, 3, 7, 5, 6}},
        {4, {120, 100}, 8, 34, 8, 11, 38, 11, 14, 6, {"SOLO", "MUTE"}, {0, 2, 3, 1}},
        {9, {120, 140}, 8, 54, 8, 11, 38, 11, 14, 6, {"ANTI", "SOLO", "MUTE"}, {0, 1, 2, 4, 3, 6, 7, 5}},
        {1, {120, 70}, 11, 14, 10, 11, 38, 11, 14, 0, {"MUTE"}, {0, 1}},
        {12, {120, 100}, 8, 34, 8, 11, 38, 11, 14, 6, {"48V", "AUTO"}, {0, 2, 1, 3}},
        {10, {80, 140}, 8, 54, 8, 7, 26, 7, 14, 6, {"ANTI", "SOLO", "MUTE"}, {0, 1, 2, 4, 3, 6, 7, 5}},
        {11, {80, 70}, 11, 14, 10, 7, 26, 7, 14, 0, {"MUTE"}, {0, 1}},
        // the EQ switch of the Pro page's HP strip, fitted into the narrow band above its fader
        {14, {120, 50}, 6, 14, 5, 11, 38, 11, 14, 0, {"EQ"}, {0, 1}, true},
        {15,
         {120, 200},
         13,
         74,
         13,
         11,
         38,
         11,
         14,
         6,
         {"48V", "AUTO", "EQ", "DUCKING"},
         {0, 1, 9, 2, 13, 8, 10, 3, 15, 6, 12, 5, 14, 7, 11, 4}},
        {16, {120, 160}, 13, 54, 13, 11, 38, 11, 14, 6, {"48V", "AUTO", "EQ"}, {0, 1, 5, 2, 7, 4, 6, 3}},
        // the effect blocks: one bypass button; the two noise-reduction types; the four reverb
        // types with bypass (one lit at a time; the other combinations are drawn for completeness)
        {3, {120, 70}, 11, 14, 10, 11, 38, 11, 14, 0, {"BYPASS"}, {0, 1}},
        // the effect meter's mute button
        {2, {120, 70}, 11, 14, 10, 11, 38, 11, 14, 0, {"MUTE"}, {0, 1}},
        {5, {120, 100}, 8, 34, 8, 11, 38, 11, 14, 6, {"NC1", "NC2"}, {0, 2, 3, 1}},
        {8,
         {120, 180},
         8,
         74,
         8,
         11,
         38,
         11,
         14,
         6,
         {"STUDIO", "LIVE", "HALL", "BYPASS"},
         {0, 1, 5, 2, 8, 3, 4, 6, 10, 7, 9, 11, 12, 13, 14, 15}},
    };
    return groups;
}

// Set 17: one face per button and state, 152 x 56; pictures 0 to 10 off, 11 to 21 on.
const QStringList& faceNames()
{
    static const QStringList names = {"INST",    "48V",  "NC",   "EQ",   "COMP", "EXP",
                                      "DUCKING", "ANTI", "AUTO", "SOLO", "MUTE"};
    return names;
}

QImage drawFace(const QString& name, bool on)
{
    QImage image = ArtStyle::canvas(152, 56);
    QPainter p(&image);
    ArtStyle::prepare(p);
    drawButton(p, QRectF(2, 2, 148, 52), name, on);
    return image;
}

// A vertical bar with rounded ends, the selection mark of the selector lists.
void drawBar(QPainter& p, const QRectF& r, const QColor& colour)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(r, r.width() / 2, r.width() / 2);
    p.restore();
}

QImage verticalBar(const QColor& colour)
{
    QImage image = ArtStyle::canvas(8, 28);
    QPainter p(&image);
    ArtStyle::prepare(p);
    drawBar(p, QRectF(0.5, 0.5, 7, 27), colour);
    return image;
}

const QColor kBarOn(89, 190, 125);
const QColor kBarOff(46, 46, 46);

// One caption row of a selector picture: bar at the left, caption white when selected.
void drawSelectorRow(QPainter& p, const QRectF& row, const QString& caption, bool selected)
{
    const qreal barWidth = qMax<qreal>(3, row.height() * 0.22);
    drawBar(p, QRectF(row.left() + row.height() * 0.2, row.top() + row.height() * 0.12, barWidth, row.height() * 0.76),
            selected ? kBarOn : kBarOff);
    const QRectF text(row.left() + row.height() * 0.2 + barWidth * 2.5, row.top(),
                      row.width() - row.height() * 0.2 - barWidth * 2.5, row.height());
    p.save();
    QFont f = ArtStyle::font(int(row.height() * 0.62));
    p.setFont(f);
    p.setPen(selected ? QColor(255, 255, 255) : QColor(150, 150, 150));
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption);
    p.restore();
}

// Set 13: the microphone selector, 120 x 140, picture 0 none selected, 1 to 3 one caption each.
QImage drawMicSelector(int selected)
{
    QImage image = ArtStyle::canvas(120, 140);
    QPainter p(&image);
    ArtStyle::prepare(p);
    const QStringList captions = {QStringLiteral("Mic1"), QStringLiteral("Mic-3.5"), QStringLiteral("Mic-HP")};
    const qreal rowHeight = 140.0 / 5;
    for (int i = 0; i < 3; ++i)
        drawSelectorRow(p, QRectF(0, i * 2 * rowHeight, 120, rowHeight), captions.at(i), selected == i + 1);
    return image;
}

// Set 18: the connector faces, 136 x 30.
QImage drawConnectorFace(const QString& caption, bool selected)
{
    QImage image = ArtStyle::canvas(136, 30);
    QPainter p(&image);
    ArtStyle::prepare(p);
    drawSelectorRow(p, QRectF(0, 1, 136, 28), caption, selected);
    return image;
}

} // namespace

ART_DRAWINGS(controlsGroups)
{
    art.add(QStringLiteral("Icon/VerticalRoundedRectGreen.png"), [] { return verticalBar(kBarOn); });
    art.add(QStringLiteral("Icon/VerticalRoundedRectBlack.png"), [] { return verticalBar(kBarOff); });

    for (const MaskGroup& group : maskGroups()) {
        for (unsigned mask = 0; mask < group.pictures.size(); ++mask) {
            art.add(groupPath(group.set, group.pictures[mask]),
                    [&group, mask] { return drawMaskPicture(group, mask); });
        }
    }

    const int faces = int(faceNames().size());
    for (int i = 0; i < faces; ++i) {
        const QString name = faceNames().at(i);
        art.add(groupPath(17, i), [name] { return drawFace(name, false); });
        art.add(groupPath(17, faces + i), [name] { return drawFace(name, true); });
    }

    for (int picture = 0; picture < 4; ++picture)
        art.add(groupPath(13, picture), [picture] { return drawMicSelector(picture); });

    art.add(groupPath(18, 0), [] { return drawConnectorFace(QStringLiteral("XLR/TRS"), false); });
    art.add(groupPath(18, 1), [] { return drawConnectorFace(QStringLiteral("Mic-HP"), false); });
    art.add(groupPath(18, 2), [] { return drawConnectorFace(QStringLiteral("XLR/TRS"), true); });
    art.add(groupPath(18, 3), [] { return drawConnectorFace(QStringLiteral("Mic-HP"), true); });
}
