#include "app/WorkspaceHome.h"

#include "app/AppSettingsSubject.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtDebug>

namespace {
const QString kWorkspaceFolder = QStringLiteral("Workspace");

QString& chosenFolder()
{
    static QString folder;
    return folder;
}

bool sameFolder(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

// Copies the tree below source into target, which must not exist yet.
bool copyTree(const QString& source, const QString& target)
{
    if (!QDir().mkpath(target))
        return false;
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir from(source);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString copy = target + QLatin1Char('/') + from.relativeFilePath(path);
        if (info.isSymLink())
            continue;
        if (info.isDir()) {
            if (!QDir().mkpath(copy))
                return false;
        } else if (!QFile::copy(path, copy)) {
            return false;
        }
    }
    return true;
}
} // namespace

QString WorkspaceHome::folder()
{
    if (!chosenFolder().isEmpty())
        return chosenFolder();
    // The names that key the location are set by the settings subject.
    AppSettingsSubject::instance();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void WorkspaceHome::setFolder(const QString& folder)
{
    chosenFolder() = folder;
}

QString WorkspaceHome::prepare(const QString& programFolder)
{
    const QString home = folder();
    if (home.isEmpty() || !QDir().mkpath(home)) {
        qWarning().noquote() << "WorkspaceHome::prepare //cannot make" << QDir::toNativeSeparators(home);
        return programFolder;
    }
    const QString target = QDir(home).filePath(kWorkspaceFolder);
    const QString earlier = QDir(programFolder).filePath(kWorkspaceFolder);
    if (QFileInfo::exists(target) || !QFileInfo(earlier).isDir() || sameFolder(home, programFolder))
        return home;
    if (QDir().rename(earlier, target))
        return home;
    // Another file system, or a folder the user may read but not change: a copy, made
    // whole beside the target before it takes the target's name.
    const QString partial = target + QStringLiteral(".partial");
    QDir(partial).removeRecursively();
    if (copyTree(earlier, partial) && QDir().rename(partial, target))
        return home;
    // They are read where they are, rather than not found.
    QDir(partial).removeRecursively();
    qWarning().noquote() << "WorkspaceHome::prepare //cannot copy" << QDir::toNativeSeparators(earlier) << "to"
                         << QDir::toNativeSeparators(target);
    return programFolder;
}
