#pragma once

#include <QString>

#include <functional>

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

    // Whether a file named name is one the program puts in a folder of its kind (besides the
    // owner file and the scratch files of its writes, which every kind holds).
    using Holds = std::function<bool(const QString& name)>;

    // Removes the folders in the temporary folder the program can show it made for runs that
    // have ended: named prefix and six letters, as PrivateFolder names them; this user's own
    // folder, not a link; holding only this user's files, no link and no folder among them,
    // each the owner file, a scratch file of a write or a file holds takes; with an owner
    // file that names a run that has ended. A folder without an owner file goes too where it
    // is empty or holds only scratch files of the owner file's write (a run killed while it
    // made it), once it has not changed for a minute: a younger one may be another start's,
    // making it now, and is left silently. Every file is removed by the name it was checked
    // under, the owner file last, and the folder last of all (FolderRemoval), so that what
    // appears meanwhile stays with it. Any other folder or file whose name begins with prefix
    // is left, and said once in the run (a folder whose run still goes on is left silently).
    static void removeEnded(const QString& prefix, const Holds& holds);
};
