#pragma once

#include <QString>

class OriginGainedMeter;
class QFont;
class QPushButton;
class QWidget;

// Small pieces of strip layout that many strips use alike.
namespace StripGeometry {

// The height that keeps the proportions of widget's minimum size at width (0 for a
// minimum without width), rounded toward zero.
int ratioHeight(const QWidget* widget, double width);

// The Link button takes font fitted to its height.
void fitLinkFont(QPushButton* link, const QFont& font);

// The two meters beside a linked fader: bars of widths 43 : 8 : 20 : 15 : 14, heights
// 2 : 2 : 94 : 2, no scale ticks.
void shapeLinkedMeters(OriginGainedMeter* left, OriginGainedMeter* right);

// The widths of a fader between two meters, in percent of the strip's width: the margin
// before the left meter, the gap on either side of the fader, each meter and the fader.
struct LinkedFaderWidths
{
    int margin;
    int gap;
    int meter;
    int fader;
};
// Meters of 34 % close to a fader of 24 %.
inline constexpr LinkedFaderWidths kCloseLinkedFader{2, 2, 34, 24};
// Meters of 32 % set 3 % apart from a fader of 22 %, 4 % from the strip's edge.
inline constexpr LinkedFaderWidths kSpacedLinkedFader{4, 3, 32, 22};

// A fader between two meters, centred in a strip width wide (each width in percent
// truncated to whole pixels first). The meters stand at top, meterHeight high; the fader
// reaches lift px above them and ends with them.
void placeLinkedFader(QWidget* meterLeft, QWidget* fader, QWidget* meterRight, int width, int top, int meterHeight,
                      float lift, const LinkedFaderWidths& widths);

// The dimming overlay of a name band ("widgetOverlay"): hidden, passing mouse events
// through, dark translucent with 8 px corners until it is placed.
QWidget* createOverlay(QWidget* frame);
// Its look once placed: the top corners rounded by radius px.
QString overlayStyle(int radius);
// Covers the name band (width x height at the top left) with the top corners rounded by
// int(width * radiusFraction).
void placeOverlay(QWidget* overlay, int width, int height, double radiusFraction);

// Places child at the largest 80 : 220 shape that fits in strip, centred.
void centreStripShape(QWidget* child, const QWidget* strip);

// Paints widget's style-sheet background (for a widget subclass's paintEvent).
void paintStyledBackground(QWidget* widget);

} // namespace StripGeometry
