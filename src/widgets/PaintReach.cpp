/*
 * Works out which part of a drawing a paint can change, so callers can skip the rest; an unknown
 * reach counts as everything.
 */
#include "widgets/PaintReach.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <cmath>

namespace PaintReach {

bool onWholePixels(const QPainter& painter)
{
    const QTransform& device = painter.deviceTransform();
    // Transform types are ordered by complexity, so this admits identity and plain shifts.
    return device.type() <= QTransform::TxTranslate && device.dx() == std::floor(device.dx()) &&
           device.dy() == std::floor(device.dy());
}

std::optional<QRect> of(const QPainter& painter)
{
    if (!onWholePixels(painter))
        return std::nullopt;
    const QTransform& device = painter.deviceTransform();
    std::optional<QRect> reach;
    if (const QPaintEngine* engine = painter.paintEngine()) {
        const QRegion clip = engine->systemClip();
        // An empty system clip means unknown, not nothing. Subtracting the shift turns device into
        // painter coordinates.
        if (!clip.isEmpty())
            reach = clip.boundingRect().translated(-int(device.dx()), -int(device.dy()));
    }
    if (painter.hasClipping()) {
        const QRect clip = painter.clipBoundingRect().toAlignedRect();
        reach = reach ? (*reach & clip) : clip;
    }
    return reach;
}

bool mayShow(const QPainter& painter, const QRect& rect)
{
    return mayShow(of(painter), rect);
}

bool mayShow(const std::optional<QRect>& reach, const QRect& rect)
{
    // One pixel of margin: rows 10 to 19 still count for a reach starting at row 20.
    return !reach || reach->intersects(rect.adjusted(-1, -1, 1, 1));
}

} // namespace PaintReach
