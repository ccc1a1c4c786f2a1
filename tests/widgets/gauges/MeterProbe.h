#pragma once

// Looks at a level meter the way a user does: at its pixels. The bars' places follow
// from the meter's size and ratios, so the tests name rows and columns directly.
#include <QImage>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

namespace MeterProbe {

inline QImage shot(QWidget& meter)
{
    return meter.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xffffff;
}

// A colour without its alpha, as at() returns it.
inline QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b) & 0xffffff;
}

inline bool isBarBackground(QRgb color)
{
    return color == rgb(60, 60, 60);
}

// The lower part of every level gradient.
inline bool isGreen(QRgb color)
{
    return qGreen(color) > 120 && qRed(color) < 40 && qBlue(color) < 90;
}

inline bool isLitLamp(QRgb color)
{
    return color == rgb(246, 72, 71);
}

// The first row from top to bottom (exclusive) whose pixel in column x is no longer the
// empty bar's grey; -1 when the bar is empty there.
inline int litTop(const QImage& image, int x, int top, int bottom)
{
    for (int y = top; y < bottom; ++y)
        if (!isBarBackground(at(image, x, y)))
            return y;
    return -1;
}

inline QImage area(QWidget& meter, const QRect& rect)
{
    return shot(meter).copy(rect);
}

// Runs the fall-back step n times, as n ticks of the 20 ms timer would.
inline void tick(QWidget& meter, int n)
{
    for (int i = 0; i < n; ++i)
        QMetaObject::invokeMethod(&meter, "in_mTimerMeter_timeout");
}

inline QTimer* timer(QWidget& meter, const char* name)
{
    return meter.findChild<QTimer*>(QLatin1String(name));
}

} // namespace MeterProbe
