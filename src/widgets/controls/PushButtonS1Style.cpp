/*
 * Supplies the style sheets for switches, tiles and indicator selectors, and the geometry of a
 * six-row grid. It keeps no state: the style functions pick a sheet from the flags passed in and
 * set it on the caller's widgets. layoutSixRowGrid() positions the caller's widgets, changes the
 * caller's font and returns a corner radius that styleSwitch() accepts. A switch therefore has to
 * be restyled after a layout for a new radius to show.
 */
#include "widgets/controls/PushButtonS1Style.h"

#include "app/GlobalFont.h"

#include <QLabel>
#include <QPushButton>

// These texts go unchanged into the sheets, so each must be a complete style sheet colour. None
// may hold a percent sign followed by a digit, which onSheetScaled() would take for a marker.
const char* const PushButtonS1Style::colourSOLO = "rgb(217, 169, 61)";
const char* const PushButtonS1Style::colourMUTE = "rgb(149, 40, 37)";
const char* const PushButtonS1Style::colour48V = "rgb(234, 78, 80)";
const char* const PushButtonS1Style::colourAUTO = "rgb(129, 171, 84)";
const char* const PushButtonS1Style::colourDucking = "rgb(97, 173, 194)";
const char* const PushButtonS1Style::colourANTI = "rgb(104, 188, 212)";
const char* const PushButtonS1Style::colourSOLODark = "rgb(190, 175, 48)";
const char* const PushButtonS1Style::colourMUTEDark = "rgb(107, 5, 5)";
const char* const PushButtonS1Style::colour48VDark = "rgb(222, 55, 55)";
const char* const PushButtonS1Style::colourTile = "rgb(0, 126, 168)";

QString PushButtonS1Style::offSheet3px()
{
    return QStringLiteral(
        "QPushButton {   border-radius: 3px;   color: rgb(161, 161, 161);   background-color: rgb(60, "
        "60, 60);}QPushButton:hover {   border: 2px solid gray;   border-radius: 3px;}");
}

QString PushButtonS1Style::onSheet3px(const char* colour)
{
    return QStringLiteral("QPushButton {   border-radius: 3px;   color: rgb(229, 229, 229);   background-color: ") +
           QLatin1String(colour) +
           QStringLiteral(";}QPushButton:hover {   border: 2px solid gray;   border-radius: 3px;}");
}

QString PushButtonS1Style::offSheetScaled(int radius)
{
    // One arg() call replaces both %1 markers, so the normal and the hover rule keep the same
    // corner.
    return QStringLiteral("QPushButton {   border-radius: %1px;   color: rgb(161, 161, 161);   background-color: "
                          "rgb(60, 60, 60);}QPushButton:hover {   border: 2px solid gray;   border-radius: %1px;}")
        .arg(radius);
}

QString PushButtonS1Style::onSheetScaled(const char* colour, int radius)
{
    const QString tpl =
        QStringLiteral("QPushButton {   border-radius: %1px;   color: rgb(229, 229, 229);   background-color: ") +
        QLatin1String(colour) +
        QStringLiteral(";}QPushButton:hover {   border: 2px solid gray;   border-radius: %1px;}");
    // The radius is filled in last, after the colour has been joined in.
    return tpl.arg(radius);
}

QString PushButtonS1Style::captionSheet(bool selected)
{
    // Both sheets turn white on hover; only the resting colour tells a selected caption from the
    // others.
    return selected
               ? QStringLiteral("QPushButton {   text-align: left;   color: rgb(255, 255, 255);   background-color: "
                                "transparent;}QPushButton:hover {   color: rgb(255, 255, 255);}")
               : QStringLiteral("QPushButton {   text-align: left;   color: rgb(161, 161, 161);   background-color: "
                                "transparent;}QPushButton:hover {   color: rgb(255, 255, 255);}");
}

QString PushButtonS1Style::indicatorSheet(bool selected)
{
    return selected
               ? QStringLiteral(
                     "QLabel {   background-color: transparent;   image: url(:/Icon/VerticalRoundedRectGreen.png);}")
               : QStringLiteral(
                     "QLabel {   background-color: transparent;   image: url(:/Icon/VerticalRoundedRectBlack.png);}");
}

void PushButtonS1Style::styleSwitch(QPushButton& button, bool on, const char* colour, int radius)
{
    // Zero counts as a scaled radius and gives square corners; only a negative value such as -1
    // picks the fixed 3 px sheets.
    if (radius < 0)
        button.setStyleSheet(on ? onSheet3px(colour) : offSheet3px());
    else
        button.setStyleSheet(on ? onSheetScaled(colour, radius) : offSheetScaled(radius));
}

void PushButtonS1Style::styleIndicator(QLabel& indicator, QPushButton& caption, bool selected)
{
    indicator.setStyleSheet(indicatorSheet(selected));
    caption.setStyleSheet(captionSheet(selected));
}

void PushButtonS1Style::styleTile(QPushButton& tile, bool selected)
{
    tile.setStyleSheet(selected ? onSheet3px(colourTile) : offSheet3px());
}

int PushButtonS1Style::layoutSixRowGrid(const QSize& size, QLabel* const* indicators, QPushButton* const* captions,
                                        QPushButton* const* switches, int switchCount, QFont& font)
{
    const int W = size.width();
    const int H = size.height();
    const double wu = W / 100.0;
    const double hu = H / 100.0;
    const int t = int(15 * hu);
    const int g = int(3 * hu);
    const int e = int(10 * hu);
    // Six equal rows share what the margins and gaps leave. With H = 200: t = 30, g = 6, e = 20
    // and r = (200 - 18 - 10 - 20 - 30) / 6 = 20. Selector rows start at 30, 56 and 82, switches
    // at 122, 148 and 174.
    const int r = (H - 3 * g - int(5 * hu) - e - t) / 6;
    // Without a selector its three rows stay reserved, so the switches keep the same place in
    // either case. When given, both arrays must hold three entries.
    if (indicators && captions) {
        const int indicatorWidth = int(6 * wu);
        for (int k = 0; k < 3; ++k) {
            const int y = t + k * (r + g);
            indicators[k]->setGeometry(int(10 * wu), y, indicatorWidth, r);
            captions[k]->setGeometry(int(2 * indicatorWidth + 10 * wu), y, W, r);
        }
        // The three captions have equal height, so one measurement serves them all.
        font.setPointSize(fitToHeight(font, captions[1]->height()) - 1);
        for (int k = 0; k < 3; ++k)
            captions[k]->setFont(font);
    }
    for (int k = 0; k < switchCount; ++k)
        switches[k]->setGeometry(0, t + e + (3 + k) * r + (2 + k) * g, W, r);
    // Guards the access to the last switch when there are none. The last switch's text sets the
    // size for them all, and `font` leaves with that size instead of the captions' size.
    if (switchCount > 0) {
        QPushButton* last = switches[switchCount - 1];
        font.setPointSize(fitToRect(font, last->text(), last->geometry()) - 1);
        for (int k = 0; k < switchCount; ++k)
            switches[k]->setFont(font);
    }
    // The halving is done in integers: r = 20 and r = 21 both give int(0.8 * 10) = 8.
    return int(0.8 * (r / 2));
}

int PushButtonS1Style::fitToHeight(const QFont& font, int height)
{
    // Only the size comes back; the caller has to set it on its own font.
    return GlobalFont::fitPointSizeToHeight(font, height);
}

int PushButtonS1Style::fitToRect(const QFont& font, const QString& text, const QRect& rect)
{
    return GlobalFont::fitPointSizeToRect(font, text, rect);
}
