#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// Every choice of a file to open or to save goes through here. By default a file dialog
// in the application's dark look asks the user; an Override answers instead while it
// exists (scripted runs, tests). An empty path means the choice was cancelled.
class FileChoice
{
public:
    enum Mode
    {
        Open,
        Save
    };

    struct Request
    {
        Mode mode = Open;
        QWidget* parent = nullptr;
        QString caption;
        // Open: the folder to start in. Save: the proposed file name, bare or with a folder.
        // Empty starts in the folder a file dialog was last in, as the toolkit's dialog does
        // (the user's home folder when none is remembered); a bare name in the home folder.
        QString start;
        // Name filters as one string, separated by ";;" ("Workspace Files (*.R75_Live)").
        QString filter;
        // Save: the extension (without its dot) given to a chosen file name that does not end
        // with it.
        QString defaultSuffix;
        // The folder the dialog starts in, once it has answered (answeringFolder): filled in
        // by the choice before a dialog or an override is asked.
        QString folder;
    };

    using Chooser = std::function<QString(const Request& request)>;

    static QString openFile(QWidget* parent, const QString& caption, const QString& startFolder,
                            const QString& filter);
    static QString saveFile(QWidget* parent, const QString& caption, const QString& proposedName,
                            const QString& filter, const QString& defaultSuffix = QString());

    // The dialog behind both choices, not yet shown; the caller owns it. It is a child of
    // request.parent (so it stays above it) but does not take the parent's style sheet:
    // it carries its own, legible one. It starts in request.folder (answeringFolder when that
    // is empty), and the toolkit's remembered folders are prepared first (FileDialogMemory).
    static QDialog* createDialog(const Request& request);
    // The folder a dialog for `request` asks to start in, and the file name it proposes.
    static QString startFolder(const Request& request);
    // The folder a dialog for `request` starts in: startFolder when it answers a look made
    // off the calling thread within FolderAnswer::DialogBound; else the home folder, and a
    // folder that did not answer is named in one log line. A file dialog looks at its folder
    // on the calling thread, where a share that has stopped answering would hold the window.
    static QString answeringFolder(const Request& request);
    static QString proposedFileName(const Request& request);
    // The chosen path with the request's default suffix added when its file name does not
    // end with it, as the dialog itself completes a typed name.
    static QString withDefaultSuffix(const Request& request, const QString& path);
    // path with ".suffix" added when its file name does not end with it; one ending with it
    // in another case gets the suffix's own. A folder, an empty path or an empty suffix is
    // left as it is.
    static QString withSuffix(const QString& path, const QString& suffix);

    // While it exists, every file choice is answered by its chooser and no dialog opens.
    // Overrides nest: the innermost one answers, and the previous one returns with its end.
    class Override
    {
    public:
        explicit Override(Chooser chooser);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        Chooser mPrevious;
    };

private:
    static QString choose(const Request& request);
    static QString runDialog(const Request& request);
};
