#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSettings;
class QTemporaryDir;
class WorkspaceObserver;

// The workspace store: bound to one device mode (model, folder, file prefix) and, within
// it, to at most one open workspace ini file. Edit mode 0 works on the file itself, edit
// mode 1 on a private temporary copy that is written back when the user saves.
// Files are always replaced whole: a failed write leaves the previous file intact.
// One process-wide instance, built before main; GUI thread only.
class WorkspaceSubject : public QObject
{
    Q_OBJECT

public:
    static WorkspaceSubject& instance();
    ~WorkspaceSubject() override;

    WorkspaceSubject& setWorkspaceInfo(const QString& model, const QString& rootFolder, const QString& filePrefix);
    WorkspaceSubject& addObserver(WorkspaceObserver* observer);
    WorkspaceSubject& addObservers(const QList<WorkspaceObserver*>& observers);
    WorkspaceSubject& clearObservers();
    // Takes observer out of the list without touching it, so that an observer on its way
    // out can call it from its destructor; later loads no longer reach it.
    WorkspaceSubject& removeObserver(WorkspaceObserver* observer);
    // Takes each observer out of the list and away from the store: until it is added again
    // it neither saves nor loads (loads give 0), whatever workspace the store binds
    // meanwhile. For a window whose page owns no workspace while another page is shown.
    WorkspaceSubject& detachObservers(const QList<WorkspaceObserver*>& observers);

    // Names of the current mode's workspaces, oldest first by "CreateDate".
    QStringList listWorkspaces() const;

    WorkspaceSubject& createWorkspace(const QString& name);
    WorkspaceSubject& modifyWorkspace(const QString& name, int editMode);
    WorkspaceSubject& modifyWorkspacePreprocessing(int editMode);
    WorkspaceSubject& saveWorkspace();
    WorkspaceSubject& workspaceSaveAs(const QString& name);
    WorkspaceSubject& removeWorkspace(const QString& name);
    WorkspaceSubject& clearWorkspace();
    WorkspaceSubject& exportWorkspace(const QString& targetPath, const QString& name);
    bool verifyChecksum(const QString& path) const;
    WorkspaceSubject& importWorkspace(const QString& sourcePath, const QString& name);

    // Lower-level operations on paths.
    WorkspaceSubject& createFile(const QString& path, const QString& deviceName);
    WorkspaceSubject& modifyFile(const QString& path, int editMode);
    WorkspaceSubject& modifyFilePreprocessing(int editMode);
    WorkspaceSubject& saveFile();
    WorkspaceSubject& fileSaveAs(const QString& targetPath);
    WorkspaceSubject& clearFile();
    WorkspaceSubject& removeFile(const QString& path);

    // Values the device reports. A window handles each device report inside a ReportScope.
    // While reports are held, what such a report saves is kept aside (the last value per
    // key, which loads see) instead of reaching the working file; storeHeldReports writes
    // it there and ends the hold. Opening a workspace drops what is kept and ends the hold:
    // those reports came for the workspace open before.
    class ReportScope
    {
    public:
        ReportScope();
        ~ReportScope();
        ReportScope(const ReportScope&) = delete;
        ReportScope& operator=(const ReportScope&) = delete;
    };
    WorkspaceSubject& holdReports();
    WorkspaceSubject& storeHeldReports();
    bool holdsReports() const { return mHoldingReports; }

    // The text an export checksum is taken over, and its lower-case SHA-256 digest.
    static QByteArray checksumText(const QString& path);
    static QString checksum(const QString& path);

    QString model() const { return mModel; }
    QString rootFolder() const { return mRootFolder; }
    QString filePrefix() const { return mFilePrefix; }
    // The file prefix without its last character, such as "R75_Live".
    QString deviceName() const;
    QString filePath() const { return mFilePath; }
    QString workingPath() const { return mWorkingPath; }
    int editMode() const { return mEditMode; }
    bool isBound() const { return mSettings != nullptr; }
    const QList<WorkspaceObserver*>& observers() const { return mObservers; }
    // The path of the workspace of that name in the current mode.
    QString workspacePath(const QString& name) const;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

private:
    WorkspaceSubject();
    bool workspaceInfoIsEmpty(const char* operation) const;
    bool nameIsInvalid(const char* operation, const QString& name) const;
    QString temporaryCopyPath();
    bool makeTemporaryCopy();
    void closeSettings();
    QString stagingPath();
    void dropHeldReports();

    friend class WorkspaceObserver;
    // While a report is handled under a hold: keeps the value aside and returns true.
    bool keepReportAside(const QString& group, const QString& key, const QVariant& value);
    // The value kept aside for the key, invalid when none is.
    QVariant heldReport(const QString& group, const QString& key) const;

    enum StageStep
    {
        RenewHeader = 0x1,
        AddChecksum = 0x2,
        DropChecksum = 0x4
    };
    bool writeStagedCopy(const QString& source, const QString& target, int steps);

    QSettings* mSettings = nullptr;
    QList<WorkspaceObserver*> mObservers;
    QString mFilePath;
    QString mWorkingPath;
    QString mRootFolder;
    QString mFilePrefix;
    QString mModel;
    int mEditMode = 0;

    int mReportDepth = 0;
    bool mHoldingReports = false;
    QMap<QPair<QString, QString>, QVariant> mHeldReports;

    // Private per-user folder (mode 0700) for the temporary copy and staged files.
    std::unique_ptr<QTemporaryDir> mPrivateDir;
    int mStagingCounter = 0;
};
