#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <thread>
#include <unistd.h>

// Before a copy of the test process is made (fork) to run a step in.
namespace ForkAlone {

// Waits, at most 30 s, until no thread of this process is left but the calling one and the
// test library's watchdog (which waits, idle, for the test's end). A thread on its way out (a
// writer's thread once its writes are done) may hold the allocator's lock as it ends: a copy
// of the process made then keeps that lock held for ever, and its first allocation hangs.
inline void waitForOtherThreadsToEnd()
{
    const QString self = QString::number(::gettid());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        int others = 0;
        const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& task : tasks) {
            if (task == self)
                continue;
            QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
            if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "QtTest Watchdog")
                continue;
            ++others;
        }
        if (others == 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace ForkAlone
