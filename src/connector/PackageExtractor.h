#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class PrivateFolder;
struct zip;

// Reads an update package (a zip archive) and copies single files out of it into a private
// folder of its own (mode 0700 under the temporary folder, PrivateFolder), which it removes
// again when it ends unless told to keep it: the files it wrote there, each by its name, then
// the folder; anything else in it keeps the folder. The folder names the run that uses it
// (see FolderOwner). A package is refused as a whole when any entry could land outside the
// folder it is expanded into (an absolute name, a drive letter, a ".." part) or is a link.
// Only top-level files are offered, and a file larger than the size limit is never written.
// Nothing already on disk is ever overwritten.
class PackageExtractor
{
public:
    static constexpr qint64 DefaultSizeLimit = qint64(512) * 1024 * 1024;

    explicit PackageExtractor(qint64 sizeLimit = DefaultSizeLimit);
    ~PackageExtractor();
    PackageExtractor(const PackageExtractor&) = delete;
    PackageExtractor& operator=(const PackageExtractor&) = delete;

    // Opens the package and checks every entry; false (logged) when it cannot be read or
    // holds an unsafe entry.
    bool open(const QString& packagePath);
    // The regular files at the package's top level, in the package's order.
    QStringList topLevelFiles() const;
    bool contains(const QString& name) const;
    // Writes that top-level file into the private folder and returns its path; empty (logged)
    // when it is not in the package, too large, damaged or cannot be written.
    QString extract(const QString& name);
    // The private folder (empty until the first extraction).
    QString folder() const;
    // Leaves the private folder and its files in place when the extractor ends, for the process
    // ownerPid (0: this one), which uses them from then on; a start after that process has ended
    // removes them.
    void keepFolder(qint64 ownerPid = 0);

    // The beginning of the private folders' names.
    static QString folderPrefix();

    // Whether an entry name stays inside the folder the package is expanded into.
    static bool isSafeEntryName(const QString& name);

private:
    bool ensureFolder();

    qint64 mSizeLimit;
    zip* mArchive = nullptr;
    QString mPackagePath;
    QStringList mTopLevelFiles;
    QHash<QString, qint64> mIndexOfFile;
    std::unique_ptr<PrivateFolder> mFolder;
};
