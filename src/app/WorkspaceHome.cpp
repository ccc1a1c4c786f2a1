#include "app/WorkspaceHome.h"

#include "app/AppSettingsSubject.h"
#include "app/FilePaths.h"
#include "app/FolderRemoval.h"
#include "app/IniText.h"
#include "app/ScratchFiles.h"
#include "app/SmallFile.h"
#include "platform/RegularFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>
#include <QtDebug>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kWorkspaceFolder = QStringLiteral("Workspace");
// In the folder: the files below the program's "Workspace" that were brought over or left
// (their paths below it), so that each is brought once.
const QString kRecordFile = QStringLiteral("Workspace-brought-over.json");
// Far more than the paths of every workspace a user keeps; a larger record is no record.
constexpr qint64 kRecordMaxBytes = 1024 * 1024;
// What a copy of a workspace file reads and writes at a time.
constexpr qint64 kCopyPieceBytes = 64 * 1024;
// In the folder: when the program began keeping the record there, whether or not anything
// lay beside it. Versions before it wrote the record only once something was brought or left,
// so where neither stands beside "Workspace" nothing was ever brought.
const QString kRecordBeganFile = QStringLiteral("Workspace-brought-over.began");

// The folders and file prefixes the windows' pages bind.
constexpr WorkspaceMode kModeFolders[] = {WorkspaceHome::R75Mobile, WorkspaceHome::R75Live, WorkspaceHome::R75Easy,
                                          WorkspaceHome::R75Pro, WorkspaceHome::ZT40Pro};
const char* const kCurveSuffixes[] = {"_EQSourceFile.csv", "_EQTargetFile.csv"};

QString& chosenFolder()
{
    static QString folder;
    return folder;
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The text of the link at path as it was written (a relative one stays relative); empty
// when path is no link.
QString linkText(const QString& path)
{
    QByteArray text(4096, Qt::Uninitialized);
    const ssize_t size = ::readlink(QFile::encodeName(path).constData(), text.data(), size_t(text.size()));
    if (size <= 0 || size >= text.size())
        return QString();
    text.truncate(qsizetype(size));
    return QFile::decodeName(text);
}

// True for anything standing at path, a link that points nowhere included.
bool taken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The permissions of a copy of a file whose permissions are source, as cp gives them: the
// source's read, write and execute bits less those the user's file mask takes away, with
// read and write added for the owner, as the program saves into the copy. The mask is read
// where the kernel shows it, as setting it to learn it would change it meanwhile for every
// thread; where it cannot be read, the copy is the owner's alone.
mode_t copyPermissions(mode_t source)
{
    constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
    const QByteArray status = SmallFile::read(QStringLiteral("/proc/self/status"), 64 * 1024);
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith("Umask:"))
            continue;
        bool ok = false;
        const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
        if (!ok || mask > 0777)
            break;
        return ((source & 0777) | kOwnerOnly) & ~mode_t(mask);
    }
    return kOwnerOnly;
}

enum class Copy
{
    Done,
    NotAFile,   // a pipe or a device under a workspace's name: no workspace
    Unreadable, // the user may not read it, or it is larger than a workspace file can be
    Failed,
};

// Copies the bytes of source (through any link) to target, which must not exist, with the
// permissions copyPermissions gives. They are written beside the target under another,
// hidden name and take its name only once whole and on the disk, and only while no file has
// it: a copy broken off never looks whole, and nothing is replaced. why receives the reason
// a source cannot be read.
Copy copyFile(const QString& source, const QString& target, QString* why)
{
    // Read as the program reads the workspaces: through a link, a pipe opened without waiting
    // for a writer and told by what was opened, a file within the bound of a workspace file.
    RegularFile in(source, IniText::MaxFileBytes);
    *why = in.why();
    switch (in.status()) {
    case RegularFile::Status::Readable:
        break;
    case RegularFile::Status::NotRegular:
        return Copy::NotAFile;
    case RegularFile::Status::TooLarge:
        return Copy::Unreadable;
    case RegularFile::Status::Missing:
        return Copy::Failed;
    case RegularFile::Status::Failed:
        return in.error() == EACCES || in.error() == EPERM ? Copy::Unreadable : Copy::Failed;
    }
    const QFileInfo to(target);
    if (!QDir().mkpath(to.absolutePath()))
        return Copy::Failed;
    QTemporaryFile out(ScratchFiles::scratchTemplate(target));
    if (!out.open() || ::fchmod(out.handle(), copyPermissions(mode_t(in.mode()))) != 0)
        return Copy::Failed;
    QByteArray piece;
    while (in.readOn(&piece, kCopyPieceBytes) > 0) {
        if (out.write(piece) != piece.size())
            return Copy::Failed;
        piece.resize(0);
    }
    if (in.status() != RegularFile::Status::Readable) {
        // Grown past the bound while it was copied, or a read that failed.
        *why = in.why();
        return in.status() == RegularFile::Status::TooLarge ? Copy::Unreadable : Copy::Failed;
    }
    if (!out.flush() || ::fsync(out.handle()) != 0)
        return Copy::Failed;
    if (!out.rename(target))
        return Copy::Failed;
    // Under its own name the file is no longer the temporary one to remove.
    out.setAutoRemove(false);
    return Copy::Done;
}

// What became of the files below a program's "Workspace", by their paths below it.
struct Outcome
{
    QStringList brought;    // copied whole (into the staging folder until they are published)
    QStringList left;       // a file of the name was there already
    QStringList unreadable; // the user may not read them
    QStringList reasons;    // why, for each of unreadable
    QStringList nowhere;    // links that point nowhere
    QStringList failed;
    QStringList assumed; // taken as brought before: no record tells
};

// The workspace files in the mode folders below source (through links) that handled does
// not name, by their paths below source, in order. Nothing else below source is read: a
// link there to a folder elsewhere is never walked. What cannot be looked at is logged.
QStringList workspaceFiles(const QString& source, const QSet<QString>& handled)
{
    QStringList names;
    for (const WorkspaceMode& mode : kModeFolders) {
        const QString modeFolder = QLatin1String(mode.folder);
        const QString folder = source + QLatin1Char('/') + modeFolder;
        DIR* dir = ::opendir(QFile::encodeName(folder).constData());
        if (!dir) {
            const int error = errno;
            if (error != ENOENT && error != ENOTDIR)
                qWarning().noquote() << "WorkspaceHome::prepare //left" << shown(folder)
                                     << QStringLiteral("(cannot be read: %1)").arg(qt_error_string(error));
            continue;
        }
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray raw(entry->d_name);
            const QString name = QString::fromUtf8(raw);
            if (raw == "." || raw == ".." || !WorkspaceHome::isWorkspaceFile(name, modeFolder))
                continue;
            // Such a name has no path the program can open.
            if (!raw.isValidUtf8()) {
                qWarning().noquote() << "WorkspaceHome::prepare //left" << shown(folder + QLatin1Char('/') + name)
                                     << "(a name that is not valid UTF-8)";
                continue;
            }
            const QString path = modeFolder + QLatin1Char('/') + name;
            if (!handled.contains(path))
                names << path;
        }
        ::closedir(dir);
    }
    names.sort();
    return names;
}

// Copies each workspace file below source (following links) that `handled` does not name to
// the same place below staging, unless one is at that place below target already.
Outcome copyMissing(const QString& source, const QString& target, const QString& staging, const QSet<QString>& handled)
{
    Outcome outcome;
    for (const QString& name : workspaceFiles(source, handled)) {
        const QFileInfo info(source + QLatin1Char('/') + name);
        if (!info.exists()) {
            outcome.nowhere << name;
            continue;
        }
        if (!info.isFile())
            continue;
        if (taken(target + QLatin1Char('/') + name)) {
            outcome.left << name;
            continue;
        }
        QString why;
        switch (copyFile(info.filePath(), staging + QLatin1Char('/') + name, &why)) {
        case Copy::Done:
            outcome.brought << name;
            break;
        case Copy::NotAFile:
            break;
        case Copy::Unreadable:
            outcome.unreadable << name;
            outcome.reasons << why;
            break;
        case Copy::Failed:
            outcome.failed << name;
            break;
        }
    }
    return outcome;
}

// Gives the file at from the name to, on the same file system, unless something has that
// name: a workspace that appeared meanwhile is never replaced.
bool moveNew(const QString& from, const QString& to)
{
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return false;
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename so: a second name, which refuses to replace too.
    return ::link(source.constData(), target.constData()) == 0 && ::unlink(source.constData()) == 0;
}

// The names the record at path lists. found tells whether anything stands under its name;
// damage receives why what stands there is no record the program wrote (then it tells
// nothing of what was brought).
QSet<QString> readRecord(const QString& path, bool* found, QString* damage)
{
    *found = taken(path);
    damage->clear();
    if (!*found)
        return {};
    QString why;
    const QByteArray content = SmallFile::read(path, kRecordMaxBytes, &why);
    if (!why.isEmpty()) {
        *damage = why;
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError) {
        *damage = QStringLiteral("not valid JSON: %1").arg(error.errorString());
        return {};
    }
    if (!document.isArray()) {
        *damage = QStringLiteral("not a list of names");
        return {};
    }
    QSet<QString> names;
    const QJsonArray entries = document.array();
    for (const QJsonValue& entry : entries) {
        if (!entry.isString()) {
            *damage = QStringLiteral("not a list of names");
            return {};
        }
        names.insert(entry.toString());
    }
    return names;
}

bool writeRecord(const QString& path, const QSet<QString>& names)
{
    QStringList sorted(names.cbegin(), names.cend());
    sorted.sort();
    return SmallFile::write(path, QJsonDocument(QJsonArray::fromStringList(sorted)).toJson());
}

// Why the record at path could not be written.
QString whyNotWritten(const QString& path)
{
    struct stat status;
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode))
        return QStringLiteral("a folder stands under its name");
    if (::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) != 0)
        return QStringLiteral("its folder is not writable: %1").arg(qt_error_string(errno));
    if (::lstat(name.constData(), &status) == 0 && ::access(name.constData(), W_OK) != 0)
        return QStringLiteral("not writable: %1").arg(qt_error_string(errno));
    return QStringLiteral("it cannot be written");
}

// Removes the staging folder by what the program puts there (FolderRemoval): in the mode
// folders, their workspace files and the scratch files of their copies, then the mode folders
// and the folders above them, then the staging folder itself. Anything else there (a file of
// someone else's, a link, a link or a file under the staging folder's own name) stays, and
// keeps the folders that hold it, said once. True once nothing stands under its name.
bool removePartial(const QString& path)
{
    FolderRemoval::Holds holds;
    holds.folder = [](const QString& folder) {
        for (const WorkspaceMode& mode : kModeFolders) {
            const QString modeFolder = QLatin1String(mode.folder);
            if (folder == modeFolder || folder == modeFolder.section(QLatin1Char('/'), 0, 0))
                return true;
        }
        return false;
    };
    holds.file = [](const QString& file) {
        const QString modeFolder = file.section(QLatin1Char('/'), 0, -2);
        const QString name = file.section(QLatin1Char('/'), -1);
        for (const WorkspaceMode& mode : kModeFolders)
            if (modeFolder == QLatin1String(mode.folder))
                return WorkspaceHome::isWorkspaceFile(name, modeFolder) || ScratchFiles::isScratchName(name);
        return false;
    };
    FolderRemoval folder(path);
    const QString why = folder.remove(holds);
    if (why.isEmpty())
        return true;
    FolderRemoval::sayLeft(QStringLiteral("WorkspaceHome::prepare"), path, why);
    return false;
}

// Where a start reads and writes: "Workspace" beside the program (or the folder a link moved
// here names), "Workspace" here, and the folder beside it the copies are staged in.
struct Places
{
    QString source;
    QString target;
    QString partial;
};

QString from(const Places& at, const QString& name)
{
    return shown(at.source + QLatin1Char('/') + name);
}

QString to(const Places& at, const QString& name)
{
    return shown(at.target + QLatin1Char('/') + name);
}

// The record here of what earlier starts brought or left, and what its state tells.
struct Record
{
    QString path;
    QString beganPath;   // the mark of when the program began keeping it
    QSet<QString> names; // what it lists
    bool found = false;  // something stands under its name
    QString damage;      // why what stands there is no record the program wrote
    bool began = false;  // the mark stands
    bool lost = false;   // it cannot tell what was brought
};

// The record says what was brought at earlier starts. Written at the first start, whether
// or not anything lies beside the program, it is missing only where it was lost once the
// folder here exists; lost or damaged, it cannot tell which workspaces were brought, and
// those beside the program now are taken as brought before (not brought), so that none
// the user removed here comes back. A folder without the mark of when the record began
// here is one where an earlier version kept no record because nothing lay beside the
// program: nothing was brought into it, and what lies beside the program now is brought.
Record recordIn(const QString& home, const QString& target)
{
    Record record;
    record.path = QDir(home).filePath(kRecordFile);
    record.beganPath = QDir(home).filePath(kRecordBeganFile);
    record.names = readRecord(record.path, &record.found, &record.damage);
    record.began = taken(record.beganPath);
    record.lost = !record.damage.isEmpty() || (!record.found && taken(target) && record.began);
    return record;
}

// Once a record stands here, the mark says since when; it is written after the record, so
// that a record that could not be written never looks lost.
void markBegan(const Record& record)
{
    if (record.began)
        return;
    if (!SmallFile::write(record.beganPath,
                          QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + QByteArrayLiteral("\n")))
        qWarning().noquote() << "WorkspaceHome::prepare //cannot save" << shown(record.beganPath);
}

// Told once at a start: nothing more is said of the files beside the program.
void sayCannotKeep(const Record& record)
{
    qWarning().noquote() << "WorkspaceHome::prepare //cannot keep" << shown(record.path)
                         << QStringLiteral("(%1): nothing beside the program is brought over while it "
                                           "cannot be written")
                                .arg(whyNotWritten(record.path));
}

// Strikes names from the record, so that each is copied again at a start that can; true
// once the record on the disk lists none of them.
bool forget(Record& record, const QStringList& names)
{
    if (names.isEmpty())
        return true;
    for (const QString& name : names)
        record.names.remove(name);
    return writeRecord(record.path, record.names);
}

// Moves the staged copies of names into the workspaces here, never over a file that stands
// there; returns those that could not be moved, and adds the others to moved.
QStringList moveIn(const Places& at, const QStringList& names, QStringList* moved)
{
    QStringList unmoved;
    for (const QString& name : names)
        (moveNew(at.partial + QLatin1Char('/') + name, at.target + QLatin1Char('/') + name) ? *moved : unmoved) << name;
    return unmoved;
}

// A file counts as brought once it stands here. A start broken off after the record listed
// its copies and before they took their place left them whole in the staging folder under
// their own names (one under a hidden name was never whole): those the workspaces here lack
// are moved in now, as the record will never have them copied again. One that cannot be
// moved is struck from the record, to be copied again. The staging folder goes once the
// record lists nothing in it that is not here; false, said in one line, when the record
// cannot be written so (the folder then waits for a start that can), or when the folder
// holds what the program does not put there, or is none of the program's (a link): nothing
// is brought while it stands.
bool publishLeftCopies(const Places& at, Record& record)
{
    const QFileInfo partial(at.partial);
    if (!partial.exists() && !partial.isSymLink())
        return true;
    QStringList waiting;
    // Only a folder of the program's own holds its copies.
    if (partial.isDir() && !partial.isSymLink()) {
        for (const QString& name : workspaceFiles(at.partial, {})) {
            const QFileInfo copy(at.partial + QLatin1Char('/') + name);
            if (record.names.contains(name) && copy.isFile() && !copy.isSymLink() &&
                !taken(at.target + QLatin1Char('/') + name))
                waiting << name;
        }
    }
    QStringList moved;
    const QStringList unmoved = moveIn(at, waiting, &moved);
    for (const QString& name : std::as_const(moved))
        qInfo().noquote() << "WorkspaceHome::prepare //brought over" << from(at, name) << "to" << to(at, name);
    if (!forget(record, unmoved)) {
        sayCannotKeep(record);
        return false;
    }
    return removePartial(at.partial);
}

// A link here that points nowhere. The relative link an earlier version moved here from
// beside the program is its own: read beside the program, it names the folder the
// workspaces are in, and a copy of them takes its place (source then names that folder
// where nothing stands beside the program). Any other is the user's (a drive that is not
// mounted now, say): it stays, and nothing is copied through it. False when the link stays.
bool removeLinkMovedHere(const QString& programFolder, Places* at)
{
    const QFileInfo atHome(at->target);
    if (!atHome.isSymLink() || atHome.exists())
        return true;
    const QString text = linkText(at->target);
    const QString meant =
        text.isEmpty() || QDir::isAbsolutePath(text) ? QString() : QDir(programFolder).absoluteFilePath(text);
    if (meant.isEmpty() || !QFileInfo(meant).isDir()) {
        qWarning().noquote() << "WorkspaceHome::prepare //left" << shown(at->target) << "(a link that points nowhere)";
        return false;
    }
    if (!QFileInfo(at->source).isDir())
        at->source = QDir::cleanPath(meant);
    if (!QFile::remove(at->target)) {
        qWarning().noquote() << "WorkspaceHome::prepare //cannot remove" << shown(at->target)
                             << "(a link that points nowhere)";
        return false;
    }
    qInfo().noquote() << "WorkspaceHome::prepare //removed" << shown(at->target) << "(a link that points nowhere)";
    return true;
}

// Nothing lies beside the program: the record is begun here all the same, so that what is
// put there later is brought. A damaged record is kept until it can be replaced by one of
// what is beside the program.
void keepRecordWithoutSource(const Record& record)
{
    if (record.found && record.damage.isEmpty())
        markBegan(record);
    else if (!record.found && !record.lost && writeRecord(record.path, record.names))
        markBegan(record);
    else if (!record.found && !record.lost)
        sayCannotKeep(record);
}

// The first time, the staging folder takes the workspaces' name as a whole. Where it cannot,
// nothing was brought: the record lists again the names before (those it listed when the
// start began), and the copies go once it does (else the next start moves them in). False
// then, said, as the workspaces are read where they are.
bool publishWhole(const Places& at, const Record& record, const QSet<QString>& before)
{
    if (QDir().mkpath(at.partial) && QDir().rename(at.partial, at.target))
        return true;
    if (record.found ? writeRecord(record.path, before) : QFile::remove(record.path))
        removePartial(at.partial);
    else
        qWarning().noquote() << "WorkspaceHome::prepare //cannot save" << shown(record.path);
    qWarning().noquote() << "WorkspaceHome::prepare //cannot copy" << shown(at.source) << "to" << shown(at.target);
    return false;
}

// Later, each copy is moved in, never over a file that appeared meanwhile. One that cannot be
// is struck from the record and tried again at the next start; the staging folder goes once
// the record no longer lists it (else the next start moves it in).
void publishEach(const Places& at, Record& record, Outcome* outcome)
{
    QStringList moved;
    const QStringList unmoved = moveIn(at, outcome->brought, &moved);
    outcome->brought = moved;
    outcome->failed += unmoved;
    if (forget(record, unmoved))
        removePartial(at.partial);
    else
        qWarning().noquote() << "WorkspaceHome::prepare //cannot save" << shown(record.path);
}

// Says what the start took the record to tell, and what became of each file beside the
// program.
void logOutcome(const Places& at, const Record& record, const Outcome& outcome)
{
    if (!record.damage.isEmpty())
        qWarning().noquote()
            << "WorkspaceHome::prepare //cannot read" << shown(record.path)
            << QStringLiteral("(%1): the workspaces beside the program are taken as brought before").arg(record.damage);
    else if (record.lost)
        qWarning().noquote() << "WorkspaceHome::prepare //no record" << shown(record.path) << "while"
                             << shown(at.target)
                             << "exists: the workspaces beside the program are taken as brought before";
    for (const QString& name : outcome.brought)
        qInfo().noquote() << "WorkspaceHome::prepare //brought over" << from(at, name) << "to" << to(at, name);
    for (const QString& name : outcome.left)
        qInfo().noquote() << "WorkspaceHome::prepare //left" << from(at, name) << "as" << to(at, name) << "exists";
    for (const QString& name : outcome.assumed)
        qInfo().noquote() << "WorkspaceHome::prepare //left" << from(at, name) << "(taken as brought before)";
    for (qsizetype i = 0; i < outcome.unreadable.size(); ++i)
        qWarning().noquote() << "WorkspaceHome::prepare //left" << from(at, outcome.unreadable.at(i))
                             << QStringLiteral("(cannot be read: %1)").arg(outcome.reasons.at(i));
    for (const QString& name : outcome.nowhere)
        qWarning().noquote() << "WorkspaceHome::prepare //left" << from(at, name) << "(a link that points nowhere)";
    for (const QString& name : outcome.failed)
        qWarning().noquote() << "WorkspaceHome::prepare //cannot copy" << from(at, name) << "to" << to(at, name);
}

// Copies the workspace files beside the program that the record does not name, records them,
// and gives them their place. Returns the folder the workspaces are used in.
QString bringOver(const QString& home, const QString& programFolder, const Places& at, Record record)
{
    // The first time, the copies are staged in a folder that takes the workspaces' name once
    // complete; later each new file is staged there and then given its name.
    const bool firstTime = !record.lost && !taken(at.target);
    Outcome outcome;
    if (record.lost)
        outcome.assumed = workspaceFiles(at.source, record.names);
    else
        outcome = copyMissing(at.source, at.target, at.partial, record.names);

    if (firstTime && !outcome.failed.isEmpty()) {
        removePartial(at.partial);
        for (const QString& name : std::as_const(outcome.failed))
            qWarning().noquote() << "WorkspaceHome::prepare //cannot copy" << from(at, name);
        // They are read where they are, rather than not found.
        qWarning().noquote() << "WorkspaceHome::prepare //cannot copy" << shown(at.source) << "to" << shown(at.target);
        return programFolder;
    }

    // The record first: a file is brought only once the record lists it, so that none removed
    // here can come back, and a record that cannot be kept brings nothing at all. A file the
    // user may not read, like one that could not be copied, is not recorded: it is tried
    // again at the next start, and brought once it can be read.
    const QSet<QString> before = record.names;
    for (const QStringList* names : {&outcome.brought, &outcome.left, &outcome.assumed})
        for (const QString& name : *names)
            record.names.insert(name);
    if (!record.found || record.lost || record.names.size() != before.size()) {
        if (!writeRecord(record.path, record.names)) {
            removePartial(at.partial);
            sayCannotKeep(record);
            return firstTime ? programFolder : home;
        }
    }
    markBegan(record);

    if (firstTime) {
        if (!publishWhole(at, record, before))
            return programFolder;
    } else if (!outcome.brought.isEmpty()) {
        publishEach(at, record, &outcome);
    }
    logOutcome(at, record, outcome);
    return home;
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
    if (FilePaths::same(home, programFolder))
        return home;
    Places at;
    at.source = QDir(programFolder).filePath(kWorkspaceFolder);
    at.target = QDir(home).filePath(kWorkspaceFolder);
    at.partial = at.target + QStringLiteral(".partial");
    if (!removeLinkMovedHere(programFolder, &at))
        return home;

    Record record = recordIn(home, at.target);
    if (!publishLeftCopies(at, record))
        return taken(at.target) ? home : programFolder;
    if (!QFileInfo(at.source).isDir()) {
        keepRecordWithoutSource(record);
        return home;
    }
    return bringOver(home, programFolder, at, record);
}

QString WorkspaceHome::modePath(const WorkspaceMode& mode)
{
    // No other static of this file is read: windows keep the path in statics of their own.
    return QStringLiteral("./Workspace/") + QLatin1String(mode.folder);
}

QStringList WorkspaceHome::modeFolders()
{
    QStringList folders;
    for (const WorkspaceMode& mode : kModeFolders)
        folders << QLatin1String(mode.folder);
    return folders;
}

bool WorkspaceHome::isWorkspaceFile(const QString& name, const QString& modeFolder)
{
    for (const WorkspaceMode& mode : kModeFolders) {
        if (!modeFolder.isEmpty() && modeFolder != QLatin1String(mode.folder))
            continue;
        // As the store lists them.
        if (name.startsWith(QLatin1String(mode.prefix), Qt::CaseInsensitive) &&
            name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
            return true;
        for (const char* suffix : kCurveSuffixes)
            if (name.endsWith(QLatin1String(suffix)) && name.size() > qsizetype(qstrlen(suffix)))
                return true;
    }
    return false;
}

bool WorkspaceHome::isExportFile(const QString& name)
{
    for (const WorkspaceMode& mode : kModeFolders) {
        // The prefix without its last character is the device name.
        const QLatin1String prefix(mode.prefix);
        const QString suffix = QLatin1Char('.') + prefix.left(prefix.size() - 1);
        if (name.endsWith(suffix) && name.size() > suffix.size())
            return true;
    }
    return false;
}
