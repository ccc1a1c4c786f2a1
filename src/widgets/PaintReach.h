#pragma once

#include <QRect>

#include <optional>

class QPainter;

namespace PaintReach {

// Whether the painter maps its coordinates onto the device by whole pixels alone (no
// scaling, turning or part-pixel shift).
bool onWholePixels(const QPainter& painter);

// Where the paint under way can change pixels, in the painter's coordinates: the bounds of
// the region the paint was asked for and of the painter's own clip. Nothing where that
// cannot be told (no clip known, or a painter that scales or turns).
std::optional<QRect> of(const QPainter& painter);

// Whether something drawn within rect may change a pixel the paint can change; false only
// where the paint is known to be limited to elsewhere (a widget repainting a few rows
// would draw the rest only to have it clipped away).
bool mayShow(const QPainter& painter, const QRect& rect);
// The same against a reach already taken with of(), for several parts of one drawing.
bool mayShow(const std::optional<QRect>& reach, const QRect& rect);

} // namespace PaintReach
