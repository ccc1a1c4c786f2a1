#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// A save, a "Save as", an export, a workspace brought over and every file the program keeps
// for itself (the settings, the data folder's record, the auto-start entry) write the new
// file beside their target under a hidden scratch name that carries the program's mark,
// ".<file>.deckhand~XXXXXX" (<file> cut short where the whole name would not fit), and
// rename it over the target. Earlier versions made their texts through the settings in such
// a file, which also left its lock ".<file>.deckhand~XXXXXX.lock", naming the writing
// process, and the settings' own temporary file ".<file>.deckhand~XXXXXX.XXXXXX"; the
// clean-up knows those too. A run killed meanwhile leaves them behind; a later
// start removes them from the program's own folders, and the next write of a later run to a
// folder the user chose from that folder. A name without the mark is never removed: the
// program cannot tell it made it (so the unmarked "<file>.XXXXXX" that versions which had
// the toolkit stage the settings file could leave beside it stays).
class ScratchFiles
{
public:
    // The template (for QTemporaryFile) of a scratch file beside target: its folder, then
    // ".<file>.deckhand~XXXXXX" (VerifiedFile::scratchTemplate).
    static QString scratchTemplate(const QString& target);

    // Whether name is a scratch file's (".<file>.deckhand~XXXXXX"), or the lock or temporary
    // file the settings of earlier versions added to one.
    static bool isScratchName(const QString& name);

    // Whether name is that of a scratch file of a write of the file named fileName in folder:
    // the scratch template's name there (its name cut short as the template cuts it) with
    // six letters or digits in place of "XXXXXX".
    static bool isScratchOf(const QString& name, const QString& folder, const QString& fileName);

    // Removes this user's scratch files of runs that have ended from folder, before a write
    // of this run is staged there, unless it is one of the workspace folders below the
    // current folder, which every start cleans. The folders exports go to are looked in only
    // so: a folder that does not answer (a network share gone away) holds only the write the
    // user sent there, never a start, a quit or another folder. Once per folder and run, the
    // folder known by where it really is (through the links on its way); a folder that
    // cannot be looked in is logged and looked in at the next write there. Safe to call
    // from any thread.
    static void removeEndedIn(const QString& folder);

    // removeEndedIn for the folders a write to target stages its files in: target's own,
    // and where target is a link, that of the file the link leads to, which the write
    // replaces (VerifiedFile::writtenPath).
    static void removeEndedBeside(const QString& target);

    // Removes this user's scratch files of runs that have ended from the workspace folders
    // below the current folder and from the program's own folders (the settings' folder, the
    // data folder and the auto-start entry's folder), and the locks the settings left beside
    // workspaces when a save was killed while they wrote (only a lock that names this
    // program, this computer and a process that no longer runs). One is taken for a run's
    // that has ended only when it was last written before this run started and no lock
    // beside it names a process that runs (or one on another computer); this run's own are
    // never taken. A link, a folder, another user's file and a file without the mark are left
    // alone. Each file removed is logged. The program's own folders are looked in on a thread
    // of their own, waited for a few seconds at most: one that does not answer is said, and
    // holds the start no longer.
    static void removeEnded();

    // Opens a folder to list its names, as open(2) with O_DIRECTORY does: a descriptor, or -1
    // with errno set. Every folder looked in is opened through it (tests make a folder answer
    // late, or fail, with one of their own); an empty one restores the default. It may be
    // called on any thread.
    using FolderOpener = std::function<int(const QByteArray& path)>;
    static void setFolderOpener(FolderOpener opener);
};
