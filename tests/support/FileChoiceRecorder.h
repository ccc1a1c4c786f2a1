#pragma once

#include "dialogs/FileChoice.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// Stands in for the user at every file choice while it exists: records what was asked
// (mode, parent, caption, start folder or proposed name, filter, default suffix, and the folder
// a dialog would have started in) and answers with the queued paths in turn, then with ""
// (cancelled). No dialog opens.
class FileChoiceRecorder
{
public:
    struct Asked
    {
        FileChoice::Mode mode;
        QWidget* parent;
        QString caption;
        QString start;
        QString filter;
        QString defaultSuffix;
        QString folder;
    };

    explicit FileChoiceRecorder(QStringList answers = {})
        : mAnswers(std::move(answers)), mOverride([this](const FileChoice::Request& request) {
              asked.append({request.mode, request.parent, request.caption, request.start, request.filter,
                            request.defaultSuffix, request.folder});
              return mAnswers.isEmpty() ? QString() : mAnswers.takeFirst();
          })
    {
    }

    void answer(const QString& path) { mAnswers.append(path); }

    QList<Asked> asked;

private:
    QStringList mAnswers;
    FileChoice::Override mOverride;
};
