#include "app/WorkspaceSubject.h"

#include "app/AppSettingsSubject.h"
#include "app/EndOfRun.h"
#include "app/FilePaths.h"
#include "app/IniText.h"
#include "app/ScratchFiles.h"
#include "app/WorkingCopyFolder.h"
#include "app/WorkspaceChecksum.h"
#include "app/WorkspaceObserver.h"
#include "platform/FolderAnswer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <algorithm>
#include <utility>

namespace {
const QString kDeviceNameKey = QStringLiteral("ConfigFileHeader/DeviceName");
const QString kCreateUserKey = QStringLiteral("ConfigFileHeader/CreateUser");
const QString kCreateDateKey = QStringLiteral("ConfigFileHeader/CreateDate");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kSource = QStringLiteral("Workspace");
// A burst of changes is written once, this long after its first change.
constexpr int kGatherMs = 200;

void warn(const QString& message)
{
    qWarning().noquote() << message;
}

QString currentUser()
{
    return QDir::home().dirName();
}

QString now()
{
    return QDateTime::currentDateTime().toString(kDateFormat);
}

bool inSameFolder(const QString& a, const QString& b)
{
    return QFileInfo(a).absolutePath() == QFileInfo(b).absolutePath();
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(FilePaths::absolute(path));
}

// Built during static initialisation, so that it exists before main like the other
// process-wide services.
[[maybe_unused]] WorkspaceSubject& gWorkspaceConstruction = WorkspaceSubject::instance();
} // namespace

WorkspaceSubject& WorkspaceSubject::instance()
{
    static WorkspaceSubject subject;
    return subject;
}

WorkspaceSubject::WorkspaceSubject() : mWrites(QStringLiteral("WorkspaceSubject"), IniWrites::LateWrite::GivenUp)
{
    // The remembered workspace goes into the application settings store, whose identity
    // the settings subject sets up.
    AppSettingsSubject::instance();
}

WorkspaceSubject::~WorkspaceSubject()
{
    // Working copies go with the private folder, their unsaved edits with them; the last
    // writes of SaveAsYouGo were made, and the writer's thread ended, as the application
    // object went (writeLast), within the one bound of the end of the run.
    mWrites.stop(EndOfRun::deadline());
}

std::chrono::milliseconds WorkspaceSubject::waitBound() const
{
    return mWaitBound;
}

WorkspaceSubject& WorkspaceSubject::setWaitBound(std::chrono::milliseconds bound)
{
    mWaitBound = std::max(bound, std::chrono::milliseconds(0));
    return *this;
}

// The longest one wait for the writes of a file lasts: a write made at once waits within it
// for the write under way to its file and then for its own; an operation that writes or
// removes several files waits at most this long for each.
QDeadlineTimer WorkspaceSubject::settleDeadline() const
{
    return EndOfRun::begun() ? EndOfRun::deadline() : QDeadlineTimer(mWaitBound);
}

void WorkspaceSubject::writeLast()
{
    // SaveAsYouGo keeps its last edits: what changed since the last write of the bound
    // workspace, and the values of the workspaces let go that their files had not taken, are
    // handed to the writer, after the writes under way. All of it shares the one deadline of
    // the end of the run: a write not ended by then is given up once (said once, it no longer
    // takes its file's name), and nothing more is written at the end, whatever is left. Nobody
    // listens any more: a failure is not reported. This runs while the application object
    // goes, as the files are written through services that end with it.
    WorkspaceSubject& subject = instance();
    const QDeadlineTimer deadline = EndOfRun::begin();
    subject.mWrites.takeLanded();
    // Also when nothing changed here: the writer looks at the file, and a file changed from
    // outside since this run's last write (cut short, a group taken out) is mended from the
    // values held; one nobody changed is not written.
    if (subject.mBound && subject.mEditMode == EditMode::SaveAsYouGo)
        subject.mBound->handOver();
    subject.mWrites.writeLast(deadline);
}

void WorkspaceSubject::writeLastWhenTheApplicationEnds()
{
    static bool registered = false;
    if (registered || !QCoreApplication::instance())
        return;
    qAddPostRoutine(writeLast);
    registered = true;
}

void WorkspaceSubject::openValues(const std::optional<QVariantMap>& read, const QByteArray& text)
{
    // SaveAsYouGo: the values are held here and written to the file whole as they change;
    // values a file could not take when it was let go come back with it.
    mWrites.takeBackAndWait(mFilePath, settleDeadline());
    if (std::unique_ptr<IniStore> kept = mWrites.takeUnwritten(mFilePath)) {
        kept->setGathering(true);
        mBound = std::move(kept);
        return;
    }
    IniStore::Known known;
    QVariantMap values;
    if (QFileInfo(mFilePath).isFile()) {
        known.stamp = IniFileWriter::stampOf(mFilePath);
        if (read) {
            values = *read;
            known.text = text;
        } else if (IniText::readFile(mFilePath, &values, nullptr, &known.text) == IniText::FileRead::Unreadable) {
            // Known as a file that changed since (a stamp nothing matches), so that the writer
            // reads it again before any write, and leaves it while it cannot be read.
            known.stamp.clear();
        }
        known.base = values;
    }
    mBound = makeStore(mFilePath, values, known, IniStore::OutsideChanges::Merged);
}

std::unique_ptr<IniStore> WorkspaceSubject::makeStore(const QString& path, const QVariantMap& values,
                                                      const IniStore::Known& known, IniStore::OutsideChanges outside)
{
    // What is written at the end of the run is the stores' (writeLast): from the first one on,
    // the end writes it.
    writeLastWhenTheApplicationEnds();
    auto store = std::make_unique<IniStore>(mWrites, path, IniValues(values), known, outside, kGatherMs);
    const IniStore* made = store.get();
    // A failure is told once, until a write of the file succeeds (the record is mWrites'): a
    // workspace's file (Merged) as not saved, a working copy (WrittenOver) as not kept.
    connect(store.get(), &IniStore::writeFailed, this, [this, outside](const QString& file, const QString& why) {
        if (outside == IniStore::OutsideChanges::Merged)
            tellNotSaved(file);
        else
            tellCopyNotWritten(why);
    });
    // There is room again: what the workspaces let go could not write goes too, from the event
    // loop, so that what is written at once meanwhile (an import over such a file, say) goes
    // first; a write made at once writes it at once instead (writeUnwrittenAfter).
    connect(store.get(), &IniStore::written, this, [this, made] {
        if (made == mBound.get() && mEditMode == EditMode::SaveAsYouGo && mWrites.hasUnwritten())
            mWrites.writeUnwrittenLater();
    });
    connect(store.get(), &IniStore::damageMended, this, [](const QString& file) {
        warn(QStringLiteral("WorkspaceSubject //not a workspace %1: the values held are kept").arg(native(file)));
    });
    return store;
}

std::optional<QVariantMap> WorkspaceSubject::readWorkspaceFile(const QString& path, QByteArray* text)
{
    QVariantMap values;
    QString why;
    if (IniText::readFile(path, &values, &why, text) != IniText::FileRead::Unreadable)
        return values;
    // Not opened, and never written over: the file stays as it is, byte for byte.
    const QString absolute = FilePaths::absolute(path);
    warn(QStringLiteral("WorkspaceSubject //cannot read %1: %2; it is not opened and its file is left as it is")
             .arg(QDir::toNativeSeparators(absolute), why));
    emit workspaceUnreadable(absolute, why);
    return std::nullopt;
}

void WorkspaceSubject::closeValues()
{
    if (!mBound)
        return;
    // With SaveAsYouGo values the file cannot take now are kept (IniWrites::keepUnwritten):
    // the workspace shows them when it is opened again, and the next write that succeeds
    // stores them. With SaveOnRequest the edits that were not saved are dropped with the copy,
    // as always; that is told where the user tried to save them.
    if (mEditMode == EditMode::SaveAsYouGo) {
        const bool written = writeBoundNow();
        writeUnwrittenAfter(written);
        if (!written) {
            mWrites.keepUnwritten(std::move(mBound));
            return;
        }
    } else if (mWrites.isFailing(mFilePath)) {
        noteLost(mFilePath);
    }
    mBound.reset();
    if (mEditMode == EditMode::SaveOnRequest)
        removeWorkingCopy(mWorkingPath);
}

bool WorkspaceSubject::writeBoundNow(std::optional<QDeadlineTimer> within)
{
    // SaveAsYouGo: a file changed from outside is taken up (or mended) even when nothing
    // changed here, so the writer looks at the file (never this thread) and writes only what
    // calls for it. Values held in memory by design count as written.
    return !mBound || mBound->writeNowAndWait(within ? *within : settleDeadline());
}

void WorkspaceSubject::removeWorkingCopy(const QString& copy)
{
    if (copy.isEmpty() || copy == mFilePath)
        return;
    mWrites.takeBackAndWait(copy, settleDeadline());
    // By its name, in the private folder the run made, never through a link put in its place.
    mCopyFolder.removeCopy(copy);
}

bool WorkspaceSubject::settle()
{
    // One bound for the bound workspace's write, the writes of what workspaces let go could
    // not write, and every other write together.
    const QDeadlineTimer deadline = settleDeadline();
    bool written = true;
    if (mBound) {
        written = writeBoundNow(deadline);
        if (mEditMode == EditMode::SaveAsYouGo)
            writeUnwrittenAfter(written, deadline);
    }
    if (!mWrites.waitForAll(deadline)) {
        warn(QStringLiteral("WorkspaceSubject //writes still under way after %1 s").arg(mWaitBound.count() / 1000.0));
        written = false;
    }
    // Values held in memory only (SaveOnRequest without a working copy) are not written.
    return written && !mWrites.hasUnwritten() && !(mBound && mBound->path().isEmpty());
}

void WorkspaceSubject::writeUnwrittenAfter(bool saved, std::optional<QDeadlineTimer> within)
{
    if (saved && mWrites.hasUnwritten())
        mWrites.writeUnwrittenNow(within ? *within : settleDeadline());
}

void WorkspaceSubject::tellNotSaved(const QString& path)
{
    const QString absolute = FilePaths::absolute(path);
    warn(QStringLiteral("WorkspaceSubject //cannot save %1").arg(QDir::toNativeSeparators(absolute)));
    emit workspaceNotSaved(absolute);
}

void WorkspaceSubject::tellCopyNotWritten(const QString& why)
{
    warn(QStringLiteral("WorkspaceSubject //the temporary copy is not kept: %1; the values are held in memory")
             .arg(why));
    emit workingCopyNotMade(QDir::toNativeSeparators(QDir::tempPath()));
}

void WorkspaceSubject::noteLost(const QString& path)
{
    const QString absolute = FilePaths::absolute(path);
    // Its next failure is told again.
    mWrites.forgetFailure(absolute);
    warn(QStringLiteral("WorkspaceSubject //changes lost %1").arg(QDir::toNativeSeparators(absolute)));
    emit workspaceChangesLost(absolute);
}

QVariant WorkspaceSubject::boundValue(const QString& key) const
{
    return mBound ? mBound->value(key) : QVariant();
}

bool WorkspaceSubject::holdsBoundValue(const QString& key) const
{
    return mBound && mBound->contains(key);
}

void WorkspaceSubject::setBoundValue(const QString& key, const QVariant& value)
{
    if (mBound)
        mBound->setValue(key, value);
}

void WorkspaceSubject::removeBoundValue(const QString& key)
{
    if (mBound)
        mBound->remove(key);
}

void WorkspaceSubject::announceAndLoad()
{
    emit attributeChanged(kSource, QStringLiteral("ModifyFile"), mWorkingPath);
    emit attributeChanged(kSource, QStringLiteral("LoadSettings"), QStringLiteral("1"));
    const QList<WorkspaceObserver*> observers = mObservers;
    for (WorkspaceObserver* observer : observers)
        observer->loadFromWorkspace();
    emit attributeChanged(kSource, QStringLiteral("LoadSettings"), QStringLiteral("0"));
}

void WorkspaceSubject::removeAbandonedCopies()
{
    WorkingCopyFolder::removeAbandoned();
    ScratchFiles::removeEnded();
}

QString WorkspaceSubject::deviceName() const
{
    return mFilePrefix.left(mFilePrefix.size() - 1);
}

QString WorkspaceSubject::workspacePath(const QString& name) const
{
    return mRootFolder + QDir::separator() + mFilePrefix + name + QStringLiteral(".ini");
}

bool WorkspaceSubject::workspaceInfoIsEmpty(const char* operation) const
{
    if (!mModel.isEmpty() && !mRootFolder.isEmpty() && !mFilePrefix.isEmpty())
        return false;
    warn(QStringLiteral("WorkspaceSubject::%1 //workspace info is empty").arg(QLatin1String(operation)));
    return true;
}

bool WorkspaceSubject::nameIsInvalid(const char* operation, const QString& name) const
{
    if (!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')))
        return false;
    warn(QStringLiteral("WorkspaceSubject::%1 //invalid workspace name").arg(QLatin1String(operation)));
    return true;
}

QString WorkspaceSubject::temporaryCopyPath()
{
    // A copy kept for a workspace of another mode keeps its file.
    return mCopyFolder.copyPath(QFileInfo(mFilePath).fileName(), [this](const QString& candidate) {
        for (const auto& [file, kept] : mKept)
            if (kept->path() == candidate)
                return true;
        return false;
    });
}

bool WorkspaceSubject::writeStaged(const QVariantMap& values, const QString& target, int steps, QString* why,
                                   QByteArray* stamp)
{
    QVariantMap staged = values;
    if (steps & DropChecksum)
        WorkspaceChecksum::drop(&staged);
    if (steps & RenewHeader) {
        staged.insert(kCreateUserKey, currentUser());
        staged.insert(kCreateDateKey, now());
    }
    if (steps & AddChecksum)
        WorkspaceChecksum::add(&staged);
    // Written by the writer, as every file of the store is, and waited for: after the write
    // under way to the same file, so that it cannot land after this one, and in place of
    // values waiting there. The text is made and checked in memory, then written beside the
    // target, every write and the flush checked, and renamed over it.
    const QString absolute = FilePaths::absolute(target);
    const IniFileWriter::Result result = mWrites.writeNow(absolute, staged, settleDeadline());
    if (!result.written || result.values != staged) {
        if (why)
            *why = result.why;
        // A save of a workspace that failed is told once, until a write of its file succeeds.
        if ((steps & Save) && mWrites.recordFailure(absolute))
            tellNotSaved(absolute);
        return false;
    }
    if (stamp)
        *stamp = result.stamp;
    // Values a workspace let go could not write to target are replaced by what it holds
    // now: they are not written over it later.
    mWrites.forgetUnwritten(absolute);
    // The bound workspace (SaveAsYouGo) written over (overwritten, imported onto) starts over
    // with what its file now holds.
    if (mBound && mEditMode == EditMode::SaveAsYouGo && absolute == FilePaths::absolute(mFilePath))
        mBound->takeWritten(staged, result.stamp);
    return true;
}

bool WorkspaceSubject::writeStagedFile(const QString& source, const QString& target, int steps, QString* why)
{
    // Values a workspace let go could not write to its file belong to it.
    if (const IniStore* kept = mWrites.unwritten(source))
        return writeStaged(kept->values(), target, steps, why);
    if (!QFileInfo::exists(source)) {
        if (why)
            *why = QStringLiteral("%1 is not a file").arg(source);
        return false;
    }
    QVariantMap values;
    QString unread;
    if (IniText::readFile(source, &values, &unread) != IniText::FileRead::Read) {
        if (why)
            *why = QStringLiteral("%1 cannot be read: %2").arg(source, unread);
        return false;
    }
    return writeStaged(values, target, steps, why);
}

WorkspaceSubject& WorkspaceSubject::setWorkspaceInfo(const QString& model, const QString& rootFolder,
                                                     const QString& filePrefix)
{
    mModel = model;
    mRootFolder = rootFolder;
    mFilePrefix = filePrefix;
    return *this;
}

WorkspaceSubject& WorkspaceSubject::addObserver(WorkspaceObserver* observer)
{
    observer->mStore = this;
    mObservers.append(observer);
    return *this;
}

WorkspaceSubject& WorkspaceSubject::addObservers(const QList<WorkspaceObserver*>& observers)
{
    for (WorkspaceObserver* observer : observers)
        addObserver(observer);
    return *this;
}

WorkspaceSubject& WorkspaceSubject::clearObservers()
{
    mObservers.clear();
    return *this;
}

WorkspaceSubject& WorkspaceSubject::removeObserver(WorkspaceObserver* observer)
{
    mObservers.removeAll(observer);
    return *this;
}

WorkspaceSubject& WorkspaceSubject::detachObservers(const QList<WorkspaceObserver*>& observers)
{
    for (WorkspaceObserver* observer : observers) {
        mObservers.removeAll(observer);
        if (observer)
            observer->mStore = nullptr;
    }
    return *this;
}

bool WorkspaceSubject::hasObserver(const WorkspaceObserver* observer) const
{
    return observer && mObservers.contains(const_cast<WorkspaceObserver*>(observer));
}

QStringList WorkspaceSubject::listWorkspaces() const
{
    // A pipe or a device under a workspace's name is listed too, as a file that cannot be
    // read; a link that leads nowhere is not.
    const QFileInfoList files = QDir(mRootFolder)
                                    .entryInfoList({mFilePrefix + QStringLiteral("*.ini")}, QDir::Files | QDir::System,
                                                   QDir::Name | QDir::IgnoreCase);
    struct Entry
    {
        QDateTime created;
        QString name;
    };
    QList<Entry> entries;
    for (const QFileInfo& file : files) {
        if (file.isSymLink() && !file.exists())
            continue;
        // A file that cannot be read, or holds no date it was made, stands first, as it is.
        // Only as much of a file is read as its date needs.
        QVariant date;
        IniText::readKey(file.filePath(), kCreateDateKey, &date);
        QDateTime created = QDateTime::fromString(date.toString(), kDateFormat);
        entries.append({created, file.completeBaseName().mid(mFilePrefix.size())});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (!a.created.isValid())
            return b.created.isValid();
        return b.created.isValid() && a.created < b.created;
    });
    QStringList names;
    for (const Entry& entry : entries)
        names << entry.name;
    return names;
}

WorkspaceSubject& WorkspaceSubject::createFile(const QString& path, const QString& deviceName)
{
    if (path.isEmpty()) {
        warn(QStringLiteral("WorkspaceSubject::createFile //file is empty"));
        return *this;
    }
    const QVariantMap blank = {{kDeviceNameKey, deviceName}, {kCreateUserKey, currentUser()}, {kCreateDateKey, now()}};
    // The bound workspace of that name starts over with the new file's values (writeStaged).
    writeUnwrittenAfter(writeStaged(blank, path, Save));
    return *this;
}

WorkspaceSubject& WorkspaceSubject::createWorkspace(const QString& name)
{
    if (workspaceInfoIsEmpty("createWorkspace") || nameIsInvalid("createWorkspace", name))
        return *this;
    const QString path = workspacePath(name);
    if (QFileInfo::exists(path)) {
        warn(QStringLiteral("WorkspaceSubject::createWorkspace //workspace already exists"));
        return *this;
    }
    return createFile(path, deviceName());
}

bool WorkspaceSubject::overwriteWorkspace(const QString& name)
{
    if (workspaceInfoIsEmpty("overwriteWorkspace") || nameIsInvalid("overwriteWorkspace", name))
        return false;
    const QString path = workspacePath(name);
    if (!writeStaged({{kDeviceNameKey, deviceName()}}, path, RenewHeader)) {
        warn(QStringLiteral("WorkspaceSubject::overwriteWorkspace //failed to copy file to target folder"));
        return false;
    }
    writeUnwrittenAfter(true);
    return true;
}

WorkspaceSubject& WorkspaceSubject::modifyWorkspace(const QString& name, EditMode editMode)
{
    if (workspaceInfoIsEmpty("modifyWorkspace") || nameIsInvalid("modifyWorkspace", name))
        return *this;
    const QString path = workspacePath(name);
    // A write under way of values the workspace was let go with ends first.
    mWrites.takeBackAndWait(path, settleDeadline());
    {
        // The values the program holds for the file: the bound workspace's, those the file
        // could not take when it was let go, or the file's. Values already stored are not
        // written again: every write replaces the file and waits for the disk.
        // Anything under the name is read: a pipe or a folder there cannot be, and is left.
        const bool exists = QFileInfo::exists(path);
        const bool bound = mBound && mEditMode == EditMode::SaveAsYouGo && !heldInMemory() &&
                           FilePaths::absolute(path) == FilePaths::absolute(mFilePath);
        IniStore* unwritten = bound ? nullptr : mWrites.unwritten(path);
        QVariantMap values;
        if (bound) {
            values = mBound->values();
        } else if (unwritten) {
            values = unwritten->values();
        } else if (exists) {
            // One that cannot be read is not opened: the workspace bound stays.
            std::optional<QVariantMap> read = readWorkspaceFile(path);
            if (!read)
                return *this;
            values = std::move(*read);
        }
        if (!exists || !values.contains(kDeviceNameKey) || values.value(kDeviceNameKey).toString() != deviceName()) {
            values.insert(kDeviceNameKey, deviceName());
            if (bound)
                mBound->setValue(kDeviceNameKey, deviceName());
            else if (unwritten)
                unwritten->setValue(kDeviceNameKey, deviceName());
            // A write that fails is told where it ends (the store's result, writeStaged).
            if (bound)
                writeBoundNow();
            else
                writeStaged(values, path, Save);
        }
    }
    // A workspace whose file cannot be made is shown all the same, from memory, and the
    // user is told; its name is not remembered, as there is no file to find it by.
    if (!QFileInfo(path).isFile()) {
        bindUnwritten(path, editMode);
        return *this;
    }
    {
        // The workspace chosen is remembered per mode, through the settings subject, which
        // tells a write that fails and keeps the name for the next.
        const QString remembered = mModel + QLatin1Char('/') + mFilePrefix + QStringLiteral("Workspace");
        AppSettingsSubject::setValue(remembered, name);
    }
    modifyFile(path, editMode);
    return *this;
}

WorkspaceSubject& WorkspaceSubject::modifyWorkspaceOrHoldInMemory(const QString& name, EditMode editMode)
{
    if (workspaceInfoIsEmpty("modifyWorkspaceOrHoldInMemory") || nameIsInvalid("modifyWorkspaceOrHoldInMemory", name))
        return *this;
    const QString path = workspacePath(name);
    modifyWorkspace(name, editMode);
    // Not opened, its file could not be read: the workspace bound before stays bound, and the
    // page's observers would take its values and change them there.
    if (!mBound || heldInMemory() || FilePaths::absolute(path) != FilePaths::absolute(mFilePath))
        holdInMemory(path);
    return *this;
}

bool WorkspaceSubject::heldInMemory() const
{
    return mBound && mEditMode == EditMode::SaveAsYouGo && mBound->path().isEmpty();
}

void WorkspaceSubject::holdInMemory(const QString& path)
{
    if (!heldInMemory() || FilePaths::absolute(path) != FilePaths::absolute(mFilePath)) {
        releaseBound(path);
        mFilePath = path;
        mWorkingPath.clear();
        // Nothing is saved: with SaveAsYouGo a save writes what the bound store holds to its
        // file, and this one has none.
        mEditMode = EditMode::SaveAsYouGo;
        mBound = makeStore(QString(), {{kDeviceNameKey, deviceName()}}, {}, IniStore::OutsideChanges::WrittenOver);
    }
    announceAndLoad();
}

void WorkspaceSubject::bindUnwritten(const QString& path, EditMode editMode)
{
    if (!reopenBound(path, editMode)) {
        if (!bindPath(path, editMode)) {
            if (mEditMode == EditMode::SaveOnRequest) {
                // The copy starts as the file would have: with its device name only.
                bindWorkingCopy({{kDeviceNameKey, deviceName()}}, "modifyFile");
            } else {
                openValues();
                mBound->setValue(kDeviceNameKey, deviceName());
            }
        }
        announceAndLoad();
    }
    // The file could not be made: a save that failed, told once (not again where the write
    // that failed told it).
    if (mWrites.recordFailure(path))
        tellNotSaved(path);
}

bool WorkspaceSubject::bindPath(const QString& path, EditMode editMode)
{
    releaseBound(path);
    mFilePath = path;
    mEditMode = editMode;
    mWorkingPath = path;
    return bindKeptCopy(path, editMode);
}

bool WorkspaceSubject::reopenBound(const QString& path, EditMode editMode)
{
    // Values held in memory while the file could not be read: the file is read again.
    if (!mBound || editMode != mEditMode || heldInMemory() ||
        FilePaths::absolute(path) != FilePaths::absolute(mFilePath))
        return false;
    // A write that failed gets another try; a file replaced meanwhile is read again.
    if (mEditMode == EditMode::SaveAsYouGo)
        writeUnwrittenAfter(writeBoundNow());
    announceAndLoad();
    return true;
}

void WorkspaceSubject::releaseBound(const QString& path)
{
    if (mBound && mEditMode == EditMode::SaveOnRequest && !inSameFolder(path, mFilePath)) {
        writeBoundNow();
        mBound->setGathering(false);
        mKept[FilePaths::absolute(mFilePath)] = std::move(mBound);
        return;
    }
    closeValues();
}

bool WorkspaceSubject::bindKeptCopy(const QString& path, EditMode editMode)
{
    const auto found = mKept.find(FilePaths::absolute(path));
    if (found == mKept.end())
        return false;
    std::unique_ptr<IniStore> kept = std::move(found->second);
    mKept.erase(found);
    if (editMode == EditMode::SaveOnRequest) {
        kept->setGathering(true);
        mWorkingPath = kept->path();
        mBound = std::move(kept);
        return true;
    }
    // Auto-save was switched on meanwhile: the edits are saved, as switching it on saves
    // those of the bound workspace. Where the file cannot take them, the workspace is
    // bound with them pending, to be stored by the next write that succeeds.
    const QVariantMap values = kept->values();
    const bool saved = writeStaged(values, path, Save);
    if (!saved) {
        openValues();
        mBound->replaceValues(values);
    }
    removeWorkingCopy(kept->path());
    writeUnwrittenAfter(saved || writeBoundNow());
    return !saved;
}

void WorkspaceSubject::bindWorkingCopy(const QVariantMap& values, const char* operation)
{
    mBound.reset();
    const QString copy = temporaryCopyPath();
    if (!copy.isEmpty()) {
        removeWorkingCopy(copy);
        QByteArray stamp;
        if (writeStaged(values, copy, 0, nullptr, &stamp)) {
            mWorkingPath = copy;
            mBound = makeStore(copy, values, {values, stamp, {}}, IniStore::OutsideChanges::WrittenOver);
            return;
        }
    }
    warn(QStringLiteral("WorkspaceSubject::%1 //failed to copy file to temp folder").arg(QLatin1String(operation)));
    // Held in memory only: nothing is written until the workspace is saved.
    mWorkingPath.clear();
    mBound = makeStore(QString(), values, {}, IniStore::OutsideChanges::WrittenOver);
    emit workingCopyNotMade(QDir::toNativeSeparators(QDir::tempPath()));
}

WorkspaceSubject& WorkspaceSubject::modifyFile(const QString& path, EditMode editMode)
{
    if (!QFileInfo::exists(path)) {
        warn(QStringLiteral("WorkspaceSubject::modifyFile //file does not exist"));
        return *this;
    }
    if (reopenBound(path, editMode))
        return *this;
    // The file is read before the workspace bound is let go, unless the program holds its
    // values (a copy kept for another mode, values the file could not take when it was let
    // go): one that cannot be read is not opened.
    mWrites.takeBackAndWait(path, settleDeadline());
    std::optional<QVariantMap> read;
    QByteArray text;
    if (mKept.count(FilePaths::absolute(path)) == 0 && !mWrites.hasUnwritten(path)) {
        read = readWorkspaceFile(path, &text);
        if (!read)
            return *this;
    }
    if (!bindPath(path, editMode)) {
        if (mEditMode == EditMode::SaveOnRequest) {
            // Values the file could not take when it was let go are shown with it.
            mWrites.takeBackAndWait(path, settleDeadline());
            const IniStore* unwritten = mWrites.unwritten(path);
            bindWorkingCopy(unwritten ? unwritten->values() : read.value_or(QVariantMap()), "modifyFile");
        } else {
            openValues(read, text);
        }
    }
    announceAndLoad();
    return *this;
}

WorkspaceSubject& WorkspaceSubject::modifyFilePreprocessing(EditMode editMode)
{
    // Values held in memory while the file cannot be read stay there in either mode: a working
    // copy would be saved over that file.
    if (!mBound || editMode == mEditMode || heldInMemory())
        return *this;
    if (mEditMode == EditMode::SaveOnRequest) {
        // The values shown go into the file, which then takes them as they change.
        const QVariantMap values = mBound->values();
        QByteArray stamp;
        const bool saved = writeStaged(values, mFilePath, Save, nullptr, &stamp);
        writeUnwrittenAfter(saved);
        if (!saved) {
            warn(QStringLiteral("WorkspaceSubject::modifyFilePreprocessing //failed to copy file from temp folder"));
            return *this;
        }
        // The working copy goes; the values stay, and the file holds them.
        removeWorkingCopy(mWorkingPath);
        mEditMode = editMode;
        mWorkingPath = mFilePath;
        mBound = makeStore(mFilePath, values, {values, stamp, {}}, IniStore::OutsideChanges::Merged);
        return *this;
    }
    // The working copy starts with the values shown, also those the file could not take;
    // those stay pending for the file, as when the workspace is let go.
    const bool written = writeBoundNow();
    writeUnwrittenAfter(written);
    const QVariantMap shown = mBound->values();
    if (!written)
        mWrites.keepUnwritten(std::move(mBound));
    mBound.reset();
    mEditMode = editMode;
    mWorkingPath = mFilePath;
    bindWorkingCopy(shown, "modifyFilePreprocessing");
    return *this;
}

WorkspaceSubject& WorkspaceSubject::modifyWorkspacePreprocessing(EditMode editMode)
{
    if (workspaceInfoIsEmpty("modifyWorkspacePreprocessing"))
        return *this;
    return modifyFilePreprocessing(editMode);
}

bool WorkspaceSubject::saveBound()
{
    const bool flushed = writeBoundNow();
    if (mEditMode == EditMode::SaveAsYouGo) {
        writeUnwrittenAfter(flushed);
        return flushed;
    }
    // What the window shows, whether or not the working copy could take it.
    const bool saved = writeStaged(mBound->values(), mFilePath, Save);
    if (!saved)
        warn(QStringLiteral("WorkspaceSubject::saveFile //failed to copy file from temp folder"));
    writeUnwrittenAfter(saved);
    return saved;
}

WorkspaceSubject& WorkspaceSubject::saveFile()
{
    if (mBound)
        saveBound();
    return *this;
}

WorkspaceSubject& WorkspaceSubject::saveWorkspace()
{
    if (workspaceInfoIsEmpty("saveWorkspace"))
        return *this;
    return saveFile();
}

WorkspaceSubject& WorkspaceSubject::clearFile()
{
    if (!mBound)
        return *this;
    // The header stays; every other value goes, and the file takes that at once.
    mBound->replaceValues({{kDeviceNameKey, mBound->value(kDeviceNameKey).toString()},
                           {kCreateUserKey, mBound->value(kCreateUserKey).toString()},
                           {kCreateDateKey, mBound->value(kCreateDateKey).toString()}});
    return saveFile();
}

WorkspaceSubject& WorkspaceSubject::clearWorkspace()
{
    if (workspaceInfoIsEmpty("clearWorkspace"))
        return *this;
    return clearFile();
}

bool WorkspaceSubject::fileSaveAs(const QString& targetPath)
{
    if (!mBound)
        return false;
    if (mEditMode == EditMode::SaveAsYouGo)
        writeUnwrittenAfter(writeBoundNow());
    if (targetPath.isEmpty()) {
        warn(QStringLiteral("WorkspaceSubject::fileSaveAs //file is empty"));
        return false;
    }
    // Saving the bound workspace under its own name is a plain save.
    if (FilePaths::same(targetPath, mFilePath))
        return saveBound();
    if (!writeStaged(mBound->values(), targetPath, RenewHeader)) {
        warn(QStringLiteral("WorkspaceSubject::fileSaveAs //failed to copy file to target folder"));
        return false;
    }
    return true;
}

bool WorkspaceSubject::workspaceSaveAs(const QString& name)
{
    if (workspaceInfoIsEmpty("workspaceSaveAs") || nameIsInvalid("workspaceSaveAs", name))
        return false;
    return fileSaveAs(workspacePath(name));
}

WorkspaceSubject& WorkspaceSubject::removeFile(const QString& path)
{
    if (path.isEmpty()) {
        warn(QStringLiteral("WorkspaceSubject::removeFile //file is empty"));
        return *this;
    }
    // Values its file has not taken, and writes handed over or under way, go first, so that
    // no later write brings the file back.
    mWrites.takeBackAndWait(path, settleDeadline());
    mWrites.forgetUnwritten(path);
    if (QFileInfo::exists(path))
        QFile::remove(path);
    const auto kept = mKept.find(FilePaths::absolute(path));
    if (kept != mKept.end()) {
        const QString copy = kept->second->path();
        mKept.erase(kept);
        removeWorkingCopy(copy);
    }
    return *this;
}

WorkspaceSubject& WorkspaceSubject::removeWorkspace(const QString& name)
{
    if (workspaceInfoIsEmpty("removeWorkspace") || nameIsInvalid("removeWorkspace", name))
        return *this;
    return removeFile(workspacePath(name));
}

bool WorkspaceSubject::exportWorkspace(const QString& targetPath, const QString& name, QString* why)
{
    if (workspaceInfoIsEmpty("exportWorkspace") || nameIsInvalid("exportWorkspace", name))
        return false;
    if (targetPath.isEmpty()) {
        warn(QStringLiteral("WorkspaceSubject::exportWorkspace //file is empty"));
        return false;
    }
    QString reason;
    const auto failed = [&reason, why] {
        warn(QStringLiteral("WorkspaceSubject::exportWorkspace //failed to copy file to target folder: ") + reason);
        if (why)
            *why = reason;
        return false;
    };
    if (name.isEmpty() || name == QFileInfo(mFilePath).completeBaseName()) {
        // The bound workspace with its unsaved edits.
        if (!mBound)
            return false;
        if (!writeStaged(mBound->values(), targetPath, RenewHeader | AddChecksum, &reason))
            return failed();
        return true;
    }
    // The bound workspace's edits reach its file first (SaveAsYouGo).
    if (mBound && mEditMode == EditMode::SaveAsYouGo)
        writeUnwrittenAfter(writeBoundNow());
    if (!writeStagedFile(workspacePath(name), targetPath, RenewHeader | AddChecksum, &reason))
        return failed();
    return true;
}

QByteArray WorkspaceSubject::checksumText(const QString& path)
{
    return WorkspaceChecksum::textOfFile(path);
}

QString WorkspaceSubject::checksum(const QString& path)
{
    return WorkspaceChecksum::ofFile(path);
}

namespace {

// The values of a file the user chose, read off the calling thread within a bound (a file
// on a share that has stopped answering holds whatever reads it until the share answers),
// then taken as the settings take a file. False when it could not be read whole (logged,
// unless nothing is there); parsed tells whether the settings took it without an error.
bool readChosenFile(const char* caller, const QString& path, QVariantMap* values, bool* parsed)
{
    values->clear();
    *parsed = false;
    const FolderAnswer::FileRead read = FolderAnswer::readFile(path, IniText::MaxFileBytes, FolderAnswer::ReadBound);
    QString why;
    switch (read.status) {
    case FolderAnswer::FileRead::Whole:
        *parsed = IniText::readText(read.bytes, values);
        return true;
    case FolderAnswer::FileRead::NoAnswer:
        why = QStringLiteral("did not answer within %1 ms").arg(FolderAnswer::ReadBound.count());
        break;
    case FolderAnswer::FileRead::TooLarge:
        why = QStringLiteral("is larger than %1 bytes").arg(IniText::MaxFileBytes);
        break;
    case FolderAnswer::FileRead::Unreadable:
        why = QStringLiteral("cannot be read: ") + read.error;
        break;
    case FolderAnswer::FileRead::NotFile:
        // Missing: the caller says it failed. Something else there is told why.
        if (read.error.isEmpty())
            return false;
        why = QStringLiteral("cannot be read: ") + read.error;
        break;
    }
    warn(QStringLiteral("WorkspaceSubject::%1 //%2 %3").arg(QLatin1String(caller), native(path), why));
    return false;
}

} // namespace

bool WorkspaceSubject::verifyChecksum(const QString& path) const
{
    QVariantMap values;
    bool parsed = false;
    if (!readChosenFile("verifyChecksum", path, &values, &parsed))
        return false;
    if (values.value(kDeviceNameKey).toString() != deviceName())
        return false;
    return WorkspaceChecksum::matches(values);
}

bool WorkspaceSubject::importWorkspace(const QString& sourcePath, const QString& name)
{
    if (workspaceInfoIsEmpty("importWorkspace"))
        return false;
    if (sourcePath.isEmpty() || name.isEmpty()) {
        warn(QStringLiteral("WorkspaceSubject::importWorkspace //file or workspaceName is empty"));
        return false;
    }
    if (nameIsInvalid("importWorkspace", name))
        return false;
    // Values a workspace let go could not write to its file belong to it (writeStagedFile);
    // any other file is read off this thread, within a bound, before it is copied.
    bool copied = false;
    if (mWrites.hasUnwritten(sourcePath)) {
        copied = writeStagedFile(sourcePath, workspacePath(name), DropChecksum);
    } else {
        QVariantMap values;
        bool parsed = false;
        copied = readChosenFile("importWorkspace", sourcePath, &values, &parsed) && parsed &&
                 writeStaged(values, workspacePath(name), DropChecksum);
    }
    if (!copied) {
        warn(QStringLiteral("WorkspaceSubject::importWorkspace //failed to copy file to target folder"));
        return false;
    }
    return true;
}
