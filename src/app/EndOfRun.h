#pragma once

#include <QDeadlineTimer>

// The one bound of the end of the run: every last write and every wait for a write under way
// as the program ends shares it, so the whole end takes at most Bound, however many files
// are still to be written and whatever holds them.
class EndOfRun
{
public:
    static constexpr int BoundMs = 30000;

    // The deadline of the end of the run, started by its first call. Safe to call from any
    // thread.
    static QDeadlineTimer deadline();
    // Whether the end of the run has begun (deadline has been called).
    static bool begun();
};
