#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

class QPainter;
class QRegion;
class QWidget;

// The still part of a level meter (its background, bar backgrounds and dB scale) kept in
// an image, so that a paint copies it and draws only the lamps, levels and numbers over
// it. The image has the format of the device the meter paints on and is drawn with the
// same painter settings, so it holds exactly the pixels a direct paint would give. It is
// drawn again whenever anything it depends on differs from the last time: size, pixel
// ratio, font, background, tick lines or the layout's rectangles.
class MeterBackdrop
{
public:
    // What the still part depends on besides the device.
    struct Look
    {
        QFont font;
        QColor background;
        bool ticksHidden = false;
        bool extra = false;
        std::vector<QRect> rects;

        bool operator==(const Look& other) const
        {
            return font == other.font && background == other.background && ticksHidden == other.ticksHidden &&
                   extra == other.extra && rects == other.rects;
        }
    };

    // Copies the still part onto the meter, drawing it first with draw when it is out of
    // date. False where none can be kept (a translucent background, a device that is not
    // an image): the caller then paints everything itself.
    // Only the dirty region is copied.
    bool paint(QPainter& painter, const QWidget& widget, const QRegion& dirty, const Look& look,
               const std::function<void(QPainter&)>& draw);

private:
    QImage mImage;
    Look mLook;
};
