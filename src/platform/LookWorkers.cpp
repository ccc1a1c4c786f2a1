#include "platform/LookWorkers.h"

#include <QSet>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace {

struct Task
{
    QString path;
    std::function<void()> work;
    std::function<void()> handOver;
};

// Shared by the callers and every worker. The callers reach it through a pointer that is
// never freed, and each worker holds a share of it, so that a worker that returns after every
// static object is gone still has it.
struct Pool
{
    std::mutex mutex;
    std::condition_variable posted;
    QSet<QString> underWay; // the paths whose work has not returned
    std::deque<Task> tasks; // posted for the free workers
    int free = 0;           // workers waiting for a task, less the tasks posted for them
};

const std::shared_ptr<Pool>& thePool()
{
    static const auto* pool = new std::shared_ptr<Pool>(std::make_shared<Pool>());
    return *pool;
}

// Waits for a task posted for a free worker; false once the worker has had none for
// LookWorkers::FreeFor, and then it is no longer counted free.
bool takePosted(Pool& pool, Task* task)
{
    std::unique_lock<std::mutex> lock(pool.mutex);
    if (!pool.posted.wait_for(lock, LookWorkers::FreeFor, [&pool] { return !pool.tasks.empty(); })) {
        --pool.free;
        return false;
    }
    *task = std::move(pool.tasks.front());
    pool.tasks.pop_front();
    return true;
}

// A worker: its first task, then every task posted while it is free.
void serve(std::shared_ptr<Pool> pool, Task task)
{
    do {
        task.work();
        {
            const std::lock_guard<std::mutex> lock(pool->mutex);
            pool->underWay.remove(task.path);
            ++pool->free;
        }
        // Free before it hands over, so that a caller that goes on at once with another path
        // finds this worker rather than starting one.
        task.handOver();
        task = Task();
    } while (takePosted(*pool, &task));
}

} // namespace

bool LookWorkers::run(const QString& path, std::function<void()> work, std::function<void()> handOver)
{
    const std::shared_ptr<Pool>& pool = thePool();
    Task task{path, std::move(work), std::move(handOver)};
    {
        const std::lock_guard<std::mutex> lock(pool->mutex);
        if (pool->underWay.contains(path))
            return false;
        pool->underWay.insert(path);
        if (pool->free > 0) {
            --pool->free;
            pool->tasks.push_back(std::move(task));
            pool->posted.notify_one();
            return true;
        }
    }
    try {
        std::thread(serve, pool, std::move(task)).detach();
    } catch (const std::system_error&) {
        // No thread to work with: nothing runs.
        const std::lock_guard<std::mutex> lock(pool->mutex);
        pool->underWay.remove(path);
        return false;
    }
    return true;
}
