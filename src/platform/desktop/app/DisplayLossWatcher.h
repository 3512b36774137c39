#pragma once

#include <functional>

// Qt's X11 platform ends the process with exit(1) from inside the event loop when its connection to the display
// breaks (the X server ended: a closed or crashed session, a dropped remote one). It says so in a warning first, on the
// GUI thread, and that warning is the one moment the program still has: the watcher looks at every message on its way
// to the run log and, on that one, has the program's own end, which does not return, run from the exit(1) that
// follows, out of the message handler, so that the end's own messages reach the run log. The warning reaches it
// whatever the user's logging rules say; they still decide what goes on to the run log and standard error.
class DisplayLossWatcher
{
public:
    // Once per process, after the run log's handler is in place. The end runs once, on the GUI thread.
    static void install(std::function<void()> end);
    // The end is no longer reachable (the objects it uses are gone).
    static void clear();
};
