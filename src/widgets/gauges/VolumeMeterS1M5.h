#pragma once

#include "widgets/gauges/FontFitCache.h"
#include "widgets/gauges/MeterBar.h"
#include "widgets/gauges/MeterCore.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <array>

// Mirror image of the mono origin and gained meter: gained bar, origin bar, then the dB
// scale on the right, each bar with a clip lamp. Floor -90 dB.
class VolumeMeterS1M5 : public QWidget
{
    Q_OBJECT
public:
    explicit VolumeMeterS1M5(QWidget* parent = nullptr);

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
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void in_timerClipOrigin_timeout();
    void in_timerClipGained_timeout();
    void in_mTimerMeter_timeout();

private:
    MeterBar mOrigin;
    MeterBar mGained;
    MeterCore mCore;
    QRect mScaleRect;
    QFont mFont;
    FontFitCache mFontFit;
    QColor mBackgroundColor{22, 22, 22};
    std::array<int, 5> mWidthRatio{50, 6, 20, 12, 12};
    std::array<int, 4> mHeightRatio{3, 2, 93, 2};
    bool mTicksHidden = false;
    bool mGainedBarHidden = false;
};
