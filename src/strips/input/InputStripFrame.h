#pragma once

#include "strips/common/StripNamePanel.h"

class StripBase;
class QWidget;

// The form every input strip shares: the name band of the strip kit (panel "frame",
// name field "lineEdit", hover close button "pushButtonClose") and the dimming overlay
// of the name band ("widgetOverlay"), with the fixed looks before the first resize and
// the name band's layout, font and corner radius after it.
class InputStripFrame : public StripNamePanel
{
    Q_OBJECT

public:
    explicit InputStripFrame(StripBase* strip);

    QWidget* overlay() const { return mOverlay; }

    // Places the name band (height int(8% of the strip)), fits the name font and sets the
    // corner radius int(width * radiusFraction); returns the band's height.
    int layoutNameBand(const QFont& font, double radiusFraction);

private:
    StripBase* mStrip;
    QWidget* mOverlay;
};
