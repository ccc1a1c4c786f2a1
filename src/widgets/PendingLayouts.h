#pragma once

// Layout work that showing a window leaves in the event queue. A layout request, when it
// runs, often posts the next one (a child's new font or size changes its parent's size
// hint, a resize handler fits fonts and fixed sizes to the new size), and the event loop
// runs each such generation one pass after the other. A window that reaches the screen
// between two passes has its first frame painted half laid out.
namespace PendingLayouts {

// Runs the layout requests waiting in the queue, and those they post in turn, now: a
// window that calls it as it is shown, before it is put on the screen, is painted first
// as it settles. Gives up after a bounded number of generations (a layout that never
// settles goes on as the event loop would run it).
void runNow();

} // namespace PendingLayouts
