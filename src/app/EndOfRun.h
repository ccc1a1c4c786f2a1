#pragma once

#include <QDeadlineTimer>

#include <chrono>

// The one bound of the end of the run: every last write and every wait for a write under way
// as the program ends shares it, so the whole end takes at most bound(), however many files
// are still to be written and whatever holds them. The end's clock starts once, at begin().
class EndOfRun
{
public:
    static constexpr int BoundMs = 30000;

    // Starts the end of the run (the first call; later ones keep its start) and gives its
    // deadline. Safe to call from any thread.
    static QDeadlineTimer begin();
    // Whether the end of the run has begun.
    static bool begun();
    // The deadline of the end of the run once it has begun; before, one bound from now,
    // without starting the end.
    static QDeadlineTimer deadline();

    // How long the end of the run may take: BoundMs unless set otherwise before it begins
    // (a program that must end sooner, or later).
    static std::chrono::milliseconds bound();
    static void setBound(std::chrono::milliseconds bound);
};
