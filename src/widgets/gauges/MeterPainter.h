#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QRect>

class QFont;
class QFontMetrics;
class QPainter;
class QRegion;
class QWidget;
struct MeterBar;

// Drawing shared by the level meters: lamp and bar colours, the level gradient, the level
// rectangle, the peak number and the dB scale with its tick lines.
class MeterPainter
{
public:
    static QColor lampColor(bool lit) { return lit ? QColor(246, 72, 71) : QColor(60, 60, 60); }
    static QColor barColor() { return QColor(60, 60, 60); }
    static QColor scaleColor() { return QColor(161, 161, 161); }

    // How a class rounds the corners of its lamps, bars and levels: a tenth of the size,
    // or a third or a quarter of it in whole pixels.
    enum class Rounding
    {
        Tenth,
        Third,
        Quarter
    };
    static qreal radius(Rounding rounding, int size);

    // Lamps, then bar backgrounds, then level fills, each in the order given, all rounded
    // alike (lamps by their height, bars and levels by their width).
    static void drawBars(QPainter& painter, const QList<const MeterBar*>& bars, int floorDb, int spanDb,
                         Rounding rounding);
    static void drawLamp(QPainter& painter, const MeterBar& bar, Rounding rounding);
    static void drawBarBackground(QPainter& painter, const MeterBar& bar, Rounding rounding);
    // The level fill of one bar, drawn only above the floor.
    static void drawLevel(QPainter& painter, const QRect& bar, int level, int floorDb, int spanDb, Rounding rounding,
                          int alpha = 255);

    // Fills the whole widget rectangle with the background colour.
    static void fillBackground(QPainter& painter, const QRect& area, const QColor& color);

    // Red at the top, amber 6 dB and green 12 dB below it, running over the whole bar.
    static QLinearGradient verticalGradient(const QRect& bar, int spanDb, int alpha = 255);

    // The part of the bar lit by a level; false when the level is at the floor (not drawn).
    static bool levelRect(const QRect& bar, int level, int floorDb, int spanDb, QRect* rect);

    // The peak value centred above the bar, grey, orange from -8 dB, red at 0 dB. With a
    // dirty region, a text that cannot touch it is left out (the painter clips to it).
    static void drawPeak(QPainter& painter, const QRect& rect, int peak, const QRegion* dirty = nullptr);
    // Where drawPeak may draw in rect with font on widget, whatever the number: across the
    // widget's width, within the font's height on the baseline.
    static QRect peakArea(const QRect& rect, const QFont& font, const QWidget& widget);

    // A tick line starts at x and runs outward in direction (+1 right, -1 left).
    struct TickEdge
    {
        int x;
        int direction;
    };
    // The marks 0, 6, 12, 24, 36 (and, on a 90 dB scale, 48, 60) dB below the top of the
    // bar and the bar's bottom, each with its label centred in the scale rectangle.
    // With a dirty region, labels that cannot touch it are left out.
    // The tick lines and the labels may also be drawn apart: the lines reach into the edge
    // of the bar, the labels never.
    enum ScaleParts
    {
        TickLines = 1,
        Labels = 2,
        WholeScale = TickLines | Labels
    };
    static void drawScale(QPainter& painter, const QRect& bar, const QRect& scale, int spanDb,
                          const QList<TickEdge>& edges, int tickLength, bool ticksHidden,
                          const QRegion* dirty = nullptr, ScaleParts parts = WholeScale);
    // Whether a text centred on x with its baseline at y may touch the dirty region (always
    // without one). Measured by its characters alone, without shaping it, with a margin
    // all around.
    static bool centredTextMayTouch(const QFontMetrics& metrics, const QString& text, qreal x, qreal y,
                                    const QRegion* dirty);
};
