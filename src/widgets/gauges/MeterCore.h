#pragma once

#include <QTimer>

#include <vector>

class QMouseEvent;
class QWidget;
struct MeterBar;

// What every level meter does alike: the fall-back timer, which ticks every 20 ms while a
// bar is falling and rests once all bars are at rest; repainting after a report, a step
// or a lamp change; putting out a lamp by a double-click; laying out again at once.
class MeterCore
{
public:
    // The bars in member order; they must outlive the core's use of them.
    MeterCore(QWidget* owner, std::vector<MeterBar*> bars);

    QTimer& fallTimer() { return mTimerMeter; }

    // After a level report: repaints and wakes the timer when a bar now falls. An
    // ignored report (accepted false) changes and repaints nothing.
    void reported(bool accepted);
    // One fall-back step of every bar, in member order.
    void tick();
    // A lamp's 5 s are over.
    void clipEnded(MeterBar& bar);
    // The left button on a lit lamp puts it out (the first lamp in member order).
    void doubleClick(QMouseEvent* e);
    // Runs the owner's resize handler with its current size, then repaints.
    void relayout();

private:
    QWidget* mOwner;
    std::vector<MeterBar*> mBars;
    QTimer mTimerMeter;
};
