#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

// The application font and the text-fitting operations widgets use in their resize
// handlers. One process-wide instance; every operation is also reachable statically
// (GlobalFont::font(), GlobalFont::fitPointSizeToHeight(...)), which forwards to it.
//
// The fitting operations grow a size from 5 while the text still fits, stop once the
// size passes 60 and return the last size that fitted (4 when size 5 does not fit).
// They give exactly those sizes without measuring every one: measurements are kept per
// font, unit and text, and only the sizes around the answer are measured (GlobalFont.cpp).
// Fonts are taken by value: the caller's font is never changed.
class GlobalFont
{
public:
    static GlobalFont& instance();

    // Registers every file with the application font database; the first family of the
    // first file that registered becomes the application font (weight 700, pixel size 16).
    static bool load(const QStringList& paths);

    // A copy of the application font (Qt's default font until load succeeded).
    static QFont font();

    static int fitPointSizeToHeight(QFont font, int height);
    static int fitPixelSizeToHeight(QFont font, int height);
    static int fitPointSizeToWidth(QFont font, const QString& text, int width);
    static int fitPointSizeToRect(QFont font, const QString& text, const QRect& rect);
    static int fitPixelSizeToRect(QFont font, const QString& text, const QRect& rect);

    // The text's advance at the point size where growth by line height stopped (the first
    // size that did not fit, 61 when every size up to 60 fitted).
    static int textWidthAtHeight(QFont font, const QString& text, int height);

    // True when the text's advance in the font, at its current size, is at most width.
    static bool textFits(const QFont& font, const QString& text, int width);

    // Measures both texts in the application font at point size 5; returns the first only
    // when it is strictly wider.
    static QString widerText(const QString& first, const QString& second);

    GlobalFont(const GlobalFont&) = delete;
    GlobalFont& operator=(const GlobalFont&) = delete;

private:
    GlobalFont() = default;

    // Only the family is kept; the font itself is built on request so that no font
    // engine outlives the application object.
    QString mFamily;
};
