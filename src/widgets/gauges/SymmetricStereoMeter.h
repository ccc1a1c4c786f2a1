#pragma once

#include "widgets/gauges/FontFitCache.h"
#include "widgets/gauges/MeterBar.h"
#include "widgets/gauges/MeterCore.h"
#include "widgets/gauges/MeterPainter.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <array>

// Symmetric stereo level meter: left bar, dB scale, right bar, each bar with a clip lamp.
// The scale spans from 0 dB down to the floor given by the concrete meter.
class SymmetricStereoMeter : public QWidget
{
    Q_OBJECT
public:
    // Level reports in tenths of a dB (1 means overload; above 1 is ignored).
    void setLevelLeft(int level);
    void setLevelRight(int level);
    void setWidthRatio(int gap, int bar, int scale);
    void setHeightRatio(int clipLamp, int gap, int bar, int bottom);
    void setScaleTicksHidden(bool hidden);

protected:
    // spanDb: the floor lies spanDb below 0 dB.
    SymmetricStereoMeter(int spanDb, MeterPainter::Rounding rounding, QWidget* parent);

    void setScaleFont(QFont font);
    void setFillColor(QColor color);

    bool event(QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void in_timerClipLeft_timeout();
    void in_timerClipRight_timeout();
    void in_mTimerMeter_timeout();

private:
    const int mSpanDb;
    const MeterPainter::Rounding mRounding;
    MeterBar mLeft;
    MeterBar mRight;
    MeterCore mCore;
    QRect mScaleRect;
    QFont mFont;
    FontFitCache mFontFit;
    QColor mBackgroundColor{22, 22, 22};
    std::array<int, 3> mWidthRatio{15, 20, 30};
    std::array<int, 4> mHeightRatio{3, 2, 93, 2};
    bool mTicksHidden = false;
};
