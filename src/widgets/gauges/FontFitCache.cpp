/*
 * Repeats a font fitting only when the request differs from the last one. On a miss, hit stores
 * the new key at once, so its caller must follow with the matching mSize.
 */
#include "widgets/gauges/FontFitCache.h"

#include "app/GlobalFont.h"

namespace {
// The fitting operations overwrite the size, so the key ignores it.
QFont sizeless(QFont font)
{
    // One common size makes fonts that differ only in size compare equal; otherwise the size
    // written by fitToWidth could cause a miss on the next call.
    font.setPointSize(12);
    return font;
}
} // namespace

bool FontFitCache::hit(Kind kind, const QFont& font, const QString& text, QSize space)
{
    const QFont key = sizeless(font);
    if (mKind == kind && mSpace == space && mText == text && mFont == key)
        return true;
    mKind = kind;
    mFont = key;
    mText = text;
    mSpace = space;
    return false;
}

int FontFitCache::pointSizeToWidth(const QFont& font, const QString& text, int width)
{
    if (!hit(Kind::Width, font, text, QSize(width, 0)))
        mSize = GlobalFont::fitPointSizeToWidth(font, text, width);
    return mSize;
}

int FontFitCache::pointSizeToRect(const QFont& font, const QString& text, const QRect& rect)
{
    if (!hit(Kind::Rect, font, text, rect.size()))
        mSize = GlobalFont::fitPointSizeToRect(font, text, rect);
    return mSize;
}
