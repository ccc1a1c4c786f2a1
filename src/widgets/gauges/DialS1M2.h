#pragma once

#include "widgets/gauges/DialPainter.h"
#include "widgets/gauges/FontFitCache.h"
#include "widgets/gauges/ZoneDialModel.h"

#include <QFont>
#include <QWidget>

// Flat painted gain dial with zone steps: the look of the flat dial (face, outline,
// arc always drawn, pointer) with the input and value text of the zone-stepped dials.
// Range -30 to 0 with scale points -10 and -20, value and default 0.
class DialS1M2 : public QWidget
{
    Q_OBJECT
public:
    explicit DialS1M2(QWidget* parent = nullptr);

signals:
    void valueChanged(float value);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    ZoneDialModel mModel;
    QRect mDialRect;
    QFont mFont;
    FontFitCache mFontFit;
    int mPenWidth = 1;
    DialPainter::Palette mColors;
};
