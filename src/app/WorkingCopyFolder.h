#pragma once

#include <QString>

#include <functional>
#include <memory>

class QTemporaryDir;

// The private folder of this run's working copies (the edit mode that saves on request):
// made in the system's temporary folder when the first copy is, open to this user only
// (mode 0700), naming this run (process id and start time) in its file "owner"
// (FolderOwner), and removed with what it holds as the run ends.
class WorkingCopyFolder
{
public:
    WorkingCopyFolder();
    ~WorkingCopyFolder();

    // Where a working copy of the workspace file named fileName goes: fileName in the folder,
    // or "<n>-" and fileName where taken says the plainer names are in use. Empty when the
    // folder cannot be made, or cannot be kept to this user or name this run (its owner file).
    QString copyPath(const QString& fileName, const std::function<bool(const QString&)>& taken);

    // Removes the folders left by runs that have ended without removing them (killed,
    // crashed), with the working copies they hold, and those a run killed while it made them
    // left without an owner file (FolderOwner::removeEnded).
    static void removeAbandoned();

private:
    std::unique_ptr<QTemporaryDir> mDir;
};
