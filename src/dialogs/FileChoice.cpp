#include "dialogs/FileChoice.h"

#include "dialogs/FileChoiceDialog.h"
#include "dialogs/FileDialogMemory.h"
#include "platform/FolderAnswer.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace {

// The answer of the innermost override; empty when the dialog asks.
FileChoice::Chooser& currentChooser()
{
    static FileChoice::Chooser chooser;
    return chooser;
}

// The dialog's own look. It is set on the dialog itself, so it wins over any style sheet
// of the window it belongs to (the main window paints every child black), and it names
// every colour the dialog's parts use, so nothing inherited is left to clash with it.
const char* const kDialogStyle = R"(
QFileDialog, QFileDialog QWidget {
    background-color: rgb(31, 31, 31);
    color: rgb(230, 230, 230);
    selection-background-color: rgb(67, 207, 124);
    selection-color: rgb(0, 0, 0);
}
QFileDialog QLineEdit, QFileDialog QComboBox, QFileDialog QAbstractItemView {
    background-color: rgb(22, 22, 22);
    color: rgb(240, 240, 240);
    border: 1px solid rgb(70, 70, 70);
}
QFileDialog QComboBox QAbstractItemView {
    border: 1px solid rgb(70, 70, 70);
}
QFileDialog QHeaderView::section {
    background-color: rgb(45, 45, 45);
    color: rgb(230, 230, 230);
    border: none;
    border-right: 1px solid rgb(70, 70, 70);
    padding: 3px;
}
QFileDialog QPushButton {
    background-color: rgb(48, 48, 48);
    color: rgb(240, 240, 240);
    border: 1px solid rgb(80, 80, 80);
    border-radius: 3px;
    padding: 4px 14px;
    min-width: 60px;
}
QFileDialog QPushButton:hover, QFileDialog QToolButton:hover {
    border-color: rgb(67, 207, 124);
}
QFileDialog QPushButton:disabled {
    color: rgb(155, 155, 155);
}
QFileDialog QToolButton {
    background-color: rgb(48, 48, 48);
    border: 1px solid rgb(80, 80, 80);
    border-radius: 3px;
    padding: 2px;
}
)";

} // namespace

QString FileChoice::openFile(QWidget* parent, const QString& caption, const QString& startFolder,
                             const QString& filter)
{
    return choose(Request{Open, parent, caption, startFolder, filter, QString(), QString()});
}

QString FileChoice::saveFile(QWidget* parent, const QString& caption, const QString& proposedName,
                             const QString& filter, const QString& defaultSuffix)
{
    return choose(Request{Save, parent, caption, proposedName, filter, defaultSuffix, QString()});
}

QString FileChoice::choose(const Request& request)
{
    Request asked = request;
    asked.folder = answeringFolder(request);
    if (const Chooser& chooser = currentChooser())
        return withDefaultSuffix(asked, chooser(asked));
    return withDefaultSuffix(asked, runDialog(asked));
}

QString FileChoice::withDefaultSuffix(const Request& request, const QString& path)
{
    return request.mode == Save ? withSuffix(path, request.defaultSuffix) : path;
}

QString FileChoice::withSuffix(const QString& path, const QString& suffix)
{
    if (suffix.isEmpty() || path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    // The chosen path is looked at off this thread, within a bound: it may lie on a share that
    // has stopped answering. One that does not answer is taken as a file name.
    if (FolderAnswer::ask({path}, FolderAnswer::LookBound).constFirst() == FolderAnswer::Folder)
        return path;
    // A name may hold dots of its own ("Show 1.5"): only the suffix itself counts.
    const QString extension = QLatin1Char('.') + suffix;
    if (path.endsWith(extension, Qt::CaseSensitive))
        return path;
    // Typed in another case it is meant all the same, and files are told apart by the
    // suffix in its own case.
    if (path.endsWith(extension, Qt::CaseInsensitive))
        return path.left(path.size() - extension.size()) + extension;
    return path + extension;
}

QString FileChoice::startFolder(const Request& request)
{
    if (request.start.isEmpty()) {
        const QString last = FileDialogMemory::lastVisited();
        return last.isEmpty() ? QDir::homePath() : last;
    }
    const QFileInfo info(request.start);
    if (request.mode == Open)
        return info.absoluteFilePath();
    // A bare proposed name is saved in the home folder; one with a folder in that folder.
    if (!request.start.contains(QLatin1Char('/')))
        return QDir::homePath();
    return info.absolutePath();
}

QString FileChoice::answeringFolder(const Request& request)
{
    const QString wanted = startFolder(request);
    const QString fallback = QDir::homePath();
    switch (FolderAnswer::ask({wanted}, FolderAnswer::DialogBound).constFirst()) {
    case FolderAnswer::Folder:
        return wanted;
    case FolderAnswer::NotFolder:
        // Missing or not a folder: the dialog would not open there either.
        return fallback;
    case FolderAnswer::NoAnswer:
        break;
    }
    qWarning().noquote() << "FileChoice::answeringFolder //the folder" << QDir::toNativeSeparators(wanted)
                         << "did not answer within" << FolderAnswer::DialogBound.count()
                         << "ms: the file dialog opens in" << QDir::toNativeSeparators(fallback);
    return fallback;
}

QString FileChoice::proposedFileName(const Request& request)
{
    if (request.mode != Save || request.start.isEmpty())
        return {};
    return QFileInfo(request.start).fileName();
}

QDialog* FileChoice::createDialog(const Request& request)
{
    const QString folder = request.folder.isEmpty() ? answeringFolder(request) : request.folder;
    auto* dialog = new FileChoiceDialog(request.parent, request.caption, folder, request.filter,
                                        FileDialogMemory::prepare(folder));
    dialog->setStyleSheet(QString::fromLatin1(kDialogStyle));
    if (request.mode == Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // The dialog completes the name itself, so that it asks before replacing the file
        // the completed name stands for.
        if (!request.defaultSuffix.isEmpty())
            dialog->setDefaultSuffix(request.defaultSuffix);
        const QString name = proposedFileName(request);
        if (!name.isEmpty())
            dialog->selectFile(name);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    return dialog;
}

QString FileChoice::runDialog(const Request& request)
{
    // The dialog is a child of the parent: should the parent go while the dialog is open,
    // the dialog goes with it and the choice counts as cancelled.
    QPointer<QDialog> dialog(createDialog(request));
    const int result = dialog->exec();
    QString path;
    if (auto* files = qobject_cast<FileChoiceDialog*>(dialog.data())) {
        if (result == QDialog::Accepted && !files->selectedFiles().isEmpty())
            path = files->selectedFiles().constFirst();
        files->leave();
    }
    // The toolkit's dialog, as it is destroyed, waits for its listing of a folder to end,
    // and a share in that folder that has stopped answering holds the listing: the dialog
    // goes at the next turn of the event loop, once the caller has taken the choice (an
    // export is written first).
    if (dialog)
        dialog->deleteLater();
    return path;
}

FileChoice::Override::Override(Chooser chooser) : mPrevious(currentChooser())
{
    currentChooser() = std::move(chooser);
}

FileChoice::Override::~Override()
{
    currentChooser() = std::move(mPrevious);
}
