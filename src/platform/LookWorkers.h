#pragma once

#include <QString>

#include <chrono>
#include <functional>

// The threads that make the looks and reads of FolderAnswer, kept from one look to the next.
// A look at a path on a share that has stopped answering may never return, so no caller
// waits for a worker: each piece of work goes to a worker that is free, or to a new one when
// every worker is out (one held by such a share included), and the caller waits for what the
// work hands over, at most for its own bound. A worker held for good is never waited for,
// not even by the end of the process; it ends when the share answers, or with the process.
// Everything a worker touches it holds itself: its work, and a share of the list of paths
// under way and of the free workers' queue.
class LookWorkers
{
public:
    // How long a free worker waits for more work before it ends.
    static constexpr std::chrono::seconds FreeFor{60};

    // Runs work on a worker with path under way, then, path no longer under way and the worker
    // free again, handOver on the same thread: work may block for as long as the path holds
    // it, handOver must not. False, and nothing runs, when the path is under way already (no
    // second worker piles up behind a share that has gone) or no thread could be started.
    static bool run(const QString& path, std::function<void()> work, std::function<void()> handOver);
};
