#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// The one way the program removes a folder it made, at a start (what runs that ended left)
// as when the folder goes (at the end of the run, or once an update is done with it). Only
// this user's own folder at the path goes, never through a link, and where the program knows
// which folder it made, only that one (the same device and inode). In it only what the
// program puts there goes: each file by the name it was looked at under, each folder it
// holds after what that folder holds, with rmdir, and the folder itself last, with rmdir.
// Nothing is removed recursively: whatever else stands in the folder, or appears in it
// meanwhile, stays, and keeps the folders that hold it.
class FolderRemoval
{
public:
    // Which folder stands under a name: its device and inode.
    struct Identity
    {
        quint64 device = 0;
        quint64 inode = 0;
        bool isKnown() const { return inode != 0; }
        bool operator==(const Identity& other) const { return device == other.device && inode == other.inode; }
        bool operator!=(const Identity& other) const { return !(*this == other); }
    };

    // What the program puts in a folder of a kind, by the path of an entry below the folder
    // ("owner", "R75/Live/R75_Live_A.ini"): files (this user's regular files, no link) that
    // file takes, and folders (this user's, no link) that folder takes, whose entries are
    // judged alike. Without folder, no folder is among them.
    struct Holds
    {
        std::function<bool(const QString& path)> file;
        std::function<bool(const QString& path)> folder;
    };

    // The identity of the folder at path, never through a link; unknown where no folder
    // stands there.
    static Identity identityOf(const QString& path);

    // Opens the folder at path to look in, never through a link; made, where given, is the
    // folder the program made there.
    explicit FolderRemoval(const QString& path);
    FolderRemoval(const QString& path, const Identity& made);
    ~FolderRemoval();
    FolderRemoval(const FolderRemoval&) = delete;
    FolderRemoval& operator=(const FolderRemoval&) = delete;

    // Why the folder is not looked in: nothing stands at the path (gone() then), a link, not a
    // folder, another user's, not the folder the program made, or why it cannot be opened.
    // Empty once it is open.
    QString whyNot() const { return mWhyNot; }
    bool gone() const { return mGone; }
    // The folder, open to look in; -1 while whyNot() says why not.
    int descriptor() const { return mFolders.isEmpty() ? -1 : mFolders.first(); }

    // Lists what the folder holds, once, down through the folders holds takes. Empty when
    // all of it is the program's; else why not (the first entry that is not, or why a folder
    // cannot be looked in), and what is the program's is listed all the same.
    QString list(const Holds& holds);
    // The files list() took as the program's, by their paths below the folder (encoded).
    QList<QByteArray> files() const;

    // Removes what list() took, each by its name: every file of the folders inside, then
    // each of those folders after what it holds, then the files at the top (last after every
    // other, where it is one of them), then the folder itself. A removal that fails stops the
    // rest. Empty once the folder is gone; else why it stays: why list() found something
    // that is not the program's, or why a removal failed ("cannot be removed: ...").
    QString removeListed(const QByteArray& last = QByteArray());

    // list() and removeListed(last) in one, or why the folder is not looked in. Empty once
    // the folder is gone (or nothing stood at the path).
    QString remove(const Holds& holds, const QByteArray& last = QByteArray());

    // Says once in the run, as who ("FolderOwner::removeEnded"), that the folder at path was
    // left, and why: "<who> //left <path> (<why>)". Safe to call from any thread.
    static void sayLeft(const QString& who, const QString& path, const QString& why);

private:
    // An entry list() took: a file or a folder in the folder at mFolders[in].
    struct Entry
    {
        qsizetype in = 0;
        QByteArray name;
        QByteArray path; // below the folder
        bool folder = false;
    };

    // Lists the folder open as mFolders[in], whose path below the folder is at.
    void listIn(qsizetype in, const QByteArray& at, const Holds& holds);
    // Notes the first reason the folder cannot go whole.
    void note(const QString& why);

    QString mPath;
    QString mWhyNot;
    bool mGone = false;
    Identity mIdentity;
    QList<int> mFolders;   // the folder (first) and the folders inside it taken, open
    QList<Entry> mEntries; // in the order they are removed, the files at the top last
    QString mWhyListed;
    bool mListed = false;
};
