// The ZT40 settings tree: texts in both languages, expanding groups, the output menu,
// the layout at the designed height, the row-to-control map, and that nothing the user
// does leaves the tree.
#include "support/AppSettings.h"
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "models/zt40/ZT40_PrivateWidget4.h"
#include "widgets/controls/ComboBoxS1M3.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidgetItem>

#include <memory>

// Every test builds its own tree through makeTree(), so no language, expansion or check state
// passes from one to the next. The tests address top-level rows by position: 0 Display, 1 Output
// Setting, 2 Advance, 3 Device Language, 4 Factory Reset. A row inserted among them shifts these
// indexes throughout the class.
class TstZT40_PrivateWidget4 : public QObject
{
    Q_OBJECT

    static std::unique_ptr<ZT40_PrivateWidget4> makeTree()
    {
        // With a null parent the unique_ptr is the sole owner. The controls the tests look up with
        // findChild belong to the tree and go when it does, so they are held as plain pointers.
        auto tree = std::make_unique<ZT40_PrivateWidget4>(nullptr, QString());
        tree->setName(QStringLiteral("SettingsDevice"));
        tree->setFont(GlobalFont::font());
        return tree;
    }
    // Reads column 0 in row order and does not descend into groups, so a comparison checks the
    // number and order of the rows as well as their wording.
    static QStringList topTexts(QTreeWidget& tree)
    {
        QStringList texts;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            texts << tree.topLevelItem(i)->text(0);
        return texts;
    }
    static QStringList childTexts(QTreeWidgetItem* group)
    {
        QStringList texts;
        for (int i = 0; i < group->childCount(); ++i)
            texts << group->child(i)->text(0);
        return texts;
    }
    static QStringList actionTexts(QMenu* menu)
    {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        return texts;
    }

private slots:
    void textsBeforeTheFirstLanguageAreEmpty()
    {
        auto tree = makeTree();
        // The rows exist before a language is set: the comparison needs exactly five entries, each
        // empty, so a tree still without rows would fail.
        QCOMPARE(topTexts(*tree), QStringList(5, QString()));
        QCOMPARE(tree->findChild<ComboBoxS1M3*>("comboBoxLuminance")->itemText(0), QString());
        QCOMPARE(actionTexts(tree->outputMenu()), QStringList(7, QString()));
    }

    void languageTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("top");
        QTest::addColumn<QStringList>("advance");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("English") << "English"
                                 << QStringList{"Display", "Output Setting", "Advance", "Device Language", "Factory Reset"}
                                 << QStringList{"Automatic Power", "Volume Memory Method", "PEQ Memory Method",
                                                "Rotation DoubleClick Function", "Long Press the Up Button Function",
                                                "Long Press the Down Button Function"}
                                 << QStringList{"All", "Line", "Headphone6_35", "Headphone3_5", "HeadphoneAll",
                                                "LineHeadphone3_5", "LineHeadphone6_35"};
        QTest::newRow("Chinese") << "Chinese"
                                 << QStringList{"显示", "输出设置", "高级", "设备语言", "恢复出厂"}
                                 << QStringList{"自动开关机", "音量记忆方式", "PEQ记忆方式", "旋转双击功能",
                                                "长按上按键功能", "长按下按键功能"}
                                 << QStringList{"全部", "线路", "耳放6.35", "耳放3.5", "耳放全部", "线路+耳放3.5",
                                                "线路+耳放6.35"};
    }
    void languageTexts()
    {
        // Only the language is fetched by hand. The other columns are read by QTEST, which
        // compares a value with the named column of the current data row.
        QFETCH(QString, language);
        auto tree = makeTree();
        // The other language first: the switch replaces every text.
        tree->appSettingChanged(QString(), QStringLiteral("Language"),
                                language == QLatin1String("English") ? QStringLiteral("Chinese") : QStringLiteral("English"));
        tree->appSettingChanged(QString(), QStringLiteral("Language"), language);
        QTEST(topTexts(*tree), "top");
        QTEST(childTexts(tree->topLevelItem(2)), "advance");
        QTEST(actionTexts(tree->outputMenu()), "actions");
        const QList<ComboBoxS1M3*> combos = tree->findChildren<ComboBoxS1M3*>();
        QCOMPARE(combos.size(), 9);
        for (ComboBoxS1M3* combo : combos) {
            // The combo entries are the same in both data rows, so they do not depend on the
            // language, and the switch leaves the first entry current.
            QCOMPARE(combo->currentText(), QStringLiteral("111"));
            QCOMPARE(combo->itemText(2), QStringLiteral("3333333"));
        }

        // A language the tables do not hold, or another attribute, changes nothing.
        tree->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("english"));
        // In the English row this would turn the texts Chinese if the attribute name were ignored.
        tree->appSettingChanged(QString(), QStringLiteral("ScaleFactor"), QStringLiteral("Chinese"));
        QTEST(topTexts(*tree), "top");
        QTEST(actionTexts(tree->outputMenu()), "actions");
        // The unknown value is still stored as the language although the texts stay as they were.
        // After such a change language() and the shown texts no longer correspond, and the match
        // is case sensitive.
        QCOMPARE(tree->language(), QStringLiteral("english"));
    }

    void groupsExpandAndCollapse()
    {
        auto tree = makeTree();
        tree->show();
        QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            QVERIFY(!tree->topLevelItem(i)->isExpanded());
        QTreeWidgetItem* advance = tree->topLevelItem(2);
        auto* button = tree->findChild<QPushButton*>("buttonAdvance");
        // The button found by its object name must be the one mapped to row 2, since the clicks
        // below are expected to expand that very row.
        QCOMPARE(tree->rowControl(advance), button);
        button->click();
        QVERIFY(advance->isExpanded());
        button->click();
        QVERIFY(!advance->isExpanded());

        QTreeWidgetItem* reset = tree->topLevelItem(4);
        // Factory Reset has no child rows, so there is nothing for its control to expand and the
        // control is kept hidden.
        QCOMPARE(reset->childCount(), 0);
        QVERIFY(!tree->rowControl(reset)->isVisible());
        // isVisible() is also false when a parent is hidden. isVisibleTo() asks whether the
        // control would show if the tree did, so this establishes that the control is hidden on
        // its own account.
        QVERIFY(!tree->rowControl(reset)->isVisibleTo(tree.get()));
        QVERIFY(!QIcon(QStringLiteral(":/Icon/factoryReset")).isNull());
    }

    // The rows reach their controls through the tree's own map: no row carries a pointer
    // in its data, and a control that is gone reads as none.
    void rowControlsByMap()
    {
        auto tree = makeTree();
        QTreeWidgetItem* output = tree->topLevelItem(1);
        QCOMPARE(tree->rowControl(output->child(0)), tree->findChild<ComboBoxS1M3*>("comboBoxOutputSelect"));
        QCOMPARE(tree->rowControl(output->child(1)), tree->findChild<QPushButton*>("buttonOutputOption"));
        QCOMPARE(tree->rowControl(tree->topLevelItem(2)->child(0)), tree->findChild<QPushButton*>("buttonAutomaticPower"));
        // A top-level row without a group button can have a combo box as its control, so
        // rowControl() has to serve both kinds of widget and both levels of row.
        QCOMPARE(tree->rowControl(tree->topLevelItem(3)), tree->findChild<ComboBoxS1M3*>("comboBoxDeviceLanguage"));
        QTreeWidgetItemIterator it(tree.get());
        // The iterator yields null past the last row, which ends the loop. It walks child rows
        // too, whether or not their groups are expanded.
        for (; *it; ++it)
            QVERIFY(!(*it)->data(0, Qt::UserRole).isValid());

        // Deleting the control directly takes it out of the tree's children while its row stays,
        // which is the state the map must survive.
        delete tree->findChild<ComboBoxS1M3*>("comboBoxVUStyle");
        QCOMPARE(tree->rowControl(tree->topLevelItem(0)->child(1)), nullptr);
        // Layout and language keep working without it.
        tree->resize(440, 300);
        tree->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
        // The text belongs to the row and not to the control, so it is still set after the control
        // has gone.
        QCOMPARE(tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("VU Style"));
    }

    void outputMenuOpensBelowItsButtonAndKeepsSeveralChecks()
    {
        auto tree = makeTree();
        tree->resize(440, 244);
        tree->show();
        QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
        // The option button sits in a child row of this group, so it cannot become visible until
        // the group is expanded.
        tree->topLevelItem(1)->setExpanded(true);
        auto* button = tree->findChild<QPushButton*>("buttonOutputOption");
        QTRY_VERIFY(button->isVisible());
        // click() must return while the menu is open. A menu run in an event loop of its own would
        // hold the test here until it was closed.
        button->click();
        QMenu* menu = tree->outputMenu();
        QTRY_VERIFY(menu->isVisible());
        // The menu's top left corner lies on the button's bottom left one: for a button 14 high,
        // that is the point (0, 14) in the button's own coordinates.
        QCOMPARE(menu->pos(), button->mapToGlobal(QPoint(0, button->height())));
        menu->hide();

        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 7);
        for (QAction* action : actions)
            QVERIFY(action->isCheckable() && !action->isChecked());
        // Line, HeadphoneAll and LineHeadphone6_35 are checked together, so the actions are not
        // exclusive. Triggering one again unchecks that one and leaves the others.
        actions.at(1)->trigger();
        actions.at(4)->trigger();
        actions.at(6)->trigger();
        QVERIFY(actions.at(1)->isChecked() && actions.at(4)->isChecked() && actions.at(6)->isChecked());
        actions.at(4)->trigger();
        QVERIFY(!actions.at(4)->isChecked());
        QVERIFY(actions.at(1)->isChecked());
    }

    void layoutAtDesignedHeight_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("child");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QSize>("switchSize");
        QTest::addColumn<int>("indent");
        // Height and width scale separately. From 244 to 488 the rows, text and icons double (32
        // to 64, 9 to 18), while the indent follows the width: 440 to 660 is 1.5 times, so 40
        // becomes 60. The switch is twice as wide as high, and its height goes from 19 to 39
        // rather than 38, so its size is not simply the smaller one doubled.
        QTest::newRow("440 x 244") << QSize(440, 244) << 32 << 26 << 9 << 14 << QSize(38, 19) << 40;
        QTest::newRow("660 x 488") << QSize(660, 488) << 64 << 52 << 18 << 28 << QSize(78, 39) << 60;
    }
    void layoutAtDesignedHeight()
    {
        QFETCH(QSize, size);
        QFETCH(int, top);
        QFETCH(int, child);
        auto tree = makeTree();
        tree->resize(size);
        // A row inside a collapsed group has no visible rectangle, so the groups must be open
        // before child heights are measured.
        tree->expandAll();
        tree->show();
        QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
        QTreeWidgetItem* display = tree->topLevelItem(0);
        // This comparison retries until the layout has settled. The plain comparisons after it
        // rely on that.
        QTRY_COMPARE(tree->visualItemRect(display).height(), top);
        QCOMPARE(tree->visualItemRect(display->child(0)).height(), child);
        QCOMPARE(tree->visualItemRect(tree->topLevelItem(2)->child(0)).height(), child);
        QTEST(display->font(0).pixelSize(), "text");
        QTEST(display->child(1)->font(0).pixelSize(), "text");
        QFETCH(int, icon);
        QCOMPARE(tree->iconSize(), QSize(icon, icon));
        QCOMPARE(tree->findChild<QPushButton*>("buttonDisplay")->size(), QSize(icon, icon));
        QCOMPARE(tree->findChild<QPushButton*>("buttonOutputOption")->size(), QSize(icon, icon));
        QTEST(tree->findChild<QPushButton*>("buttonAutomaticPower")->size(), "switchSize");
        QCOMPARE(tree->findChild<ComboBoxS1M3*>("comboBoxPEQMemory")->height(), child);
        QTEST(tree->indentation(), "indent");
    }

    void nothingLeavesTheTree()
    {
        auto tree = makeTree();
        tree->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
        tree->resize(440, 400);
        tree->expandAll();
        tree->show();
        QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
        const QStringList settingsBefore = AppSettings().allKeys();
        // The spy starts after the language, size and expansion are set, so it counts only what
        // the simulated user actions below cause.
        QSignalSpy reports(tree.get(), &ZT40_PrivateWidget4::attributeChanged);

        auto* power = tree->findChild<QPushButton*>("buttonAutomaticPower");
        power->click();
        QVERIFY(power->isChecked());
        power->click();
        QVERIFY(!power->isChecked());
        for (ComboBoxS1M3* combo : tree->findChildren<ComboBoxS1M3*>()) {
            combo->setCurrentIndex(2);
            // Setting the index in code does not emit activated(), which stands for a choice by
            // the user, so the signal is emitted by hand to reach whatever listens to it.
            emit combo->activated(2);
            QCOMPARE(combo->currentText(), QStringLiteral("3333333"));
        }
        for (QAction* action : tree->outputMenu()->actions())
            action->trigger();
        QTreeWidgetItem* reset = tree->topLevelItem(4);
        // Item rectangles are in viewport coordinates, so the click has to go to the viewport and
        // not to the tree itself.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(reset).center());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).topLeft() + QPoint(30, 5));
        QVERIFY(tree->selectedItems().isEmpty());
        QVERIFY(!(reset->flags() & Qt::ItemIsSelectable));

        QCOMPARE(reports.count(), 0);
        QCOMPARE(AppSettings().allKeys(), settingsBefore);
    }
};

// The Q_OBJECT class is defined in a source file, so its generated moc code has to be included
// after it.
DECKHAND_TEST_MAIN(TstZT40_PrivateWidget4)
#include "tst_ZT40_PrivateWidget4.moc"
