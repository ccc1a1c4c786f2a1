#pragma once

#include <QObject>
#include <QTimer>

#include <vector>

class MeterCore;

// The shared repaint of the level meters. A report or a fall-back step only marks its
// meter; once a frame (20 ms, the pace of the fall-back steps) every marked meter is
// repainted together, so a burst of reports for many meters paints the window once
// instead of once per report. The frame timer runs only while a meter is marked.
class MeterRefresh : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFrameMs = 20;

    // The refresh of the GUI thread, made on first use as a child of the application;
    // null without an application.
    static MeterRefresh* instance();

    // Repaints the core's owner at the next frame (once, however often it is marked).
    void mark(MeterCore* core);
    // Takes a core that goes away off the marked ones.
    void forget(MeterCore* core);

    const QTimer& frameTimer() const { return mTimer; }

private:
    explicit MeterRefresh(QObject* parent);
    void refresh();

    std::vector<MeterCore*> mMarked;
    std::vector<MeterCore*> mRefreshing;
    QTimer mTimer;
};
