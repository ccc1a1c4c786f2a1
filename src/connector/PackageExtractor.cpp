/*
 * Opens a zip archive for reading, checks its entries and copies chosen top-level files into a
 * private folder. open fills an index from name to archive position, which contains and extract
 * consult, so nothing can be extracted before it succeeds. One refused entry drops the archive and
 * the index together. The folder outlasts a second open, so files from successive packages share
 * it.
 */
#include "connector/PackageExtractor.h"

#include "app/PrivateFolder.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <zip.h>

namespace {

constexpr qint64 kChunk = 64 * 1024;

bool isLink(zip* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // An entry whose attributes cannot be read counts as a link, which makes open refuse the
    // package.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return true;
    if (system != ZIP_OPSYS_UNIX)
        return false;
    // Unix archivers keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, octal
    // 120777, a link.
    return S_ISLNK(mode_t(attributes >> 16));
}

} // namespace

PackageExtractor::PackageExtractor(qint64 sizeLimit) : mSizeLimit(sizeLimit) {}

PackageExtractor::~PackageExtractor()
{
    if (mArchive)
        zip_discard(mArchive);
    // The folder, unless kept, goes with its files as mFolder does.
}

bool PackageExtractor::isSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.contains(QChar(0)))
        return false;
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    // This also catches "C:setup.exe", a drive letter with no slash after it.
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    // Backslashes count as separators too, so "a\..\b" splits into "a", ".." and "b" and is
    // refused. Only a whole part matters: "a..b" passes.
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

bool PackageExtractor::open(const QString& packagePath)
{
    if (mArchive) {
        zip_discard(mArchive);
        mArchive = nullptr;
    }
    // Cleared before opening, so a failed open leaves no names from the previous package.
    mTopLevelFiles.clear();
    mIndexOfFile.clear();
    mPackagePath = packagePath;

    int error = 0;
    mArchive = zip_open(QFile::encodeName(packagePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!mArchive) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, error);
        qWarning() << "PackageExtractor::open //cannot read package" << packagePath << zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(mArchive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(mArchive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        // A name that cannot be read becomes empty, which isSafeEntryName refuses.
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!isSafeEntryName(name) || isLink(mArchive, zip_uint64_t(i))) {
            qWarning() << "PackageExtractor::open //unsafe entry in package" << packagePath << name;
            zip_discard(mArchive);
            mArchive = nullptr;
            mTopLevelFiles.clear();
            mIndexOfFile.clear();
            return false;
        }
        // Entries in subfolders, and folder entries ending in a slash, are skipped only after the
        // checks above, so a bad one among them still refuses the package.
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String("."))
            continue;
        // With duplicate names the first entry wins, keeping the list and the index in step.
        if (!mIndexOfFile.contains(name)) {
            mIndexOfFile.insert(name, i);
            mTopLevelFiles.append(name);
        }
    }
    return true;
}

QStringList PackageExtractor::topLevelFiles() const
{
    return mTopLevelFiles;
}

bool PackageExtractor::contains(const QString& name) const
{
    return mIndexOfFile.contains(name);
}

QString PackageExtractor::folder() const
{
    return mFolder ? mFolder->path() : QString();
}

void PackageExtractor::keepFolder(qint64 ownerPid)
{
    // Made here if need be, so that a call before the first extraction reaches the same object
    // ensureFolder uses later.
    if (!mFolder)
        mFolder = std::make_unique<PrivateFolder>(folderPrefix());
    mFolder->keep(ownerPid);
}

QString PackageExtractor::folderPrefix()
{
    return QStringLiteral("deckhand-package-");
}

bool PackageExtractor::ensureFolder()
{
    if (!mFolder)
        mFolder = std::make_unique<PrivateFolder>(folderPrefix());
    return mFolder->make();
}

QString PackageExtractor::extract(const QString& name)
{
    if (!mArchive || !mIndexOfFile.contains(name)) {
        qWarning() << "PackageExtractor::extract //not in package" << mPackagePath << name;
        return {};
    }
    const zip_uint64_t index = zip_uint64_t(mIndexOfFile.value(name));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(mArchive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        qWarning() << "PackageExtractor::extract //cannot read entry" << name;
        return {};
    }
    if (stat.size > zip_uint64_t(mSizeLimit)) {
        qWarning() << "PackageExtractor::extract //entry is larger than" << mSizeLimit << "bytes:" << name;
        return {};
    }
    if (!ensureFolder()) {
        qWarning() << "PackageExtractor::extract //cannot create a private folder";
        return {};
    }
    const QString path = mFolder->filePath(name);
    QFile out(path);
    // NewOnly fails when the file exists: extracting a name twice returns an empty path the second
    // time and leaves the first copy untouched.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qWarning() << "PackageExtractor::extract //cannot write" << path;
        return {};
    }
    zip_file_t* in = zip_fopen_index(mArchive, index, 0);
    bool ok = in != nullptr;
    qint64 written = 0;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    while (ok) {
        const zip_int64_t n = zip_fread(in, buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0) {
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            // Counted before writing, so the chunk that crosses the limit is not stored. With a
            // limit of 100000 bytes, a full chunk of 65536 is written; a second full one makes
            // 131072 and ends the loop.
            written += n;
            // The stored size is only a claim: the data itself is counted against the limit.
            ok = written <= mSizeLimit && out.write(buffer.constData(), n) == n;
        }
    }
    // The close stands first in the condition so that it also runs after a failed read or write.
    if (in)
        ok = zip_fclose(in) == 0 && ok;
    // Fewer or more bytes than the archive states mean damage, and the flush brings out write
    // errors that buffering had held back.
    ok = ok && written == qint64(stat.size) && out.flush();
    out.close();
    if (!ok) {
        qWarning() << "PackageExtractor::extract //damaged or oversized entry" << name;
        // The partial file goes, which also frees its name for another attempt.
        mFolder->removeFile(name);
        return {};
    }
    return path;
}
