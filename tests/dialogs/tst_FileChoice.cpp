#include "support/TestMain.h"

#include "dialogs/FileChoice.h"
#include "support/FileChoiceRecorder.h"
#include "support/HeldFolderLook.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// The style sheet the R75 main window carries: every child painted black.
const QString kMainWindowStyle = QStringLiteral("background-color: rgb(0, 0, 0);");

int contrast(const QColor& a, const QColor& b)
{
    return qAbs(a.lightness() - b.lightness());
}

// The folder whose files the dialog's file list shows.
QString shownFolder(QDialog* dialog)
{
    for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
        if (!view->isVisibleTo(dialog) || !qobject_cast<QFileSystemModel*>(view->model()))
            continue;
        return view->model()->data(view->rootIndex(), QFileSystemModel::FilePathRole).toString();
    }
    return {};
}

// Whether the dialog's file-system model holds folder: the dialog went there, or looked at
// it, since it was made. Only what the model already holds is walked, so the walk itself
// looks at nothing; called before the event loop runs, it sees what the dialog did while
// it was made, not what its listing thread finds later.
bool modelHolds(QDialog* dialog, const QString& folder)
{
    auto* model = dialog->findChild<QFileSystemModel*>();
    if (!model)
        return false;
    QStringList names = QDir::cleanPath(folder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    names.prepend(QStringLiteral("/"));
    QModelIndex at;
    for (const QString& name : std::as_const(names)) {
        QModelIndex found;
        for (int row = 0; row < model->rowCount(at) && !found.isValid(); ++row) {
            const QModelIndex child = model->index(row, 0, at);
            if (child.data(QFileSystemModel::FileNameRole).toString() == name)
                found = child;
        }
        if (!found.isValid())
            return false;
        at = found;
    }
    return true;
}

// The lines a choice logged about folders that did not answer.
QStringList unansweredLines(const LogCapture& log)
{
    QStringList lines;
    for (const QString& line : log.warnings())
        if (line.contains(QLatin1String("did not answer")))
            lines << line;
    return lines;
}

QString toolkitEntry(const QString& folder)
{
    return QUrl::fromLocalFile(folder).toString();
}

// The toolkit's file-dialog settings as its file on the disk holds them, what a kill would
// leave: read from a copy, which no settings object of this process holds in memory.
QVariantMap toolkitFileDialogOnDisk()
{
    const QString path = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    const QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("copy.conf"));
    if (!folder.isValid() || !QFile::copy(path, copy))
        return {{QStringLiteral("no copy of"), path}};
    QSettings settings(copy, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("FileDialog"));
    QVariantMap values;
    for (const QString& key : settings.childKeys())
        values.insert(key, settings.value(key));
    return values;
}

QLineEdit* fileNameField(QDialog* dialog)
{
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        if (edit->isVisibleTo(dialog) && edit->isEnabled() && !edit->isReadOnly())
            return edit;
    return nullptr;
}

} // namespace

class TstFileChoice : public QObject
{
    Q_OBJECT

private:
    // What the toolkit remembers as the folder a dialog was last in: folder, or nothing.
    static void remember(const QString& folder)
    {
        QSettings toolkit(QSettings::UserScope, QStringLiteral("QtProject"));
        if (folder.isEmpty())
            toolkit.remove(QStringLiteral("FileDialog/lastVisited"));
        else
            toolkit.setValue(QStringLiteral("FileDialog/lastVisited"), toolkitEntry(folder));
    }

private slots:
    void overridesAnswerAndNest()
    {
        QWidget parent;
        FileChoiceRecorder outer({QStringLiteral("/a/outer.ini")});
        {
            FileChoiceRecorder inner({QStringLiteral("/b/inner.zip")});
            QCOMPARE(FileChoice::openFile(&parent, "Open it", "/fw", "Firmware (*.zip)"), QStringLiteral("/b/inner.zip"));
            // Nothing queued any more: the user cancelled.
            QCOMPARE(FileChoice::saveFile(nullptr, "Save it", "Live1", "Workspace Files (*.R75_Live)"), QString());
            QCOMPARE(inner.asked.size(), 2);
            QCOMPARE(inner.asked[0].mode, FileChoice::Open);
            QCOMPARE(inner.asked[0].parent, static_cast<QWidget*>(&parent));
            QCOMPARE(inner.asked[0].caption, QStringLiteral("Open it"));
            QCOMPARE(inner.asked[0].start, QStringLiteral("/fw"));
            QCOMPARE(inner.asked[0].filter, QStringLiteral("Firmware (*.zip)"));
            QCOMPARE(inner.asked[1].mode, FileChoice::Save);
            QVERIFY(!inner.asked[1].parent);
            QCOMPARE(inner.asked[1].start, QStringLiteral("Live1"));
        }
        // The outer one answers again once the inner one has ended.
        QCOMPARE(FileChoice::saveFile(&parent, "Save", "x", "All (*)"), QStringLiteral("/a/outer.ini"));
        QCOMPARE(outer.asked.size(), 1);
    }

    // A saved file's name that does not end with the default suffix gets it, whoever
    // answered, dots in the name or not; one ending with it keeps it (in the suffix's own
    // case), and an open choice or a cancelled one is left alone.
    void defaultSuffixCompletesTheName_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("path");
        const int save = int(FileChoice::Save);
        QTest::newRow("no extension") << save << "R75_Live" << "/x/mine" << "/x/mine.R75_Live";
        QTest::newRow("relative") << save << "R75_Live" << "mine" << "mine.R75_Live";
        QTest::newRow("dotted folder") << save << "R75_Live" << "/x.y/mine" << "/x.y/mine.R75_Live";
        QTest::newRow("the extension") << save << "R75_Live" << "/x/mine.R75_Live" << "/x/mine.R75_Live";
        QTest::newRow("the extension in another case")
            << save << "R75_Live" << "/x/mine.r75_LIVE" << "/x/mine.R75_Live";
        QTest::newRow("a name with a dot") << save << "R75_Live" << "/x/Show 1.5" << "/x/Show 1.5.R75_Live";
        QTest::newRow("a version") << save << "R75_Live" << "/x/set v2.0" << "/x/set v2.0.R75_Live";
        QTest::newRow("another extension") << save << "R75_Live" << "/x/mine.txt" << "/x/mine.txt.R75_Live";
        QTest::newRow("the extension inside") << save << "R75_Live" << "/x/a.R75_Live.b" << "/x/a.R75_Live.b.R75_Live";
        QTest::newRow("cancelled") << save << "R75_Live" << "" << "";
        QTest::newRow("no default") << save << "" << "/x/mine" << "/x/mine";
        QTest::newRow("open") << int(FileChoice::Open) << "R75_Live" << "/x/mine" << "/x/mine";
    }

    void defaultSuffixCompletesTheName()
    {
        QFETCH(int, mode);
        QFETCH(QString, suffix);
        QFETCH(QString, answer);
        QFETCH(QString, path);
        FileChoiceRecorder user({answer});
        if (mode == int(FileChoice::Save)) {
            QCOMPARE(FileChoice::saveFile(nullptr, "Save", "mine", "Workspace Files (*.R75_Live)", suffix), path);
            QCOMPARE(user.asked.value(0).defaultSuffix, suffix);
        } else {
            QCOMPARE(FileChoice::openFile(nullptr, "Open", QString(), "Workspace Files (*.R75_Live)"), path);
        }
        // The dialog itself completes a typed name the same way, so that it asks before
        // replacing the completed file.
        FileChoice::Request request;
        request.mode = FileChoice::Mode(mode);
        request.defaultSuffix = suffix;
        std::unique_ptr<QDialog> dialog(FileChoice::createDialog(request));
        auto* files = qobject_cast<QFileDialog*>(dialog.get());
        QVERIFY(files);
        QCOMPARE(files->defaultSuffix(), mode == int(FileChoice::Save) ? suffix : QString());
    }

    // The save dialog gives the proposed name the suffix before it takes it, whatever dots
    // the name holds, so that the file it asks about replacing is the completed one; a file
    // of the bare name is not what it stands for. The dialog is never shown and its question
    // is left to the toolkit (turned off here): the file taken is the one it would ask about.
    void saveDialogCompletesTheNameItTakes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("existing"); // files already in the folder
        QTest::addColumn<QString>("chosen");       // the file taken, and asked about if it exists
        QTest::addColumn<bool>("replaces");        // whether the file taken already exists
        QTest::newRow("a name with a dot") << "Show 1.5" << QStringList{} << "Show 1.5.R75_Live" << false;
        QTest::newRow("a version") << "set v2.0" << QStringList{} << "set v2.0.R75_Live" << false;
        QTest::newRow("no dot") << "Live1" << QStringList{} << "Live1.R75_Live" << false;
        QTest::newRow("the extension") << "Live1.R75_Live" << QStringList{} << "Live1.R75_Live" << false;
        QTest::newRow("the extension in another case") << "Live1.r75_live" << QStringList{} << "Live1.R75_Live" << false;
        QTest::newRow("the completed file exists")
            << "Show 1.5" << QStringList{"Show 1.5.R75_Live"} << "Show 1.5.R75_Live" << true;
        QTest::newRow("a file of the bare name exists")
            << "Show 1.5" << QStringList{"Show 1.5"} << "Show 1.5.R75_Live" << false;
    }

    void saveDialogCompletesTheNameItTakes()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, existing);
        QFETCH(QString, chosen);
        QFETCH(bool, replaces);
        const QString folder = QDir::currentPath() + QStringLiteral("/complete-") + QTest::currentDataTag();
        QVERIFY(QDir().mkpath(folder));
        for (const QString& name : std::as_const(existing)) {
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        FileChoice::Request request;
        request.mode = FileChoice::Save;
        request.start = folder + QLatin1Char('/') + typed;
        request.filter = QStringLiteral("Workspace Files (*.R75_Live)");
        request.defaultSuffix = QStringLiteral("R75_Live");
        std::unique_ptr<QDialog> dialog(FileChoice::createDialog(request));
        auto* files = qobject_cast<QFileDialog*>(dialog.get());
        QVERIFY(files);
        files->setOption(QFileDialog::DontConfirmOverwrite);
        QMetaObject::invokeMethod(files, "accept");

        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const QString taken = folder + QLatin1Char('/') + chosen;
        QCOMPARE(files->selectedFiles(), QStringList{taken});
        QCOMPARE(QFileInfo::exists(taken), replaces);
    }

    // With no start given, a dialog starts where a file dialog was last (the toolkit's own
    // memory, shared by the user's programs), else in the home folder; a bare name to save
    // under starts in the home folder.
    void startFolderAndName_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("remembered"); // the folder a dialog was last in
        QTest::addColumn<QString>("folder");     // "~" is the home folder, "." the working folder
        QTest::addColumn<QString>("name");
        const int open = int(FileChoice::Open);
        const int save = int(FileChoice::Save);
        QTest::newRow("open, none") << open << "" << "" << "~" << "";
        QTest::newRow("open, none, a folder remembered") << open << "" << "/usr/share" << "/usr/share" << "";
        QTest::newRow("open, absolute") << open << "/usr/share" << "" << "/usr/share" << "";
        QTest::newRow("open, absolute, another folder remembered") << open << "/usr/share" << "/var" << "/usr/share"
                                                                   << "";
        QTest::newRow("open, relative") << open << "Workspace/R75" << "" << "./Workspace/R75" << "";
        QTest::newRow("save, none") << save << "" << "" << "~" << "";
        QTest::newRow("save, none, a folder remembered") << save << "" << "/usr/share" << "/usr/share" << "";
        QTest::newRow("save, bare name") << save << "Live1" << "" << "~" << "Live1";
        QTest::newRow("save, bare name, a folder remembered") << save << "Live1" << "/usr/share" << "~" << "Live1";
        QTest::newRow("save, absolute") << save << "/var/tmp/a.R75_Live" << "/usr/share" << "/var/tmp"
                                        << "a.R75_Live";
        QTest::newRow("save, relative") << save << "out/b.R75_Live" << "" << "./out" << "b.R75_Live";
    }
    void startFolderAndName()
    {
        QFETCH(int, mode);
        QFETCH(QString, start);
        QFETCH(QString, remembered);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        if (folder == QLatin1String("~"))
            folder = QDir::homePath();
        else if (folder.startsWith(QLatin1String("./")))
            folder = QDir::current().absoluteFilePath(folder.mid(2));
        remember(remembered);
        FileChoice::Request request;
        request.mode = FileChoice::Mode(mode);
        request.start = start;
        QCOMPARE(FileChoice::startFolder(request), folder);
        QCOMPARE(FileChoice::proposedFileName(request), name);
        // Never the working folder (beside the executable) when nothing was given.
        if (start.isEmpty() && remembered.isEmpty())
            QVERIFY(QDir(FileChoice::startFolder(request)) != QDir::current());
    }

    // A dialog opens only in a folder that answered a look made off the window's thread:
    // one on a share that has stopped answering is waited for a bound at most, and the
    // dialog opens in the home folder (logged once); a missing folder gives the home folder
    // too, as the dialog itself would. The look never returns here, and the window's thread
    // goes on all the same.
    void startsOnlyInAFolderThatAnswers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("start");      // <answers> answers, <held> does not, <gone> is missing
        QTest::addColumn<QString>("remembered"); // the folder a dialog was last in
        QTest::addColumn<QString>("folder");     // "~" is the home folder
        QTest::addColumn<QString>("name");       // the name proposed
        const int open = int(FileChoice::Open);
        const int save = int(FileChoice::Save);
        QTest::newRow("open, a folder that answers") << open << "<answers>" << "" << "<answers>" << "";
        QTest::newRow("open, a folder that does not answer") << open << "<held>" << "" << "~" << "";
        QTest::newRow("open, a missing folder") << open << "<gone>" << "" << "~" << "";
        QTest::newRow("open, none, remembered a folder that answers") << open << "" << "<answers>" << "<answers>"
                                                                      << "";
        QTest::newRow("open, none, remembered a folder that does not answer") << open << "" << "<held>" << "~" << "";
        QTest::newRow("open, none, remembered a missing folder") << open << "" << "<gone>" << "~" << "";
        QTest::newRow("save, in a folder that answers")
            << save << "<answers>/Gig.R75_Live" << "" << "<answers>" << "Gig.R75_Live";
        QTest::newRow("save, in a folder that does not answer")
            << save << "<held>/Gig.R75_Live" << "" << "~" << "Gig.R75_Live";
        QTest::newRow("save, in a missing folder") << save << "<gone>/Gig.R75_Live" << "" << "~" << "Gig.R75_Live";
        QTest::newRow("save, a bare name") << save << "Gig.R75_Live" << "" << "~" << "Gig.R75_Live";
        QTest::newRow("save, none, remembered a folder that does not answer") << save << "" << "<held>" << "~" << "";
    }
    void startsOnlyInAFolderThatAnswers()
    {
        QFETCH(int, mode);
        QFETCH(QString, start);
        QFETCH(QString, remembered);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        // Folders of this row's own: a look still out from an earlier row holds none of them.
        const QString base = TestEnvironment::root() + QStringLiteral("/start-") +
                             QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString held = base + QStringLiteral("/share");
        QVERIFY(QDir().mkpath(base + QStringLiteral("/answers")));
        QVERIFY(QDir().mkpath(held));
        for (QString* path : {&start, &remembered, &folder}) {
            path->replace(QLatin1String("<answers>"), base + QStringLiteral("/answers"));
            path->replace(QLatin1String("<held>"), held);
            path->replace(QLatin1String("<gone>"), base + QStringLiteral("/gone"));
            if (*path == QLatin1String("~"))
                *path = QDir::homePath();
        }

        remember(remembered);
        HeldFolderLook look({held});
        LogCapture log;
        QTimer ticking;
        ticking.start(10);
        QSignalSpy ticks(&ticking, &QTimer::timeout);
        FileChoiceRecorder user;
        if (mode == int(FileChoice::Save))
            FileChoice::saveFile(nullptr, "Save", start, "Workspace Files (*.R75_Live)", "R75_Live");
        else
            FileChoice::openFile(nullptr, "Open", start, "Workspace Files (*.R75_Live)");
        QCOMPARE(user.asked.size(), 1);
        QCOMPARE(user.asked[0].folder, folder);
        QCOMPARE(user.asked[0].start, start);

        const bool unanswered = start.startsWith(held) || remembered == held;
        QCOMPARE(look.entered(held), unanswered ? 1 : 0);
        if (unanswered) {
            // The look is still out: the choice did not wait for it, nor does the window.
            QVERIFY(ticks.wait(10000));
            QCOMPARE(look.returned(held), 0);
        }
        const QStringList lines = unansweredLines(log);
        QCOMPARE(lines.size(), unanswered ? 1 : 0);
        if (unanswered)
            QVERIFY2(lines[0].contains(held) && lines[0].contains(QDir::homePath()), qPrintable(lines[0]));

        // The dialog made for the same request starts there too, with the name proposed.
        FileChoice::Request request;
        request.mode = FileChoice::Mode(mode);
        request.start = start;
        std::unique_ptr<QDialog> dialog(FileChoice::createDialog(request));
        auto* files = qobject_cast<QFileDialog*>(dialog.get());
        QVERIFY(files);
        QCOMPARE(files->directory().absolutePath(), folder);
        QCOMPARE(FileChoice::proposedFileName(request), name);
        QVERIFY(!look.timedOut());
    }

    // What the toolkit's dialog remembers (the folder it was last in, in its settings or
    // for the process; its side bar's places; its recent folders) is never followed
    // unchecked: a dialog made while such a folder does not answer neither goes to it nor
    // looks at it; while it is open the toolkit's file holds what it held before (a kill
    // then costs every program nothing), and once the dialog has ended, the places and
    // recent folders left out are back where they stood.
    void rememberedFoldersThatDoNotAnswerAreLeftAlone_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("the folder last visited, in the settings") << "settings";
        QTest::newRow("the folder last visited, in this run") << "run";
        QTest::newRow("a place of the side bar") << "side bar";
        QTest::newRow("a recent folder") << "recent";
    }
    void rememberedFoldersThatDoNotAnswerAreLeftAlone()
    {
        QFETCH(QString, where);
        const QString base = TestEnvironment::root() + QStringLiteral("/remembered-") + where.left(4).trimmed();
        const QString share = base + QStringLiteral("/share");
        const QString start = base + QStringLiteral("/start");
        QVERIFY(QDir().mkpath(share));
        QVERIFY(QDir().mkpath(start));
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
        FileChoice::Request request;
        request.mode = FileChoice::Open;
        request.start = start;
        {
            // As the toolkit leaves them after its first dialog: without the side bar's width
            // it takes neither the places nor the recent folders.
            QSettings toolkit(QSettings::UserScope, QStringLiteral("QtProject"));
            toolkit.setValue(QStringLiteral("FileDialog/sidebarWidth"), 120);
            if (where == QLatin1String("settings"))
                toolkit.setValue(QStringLiteral("FileDialog/lastVisited"), toolkitEntry(share));
            if (where == QLatin1String("side bar"))
                toolkit.setValue(
                    QStringLiteral("FileDialog/shortcuts"),
                    QStringList{QStringLiteral("file:"), toolkitEntry(QDir::homePath()), toolkitEntry(share)});
            if (where == QLatin1String("recent"))
                toolkit.setValue(QStringLiteral("FileDialog/history"),
                                 QStringList{toolkitEntry(share), toolkitEntry(start)});
        }
        if (where == QLatin1String("run")) {
            // An earlier dialog of this run, in which the user went to the share.
            std::unique_ptr<QDialog> earlier(FileChoice::createDialog(request));
            qobject_cast<QFileDialog*>(earlier.get())->setDirectory(share);
        }

        const QVariantMap remembered = toolkitFileDialogOnDisk();
        QVERIFY(!remembered.isEmpty());
        HeldFolderLook look({share});
        LogCapture log;
        std::unique_ptr<QDialog> dialog(FileChoice::createDialog(request));
        auto* files = qobject_cast<QFileDialog*>(dialog.get());
        QVERIFY(files);
        QVERIFY2(!modelHolds(dialog.get(), share), "the dialog went to, or looked at, a folder that does not answer");
        // While it is open, the file every program of the user reads holds all it held.
        QCOMPARE(toolkitFileDialogOnDisk(), remembered);
        QCOMPARE(files->directory().absolutePath(), start);
        QVERIFY(!files->sidebarUrls().contains(QUrl::fromLocalFile(share)));
        QVERIFY(!files->history().contains(share));
        if (where == QLatin1String("side bar") || where == QLatin1String("recent")) {
            const QStringList lines = unansweredLines(log);
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines[0].contains(share), qPrintable(lines[0]));
        }
        QCOMPARE(look.returned(share), 0);

        dialog.reset();
        const QSettings toolkit(QSettings::UserScope, QStringLiteral("QtProject"));
        QCOMPARE(toolkit.value(QStringLiteral("FileDialog/lastVisited")).toString(), toolkitEntry(start));
        if (where == QLatin1String("side bar"))
            QCOMPARE(toolkit.value(QStringLiteral("FileDialog/shortcuts")).toStringList().indexOf(toolkitEntry(share)),
                     2);
        if (where == QLatin1String("recent"))
            QCOMPARE(toolkit.value(QStringLiteral("FileDialog/history")).toStringList().indexOf(toolkitEntry(share)),
                     0);
    }

    // The dialog under a window that paints all its children black must still show its
    // texts: every visible part has its text and its background far apart in lightness.
    void dialogIsLegibleUnderTheMainWindowStyle_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("open") << int(FileChoice::Open);
        QTest::newRow("save") << int(FileChoice::Save);
    }
    void dialogIsLegibleUnderTheMainWindowStyle()
    {
        QFETCH(int, mode);
        // Checked as built, never shown: the style sheet reaches every part when it is
        // polished, and a part counts when it would be visible once the dialog is shown.
        QWidget window;
        window.setStyleSheet(kMainWindowStyle);
        QDir(QDir::homePath()).mkpath(QStringLiteral("Some folder"));
        remember(QString());

        FileChoice::Request request;
        request.mode = FileChoice::Mode(mode);
        request.parent = &window;
        request.caption = QStringLiteral("Select Firmware File");
        request.filter = QStringLiteral("R75_FW Files (R75_FW*.bin R75_FW*.zip)");
        std::unique_ptr<QDialog> dialog(FileChoice::createDialog(request));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), request.caption);

        QStringList unreadable;
        QList<QWidget*> parts = dialog->findChildren<QWidget*>();
        parts.prepend(dialog.get());
        int checked = 0;
        for (QWidget* part : std::as_const(parts)) {
            if (part != dialog.get() && !part->isVisibleTo(dialog.get()))
                continue;
            part->ensurePolished();
            const QPalette palette = part->palette();
            QList<QPair<QPalette::ColorRole, QPalette::ColorRole>> pairs{{part->foregroundRole(), part->backgroundRole()}};
            if (qobject_cast<QAbstractItemView*>(part) || qobject_cast<QLineEdit*>(part))
                pairs.append({QPalette::Text, QPalette::Base});
            for (const auto& pair : pairs) {
                ++checked;
                const int difference = contrast(palette.color(pair.first), palette.color(pair.second));
                if (difference < 100)
                    unreadable << QStringLiteral("%1 %2 (%3 vs %4: %5)")
                                      .arg(QLatin1String(part->metaObject()->className()), part->objectName(),
                                           palette.color(pair.first).name(), palette.color(pair.second).name())
                                      .arg(difference);
            }
        }
        QVERIFY(checked > 10);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
        // Nothing given to start from, nothing remembered: the home folder, not the working folder.
        QTRY_COMPARE_WITH_TIMEOUT(shownFolder(dialog.get()), QDir::homePath(), 10000);
    }

    void saveDialogProposesTheName()
    {
        FileChoice::Request request;
        request.mode = FileChoice::Save;
        request.caption = QStringLiteral("Save Workspace File");
        request.start = QStringLiteral("Live1");
        request.filter = QStringLiteral("Workspace Files (*.R75_Live)");
        std::unique_ptr<QDialog> dialog(FileChoice::createDialog(request));
        QLineEdit* name = fileNameField(dialog.get());
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("Live1"));
        QTRY_COMPARE_WITH_TIMEOUT(shownFolder(dialog.get()), QDir::homePath(), 10000);
    }
};

DECKHAND_TEST_MAIN(TstFileChoice)
#include "tst_FileChoice.moc"
