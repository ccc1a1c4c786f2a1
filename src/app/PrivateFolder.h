#pragma once

#include "app/FolderRemoval.h"

#include <QSet>
#include <QString>

// A private folder the program makes in the system's temporary folder for files it needs for
// a while (the working copies, a download, an expanded package): named prefix and six
// letters, open to this user only (mode 0700), naming this run in its file "owner"
// (FolderOwner), so that a later start can remove it should the run end without doing so.
// It remembers which folder it made (device and inode) and the names of the files it hands
// out, and goes when this object does, unless kept, by the rules of FolderRemoval: only that
// folder, never through a link, each of those files, the scratch files of their writes and
// the owner file (last) by name, then the folder with rmdir. Anything else in it keeps the
// folder, and the log says once why ("PrivateFolder::remove //left <path> (<why>)"). While it
// is made, no file of the program is written in whatever comes to stand in its place (a link
// to a folder of someone else's, another folder): VerifiedFile refuses such a write.
class PrivateFolder
{
public:
    explicit PrivateFolder(const QString& prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // Makes the folder and names this run in it. False when it cannot be made, kept to this
    // user or name this run: every later start would keep such a folder, as nothing tells it
    // from another run's, so what was made goes again at once.
    bool make();
    bool isMade() const { return !mPath.isEmpty(); }
    // The folder (empty until made).
    QString path() const { return mPath; }

    // The path of the file named name in the folder, remembered as one the program puts
    // there.
    QString filePath(const QString& name);
    // Removes the file named name that filePath handed out, by its name, never through a
    // link: only while the folder is still the one made. True once no such file is there;
    // false when it stays, with the reason in why where given.
    bool removeFile(const QString& name, QString* why = nullptr);

    // Leaves the folder and what it holds in place when this object goes, naming the process
    // ownerPid (0: this one) in its owner file: that process uses it from then on, and a
    // start after it has ended removes it.
    void keep(qint64 ownerPid = 0);

    // Removes the folder as above; true once it is gone. Said once when it stays.
    bool remove();

private:
    QString mPrefix;
    QString mPath;
    FolderRemoval::Identity mIdentity;
    QSet<QString> mNames;
    bool mKept = false;
};
