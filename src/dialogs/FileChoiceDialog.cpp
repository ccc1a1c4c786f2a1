#include "dialogs/FileChoiceDialog.h"

#include "dialogs/FileChoice.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>

FileChoiceDialog::FileChoiceDialog(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter, const FileDialogMemory& memory)
    : QFileDialog(parent, caption, folder, filter)
{
    // The platform's own dialog would ignore the application's look and differ from one
    // desktop to the next; this one is the same everywhere. Its parts are made here, and with
    // them it reads what the toolkit remembers: what was left out for it is put back at once.
    setOption(QFileDialog::DontUseNativeDialog, true);
    memory.reinstate();
    // The toolkit writes what it remembers while the dialog is destroyed, after this class's
    // own part has gone: what was left out goes back only then.
    connect(this, &QObject::destroyed, [memory, endedIn = mEndedIn] { memory.restore(*endedIn); });
}

FileChoiceDialog::~FileChoiceDialog()
{
    leave();
}

void FileChoiceDialog::leave()
{
    if (mLeft)
        return;
    mLeft = true;
    *mEndedIn = directory().absolutePath();
    // An empty folder is "Computer", the list of the file systems: nothing on a share is
    // looked at on the way, and the folder the toolkit keeps for the process is cleared.
    setDirectory(QString());
}

void FileChoiceDialog::accept()
{
    const QStringList files = selectedFiles();
    if (acceptMode() == AcceptSave && files.size() == 1) {
        const QString chosen = files.constFirst();
        const QString completed = FileChoice::withSuffix(chosen, defaultSuffix());
        auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (completed != chosen && name) {
            // The completed name becomes the one typed, which the dialog then takes as the
            // file chosen: a file picked in the list would stand for the name without it.
            if (auto* list = findChild<QAbstractItemView*>(QStringLiteral("listView")))
                if (list->selectionModel())
                    list->selectionModel()->clearSelection();
            const QFileInfo info(completed);
            name->setText(QDir(info.absolutePath()) == directory() ? info.fileName() : completed);
        }
    }
    QFileDialog::accept();
}
