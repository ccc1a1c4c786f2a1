/*
 * Drives three tool button widgets through their menus and checks button text, menu sheets, popup
 * position, painted pixels and the actionChanged signal. Entries are found by text with
 * findAction() or by position, then fired with trigger(), so most checks need no mouse input. The
 * painting tests grab a widget into an image and read pixels at fixed positions, which makes the
 * sizes set beforehand part of the expectation. The last test puts all three classes through the
 * same checks on who owns the menu and how long it lives.
 */
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "widgets/controls/ToolButtonS1M1.h"
#include "widgets/controls/ToolButtonS1M2.h"
#include "widgets/controls/ToolButtonS1M3.h"

#include <QFrame>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>

namespace {

// Searches depth first and returns the first match in menu order, or null when there is none. The
// text of an entry is compared before its sub-menu is entered, so the name of a sub-menu finds the
// sub-menu's own action.
QAction* findAction(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu()) {
            if (QAction* inner = findAction(action->menu(), text))
                return inner;
        }
    }
    return nullptr;
}

// True when any pixel of the area differs from the reference image.
bool differs(const QImage& a, const QImage& b, const QRect& area)
{
    // QRect's bottom() and right() are the last row and column inside the area, hence <=. The area
    // has to lie within both images.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return true;
        }
    }
    return false;
}

} // namespace

class TstToolButtons : public QObject
{
    Q_OBJECT

private slots:
    void sourceButtonMenus()
    {
        ToolButtonS1M1 button;
        button.resize(120, 30);
        QCOMPARE(button.addMenu(QStringLiteral("Mixer")), &button);
        // Mixer is requested a second time, yet the menu ends up with two entries: a name that
        // already exists is not added again.
        button.addMenu(QStringLiteral("Mixer"))->addMenu(QStringLiteral("Input"));
        QCOMPARE(button.menu()->actions().size(), 2);
        QCOMPARE(button.addAction(QStringLiteral("Mixer"), QStringLiteral("Mix A")), &button);
        button.addAction(QStringLiteral("Input"), QStringLiteral("IN 1"));
        // There is no Effect sub-menu, so the entry is dropped, and its long text must not
        // influence the font size checked below either.
        button.addAction(QStringLiteral("Effect"), QStringLiteral("A much longer source name than any other"));
        QVERIFY(!findAction(button.menu(), QStringLiteral("A much longer source name than any other")));
        QCOMPARE(button.menu()->actions().at(0)->menu()->actions().size(), 1);

        // The font fits the widest text added to a real sub-menu only.
        const int m = int(120 * 0.1);
        // For width 120, m is 12 and the text area is int(118 - 19.2) = 98 pixels wide and 30
        // high. The fitted text is a sub-menu name, so names count for the widest text just as
        // entries do.
        const int expected = GlobalFont::fitPointSizeToRect(button.toolButton()->font(), QStringLiteral("Mixer"),
                                                            QRect(0, 0, int(118 - 1.6 * m), 30));
        QCOMPARE(button.toolButton()->font().pointSize(), expected);
        // With m = 12 the items are 120 - 26 = 94 pixels wide with 12 pixels of padding on both
        // sides.
        QVERIFY(button.menu()->styleSheet().contains(QStringLiteral("width: %1px;   height: 30px;   padding: 0px "
                                                                    "%2px;")
                                                         .arg(120 - (2 * m + 2))
                                                         .arg(m)));
        QCOMPARE(button.menu()->actions().at(1)->menu()->styleSheet(), button.menu()->styleSheet());
    }

    void sourceButtonChoice()
    {
        ToolButtonS1M1 button;
        button.addMenu(QStringLiteral("Mixer"))->addAction(QStringLiteral("Mixer"), QStringLiteral("Mix A"));
        button.addMenu(QStringLiteral("Input"))->addAction(QStringLiteral("Input"), QStringLiteral("IN 1"));
        QSignalSpy spy(&button, SIGNAL(actionChanged(QString)));
        // A misspelled signature in SIGNAL() still compiles and leaves a spy that records nothing,
        // which would make the zero count below meaningless.
        QVERIFY(spy.isValid());
        QCOMPARE(button.setCurrentAction(QStringLiteral("Mix A")), &button);
        QCOMPARE(button.toolButton()->text(), QStringLiteral("Mix A"));
        // An unknown text and the name of a sub-menu are both ignored, so the earlier choice stays
        // on the button, and none of these calls emits.
        button.setCurrentAction(QStringLiteral("Nothing"));
        button.setCurrentAction(QStringLiteral("Input"));
        QCOMPARE(button.toolButton()->text(), QStringLiteral("Mix A"));
        QCOMPARE(spy.count(), 0);

        // Choosing the entry that is already current is reported again, so two triggers give two
        // signals.
        findAction(button.menu(), QStringLiteral("IN 1"))->trigger();
        findAction(button.menu(), QStringLiteral("IN 1"))->trigger();
        QCOMPARE(button.toolButton()->text(), QStringLiteral("IN 1"));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("IN 1"));
        QCOMPARE(button.toolButton()->popupMode(), QToolButton::InstantPopup);
    }

    void sourceButtonTextColour()
    {
        ToolButtonS1M1 button;
        button.resize(100, 40);
        QCOMPARE(button.setTextColor(QColor(1, 2, 3)), &button);
        // Three different channel values would reveal a swapped order. Matching just the start
        // leaves the rest of the sheet free to change.
        QVERIFY(button.toolButton()->styleSheet().startsWith(
            QLatin1String("QToolButton {   color: rgb(1, 2, 3);}QToolButton::menu-indicator {   width: 12px;")));
    }

    // On a strip's dark panel the source button is its text alone: the parts of the button
    // away from the text show the panel, not a light button face.
    void sourceButtonDrawnOnItsPanel()
    {
        QFrame panel;
        panel.setStyleSheet(QStringLiteral("QFrame {   background-color: #161616;   border-radius: 8px;}"));
        auto* button = new ToolButtonS1M1(&panel);
        button->addMenu(QStringLiteral("Mixer"))->addAction(QStringLiteral("Mixer"), QStringLiteral("Mix A"));
        button->setCurrentAction(QStringLiteral("Mix A"));
        panel.resize(160, 80);
        button->setGeometry(20, 20, 120, 36);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The grab covers the whole panel, and button->geometry() is relative to the panel, so the
        // two share one coordinate system.
        const QImage image = panel.grab().toImage();
        // The points lie 1 or 2 pixels inside the edges, away from the text. The panel's #161616
        // has a grey value of 22, well under the limit of 60, while a light button face would
        // exceed it.
        const QRect area = button->geometry();
        for (const QPoint& point : {area.topLeft() + QPoint(2, 2), QPoint(area.left() + 2, area.bottom() - 2),
                                    QPoint(area.center().x(), area.top() + 1),
                                    QPoint(area.center().x(), area.bottom() - 1)})
            QVERIFY2(qGray(image.pixel(point)) < 60,
                     qPrintable(QStringLiteral("%1,%2 is %3").arg(point.x()).arg(point.y()).arg(image.pixelColor(point).name())));
        // The text itself is drawn, in its colour.
        bool text = false;
        // Scans the middle row and stops at the first pixel brighter than 120, far enough above
        // the panel's 22 to be text.
        for (int x = area.left(); x <= area.right() && !text; ++x)
            text = qGray(image.pixel(x, area.center().y())) > 120;
        QVERIFY(text);
    }

    void workspaceButtonActions()
    {
        ToolButtonS1M2 button;
        QSignalSpy spy(&button, SIGNAL(actionChanged(QString)));
        button.addAction(QStringLiteral("Action1"), {{"English", "Save"}, {"Chinese", "保存"}});
        button.addSeparator();
        button.addAction(QStringLiteral("Action2"), {{"English", "Import"}});
        button.addAction(QStringLiteral("Action3"), {{"English", "Export"}, {"Chinese", "导出"}});
        // The separator counts as an action, so the entries sit at indexes 0, 2 and 3. The list
        // holds pointers to the live actions, which is why later language changes can be read
        // through it.
        const QList<QAction*> actions = button.actionMenu()->actions();
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Save"));
        // The identifier is kept as the object name, apart from the visible text, which changes
        // with the language.
        QCOMPARE(actions.at(0)->objectName(), QStringLiteral("Action1"));
        QVERIFY(actions.at(1)->isSeparator());

        button.setLanguage(QStringLiteral("Chinese"));
        QCOMPARE(actions.at(0)->text(), QStringLiteral("保存"));
        // Action2 has no Chinese text and becomes empty instead of keeping its English one;
        // switching back below restores it.
        QCOMPARE(actions.at(2)->text(), QString());
        QCOMPARE(actions.at(3)->text(), QStringLiteral("导出"));
        actions.at(3)->trigger();
        QCOMPARE(spy.count(), 1);
        // The signal carries the identifier and not the translated text, so receivers do not
        // depend on the language.
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Action3"));
        button.setLanguage(QStringLiteral("English"));
        QCOMPARE(actions.at(2)->text(), QStringLiteral("Import"));
    }

    void workspaceButtonPainting()
    {
        QPixmap red(30, 30);
        red.fill(Qt::red);
        // This button has an arrow icon but no actions. Its image is the reference without an
        // arrow for the comparisons below.
        ToolButtonS1M2 plain;
        plain.setIcon(QIcon(red));
        plain.setArrowIcon(QStringLiteral(":/Icon/ArrowDown.png"));
        plain.resize(40, 40);
        const QImage without = plain.grab().toImage();
        QCOMPARE(plain.iconSize(), QSize(30, 30));

        ToolButtonS1M2 withMenu;
        withMenu.setIcon(QIcon(red));
        ToolButtonS1M2 byPath;
        byPath.setIcon(QStringLiteral(":/Icon/WKSPSave.png"));
        QVERIFY(!byPath.icon().isNull());
        withMenu.setArrowIcon(QStringLiteral(":/Icon/ArrowDown.png"));
        withMenu.addAction(QStringLiteral("Action1"), {{"English", "Save"}});
        withMenu.resize(40, 40);
        const QImage with = withMenu.grab().toImage();

        // In a 40 x 40 button the icon fills x and y from 0 to 29: the pixel at 29,29 is still
        // red, while column 30 is not.
        QCOMPARE(QColor(with.pixel(15, 15)), QColor(Qt::red));
        QCOMPARE(QColor(with.pixel(29, 29)), QColor(Qt::red));
        QVERIFY(QColor(with.pixel(30, 5)) != QColor(Qt::red));
        // The arrow takes the bottom-right 10 x 10 corner only.
        QVERIFY(differs(with, without, QRect(29, 29, 10, 10)));
        // Together these two areas cover everything except x and y from 29 to 39, so the arrow may
        // change nothing outside that corner.
        QVERIFY(!differs(with, without, QRect(0, 0, 40, 29)));
        QVERIFY(!differs(with, without, QRect(0, 0, 29, 40)));
    }

    void checkMenuStaysOnScreen_data()
    {
        QTest::addColumn<bool>("nearRight");
        QTest::addColumn<bool>("nearBottom");
        QTest::newRow("free") << false << false;
        QTest::newRow("right edge") << true << false;
        QTest::newRow("bottom edge") << false << true;
        QTest::newRow("corner") << true << true;
    }

    void checkMenuStaysOnScreen()
    {
        QFETCH(bool, nearRight);
        QFETCH(bool, nearBottom);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        ToolButtonS1M3 button;
        for (int i = 0; i < 6; ++i)
            button.menu()->addAction(QStringLiteral("Entry number %1").arg(i));
        const QSize size(30, 30);
        // With a 30 pixel button, the right-edge case pushes the button 9 pixels past the screen.
        // In the bottom case the button still fits, but too little room remains for the menu below
        // it.
        const int x = nearRight ? screen.right() - 20 : screen.left() + 300;
        const int y = nearBottom ? screen.bottom() - 40 : screen.top() + 50;
        button.setGeometry(QRect(QPoint(x, y), size));
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QSignalSpy spy(&button, SIGNAL(actionChanged(QString)));
        // The position passed here is deliberately unrelated to the button; the menu has to be
        // moved into place as it opens.
        button.menu()->popup(QPoint(0, 0));
        QTRY_VERIFY(button.menu()->isVisible());
        const QRect menu(button.menu()->pos(), button.menu()->sizeHint());
        const QPoint corner = button.toolButton()->mapToGlobal(QPoint(size.width(), size.height()));
        QVERIFY2(
            screen.contains(menu),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(menu.x()).arg(menu.y()).arg(menu.width()).arg(menu.height())));
        // Normally the right edge of the menu lines up with that of the button. Near the right
        // screen edge this cannot hold, so there just the containment check above applies.
        if (!nearRight)
            QCOMPARE(menu.x(), corner.x() - menu.width());
        // Near the bottom the menu opens upwards. With the lower button edge at 530 and a menu 120
        // high, y is 530 - 120 - 30 = 380, so the menu ends at the top of the button, 500.
        if (nearBottom)
            QCOMPARE(menu.y(), corner.y() - menu.height() - size.height());
        else
            QCOMPARE(menu.y(), corner.y());
        // The entries were added straight to menu(), so the button must report actions that it did
        // not create itself.
        button.menu()->actions().at(2)->trigger();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Entry number 2"));
        // trigger() fires the action without closing the popup, so it is closed by hand.
        button.menu()->close();
    }

    // Each tool button's menu belongs to its button: a child that is still a popup window
    // of its own, opens from the button, and goes when the button goes.
    void menuBelongsToItsButton_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("ToolButtonS1M1") << 1;
        QTest::newRow("ToolButtonS1M2") << 2;
        QTest::newRow("ToolButtonS1M3") << 3;
    }

    void menuBelongsToItsButton()
    {
        QFETCH(int, kind);
        // Declared before the button, the frame owns it as a child and cleans up if a check
        // returns early.
        QFrame frame;
        QWidget* button = nullptr;
        QMenu* menu = nullptr;
        if (kind == 1) {
            auto* one = new ToolButtonS1M1(&frame);
            one->addMenu(QStringLiteral("Mixer"))->addAction(QStringLiteral("Mixer"), QStringLiteral("Mix A"));
            button = one;
            menu = one->menu();
        } else if (kind == 2) {
            auto* two = new ToolButtonS1M2(&frame);
            two->addAction(QStringLiteral("Action1"), {{"English", "Save"}});
            button = two;
            menu = two->actionMenu();
        } else {
            auto* three = new ToolButtonS1M3(&frame);
            three->menu()->addAction(QStringLiteral("Entry"));
            button = three;
            menu = three->menu();
        }
        QVERIFY(menu);
        QCOMPARE(menu->parentWidget(), button);
        // A widget with a parent is normally embedded in it; the popup window type is what keeps
        // the menu a window of its own.
        QVERIFY(menu->isWindow());
        QCOMPARE(menu->windowType(), Qt::Popup);
        frame.resize(120, 40);
        button->resize(120, 30);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY(frame.isVisible());
        menu->hide();
        // QPointer turns null when its object is destroyed, so it can be tested after the delete,
        // when the raw menu pointer may no longer be used.
        QPointer<QMenu> gone(menu);
        // Deleting a child removes it from its parent's list, so the frame will not delete the
        // button a second time.
        delete button;
        QVERIFY(!gone);
    }
};

DECKHAND_TEST_MAIN(TstToolButtons)
#include "tst_ToolButtons.moc"
