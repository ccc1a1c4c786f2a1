#pragma once

#include "widgets/gauges/FontFitCache.h"
#include "widgets/gauges/MeterCore.h"
#include "widgets/gauges/MeterSide.h"

#include <QColor>
#include <QFont>
#include <QWidget>

// Horizontal level meter: one bar with its clip lamp at the right end and the dB scale
// below. Floor -60 dB. Its layout is fixed.
class VolumeMeterS2M1 : public QWidget
{
    Q_OBJECT
public:
    explicit VolumeMeterS2M1(QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void in_timerText_timeout();
    void in_timerClip_timeout();
    void in_mTimerMeter_timeout();

private:
    MeterSide mSide;
    MeterCore mCore;
    QRect mScaleRect;
    QFont mFont;
    FontFitCache mFontFit;
    QColor mBackgroundColor{22, 22, 22};
    bool mTicksHidden = false;
};
