#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;

// Style sheets and font fitting shared by the text push-button sets (PushButtonS1M1 ...).
// Every sheet is built from a fixed template; the sets only choose which one applies.
class PushButtonS1Style
{
public:
    // Switch colours, as they appear in the "on" templates.
    static const char* const colourSOLO;     // rgb(217, 169, 61)
    static const char* const colourMUTE;     // rgb(149, 40, 37)
    static const char* const colour48V;      // rgb(234, 78, 80)
    static const char* const colourAUTO;     // rgb(129, 171, 84)
    static const char* const colourDucking;  // rgb(97, 173, 194)
    static const char* const colourANTI;     // rgb(104, 188, 212)
    static const char* const colourSOLODark; // rgb(190, 175, 48)
    static const char* const colourMUTEDark; // rgb(107, 5, 5)
    static const char* const colour48VDark;  // rgb(222, 55, 55)
    static const char* const colourTile;     // rgb(0, 126, 168)

    // Switches and tiles with a fixed 3 px corner.
    static QString offSheet3px();
    static QString onSheet3px(const char* colour);
    // Switches whose corner radius follows the widget's size.
    static QString offSheetScaled(int radius);
    static QString onSheetScaled(const char* colour, int radius);

    static QString captionSheet(bool selected);
    static QString indicatorSheet(bool selected);

    // Restyles a switch by its state: a negative radius selects the 3 px templates.
    static void styleSwitch(QPushButton& button, bool on, const char* colour, int radius);
    // Restyles one entry of an indicator selector.
    static void styleIndicator(QLabel& indicator, QPushButton& caption, bool selected);
    // Restyles one tile of a tile selector.
    static void styleTile(QPushButton& tile, bool selected);

    // Lays out the six-row grid shared by the selector-and-switch members: three selector rows
    // (indicators and captions may be null) above up to three full-width switch rows. Fits the
    // fonts into `font` and returns the switches' corner radius.
    static int layoutSixRowGrid(const QSize& size, QLabel* const* indicators, QPushButton* const* captions,
                                QPushButton* const* switches, int switchCount, QFont& font);

    // Fitting through the application font service; each works on a copy of the font.
    static int fitToHeight(const QFont& font, int height);
    static int fitToRect(const QFont& font, const QString& text, const QRect& rect);
};
