/*
 * Passes one side's level report to its bar and, once the bar accepts it, on to the peak number,
 * and stacks text, lamp and bar.
 */
#include "widgets/gauges/MeterSide.h"

MeterSide::MeterSide(QObject* owner, const char* textTimerName, const char* clipTimerName)
    : bar(-60, owner, clipTimerName), textTimer(owner)
{
    textTimer.setObjectName(QLatin1String(textTimerName));
    textTimer.setSingleShot(true);
}

void MeterSide::holdPeak(int shownLevel)
{
    if (shownLevel > peak) {
        peak = shownLevel;
        textTimer.start(2000);
    } else if (!textTimer.isActive()) {
        // Nothing is held, so the peak may also sink. While -10 is held, a shown -20 leaves it at
        // -10.
        peak = shownLevel;
    }
}

void MeterSide::place(int x, int width, int height, const std::array<int, 6>& ratios)
{
    const float kH = float(height / 100.0);
    const int pt = int(ratios[0] * kH);
    const int g1 = int(ratios[1] * kH);
    const int ch = int(ratios[2] * kH);
    const int g2 = int(ratios[3] * kH);
    const int bh = int(ratios[4] * kH);
    const int bm = int(ratios[5] * kH);
    // Truncated parts leave spare pixels, halved here: height 290 with 10, 2, 2, 1, 83, 2 uses
    // 286, so y0 is 2.
    const int y0 = (height - bm - bh - g2 - ch - g1 - pt) / 2;
    peakRect = QRect(x, y0, width, pt);
    bar.lampRect = QRect(x, y0 + pt + g1, width, ch);
    bar.barRect = QRect(x, y0 + pt + g1 + ch + g2, width, bh);
}

bool MeterSide::report(int level)
{
    if (!bar.report(level, -60))
        return false;
    holdPeak(bar.shown);
    return true;
}
