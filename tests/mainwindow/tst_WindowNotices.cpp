// Every notice and question box the R75 window can show over its Pro page can be read
// whole: each text it draws fits its place (no line cut at an end, none shortened unless
// its whole is at hand in a tool tip) and is in the application font's family, in English
// and in Chinese, at the scales 1 and 1.5. Each box is opened as its user meets it; the
// notices that a disk or folder refusing a write brings are brought about so (a full disk
// stops root as well).
#include "mainwindow/WindowFontsHelpers.h"

#include "dialogs/MessageBoxWidget2.h"
#include "dialogs/MessageBoxWidget8.h"
#include "support/FullDisk.h"

#include <QTimer>

using namespace WindowFontsHelpers;

namespace {

// What a box drew: its texts that do not fit and those in another family, led by `where`.
void census(QWidget* box, const QString& where, TextFontCensus::Result& all)
{
    if (!QTest::qWaitForWindowExposed(box)) {
        all.offenders.append(where + QStringLiteral(": not shown"));
        return;
    }
    QCoreApplication::processEvents();
    all.add(TextFontCensus::takeFit(box), where);
    all.add(TextFontCensus::take(box, GlobalFont::font().family()), where);
}

// Runs `open` and takes the census of the first notice it brings (a modal box holding a
// MessageBoxWidget8), closing it then; a name-exists box met on the way is answered
// "Overwrite". A notice that never came up is an offender.
void censusOfNotice(const std::function<void()>& open, const QString& where, TextFontCensus::Result& all)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || seen)
            return;
        if (modal->findChild<MessageBoxWidget8*>()) {
            seen = true;
            census(modal, where, all);
            modal->done(1);
        } else if (modal->findChild<MessageBoxWidget2*>()) {
            modal->findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
        }
    });
    poll.start();
    open();
    if (!seen)
        all.offenders.append(where + QStringLiteral(": no notice came up"));
    if (!QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 10000))
        all.offenders.append(where + QStringLiteral(": a box stayed open"));
}

} // namespace

class TstWindowNotices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(ZT40WindowFixture::prepareProcess());
        // A bundled font, as the application loads them at start.
        QVERIFY(GlobalFont::load({QStringLiteral(":/Font/NotoSans-Bold.ttf")}));
    }

    void noticesCanBeRead_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("scale");
        for (const char* language : {"English", "Chinese"})
            for (const QString& scale : kScales)
                QTest::addRow("%s at %s", language, qPrintable(scale)) << QString::fromLatin1(language) << scale;
    }

    void noticesCanBeRead()
    {
        QFETCH(QString, language);
        QFETCH(QString, scale);
        ZT40WindowFixture::resetEachTest(scale);
        const Window w = open(QStringLiteral("R75"), MainWindow_R75::PageProf);
        QVERIFY(TextFontCensus::showAsAUserFindsIt(w.window.get()));
        // As once a device has answered: boxes take their size from the window.
        AppSettingsSubject::instance().mMainWindow = w.window.get();
        AppSettingsSubject::instance().changeLanguage(language);
        QCoreApplication::processEvents();
        ComboBoxS1M1* selector = workspaceSelector(w.window.get());
        QVERIFY(selector);
        WorkspaceSubject& store = WorkspaceSubject::instance();
        QVERIFY(store.isBound());
        TextFontCensus::Result all;

        // The notices the store's failures bring, each in the one notice box of the window.
        const auto storeNotice = [&](const QString& where, const std::function<void()>& failure) {
            failure();
            if (!QTest::qWaitFor([&] { return w.window->workspaceNotice(); }, 10000)) {
                all.offenders.append(where + QStringLiteral(": no notice came up"));
                return;
            }
            census(w.window->workspaceNotice(), where, all);
            w.window->workspaceNotice()->done(1);
            if (!QTest::qWaitFor([&] { return !w.window->workspaceNotice(); }, 10000))
                all.offenders.append(where + QStringLiteral(": stayed open"));
        };
        storeNotice(QStringLiteral("not saved"),
                    [&] { emit store.workspaceNotSaved(QFileInfo(store.filePath()).absoluteFilePath()); });
        storeNotice(QStringLiteral("temporary copy"),
                    [&] { emit store.workingCopyNotMade(QDir::toNativeSeparators(QDir::tempPath())); });
        storeNotice(QStringLiteral("changes lost"),
                    [&] { emit store.workspaceChangesLost(QFileInfo(store.filePath()).absoluteFilePath()); });

        // The boxes the header's list and the Device tab ask with, and a failed export.
        for (const char* box :
             {"workspace delete", "workspace name taken", "restore device defaults", "export failed"}) {
            const QString where = QString::fromLatin1(box);
            bool opened = false;
            const auto open = [&] { opened = openBox(w.window.get(), where); };
            if (where == QLatin1String("export failed"))
                censusOfNotice(open, where, all);
            else
                all.add(TextFontCensus::takeModal(open, GlobalFont::font().family(),
                                                  [](QWidget* modal, TextFontCensus::Result& result) {
                                                      const TextFontCensus::Result fit = TextFontCensus::takeFit(modal);
                                                      result.texts += fit.texts;
                                                      result.offenders += fit.offenders;
                                                      // As its close button: a name entry
                                                      // the box asked for closes too.
                                                      static_cast<QDialog*>(modal)->done(1);
                                                  }),
                        where);
            if (!opened)
                all.offenders.append(where + QStringLiteral(": could not be opened"));
        }

        // Save as and an overwrite that the full disk refuses.
        const QString unlisted = QStringLiteral("Unlisted");
        {
            QFile file(store.workspacePath(unlisted));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[ConfigFileHeader]\nDeviceName=R75_Prof\n");
        }
        const auto typeName = [&](bool saveAs, const QString& name) {
            FullDisk disk;
            QTest::ignoreMessage(QtWarningMsg, saveAs ? "WorkspaceSubject::fileSaveAs //failed to copy file to target "
                                                        "folder"
                                                      : "WorkspaceSubject::overwriteWorkspace //failed to copy file "
                                                        "to target folder");
            // "New Workspace" is the list's row before the last, in either language.
            if (saveAs)
                selector->triggerSaveWorkspaceAs();
            else
                selector->setCurrentIndex(selector->count() - 2);
            QTest::keyClicks(selector, name);
            QTest::keyClick(selector, Qt::Key_Return);
            if (!QTest::qWaitFor([&] { return !selector->isEditable(); }, 10000))
                all.offenders.append(name + QStringLiteral(": the name entry stayed open"));
        };
        censusOfNotice([&] { typeName(true, QStringLiteral("Copy")); }, QStringLiteral("save as failed"), all);
        censusOfNotice([&] { typeName(false, unlisted); }, QStringLiteral("overwrite failed"), all);

        QVERIFY2(all.texts > 0, "no texts seen");
        QVERIFY2(all.offenders.isEmpty(), qPrintable(all.report()));
    }
};

DECKHAND_TEST_MAIN(TstWindowNotices)
#include "tst_WindowNotices.moc"
