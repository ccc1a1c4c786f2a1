// The System page against the settings store, the workspace store and the auto-start
// entry: what each user change stores, announces and reports, and the silent setters.
#include "support/AppSettings.h"
#include "support/ListEnds.h"
#include "support/TestMain.h"

#include "app/AppSettingsSubject.h"
#include "app/AutoStartManager.h"
#include "app/GlobalFont.h"
#include "app/WorkspaceSubject.h"
#include "dialogs/WidgetSytem1.h"
#include "support/AttributeTriples.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"
#include "support/WorkspaceFileReader.h"
#include "widgets/controls/ComboBoxS1M3.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using Reports = QList<QStringList>;

// Finds the item by its visible text, then emits activated by hand, since setCurrentIndex() does
// not. If the text is missing, only this helper returns and the test is marked as failed.
void pickText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// In row order, so that it compares directly with titles(). These are the texts after English has
// been applied, not the ones a new page starts with.
const QStringList kEnglish{"Language",
                           "UI Scale",
                           "Follow system UI scaling",
                           "Auto save workspace",
                           "Launch at startup",
                           "Auto check for updates"};
// Same row order as kEnglish.
const QStringList kChinese{"语言选择", "界面比例", "界面比例跟随系统", "自动保存工作区", "开机自启动", "自动检查更新"};

} // namespace

// The page is new for each test, but the settings and the workspace store are shared and keep what
// earlier tests wrote. Tests that depend on a stored value therefore write it first. A user change
// is checked in up to three places: the stored setting, the announcement by the settings subject
// and the page's own attributeChanged report.
class TstWidgetSytem1 : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WidgetSytem1> page;
    AppSettingsSubject& subject = AppSettingsSubject::instance();
    WorkspaceSubject& store = WorkspaceSubject::instance();

    // The row number is part of the object name. Rows 1 and 2 hold combos, rows 3 to 6 switches;
    // asking for the wrong kind gives null.
    ComboBoxS1M3* combo(int row) const { return page->findChild<ComboBoxS1M3*>(QStringLiteral("comboBox%1").arg(row)); }
    QPushButton* switchOf(int row) const { return page->findChild<QPushButton*>(QStringLiteral("button%1").arg(row)); }
    QStringList titles() const
    {
        QStringList texts;
        for (int i = 1; i <= 6; ++i)
            texts << page->findChild<QLabel*>(QStringLiteral("label%1").arg(i))->text();
        return texts;
    }

private slots:
    void initTestCase() { subject.initialiseSettings(); }

    void init()
    {
        subject.clearObservers();
        page = std::make_unique<WidgetSytem1>(nullptr, QStringLiteral("SettingsSystem"));
        page->setName(QStringLiteral("SettingsSystem"));
    }

    void cleanup()
    {
        // The language test registers the page as an observer by plain pointer. The list is
        // emptied while the page still exists, because the subject outlives it.
        subject.clearObservers();
        page.reset();
    }

    void scaleChoices_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("stored");
        // The stored factor is the shown percentage plus 0.25: 75% is stored as 1, 100% as 1.25
        // and 200% as 2.25.
        QTest::newRow("75%") << "75%"
                             << "1";
        QTest::newRow("100%") << "100%"
                              << "1.25";
        QTest::newRow("200%") << "200%"
                              << "2.25";
    }

    void scaleChoices()
    {
        QFETCH(QString, item);
        QFETCH(QString, stored);
        QSignalSpy announced(&subject, &AppSettingsSubject::attributeChanged);
        QSignalSpy spy(page.get(), &WidgetSytem1::attributeChanged);
        pickText(combo(2), item);
        QCOMPARE(AppSettings().value(QStringLiteral("ScaleFactor")).toString(), stored);
        // Only the first announcement is compared, so further ones may follow. The same change
        // carries two names: ModifyScaleFactor from the settings subject and InterfaceScale from
        // the page.
        QCOMPARE(firstOf(AttributeTriples::of(announced)), (QStringList{"AppSettings", "ModifyScaleFactor", stored}));
        QCOMPARE(AttributeTriples::of(spy), (Reports{{"SettingsSystem", "InterfaceScale", stored}}));
    }

    void selectScaleFactor_data()
    {
        QTest::addColumn<float>("factor");
        QTest::addColumn<QString>("selected");
        QTest::newRow("1.5 is 125%") << 1.5f << "125%";
        QTest::newRow("1 is 75%") << 1.0f << "75%";
        // 1.1 matches no item, so the 175% chosen beforehand by 2.0 stays selected.
        QTest::newRow("1.1 is not listed") << 1.1f << "175%";
    }

    void selectScaleFactor()
    {
        QFETCH(float, factor);
        QFETCH(QString, selected);
        // Moves the combo to 175% first, which none of the listed factors in the table gives. A
        // call that changes nothing can then be told from one that selects an item.
        page->selectScaleFactor(2.0f);
        page->selectScaleFactor(factor);
        QCOMPARE(combo(2)->currentText(), selected);
    }

    void languageRetitlesBeforeTheAnnouncement()
    {
        QStringList titlesAtAnnouncement;
        QStringList storedAtAnnouncement;
        // Runs inside the announcement and notes what an observer would find at that moment: the
        // titles the page shows and the language already stored.
        connect(&subject, &AppSettingsSubject::attributeChanged, page.get(), [&](QString, QString attribute, QString) {
            if (attribute == QLatin1String("ModifyLanguage")) {
                titlesAtAnnouncement = titles();
                storedAtAnnouncement << AppSettings().value(QStringLiteral("Language")).toString();
            }
        });
        subject.addObserver(page.get());
        QSignalSpy spy(page.get(), &WidgetSytem1::attributeChanged);
        pickText(combo(1), QStringLiteral("简体中文"));
        QCOMPARE(titlesAtAnnouncement, kChinese);
        // The slot appends to this list, so a single entry also proves that the pick was announced
        // once.
        QCOMPARE(storedAtAnnouncement, QStringList{"Chinese"});
        QCOMPARE(titles(), kChinese);
        pickText(combo(1), QStringLiteral("English"));
        QCOMPARE(titles(), kEnglish);
        // Unlike the scale, a language change makes no report through the page's own signal.
        QVERIFY(spy.isEmpty());
        // selectLanguage() takes the stored name, Chinese, while the combo shows the language's
        // own name. An unknown name leaves the selection as it is.
        page->selectLanguage(QStringLiteral("Chinese"));
        QCOMPARE(combo(1)->currentText(), QStringLiteral("简体中文"));
        page->selectLanguage(QStringLiteral("Klingon"));
        QCOMPARE(combo(1)->currentText(), QStringLiteral("简体中文"));
    }

    void titlesByLanguage()
    {
        // The form's first titles differ in rows 3 and 5.
        QCOMPARE(titles().at(2), QStringLiteral("UI Scales follow OS display setting"));
        QCOMPARE(titles().at(4), QStringLiteral("Autorun"));
        page->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
        QCOMPARE(titles(), kEnglish);
        page->setLanguage(QStringLiteral("Chinese"));
        // Neither call may change the titles: French is not a known language, and the next call
        // carries a language name under a different attribute.
        page->setLanguage(QStringLiteral("French"));
        page->appSettingChanged(QString(), QStringLiteral("ScaleFactor"), QStringLiteral("English"));
        QCOMPARE(titles(), kChinese);
    }

    void switchesStoreAndReport_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("attribute");
        // The settings key and the reported attribute differ, so each row names both. Row 4 has
        // tests of its own, because it also acts on the workspace store.
        QTest::newRow("follow system") << 3 << "FollowSystemScale"
                                       << "FollowSystem";
        QTest::newRow("auto check") << 6 << "AutoCheckForUpdates"
                                    << "AutoCheckUpdate";
        QTest::newRow("auto start") << 5 << "AutoStartOnBoot"
                                    << "AutoStart";
    }

    void switchesStoreAndReport()
    {
        QFETCH(int, row);
        QFETCH(QString, key);
        QFETCH(QString, attribute);
        // Setting and switch both start on, so the first click must store false and report 0, the
        // second true and 1. setChecked() emits no clicked signal, and the spy is created after
        // it.
        AppSettings().setValue(key, true);
        switchOf(row)->setChecked(true);
        QSignalSpy spy(page.get(), &WidgetSytem1::attributeChanged);
        switchOf(row)->click();
        QCOMPARE(AppSettings().value(key).toBool(), false);
        switchOf(row)->click();
        QCOMPARE(AppSettings().value(key).toBool(), true);
        QCOMPARE(AttributeTriples::of(spy),
                 (Reports{{"SettingsSystem", attribute, "0"}, {"SettingsSystem", attribute, "1"}}));
    }

    // A change the settings file cannot take, with no room on the disk even for the lock the
    // settings take while they write, is told once in the log, and written once there is room.
    void changeOnAFullDiskIsTold_data()
    {
        // The stored column is the text expected in the file at the end, hence false as a string
        // for the switches.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("language") << 1 << "Language"
                                  << "Chinese";
        QTest::newRow("follow system") << 3 << "FollowSystemScale"
                                       << "false";
        QTest::newRow("auto save") << 4 << "AutoSaveWorkspace"
                                   << "false";
        QTest::newRow("launch at startup") << 5 << "AutoStartOnBoot"
                                           << "false";
        QTest::newRow("auto check") << 6 << "AutoCheckForUpdates"
                                    << "false";
    }

    void changeOnAFullDiskIsTold()
    {
        QFETCH(int, row);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        // The change differs from what the file holds. A write that succeeds first: a failure
        // of an earlier row is no longer pending, so this one is told again.
        AppSettingsSubject::setValue(key, row == 1 ? QVariant(QStringLiteral("English")) : QVariant(true));
        // Writes the starting value to the file while there is still room. Without it the later
        // check that the file lacks the new value would prove nothing.
        QVERIFY(AppSettingsSubject::saveStore());
        // Brings the page to the same starting value, so that the click turns the switch off and
        // the language pick is a real change.
        if (row > 1)
            switchOf(row)->setChecked(true);
        else
            page->selectLanguage(QStringLiteral("English"));
        const QString file = AppSettings().fileName();
        // Capturing starts after the successful write, so the count below covers only the failed
        // one.
        LogCapture log;
        {
            // The disk is full only within this block; leaving it gives the room back for the
            // second save.
            FullDisk disk;
            QVERIFY(disk.isFull());
            if (row > 1)
                switchOf(row)->click();
            else
                pickText(combo(1), QStringLiteral("简体中文"));
            // The gathered write, made while the disk is full.
            QVERIFY(!AppSettingsSubject::saveStore());
        }
        QCOMPARE(log.warningsContaining(QStringLiteral("AppSettingsSubject //cannot save ") + file), 1);
        // The file itself is read, since the settings in memory may already hold the new value.
        QVERIFY(WorkspaceFileReader(file).value(key).toString() != stored);
        // No second click is made: the refused change was kept and goes out with this save.
        QVERIFY(AppSettingsSubject::saveStore());
        QCOMPARE(WorkspaceFileReader(file).value(key).toString(), stored);
    }

    void launchAtStartupWritesTheEntry()
    {
        const QString entry = AutoStartManager::entryPath();
        // The setter is silent about reports but not without effect: it creates the auto-start
        // entry, and with false it removes it. The clicks in between do the same from the user's
        // side.
        page->setAutoStartOnBoot(true);
        QVERIFY(QFile::exists(entry));
        switchOf(5)->click();
        QVERIFY(!QFile::exists(entry));
        switchOf(5)->click();
        QVERIFY(QFile::exists(entry));
        page->setAutoStartOnBoot(false);
        QVERIFY(!QFile::exists(entry));
        QVERIFY(!switchOf(5)->isChecked());
    }

    void autoSaveSwitchesTheEditMode()
    {
        // The store must be bound to a workspace, or the click would only change the setting, as
        // the next test shows. The info comes first, then the workspace is created and opened.
        store.setWorkspaceInfo(QStringLiteral("R75"), QStringLiteral("./Workspace/Sys/Live"),
                               QStringLiteral("R75_Live_"));
        store.createWorkspace(QStringLiteral("One"));
        store.modifyWorkspace(QStringLiteral("One"), WorkspaceSubject::EditMode::SaveAsYouGo);
        QVERIFY(store.isBound());
        // Puts the switch on without a report, to match the SaveAsYouGo mode just set, so that the
        // first click turns it off.
        page->setAutoSaveWorkspace(true);
        QSignalSpy spy(page.get(), &WidgetSytem1::attributeChanged);
        switchOf(4)->click();
        // Off gives edit mode 1 and on gives 0, so the number runs opposite to the stored boolean.
        QCOMPARE(int(store.editMode()), 1);
        QCOMPARE(AppSettings().value(QStringLiteral("AutoSaveWorkspace")).toBool(), false);
        switchOf(4)->click();
        QCOMPARE(int(store.editMode()), 0);
        QCOMPARE(AppSettings().value(QStringLiteral("AutoSaveWorkspace")).toBool(), true);
        QCOMPARE(AttributeTriples::of(spy),
                 (Reports{{"SettingsSystem", "AutoSaveWorkspace", "0"}, {"SettingsSystem", "AutoSaveWorkspace", "1"}}));
    }

    void autoSaveWithoutWorkspaceIsStoredOnly()
    {
        // Empties the info an earlier test may have left in the shared store. The click then still
        // stores the setting, and the store logs that it has no workspace info to act on.
        store.setWorkspaceInfo(QString(), QString(), QString());
        page->setAutoSaveWorkspace(true);
        LogCapture log;
        switchOf(4)->click();
        QCOMPARE(AppSettings().value(QStringLiteral("AutoSaveWorkspace")).toBool(), false);
        QVERIFY(
            log.contains(QStringLiteral("WorkspaceSubject::modifyWorkspacePreprocessing //workspace info is empty")));
    }

    void settersStoreAndEmitNothing()
    {
        // The stored values are chosen to differ from what the setters are given below. A setter
        // that wrote to the settings would show up in the comparisons at the end.
        AppSettings settings;
        settings.setValue(QStringLiteral("FollowSystemScale"), false);
        settings.setValue(QStringLiteral("AutoSaveWorkspace"), false);
        settings.setValue(QStringLiteral("AutoCheckForUpdates"), false);
        settings.setValue(QStringLiteral("AutoStartOnBoot"), false);
        settings.setValue(QStringLiteral("Language"), QStringLiteral("English"));
        settings.setValue(QStringLiteral("ScaleFactor"), QStringLiteral("1.5"));
        QSignalSpy spy(page.get(), &WidgetSytem1::attributeChanged);
        QSignalSpy announced(&subject, &AppSettingsSubject::attributeChanged);
        page->setFollowSystemScale(true);
        page->setAutoSaveWorkspace(true);
        page->setAutoCheckForUpdates(true);
        page->setAutoStartOnBoot(true);
        page->selectLanguage(QStringLiteral("Chinese"));
        page->selectScaleFactor(2.25f);
        for (int row : {3, 4, 5, 6})
            QVERIFY(switchOf(row)->isChecked());
        // The factor 2.25 selects 200%, while the stored text remains 1.5.
        QCOMPARE(combo(2)->currentText(), QStringLiteral("200%"));
        QVERIFY(spy.isEmpty());
        QVERIFY(announced.isEmpty());
        QCOMPARE(settings.value(QStringLiteral("FollowSystemScale")).toBool(), false);
        QCOMPARE(settings.value(QStringLiteral("AutoSaveWorkspace")).toBool(), false);
        QCOMPARE(settings.value(QStringLiteral("AutoCheckForUpdates")).toBool(), false);
        QCOMPARE(settings.value(QStringLiteral("AutoStartOnBoot")).toBool(), false);
        QCOMPARE(settings.value(QStringLiteral("Language")).toString(), QStringLiteral("English"));
        QCOMPARE(settings.value(QStringLiteral("ScaleFactor")).toString(), QStringLiteral("1.5"));
    }

    void rowsAreLaidOutFromTheFirstRow()
    {
        QCOMPARE(page->rowCount(), 6);
        page->setFont(GlobalFont::font());
        page->resize(700, 400);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto* row1 = page->findChild<QWidget*>(QStringLiteral("widget1"));
        // Derived from the measured row, with fractions cut off. For w = 690 and R = 55: m = 6 and
        // ih = 43. The switch is 110 wide and starts at 580; the label starts at 56, is 511 wide
        // and ends at 567, which leaves a gap of 13, the whole part of 2 % of w.
        const int w = row1->width();
        const int R = row1->height();
        const int m = int(R * 0.12);
        const int ih = R - 2 * m;
        QCOMPARE(combo(2)->geometry(), QRect(w - int(w * 0.15), m, int(w * 0.15), ih));
        // The switch takes the full row height, without the margin m that the combo and the label
        // keep.
        QCOMPARE(switchOf(6)->geometry(), QRect(w - 2 * R, 0, 2 * R, R));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("label6"))->geometry(),
                 QRect(int(w * 0.02) + ih, m, w - 2 * int(w * 0.02) - 2 * R - ih, ih));
        // 5.3 % of the page height of 400 is 21.2, cut to 21 px.
        QCOMPARE(combo(1)->font().pointSize(), GlobalFont::fitPointSizeToHeight(GlobalFont::font(), 21));
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after the
// class.
DECKHAND_TEST_MAIN(TstWidgetSytem1)
#include "tst_WidgetSytem1.moc"
