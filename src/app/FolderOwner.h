#pragma once

#include <QString>

// A private folder in the temporary folder names the run of the process that uses it in its
// file "owner" (the process id and the time the process started), so that a later start can
// tell the folders of runs that have ended (killed, crashed, or done without removing them)
// from those still in use, and remove them.
class FolderOwner
{
public:
    // The name of the file in the folder.
    static QString fileName();

    // Names the run of process pid (0: this process) in folder, replacing what named another.
    // False when it cannot be written.
    static bool mark(const QString& folder, qint64 pid = 0);

    // Whether the run the folder names still runs; false when it names none.
    static bool runs(const QString& folder);

    // Removes this user's folders in the temporary folder whose names begin with prefix and
    // whose run has ended or which name none. A link is never followed, and another user's
    // folder is left alone.
    static void removeEnded(const QString& prefix);
};
