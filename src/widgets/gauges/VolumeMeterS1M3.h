#pragma once

#include "widgets/gauges/FontFitCache.h"
#include "widgets/gauges/MeterBar.h"
#include "widgets/gauges/MeterCore.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <array>

// Stereo level meter with the dB scale in the middle and two bars per side: the origin
// bar (the reported level) outside and the gained bar (the level after the strip's gain)
// next to the scale, each with a clip lamp. Floor -90 dB.
class VolumeMeterS1M3 : public QWidget
{
    Q_OBJECT
public:
    explicit VolumeMeterS1M3(QWidget* parent = nullptr);

    // A level report in tenths of a dB (1 means overload; above 1 is ignored) and the
    // strip's gain in whole dB for one side.
    void setLevelLeft(int level, int gain);
    void setLevelRight(int level, int gain);
    // Both bars of one side fall back to the floor.
    void resetLevelsLeft();
    void resetLevelsRight();
    void setFont(QFont font);
    void setBackgroundColor(QColor color);
    void setWidthRatio(int gapOriginGained, int gapGainedScale, int originBar, int gainedBar, int scale);
    void setHeightRatio(int clipLamp, int gap, int bar, int bottom);
    void setScaleTicksHidden(bool hidden);

protected:
    bool event(QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void in_timerClipLeftOrigin_timeout();
    void in_timerClipLeftGained_timeout();
    void in_timerClipRightOrigin_timeout();
    void in_timerClipRightGained_timeout();
    void in_mTimerMeter_timeout();

private:
    void resetSide(MeterBar& origin, MeterBar& gained);

    MeterBar mLeftOrigin;
    MeterBar mLeftGained;
    MeterBar mRightOrigin;
    MeterBar mRightGained;
    MeterCore mCore;
    QRect mScaleRect;
    QFont mFont;
    FontFitCache mFontFit;
    QColor mBackgroundColor{22, 22, 22};
    std::array<int, 5> mWidthRatio{7, 8, 12, 8, 30};
    std::array<int, 4> mHeightRatio{3, 2, 93, 2};
    bool mTicksHidden = false;
};
