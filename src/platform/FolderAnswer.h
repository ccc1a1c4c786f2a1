#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

// Whether folders answer, asked without waiting on them. A folder on a share that has
// stopped answering (a network or FUSE mount whose server is gone) holds whatever looks at
// it in the kernel, where no signal ends the wait and a killed process stays until the share
// answers. So each folder is looked at on a thread of its own, and the caller waits for the
// answers on a condition, at most for a bound. A look that does not return is never waited
// for again: its thread is detached and ends when the share answers, or with the process,
// and it touches nothing but what it holds itself.
class FolderAnswer
{
public:
    enum Answer
    {
        Folder,    // a folder, and it answered
        NotFolder, // it answered: missing, or not a folder
        NoAnswer,  // no answer within the bound
    };

    // How long a file dialog waits for the folders it would look at.
    static constexpr std::chrono::milliseconds DialogBound{1500};

    // Looks at every folder at once and waits at most bound for all of them together; an
    // answer per folder, in order. A folder whose earlier look has not returned yet is not
    // looked at again (no thread piles up behind a share that has gone): it does not answer.
    static QList<Answer> ask(const QStringList& folders, std::chrono::milliseconds bound);

    // The look itself, made on a worker thread: true when folder names a folder. The default
    // takes its status, then opens it and reads its first names, so that a share whose
    // attributes the kernel still holds but whose server has gone does not pass. Tests
    // replace it by one that waits until they release it; an empty one restores the default.
    using Look = std::function<bool(const QString& folder)>;
    static void setLook(Look look);
};
