#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

// The shared look of all generated pictures: one dark theme with a green accent.
namespace ArtStyle {

inline QColor accent() { return QColor(67, 207, 124); }
inline QColor accentDark() { return QColor(38, 122, 72); }
inline QColor background() { return QColor(30, 30, 30); }
inline QColor panel() { return QColor(43, 43, 43); }
inline QColor raised() { return QColor(60, 60, 60); }
inline QColor edge() { return QColor(85, 85, 85); }
inline QColor text() { return QColor(220, 220, 220); }
inline QColor dimText() { return QColor(140, 140, 140); }
inline QColor warning() { return QColor(229, 57, 53); }

// A transparent ARGB image of the given size.
QImage canvas(QSize size);
QImage canvas(int width, int height);

// A painter with antialiasing switched on.
void prepare(QPainter& painter);

// The bold application face at a pixel size (falls back to the default family).
QFont font(int pixelSize, bool bold = true);

// Draws `text` centred in `rect`, shrinking the font until it fits.
void fittedText(QPainter& painter, const QRectF& rect, const QString& text, const QColor& color, int maxPixelSize);

// A rounded "key" face: dark body, accent or grey outline, optional caption.
QImage keyFace(QSize size, const QString& caption, bool on, const QColor& onColor = accent());

} // namespace ArtStyle
