#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/TestUser.h"

#include "app/FolderOwner.h"
#include "app/PrivateFolder.h"
#include "platform/VerifiedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kPrefix = QStringLiteral("deckhand-workspace-");
const QString kCopy = QStringLiteral("R75_Live_Show.ini");

bool writeAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a folder holds, sorted: "name=content" for a file ("owner" alone for the
// owner file, whose content names the run), "name/" for a folder, "name@" for a
// link; never through a link.
QStringList entries(const QString& folder)
{
    QStringList found;
    const QFileInfoList infos =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : infos) {
        if (info.isSymLink())
            found << info.fileName() + QLatin1Char('@');
        else if (info.isDir())
            found << info.fileName() + QLatin1Char('/');
        else if (info.fileName() == FolderOwner::fileName())
            found << info.fileName();
        else
            found << info.fileName() + QLatin1Char('=') + QString::fromUtf8(readAll(info.filePath()));
    }
    found.sort();
    return found;
}

// What was said of a private folder at path as it went.
QStringList toldOf(const LogCapture& log, const QString& path)
{
    return log.messages().filter(QStringLiteral("PrivateFolder::")).filter(QStringLiteral(" %1 (").arg(path));
}

// A private folder in use, a person's folder elsewhere, and where the folder is moved to when
// something else is put in its place; what is left of them goes with the fixture.
struct FolderInUse
{
    std::unique_ptr<PrivateFolder> folder = std::make_unique<PrivateFolder>(kPrefix);
    QString path;
    QString person = TestEnvironment::root() + QStringLiteral("/person");
    QString moved;

    bool make()
    {
        if (!folder->make())
            return false;
        path = folder->path();
        moved = path + QStringLiteral("-moved");
        return QDir().mkpath(person);
    }

    ~FolderInUse()
    {
        ::chmod(QFile::encodeName(path).constData(), 0700);
        QFile::remove(path);
        QDir(path).removeRecursively();
        QDir(person).removeRecursively();
        QDir(moved).removeRecursively();
    }

    // What a person does to the folder while it is in use: "link" puts a link to the person's
    // folder in its place, "replaced" another, empty folder of its name (the folder made moved
    // aside to moved, both), "read-only" takes away the right to change it. False where that
    // failed; any other change is the caller's.
    bool change(const QString& change)
    {
        const QByteArray name = QFile::encodeName(path);
        if (change == QLatin1String("link"))
            return QDir().rename(path, moved) && QFile::link(person, path);
        if (change == QLatin1String("replaced"))
            return QDir().rename(path, moved) && QDir().mkpath(path);
        if (change == QLatin1String("read-only"))
            return ::chmod(name.constData(), 0500) == 0;
        return true;
    }
};
} // namespace

// A private folder in the temporary folder (working copies, downloads, expanded
// packages): how it is made, and what goes with it when it goes.
class TstPrivateFolder : public QObject
{
    Q_OBJECT

private slots:
    // Made with the prefix and six letters, open to this user alone whatever the
    // file mask takes away, and naming this run in its owner file.
    void madeForThisRunAlone_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("a usual mask") << 022;
        QTest::newRow("a mask that takes the owner's writing") << 0277;
    }

    void madeForThisRunAlone()
    {
        QFETCH(int, mask);
        const mode_t previous = ::umask(mode_t(mask));
        const auto restore = qScopeGuard([previous] { ::umask(previous); });
        PrivateFolder folder(kPrefix);
        QVERIFY(folder.make());
        ::umask(previous);
        const QFileInfo info(folder.path());
        QCOMPARE(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QVERIFY(info.fileName().startsWith(kPrefix));
        QCOMPARE(info.fileName().size(), kPrefix.size() + 6);
        struct stat status;
        QCOMPARE(::lstat(QFile::encodeName(folder.path()).constData(), &status), 0);
        QCOMPARE(QString::number(status.st_mode & 07777, 8), QStringLiteral("700"));
        QVERIFY(FolderOwner::runs(folder.path()));
    }

    // When the folder goes, only what the program can show it made goes: the
    // folder it made (the same device and inode, this user's, no link), in it the
    // files it handed out and the scratch files of their writes, each by its
    // name, the owner file last, then the folder with rmdir. Anything else stays,
    // with the folder, and is said once with the reason; nothing is followed
    // through a link, and what was moved away is not looked for.
    void goesWithOnlyWhatItMade_data()
    {
        QTest::addColumn<QString>("change");   // what happens to the folder while it is in use
        QTest::addColumn<QStringList>("kept"); // what stands at its path afterwards; none: nothing
        QTest::addColumn<QString>("why");      // said once, or nothing
        const QString copy = kCopy + QStringLiteral("=copy");
        const QString scratch = QStringLiteral(".R75_Live_Show.ini.deckhand~AbC123=scratch");
        const auto row = [](const char* what, const char* change, const QStringList& kept, const char* why) {
            QTest::newRow(what) << QString(change) << kept << QString(why);
        };
        const auto holds = [](const QString& what) {
            return QStringLiteral("it holds %1, which the program does not put there").arg(what);
        };
        row("nothing of anyone else's", "", {}, "");
        row("a person's file", "file", {QStringLiteral("notes.txt=mine")}, qPrintable(holds("notes.txt")));
        row("a person's folder", "folder", {QStringLiteral("mine/")}, qPrintable(holds("mine")));
        row("a file named like a copy that was not handed out", "unnamed copy",
            {QStringLiteral("R75_Live_Other.ini=mine")}, qPrintable(holds("R75_Live_Other.ini")));
        row("a link under a copy's name", "link inside", {kCopy + QLatin1Char('@')}, qPrintable(holds(kCopy)));
        row("a copy of someone else's", "other user", {copy}, qPrintable(holds(kCopy)));
        row("the folder replaced by a link to a person's folder", "link", {}, "a link");
        row("the folder replaced by another of its name", "replaced", {QStringLiteral("a.txt=a")},
            "not the folder the program made");
        row("the folder made read-only", "read-only", {copy, scratch, QStringLiteral("owner")},
            "cannot be removed: Permission denied");
        row("the folder removed", "removed", {}, "");
    }

    void goesWithOnlyWhatItMade()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, kept);
        QFETCH(QString, why);
        if (change == QLatin1String("read-only") && !TestUser::permissionsHold())
            QSKIP(TestUser::whyPermissionsDoNotHold());
        if (change == QLatin1String("other user") && TestUser::permissionsHold())
            QSKIP("only root can give a file to another user");
        FolderInUse inUse;
        QVERIFY(inUse.make());
        std::unique_ptr<PrivateFolder>& folder = inUse.folder;
        const QString& path = inUse.path;
        const QString& person = inUse.person;
        const QString& moved = inUse.moved;
        QVERIFY(writeAll(person + QStringLiteral("/a.txt"), "a"));
        QVERIFY(writeAll(person + QStringLiteral("/b.ini"), "[b]\n"));
        // A copy, and the scratch file of a write of it broken off.
        QVERIFY(writeAll(folder->filePath(kCopy), "copy"));
        QVERIFY(writeAll(path + QStringLiteral("/.R75_Live_Show.ini.deckhand~AbC123"), "scratch"));
        const QStringList ours = entries(path);
        QCOMPARE(ours.size(), 3);

        const QString copy = path + QLatin1Char('/') + kCopy;
        if (change == QLatin1String("file")) {
            QVERIFY(writeAll(path + QStringLiteral("/notes.txt"), "mine"));
        } else if (change == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path + QStringLiteral("/mine")));
        } else if (change == QLatin1String("unnamed copy")) {
            QVERIFY(writeAll(path + QStringLiteral("/R75_Live_Other.ini"), "mine"));
        } else if (change == QLatin1String("link inside")) {
            QVERIFY(QFile::remove(copy));
            QVERIFY(QFile::link(person + QStringLiteral("/b.ini"), copy));
        } else if (change == QLatin1String("other user")) {
            QCOMPARE(::chown(QFile::encodeName(copy).constData(), 65534, 65534), 0);
        } else if (change == QLatin1String("removed")) {
            QVERIFY(QDir(path).removeRecursively());
        }
        QVERIFY(inUse.change(change));
        if (change == QLatin1String("replaced"))
            QVERIFY(writeAll(path + QStringLiteral("/a.txt"), "a"));
        const QStringList personBefore = entries(person);

        LogCapture log;
        folder.reset();
        QCOMPARE(entries(person), personBefore);
        if (change == QLatin1String("link")) {
            QVERIFY(QFileInfo(path).isSymLink());
            QCOMPARE(QFileInfo(path).symLinkTarget(), person);
        } else if (kept.isEmpty()) {
            QVERIFY(!QFileInfo::exists(path));
        } else {
            QStringList expected = kept;
            expected.sort();
            QCOMPARE(entries(path), expected);
        }
        // A folder moved away is not looked for: it holds what the run left in it.
        if (QFileInfo::exists(moved))
            QCOMPARE(entries(moved), ours);
        const QStringList said =
            why.isEmpty() ? QStringList()
                          : QStringList{QStringLiteral("PrivateFolder::remove //left %1 (%2)").arg(path, why)};
        QCOMPARE(toldOf(log, path), said);
    }

    // While the folder is in use, a file of the program is written in it only while its path
    // names the folder made: once a link to a person's folder, or another folder, stands
    // there, the write is refused and nothing is written in what stands there.
    void nothingIsWrittenInWhatStandsInItsPlace_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("the folder as made") << QString();
        QTest::newRow("the folder replaced by a link to a person's folder") << QStringLiteral("link");
        QTest::newRow("the folder replaced by another of its name") << QStringLiteral("replaced");
    }

    void nothingIsWrittenInWhatStandsInItsPlace()
    {
        QFETCH(QString, change);
        FolderInUse inUse;
        QVERIFY(inUse.make());
        const QString& path = inUse.path;
        const QString& person = inUse.person;
        const QString& moved = inUse.moved;
        QVERIFY(writeAll(person + QLatin1Char('/') + kCopy, "mine"));
        const QString copy = inUse.folder->filePath(kCopy);
        QVERIFY(VerifiedFile::replace(copy, "first"));
        QVERIFY(inUse.change(change));
        const QStringList personBefore = entries(person);
        QString why;
        const bool written = VerifiedFile::replace(copy, "second", &why);
        QCOMPARE(entries(person), personBefore);
        if (change.isEmpty()) {
            QVERIFY2(written, qPrintable(why));
            QCOMPARE(readAll(copy), QByteArray("second"));
            return;
        }
        QVERIFY(!written);
        QVERIFY2(why.contains(QStringLiteral("no longer the one the program made")), qPrintable(why));
        if (change == QLatin1String("replaced"))
            QCOMPARE(entries(path), QStringList());
        QCOMPARE(readAll(moved + QLatin1Char('/') + kCopy), QByteArray("first"));
    }

    // A file the folder handed out goes by its name while the run goes on, only from the
    // folder it made and never through a link: one already gone counts as removed; anything
    // else stays, with the reason.
    void removesAFileItHandedOut_data()
    {
        QTest::addColumn<QString>("change"); // what happens to the folder while it is in use
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("why");
        const auto row = [](const char* what, const char* change, bool removed, const char* why) {
            QTest::newRow(what) << QString(change) << removed << QString(why);
        };
        row("the file in the folder made", "", true, "");
        row("the file already gone", "gone", true, "");
        row("a name the folder did not hand out", "unnamed", false, "the folder did not hand it out");
        row("the folder replaced by a link to a person's folder", "link", false, "its folder: a link");
        row("the folder replaced by another of its name", "replaced", false,
            "its folder: not the folder the program made");
        row("the folder made read-only", "read-only", false, "cannot be removed: Permission denied");
    }

    void removesAFileItHandedOut()
    {
        QFETCH(QString, change);
        QFETCH(bool, removed);
        QFETCH(QString, why);
        if (change == QLatin1String("read-only") && !TestUser::permissionsHold())
            QSKIP(TestUser::whyPermissionsDoNotHold());
        FolderInUse inUse;
        QVERIFY(inUse.make());
        std::unique_ptr<PrivateFolder>& folder = inUse.folder;
        const QString& path = inUse.path;
        const QString& person = inUse.person;
        const QString& moved = inUse.moved;
        QVERIFY(writeAll(person + QLatin1Char('/') + kCopy, "theirs"));
        QVERIFY(writeAll(folder->filePath(kCopy), "copy"));
        const QString name = change == QLatin1String("unnamed") ? QStringLiteral("R75_Live_Other.ini") : kCopy;
        if (change == QLatin1String("gone")) {
            QVERIFY(QFile::remove(path + QLatin1Char('/') + kCopy));
        } else if (change == QLatin1String("unnamed")) {
            QVERIFY(writeAll(path + QLatin1Char('/') + name, "mine"));
        }
        QVERIFY(inUse.change(change));
        if (change == QLatin1String("replaced"))
            QVERIFY(writeAll(path + QLatin1Char('/') + kCopy, "another"));

        QString said;
        QCOMPARE(folder->removeFile(name, &said), removed);
        QCOMPARE(said, why);
        QCOMPARE(readAll(person + QLatin1Char('/') + kCopy), QByteArray("theirs"));
        if (change == QLatin1String("link") || change == QLatin1String("replaced")) {
            // The copy stays in the folder made, moved away; what stands in its place is left.
            QCOMPARE(readAll(moved + QLatin1Char('/') + kCopy), QByteArray("copy"));
            if (change == QLatin1String("replaced"))
                QCOMPARE(readAll(path + QLatin1Char('/') + kCopy), QByteArray("another"));
        } else {
            QCOMPARE(QFileInfo::exists(path + QLatin1Char('/') + name), !removed);
        }
    }

    // A folder kept for another process stays, naming that process.
    void keptFolderStaysForItsProcess()
    {
        QString path;
        {
            PrivateFolder folder(QStringLiteral("deckhand-package-"));
            QVERIFY(folder.make());
            path = folder.path();
            QVERIFY(writeAll(folder.filePath(QStringLiteral("setup")), "program"));
            folder.keep(::getppid());
        }
        const auto tidy = qScopeGuard([&] { QDir(path).removeRecursively(); });
        QCOMPARE(readAll(path + QStringLiteral("/setup")), QByteArray("program"));
        QVERIFY(readAll(path + QStringLiteral("/owner")).startsWith(QByteArray::number(::getppid()) + ' '));
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstPrivateFolder)
#include "tst_PrivateFolder.moc"
