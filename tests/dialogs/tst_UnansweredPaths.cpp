/*
 * Puts files and folders on a held share in the way of the import form, the workspace import and
 * export, the equalizer's imports and export and the firmware updater, and checks that each fails
 * within a bound. One data-driven test carries this: the row names the place, a branch drives it,
 * and a common tail checks the log, the look still out and the running event loop. The set-up lays
 * down its files before the share is held, and the hold is released only after those checks. The
 * workspace store is a singleton prepared once for all rows.
 */
#include "support/FileChoiceRecorder.h"
#include "support/HeldFolderLook.h"
#include "support/LogCapture.h"
#include "support/TestEnvironment.h"
#include "support/NoticeAnswerer.h"
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "app/WorkspaceSubject.h"
#include "connector/UpdaterFirmwareM1.h"
#include "dialogs/MessageBoxWidget7.h"
#include "dialogs/MessageBoxWidget8.h"
#include "equalizer/EqualizerPanelS1M1.h"
#include "sections/FieldHeadActions.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

// Creates missing folders first. The result is true only when the file opened and write() took
// every byte.
bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// A file that cannot be opened reads as an empty array, which then shows as a mismatch in the
// comparison with the content written.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A Live streaming workspace as an export writes it, with its checksum: one the import takes.
QByteArray exportedWorkspace(const QString& scratch)
{
    const QByteArray values = "[ConfigFileHeader]\nDeviceName=R75_Live\nCreateUser=alice\n"
                              "CreateDate=2025-06-30 18:05:09\n\n[Input_IN1]\nGain=12\n";
    if (!writeFile(scratch, values))
        return {};
    // The checksum covers the values alone: it is computed from the scratch file, which holds no
    // checksum section, and the section is then added only to the returned bytes.
    return values + "\n[ExportCheckSum]\nExportCheckSum=" + WorkspaceSubject::checksum(scratch).toLatin1() + "\n";
}

} // namespace

// A path the user typed or chose may lie on a share that has stopped answering, where
// whatever looks at it waits in the kernel until the share answers, beyond any signal. Every
// place that looks at such a path gives up after a bound, the user meets the failure that
// place has, and the window goes on answering while the look is still out.
class TstUnansweredPaths : public QObject
{
    Q_OBJECT

    WorkspaceSubject& store = WorkspaceSubject::instance();

private slots:
    // Runs once before the rows. It makes "Open" the current workspace, which the workspace export
    // row then exports; the import row uses another name, "Desk", so that anything left behind by
    // a failed import can be told apart.
    void initTestCase()
    {
        const QString root = TestEnvironment::root() + QStringLiteral("/Workspace/R75/Live");
        QVERIFY(QDir().mkpath(root));
        store.clearObservers().setWorkspaceInfo(QStringLiteral("R75"), root, QStringLiteral("R75_Live_"));
        QVERIFY(writeFile(store.workspacePath(QStringLiteral("Open")),
                          "[ConfigFileHeader]\nDeviceName=R75_Live\nCreateUser=alice\n"
                          "CreateDate=2025-06-30 18:05:09\n\n[Input_IN1]\nGain=3\n"));
        store.modifyWorkspace(QStringLiteral("Open"), WorkspaceSubject::EditMode::SaveOnRequest);
        QCOMPARE(store.filePath(), store.workspacePath(QStringLiteral("Open")));
    }

    // The place text steers the test as well as naming the row: its beginning picks the branch, an
    // ending "zh" picks Chinese and an ending "export" the export set-up. A new text that matches
    // no branch ends in "unknown place".
    void failsWithoutHoldingTheWindow_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("file");   // the user's file, on the share
        QTest::addColumn<QString>("logged"); // the warning that tells the path did not answer
        QTest::newRow("import form, typed path") << "form typed"
                                                 << "Studio.R75_Live"
                                                 << "MessageBoxWidget7::checkFile //the file";
        QTest::newRow("import form, typed path, zh") << "form typed zh"
                                                     << "Studio.R75_Live"
                                                     << "MessageBoxWidget7::checkFile //the file";
        QTest::newRow("import form, chosen file") << "form chosen"
                                                  << "Studio.R75_Live"
                                                  << "MessageBoxWidget7::checkFile //the file";
        QTest::newRow("workspace import") << "workspace import"
                                          << "Desk.R75_Live"
                                          << "WorkspaceSubject::verifyChecksum //";
        QTest::newRow("workspace export") << "workspace export"
                                          << "Desk.R75_Live"
                                          << "FieldHeadActions::runExport //the folder";
        QTest::newRow("equalizer target curve") << "equalizer curve"
                                                << "target.csv"
                                                << "EqualizerTool::importCurve //the file";
        QTest::newRow("equalizer filters import") << "equalizer filters"
                                                  << "filters.txt"
                                                  << "EqualizerTool::importBandData //the file";
        QTest::newRow("equalizer filters export") << "equalizer export"
                                                  << "filters.txt"
                                                  << "EqualizerTool //the folder";
        QTest::newRow("firmware file") << "firmware"
                                       << "R75_FW_1.2.bin"
                                       << "UpdaterFirmwareM1::install //the file did not answer";
    }
    void failsWithoutHoldingTheWindow()
    {
        QFETCH(QString, place);
        QFETCH(QString, file);
        QFETCH(QString, logged);
        // A share of this row's own: a look still out from an earlier row holds none of it.
        const QString share = TestEnvironment::root() + QStringLiteral("/share-") +
                              QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        // For the row "workspace import" this is the folder share-workspace-import under the test
        // root, with Desk.R75_Live in it.
        const QString path = share + QLatin1Char('/') + file;
        const bool exports = place.endsWith(QLatin1String("export"));
        // The plain "held" serves where no import format is needed. The workspace and equalizer
        // imports get content of the kind they read, with a matching checksum for the workspace,
        // so that a refusal is not owed to bad content.
        QByteArray content = "held";
        if (place == QLatin1String("workspace import"))
            content = exportedWorkspace(TestEnvironment::root() + QStringLiteral("/scratch.R75_Live"));
        else if (place == QLatin1String("equalizer curve"))
            content = "fre(Hz),raw(dB)\n20,1\n1000,2\n20000,3\n";
        else if (place == QLatin1String("equalizer filters"))
            content = "Preamp: -2 dB\nFilter 1: ON PK Fc 632 Hz Gain 3.5 dB Q 0.707\n";
        // An export gets the folder but no file, so a file found there later would be one the
        // export wrote.
        if (exports)
            QVERIFY(QDir().mkpath(share));
        else
            QVERIFY(writeFile(path, content));
        // What a look at the share itself or at a file on it meets.
        const QString asked = exports ? share : path;

        HeldFolderLook look({share});
        LogCapture log;
        QTimer ticking;
        // The ticks come from the event loop of the test's own thread, so they stop while
        // something blocks that thread.
        ticking.start(10);
        QSignalSpy ticks(&ticking, &QTimer::timeout);

        if (place.startsWith(QLatin1String("form"))) {
            MessageBoxWidget7 body;
            const bool chinese = place.endsWith(QLatin1String("zh"));
            body.setLanguage(chinese ? QStringLiteral("Chinese") : QStringLiteral("English"))
                ->setFileSuffix(QStringLiteral("R75_Live"))
                ->setNameLimit(GlobalFont::font(), 10000);
            auto* pathEdit = body.findChild<QLineEdit*>(QStringLiteral("LineEditFile"));
            if (place.startsWith(QLatin1String("form typed"))) {
                pathEdit->setText(path);
                // Setting the text by code does not emit editingFinished, so the signal is raised
                // by name.
                QMetaObject::invokeMethod(pathEdit, "editingFinished");
            } else {
                FileChoiceRecorder user({path});
                body.findChild<QPushButton*>(QStringLiteral("PushButtonFile"))->click();
                QCOMPARE(user.asked.size(), 1);
                // A file that does not answer is not taken into the path field.
                QCOMPARE(body.filePath(), QString());
            }
            QCOMPARE(body.findChild<QLabel*>(QStringLiteral("LabelNotice"))->text(),
                     chinese ? QStringLiteral("文件无响应") : QStringLiteral("File not responding"));
            auto* nameEdit = body.findChild<QLineEdit*>(QStringLiteral("LineEditName"));
            QCOMPARE(nameEdit->text(), QString());
            QVERIFY(!nameEdit->isEnabled());
            // Attached after the failed check, so it counts only what the click on Import brings:
            // no report may leave the form for such a file.
            QSignalSpy reports(&body, &MessageBoxWidget7::attributeChanged);
            body.findChild<QPushButton*>(QStringLiteral("PushButtonImport"))->click();
            QCOMPARE(reports.count(), 0);
        } else if (place == QLatin1String("workspace import")) {
            // The form took the path while the share answered; it stopped before Import.
            QVERIFY(!store.verifyChecksum(path));
            QVERIFY(!store.importWorkspace(path, QStringLiteral("Desk")));
            // A failed import must leave neither a workspace file nor an entry in the list.
            QVERIFY(!QFileInfo::exists(store.workspacePath(QStringLiteral("Desk"))));
            QVERIFY(!store.listWorkspaces().contains(QStringLiteral("Desk")));
        } else if (place == QLatin1String("workspace export")) {
            NoticeAnswerer boxes;
            {
                FileChoiceRecorder user({path});
                FieldHeadActions::runExport(nullptr, GlobalFont::font(), QStringLiteral("English"),
                                            QStringLiteral("Open"));
                QCOMPARE(user.asked.size(), 1);
            }
            QCOMPARE(boxes.told, QStringList{QStringLiteral("Export failed | ") + path});
            QVERIFY(!QFileInfo::exists(path));
        } else if (place.startsWith(QLatin1String("equalizer"))) {
            EqualizerPanelS1M1 panel;
            panel.setName(QStringLiteral("EQ_HP"));
            panel.setItemCount(10);
            panel.setItemDatas({});
            panel.refreshCurves();
            // Attached after the panel is filled, so signals from the set-up are not counted.
            QSignalSpy reports(&panel, &EqualizerPanelS1M1::attributeChanged);
            QSignalSpy preGains(&panel, &EqualizerPanelS1M1::importPreGain);
            NoticeAnswerer boxes;
            {
                FileChoiceRecorder user({path});
                // Menu entries are taken by position: in the import menu 0 is the target curve and
                // 2 the filters, in the export menu 0 is the filters. Reordering the menus needs
                // the same change here.
                if (place == QLatin1String("equalizer curve"))
                    panel.importMenu()->actions().at(0)->trigger();
                else if (place == QLatin1String("equalizer filters"))
                    panel.importMenu()->actions().at(2)->trigger();
                else
                    panel.exportMenu()->actions().at(0)->trigger();
                QCOMPARE(user.asked.size(), 1);
            }
            // Nothing is taken from a file that did not answer, nor written beside it; an
            // export says it failed.
            QCOMPARE(reports.count(), 0);
            QCOMPARE(preGains.count(), 0);
            QCOMPARE(boxes.told,
                     exports ? QStringList{QStringLiteral("Export Filters failed | ") + path} : QStringList());
            if (exports)
                QVERIFY(!QFileInfo::exists(path));
        } else if (place == QLatin1String("firmware")) {
            QStringList states;
            QObject receiver;
            // The receiver ties the connection to this block. Declared after states, it is
            // destroyed first, so the updater instance, which lives on, cannot call the lambda
            // once the list is gone.
            connect(UpdaterFirmwareM1::instance(), &UpdaterBase::sigProgress, &receiver,
                    [&states](const QString& key, const QString& value) {
                        if (key == QLatin1String("UpdateState"))
                            states << value;
                    });
            // The outcome arrives through the signal, so the states are polled for up to 30
            // seconds. The list must hold exactly one "Failed"; another state before it would fail
            // the row.
            UpdaterFirmwareM1::instance()->update(path);
            // The connector shows its failed page for this.
            QTRY_COMPARE_WITH_TIMEOUT(states, QStringList{QStringLiteral("Failed")}, 30000);
        } else {
            QFAIL("unknown place");
        }

        QVERIFY2(log.warningsContaining(logged) >= 1, qPrintable(log.warnings().join(QLatin1Char('|'))));
        // Both texts must turn up, but one warning may carry the two of them.
        QVERIFY2(log.warningsContaining(QStringLiteral("did not answer")) >= 1,
                 qPrintable(log.warnings().join(QLatin1Char('|'))));
        // The look is still out: nothing waited for it, and the window goes on.
        QVERIFY(look.entered(asked) >= 1);
        QCOMPARE(look.returned(asked), 0);
        // Earlier ticks are dropped so that wait() needs a new one, for which a 10 ms timer gets
        // up to 10 seconds. The returned looks are counted again afterwards, which proves that the
        // tick came while the look was still out.
        ticks.clear();
        QVERIFY(ticks.wait(10000));
        QCOMPARE(look.returned(asked), 0);
        QVERIFY(!look.timedOut());
        if (!exports)
            QCOMPARE(readAll(path), content);

        // Once the share answers, so does the file, and nothing was left out there.
        look.release();
        // Waiting for the look to come back keeps it from running on into the next row.
        QVERIFY(look.waitUntilReturned(asked));
    }
};

DECKHAND_TEST_MAIN(TstUnansweredPaths)
#include "tst_UnansweredPaths.moc"
