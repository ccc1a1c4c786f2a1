/*
 * Makes a temporary folder under a random name and later removes it by the names it handed out. A
 * folder counts as made while mPath is set, and the identity taken right after mkdir lets a
 * removal check that the same folder still stands there. make() comes first, then filePath()
 * records names, and removeFile() refuses a name not recorded. Destruction calls remove() unless
 * keep() was called.
 */
#include "app/PrivateFolder.h"

#include "app/FolderOwner.h"
#include "app/ScratchFiles.h"
#include "platform/VerifiedFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// As many names as a folder of the prefix is tried under before the making fails.
constexpr int kNameTries = 100;
constexpr int kLetters = 6;

// Six letters, as FolderOwner knows the folders' names.
QString sixLetters()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString text;
    // sizeof counts the closing null, so 53 - 1 gives bounded(52), whose result runs from 0 to 51.
    for (int i = 0; i < kLetters; ++i)
        text += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return text;
}
} // namespace

PrivateFolder::PrivateFolder(const QString& prefix) : mPrefix(prefix) {}

PrivateFolder::~PrivateFolder()
{
    if (isMade() && !mKept)
        remove();
}

bool PrivateFolder::make()
{
    if (isMade())
        return true;
    const QString temp = QDir::tempPath();
    QString path;
    // mkdir fails with EEXIST on whatever holds the name, a link included, so a folder that stands
    // there already is not taken over; only that error earns another name.
    for (int tries = 0; tries < kNameTries && path.isEmpty(); ++tries) {
        const QString candidate = temp + QLatin1Char('/') + mPrefix + sixLetters();
        if (::mkdir(QFile::encodeName(candidate).constData(), 0700) == 0)
            path = candidate;
        else if (errno != EEXIST)
            return false;
    }
    if (path.isEmpty())
        return false;
    // Set before the checks below, since remove() does nothing while mPath is empty.
    mPath = path;
    mIdentity = FolderRemoval::identityOf(path);
    // Nothing of this run is written in what may come to stand in its place.
    if (mIdentity.isKnown())
        VerifiedFile::guardFolder(path, mIdentity.device, mIdentity.inode);
    // The mode the file mask may have cut from 0700 is set whole.
    if (!mIdentity.isKnown() || ::chmod(QFile::encodeName(path).constData(), 0700) != 0 || !FolderOwner::mark(path)) {
        remove();
        return false;
    }
    return true;
}

QString PrivateFolder::filePath(const QString& name)
{
    mNames.insert(name);
    return mPath + QLatin1Char('/') + name;
}

bool PrivateFolder::removeFile(const QString& name, QString* why)
{
    const auto stays = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!isMade() || !mNames.contains(name))
        return stays(QStringLiteral("the folder did not hand it out"));
    FolderRemoval folder(mPath, mIdentity);
    if (folder.gone())
        return true;
    if (folder.descriptor() < 0)
        return stays(QStringLiteral("its folder: %1").arg(folder.whyNot()));
    // Unlinking relative to the open folder keeps the folder's path from being resolved again; a
    // file already missing counts as removed.
    if (::unlinkat(folder.descriptor(), QFile::encodeName(name).constData(), 0) == 0 || errno == ENOENT)
        return true;
    return stays(QStringLiteral("cannot be removed: %1").arg(qt_error_string(errno)));
}

void PrivateFolder::keep(qint64 ownerPid)
{
    // With ownerPid 0 the mark that make() wrote stays as it is.
    mKept = true;
    if (isMade() && ownerPid > 0)
        FolderOwner::mark(mPath, ownerPid);
}

bool PrivateFolder::remove()
{
    if (!isMade())
        return true;
    // The files handed out and the owner file, each with the scratch files of its writes.
    QStringList names(mNames.cbegin(), mNames.cend());
    names << FolderOwner::fileName();
    const QString folderPath = mPath;
    FolderRemoval::Holds holds;
    holds.file = [&names, &folderPath](const QString& name) {
        for (const QString& own : std::as_const(names))
            if (name == own || ScratchFiles::isScratchOf(name, folderPath, own))
                return true;
        return false;
    };
    FolderRemoval folder(mPath, mIdentity);
    const QString why = folder.remove(holds, QFile::encodeName(FolderOwner::fileName()));
    if (!why.isEmpty())
        FolderRemoval::sayLeft(QStringLiteral("PrivateFolder::remove"), mPath, why);
    VerifiedFile::unguardFolder(mPath);
    // Cleared even when the folder stays, so the destructor does not try again and make() can
    // start afresh.
    mPath.clear();
    mNames.clear();
    return why.isEmpty();
}
