#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/types.h>

// The one way the program replaces a file of its own or of the user's: the new content is
// written beside the target under a hidden scratch name that carries the program's mark,
// ".<file>.deckhand~XXXXXX" (ScratchFiles removes those a killed run left), every write and
// the flush to the disk (fsync) are checked, and only then is the scratch file renamed over
// the target, with the target's permission bits and, where this user may set them, its
// owner and group; the folder is then flushed too (where its file system lets it), so that
// the new name is on the disk as well as the content. Where anything fails (a disk full or
// nearly full, a folder or a target that cannot be written) the target stays as it was, byte
// for byte, the scratch file goes, and the caller is told why.
class VerifiedFile
{
public:
    // The program's mark in a scratch file's name, between the name of the file it becomes
    // and six letters or digits.
    static constexpr char Mark[] = ".deckhand~";
    // How many letters or digits follow the mark.
    static constexpr int UniqueLength = 6;
    // The bytes a scratch name leaves free below the longest name its folder takes. Nothing
    // adds to a scratch name any more; earlier versions made their texts through the settings
    // in it, which added their lock (".lock") and their temporary file ("." and six letters or
    // digits). Names are still cut as those versions cut them: a scratch name is the same
    // whichever version made it.
    static constexpr int SuffixRoom = 7;

    // The template (for QTemporaryFile) of a scratch file beside target: its folder, then
    // ".<file>.deckhand~XXXXXX". Where that name would be longer than the folder takes
    // (with SuffixRoom to spare), <file> is the target's name cut short, at the end of a
    // whole character, so that any name the folder takes can be written.
    static QString scratchTemplate(const QString& target);

    // Asked of a staged copy before it takes the target's name (for instance, whether it reads
    // back as written): an empty answer lets it go on; any other keeps the target as it was,
    // and is the reason the write failed.
    using Check = std::function<QString(const QString& staged)>;

    // The file a write to path replaces: path, or where path is a link, the file the links
    // lead to (the scratch file is written beside that one).
    static QString writtenPath(const QString& path);

    // Replaces the file at path with content, as above; check, when given, runs on the
    // staged copy once it is on the disk. A link is replaced through: the file it names
    // takes the content. A target that exists but may not be written by this user is
    // refused and left as it was, and so is a file in a guarded folder that is no longer the
    // folder made (guardFolder). False with the reason in why when the file was not replaced.
    static bool replace(const QString& path, const QByteArray& content, QString* why = nullptr,
                        const Check& check = Check());

    // A folder the program made for itself (a private folder in the temporary folder) is
    // written into only while its path still names that folder: the folder itself, no link,
    // with the device and inode it was made with. Once someone has put something else there
    // (a link to a folder of theirs, another folder), a write of a file in it is refused, and
    // nothing is written in what now stands there. From guardFolder until unguardFolder.
    static void guardFolder(const QString& folder, quint64 device, quint64 inode);
    static void unguardFolder(const QString& folder);

    // Every write to a staged copy goes through this function, with write(2)'s contract:
    // the bytes written, or -1 with errno set. Tests make a write stop short (a nearly full
    // disk) with one of their own; an empty one restores write(2).
    using WriteFunction = std::function<ssize_t(int fd, const char* data, size_t size)>;
    static void setWriteFunction(WriteFunction write);

    // Every flush of a staged copy to the disk goes through this function, with fsync(2)'s
    // contract: 0, or -1 with errno set. Tests make a flush fail (an I/O error, a disk that
    // fills as it writes back) with one of their own; an empty one restores fsync(2).
    using FlushFunction = std::function<int(int fd)>;
    static void setFlushFunction(FlushFunction flush);
};
