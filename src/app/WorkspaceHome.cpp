#include "app/WorkspaceHome.h"

#include "app/AppSettingsSubject.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>
#include <QtDebug>

#include <algorithm>

#include <unistd.h>

namespace {
const QString kWorkspaceFolder = QStringLiteral("Workspace");
// In the folder: the files below the program's "Workspace" that were brought over or left
// (their paths below it), so that each is brought once.
const QString kRecordFile = QStringLiteral("Workspace-brought-over.json");

QString& chosenFolder()
{
    static QString folder;
    return folder;
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool sameFolder(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

// True for anything standing at path, a link that points nowhere included.
bool taken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Copies the bytes of source (through any link) to target, which must not exist. They are
// written beside the target under another name and take its name only once whole and on
// the disk, and only while no file has it: a copy broken off never looks whole, and
// nothing is replaced.
bool copyFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly) || !QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    QTemporaryFile out(target + QStringLiteral(".XXXXXX"));
    if (!out.open())
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read < 0)
            return false;
        if (read == 0)
            break;
        if (out.write(buffer, read) != read)
            return false;
    }
    if (!out.flush() || ::fsync(out.handle()) != 0 || !out.rename(target))
        return false;
    // Under its own name the file is no longer the temporary one to remove.
    out.setAutoRemove(false);
    return true;
}

// What became of the files below a program's "Workspace", by their paths below it.
struct Outcome
{
    QStringList brought;
    QStringList left;    // a file of the name was there already
    QStringList nowhere; // links that point nowhere
    QStringList failed;
};

// Copies each file below source (following links) that `handled` does not name to the same
// place below target, unless one is there already.
Outcome copyMissing(const QString& source, const QString& target, const QSet<QString>& handled)
{
    QList<QPair<QString, QFileInfo>> files;
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    const QDir from(source);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir())
            continue;
        const QString name = from.relativeFilePath(path);
        if (!handled.contains(name))
            files.append({name, info});
    }
    std::sort(files.begin(), files.end(),
              [](const QPair<QString, QFileInfo>& a, const QPair<QString, QFileInfo>& b) { return a.first < b.first; });

    Outcome outcome;
    for (const auto& [name, info] : std::as_const(files)) {
        const QString copy = target + QLatin1Char('/') + name;
        if (!info.exists())
            outcome.nowhere << name;
        else if (!info.isFile()) // a pipe or a device: no workspace
            continue;
        else if (taken(copy))
            outcome.left << name;
        else if (copyFile(info.filePath(), copy))
            outcome.brought << name;
        else
            outcome.failed << name;
    }
    return outcome;
}

QSet<QString> readRecord(const QString& path)
{
    QSet<QString> names;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return names;
    const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue& entry : entries)
        if (entry.isString())
            names.insert(entry.toString());
    return names;
}

bool writeRecord(const QString& path, const QSet<QString>& names)
{
    QStringList sorted(names.cbegin(), names.cend());
    sorted.sort();
    const QByteArray content = QJsonDocument(QJsonArray::fromStringList(sorted)).toJson();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// A half-made copy of a start that was broken off.
void removePartial(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        QFile::remove(path);
    else
        QDir(path).removeRecursively();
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
        qWarning().noquote() << "WorkspaceHome::prepare //cannot make" << shown(home);
        return programFolder;
    }
    if (sameFolder(home, programFolder))
        return home;
    const QString target = QDir(home).filePath(kWorkspaceFolder);
    QString source = QDir(programFolder).filePath(kWorkspaceFolder);

    // A relative link an earlier version moved here from beside the program points nowhere
    // here; read beside the program, it names the folder the workspaces are in.
    const QFileInfo atHome(target);
    if (atHome.isSymLink() && !atHome.exists()) {
        const QString meant =
            QDir::cleanPath(QDir(programFolder).absoluteFilePath(QDir(home).relativeFilePath(atHome.symLinkTarget())));
        if (!QFileInfo(source).isDir() && QFileInfo(meant).isDir())
            source = meant;
        if (QFile::remove(target))
            qInfo().noquote() << "WorkspaceHome::prepare //removed" << shown(target) << "(a link that points nowhere)";
    }
    if (!QFileInfo(source).isDir())
        return home;

    const QString recordPath = QDir(home).filePath(kRecordFile);
    QSet<QString> handled = readRecord(recordPath);
    Outcome outcome;
    if (!taken(target)) {
        // The first time: a copy made whole beside the target before it takes its name.
        const QString partial = target + QStringLiteral(".partial");
        removePartial(partial);
        outcome = copyMissing(source, partial, handled);
        if (!outcome.failed.isEmpty() || !QDir().mkpath(partial) || !QDir().rename(partial, target)) {
            removePartial(partial);
            for (const QString& name : std::as_const(outcome.failed))
                qWarning().noquote() << "WorkspaceHome::prepare //cannot copy"
                                     << shown(source + QLatin1Char('/') + name);
            // They are read where they are, rather than not found.
            qWarning().noquote() << "WorkspaceHome::prepare //cannot copy" << shown(source) << "to" << shown(target);
            return programFolder;
        }
    } else {
        outcome = copyMissing(source, target, handled);
    }

    const auto from = [&source](const QString& name) { return shown(source + QLatin1Char('/') + name); };
    const auto to = [&target](const QString& name) { return shown(target + QLatin1Char('/') + name); };
    for (const QString& name : std::as_const(outcome.brought))
        qInfo().noquote() << "WorkspaceHome::prepare //brought over" << from(name) << "to" << to(name);
    for (const QString& name : std::as_const(outcome.left))
        qInfo().noquote() << "WorkspaceHome::prepare //left" << from(name) << "as" << to(name) << "exists";
    for (const QString& name : std::as_const(outcome.nowhere))
        qWarning().noquote() << "WorkspaceHome::prepare //left" << from(name) << "(a link that points nowhere)";
    for (const QString& name : std::as_const(outcome.failed))
        qWarning().noquote() << "WorkspaceHome::prepare //cannot copy" << from(name) << "to" << to(name);

    if (outcome.brought.isEmpty() && outcome.left.isEmpty())
        return home;
    for (const QString& name : std::as_const(outcome.brought))
        handled.insert(name);
    for (const QString& name : std::as_const(outcome.left))
        handled.insert(name);
    // Without the record, the files are found here at the next start and left.
    if (!writeRecord(recordPath, handled))
        qWarning().noquote() << "WorkspaceHome::prepare //cannot save" << shown(recordPath);
    return home;
}
