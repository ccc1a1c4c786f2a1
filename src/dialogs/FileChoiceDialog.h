#pragma once

#include <QFileDialog>

// The file dialog behind FileChoice. Saving with a default suffix, it gives the chosen name
// that suffix whenever the name does not end with it (the plain dialog completes only a
// name without a dot, and workspace names may hold dots), before it asks whether to
// replace the file the completed name stands for.
class FileChoiceDialog : public QFileDialog
{
    Q_OBJECT

public:
    FileChoiceDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);

public slots:
    void accept() override;
};
