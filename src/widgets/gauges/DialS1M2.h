#pragma once

#include "widgets/gauges/DialPainter.h"
#include "widgets/gauges/FontFitCache.h"
#include "widgets/gauges/PaintedDial.h"
#include "widgets/gauges/ZoneDialModel.h"

#include <QFont>

// Flat painted gain dial with zone steps: the look of the flat dial (face, outline,
// arc always drawn, pointer) with the input and value text of the zone-stepped dials.
// Range -30 to 0 with scale points -10 and -20, value and default 0.
class DialS1M2 : public PaintedDial
{
    Q_OBJECT
public:
    explicit DialS1M2(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    ZoneDialModel mModel;
    QFont mFont;
    FontFitCache mFontFit;
    int mPenWidth = 1;
    DialPainter::Palette mColors;
};
