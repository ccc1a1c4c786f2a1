#pragma once

#include "dialogs/FileDialogMemory.h"

#include <QFileDialog>

#include <memory>

// The file dialog behind FileChoice. Saving with a default suffix, it gives the chosen name
// that suffix whenever the name does not end with it (the plain dialog completes only a
// name without a dot, and workspace names may hold dots), before it asks whether to
// replace the file the completed name stands for.
//
// It is made once the toolkit's remembered folders are prepared (FileDialogMemory::prepare),
// puts them back as they stood as soon as it has read them, and puts back what it left out
// once it has been destroyed (it writes its own state then). When the user has chosen it also leaves its
// folder: the toolkit keeps the folder of the last dialog for the rest of the process and
// would take the next dialog there, unchecked, while that dialog is made.
class FileChoiceDialog : public QFileDialog
{
    Q_OBJECT

public:
    FileChoiceDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                     const FileDialogMemory& memory = FileDialogMemory());
    ~FileChoiceDialog() override;

    // Leaves the folder the dialog is in once the user has chosen, so that the next dialog,
    // made before this one is destroyed, is not taken there; at the latest as it is destroyed.
    void leave();

public slots:
    void accept() override;

private:
    // The folder the dialog ended in, for what is put back once it is gone.
    std::shared_ptr<QString> mEndedIn = std::make_shared<QString>();
    bool mLeft = false;
};
