/*
 * Drives the header bar as a user or the main window would and checks the outcome in the workspace
 * store, in files on disk, in the emulated audio driver and in the header's signals. Every data
 * row gets a new header and workspace folder, while the store and the driver are shared by the
 * whole run. Selector requests are emitted as its signal and menu entries are triggered by object
 * name. A modal dialog is answered by a step queued before the trigger, which returns only once
 * the dialog is closed. One observer value, Gain, shows what was loaded, cleared or saved.
 */
#include "support/AppSettings.h"
#include "support/AttributeTriples.h"
#include "support/ModalBoxDriver.h"
#include "support/TestMain.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"
#include "device/USBAudioAPI.h"
#include "device/USBAudioManager.h"
#include "dialogs/MessageBoxWidget8.h"
#include "platform/LinuxUsbAudioDriver.h"
#include "sections/FieldHeadS1M1.h"
#include "sections/FieldHeadS1M2.h"
#include "sections/FieldHeadS1M3.h"
#include "support/FileChoiceRecorder.h"
#include "support/hid/FakeHid.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/controls/ComboBoxS1M2.h"
#include "widgets/controls/ToolButtonS1M2.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>

namespace {

using Reports = QList<QStringList>;
// Turns the signals a spy recorded into lists of strings, so that a test can compare them with a
// literal table in one go.
const auto reports = AttributeTriples::of;

// An observer in the group Input_IN1, so its Gain is stored as Input_IN1/Gain, the key the tests
// look up in the files. Only loadFromWorkspace() sets loaded, so loaded shows what the last load
// brought and not what was last written.
class Strip : public WorkspaceObserver
{
public:
    Strip() { mGroupName = QStringLiteral("Input_IN1"); }
    void loadFromWorkspace() override { loaded = loadValue(QStringLiteral("Gain")); }
    QVariant loaded;
};

// A value as the workspace file on disk holds it.
QVariant fileValue(const QString& path, const QString& key)
{
    // Once the writes the store gathers are made.
    WorkspaceSubject::instance().settle();
    // A missing key gives an invalid QVariant. Tests that expect a cleared value check isValid(),
    // because toInt() turns both a missing value and a stored 0 into 0.
    return QSettings(path, QSettings::IniFormat).value(key);
}

// Runs `step` once the next modal widget is up (retrying until it is).
using ModalBoxDriver::whenModal;

// Reads the notice of an open import dialog. The result is empty for a dialog without the label as
// well as for an empty notice, and an empty notice is what the tests expect of an accepted file.
QString importNotice(QWidget* modal)
{
    auto* label = modal->findChild<QLabel*>(QStringLiteral("LabelNotice"));
    return label ? label->text() : QString();
}

// The files and folders of a folder, by name.
QStringList entries(const QString& folder)
{
    // Sorted by name, so that two listings of an unchanged folder compare equal. AllEntries leaves
    // hidden files out; a test that must see those makes its own listing.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Qt Test runs initTestCase() once, then init() and cleanup() around each row that a _data()
// function supplies. A test without a _data() function runs as a single row.
class TstFieldHeadActions : public QObject
{
    Q_OBJECT

private:
    // The process-wide store, named here for short. It outlives every header and every row, so
    // whatever a test attaches to it has to be taken off again.
    WorkspaceSubject& store = WorkspaceSubject::instance();
    // Built by init() and destroyed by cleanup(), so the list, the language and a half-typed name
    // of one row do not reach the next.
    std::unique_ptr<FieldHeadS1M1> header;
    // Lives as long as the test class and is registered again by init() for each row. Its loaded
    // value survives from row to row, so the tests that read it first open or import a workspace.
    Strip strip;
    // Raised by each init(). Folders and files with this number in their name therefore differ
    // from row to row.
    int mCounter = 0;
    // The workspace folder of the current row, relative to the working directory.
    QString mRoot;

    // Looked up by object name on each call, so it can be used only while a header exists, between
    // init() and cleanup().
    ComboBoxS1M1* selector() const { return header->findChild<ComboBoxS1M1*>(QStringLiteral("Workspace")); }
    // Sends the selector's own signal as if the user had acted there. The emission itself changes
    // neither the selector's entries nor its current text, so what a test sees afterwards is the
    // header's reaction to the signal.
    void selectorReports(const QString& attribute, const QString& value)
    {
        emit selector()->attributeChanged(QStringLiteral("Workspace"), attribute, value);
    }
    // Finds a menu entry by its object name, which stays the same in each language the tests use.
    // In these tests Action1 saves, Action3 saves under a new name, Action6 imports and Action7
    // exports. The call returns after the header has dealt with the entry; for one that opens a
    // modal dialog that is after the dialog has closed, so the step that answers it must be queued
    // first.
    void trigger(const QString& name)
    {
        header->findChild<ToolButtonS1M2*>()->actionMenu()->findChild<QAction*>(name)->trigger();
    }
    // The file that stands for a workspace name in the folder init() gave the store. It can be
    // asked for a workspace that does not exist yet, or no longer does.
    QString path(const QString& name) const { return store.workspacePath(name); }

    // An exported template of a workspace holding Gain = gain, with the checksum.
    QString makeTemplate(const QString& target, int gain)
    {
        store.createWorkspace(QStringLiteral("Source"));
        // saveValue() and exportWorkspace() work on the open workspace, so Source is opened before
        // either is called.
        store.modifyWorkspace(QStringLiteral("Source"), WorkspaceSubject::EditMode::SaveAsYouGo);
        strip.saveValue(QStringLiteral("Gain"), gain);
        store.exportWorkspace(target, QString());
        // Only the exported file is to remain, so that Source does not show up in the lists the
        // tests compare. The workspace that was open is gone after this, and the callers open
        // another one through the header.
        store.removeWorkspace(QStringLiteral("Source"));
        return target;
    }

private slots:
    // The audio tests set and read the rate and buffer size of the active device, so an emulated
    // device is plugged in, the API is started and the device is made active by name. This happens
    // once: a rate or size set by one test is still there in the next.
    void initTestCase()
    {
        AppSettingsSubject::instance();
        LinuxUsbAudioDriver::instance().restoreDefaults();
        FakeHid::reset();
        FakeHid::plug(EmulatedModel::R75);
        USBAudioAPI& api = USBAudioAPI::instance();
        QVERIFY(api.Init());
        api.setDeviceIds({{QStringLiteral("0x152A"), QStringLiteral("0x875C")}});
        QVERIFY(api.setDeviceToActiveByName(QStringLiteral("R75")));
    }

    void init()
    {
        // The starting point for each row is auto save on. A test that wants edit mode 1 turns it
        // off before it opens a workspace, since the setting takes effect when a workspace is
        // opened.
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), true);
        // The first row uses ./Workspace/T1/Live, the second T2, and so on, so workspaces made by
        // one row are not listed in another.
        mRoot = QStringLiteral("./Workspace/T%1/Live").arg(++mCounter);
        // The observers are dropped before the store moves to the new folder, and the strip is
        // added again afterwards as the only one registered here.
        store.clearObservers().setWorkspaceInfo(QStringLiteral("R75"), mRoot, QStringLiteral("R75_Live_"));
        store.addObserver(&strip);
        header = std::make_unique<FieldHeadS1M1>(nullptr, QStringLiteral("FieldHead"));
        header->setFont(GlobalFont::font());
        // Captions and notices are compared word for word, so the language is fixed here. Rows for
        // another language make the same call again with their own.
        header->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
        header->resize(1400, 60);
    }

    // Runs after a failed row too, so no header and no observer is left over from it when the next
    // row starts.
    void cleanup()
    {
        header.reset();
        store.clearObservers();
    }

    void editModeFollowsTheSetting_data()
    {
        // Edit mode 0 goes with auto save on, where values reach the file without a save, and mode
        // 1 with auto save off. A setting that was never stored counts as on, hence 0 in the last
        // row.
        QTest::addColumn<QVariant>("autoSave");
        QTest::addColumn<int>("editMode");
        QTest::newRow("auto save on") << QVariant(true) << 0;
        QTest::newRow("auto save off") << QVariant(false) << 1;
        QTest::newRow("not set") << QVariant() << 0;
    }

    void editModeFollowsTheSetting()
    {
        QFETCH(QVariant, autoSave);
        QFETCH(int, editMode);
        // An invalid QVariant stands for a setting that does not exist. The key has to be removed
        // for that row, because init() has already stored true under it.
        if (autoSave.isValid())
            AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), autoSave);
        else
            AppSettings().remove(QStringLiteral("AutoSaveWorkspace"));
        store.createWorkspace(QStringLiteral("A"));
        store.createWorkspace(QStringLiteral("B"));
        // Created after both workspaces, so it counts the signals of opening them and not those of
        // creating them.
        QSignalSpy storeSpy(&store, &WorkspaceSubject::attributeChanged);
        // The list from the page binding opens its current workspace...
        header->setWorkspaceList(store.listWorkspaces(), QStringLiteral("B"));
        // setWorkspaceList() does two things: it fills the selector and opens the workspace named
        // as current. Many tests below rely on it to open their workspace.
        QCOMPARE(store.filePath(), path(QStringLiteral("B")));
        QCOMPARE(int(store.editMode()), editMode);
        // ...and a choice in the selector opens the chosen one.
        selectorReports(QStringLiteral("ItemChanged"), QStringLiteral("A"));
        QCOMPARE(store.filePath(), path(QStringLiteral("A")));
        QCOMPARE(int(store.editMode()), editMode);
        QCOMPARE(storeSpy.count(), 6); // ModifyFile, LoadSettings 1 and 0, twice
        // Read at every switch.
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), editMode == 0 ? false : true);
        selectorReports(QStringLiteral("ItemChanged"), QStringLiteral("B"));
        // The setting was just turned round, so the mode must be too: with editMode 0 auto save is
        // now off and the mode is 1 - 0 = 1, with editMode 1 it is on and the mode is 0. The row
        // without a setting takes the first way.
        QCOMPARE(int(store.editMode()), 1 - editMode);
    }

    void workspaceOperations_data()
    {
        // Both modes run the same steps and expect the same files, since each operation here is an
        // explicit request that must not wait for a later save.
        QTest::addColumn<int>("editMode");
        QTest::newRow("edit mode 0") << 0;
        QTest::newRow("edit mode 1") << 1;
    }

    // The steps build on each other, so their order matters: Copy holds the 7 that was saved just
    // before, and the last list is made up of what the earlier steps created and removed.
    void workspaceOperations()
    {
        QFETCH(int, editMode);
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), editMode == 0);
        header->setWorkspaceList({}, QString()); // an empty list: the selector makes a default one
        // The selector makes up this name itself, so it is read back here instead of being
        // compared with a fixed text.
        const QString first = selector()->currentText();
        QVERIFY(QFile::exists(path(first)));
        QCOMPARE(int(store.editMode()), editMode);

        // New: created, not opened (the selector then reports ItemChanged itself).
        selectorReports(QStringLiteral("NewItem"), QStringLiteral("Second"));
        QVERIFY(QFile::exists(path(QStringLiteral("Second"))));
        // NewItem only creates the file. If it opened the workspace as well, the Gain written next
        // would go into Second and the check on the first file would fail.
        QCOMPARE(store.filePath(), path(first));

        // Save: the value reaches the file whatever the edit mode.
        strip.saveValue(QStringLiteral("Gain"), 7);
        trigger(QStringLiteral("Action1"));
        QCOMPARE(fileValue(path(first), QStringLiteral("Input_IN1/Gain")).toInt(), 7);

        // Save as: a copy under the new name; the open one stays.
        selectorReports(QStringLiteral("ItemSaveAs"), QStringLiteral("Copy"));
        // Copy was never opened, so its 7 can only have come from the open workspace.
        QCOMPARE(fileValue(path(QStringLiteral("Copy")), QStringLiteral("Input_IN1/Gain")).toInt(), 7);
        QCOMPARE(store.filePath(), path(first));

        // Remove: the file goes; a name without a file changes nothing.
        selectorReports(QStringLiteral("RemoveItem"), QStringLiteral("Second"));
        QVERIFY(!QFile::exists(path(QStringLiteral("Second"))));
        selectorReports(QStringLiteral("RemoveItem"), QStringLiteral("Nothing"));
        // Second was removed and Nothing never had a file, so the default workspace and Copy are
        // what is left.
        QCOMPARE(store.listWorkspaces(), (QStringList{first, QStringLiteral("Copy")}));
    }

    void restoreDefault_data()
    {
        // The rows cross both edit modes with restoring the open workspace, A, and restoring one
        // that is not open, B.
        QTest::addColumn<int>("editMode");
        QTest::addColumn<QString>("named");
        QTest::newRow("open one, mode 0") << 0 << "A";
        QTest::newRow("open one, mode 1") << 1 << "A";
        QTest::newRow("other one, mode 0") << 0 << "B";
        QTest::newRow("other one, mode 1") << 1 << "B";
    }

    void restoreDefault()
    {
        QFETCH(int, editMode);
        QFETCH(QString, named);
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), editMode == 0);
        // Both files get Gain 5 in the mode that saves at once, whatever mode the row tests. The
        // header then opens A in the row's own mode.
        for (const QString& name : {QStringLiteral("A"), QStringLiteral("B")}) {
            store.createWorkspace(name);
            store.modifyWorkspace(name, WorkspaceSubject::EditMode::SaveAsYouGo);
            strip.saveValue(QStringLiteral("Gain"), 5);
        }
        header->setWorkspaceList(store.listWorkspaces(), QStringLiteral("A"));
        // Opening A has brought the strip its 5. Without this check the 0 expected further down
        // could also come from a value that was never loaded.
        QCOMPARE(strip.loaded.toInt(), 5);
        selectorReports(QStringLiteral("RestoreDefault"), named);
        // The named workspace is open, with its values cleared and reloaded...
        QCOMPARE(store.filePath(), path(named));
        QCOMPARE(int(store.editMode()), editMode);
        // toInt() gives 0 when the value is gone. The check on the file that follows tells this
        // apart from a 0 that was stored.
        QCOMPARE(strip.loaded.toInt(), 0);
        QVERIFY(!fileValue(path(named), QStringLiteral("Input_IN1/Gain")).isValid());
        // Restoring clears the settings but leaves a complete workspace file, with its header
        // entry in place.
        QCOMPARE(fileValue(path(named), QStringLiteral("ConfigFileHeader/DeviceName")).toString(),
                 QStringLiteral("R75_Live"));
        // ...and any other workspace keeps its values.
        const QString other = named == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
        QCOMPARE(fileValue(path(other), QStringLiteral("Input_IN1/Gain")).toInt(), 5);
    }

    // The header's menu entries chosen while the selector's name entry is open (opened by
    // "Save workspace as..." or "New Workspace") leave what was typed there: Return then
    // makes the typed workspace, or one with a made-up name for an empty entry, and no
    // workspace or file is ever named after an entry's own text.
    void menuWhileNamingMakesTheTypedName_data()
    {
        QTest::addColumn<QString>("language");
        // A step is type, which enters Mine in the selector, new, which picks the selector's New
        // Workspace entry, keys, which presses arrow and page keys, or else the object name of a
        // menu action to trigger.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("save as twice, empty") << "English" << QStringList{"Action3", "Action3"};
        QTest::newRow("save as twice, typed") << "English" << QStringList{"Action3", "type", "Action3"};
        QTest::newRow("save as twice, typed, zh") << "Chinese" << QStringList{"Action3", "type", "Action3"};
        QTest::newRow("save as, save as and download") << "English" << QStringList{"Action3", "type", "Action4"};
        QTest::newRow("new workspace, then save as") << "English" << QStringList{"new", "type", "Action3"};
        QTest::newRow("new workspace, then save as, empty") << "Chinese" << QStringList{"new", "Action3"};
        QTest::newRow("save as, then import") << "English" << QStringList{"Action3", "type", "Action6"};
        QTest::newRow("save as, then export") << "English" << QStringList{"Action3", "type", "Action7"};
        QTest::newRow("save as, then export, empty") << "Chinese" << QStringList{"Action3", "Action7"};
        QTest::newRow("new workspace, then keys") << "English" << QStringList{"new", "type", "keys"};
    }

    void menuWhileNamingMakesTheTypedName()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, steps);
        // Only rows with a type step have a name to expect. An empty string here means that the
        // selector has to make one up.
        const QString typed = steps.contains(QStringLiteral("type")) ? QStringLiteral("Mine") : QString();
        header->appSettingChanged(QString(), QStringLiteral("Language"), language);
        store.createWorkspace(QStringLiteral("A"));
        store.createWorkspace(QStringLiteral("B"));
        header->setWorkspaceList(store.listWorkspaces(), QStringLiteral("A"));
        header->show();
        // Key presses are sent to the selector below, so the header is shown and on screen before
        // the first step.
        QVERIFY(QTest::qWaitForWindowExposed(header.get()));
        // Taken before the first step. What the later list holds beyond these names is what the
        // naming has made.
        const QStringList before = store.listWorkspaces();
        FileChoiceRecorder user; // the export's file choice is cancelled
        // The text the name entry must hold at the moment: empty until the type step, then Mine.
        // Each later step has to leave it as it is.
        QString shown;
        for (const QString& step : std::as_const(steps)) {
            if (step == QLatin1String("type")) {
                QTest::keyClicks(selector(), typed);
                shown = typed;
            } else if (step == QLatin1String("new")) {
                // New Workspace is the second entry from the end. With two workspaces and n
                // entries in all, its index is n - 2.
                selector()->setCurrentIndex(selector()->count() - 2);
            } else if (step == QLatin1String("keys")) {
                // These keys would move an ordinary combo box to another entry. While a name is
                // being typed they must change neither the entry nor its text.
                for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up})
                    QTest::keyClick(selector(), key);
            } else {
                bool importAsked = false;
                // Only the import opens a dialog that has to be answered. A step queued for
                // another action would go on waiting and fire at some later dialog, so it is
                // queued for Action6 alone.
                if (step == QLatin1String("Action6"))
                    whenModal([&importAsked](QWidget* modal) {
                        importAsked = true;
                        modal->findChild<QPushButton*>(QStringLiteral("PushButtonCancel"))->click();
                    });
                trigger(step);
                // Shows that the import dialog came up and was cancelled for Action6, and that
                // nothing of the kind happened for the other actions.
                QCOMPARE(importAsked, step == QLatin1String("Action6"));
            }
            // An editable selector means that the name entry is still open. It is checked after
            // every step, so that a failure tells which step closed it.
            QVERIFY2(selector()->isEditable(), qPrintable(step));
            QCOMPARE(selector()->lineEdit()->text(), shown);
        }
        // An export asks for a file once. The cancelled answer leaves no export file behind, which
        // the folder check at the end relies on.
        QCOMPARE(user.asked.size(), steps.contains(QStringLiteral("Action7")) ? 1 : 0);
        QTest::keyClick(selector(), Qt::Key_Return);
        QTRY_VERIFY(!selector()->isEditable());

        QStringList made = store.listWorkspaces();
        for (const QString& name : before)
            made.removeOne(name);
        // Exactly one workspace must be new: none would mean the name was lost, two that a menu
        // entry had made one of its own.
        QCOMPARE(made.size(), 1);
        // A made-up name consists of digits only, in groups of 4, 4, 4 and 2 joined by hyphens.
        // The pattern is anchored at both ends, so an entry's text with digits in it would not
        // pass.
        if (typed.isEmpty())
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d{4}-\\d{4}-\\d{2}$")).match(made.first()).hasMatch(),
                     qPrintable(made.first()));
        else
            QCOMPARE(made.first(), typed);
        QCOMPARE(selector()->currentText(), made.first());
        // The folder holds the listed workspaces' files and nothing else.
        QStringList files;
        for (const QString& name : store.listWorkspaces())
            files << QFileInfo(path(name)).fileName();
        // entries() lists by name, so the expected files are put in the same order before the two
        // are compared.
        files.sort();
        QCOMPARE(entries(mRoot), files);
    }

    void upwardReports()
    {
        QSignalSpy up(header.get(), &FieldHeadS1M1::attributeChanged);
        // The same signal is watched a second time by its text signature. Both ways of connecting
        // must deliver the same reports.
        QSignalSpy stringUp(header.get(), SIGNAL(attributeChanged(QString, QString, QString)));
        trigger(QStringLiteral("Action2"));
        trigger(QStringLiteral("Action1"));
        trigger(QStringLiteral("Action5"));
        header->findChild<QPushButton*>(QStringLiteral("mPushButtonSettings"))->click();
        // Four actions give three reports: Action2 and Action5 each ask for a download, the
        // settings button reports itself, and Action1, a plain save, sends nothing upward.
        const Reports expected{{"WorkspaceDownload", "Clicked", "1"},
                               {"WorkspaceDownload", "Clicked", "1"},
                               {"SystemSettings", "Clicked", "1"}};
        QCOMPARE(reports(up), expected);
        QCOMPARE(reports(stringUp), expected);
    }

    void downloadGoesBeforeTheSave()
    {
        store.createWorkspace(QStringLiteral("A"));
        header->setWorkspaceList({QStringLiteral("A")}, QStringLiteral("A"));
        QStringList order;
        // Both connections append to one list, so its order is the order in which the signals were
        // sent. The header adds the first argument of its signal, the store the second of its own.
        connect(header.get(), &FieldHeadS1M1::attributeChanged, this,
                [&order](QString o, QString, QString) { order << o; });
        connect(&store, &WorkspaceSubject::attributeChanged, this,
                [&order](QString, QString a, QString) { order << a; });
        // With auto save off the value set below stays out of the file until Action2 saves it, so
        // the save falls inside the recorded sequence. Choosing A again makes the store read the
        // new setting, and the signals of that switch are then cleared from the list.
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), false);
        selectorReports(QStringLiteral("ItemChanged"), QStringLiteral("A"));
        order.clear();
        strip.saveValue(QStringLiteral("Gain"), 3);
        trigger(QStringLiteral("Action2"));
        // value(0) gives an empty string when nothing was recorded, so the comparison fails in
        // that case instead of reading past the end.
        QCOMPARE(order.value(0), QStringLiteral("WorkspaceDownload"));
        QCOMPARE(fileValue(path(QStringLiteral("A")), QStringLiteral("Input_IN1/Gain")).toInt(), 3);
        // The store lives on, and its connection holds a reference to the local list, so it is cut
        // before the list goes out of scope. The header's connection ends with the header.
        QObject::disconnect(&store, nullptr, this, nullptr);
    }

    void audioChoices_data()
    {
        QTest::addColumn<QString>("combo");
        // Names the driver call to refuse, without its common prefix; empty in rows where the
        // driver takes the choice. A choice that is taken is shown as chosen, a refused one falls
        // back to the starting value, 48000 or 256.
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<unsigned>("driverValue");
        QTest::newRow("rate taken") << "SampleRate"
                                    << ""
                                    << "96000"
                                    << "96000" << 96000u;
        QTest::newRow("rate refused") << "SampleRate"
                                      << "SetSampleRate"
                                      << "96000"
                                      << "48000" << 48000u;
        QTest::newRow("size taken") << "BufferSize"
                                    << ""
                                    << "512"
                                    << "512" << 512u;
        QTest::newRow("size refused") << "BufferSize"
                                      << "SetASIOBufferPreferredSize"
                                      << "512"
                                      << "256" << 256u;
    }

    void audioChoices()
    {
        QFETCH(QString, combo);
        QFETCH(QString, failing);
        QFETCH(QString, chosen);
        QFETCH(QString, shown);
        QFETCH(unsigned, driverValue);
        USBAudioAPI& api = USBAudioAPI::instance();
        // Both values are set for each row, because the driver keeps what the row before has
        // chosen. They are also what a refused choice has to return to.
        QVERIFY(api.setSampleRateOfActiveDevice(48000));
        QVERIFY(api.setBufferSizeOfActiveDevice(256));
        header->setSampleRateList(api.getSampleRateOfActiveDeviceSupported(), api.getSampleRateOfActiveDevice());
        header->setBufferSizeList(api.getBufferSizeOfActiveDeviceSupported(), api.getBufferSizeOfActiveDevice());
        auto* box = header->findChild<ComboBoxS1M2*>(combo);
        // The refusal is set up after the starting values, so that it meets the choice and not the
        // preparation. The expected warning has to be announced before it is logged, and Qt Test
        // fails the row if it never comes.
        if (!failing.isEmpty()) {
            LinuxUsbAudioDriver::instance().failNextCalls(QStringLiteral("TUSBAUDIO_") + failing);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("USBAudioAPI::set.*//failed")));
        }
        QSignalSpy up(header.get(), &FieldHeadS1M1::attributeChanged);
        box->setCurrentText(chosen);
        // The header corrects the box within the call that made the choice, so no waiting is
        // needed even where the driver refused.
        QCOMPARE(box->currentText(), shown);
        QCOMPARE(combo == QLatin1String("SampleRate") ? api.getSampleRateOfActiveDevice()
                                                      : api.getBufferSizeOfActiveDevice(),
                 driverValue);
        // A choice of rate or size goes straight to the driver. The header does not report it
        // upward, and putting a refused choice back causes no report either.
        QCOMPARE(up.count(), 0);
        // The box is armed again: a later choice still reaches the driver.
        box->setCurrentText(combo == QLatin1String("SampleRate") ? QStringLiteral("44100") : QStringLiteral("128"));
        // Neither 44100 nor 128 is a starting value or a choice of any row, so the driver can hold
        // it only if this second choice got through.
        QCOMPARE(combo == QLatin1String("SampleRate") ? api.getSampleRateOfActiveDevice()
                                                      : api.getBufferSizeOfActiveDevice(),
                 combo == QLatin1String("SampleRate") ? 44100u : 128u);
    }

    void listsFollowTheDriverReports()
    {
        QSignalSpy spy(header.get(), SIGNAL(attributeChanged(QString, QString, QString)));
        auto* rate = header->findChild<ComboBoxS1M2*>(QStringLiteral("SampleRate"));
        header->setSampleRateList({44100, 48000}, 48000);
        QCOMPARE(rate->currentText(), QStringLiteral("48000"));
        header->setSampleRateList({44100, 48000, 96000}, 96000);
        QCOMPARE(rate->currentText(), QStringLiteral("96000"));
        // The second list replaces the first. Had it been appended, there would be 2 + 3 = 5
        // entries.
        QCOMPARE(rate->count(), 3);
        QCOMPARE(spy.count(), 0);
        // In a full run the driver still has the 48000 that the last row of audioChoices() set,
        // although the box shows 96000: filling the list does not count as a choice.
        QCOMPARE(USBAudioAPI::instance().getSampleRateOfActiveDevice(), 48000u); // nothing sent back
    }

    void refusedChoiceIsCorrectedWithoutAPollerReport()
    {
        // The window refills the lists from the poller's reports, as the main window does.
        USBAudioAPI& api = USBAudioAPI::instance();
        QVERIFY(api.setSampleRateOfActiveDevice(48000));
        USBAudioManager& poller = USBAudioManager::instance();
        FieldHeadS1M1* bar = header.get();
        // The header is the receiver, so the connection could not outlive it. Reports arrive as
        // text for any attribute; only the rate is used here, and it is turned back into a number.
        auto refill = connect(&poller, &USBAudioManager::attributeChanged, bar, [bar, &api](QString a, QString v) {
            if (a == QLatin1String("SampleRate"))
                bar->setSampleRateList(api.getSampleRateOfActiveDeviceSupported(), v.toUInt());
        });
        poller.start();
        auto* rate = header->findChild<ComboBoxS1M2*>(QStringLiteral("SampleRate"));
        // Read without waiting: the list has to be filled by the time start() returns.
        QCOMPARE(rate->currentText(), QStringLiteral("48000"));

        // Another editor changes the rate: the poller reports it and the header follows.
        QVERIFY(api.setSampleRateOfActiveDevice(96000));
        // The change is made behind the header's back and reaches it only with a later report, so
        // the test keeps the event loop running until the box follows.
        QTRY_COMPARE(rate->currentText(), QStringLiteral("96000"));

        // A refused choice: the poller has nothing to report, the header shows the driver's value.
        LinuxUsbAudioDriver::instance().failNextCalls(QStringLiteral("TUSBAUDIO_SetSampleRate"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("setSampleRateOfActiveDevice")));
        rate->setCurrentText(QStringLiteral("44100"));
        // Read without waiting, because the driver's rate has not changed and no report will come
        // to put it right. 44100 was refused, so the header itself has to go back to 96000.
        QCOMPARE(rate->currentText(), QStringLiteral("96000"));
        // The poller is shared by the whole process and would otherwise go on polling through the
        // tests that follow.
        poller.stop();
        disconnect(refill);
    }

    void logoHeaderSetsTheDriver()
    {
        FieldHeadS1M2 logo(nullptr, QStringLiteral("PageTyroFieldHead"));
        // Starts from another rate, so that the 44100 read back below is the result of the choice.
        QVERIFY(USBAudioAPI::instance().setSampleRateOfActiveDevice(48000));
        // The choice is sent as the combo box's signal, so the box needs no list of rates first.
        emit logo.findChild<ComboBoxS1M2*>(QStringLiteral("SampleRate"))
            ->attributeChanged(QStringLiteral("SampleRate"), QStringLiteral("ItemChanged"), QStringLiteral("44100"));
        QCOMPARE(USBAudioAPI::instance().getSampleRateOfActiveDevice(), 44100u);
    }

    void importBox_data()
    {
        // Folder and file name make up the template's path, such as tpl/Studio.R75_Live. A broken
        // template is altered after the export. The notice is given in the row's language, since
        // the dialog translates it.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("notice"); // empty: the import succeeds
        QTest::newRow("plain") << "tpl"
                               << "Studio" << false << "English"
                               << "";
        QTest::newRow("at signs in path and name") << "tp@l"
                                                   << "Stu@dio" << false << "English"
                                                   << "";
        QTest::newRow("tampered") << "tpl"
                                  << "Studio" << true << "English"
                                  << "File verification failed";
        QTest::newRow("tampered zh") << "tpl"
                                     << "Studio" << true << "Chinese"
                                     << "校验文件失败";
        QTest::newRow("name exists") << "tpl"
                                     << "Existing" << false << "English"
                                     << "Workspace already exists";
        QTest::newRow("name exists zh") << "tpl"
                                        << "Existing" << false << "Chinese"
                                        << "工作区已存在";
    }

    void importBox()
    {
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        QFETCH(bool, broken);
        QFETCH(QString, language);
        QFETCH(QString, notice);
        QDir().mkpath(folder);
        // Gain 9 marks the template. It is what the strip must have loaded after an import that
        // succeeds.
        const QString file = makeTemplate(folder + QLatin1Char('/') + fileName + QStringLiteral(".R75_Live"), 9);
        if (broken) {
            // The value goes from 9 to 10 while the stored checksum stays, so the two no longer
            // agree. The QSettings object ends with this block and writes the file then, before
            // the import reads it.
            QSettings tamper(file, QSettings::IniFormat);
            tamper.setValue(QStringLiteral("Input_IN1/Gain"), 10);
        }
        // This workspace is the open one in each row. In the rows that import a file of the same
        // name it is also the one already there.
        store.createWorkspace(QStringLiteral("Existing"));
        header->appSettingChanged(QString(), QStringLiteral("Language"), language);
        header->setWorkspaceList(store.listWorkspaces(), QStringLiteral("Existing"));
        const QStringList before = store.listWorkspaces();

        QString seen;
        QRect geometry;
        // Runs while trigger() below is waiting for the dialog. The captured locals are still
        // alive then, so references to them are enough.
        whenModal([&](QWidget* modal) {
            geometry = modal->geometry();
            auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("LineEditFile"));
            edit->setText(file);
            // setText() does not emit editingFinished. It is called here so that the dialog takes
            // up the path as it would after typing.
            QMetaObject::invokeMethod(edit, "editingFinished");
            modal->findChild<QPushButton*>(QStringLiteral("PushButtonImport"))->click();
            // A dialog that is still the active modal has refused the import. Its notice is read
            // first, then Cancel closes it, as trigger() would not return otherwise.
            if (QApplication::activeModalWidget() == modal) {
                seen = importNotice(modal);
                modal->findChild<QPushButton*>(QStringLiteral("PushButtonCancel"))->click();
            }
        });
        trigger(QStringLiteral("Action6"));
        QCOMPARE(seen, notice);
        // In a successful row the notice is empty, which it would also be if no dialog had come
        // up. A valid geometry proves that the step above ran.
        QVERIFY(geometry.isValid());
        if (notice.isEmpty()) {
            QVERIFY(store.listWorkspaces().contains(fileName));
            QCOMPARE(store.filePath(), path(fileName));
            // The imported workspace is not only in the list but open, and its values have reached
            // the observers.
            QCOMPARE(strip.loaded.toInt(), 9);
            QCOMPARE(selector()->currentText(), fileName);
        } else {
            // A refused import must add nothing to the list and must not switch away from the open
            // workspace.
            QCOMPARE(store.listWorkspaces(), before);
            QCOMPARE(store.filePath(), path(QStringLiteral("Existing")));
        }
    }

    // An import the store refuses or cannot write shows why, keeps the dialog open, and
    // leaves the list, the open workspace and its unsaved edits as they were.
    void refusedImportChangesNothing_data()
    {
        QTest::addColumn<QString>("fileName");
        // A folder put where the workspace file would go makes the copy fail after name and
        // checksum have been accepted.
        QTest::addColumn<bool>("targetIsAFolder");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("notice");
        // In the source x\\y stands for the three characters x\y. Linux allows a backslash in a
        // file name, so the template can be written and it is the import that refuses the name.
        QTest::newRow("backslash in the name") << "x\\y" << false << "English"
                                               << "Invalid workspace name";
        QTest::newRow("backslash in the name zh") << "x\\y" << false << "Chinese"
                                                  << "工作区名称无效";
        QTest::newRow("copy fails") << "Studio" << true << "English"
                                    << "Import failed";
        QTest::newRow("copy fails zh") << "Studio" << true << "Chinese"
                                       << "导入失败";
    }

    void refusedImportChangesNothing()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, targetIsAFolder);
        QFETCH(QString, language);
        QFETCH(QString, notice);
        QDir().mkpath(QStringLiteral("tpl"));
        const QString file = makeTemplate(QStringLiteral("tpl/") + fileName + QStringLiteral(".R75_Live"), 9);
        // The template passes its checksum, so the refusal seen later comes from the name or the
        // copy and not from a damaged file.
        QVERIFY(store.verifyChecksum(file));
        if (targetIsAFolder)
            QVERIFY(QDir().mkpath(path(fileName)));
        store.createWorkspace(QStringLiteral("Existing"));
        // Turned off before the workspace is opened, so that the Gain of 5 set below stays unsaved
        // while the import is tried.
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), false);
        header->appSettingChanged(QString(), QStringLiteral("Language"), language);
        header->setWorkspaceList(store.listWorkspaces(), QStringLiteral("Existing"));
        strip.saveValue(QStringLiteral("Gain"), 5); // not saved yet
        const QStringList list = store.listWorkspaces();
        // Taken after the obstructing folder was made, so that folder is part of what must be
        // there unchanged at the end.
        const QStringList files = entries(mRoot);

        QString seen;
        bool stillOpen = false;
        whenModal([&](QWidget* modal) {
            auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("LineEditFile"));
            edit->setText(file);
            QMetaObject::invokeMethod(edit, "editingFinished");
            modal->findChild<QPushButton*>(QStringLiteral("PushButtonImport"))->click();
            // Noted before Cancel is pressed, since afterwards the dialog would be closed in any
            // case.
            stillOpen = QApplication::activeModalWidget() == modal;
            seen = importNotice(modal);
            if (stillOpen)
                modal->findChild<QPushButton*>(QStringLiteral("PushButtonCancel"))->click();
        });
        // Announced only for the rows where the copy fails: Qt Test fails a row whose expected
        // message never comes, and a refused name gets as far as no copy.
        if (targetIsAFolder)
            QTest::ignoreMessage(QtWarningMsg,
                                 "WorkspaceSubject::importWorkspace //failed to copy file to target folder");
        trigger(QStringLiteral("Action6"));
        QCOMPARE(seen, notice);
        QVERIFY(stillOpen);
        QCOMPARE(store.listWorkspaces(), list);
        QCOMPARE(entries(mRoot), files);
        QCOMPARE(selector()->currentText(), QStringLiteral("Existing"));
        QCOMPARE(store.filePath(), path(QStringLiteral("Existing")));
        QCOMPARE(int(store.editMode()), 1);
        // The edit is still in the open workspace while its file has no Gain, so the attempt has
        // neither dropped nor saved it. Loading a workspace again would have lost the 5.
        QCOMPARE(strip.loadValue(QStringLiteral("Gain")).toInt(), 5);
        QVERIFY(!fileValue(path(QStringLiteral("Existing")), QStringLiteral("Input_IN1/Gain")).isValid());
    }

    // A new workspace from the selector never replaces one that exists; overwriting one
    // the user confirmed does.
    void newItemNeverReplaces()
    {
        store.createWorkspace(QStringLiteral("A"));
        store.modifyWorkspace(QStringLiteral("A"), WorkspaceSubject::EditMode::SaveAsYouGo);
        strip.saveValue(QStringLiteral("Gain"), 5);
        // The refusal is logged and nothing else is seen of it. The 5 read back next shows that
        // the existing file was left alone.
        QTest::ignoreMessage(QtWarningMsg, "WorkspaceSubject::createWorkspace //workspace already exists");
        selectorReports(QStringLiteral("NewItem"), QStringLiteral("A"));
        QCOMPARE(fileValue(path(QStringLiteral("A")), QStringLiteral("Input_IN1/Gain")).toInt(), 5);

        store.createWorkspace(QStringLiteral("B"));
        // Opens B, so that A is not the open workspace when its defaults are restored. The request
        // then has to open A as well as clear it.
        store.modifyWorkspace(QStringLiteral("B"), WorkspaceSubject::EditMode::SaveAsYouGo);
        selectorReports(QStringLiteral("RestoreDefault"), QStringLiteral("A"));
        QVERIFY(!fileValue(path(QStringLiteral("A")), QStringLiteral("Input_IN1/Gain")).isValid());
        QCOMPARE(store.filePath(), path(QStringLiteral("A")));
    }

    void exportDialog_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("English") << "English"
                                 << "Save Workspace File" << false;
        QTest::newRow("Chinese") << "Chinese"
                                 << "保存工作区文件" << false;
        // A language without a caption of its own gets the English one.
        QTest::newRow("other") << "French"
                               << "Save Workspace File" << false;
        QTest::newRow("cancelled") << "English"
                                   << "Save Workspace File" << true;
    }

    void exportDialog()
    {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        QFETCH(bool, cancel);
        header->appSettingChanged(QString(), QStringLiteral("Language"), language);
        store.createWorkspace(QStringLiteral("Live1"));
        header->setWorkspaceList({QStringLiteral("Live1")}, QStringLiteral("Live1"));
        strip.saveValue(QStringLiteral("Gain"), 4);
        const QString target = QDir::currentPath() + QStringLiteral("/out%1.R75_Live").arg(mCounter);
        FileChoiceRecorder user;
        // An empty answer stands for a cancelled file dialog, after which no file may exist.
        user.answer(cancel ? QString() : target);
        trigger(QStringLiteral("Action7"));
        QCOMPARE(user.asked.size(), 1);
        const FileChoiceRecorder::Asked& asked = user.asked.first();
        QCOMPARE(asked.mode, FileChoice::Save);
        QCOMPARE(asked.caption, caption);
        // The workspace's name is the proposed file name.
        QCOMPARE(asked.start, QStringLiteral("Live1"));
        QCOMPARE(asked.filter, QStringLiteral("Workspace Files (*.R75_Live)"));
        QCOMPARE(QFile::exists(target), !cancel);
        if (!cancel) {
            // The export writes a checksum that fits its content, which is what the import asks
            // for before it takes a file.
            QVERIFY(store.verifyChecksum(target));
            QCOMPARE(fileValue(target, QStringLiteral("Input_IN1/Gain")).toInt(), 4);
        }
    }

    // A file name that does not end with the mode's extension gets it, so that the import
    // dialog takes the export; a name ending with it is kept.
    void exportFileName_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "mine"
                                      << "mine.R75_Live";
        QTest::newRow("the extension") << "mine.R75_Live"
                                       << "mine.R75_Live";
        // The extension is recognised whatever its case but written in the mode's own spelling, so
        // mine.R75_LIVE becomes mine.R75_Live and not mine.R75_LIVE.R75_Live.
        QTest::newRow("the extension in another case") << "mine.R75_LIVE"
                                                       << "mine.R75_Live";
        // The .5 is part of the name and not an extension to be replaced, so the mode's extension
        // is added after it.
        QTest::newRow("a name with a dot") << "Show 1.5"
                                           << "Show 1.5.R75_Live";
        QTest::newRow("another extension") << "mine.txt"
                                           << "mine.txt.R75_Live";
    }

    void exportFileName()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        const QString folder = QDir::currentPath() + QStringLiteral("/names%1").arg(mCounter);
        QVERIFY(QDir().mkpath(folder));
        store.createWorkspace(QStringLiteral("Live1"));
        header->setWorkspaceList({QStringLiteral("Live1")}, QStringLiteral("Live1"));
        FileChoiceRecorder user({folder + QLatin1Char('/') + answer});
        trigger(QStringLiteral("Action7"));
        QCOMPARE(user.asked.size(), 1);
        QCOMPARE(user.asked.first().defaultSuffix, QStringLiteral("R75_Live"));
        // The whole folder is compared, so a second file left under the name as it was typed would
        // fail the row too.
        QCOMPARE(entries(folder), QStringList{written});
        QVERIFY(store.verifyChecksum(folder + QLatin1Char('/') + written));
    }

    // A workspace exported under its own name, dots and all, is taken back by the import
    // dialog: the file chosen there is the one the export wrote, and it opens with its values.
    void exportedWorkspaceIsImported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a name with a dot") << "Show 1.5";
        QTest::newRow("a version") << "set v2.0";
        QTest::newRow("no dot") << "Live1";
    }

    void exportedWorkspaceIsImported()
    {
        QFETCH(QString, name);
        const QString folder = QDir::currentPath() + QStringLiteral("/round%1").arg(mCounter);
        QVERIFY(QDir().mkpath(folder));
        store.createWorkspace(QStringLiteral("Other"));
        store.createWorkspace(name);
        header->setWorkspaceList(store.listWorkspaces(), name);
        QCOMPARE(store.filePath(), path(name));
        strip.saveValue(QStringLiteral("Gain"), 7);

        // The export: the user accepts the proposed name in the folder.
        FileChoiceRecorder user;
        // The name is accepted as proposed, without an extension. The header adds that itself, so
        // the file's real name is read from the folder afterwards.
        user.answer(folder + QLatin1Char('/') + name);
        trigger(QStringLiteral("Action7"));
        QCOMPARE(user.asked.size(), 1);
        QCOMPARE(user.asked.first().start, name);
        const QStringList written = entries(folder);
        QCOMPARE(written.size(), 1);

        // The workspace goes; the import brings it back from the file the export wrote.
        header->setWorkspaceList(store.listWorkspaces(), QStringLiteral("Other"));
        store.removeWorkspace(name);
        header->setWorkspaceList(store.listWorkspaces(), QStringLiteral("Other"));
        QVERIFY(!store.listWorkspaces().contains(name));
        user.answer(folder + QLatin1Char('/') + written.value(0));
        // Stays as it is if no dialog comes up, and then fails the comparison with the empty
        // notice a good file gives.
        QString notice = QStringLiteral("(no box)");
        QString proposedName;
        bool closed = false;
        whenModal([&](QWidget* modal) {
            // The file button asks for a file, which the recorder answers with the exported one.
            // The dialog then fills in the name itself, and the test only reads it.
            modal->findChild<QPushButton*>(QStringLiteral("PushButtonFile"))->click();
            notice = importNotice(modal);
            proposedName = modal->findChild<QLineEdit*>(QStringLiteral("LineEditName"))->text();
            modal->findChild<QPushButton*>(QStringLiteral("PushButtonImport"))->click();
            closed = QApplication::activeModalWidget() != modal;
            if (!closed)
                modal->findChild<QPushButton*>(QStringLiteral("PushButtonCancel"))->click();
        });
        trigger(QStringLiteral("Action6"));
        QCOMPARE(user.asked.size(), 2);
        QCOMPARE(user.asked.at(1).mode, FileChoice::Open);
        QCOMPARE(notice, QString());
        // Only the mode's extension is taken off: Show 1.5.R75_Live gives back Show 1.5 and not
        // Show 1.
        QCOMPARE(proposedName, name);
        QVERIFY(closed);
        QVERIFY(store.listWorkspaces().contains(name));
        QCOMPARE(store.filePath(), path(name));
        QCOMPARE(selector()->currentText(), name);
        QCOMPARE(strip.loaded.toInt(), 7);
        QCOMPARE(fileValue(path(name), QStringLiteral("Input_IN1/Gain")).toInt(), 7);
        QCOMPARE(written, QStringList{name + QStringLiteral(".R75_Live")});
    }

    // An export file is named as the workspace selector names a workspace, so that the
    // import list shows it and takes it back under the name the file stands for: the
    // characters the selector refuses and leading dots (a hidden file, a folder's name)
    // are dropped, a name left empty is made up of the date and time, and a name ending
    // with the mode's extension keeps it as its own. The workspace's name is proposed so
    // completed; a chosen file name that breaks the rule is asked again, its completion
    // proposed in the same folder.
    void exportNamesFollowTheNamingRule_data()
    {
        QTest::addColumn<QString>("workspace");
        QTest::addColumn<QStringList>("typed");    // names typed in turn; "" accepts the name proposed
        QTest::addColumn<QStringList>("proposed"); // "*" stands for a made-up name
        QTest::addColumn<QString>("written");      // "*" as above
        const QString suffix = QStringLiteral(".R75_Live");
        QTest::newRow("a plain name") << "Live1" << QStringList{""} << QStringList{"Live1"} << "Live1" + suffix;
        QTest::newRow("a hidden name") << ".hidden" << QStringList{""} << QStringList{"hidden"} << "hidden" + suffix;
        QTest::newRow("dots only") << "..." << QStringList{""} << QStringList{"*"} << "*" + suffix;
        QTest::newRow("the parent folder's name") << ".." << QStringList{""} << QStringList{"*"} << "*" + suffix;
        // A workspace may itself be called set.R75_Live. The proposal then carries the extension
        // twice, so that taking one off at import gives the name back whole.
        QTest::newRow("the extension") << "set.R75_Live" << QStringList{""} << QStringList{"set.R75_Live" + suffix}
                                       << "set.R75_Live" + suffix;
        QTest::newRow("the extension in another case")
            << "set.r75_live" << QStringList{""} << QStringList{"set.r75_live" + suffix} << "set.r75_live" + suffix;
        // Only the current mode's extension is special. Any other is an ordinary part of the name,
        // so it is proposed without a second one.
        QTest::newRow("another mode's extension")
            << "set.R75_Mble" << QStringList{""} << QStringList{"set.R75_Mble"} << "set.R75_Mble" + suffix;
        // The first question proposes Live1 and gets .mine, which breaks the rule. The second
        // proposes mine, and the empty entry accepts that.
        QTest::newRow("typed hidden") << "Live1" << QStringList{".mine", ""} << QStringList{"Live1", "mine"}
                                      << "mine" + suffix;
        QTest::newRow("typed dots") << "Live1" << QStringList{"...", ""} << QStringList{"Live1", "*"} << "*" + suffix;
        // The extension comes off first and then the leading dot, so .mine.R75_Live is proposed as
        // mine.
        QTest::newRow("typed with the extension, hidden")
            << "Live1" << QStringList{".mine" + suffix, ""} << QStringList{"Live1", "mine"} << "mine" + suffix;
        // Unescaped, the typed name is a*b?<c>|\d" and what remains of it is abcd.
        QTest::newRow("typed with characters the selector refuses")
            << "Live1" << QStringList{"a*b?<c>|\\d\"", ""} << QStringList{"Live1", "abcd"} << "abcd" + suffix;
        // The list of typed names is used up after the first, so the second question is answered
        // by cancelling and nothing is written.
        QTest::newRow("typed hidden, then cancelled")
            << "Live1" << QStringList{".mine"} << QStringList{"Live1", "mine"} << "";
    }

    void exportNamesFollowTheNamingRule()
    {
        QFETCH(QString, workspace);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, proposed);
        QFETCH(QString, written);
        const QString folder = QDir::currentPath() + QStringLiteral("/rule%1").arg(mCounter);
        QVERIFY(QDir().mkpath(folder));
        store.createWorkspace(workspace);
        header->setWorkspaceList({workspace}, workspace);
        QCOMPARE(store.filePath(), path(workspace));

        // The user types each name in the folder, or takes the name proposed.
        QStringList asked;
        // Takes the place of the file dialog while this object lives. Each question is recorded
        // and uses up one typed name; when none is left the empty answer cancels.
        FileChoice::Override user([&](const FileChoice::Request& request) {
            asked << request.start;
            if (typed.isEmpty())
                return QString();
            const QString name = typed.takeFirst();
            // From the second question on the proposal is a full path, so only its file name is
            // joined to the folder.
            return folder + QLatin1Char('/') + (name.isEmpty() ? QFileInfo(request.start).fileName() : name);
        });
        // No box comes up (one that did is closed, so that the test goes on).
        QStringList boxes;
        QTimer closer;
        // A box would hold up trigger() for good. The timer also fires inside the box's own event
        // loop, so it can note the box's class and close it.
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                boxes << modal->metaObject()->className();
                modal->done(1);
            }
        });
        closer.start();
        trigger(QStringLiteral("Action7"));
        QCOMPARE(boxes, QStringList());

        const QRegularExpression madeUp(QStringLiteral("^\\d{4}-\\d{4}-\\d{4}-\\d{2}"));
        // One question for each expected proposal: a name that follows the rule is not asked about
        // again, and one that breaks it is.
        QCOMPARE(asked.size(), proposed.size());
        for (int i = 0; i < asked.size(); ++i) {
            // A proposal after the first is made in the folder chosen.
            const QString start = i == 0 ? asked.at(i) : QFileInfo(asked.at(i)).fileName();
            // The second proposal must stay in the folder the user went to. The first comes
            // without one and is compared as it is.
            if (i > 0)
                QCOMPARE(QFileInfo(asked.at(i)).absolutePath(), folder);
            if (proposed.at(i) == QLatin1String("*"))
                QVERIFY2(madeUp.match(start).hasMatch(), qPrintable(start));
            else
                QCOMPARE(start, proposed.at(i));
        }
        // entries() would miss a hidden file. It is asked for here, because a name with a leading
        // dot must not have been written.
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        if (written.isEmpty()) {
            QCOMPARE(files, QStringList());
            return;
        }
        QCOMPARE(files.size(), 1);
        const QString file = files.first();
        // mid(1) drops the asterisk and leaves the extension. The pattern has no end anchor, so it
        // fits the made-up part and the extension is checked separately.
        if (written.startsWith(QLatin1Char('*')))
            QVERIFY2(madeUp.match(file).hasMatch() && file.endsWith(written.mid(1)), qPrintable(file));
        else
            QCOMPARE(file, written);
        QVERIFY(store.verifyChecksum(folder + QLatin1Char('/') + file));
        // The import takes it back under the name proposed last.
        QString last = QFileInfo(asked.last()).fileName();
        // The extension .R75_Live is nine characters long. A proposal that does not carry it is
        // already the bare name.
        if (last.endsWith(QStringLiteral(".R75_Live")))
            last.chop(9);
        // completeBaseName() takes off only the last extension, so set.R75_Live.R75_Live becomes
        // set.R75_Live, the same as the proposal once shortened.
        QCOMPARE(QFileInfo(file).completeBaseName(), last);
    }

    // The import's file dialog, given no folder, starts where a file dialog was last (an
    // export's, say, as the toolkit remembers it), else in the home folder.
    void importDialogStartsWhereTheLastDialogEnded_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::newRow("nothing remembered") << false;
        QTest::newRow("an export's folder remembered") << true;
    }

    void importDialogStartsWhereTheLastDialogEnded()
    {
        QFETCH(bool, remembered);
        const QString exports = QDir::currentPath() + QStringLiteral("/exported%1").arg(mCounter);
        QVERIFY(QDir().mkpath(exports));
        {
            // Qt's file dialog remembers its last folder as a URL under this key. The braces end
            // the QSettings object, which writes the change before the import dialog asks for its
            // folder.
            QSettings toolkit(QSettings::UserScope, QStringLiteral("QtProject"));
            if (remembered)
                toolkit.setValue(QStringLiteral("FileDialog/lastVisited"), QUrl::fromLocalFile(exports).toString());
            else
                toolkit.remove(QStringLiteral("FileDialog/lastVisited"));
        }
        store.createWorkspace(QStringLiteral("Live1"));
        header->setWorkspaceList({QStringLiteral("Live1")}, QStringLiteral("Live1"));

        FileChoiceRecorder user;
        whenModal([&](QWidget* modal) {
            modal->findChild<QPushButton*>(QStringLiteral("PushButtonFile"))->click();
            // The recorder has no answer ready, so the file choice is cancelled. The import dialog
            // itself is still open after that and has to be closed too.
            modal->findChild<QPushButton*>(QStringLiteral("PushButtonCancel"))->click();
        });
        trigger(QStringLiteral("Action6"));
        QCOMPARE(user.asked.size(), 1);
        QCOMPARE(user.asked[0].mode, FileChoice::Open);
        QCOMPARE(user.asked[0].folder, remembered ? exports : QDir::homePath());
    }

    // An export that cannot be written says so in a box above the window, with the reason,
    // and writes nothing.
    void failedExportIsShown_data()
    {
        // The targets fail in different ways: one lies below a regular file, one is itself a
        // folder, and one has a name that is too long only with its extension, as 85 x 3 = 255
        // bytes would still fit but 255 + 9 = 264 do not.
        QTest::addColumn<QString>("target"); // below a fresh folder
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("reason"); // in the box and in the log
        QTest::newRow("under a regular file") << "plain.txt/out.R75_Live"
                                              << "English"
                                              << "Export failed"
                                              << "Not a directory";
        QTest::newRow("a folder") << "folder.R75_Live"
                                  << "English"
                                  << "Export failed"
                                  << "is a folder";
        QTest::newRow("a folder zh") << "folder.R75_Live"
                                     << "Chinese"
                                     << "导出失败"
                                     << "is a folder";
        // 85 characters of three bytes each, and the extension: 264 bytes.
        QTest::newRow("a name longer than the folder takes")
            << QString(85, QChar(0x4E2D)) + QStringLiteral(".R75_Live") << "English"
            << "Export failed"
            << "the name is longer than the folder takes (264 of 255 bytes)";
    }

    void failedExportIsShown()
    {
        QFETCH(QString, target);
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, reason);
        const QString folder = QDir::currentPath() + QStringLiteral("/failed%1").arg(mCounter);
        // The folder and the plain file are made for every row, so each target meets its obstacle
        // without a setup of its own.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/folder.R75_Live")));
        QFile plain(folder + QStringLiteral("/plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("plain");
        plain.close();
        header->appSettingChanged(QString(), QStringLiteral("Language"), language);
        store.createWorkspace(QStringLiteral("Live1"));
        header->setWorkspaceList({QStringLiteral("Live1")}, QStringLiteral("Live1"));
        const QStringList before = entries(folder);

        FileChoiceRecorder user({folder + QLatin1Char('/') + target});
        QString seenTitle;
        QString seenDetail;
        QString seenNote;
        QString seenButton;
        QRect geometry;
        // The texts are collected while the box is up. A box without the expected parts leaves
        // them empty, and the comparisons below then fail.
        whenModal([&](QWidget* modal) {
            geometry = modal->geometry();
            if (auto* body = modal->findChild<MessageBoxWidget8*>()) {
                seenTitle = body->title();
                seenDetail = body->detail();
                seenNote = body->note();
            }
            if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("PushButtonOk"))) {
                seenButton = ok->text();
                ok->click();
            }
        });
        // The reason is escaped because one of them contains parentheses, which would otherwise be
        // read as a group and match no parenthesis in the log.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("failed to copy file to target folder.*") +
                                                QRegularExpression::escape(reason)));
        trigger(QStringLiteral("Action7"));
        QCOMPARE(seenTitle, title);
        QCOMPARE(seenDetail, folder + QLatin1Char('/') + target);
        // The note may hold more than the reason, so it is searched instead of compared whole.
        QVERIFY2(seenNote.contains(reason), qPrintable(seenNote));
        QCOMPARE(seenButton, language == QLatin1String("Chinese") ? QStringLiteral("确定") : QStringLiteral("Ok"));
        // The box has to be placed where the header's own rule puts boxes for this window.
        QCOMPARE(geometry, FieldHeadBase1::boxGeometry(header.get()));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(entries(folder), before);
        // entries() compares only the names at the top of the folder. The inside of the folder
        // that was the target is checked here, so that a file put into it would be noticed.
        QVERIFY(QDir(folder + QStringLiteral("/folder.R75_Live")).isEmpty());
    }

    // Repeats the main routes on another header class: its list opens the workspace, the edit mode
    // follows the setting, and the settings button reports upward in the same form.
    void twinRoutesTheSame()
    {
        // Works on the same store as the header init() made. It is destroyed when the test
        // returns, before cleanup() runs.
        FieldHeadS1M3 twin(nullptr, QStringLiteral("Twin"));
        store.createWorkspace(QStringLiteral("A"));
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), false);
        twin.setWorkspaceList({QStringLiteral("A")}, QStringLiteral("A"));
        QCOMPARE(store.filePath(), path(QStringLiteral("A")));
        QCOMPARE(int(store.editMode()), 1);
        QSignalSpy up(&twin, &FieldHeadS1M3::attributeChanged);
        twin.findChild<QPushButton*>(QStringLiteral("mPushButtonSettings"))->click();
        QCOMPARE(reports(up), (Reports{{"SystemSettings", "Clicked", "1"}}));
    }
};

// The class is declared in a source file, so its generated meta-object code is included at the
// end, once the class is complete.
DECKHAND_TEST_MAIN(TstFieldHeadActions)
#include "tst_FieldHeadActions.moc"
