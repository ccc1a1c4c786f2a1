#pragma once

#include "widgets/gauges/DialPainter.h"
#include "widgets/gauges/FontFitCache.h"
#include "widgets/gauges/PaintedDial.h"
#include "widgets/gauges/ZoneDialModel.h"

#include <QFont>

// Picture gain dial with zone steps: half steps at and above the first scale point,
// whole steps down to the second, double steps below it. The value shows one decimal
// (and a "+" when positive) above the first scale point and none below. Setters never
// emit and return the dial.
class DialS1M6 : public PaintedDial
{
    Q_OBJECT
public:
    explicit DialS1M6(QWidget* parent = nullptr);

    DialS1M6& setRange(int max, int scalePoint1, int scalePoint2, int min);
    DialS1M6& setDefault(float value);
    DialS1M6& setValue(float value);
    DialS1M6& setFont(const QFont& font);
    DialS1M6& showArc(bool on);
    DialS1M6& showInfinityAtMin(bool on);

    float getValue() const { return mModel.value(); }
    float getDefault() const { return mModel.defaultValue(); }
    QString valueText() const { return mModel.text(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    ZoneDialModel mModel;
    bool mShowArc = true;
    QFont mFont;
    FontFitCache mFontFit;
    QColor mPointerColor{67, 207, 124};
    QColor mTextColor{67, 207, 124};
};
