#pragma once

#include <QPoint>
#include <QRect>
#include <QTimer>

#include <array>

// One bar of a level meter: the level it shows, the level it falls back to, its clip lamp
// with the lamp's single-shot timer, and where lamp and bar are drawn.
struct MeterBar
{
    // A null timer name leaves the clip timer unnamed (a bar without a lamp of its own).
    MeterBar(int floorDb, QObject* owner, const char* clipTimerName);

    // The bar jumps up to a higher level at once and falls back to a lower one.
    void show(int db);
    // Lights the lamp for 5 seconds (again from now when it is already lit).
    void lightClip();
    // One fall-back step of 1 dB toward the target; true when the bar moved.
    bool fall();
    bool falling() const { return shown > target; }
    // Puts out a lit lamp when pos lies on it; true when pos lies on the lamp.
    bool clearClipAt(const QPoint& pos);
    // Lamp over bar, centred vertically; ratios: lamp, gap, bar, bottom in percent of height.
    void place(int x, int width, int height, const std::array<int, 4>& ratios);

    // A level report in tenths of a dB (1 means overload) on a bar with the given floor;
    // false when the report is ignored (above 1).
    bool report(int level, int floorDb);
    // A report for an origin bar and a gained bar that adds the strip's gain in whole dB;
    // floor -90 dB. False when the report is ignored (above 1).
    static bool reportWithGain(MeterBar& origin, MeterBar& gained, int level, int gain);

    int shown;
    int target;
    bool clip = false;
    QRect lampRect;
    QRect barRect;
    QTimer clipTimer;
};
