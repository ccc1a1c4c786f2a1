/*
 * Checks how a package extractor opens a zip archive, lists its top-level files and writes single
 * entries into a private folder below the system's temporary directory. The tests build an archive
 * or a broken file, open it, and then look at the returned paths, the disk and the captured log.
 * Where the end of an extractor matters, it lives in an inner block, because its destructor clears
 * the private folder and the checks after the block see what is left. The tests share one user
 * folder, and each uses package names of its own there.
 */
#include "connector/PackageExtractor.h"
#include "connector/ZipFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened reads as empty, the same as an empty file. The callers compare with
// non-empty content, so a missing file still fails the check.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a folder holds, by name, sorted as bytes.
QStringList names(const QString& folder)
{
    // Hidden and System bring in dot files and dangling links too, so a stray entry of such a kind
    // cannot slip past an exact comparison. The sort afterwards is case-sensitive and puts
    // capitals first: R75_FW_1.2.bin comes before owner.
    QStringList found = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    found.sort();
    return found;
}

void writeAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

// Finds private folders by their name pattern in the shared temporary directory. One left by an
// earlier run or held by another running program counts as well, so a check for an empty list
// needs the machine to be free of them.
QStringList privateFolders()
{
    return QDir(QDir::tempPath()).entryList({QStringLiteral("deckhand-package-*")}, QDir::Dirs | QDir::Hidden);
}

} // namespace

class TstPackageExtractor : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir mUserFolder; // stands for the folder the user keeps the package in

private slots:
    void entryNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("top level") << "R75_FW_1.2.bin" << true;
        QTest::newRow("in a folder") << "docs/readme.txt" << true;
        // Two dots matter only as a whole path component: a..b and c...bin are ordinary names,
        // while the bare .. further down is refused.
        QTest::newRow("dots inside a name") << "a..b/c...bin" << true;
        QTest::newRow("parent") << "../R75_FW_1.2.bin" << false;
        QTest::newRow("parent deeper") << "docs/../../x.bin" << false;
        QTest::newRow("parent alone") << ".." << false;
        // Backslashes count as separators on every platform, so this name climbs just like its
        // twin with slashes: into docs, back out, and then one level above the start.
        QTest::newRow("parent with backslashes") << "docs\\..\\..\\x.bin" << false;
        QTest::newRow("absolute") << "/etc/x.bin" << false;
        QTest::newRow("absolute with backslash") << "\\x.bin" << false;
        QTest::newRow("drive letter") << "C:x.bin" << false;
        QTest::newRow("empty") << "" << false;
    }

    void entryNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(PackageExtractor::isSafeEntryName(name), safe);
    }

    // Any entry that could land outside the expansion folder refuses the whole package, and
    // nothing at all is written.
    void refusesUnsafePackages_data()
    {
        QTest::addColumn<QList<ZipEntry>>("entries");
        // A valid image goes with the bad entry in most rows, before it or after it, so the
        // refusal cannot depend on which one is read first.
        const ZipEntry image{QStringLiteral("fw.bin"), "image"};
        QTest::newRow("zip slip") << QList<ZipEntry>{image, {QStringLiteral("../escaped.bin"), "evil"}};
        QTest::newRow("zip slip in a folder")
            << QList<ZipEntry>{{QStringLiteral("a/../../escaped.bin"), "evil"}, image};
        QTest::newRow("absolute") << QList<ZipEntry>{image, {mUserFolder.filePath("escaped.bin"), "evil"}};
        QTest::newRow("link") << QList<ZipEntry>{{QStringLiteral("fw.bin"), "/etc/passwd", true}};
        QTest::newRow("link beside") << QList<ZipEntry>{image, {QStringLiteral("escaped.bin"), "../..", true}};
    }

    void refusesUnsafePackages()
    {
        QFETCH(QList<ZipEntry>, entries);
        // The package lies one level down in sub, so ../escaped.bin, resolved beside the package,
        // would land in mUserFolder. The absolute row points to the same place, and one existence
        // check serves for both.
        const QString package = mUserFolder.filePath("sub/package.zip");
        QVERIFY(QDir().mkpath(mUserFolder.filePath("sub")));
        QVERIFY(writeZip(package, entries));

        LogCapture log;
        PackageExtractor extractor;
        QVERIFY(!extractor.open(package));
        QVERIFY(log.contains("PackageExtractor::open //unsafe entry in package"));
        // After a refused open the extractor offers nothing, not even the harmless fw.bin from the
        // same package.
        QVERIFY(extractor.topLevelFiles().isEmpty());
        QVERIFY(extractor.extract("fw.bin").isEmpty());
        QVERIFY(!QFileInfo::exists(mUserFolder.filePath("escaped.bin")));
        QVERIFY(!QFileInfo::exists(mUserFolder.filePath("sub/fw.bin")));
        QVERIFY(privateFolders().isEmpty());
    }

    void refusesWhatIsNoPackage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text") << QByteArray("not a zip archive at all");
        // The length is passed explicitly: four signature bytes and the seven letters of garbage
        // make 11. The start looks like a zip file, but no archive structure follows.
        QTest::newRow("zip signature only") << QByteArray("PK\x03\x04garbage", 11);
    }

    void refusesWhatIsNoPackage()
    {
        QFETCH(QByteArray, content);
        const QString package = mUserFolder.filePath("broken.zip");
        QFile file(package);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Closing flushes the bytes to disk before the extractor reads the file by its path.
        file.close();
        LogCapture log;
        PackageExtractor extractor;
        QVERIFY(!extractor.open(package));
        QVERIFY(log.contains("PackageExtractor::open //cannot read package"));
        // The same extractor is used again after a failed open, this time with a path that does
        // not exist.
        QVERIFY(!extractor.open(mUserFolder.filePath("missing.zip")));
    }

    // Only top-level files are offered; they are written into a private folder, never next to
    // the package, and the folder goes when the extractor ends.
    void extractsTopLevelFilesPrivately_data()
    {
        QTest::addColumn<QString>("folderName");
        // The folder names hold characters that a shell would interpret, such as an apostrophe, a
        // dollar sign and backticks. They have to be taken literally, as do the quotes and the $x
        // in the package name.
        QTest::newRow("plain") << "plain";
        QTest::newRow("apostrophe") << "it's here";
        QTest::newRow("dollar") << "$HOME $(touch x) `id`";
    }

    void extractsTopLevelFilesPrivately()
    {
        QFETCH(QString, folderName);
        const QString dir = mUserFolder.filePath(folderName);
        QVERIFY(QDir().mkpath(dir));
        const QString package = dir + "/R75_FW_'1.2'$x.zip";
        QVERIFY(writeZip(
            package,
            {{"docs/", {}}, {"docs/inner.bin", "inner"}, {"R75_FW_'1.2'$x.bin", "new image"}, {"notes.txt", "notes"}}));
        // The user's own file of the same name stays as it is.
        QFile mine(dir + "/R75_FW_'1.2'$x.bin");
        QVERIFY(mine.open(QIODevice::WriteOnly | QIODevice::Truncate));
        mine.write("my own file");
        mine.close();

        // Both paths are kept outside the block, because they are needed for checks after the
        // extractor is gone.
        QString extracted;
        QString folder;
        {
            PackageExtractor extractor;
            QVERIFY(extractor.open(package));
            QCOMPARE(extractor.topLevelFiles(), (QStringList{"R75_FW_'1.2'$x.bin", "notes.txt"}));
            // An entry inside a folder is treated as if it were not in the package: contains()
            // denies it and extract() gives an empty path.
            QVERIFY(!extractor.contains("docs/inner.bin"));
            QVERIFY(extractor.extract("docs/inner.bin").isEmpty());
            extracted = extractor.extract("R75_FW_'1.2'$x.bin");
            QVERIFY(!extracted.isEmpty());
            folder = extractor.folder();
            QCOMPARE(QFileInfo(extracted).absolutePath(), folder);
            // The private folder is a direct child of the temporary directory, not of the folder
            // that holds the package.
            QCOMPARE(QFileInfo(folder).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
            // Group and other users must have no access at all; a single one of these six bits
            // fails the check. The owner's bits are not looked at.
            const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
            QVERIFY(!(QFileInfo(folder).permissions() & others));
            QCOMPARE(readAll(extracted), QByteArray("new image"));
            // A second extraction of the same file does not overwrite the first.
            QVERIFY(extractor.extract("R75_FW_'1.2'$x.bin").isEmpty());
        }
        QCOMPARE(readAll(dir + "/R75_FW_'1.2'$x.bin"), QByteArray("my own file"));
        QVERIFY(!QFileInfo::exists(dir + "/notes.txt"));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(!QFileInfo::exists(mUserFolder.filePath("x")));
    }

    // The private folder goes with what the extractor wrote there, each file by its name,
    // and the owner file; a file a person put there keeps it, and the folder replaced by a
    // link to a person's folder is left with all the folder holds. Each is said once.
    void folderGoesWithOnlyWhatItWrote_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("why"); // said once, or nothing
        QTest::newRow("nothing else") << QString() << QString();
        QTest::newRow("a person's file") << QStringLiteral("file")
                                         << QStringLiteral("it holds notes.txt, which the program does not put there");
        QTest::newRow("the folder replaced by a link to a person's folder")
            << QStringLiteral("link") << QStringLiteral("a link");
    }

    void folderGoesWithOnlyWhatItWrote()
    {
        QFETCH(QString, change);
        QFETCH(QString, why);
        const QString package = mUserFolder.filePath("firmware.zip");
        QVERIFY(writeZip(package, {{"R75_FW_1.2.bin", "image"}}));
        const QString person = mUserFolder.filePath("person");
        QVERIFY(QDir().mkpath(person));
        writeAll(person + "/a.txt", "a");
        writeAll(person + "/b.ini", "[b]\n");
        QString folder;
        QString moved;
        // Runs however the test ends, also when a QVERIFY returns early. It captures by reference,
        // so it sees the paths that are filled in later.
        const auto tidy = qScopeGuard([&] {
            for (const QString& path : {folder, moved, person}) {
                // An empty path would make QDir stand for the current directory, and
                // removeRecursively() would then clear that.
                if (path.isEmpty())
                    continue;
                // In the link row the folder path is a link, and remove() takes away just the link
                // before removeRecursively() gets to it. On a real directory remove() fails
                // without effect and the next line does the work.
                QFile::remove(path);
                QDir(path).removeRecursively();
            }
        });
        // The capture begins before the block and outlasts it, so it holds what the extractor's
        // destructor logs.
        LogCapture log;
        {
            PackageExtractor extractor;
            QVERIFY(extractor.open(package));
            QVERIFY(!extractor.extract("R75_FW_1.2.bin").isEmpty());
            folder = extractor.folder();
            if (change == "file") {
                writeAll(folder + "/notes.txt", "mine");
            } else if (change == "link") {
                // The real folder moves aside and a link to the person's folder takes its place,
                // so a removal that followed the path would reach a.txt and b.ini.
                moved = folder + "-moved";
                QVERIFY(QDir().rename(folder, moved));
                QVERIFY(QFile::link(person, folder));
            }
        }
        QCOMPARE(names(person), (QStringList{"a.txt", "b.ini"}));
        QCOMPARE(readAll(person + "/a.txt"), QByteArray("a"));
        QCOMPARE(readAll(person + "/b.ini"), QByteArray("[b]\n"));
        if (change.isEmpty()) {
            QVERIFY(!QFileInfo::exists(folder));
        } else if (change == "file") {
            // The extracted image and the owner file are gone; the person's file alone keeps the
            // folder in place.
            QCOMPARE(names(folder), QStringList{"notes.txt"});
            QCOMPARE(readAll(folder + "/notes.txt"), QByteArray("mine"));
        } else {
            QVERIFY(QFileInfo(folder).isSymLink());
            // Behind a link nothing is cleared, so the moved folder still holds both files the
            // extractor wrote.
            QCOMPARE(names(moved), (QStringList{"R75_FW_1.2.bin", "owner"}));
        }
        const QStringList said = why.isEmpty()
                                     ? QStringList()
                                     : QStringList{QString("PrivateFolder::remove //left %1 (%2)").arg(folder, why)};
        // Comparing the whole filtered list also checks the count: no message in the plain row,
        // and exactly one in the other two.
        QCOMPARE(log.messages().filter("PrivateFolder::"), said);
    }

    void keptFolderStays()
    {
        const QString package = mUserFolder.filePath("setup.zip");
        QVERIFY(writeZip(package, {{"setup", "program"}}));
        QString extracted;
        {
            PackageExtractor extractor;
            QVERIFY(extractor.open(package));
            extracted = extractor.extract("setup");
            // After keepFolder() the destructor leaves the folder in place, and removing it falls
            // to the caller. The test does so on its last line; a leftover would make the check
            // for private folders in refusesUnsafePackages fail on the next run.
            extractor.keepFolder();
        }
        QCOMPARE(readAll(extracted), QByteArray("program"));
        QVERIFY(QDir(QFileInfo(extracted).absolutePath()).removeRecursively());
    }

    void sizeLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("extracted");
        // The limit is inclusive: with 4096 allowed, an entry of 4096 bytes is written and one of
        // 4097 is not.
        QTest::newRow("at the limit") << 4096 << true;
        QTest::newRow("above the limit") << 4097 << false;
    }

    void sizeLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, extracted);
        const QString package = mUserFolder.filePath("big.zip");
        // Highly compressible: the package itself is small whatever the entry's size.
        QVERIFY(writeZip(package, {{"big.bin", QByteArray(size, 'z')}}));
        LogCapture log;
        PackageExtractor extractor(4096);
        // Opening succeeds in both rows, as the limit is applied to a single entry when it is
        // extracted.
        QVERIFY(extractor.open(package));
        const QString path = extractor.extract("big.bin");
        QCOMPARE(!path.isEmpty(), extracted);
        if (extracted)
            QCOMPARE(QFileInfo(path).size(), qint64(size));
        else
            QVERIFY(log.contains("PackageExtractor::extract //entry is larger than"));
    }

    // The size stored in the package is only a claim: an entry whose data runs longer than
    // its stored size (or is damaged) is not written.
    void damagedEntry()
    {
        const QString package = mUserFolder.filePath("damaged.zip");
        QVERIFY(writeZip(package, {{"fw.bin", QByteArray(2000, 'a')}}));
        QFile file(package);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // Flip a byte of the compressed data after the local header (30 bytes + name).
        bytes[30 + 6 + 2] = char(bytes[30 + 6 + 2] ^ 0x55);
        // Reading moved the position to the end of the file, so without going back the changed
        // bytes would be appended and the original data would stay intact.
        file.seek(0);
        file.write(bytes);
        file.close();
        LogCapture log;
        PackageExtractor extractor;
        // The archive still opens, because only entry data was changed and not its directory. The
        // damage shows when the entry is unpacked, and extract() then gives an empty path and logs
        // a message.
        QVERIFY(extractor.open(package));
        QVERIFY(extractor.extract("fw.bin").isEmpty());
        QVERIFY(log.contains("PackageExtractor::extract //"));
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstPackageExtractor)
#include "tst_PackageExtractor.moc"
