#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// A save, a "Save as", an export and a workspace brought over write the new file beside their
// target under a hidden scratch name that carries the program's mark, ".<file>.deckhand~XXXXXX"
// (while the settings write it, also its lock ".<file>.deckhand~XXXXXX.lock", which names the
// writing process, and their own temporary file ".<file>.deckhand~XXXXXX.XXXXXX"), and rename
// it over the target. A run killed meanwhile leaves them behind; later starts remove them. A
// name without the mark is never removed: the program cannot tell it made it.
class ScratchFiles
{
public:
    // The template (for QTemporaryFile) of a scratch file beside target: its folder, then
    // ".<file>.deckhand~XXXXXX".
    static QString scratchTemplate(const QString& target);

    // Remembers folder, where a write of this run is staged, for the next start to look in,
    // unless it is one of the workspace folders below the current folder, which are always
    // looked in. Once per folder and run; GUI thread.
    static void noteFolder(const QString& folder);

    // Removes this user's scratch files of runs that have ended: from the workspace folders
    // below the current folder before it returns, and from the folders remembered on
    // threads of their own, so that a folder that does not answer (a network share gone
    // away) holds neither the start nor the quit. One is taken for a run's that has ended
    // only when it was last written before this run started and no lock beside it names a
    // process that runs (or one on another computer); this run's own are never taken. A
    // link, a folder, another user's file and a file without the mark are left alone. Each
    // file removed is logged. A remembered folder is forgotten once nothing in it may still
    // be in use and this run wrote nothing there, and when it no longer exists; one that
    // cannot be looked in for another reason is logged and kept. GUI thread, with the
    // application object; what the remembered folders hold is settled through its event
    // loop.
    static void removeEnded();

    // Whether a remembered folder that removeEnded looks in has not been settled yet.
    static bool stillLooking();

    // Opens a folder to list its names, as open(2) with O_DIRECTORY does: a descriptor, or -1
    // with errno set. Every folder removeEnded looks in is opened through it (tests make a
    // folder answer late, or fail, with one of their own); an empty one restores the
    // default. A look already started keeps the one it started with.
    using FolderOpener = std::function<int(const QByteArray& path)>;
    static void setFolderOpener(FolderOpener opener);
};
