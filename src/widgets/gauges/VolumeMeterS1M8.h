#pragma once

#include "widgets/gauges/FontFitCache.h"
#include "widgets/gauges/MeterBar.h"
#include "widgets/gauges/MeterCore.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <array>

// Symmetric stereo level meter on a 60 dB scale: left bar, dB scale, right bar, each bar
// with a clip lamp. Floor -60 dB.
class VolumeMeterS1M8 : public QWidget
{
    Q_OBJECT
public:
    explicit VolumeMeterS1M8(QWidget* parent = nullptr);

    // Level reports in tenths of a dB (1 means overload; above 1 is ignored).
    void setLevelLeft(int level);
    void setLevelRight(int level);
    void setFont(QFont font);
    void setWidthRatio(int gap, int bar, int scale);
    void setHeightRatio(int clipLamp, int gap, int bar, int bottom);
    void setScaleTicksHidden(bool hidden);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void in_timerClipLeft_timeout();
    void in_timerClipRight_timeout();
    void in_mTimerMeter_timeout();

private:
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
