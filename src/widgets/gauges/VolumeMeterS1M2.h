#pragma once

#include "widgets/gauges/FontFitCache.h"
#include "widgets/gauges/MeterCore.h"
#include "widgets/gauges/MeterSide.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <array>

// Vertical stereo level meter: left bar, dB scale, right bar, each bar with its own clip
// lamp and peak number. Floor -60 dB.
class VolumeMeterS1M2 : public QWidget
{
    Q_OBJECT
public:
    explicit VolumeMeterS1M2(QWidget* parent = nullptr);

    // Level reports in tenths of a dB (1 means overload; above 1 is ignored).
    void setLevelLeft(int level);
    void setLevelRight(int level);
    void setFont(QFont font);
    void setWidthRatio(int margin, int gap, int bar, int scale);
    void setHeightRatio(int peakText, int gap1, int clipLamp, int gap2, int bar, int bottom);
    void setScaleTicksHidden(bool hidden);

protected:
    bool event(QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void in_timerTextLeft_timeout();
    void in_timerTextRight_timeout();
    void in_timerClipLeft_timeout();
    void in_timerClipRight_timeout();
    void in_mTimerMeter_timeout();

private:
    MeterSide mLeft;
    MeterSide mRight;
    MeterCore mCore;
    QRect mScaleRect;
    QFont mFont;
    FontFitCache mFontFit;
    QColor mBackgroundColor{22, 22, 22};
    std::array<int, 4> mWidthRatio{5, 16, 18, 22};
    std::array<int, 6> mHeightRatio{10, 2, 2, 1, 83, 2};
    bool mTicksHidden = false;
};
