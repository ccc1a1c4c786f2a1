#pragma once

#include "widgets/gauges/FontFitCache.h"
#include "widgets/gauges/FrontBackLevels.h"
#include "widgets/gauges/MeterCore.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <array>

// Vertical level meter: one bar with a front level and a translucent back level, the dB
// scale beside it, a clip lamp and a peak number above the bar. Floor -60 dB. The scale
// sits right of the bar or, mirrored, left of it.
class SingleBarMeter : public QWidget
{
    Q_OBJECT
public:
    enum class ScaleSide
    {
        Left,
        Right
    };

    // Level reports in tenths of a dB (1 means overload; above 1 is ignored): the front
    // level and the translucent back level.
    void setLevelLeft(int level);
    void setLevelRight(int level);
    void setFont(QFont font);
    void setBackgroundColor(QColor color);
    void setWidthRatio(int margin, int bar, int gap, int scale);
    void setHeightRatio(int peakText, int gap1, int clipLamp, int gap2, int bar, int bottom);
    void setScaleTicksHidden(bool hidden);

protected:
    SingleBarMeter(ScaleSide side, QWidget* parent);

    bool event(QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void in_timerText_timeout();
    void in_timerClip_timeout();
    void in_mTimerMeter_timeout();

private:
    const ScaleSide mSide;
    FrontBackLevels mLevels;
    MeterCore mCore;
    QRect mScaleRect;
    QFont mFont;
    FontFitCache mFontFit;
    QColor mBackgroundColor{22, 22, 22};
    std::array<int, 4> mWidthRatio{10, 34, 10, 46};
    std::array<int, 6> mHeightRatio{10, 2, 2, 1, 83, 2};
    bool mTicksHidden = false;
};
