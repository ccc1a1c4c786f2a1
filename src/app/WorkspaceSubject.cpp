#include "app/WorkspaceSubject.h"

#include "app/AppSettingsSubject.h"
#include "app/FolderOwner.h"
#include "app/IniText.h"
#include "app/ScratchFiles.h"
#include "app/WorkspaceObserver.h"
#include "platform/VerifiedFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtDebug>

#include <algorithm>
#include <sys/stat.h>
#include <utility>

namespace {
const QString kHeaderGroup = QStringLiteral("ConfigFileHeader");
const QString kDeviceNameKey = QStringLiteral("ConfigFileHeader/DeviceName");
const QString kCreateUserKey = QStringLiteral("ConfigFileHeader/CreateUser");
const QString kCreateDateKey = QStringLiteral("ConfigFileHeader/CreateDate");
const QString kChecksumGroup = QStringLiteral("ExportCheckSum");
const QString kChecksumName = QStringLiteral("ExportCheckSum");
const QString kChecksumKey = QStringLiteral("ExportCheckSum/ExportCheckSum");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kSource = QStringLiteral("Workspace");
const QString kPrivateDirPrefix = QStringLiteral("deckhand-workspace-");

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

bool samePath(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

QString fullPath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

bool inSameFolder(const QString& a, const QString& b)
{
    return QFileInfo(a).absolutePath() == QFileInfo(b).absolutePath();
}

// Every value of from, and only those, into to (whose pending writes are left to the
// caller).
void copyValues(QSettings& from, QSettings& to)
{
    to.clear();
    const QStringList keys = from.allKeys();
    for (const QString& key : keys)
        to.setValue(key, from.value(key));
}

// Settings held in memory only: their name lies below /dev/null, which is no folder, so no
// file is ever read or written for them, and each has a name of its own, so that no two
// share their values (settings objects on the same name do).
QSettings* memorySettings()
{
    static quint64 count = 0;
    return new QSettings(QStringLiteral("/dev/null/deckhand-workspace-%1.ini").arg(++count), QSettings::IniFormat);
}

// What tells one version of a file from another: its inode, size and time of change.
QByteArray stampOf(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QByteArray();
    return QByteArray::number(quint64(status.st_ino)) + ' ' + QByteArray::number(qint64(status.st_size)) + ' ' +
           QByteArray::number(qint64(status.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(status.st_mtim.tv_nsec));
}

QVariantMap valuesOf(QSettings& settings)
{
    QVariantMap values;
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        values.insert(key, settings.value(key));
    return values;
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

WorkspaceSubject::WorkspaceSubject()
{
    // The remembered workspace goes into the application settings store, whose identity
    // the settings subject sets up.
    AppSettingsSubject::instance();
}

WorkspaceSubject::~WorkspaceSubject()
{
    // Working copies go with the private folder, their unsaved edits with them; the last
    // writes of edit mode 0 were made as the application object went (writeLast).
    for (const Kept& kept : std::as_const(mKept))
        delete kept.settings;
    mKept.clear();
    qDeleteAll(mUnwritten);
    mUnwritten.clear();
    if (mSettings)
        mSettings->removeEventFilter(this);
    delete mSettings;
    mSettings = nullptr;
}

void WorkspaceSubject::writeLast()
{
    // Edit mode 0 keeps its last edits: a write that failed before gets its last try here
    // (only where something changed since the last write), also for the workspaces let go
    // with values their files had not taken. Nobody listens any more: a failure is not
    // reported. This runs while the application object goes, as the files are written
    // through services that end with it.
    WorkspaceSubject& subject = instance();
    const QMap<QString, QSettings*> unwritten = std::exchange(subject.mUnwritten, {});
    for (auto it = unwritten.cbegin(); it != unwritten.cend(); ++it) {
        if (subject.writeStaged(*it.value(), it.key(), 0))
            delete it.value();
        else
            subject.mUnwritten.insert(it.key(), it.value());
    }
    if (subject.mSettings && subject.mEditMode == 0)
        subject.flushWorkingFile();
}

void WorkspaceSubject::writeLastWhenTheApplicationEnds()
{
    static bool registered = false;
    if (registered || !QCoreApplication::instance())
        return;
    qAddPostRoutine(writeLast);
    registered = true;
}

void WorkspaceSubject::openSettings()
{
    if (mEditMode != 0) {
        mSettings = new QSettings(mWorkingPath, QSettings::IniFormat);
        mSettings->installEventFilter(this);
        return;
    }
    // The values are held here and written to the file whole (writeStaged) whenever they
    // change; values a file could not take when it was let go come back with it.
    writeLastWhenTheApplicationEnds();
    if (QSettings* unwritten = mUnwritten.take(fullPath(mFilePath))) {
        mSettings = unwritten;
        mStoredValues.reset();
    } else {
        mSettings = memorySettings();
        if (QFileInfo(mFilePath).isFile()) {
            mStoredStamp = stampOf(mFilePath);
            QSettings file(mFilePath, QSettings::IniFormat);
            copyValues(file, *mSettings);
            mStoredValues = valuesOf(*mSettings);
        } else {
            mStoredValues.reset();
        }
    }
    mSettings->installEventFilter(this);
}

void WorkspaceSubject::closeSettings()
{
    if (!mSettings)
        return;
    // With edit mode 0 values the file cannot take now stay with their settings, which are
    // kept: the workspace shows them when it is opened again, and the next write that
    // succeeds stores them. With edit mode 1 the edits that were not saved are dropped with
    // the copy, as always; that is told where the user tried to save them.
    if (mEditMode == 0) {
        const bool written = flushWorkingFile();
        noteSaved(mFilePath, written);
        if (!written) {
            mSettings->removeEventFilter(this);
            keepUnwritten(mFilePath, mSettings);
            mSettings = nullptr;
            return;
        }
    } else if (mNotSaved.contains(fullPath(mFilePath))) {
        noteLost(mFilePath);
    }
    delete mSettings;
    mSettings = nullptr;
    if (mEditMode == 1 && !mWorkingPath.isEmpty() && mWorkingPath != mFilePath)
        QFile::remove(mWorkingPath);
}

bool WorkspaceSubject::flushWorkingFile()
{
    if (!mSettings || inMemory())
        return true;
    if (mEditMode == 0) {
        // Ends the settings' pending state, so that the next change asks for a write again.
        mSettings->sync();
        takeUpFileChanges();
        const QVariantMap values = valuesOf(*mSettings);
        if (mStoredValues && *mStoredValues == values)
            return true;
        if (!writeStaged(*mSettings, mFilePath, 0))
            return false;
        mStoredValues = values;
        mStoredStamp = stampOf(mFilePath);
        return true;
    }
    mSettings->sync();
    return writePending(mWorkingPath);
}

void WorkspaceSubject::takeUpFileChanges()
{
    if (!mStoredValues)
        return;
    const QByteArray stamp = stampOf(mFilePath);
    if (stamp.isEmpty() || stamp == mStoredStamp)
        return;
    // The file was replaced meanwhile (by another program, or a test): its values count, with
    // the changes made here since it was last read or written on top, as a settings object
    // on the file would take them.
    QVariantMap merged;
    {
        QSettings file(mFilePath, QSettings::IniFormat);
        merged = valuesOf(file);
    }
    const QVariantMap fileValues = merged;
    const QVariantMap current = valuesOf(*mSettings);
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        const auto before = mStoredValues->constFind(it.key());
        if (before == mStoredValues->cend() || before.value() != it.value())
            merged.insert(it.key(), it.value());
    }
    for (auto it = mStoredValues->cbegin(); it != mStoredValues->cend(); ++it)
        if (!current.contains(it.key()))
            merged.remove(it.key());
    mSettings->clear();
    for (auto it = merged.cbegin(); it != merged.cend(); ++it)
        mSettings->setValue(it.key(), it.value());
    mSettings->sync();
    mStoredValues = fileValues;
    mStoredStamp = stamp;
}

bool WorkspaceSubject::writePending(const QString& path)
{
    // A folder that could not be made before may be possible now.
    if (!QFileInfo::exists(path))
        QDir().mkpath(QFileInfo(path).absolutePath());
    // The status of a settings object keeps its first error; a fresh one on the same file
    // shares the pending values of every other and tells whether they are written now.
    QSettings check(path, QSettings::IniFormat);
    check.sync();
    return check.status() == QSettings::NoError;
}

void WorkspaceSubject::keepUnwritten(const QString& path, QSettings* settings)
{
    writeLastWhenTheApplicationEnds();
    // An older one on the same file held older values.
    delete mUnwritten.value(fullPath(path));
    mUnwritten.insert(fullPath(path), settings);
}

void WorkspaceSubject::writeUnwritten()
{
    const QStringList paths = mUnwritten.keys();
    for (const QString& path : paths) {
        QSettings* settings = mUnwritten.take(path);
        if (!settings)
            continue;
        if (!writeStaged(*settings, path, 0)) {
            mUnwritten.insert(path, settings);
            continue;
        }
        mNotSaved.remove(path);
        delete settings;
    }
}

void WorkspaceSubject::noteSaved(const QString& path, bool saved)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (saved) {
        mNotSaved.remove(absolute);
        // There is room again: what the workspaces let go could not write goes now too.
        writeUnwritten();
        return;
    }
    if (mNotSaved.contains(absolute))
        return;
    mNotSaved.insert(absolute);
    warn(QStringLiteral("WorkspaceSubject //cannot save %1").arg(QDir::toNativeSeparators(absolute)));
    emit workspaceNotSaved(absolute);
}

void WorkspaceSubject::noteLost(const QString& path)
{
    const QString absolute = fullPath(path);
    mNotSaved.remove(absolute);
    warn(QStringLiteral("WorkspaceSubject //changes lost %1").arg(QDir::toNativeSeparators(absolute)));
    emit workspaceChangesLost(absolute);
}

bool WorkspaceSubject::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mSettings && mSettings && event->type() == QEvent::UpdateRequest) {
        // A write that fails keeps its values pending in the settings: the next write that
        // succeeds writes them too. A working copy that cannot be written costs nothing, as
        // saves write the values the settings hold.
        const bool flushed = flushWorkingFile();
        if (mEditMode == 0)
            noteSaved(mFilePath, flushed);
        return true;
    }
    return QObject::eventFilter(watched, event);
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
    FolderOwner::removeEnded(kPrivateDirPrefix);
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
    if (!mPrivateDir) {
        mPrivateDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + kPrivateDirPrefix +
                                                      QStringLiteral("XXXXXX"));
        if (mPrivateDir->isValid()) {
            QFile::setPermissions(mPrivateDir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            FolderOwner::mark(mPrivateDir->path());
        }
    }
    if (!mPrivateDir->isValid()) {
        mPrivateDir.reset();
        return QString();
    }
    // A copy kept for a workspace of another mode keeps its file.
    const QString name = QFileInfo(mFilePath).fileName();
    QString path = mPrivateDir->filePath(name);
    const auto taken = [this](const QString& candidate) {
        for (const Kept& kept : std::as_const(mKept))
            if (kept.workingPath == candidate)
                return true;
        return false;
    };
    for (int n = 2; taken(path); ++n)
        path = mPrivateDir->filePath(QStringLiteral("%1-%2").arg(n).arg(name));
    return path;
}

bool WorkspaceSubject::writeStaged(QSettings& source, const QString& target, int steps)
{
    const QFileInfo info(target);
    QDir().mkpath(info.absolutePath());
    // What runs killed while writing there left goes first.
    ScratchFiles::removeEndedIn(info.absolutePath());
    // The values go into the file as the settings write them, made in memory and checked
    // (IniText), through a copy that is checked on the disk and read back.
    QVariantMap meant;
    {
        const std::unique_ptr<QSettings> staged(memorySettings());
        copyValues(source, *staged);
        if (steps & DropChecksum)
            staged->remove(kChecksumGroup);
        if (steps & RenewHeader) {
            staged->setValue(kCreateUserKey, currentUser());
            staged->setValue(kCreateDateKey, now());
        }
        if (steps & AddChecksum)
            staged->setValue(kChecksumKey, digestOf(checksumTextOf(*staged)));
        meant = valuesOf(*staged);
    }
    QByteArray text;
    if (!IniText::make(meant, &text))
        return false;
    const auto readsBack = [&meant](const QString& copy) {
        QVariantMap read;
        return IniText::readFile(copy, &read) && IniText::same(meant, read);
    };
    if (!VerifiedFile::replace(target, text, nullptr, readsBack))
        return false;
    // Values a workspace let go could not write to target are replaced by what it holds
    // now: they are not written over it later.
    delete mUnwritten.take(fullPath(target));
    return true;
}

bool WorkspaceSubject::writeStagedFile(const QString& source, const QString& target, int steps)
{
    // Values a workspace let go could not write to its file belong to it.
    if (QSettings* unwritten = mUnwritten.value(fullPath(source)))
        return writeStaged(*unwritten, target, steps);
    if (!QFileInfo(source).isFile())
        return false;
    QSettings settings(source, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    return writeStaged(settings, target, steps);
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
    observer->mSettingsSlot = &mSettings;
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
            observer->mSettingsSlot = nullptr;
    }
    return *this;
}

bool WorkspaceSubject::hasObserver(const WorkspaceObserver* observer) const
{
    return observer && mObservers.contains(const_cast<WorkspaceObserver*>(observer));
}

QStringList WorkspaceSubject::listWorkspaces() const
{
    const QFileInfoList files =
        QDir(mRootFolder)
            .entryInfoList({mFilePrefix + QStringLiteral("*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    struct Entry
    {
        QDateTime created;
        QString name;
    };
    QList<Entry> entries;
    for (const QFileInfo& file : files) {
        const QSettings settings(file.filePath(), QSettings::IniFormat);
        QDateTime created = QDateTime::fromString(settings.value(kCreateDateKey).toString(), kDateFormat);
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
    const std::unique_ptr<QSettings> blank(memorySettings());
    blank->setValue(kDeviceNameKey, deviceName);
    blank->setValue(kCreateUserKey, currentUser());
    blank->setValue(kCreateDateKey, now());
    const bool written = writeStaged(*blank, path, 0);
    // The bound workspace of that name starts over with the new file's values.
    if (written && mSettings && mEditMode == 0 && fullPath(path) == fullPath(mFilePath)) {
        copyValues(*blank, *mSettings);
        mStoredValues = valuesOf(*mSettings);
        mStoredStamp = stampOf(path);
    }
    noteSaved(path, written && QFileInfo(path).isFile());
    return *this;
}

WorkspaceSubject& WorkspaceSubject::createWorkspace(const QString& name, bool replace)
{
    if (workspaceInfoIsEmpty("createWorkspace") || nameIsInvalid("createWorkspace", name))
        return *this;
    const QString path = workspacePath(name);
    if (!replace && QFileInfo::exists(path)) {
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
    QSettings blank(QString(), QSettings::IniFormat);
    blank.setValue(kDeviceNameKey, deviceName());
    if (!writeStaged(blank, path, RenewHeader)) {
        warn(QStringLiteral("WorkspaceSubject::overwriteWorkspace //failed to copy file to target folder"));
        return false;
    }
    noteSaved(path, true);
    return true;
}

WorkspaceSubject& WorkspaceSubject::modifyWorkspace(const QString& name, int editMode)
{
    if (workspaceInfoIsEmpty("modifyWorkspace") || nameIsInvalid("modifyWorkspace", name))
        return *this;
    // Values already stored are not written again: every write replaces the file and waits
    // for the disk.
    const auto store = [](QSettings& settings, const QString& key, const QString& value) {
        if (!settings.contains(key) || settings.value(key).toString() != value)
            settings.setValue(key, value);
    };
    const QString path = workspacePath(name);
    bool written = true;
    {
        // The values the program holds for the file: the bound workspace's, those the file
        // could not take when it was let go, or the file's.
        const bool bound = mSettings && mEditMode == 0 && fullPath(path) == fullPath(mFilePath);
        std::unique_ptr<QSettings> read;
        QSettings* values = bound ? mSettings : mUnwritten.value(fullPath(path));
        if (!values) {
            read.reset(memorySettings());
            if (QFileInfo(path).isFile()) {
                QSettings file(path, QSettings::IniFormat);
                copyValues(file, *read);
            }
            values = read.get();
        }
        if (!QFileInfo(path).isFile() || values->value(kDeviceNameKey).toString() != deviceName()) {
            store(*values, kDeviceNameKey, deviceName());
            written = bound ? flushWorkingFile() : writeStaged(*values, path, 0);
        }
    }
    // A workspace whose file cannot be made is shown all the same, from memory, and the
    // user is told; its name is not remembered, as there is no file to find it by.
    if (!QFileInfo(path).isFile()) {
        bindUnwritten(path, editMode);
        return *this;
    }
    {
        QSettings settings;
        store(settings, mModel + QLatin1Char('/') + mFilePrefix + QStringLiteral("Workspace"), name);
    }
    modifyFile(path, editMode);
    if (!written)
        noteSaved(path, false);
    return *this;
}

void WorkspaceSubject::bindUnwritten(const QString& path, int editMode)
{
    if (reopenBound(path, editMode)) {
        noteSaved(path, false);
        return;
    }
    releaseBound(path);
    mFilePath = path;
    mEditMode = editMode;
    mWorkingPath = path;
    if (!takeKept(path, editMode)) {
        if (mEditMode == 1) {
            // The copy starts as the file would have: with its device name only.
            QSettings blank(QString(), QSettings::IniFormat);
            blank.setValue(kDeviceNameKey, deviceName());
            bindWorkingCopy(blank, "modifyFile");
        } else {
            openSettings();
            mSettings->setValue(kDeviceNameKey, deviceName());
        }
    }
    announceAndLoad();
    noteSaved(path, false);
}

bool WorkspaceSubject::reopenBound(const QString& path, int editMode)
{
    if (!mSettings || editMode != mEditMode || fullPath(path) != fullPath(mFilePath))
        return false;
    // A write that failed gets another try; a file replaced meanwhile is read again.
    if (mEditMode == 0)
        noteSaved(mFilePath, flushWorkingFile());
    announceAndLoad();
    return true;
}

void WorkspaceSubject::releaseBound(const QString& path)
{
    if (mSettings && mEditMode == 1 && !inSameFolder(path, mFilePath)) {
        mSettings->removeEventFilter(this);
        flushWorkingFile();
        mKept.insert(fullPath(mFilePath), Kept{mSettings, mWorkingPath});
        mSettings = nullptr;
        return;
    }
    closeSettings();
}

bool WorkspaceSubject::takeKept(const QString& path, int editMode)
{
    const auto found = mKept.constFind(fullPath(path));
    if (found == mKept.constEnd())
        return false;
    const Kept kept = found.value();
    mKept.erase(found);
    if (editMode == 1) {
        mSettings = kept.settings;
        mWorkingPath = kept.workingPath;
        mSettings->installEventFilter(this);
        return true;
    }
    // Auto-save was switched on meanwhile: the edits are saved, as switching it on saves
    // those of the bound workspace. Where the file cannot take them, the workspace is
    // bound with them pending, to be stored by the next write that succeeds.
    const bool saved = writeStaged(*kept.settings, path, 0);
    if (!saved) {
        openSettings();
        copyValues(*kept.settings, *mSettings);
    }
    delete kept.settings;
    if (!kept.workingPath.isEmpty())
        QFile::remove(kept.workingPath);
    noteSaved(path, saved || flushWorkingFile());
    return !saved;
}

void WorkspaceSubject::bindWorkingCopy(QSettings& source, const char* operation)
{
    const QString copy = temporaryCopyPath();
    if (!copy.isEmpty()) {
        QFile::remove(copy);
        bool made = false;
        {
            QSettings settings(copy, QSettings::IniFormat);
            copyValues(source, settings);
            settings.sync();
            made = settings.status() == QSettings::NoError && QFileInfo(copy).isFile();
        }
        if (made) {
            mWorkingPath = copy;
            openSettings();
            return;
        }
        QFile::remove(copy);
    }
    warn(QStringLiteral("WorkspaceSubject::%1 //failed to copy file to temp folder").arg(QLatin1String(operation)));
    // Held in memory: a settings object without a file writes nothing.
    mWorkingPath.clear();
    mSettings = memorySettings();
    copyValues(source, *mSettings);
    mSettings->installEventFilter(this);
    emit workingCopyNotMade(QDir::toNativeSeparators(QDir::tempPath()));
}

WorkspaceSubject& WorkspaceSubject::modifyFile(const QString& path, int editMode)
{
    if (!QFileInfo::exists(path)) {
        warn(QStringLiteral("WorkspaceSubject::modifyFile //file does not exist"));
        return *this;
    }
    if (reopenBound(path, editMode))
        return *this;
    releaseBound(path);
    mFilePath = path;
    mEditMode = editMode;
    mWorkingPath = path;
    if (!takeKept(path, editMode)) {
        if (mEditMode == 1) {
            // Values the file could not take when it was let go are shown with it.
            QSettings file(path, QSettings::IniFormat);
            QSettings* unwritten = mUnwritten.value(fullPath(path));
            bindWorkingCopy(unwritten ? *unwritten : file, "modifyFile");
        } else {
            openSettings();
        }
    }
    announceAndLoad();
    return *this;
}

WorkspaceSubject& WorkspaceSubject::modifyFilePreprocessing(int editMode)
{
    if (!mSettings || editMode == mEditMode)
        return *this;
    if (mEditMode == 1) {
        // The values shown go into the file, which is then worked on directly.
        flushWorkingFile();
        const bool saved = writeStaged(*mSettings, mFilePath, 0);
        noteSaved(mFilePath, saved);
        if (!saved) {
            warn(QStringLiteral("WorkspaceSubject::modifyFilePreprocessing //failed to copy file from temp folder"));
            return *this;
        }
        closeSettings();
        mEditMode = editMode;
        mWorkingPath = mFilePath;
        openSettings();
        return *this;
    }
    // The working copy starts with the values shown, also those the file could not take;
    // those stay pending for the file, as when the workspace is let go.
    const bool written = flushWorkingFile();
    noteSaved(mFilePath, written);
    std::unique_ptr<QSettings> shown(mSettings);
    shown->removeEventFilter(this);
    mSettings = nullptr;
    mEditMode = editMode;
    mWorkingPath = mFilePath;
    bindWorkingCopy(*shown, "modifyFilePreprocessing");
    if (!written)
        keepUnwritten(mFilePath, shown.release());
    return *this;
}

WorkspaceSubject& WorkspaceSubject::modifyWorkspacePreprocessing(int editMode)
{
    if (workspaceInfoIsEmpty("modifyWorkspacePreprocessing"))
        return *this;
    return modifyFilePreprocessing(editMode);
}

bool WorkspaceSubject::saveBound()
{
    const bool flushed = flushWorkingFile();
    if (mEditMode == 0) {
        noteSaved(mFilePath, flushed);
        return flushed;
    }
    // What the window shows, whether or not the working copy could take it.
    const bool saved = writeStaged(*mSettings, mFilePath, 0);
    if (!saved)
        warn(QStringLiteral("WorkspaceSubject::saveFile //failed to copy file from temp folder"));
    noteSaved(mFilePath, saved);
    return saved;
}

WorkspaceSubject& WorkspaceSubject::saveFile()
{
    if (mSettings)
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
    if (!mSettings)
        return *this;
    const QString device = mSettings->value(kDeviceNameKey).toString();
    const QString user = mSettings->value(kCreateUserKey).toString();
    const QString date = mSettings->value(kCreateDateKey).toString();
    mSettings->clear();
    mSettings->setValue(kDeviceNameKey, device);
    mSettings->setValue(kCreateUserKey, user);
    mSettings->setValue(kCreateDateKey, date);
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
    if (!mSettings)
        return false;
    if (mEditMode == 0)
        noteSaved(mFilePath, flushWorkingFile());
    if (targetPath.isEmpty()) {
        warn(QStringLiteral("WorkspaceSubject::fileSaveAs //file is empty"));
        return false;
    }
    // Saving the bound workspace under its own name is a plain save.
    if (samePath(targetPath, mFilePath))
        return saveBound();
    if (!writeStaged(*mSettings, targetPath, RenewHeader)) {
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
    // Values its file has not taken go first, so that no later write brings the file back.
    delete mUnwritten.take(fullPath(path));
    if (QFileInfo::exists(path))
        QFile::remove(path);
    const auto kept = mKept.constFind(fullPath(path));
    if (kept != mKept.constEnd()) {
        delete kept.value().settings;
        if (!kept.value().workingPath.isEmpty())
            QFile::remove(kept.value().workingPath);
        mKept.erase(kept);
    }
    return *this;
}

WorkspaceSubject& WorkspaceSubject::removeWorkspace(const QString& name)
{
    if (workspaceInfoIsEmpty("removeWorkspace") || nameIsInvalid("removeWorkspace", name))
        return *this;
    return removeFile(workspacePath(name));
}

bool WorkspaceSubject::exportWorkspace(const QString& targetPath, const QString& name)
{
    if (workspaceInfoIsEmpty("exportWorkspace") || nameIsInvalid("exportWorkspace", name))
        return false;
    if (targetPath.isEmpty()) {
        warn(QStringLiteral("WorkspaceSubject::exportWorkspace //file is empty"));
        return false;
    }
    if (name.isEmpty() || name == QFileInfo(mFilePath).completeBaseName()) {
        // The bound workspace with its unsaved edits.
        if (!mSettings)
            return false;
        if (!writeStaged(*mSettings, targetPath, RenewHeader | AddChecksum)) {
            warn(QStringLiteral("WorkspaceSubject::fileSaveAs //failed to copy file to target folder"));
            return false;
        }
        return true;
    }
    // The bound workspace's edits reach its file first (edit mode 0).
    if (mSettings && mEditMode == 0)
        noteSaved(mFilePath, flushWorkingFile());
    if (!writeStagedFile(workspacePath(name), targetPath, RenewHeader | AddChecksum)) {
        warn(QStringLiteral("WorkspaceSubject::exportWorkspace //failed to copy file to target folder"));
        return false;
    }
    return true;
}

QByteArray WorkspaceSubject::checksumText(const QString& path)
{
    QSettings settings(path, QSettings::IniFormat);
    return checksumTextOf(settings);
}

QByteArray WorkspaceSubject::checksumTextOf(QSettings& settings)
{
    QByteArray text;
    // The keys standing directly in the settings' current group, under the given name.
    const auto appendKeys = [&settings, &text](const QString& group) {
        QStringList keys = settings.childKeys();
        std::sort(keys.begin(), keys.end());
        for (const QString& key : std::as_const(keys)) {
            if (key == kChecksumName)
                continue;
            text +=
                (group + QLatin1Char('/') + key + QLatin1Char('=') + settings.value(key).toString() + QLatin1Char('\n'))
                    .toUtf8();
        }
    };
    // Keys outside every group (the ini file's [General] section) count too, so that one
    // added there fails the check; they stand first, under the empty group name, which no
    // real group can have.
    appendKeys(QString());
    QStringList groups = settings.childGroups();
    std::sort(groups.begin(), groups.end());
    for (const QString& group : std::as_const(groups)) {
        settings.beginGroup(group);
        appendKeys(group);
        settings.endGroup();
    }
    return text;
}

QString WorkspaceSubject::checksum(const QString& path)
{
    return digestOf(checksumText(path));
}

QString WorkspaceSubject::digestOf(const QByteArray& checksumText)
{
    return QString::fromLatin1(QCryptographicHash::hash(checksumText, QCryptographicHash::Sha256).toHex());
}

bool WorkspaceSubject::verifyChecksum(const QString& path) const
{
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.value(kDeviceNameKey).toString() != deviceName())
        return false;
    const QVariant stored = settings.value(kChecksumKey);
    return stored.isValid() && stored.toString() == checksum(path);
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
    if (!writeStagedFile(sourcePath, workspacePath(name), DropChecksum)) {
        warn(QStringLiteral("WorkspaceSubject::importWorkspace //failed to copy file to target folder"));
        return false;
    }
    return true;
}
