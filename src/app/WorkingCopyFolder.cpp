#include "app/WorkingCopyFolder.h"

#include "app/FolderOwner.h"
#include "app/PrivateFolder.h"
#include "app/WorkspaceHome.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

namespace {
const QString kPrefix = QStringLiteral("deckhand-workspace-");
} // namespace

WorkingCopyFolder::WorkingCopyFolder() = default;

WorkingCopyFolder::~WorkingCopyFolder() = default;

QString WorkingCopyFolder::copyPath(const QString& fileName, const std::function<bool(const QString&)>& taken)
{
    if (!mDir) {
        // A folder that does not name this run is not used: every later start would keep it,
        // and the copies in it, as nothing tells them from another run's. It goes at once (this
        // run made it a moment ago), and the next copy tries again.
        auto folder = std::make_unique<PrivateFolder>(kPrefix);
        if (!folder->make())
            return QString();
        mDir = std::move(folder);
    }
    QString name = fileName;
    for (int n = 2; taken(mDir->path() + QLatin1Char('/') + name); ++n)
        name = QStringLiteral("%1-%2").arg(n).arg(fileName);
    return mDir->filePath(name);
}

bool WorkingCopyFolder::removeCopy(const QString& path)
{
    const QFileInfo copy(path);
    QString why;
    if (!mDir || copy.path() != mDir->path())
        why = QStringLiteral("not in this run's folder");
    else if (mDir->removeFile(copy.fileName(), &why))
        return true;
    qWarning().noquote()
        << QStringLiteral("WorkingCopyFolder::removeCopy //left %1 (%2)").arg(QDir::toNativeSeparators(path), why);
    return false;
}

void WorkingCopyFolder::removeAbandoned()
{
    // The folder holds working copies: a workspace's file name, or for a copy kept beside
    // another of the same name, "<n>-" and that name (copyPath).
    FolderOwner::removeEnded(kPrefix, [](const QString& name) {
        qsizetype digits = 0;
        while (digits < name.size() && name.at(digits) >= QLatin1Char('0') && name.at(digits) <= QLatin1Char('9'))
            ++digits;
        const bool numbered = digits > 0 && digits < name.size() && name.at(digits) == QLatin1Char('-');
        return WorkspaceHome::isWorkspaceFile(name) ||
               (numbered && WorkspaceHome::isWorkspaceFile(name.mid(digits + 1)));
    });
}
