#pragma once

#include "widgets/gauges/MeterRefresh.h"

#include <QTimer>

#include <functional>

#include <vector>

class QColor;
class QEvent;
class QMouseEvent;
class QPainter;
class QRect;
class QRegion;
class QWidget;
struct MeterBar;

// What every level meter does alike: the fall-back timer, which ticks every 20 ms while a
// bar is falling and rests once all bars are at rest; repainting after a report, a step
// or a lamp change; putting out a lamp by a double-click; laying out again at once.
// Reports and steps change the bars at once; their repaint waits for the shared frame of
// MeterRefresh, so many reports within a frame paint the meter once. That repaint covers
// the lamps and bars only, or the whole meter when a peak number has changed since. Where
// the owner draws each bar's level in the bar's own rectangle on one scale (see
// setLevelScale), it covers only the rows a level moved through and the lamps that
// changed.
class MeterCore : private MeterRefresh::Client
{
public:
    // The bars in member order and the peak numbers the owner draws; they must outlive
    // the core's use of them.
    MeterCore(QWidget* owner, std::vector<MeterBar*> bars, std::vector<const int*> peaks = {});
    ~MeterCore() = default;
    MeterCore(const MeterCore&) = delete;
    MeterCore& operator=(const MeterCore&) = delete;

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
    // The owner paints every pixel itself with an opaque background: nothing beneath it
    // is painted first. A translucent background shows what lies beneath.
    void backgroundChanged(const QColor& color);
    // Every bar's level is drawn by MeterPainter::drawLevel in the bar's rectangle with this
    // floor and span, rounded by at most the bar's width: a frame then repaints only the
    // rows between a level's old and new top (with the rounded top beneath them) and the
    // lamps whose state changed.
    void setLevelScale(int floorDb, int spanDb);
    // With a level scale: where the peak number of the given index (in the order given to
    // the constructor) is drawn, old and new text alike, so that a new peak repaints that
    // and not the whole meter.
    void setPeakArea(std::function<QRect(std::size_t)> area);
    // The owner's paint has begun with this painter. A paint straight into the window's
    // backing store shows on screen just what its region asks for; any other (into the
    // picture a drop shadow over the meter is made from, which reaches the screen only
    // where the window asked for a repaint, or into a grab) tells nothing of the screen.
    void painting(const QPainter& painter);
    // After the owner has handled an event: a style sheet that reaches the meter through
    // its parents turns the opaque painting off when it polishes the meter; the meter
    // still paints every pixel itself, so it is turned on again.
    void handled(const QEvent* e);
    // Whether handled() has anything to do with an event. Only those are passed on: child
    // events reach the owner while the members beneath its core are still being made or
    // already gone, and the core with them.
    static bool concerns(const QEvent* e);

private:
    // Repaints at the next shared frame.
    void repaintLater();
    // The frame is due: repaints what a report or step may have changed.
    void frameDue() override;
    // What differs between the bars and peaks as last repainted and as they are now (whole
    // set where that is the whole meter); takes the present state as repainted.
    QRegion movedSinceLastFrame(bool* whole);
    // Repaints what moved since the last frame, leaving out what a paint under way already
    // covers.
    void repaintMoved(const QRegion& covered = QRegion());
    void repaint(const QRegion& region);

    QWidget* mOwner;
    std::vector<MeterBar*> mBars;
    std::vector<const int*> mPeaks;
    // The peak numbers as the last frame's repaint left them.
    std::vector<int> mFramePeaks;
    // Levels and lamps as the last repaint left them (with a level scale).
    std::vector<int> mFrameShown;
    std::vector<bool> mFrameClip;
    int mFloorDb = 0;
    int mSpanDb = 0;
    bool mBands = false;
    std::function<QRect(std::size_t)> mPeakArea;
    QTimer mTimerMeter;
    bool mOpaque = false;
    // Whether the paint under way goes straight into the window's backing store.
    bool mPaintInWindow = false;
};
