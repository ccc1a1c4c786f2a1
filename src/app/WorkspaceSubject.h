#pragma once

#include "app/IniFileWriter.h"
#include "app/IniStore.h"
#include "app/IniWrites.h"
#include "app/WorkingCopyFolder.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <chrono>
#include <map>
#include <memory>
#include <optional>

class WorkspaceObserver;

// The workspace store: bound to one device mode (model, folder, file prefix) and, within
// it, to at most one open workspace ini file. The values of the bound workspace are held in
// memory (IniValues), read from its file when it is opened (a file changed from outside
// meanwhile is read again on the writer's thread before the next write and merged with what
// changed here; one that cannot be read is neither opened nor written over); its observers
// read and change them there, and a value set to what is held changes nothing and writes nothing. In
// the edit mode SaveAsYouGo they are written to the file itself as they change, in
// SaveOnRequest to a private temporary copy, and the file when the user saves. Every file
// of the store is written on one thread of its own (IniFileWriter), one write of a file at a
// time. A change never waits on the disk: the writes of a burst of changes are gathered into
// one, handed to that thread a short while after the burst's first change. Everything else
// (opening another workspace or mode, a save, "Save as", an export, an import, an
// overwrite, a switch of the edit mode, the end of the run) is handed to it at once, after
// the write under way to the same file and in place of values waiting there, and waited for:
// each wait within a bound of its own, 30 s unless set otherwise (an operation that writes
// several files, opening another workspace say, may wait that long for each; settle waits
// within one such deadline for all; the end of the run within its one deadline once that has
// begun). Files are always replaced whole, by a copy written beside them whose every write
// and flush was checked (VerifiedFile; the text is made and checked in memory first, IniText): a failed write, a
// nearly full disk's included, leaves the previous file intact, byte for byte. A workspace whose changes cannot be
// stored in its file (a folder or file that cannot be written, a full disk) is reported once through workspaceNotSaved
// (until a write of its file succeeds);
// its values stay in memory, also once another workspace is opened (opened again, it shows them), and are written by
// the next write that succeeds, at the latest when the run ends. With SaveOnRequest the values the window shows are
// what a save, a save as or an export writes; a temporary copy that cannot be made or written is reported
// (workingCopyNotMade) and the values stay in memory. Edits a save of failed go when another workspace is opened, as
// every edit not saved does, and that is reported (workspaceChangesLost). Opening the bound workspace again keeps its
// working values, and a working copy left for a workspace of another mode (the device switched modes) is taken up again
// when that workspace is opened again. One process-wide instance, built before main; used from the GUI thread only.
class WorkspaceSubject : public QObject
{
    Q_OBJECT

public:
    // How the bound workspace's changes reach its file. The numbers are those the windows
    // have always passed.
    enum class EditMode
    {
        // Every change is written to the workspace's file itself, a burst of them at once.
        SaveAsYouGo = 0,
        // Changes go to a private working copy; the file takes them when the user saves.
        SaveOnRequest = 1
    };

    static WorkspaceSubject& instance();
    ~WorkspaceSubject() override;

    // How long one wait for the writes of a file lasts before they are given up: WaitBoundMs
    // unless set otherwise (a program whose disks may answer later, or that must hear sooner
    // of one that holds its writes). Once the end of the run has begun, every wait ends by its
    // one deadline instead (EndOfRun).
    static constexpr int WaitBoundMs = 30000;
    std::chrono::milliseconds waitBound() const;
    WorkspaceSubject& setWaitBound(std::chrono::milliseconds bound);

    WorkspaceSubject& setWorkspaceInfo(const QString& model, const QString& rootFolder, const QString& filePrefix);
    WorkspaceSubject& addObserver(WorkspaceObserver* observer);
    WorkspaceSubject& addObservers(const QList<WorkspaceObserver*>& observers);
    // Empties the list without touching the observers. An observer off the list neither
    // saves nor loads (loads give 0), whatever workspace the store binds, until it is added
    // again: a page switch that clears the list leaves the other pages' widgets and dialogs
    // out of the workspace it binds.
    WorkspaceSubject& clearObservers();
    // Takes observer out of the list without touching it, so that an observer on its way
    // out can call it from its destructor; later loads no longer reach it, and it no longer
    // saves.
    WorkspaceSubject& removeObserver(WorkspaceObserver* observer);
    // Takes each observer out of the list and away from the store: until it is added again
    // it neither saves nor loads (loads give 0), whatever workspace the store binds
    // meanwhile. For a window whose page owns no workspace while another page is shown.
    WorkspaceSubject& detachObservers(const QList<WorkspaceObserver*>& observers);
    // Whether observer is on the list, and so bound to the workspace the store binds.
    bool hasObserver(const WorkspaceObserver* observer) const;

    // Names of the current mode's workspaces, oldest first by "CreateDate".
    QStringList listWorkspaces() const;

    // A new empty workspace file, not opened. A name that already has a file is refused (the
    // user confirms overwriting it through overwriteWorkspace).
    WorkspaceSubject& createWorkspace(const QString& name);
    // A new empty workspace in place of the file of that name, which the user confirmed
    // overwriting; not opened. True when it was written; a file that cannot be replaced
    // (its own permissions or its folder's refuse the user's write, the disk is full) is
    // left as it was.
    bool overwriteWorkspace(const QString& name);
    WorkspaceSubject& modifyWorkspace(const QString& name, EditMode editMode);
    // Opens the workspace of that name as modifyWorkspace does, for a page that has that one
    // workspace and no list to choose another from. One whose file is there but cannot be read
    // (told as modifyWorkspace tells it) is bound all the same, with values held in memory only
    // that start as a new workspace's: written nowhere, neither over its file nor into the
    // workspace bound before, which is let go as opening another lets it go; nothing of it is
    // saved, whatever the edit mode. Opened again, its file is read again: once it can be read
    // it is opened as usual; while it cannot, the values held stay.
    WorkspaceSubject& modifyWorkspaceOrHoldInMemory(const QString& name, EditMode editMode);
    WorkspaceSubject& modifyWorkspacePreprocessing(EditMode editMode);
    WorkspaceSubject& saveWorkspace();
    // A copy of the bound workspace, with its unsaved edits, under that name; true when the
    // copy was written (a failure leaves any file of that name as it was).
    bool workspaceSaveAs(const QString& name);
    WorkspaceSubject& removeWorkspace(const QString& name);
    WorkspaceSubject& clearWorkspace();
    // Export and import answer whether the file was written; a failure leaves the target
    // as it was. An export that failed to write gives the reason in why, when given.
    bool exportWorkspace(const QString& targetPath, const QString& name, QString* why = nullptr);
    bool verifyChecksum(const QString& path) const;
    bool importWorkspace(const QString& sourcePath, const QString& name);

    // Lower-level operations on paths.
    WorkspaceSubject& createFile(const QString& path, const QString& deviceName);
    WorkspaceSubject& modifyFile(const QString& path, EditMode editMode);
    WorkspaceSubject& modifyFilePreprocessing(EditMode editMode);
    WorkspaceSubject& saveFile();
    bool fileSaveAs(const QString& targetPath);
    WorkspaceSubject& clearFile();
    WorkspaceSubject& removeFile(const QString& path);

    // Removes the private folders left in the temporary folder by runs that have ended
    // without removing them (killed, crashed); each folder names the run that made it. The
    // scratch files such runs left in the workspace folders go too (ScratchFiles; those
    // beside an export go when the next export is written there).
    static void removeAbandonedCopies();

    // Makes at once the writes that the changes so far call for and waits for the writes
    // under way: once it returns, the bound workspace's file (SaveAsYouGo) or temporary copy
    // (SaveOnRequest), and every file a workspace let go could not write, holds what the store
    // holds, or its failure has been told. Waits for the disk, so never while a control moves;
    // every wait ends within one deadline of waitBound() (that of the end of the run once that
    // has begun). False when something could not be written, or the values are held in memory
    // only (SaveOnRequest without a working copy).
    bool settle();
    // The text an export checksum is taken over, and its lower-case SHA-256 digest
    // (WorkspaceChecksum).
    static QByteArray checksumText(const QString& path);
    static QString checksum(const QString& path);

    QString model() const { return mModel; }
    QString rootFolder() const { return mRootFolder; }
    QString filePrefix() const { return mFilePrefix; }
    // The file prefix without its last character, such as "R75_Live".
    QString deviceName() const;
    QString filePath() const { return mFilePath; }
    QString workingPath() const { return mWorkingPath; }
    EditMode editMode() const { return mEditMode; }
    bool isBound() const { return mBound != nullptr; }
    const QList<WorkspaceObserver*>& observers() const { return mObservers; }
    // The path of the workspace of that name in the current mode.
    QString workspacePath(const QString& name) const;

    // The bound workspace's values, by key ("Group/Key"), as its observers read and change
    // them. A missing key, or nothing bound, reads as an invalid value.
    QVariant boundValue(const QString& key) const;
    bool holdsBoundValue(const QString& key) const;
    // Sets key in the bound workspace (nothing while none is bound). A value that changes
    // what is held starts the gathered write of its burst; one set to what is held starts
    // nothing.
    void setBoundValue(const QString& key, const QVariant& value);
    // Removes key and every key below it from the bound workspace, written as a change.
    void removeBoundValue(const QString& key);

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);
    // The workspace at path could not be saved (or made) where it belongs; its values stay
    // in the window and on the device. Emitted once per workspace until one of its saves
    // succeeds.
    void workspaceNotSaved(QString path);
    // With SaveOnRequest no temporary copy could be made in folder (the system's temporary
    // folder): the values of the workspace just opened are held in memory until it is
    // saved.
    void workingCopyNotMade(QString folder);
    // With SaveOnRequest the workspace at path was let go (another workspace opened) after a
    // save of its edits had failed: those edits are gone, as every edit not saved goes.
    void workspaceChangesLost(QString path);
    // The workspace at path was chosen but its file, which is there, could not be read, for
    // the reason why: it was not opened (the workspace bound before stays), and its file is
    // left as it is.
    void workspaceUnreadable(QString path, QString why);

private:
    WorkspaceSubject();
    // The deadline of a wait for the writes of a file: waitBound() from now, or the end of the
    // run's once that has begun.
    QDeadlineTimer settleDeadline() const;
    bool workspaceInfoIsEmpty(const char* operation) const;
    bool nameIsInvalid(const char* operation, const QString& name) const;
    QString temporaryCopyPath();
    // SaveAsYouGo: binds the values of mFilePath, those it could not take when it was let go,
    // or what its file holds (read, with its text, when it was read already).
    void openValues(const std::optional<QVariantMap>& read = std::nullopt, const QByteArray& text = QByteArray());
    // The values of the workspace file at path (none when there is no file); nullopt when it
    // is there but cannot be read, which is logged and told (workspaceUnreadable).
    // With text, the file's text too.
    std::optional<QVariantMap> readWorkspaceFile(const QString& path, QByteArray* text = nullptr);
    // The last writes of the run, as the application object goes.
    static void writeLast();
    // Has writeLast run as the application object goes (once; from makeStore, as every value
    // the store writes at the end is a store's).
    void writeLastWhenTheApplicationEnds();
    // A store of the workspace store's files (IniStore, written through mWrites): the bound
    // workspace's file (Merged), its working copy, or values held in memory only (an empty
    // path). A failure of its writes is told once, until a write of the file succeeds (the
    // record is mWrites'): a workspace's file as not saved, a working copy as not kept. A
    // write of the bound workspace's file that succeeds hands what the workspaces let go could
    // not write over from the event loop.
    std::unique_ptr<IniStore> makeStore(const QString& path, const QVariantMap& values, const IniStore::Known& known,
                                        IniStore::OutsideChanges outside);
    void closeValues();
    void announceAndLoad();
    // The bound workspace's values written at once: after the write under way, waited for within
    // one deadline (within, else settleDeadline); false when it failed or was given up. Values
    // held in memory by design count as written. With SaveAsYouGo it always goes to the writer,
    // which looks whether the file was changed from outside (this thread never looks at it) and
    // writes only when something changed here or there.
    bool writeBoundNow(std::optional<QDeadlineTimer> within = std::nullopt);
    // Removes a working copy made in the private folder, once the writes of it have ended, by
    // that folder's rules (WorkingCopyFolder::removeCopy: by its name, never through a link);
    // nothing for an empty path or the workspace's own file.
    void removeWorkingCopy(const QString& copy);
    // After a write made at once: where it succeeded there is room again, and what the
    // workspaces let go could not write is written now too, waited for within (settleDeadline
    // when none is given).
    void writeUnwrittenAfter(bool saved, std::optional<QDeadlineTimer> within = std::nullopt);
    // Tells that a save of the workspace at path failed (the log, workspaceNotSaved); the
    // callers tell a failure once, until a write of the file succeeds, as the record of the
    // file's results says (IniWrites::recordFailure).
    void tellNotSaved(const QString& path);
    // Tells that a write of the working copy failed, for the reason why (workingCopyNotMade).
    void tellCopyNotWritten(const QString& why);
    // The workspace at path is let go with edits the user could not save (SaveOnRequest).
    void noteLost(const QString& path);
    // Binds a workspace whose file could not be made: its values live in memory
    // (SaveAsYouGo) or in a fresh working copy (SaveOnRequest) until a save succeeds.
    void bindUnwritten(const QString& path, EditMode editMode);
    // Whether the bound workspace's values are held in memory only because its file cannot be
    // read (modifyWorkspaceOrHoldInMemory): never bound to its file, as SaveAsYouGo with no
    // file to write.
    bool heldInMemory() const;
    // Binds the workspace at path with values held in memory only, or keeps those held for it.
    void holdInMemory(const QString& path);
    // Lets the bound workspace go and binds path in editMode; true when values kept for it
    // (a working copy left for another mode) were taken up and bound, false when the caller
    // is to bind its values.
    bool bindPath(const QString& path, EditMode editMode);
    // The bound workspace opened again in the same edit mode: it keeps its working values,
    // saved or not, and the observers load them again. False when path is not the bound
    // workspace or the mode differs.
    bool reopenBound(const QString& path, EditMode editMode);
    // Lets go of the bound workspace before path is bound. A working copy (SaveOnRequest) is
    // kept when path lies in another folder: another mode's page is shown, not another
    // workspace chosen.
    void releaseBound(const QString& path);
    // Takes up the working copy kept for path, bound in editMode. True when that bound the
    // workspace: with SaveOnRequest the copy itself; with SaveAsYouGo its values, held in
    // memory, where its file could not take them. False when no copy was kept for path, or
    // with SaveAsYouGo its values are now in the file: the caller binds the file.
    bool bindKeptCopy(const QString& path, EditMode editMode);
    // SaveOnRequest: the values in memory, with a working copy of them in the private
    // temporary folder, or in memory only where no copy can be made there (and the user is
    // told).
    void bindWorkingCopy(const QVariantMap& values, const char* operation);
    bool saveBound();

    enum StageStep
    {
        RenewHeader = 0x1,
        AddChecksum = 0x2,
        DropChecksum = 0x4,
        // A save of the workspace at target: a failure is recorded as its file's, and told once
        // until a write of the file succeeds.
        Save = 0x8
    };
    // Replaces target whole with values after the steps, at once: through the writer, after the
    // write under way there, and waited for (settleDeadline); made and checked in memory and
    // staged beside the target (VerifiedFile), so it is written wherever the user may write the
    // target's folder and, where it exists, the target itself (a target that may not be
    // written is refused and left as it is). With Save a failure is recorded as one of the
    // workspace's saves, and told once. why, when given, takes the reason of a failed write;
    // stamp that of the file written.
    bool writeStaged(const QVariantMap& values, const QString& target, int steps, QString* why = nullptr,
                     QByteArray* stamp = nullptr);
    // The same with the values of a file; false when there is no such file.
    bool writeStagedFile(const QString& source, const QString& target, int steps, QString* why = nullptr);

    QList<WorkspaceObserver*> mObservers;
    QString mFilePath;
    QString mWorkingPath;
    QString mRootFolder;
    QString mFilePrefix;
    QString mModel;
    EditMode mEditMode = EditMode::SaveAsYouGo;
    std::chrono::milliseconds mWaitBound{WaitBoundMs};

    // Where the working copies (SaveOnRequest) are written.
    WorkingCopyFolder mCopyFolder;
    // Every write of the store's files, and the stores of the workspaces let go that their
    // files could not take.
    IniWrites mWrites;
    // The bound workspace: its values and what the file they go to (the workspace's file with
    // SaveAsYouGo, its working copy with SaveOnRequest, none when held in memory) was last
    // known to hold. None while nothing is bound.
    std::unique_ptr<IniStore> mBound;
    // Working copies (SaveOnRequest) of workspaces of other modes, by absolute file path.
    std::map<QString, std::unique_ptr<IniStore>> mKept;
};
