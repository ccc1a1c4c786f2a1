// The output-type button: the click walk over the selected types, the check boxes of its
// menu, the setters that stay silent, and the looks that follow the button's size.
#include "support/TestMain.h"

#include "models/zt40/ZT40_PrivateWidget3_1.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

// Drives the type button on its own, without a strip or device, and watches its two signals: one
// for a new current type, one for a changed selection mask. A click moves to the next type whose
// bit is set, and a check box in the menu flips one bit. The programmatic setters change the same
// state silently, so spies are used to prove silence as well as emission. Types count from 1, item
// indexes and mask bits from 0, so type n is item n-1 and bit n-1.
class TstZT40_PrivateWidget3_1 : public QObject
{
    Q_OBJECT

    // Seven types as the output strip adds them.
    static std::unique_ptr<ZT40_PrivateWidget3_1> makeSelector()
    {
        // The order of the names fixes the type numbers: "ActionAll" becomes type 1 and "ActionC"
        // type 7. The masks in the cases rely on this order.
        auto selector = std::make_unique<ZT40_PrivateWidget3_1>();
        selector->resize(32, 16);
        const char* names[] = {"ActionAll", "ActionLine", "Action635", "Action35", "ActionA", "ActionB", "ActionC"};
        for (const char* name : names)
            selector->addItem(QString::fromLatin1(name), {{"English", QStringLiteral("E-") + name}});
        return selector;
    }

    // Returns the types reported during these clicks alone, since the spy is created on entry. An
    // empty list therefore means that no click changed or confirmed a type.
    static QList<int> clicks(ZT40_PrivateWidget3_1& selector, int count)
    {
        QSignalSpy spy(&selector, &ZT40_PrivateWidget3_1::currentTypeChanged);
        for (int i = 0; i < count; ++i)
            selector.toolButton()->click();
        QList<int> emitted;
        for (const QList<QVariant>& arguments : spy)
            emitted.append(arguments.at(0).toInt());
        return emitted;
    }

private slots:
    // The walk starts after the current type and goes round once at most. Mask 30 selects types 2
    // to 5, so from 1 it reports 2, 3, 4, 5 and then passes 6, 7 and 1 to reach 2 again. If
    // nothing selected has an item, the type stays put and no signal comes.
    void clickWalksToNextSelected_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("currentType");
        QTest::addColumn<int>("clickCount");
        QTest::addColumn<QList<int>>("emitted");
        QTest::addColumn<int>("finalType");

        QTest::newRow("mask 30 from the first") << 30 << 1 << 5 << QList<int>{2, 3, 4, 5, 2} << 2;
        QTest::newRow("mask 0: nothing") << 0 << 3 << 2 << QList<int>{} << 3;
        QTest::newRow("bits only beyond the items: nothing") << 0x100 << 3 << 2 << QList<int>{} << 3;
        QTest::newRow("wraps from the last to the first") << 1 << 7 << 1 << QList<int>{1} << 1;
        // The round ends at its own starting point: type 3 is the sole selected one, and it is
        // reported again on each click rather than swallowed.
        QTest::newRow("only the current selected") << 4 << 3 << 3 << QList<int>{3, 3, 3} << 3;
        QTest::newRow("type 0 starts at the first") << 1 << 0 << 1 << QList<int>{1} << 1;
        QTest::newRow("negative type clamps to before the first") << 2 << -5 << 1 << QList<int>{2} << 2;
        // 0x41 sets bits 0 and 6, which are types 1 and 7. From 99, clamped to 7, the walk wraps
        // to 1 first and then reaches 7.
        QTest::newRow("type past the end clamps to the last") << 0x41 << 99 << 2 << QList<int>{1, 7} << 7;
        QTest::newRow("beyond bits ignored, items walked") << (0x100 | 0x10) << 1 << 2 << QList<int>{5, 5} << 5;
    }
    void clickWalksToNextSelected()
    {
        QFETCH(int, mask);
        QFETCH(int, currentType);
        QFETCH(int, clickCount);
        QFETCH(QList<int>, emitted);
        QFETCH(int, finalType);

        auto selector = makeSelector();
        QSignalSpy selectSpy(selector.get(), &ZT40_PrivateWidget3_1::selectTypeChanged);
        QSignalSpy typeSpy(selector.get(), &ZT40_PrivateWidget3_1::currentTypeChanged);
        // Both spies already exist here, so the zero counts below prove that neither setter emits.
        // A setter that did would make restoring a state look like a user's choice.
        selector->setSelectedState(mask)->setCurrentType(currentType);
        QCOMPARE(selectSpy.count(), 0);
        QCOMPARE(typeSpy.count(), 0);
        QCOMPARE(selector->selectedState(), mask);

        QCOMPARE(clicks(*selector, clickCount), emitted);
        QCOMPARE(selector->currentType(), std::max(finalType, 0));
        // Walking through the types must leave the selection mask alone.
        QCOMPARE(selectSpy.count(), 0);
    }

    void checkBoxesFollowAndChangeTheMask()
    {
        auto selector = makeSelector();
        const QList<ZT40_PrivateWidget3_1::OutputTypeItem>& items = selector->items();
        QCOMPARE(items.size(), 7);

        // Setting the mask ticks the boxes silently and keeps bits beyond the items.
        QSignalSpy selectSpy(selector.get(), &ZT40_PrivateWidget3_1::selectTypeChanged);
        // 0b0011110 ticks items 1 to 4, that is types 2 to 5. Bit 8 has no check box, but it must
        // survive each later change of the mask.
        selector->setSelectedState(0x100 | 0b0011110)->setCurrentType(3);
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(items.at(i).checkBox->isChecked(), i >= 1 && i <= 4);
        QCOMPARE(selectSpy.count(), 0);

        // Unticking the current type reports the whole mask and leaves it current.
        items.at(2).checkBox->click();
        QCOMPARE(selectSpy.count(), 1);
        QCOMPARE(selectSpy.at(0).at(0).toInt(), 0x100 | 0b0011010);
        QCOMPARE(selector->currentType(), 3);
        QCOMPARE(clicks(*selector, 2), (QList<int>{4, 5}));

        // Ticking another adds its bit; the walk then visits it.
        items.at(6).checkBox->click();
        QCOMPARE(selectSpy.count(), 2);
        QCOMPARE(selectSpy.at(1).at(0).toInt(), 0x100 | 0b1011010);
        QCOMPARE(clicks(*selector, 2), (QList<int>{7, 2}));
    }

    void languageRenamesOnlyItemsWithAText()
    {
        ZT40_PrivateWidget3_1 selector;
        selector.addItem(QStringLiteral("ActionAll"), {{"English", "All"}, {"Chinese", QString::fromUtf8("全部")}});
        selector.addItem(QStringLiteral("ActionLine"), {{"English", "Line"}});
        // Until a language is set, an item shows the name it was added with, even if it has an
        // English text.
        QCOMPARE(selector.items().at(0).checkBox->text(), QStringLiteral("ActionAll"));

        selector.setLanguage(QStringLiteral("Chinese"));
        QCOMPARE(selector.items().at(0).checkBox->text(), QString::fromUtf8("全部"));
        // No Chinese text was given for this item, so it keeps what it showed before instead of
        // going blank.
        QCOMPARE(selector.items().at(1).checkBox->text(), QStringLiteral("ActionLine"));
        selector.setLanguage(QStringLiteral("English"));
        QCOMPARE(selector.items().at(1).checkBox->text(), QStringLiteral("Line"));
    }

    // The rows fit these rules: the indicator is as large as the button is high, the vertical
    // padding is a sixth of the height but at least 4, and the horizontal padding is a tenth of
    // the width rounded down. The menu's radius is half that horizontal padding, so 32 wide gives
    // 3 and 1.5, while 9 wide gives 0 and 0.
    void looksFollowTheSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("padding");
        QTest::addColumn<QString>("indicator");
        QTest::addColumn<QString>("radius");

        QTest::newRow("32 x 16: padding floor 4") << QSize(32, 16) << "padding: 4px 3px;" << "width: 16px; height: 16px;"
                                                  << "border-radius: 1.5px;";
        QTest::newRow("50 x 24") << QSize(50, 24) << "padding: 4px 5px;" << "width: 24px; height: 24px;"
                                 << "border-radius: 2.5px;";
        QTest::newRow("100 x 60") << QSize(100, 60) << "padding: 10px 10px;" << "width: 60px; height: 60px;"
                                  << "border-radius: 5px;";
        QTest::newRow("9 x 6: no radius") << QSize(9, 6) << "padding: 4px 0px;" << "width: 6px; height: 6px;"
                                          << "border-radius: 0px;";
    }
    void looksFollowTheSize()
    {
        QFETCH(QSize, size);
        QFETCH(QString, padding);
        QFETCH(QString, indicator);
        QFETCH(QString, radius);

        auto selector = makeSelector();
        selector->resize(size);
        // The setters run the resize handler; a hidden selector gets no resize event.
        selector->setIconPath(QStringLiteral(":/Icon/BtnAnaloType.png"));
        QCOMPARE(selector->toolButton()->geometry(), QRect(QPoint(0, 0), size));
        QVERIFY(selector->toolButton()->styleSheet().contains("image: url(:/Icon/BtnAnaloType.png);"));
        QVERIFY(selector->toolButton()->styleSheet().contains("color: rgb(216, 216, 216);"));
        const QString checkStyle = selector->items().at(0).checkBox->styleSheet();
        QVERIFY2(checkStyle.contains(padding), qPrintable(checkStyle));
        QVERIFY2(checkStyle.contains(indicator), qPrintable(checkStyle));
        QVERIFY2(selector->menu()->styleSheet().contains(radius), qPrintable(selector->menu()->styleSheet()));
    }

    // A point size of 0 is raised to 1, because QFont accepts only sizes above zero. Once the
    // metrics are set, they own the size: a later setFont() passes on its other traits, such as
    // bold, but its 30 points give way to 11.
    void metricsAndFontKeepASensiblePointSize()
    {
        auto selector = makeSelector();
        selector->setItemMetrics(0, QSize(120, 30));
        QCOMPARE(selector->font().pointSize(), 1);
        QCOMPARE(selector->menu()->minimumWidth(), 120);
        QCOMPARE(selector->items().at(3).checkBox->font().pointSize(), 1);

        selector->setItemMetrics(11, QSize(140, 30));
        QFont other(QStringLiteral("Sans"));
        other.setPointSize(30);
        other.setBold(true);
        selector->setFont(other);
        QCOMPARE(selector->font().pointSize(), 11);
        QVERIFY(selector->font().bold());
        QCOMPARE(selector->toolButton()->font().pointSize(), 11);
        QCOMPARE(selector->menu()->minimumWidth(), 140);
    }

    void rightClickOpensTheMenuBelow()
    {
        QWidget window;
        window.resize(200, 100);
        // The window owns the selector as its child and deletes it at the end of the case.
        auto* selector = new ZT40_PrivateWidget3_1(&window);
        selector->setGeometry(20, 10, 32, 16);
        selector->addItem(QStringLiteral("ActionAll"), {})->addItem(QStringLiteral("ActionLine"), {});
        // The window must be on screen before positions are mapped to global ones, or the menu's
        // expected place could still shift.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QSignalSpy typeSpy(selector, &ZT40_PrivateWidget3_1::currentTypeChanged);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), selector->toolButton()->mapToGlobal(QPoint(5, 5)));
        // The event goes to the inner tool button, where a real right click would land, and not to
        // the selector itself.
        QApplication::sendEvent(selector->toolButton(), &event);
        QTRY_VERIFY_WITH_TIMEOUT(selector->menu()->isVisible(), 5000);
        // The menu's top left corner sits at the button's lower left corner, wherever within the
        // button the click was.
        QCOMPARE(selector->menu()->pos(), selector->mapToGlobal(QPoint(0, selector->height())));
        QCOMPARE(typeSpy.count(), 0);
        // An open popup would stay on screen and could take input meant for whatever runs next.
        selector->menu()->close();
    }
};

DECKHAND_TEST_MAIN(TstZT40_PrivateWidget3_1)
#include "tst_ZT40_PrivateWidget3_1.moc"
