#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// What the toolkit's file dialog remembers for every program of the user that uses it, in
// the toolkit's own settings (QtProject.conf, group FileDialog): the folder a dialog was
// last in ("lastVisited"), the places of its side bar ("shortcuts") and its recent folders
// ("history"). A dialog reads them while it is made, before it is given the folder it starts
// in, and goes to the remembered folder and looks at each place on the calling thread; one
// on a share that has stopped answering would hold the window before the dialog shows. The
// recent folders are looked at when the user opens the dialog's list of them.
//
// So before a dialog is made, the remembered folder becomes the one it starts in (which has
// answered), and places and recent folders that do not answer are left out of what it reads.
// As soon as the dialog has been made (it has read them) the settings are put back as they
// stood, so that while it is open, and after a kill, every program still finds the user's
// places and recent folders there. The dialog writes its own state as it goes: then what it
// left out is put back where it stood beside what the dialog added, and the folder it ended
// in is remembered, as the toolkit itself would have done.
class FileDialogMemory
{
public:
    // Prepares the settings for a dialog that starts in folder, looking at the remembered
    // places and recent folders off the calling thread (at most FolderAnswer::DialogBound).
    // Those that did not answer are left out and named in one log line.
    static FileDialogMemory prepare(const QString& folder);

    // Once the dialog has been made: puts back the settings prepare changed, as they stood
    // before it.
    void reinstate() const;

    // After the dialog has ended: puts back what prepare left out, and remembers endedIn as
    // the folder a dialog was last in.
    void restore(const QString& endedIn) const;

    // The places and recent folders left out, as local paths.
    QStringList leftOut() const;

    // The local folder a dialog was last in, as the toolkit remembers it; empty when it
    // remembers none (or no local one).
    static QString lastVisited();

private:
    // Each left out with the place it held in its list.
    QList<QPair<int, QString>> mShortcuts;
    QList<QPair<int, QString>> mHistory;
    // Each setting prepare changed, with the value it held before (invalid: it had none).
    QList<QPair<QString, QVariant>> mChanged;
};
