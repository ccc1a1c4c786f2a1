/*
 * Drives a menu of tool buttons, some of which open a list of options, and checks what it reports:
 * the menu's object name, the item's name and a value. The same three-item menu is built before
 * each test and destroyed after it. Clicking an item with options blocks in the list's own event
 * loop, so whatever is to happen inside the list is queued on timers before the click.
 */
#include "support/TestMain.h"

#include "widgets/controls/MenuS1M1.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// An item's button has the item's name, not its visible text, as object name. An unknown name
// gives null, which the callers here do not check for.
QToolButton* item(MenuS1M1& menu, const QString& name)
{
    return menu.findChild<QToolButton*>(name);
}

// Chooses, from inside the option list's own loop, the option with the given value (or
// closes the list when there is none).
void chooseOption(const QString& value, QStringList* labels = nullptr)
{
    // The lambda copies the value and the pointer. The caller's label list must outlive the timer,
    // and does, since the click that opens the list returns after the list has closed.
    QTimer::singleShot(20, [=]() {
        auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(list);
        for (QAction* action : list->actions()) {
            // The visible text sits in a QLabel inside the action's widget, so it is read from
            // there and not from the action.
            if (labels) {
                if (auto* widgetAction = qobject_cast<QWidgetAction*>(action))
                    *labels << widgetAction->defaultWidget()->findChild<QLabel*>()->text();
            }
            if (action->data().toString() == value)
                action->trigger();
        }
        // Triggering an action from code does not close the list. Without this call its loop would
        // go on and the test would hang in click().
        list->close();
    });
}

} // namespace

class TstMenuS1M1 : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MenuS1M1> mMenu;

private slots:
    void init()
    {
        mMenu = std::make_unique<MenuS1M1>(nullptr, QStringLiteral("Config"));
        mMenu->setObjectName(QStringLiteral("Menu_Config"));
        // The fields are text, name and a flag that makes the item checkable: AutoGain toggles,
        // Apply does not.
        mMenu->addItem({"Auto", "AutoGain", true}, {});
        mMenu->addItem({"Apply", "Apply", false}, {});
        // For an option, the second field is the value reported and the flag says whether it can
        // be chosen.
        mMenu->addItem({"Save", "Save", false},
                       {{"User 1", "User1", true}, {"User 2", "User2", true}, {"Locked", "Locked", false}});
        mMenu->resize(100, 200);
        mMenu->show();
        QVERIFY(QTest::qWaitForWindowExposed(mMenu.get()));
    }

    void cleanup() { mMenu.reset(); }

    void itemsWithoutOptions()
    {
        QSignalSpy spy(mMenu.get(), &MenuS1M1::attributeChanged);
        item(*mMenu, "AutoGain")->click();
        item(*mMenu, "AutoGain")->click();
        item(*mMenu, "Apply")->click();
        item(*mMenu, "Apply")->click();
        QCOMPARE(spy.count(), 4);
        // The checkable item reports its new state, true and then false, while Apply reports
        // "true" for each click.
        QCOMPARE(spy.at(0), (QList<QVariant>{"Menu_Config", "AutoGain", "true"}));
        QCOMPARE(spy.at(1), (QList<QVariant>{"Menu_Config", "AutoGain", "false"}));
        QCOMPARE(spy.at(2), (QList<QVariant>{"Menu_Config", "Apply", "true"}));
        QCOMPARE(spy.at(3), (QList<QVariant>{"Menu_Config", "Apply", "true"}));
    }

    void exclusiveGroup()
    {
        MenuS1M1 scenes(nullptr, QStringLiteral("Scene"));
        scenes.setObjectName(QStringLiteral("Scene"));
        for (const char* name : {"Scene1", "Scene2"})
            scenes.addItem({QLatin1String(name), QLatin1String(name), true}, {});
        scenes.setExclusive(true);
        QSignalSpy spy(&scenes, &MenuS1M1::attributeChanged);
        // Setting the state from code checks the item without a signal, so Scene1 is already
        // checked when it is clicked next.
        scenes.setItemChecked(QStringLiteral("Scene1"), true);
        QCOMPARE(spy.count(), 0);
        // Clicking the checked item of an exclusive group keeps it checked and still reports it.
        item(scenes, "Scene1")->click();
        QVERIFY(item(scenes, "Scene1")->isChecked());
        item(scenes, "Scene2")->click();
        QVERIFY(!item(scenes, "Scene1")->isChecked());
        // Moving to Scene2 adds one signal: Scene1 losing its check is not reported.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0), (QList<QVariant>{"Scene", "Scene1", "true"}));
        QCOMPARE(spy.at(1), (QList<QVariant>{"Scene", "Scene2", "true"}));
    }

    void optionsReportTheirValue_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("expected");
        // Side 1 opens the list to the right of the menu and 0 to the left.
        QTest::newRow("right, User1") << 1 << "User1" << QStringList{"Save", "User1"};
        QTest::newRow("left, User2") << 0 << "User2" << QStringList{"Save", "User2"};
        QTest::newRow("disabled option") << 1 << "Locked" << QStringList();
        QTest::newRow("closed without a choice") << 1 << "" << QStringList();
    }

    void optionsReportTheirValue()
    {
        QFETCH(int, side);
        QFETCH(QString, chosen);
        QFETCH(QStringList, expected);
        mMenu->mMenuSide = side;
        // The menu's left edge at 300 leaves space for a list on that side too.
        mMenu->setGeometry(300, 100, 100, 200);
        int listWidth = 0;
        QSignalSpy spy(mMenu.get(), &MenuS1M1::attributeChanged);
        QStringList labels;
        QPoint listPos;
        QToolButton* save = item(*mMenu, "Save");
        // Fires at 10 ms, before chooseOption acts at 20 ms, because position and width must be
        // read while the list is still open.
        QTimer::singleShot(10, [&listPos, &listWidth]() {
            if (QWidget* list = QApplication::activePopupWidget()) {
                listPos = list->pos();
                listWidth = list->width();
            }
        });
        chooseOption(chosen, &labels);
        // Returns once the list has closed, so the results of both timers are ready for the checks
        // below.
        save->click();
        // The disabled option is listed as well; it differs from the others in reporting nothing
        // when triggered.
        QCOMPARE(labels, (QStringList{"User 1", "User 2", "Locked"}));
        if (expected.isEmpty()) {
            QCOMPARE(spy.count(), 0);
        } else {
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0), (QList<QVariant>{"Menu_Config", expected.at(0), expected.at(1)}));
        }
        QVERIFY(!save->isChecked());
        const QPoint p = save->mapToGlobal(QPoint(0, 0));
        // The list starts level with the button and 10 pixels away from it. With the button at x =
        // 300 and 100 wide, that is 410 on the right, or 290 less the list's width on the left.
        QCOMPARE(listPos.y(), p.y());
        if (side == 1)
            QCOMPARE(listPos.x(), p.x() + save->width() + 10);
        else
            QCOMPARE(listPos.x(), p.x() - listWidth - 10);
    }

    void unknownNamesAreIgnored()
    {
        QSignalSpy spy(mMenu.get(), &MenuS1M1::attributeChanged);
        // A name without an item must neither crash nor signal. The known names after it show that
        // these setters stay silent when they do have an effect.
        mMenu->setItemChecked(QStringLiteral("Nothing"), true);
        mMenu->setItemText(QStringLiteral("Nothing"), QStringLiteral("x"));
        mMenu->setItemChecked(QStringLiteral("AutoGain"), true);
        mMenu->setItemText(QStringLiteral("Apply"), QStringLiteral("Anwenden"));
        QVERIFY(item(*mMenu, "AutoGain")->isChecked());
        // Just the text changes: the item is still found under its name Apply.
        QCOMPARE(item(*mMenu, "Apply")->text(), QStringLiteral("Anwenden"));
        QCOMPARE(spy.count(), 0);
        mMenu->setTitle(QStringLiteral("Setup"));
        QCOMPARE(mMenu->findChild<QLabel*>()->text(), QStringLiteral("Setup"));
    }

    void geometry()
    {
        mMenu->resize(100, 200);
        // The heights fill the 200 pixels exactly: 50 for the title, three items of 48 and two
        // separators of 3. Each item starts 51 below the one before, at 50, 101 and 152.
        QCOMPARE(mMenu->findChild<QLabel*>()->geometry(), QRect(0, 0, 100, 50));
        QCOMPARE(item(*mMenu, "AutoGain")->geometry(), QRect(0, 50, 100, 48));
        QCOMPARE(item(*mMenu, "Apply")->geometry(), QRect(0, 101, 100, 48));
        QCOMPARE(item(*mMenu, "Save")->geometry(), QRect(0, 152, 100, 48));
        QList<QRect> separators;
        // Separators have no type or name to search for, so they are the direct children left over
        // once labels, buttons and menus are taken out.
        for (QWidget* child : mMenu->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<QLabel*>(child) && !qobject_cast<QToolButton*>(child) && !qobject_cast<QMenu*>(child))
                separators << child->geometry();
        }
        // Each separator starts where an item ends, 50 + 48 = 98 and 101 + 48 = 149, and is inset
        // by 10 on both sides of the 100 pixel width.
        QCOMPARE(separators, (QList<QRect>{QRect(10, 98, 80, 3), QRect(10, 149, 80, 3)}));
        QVERIFY(item(*mMenu, "Apply")
                    ->styleSheet()
                    .contains(QLatin1String("QToolButton:checked{color: rgba(67, 207, "
                                            "124, 1);}")));
        QCOMPARE(mMenu->styleSheet(), QStringLiteral("background: #161616;border-radius: 10px;"));

        mMenu->setHeightPercent(40, 60);
        // The new height brings a fresh layout with the shares just set: 40 percent of 100 gives a
        // title of 40, where the default share was 50 of 200.
        mMenu->resize(100, 100);
        QCOMPARE(mMenu->findChild<QLabel*>()->height(), 40);
    }
};

DECKHAND_TEST_MAIN(TstMenuS1M1)
#include "tst_MenuS1M1.moc"
