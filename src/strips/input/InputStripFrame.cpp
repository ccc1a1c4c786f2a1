/*
 * Adds a dimming overlay to the strip's name band and lays the band out from the strip's current
 * size.
 */
#include "strips/input/InputStripFrame.h"

#include "strips/common/StripBase.h"
#include "strips/common/StripGeometry.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

InputStripFrame::InputStripFrame(StripBase* strip) : StripNamePanel(strip, build(strip), 8), mStrip(strip)
{
    mOverlay = StripGeometry::createOverlay(frame());
}

int InputStripFrame::layoutNameBand(const QFont& font, double radiusFraction)
{
    const int W = mStrip->width();
    const float h = float(mStrip->height()) / 100.0f;
    const int n = int(8 * h);
    lineEdit()->setGeometry(0, 0, W, n);
    // For a strip of 80 by 220 the band is 17 high and the button 8 square, placed at x 69, y 4.
    const int c = int(float(n) / 100.0f * 50.0f);
    closeButton()->setGeometry(int(W - 1.3f * c), (n - c) / 2, c, c);
    fitNameBand(font, radiusFraction);
    StripGeometry::placeOverlay(mOverlay, W, n, radiusFraction);
    return n;
}
