#pragma once

#include <QString>

#include <functional>
#include <memory>

class PrivateFolder;

// The private folder of this run's working copies (the edit mode that saves on request):
// made in the system's temporary folder when the first copy is, open to this user only
// (mode 0700), naming this run (process id and start time) in its file "owner"
// (FolderOwner), and removed as the run ends (PrivateFolder): the copies it named, the
// scratch files of their writes and the owner file, each by its name, then the folder. A
// file of anyone else's in it keeps the folder, and the log says why.
class WorkingCopyFolder
{
public:
    WorkingCopyFolder();
    ~WorkingCopyFolder();

    // Where a working copy of the workspace file named fileName goes: fileName in the folder,
    // or "<n>-" and fileName where taken says the plainer names are in use. Empty when the
    // folder cannot be made, or cannot be kept to this user or name this run (its owner file).
    QString copyPath(const QString& fileName, const std::function<bool(const QString&)>& taken);

    // Removes the working copy at path, which copyPath handed out, by its name and only in
    // the folder this run made, never through a link put in that folder's place. True once
    // no such copy is there; where it stays, the log says why
    // ("WorkingCopyFolder::removeCopy //left <path> (<why>)").
    bool removeCopy(const QString& path);

    // Removes the folders left by runs that have ended without removing them (killed,
    // crashed), with the working copies they hold, and those a run killed while it made them
    // left without an owner file (FolderOwner::removeEnded).
    static void removeAbandoned();

private:
    std::unique_ptr<PrivateFolder> mDir;
};
