#pragma once

#include <QString>

// A save, a "Save as" and an export write the new file beside their target under a hidden
// scratch name (".<file>.XXXXXX", and while the settings write it its lock,
// ".<file>.XXXXXX.lock", which names the writing process) and rename it over the target. A
// run killed meanwhile leaves them behind; the next start removes them.
class ScratchFiles
{
public:
    // Remembers folder, where a write of this run is staged, for the next start to look in,
    // unless it is one of the workspace folders below the current folder, which are always
    // looked in. Once per folder and run; GUI thread.
    static void noteFolder(const QString& folder);

    // Removes this user's scratch files of runs that have ended from the workspace folders
    // below the current folder and from the folders remembered. One is taken for a run's
    // that has ended only when it was last written before this run started and no lock
    // beside it names a process that runs (or one on another computer); this run's own
    // are never taken. A link, a folder, another user's file and a file of another name
    // are left alone. Each file removed is logged.
    static void removeEnded();
};
