#pragma once

#include <QFont>
#include <QRect>
#include <QString>

// Remembers the last fitted font size of one text slot of a widget. The fitting
// operations look their measurements up by font and text, still too much work for a
// paint handler that runs fifty times a second; the result only depends on the
// font (whatever its size), the text and the space, so it is computed again only when
// one of those changed. The sizes returned are exactly those of GlobalFont.
class FontFitCache
{
public:
    int pointSizeToWidth(const QFont& font, const QString& text, int width);
    int pointSizeToRect(const QFont& font, const QString& text, const QRect& rect);
    // Gives font the point size that fits text into width.
    void fitToWidth(QFont& font, const QString& text, int width)
    {
        font.setPointSize(pointSizeToWidth(font, text, width));
    }

private:
    enum class Kind
    {
        None,
        Width,
        Rect
    };
    bool hit(Kind kind, const QFont& font, const QString& text, QSize space);

    Kind mKind = Kind::None;
    QFont mFont;
    QString mText;
    QSize mSpace;
    int mSize = 0;
};
