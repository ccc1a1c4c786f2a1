#include "app/EndOfRun.h"

#include <atomic>
#include <mutex>

namespace {
std::once_flag gStarted;
QDeadlineTimer gDeadline;
std::atomic<bool> gBegun{false};
} // namespace

QDeadlineTimer EndOfRun::deadline()
{
    std::call_once(gStarted, [] {
        gDeadline = QDeadlineTimer(BoundMs);
        gBegun = true;
    });
    return gDeadline;
}

bool EndOfRun::begun()
{
    return gBegun;
}
