/*
 * Keeps one process-wide deadline, fixed by the first begin() and shared by later calls; until
 * then deadline() computes a fresh one from the current bound.
 */
#include "app/EndOfRun.h"

#include <atomic>
#include <mutex>

namespace {
std::once_flag gStarted;
QDeadlineTimer gDeadline;
std::atomic<bool> gBegun{false};
std::atomic<qint64> gBoundMs{EndOfRun::BoundMs};
} // namespace

QDeadlineTimer EndOfRun::begin()
{
    std::call_once(gStarted, [] {
        gDeadline = QDeadlineTimer(gBoundMs.load());
        gBegun = true;
    });
    return gDeadline;
}

bool EndOfRun::begun()
{
    return gBegun;
}

QDeadlineTimer EndOfRun::deadline()
{
    // gDeadline is written once, before gBegun is set, and never again.
    return gBegun ? gDeadline : QDeadlineTimer(gBoundMs.load());
}

std::chrono::milliseconds EndOfRun::bound()
{
    return std::chrono::milliseconds(gBoundMs.load());
}

void EndOfRun::setBound(std::chrono::milliseconds bound)
{
    // A negative bound becomes 0, which gives a deadline that has already expired.
    gBoundMs = qMax<qint64>(0, bound.count());
}
