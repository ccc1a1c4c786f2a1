#pragma once

#include "widgets/gauges/FontFitCache.h"
#include "widgets/gauges/MeterBackdrop.h"
#include "widgets/gauges/MeterBar.h"
#include "widgets/gauges/MeterCore.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <array>

// Mono level meter showing the origin bar (the reported level) and the gained bar (the
// level after the strip's gain), each with a clip lamp, beside a dB scale. Floor -90 dB.
// The scale sits left of the bars or, mirrored, right of them.
class OriginGainedMeter : public QWidget
{
    Q_OBJECT
public:
    enum class ScaleSide
    {
        Left,
        Right
    };

    // A level report in tenths of a dB (1 means overload; above 1 is ignored) and the
    // strip's gain in whole dB: the origin bar shows the report, the gained bar the
    // report plus the gain.
    void setLevel(int level, int gain);
    void setLevelOrigin(int level);
    void setLevelGained(int level);
    // Both bars fall back to the floor.
    void resetLevels();
    void setGainedBarHidden(bool hidden);
    void setFont(QFont font);
    void setWidthRatio(int scale, int gap1, int originBar, int gap2, int gainedBar);
    void setHeightRatio(int clipLamp, int gap, int bar, int bottom);
    void setScaleTicksHidden(bool hidden);

protected:
    OriginGainedMeter(ScaleSide side, QWidget* parent);

    bool event(QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void in_timerClipOrigin_timeout();
    void in_timerClipGained_timeout();
    void in_mTimerMeter_timeout();

private:
    const ScaleSide mSide;
    MeterBar mOrigin;
    MeterBar mGained;
    MeterCore mCore;
    QRect mScaleRect;
    QFont mFont;
    FontFitCache mFontFit;
    MeterBackdrop mBackdrop;
    QColor mBackgroundColor{22, 22, 22};
    std::array<int, 5> mWidthRatio{50, 6, 20, 12, 12};
    std::array<int, 4> mHeightRatio{3, 2, 93, 2};
    bool mTicksHidden = false;
    bool mGainedBarHidden = false;
};
