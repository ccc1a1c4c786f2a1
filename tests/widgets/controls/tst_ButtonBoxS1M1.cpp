/*
 * Exercises a box that shows either a "+" button or a centred column of item buttons. setItems()
 * defines the possible items, offerItem() and setOfferedItems() choose which of them are on offer,
 * and a click on "+" swaps it for the offered ones. Clicking an item emits attributeChanged and
 * withdraws that item, while leaving the box brings "+" back after about a second. The tests reach
 * the buttons as child widgets and send enter and leave events directly, so no real mouse is
 * involved.
 */
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "widgets/controls/ButtonBoxS1M1.h"

#include <QPushButton>
#include <QSignalSpy>

namespace {

// Recognises the button by its text; gives null if the box has none.
QPushButton* plusOf(ButtonBoxS1M1& box)
{
    for (QPushButton* button : box.findChildren<QPushButton*>()) {
        if (button->text() == QLatin1String("+"))
            return button;
    }
    return nullptr;
}

// Item buttons carry the item's name as their object name. The result is null for a name that is
// not in the list, while an item that is merely not offered still has its hidden button.
QPushButton* itemOf(ButtonBoxS1M1& box, const QString& name)
{
    return box.findChild<QPushButton*>(name);
}

// Delivered synchronously, so the box has handled the event on return and the event can live on
// the stack.
void sendToBox(ButtonBoxS1M1& box, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(&box, &event);
}

} // namespace

class TstButtonBoxS1M1 : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ButtonBoxS1M1> mBox;

private slots:
    void init()
    {
        mBox = std::make_unique<ButtonBoxS1M1>();
        // Setting the items offers none of them; a test has to do that itself.
        mBox->setFont(GlobalFont::font())->setItems({"A", "B", "C"});
        mBox->show();
        // isVisible() is true only while the window holding the button is shown too, so the box
        // must be on screen before a test starts.
        QVERIFY(QTest::qWaitForWindowExposed(mBox.get()));
    }

    void cleanup() { mBox.reset(); }

    void builtState()
    {
        // A box without the font and items from init(), and never shown, so the size is the one it
        // was built with.
        ButtonBoxS1M1 fresh;
        QCOMPARE(fresh.minimumSize(), QSize(60, 220));
        QCOMPARE(fresh.size(), QSize(60, 220));
        QCOMPARE(fresh.objectName(), QStringLiteral("ButtonBoxS1M1"));
        QCOMPARE(fresh.offeredCount(), 0);
        QVERIFY(plusOf(fresh));
    }

    void plusWithNothingOffered()
    {
        plusOf(*mBox)->click();
        // With nothing to show, the click must not open an empty list, which would leave the box
        // without any button.
        QVERIFY(plusOf(*mBox)->isVisible());
        for (const char* name : {"A", "B", "C"})
            QVERIFY(!itemOf(*mBox, QLatin1String(name))->isVisible());
    }

    void offeredItemsStackInListOrder()
    {
        mBox->resize(60, 220);
        // Offered in reverse on purpose: the order given to setItems() decides the position, not
        // the order of offering.
        QCOMPARE(mBox->offerItem(QStringLiteral("B")), mBox.get());
        mBox->offerItem(QStringLiteral("A"));
        QCOMPARE(mBox->offeredCount(), 2);
        plusOf(*mBox)->click();
        QVERIFY(!plusOf(*mBox)->isVisible());
        QPushButton* a = itemOf(*mBox, QStringLiteral("A"));
        QPushButton* b = itemOf(*mBox, QStringLiteral("B"));
        QVERIFY(a->isVisible() && b->isVisible());
        QVERIFY(!itemOf(*mBox, QStringLiteral("C"))->isVisible());
        // 60 pixels wide: 54 x 10 items, 1 pixel apart, centred.
        const int top = (220 - 1 - 20) / 2;
        // Two items of 10 and the gap of 1 take 21 of 220 pixels, so top is 199 / 2 = 99 and B
        // starts at 110.
        QCOMPARE(a->geometry(), QRect(3, top, 54, 10));
        QCOMPARE(b->geometry(), QRect(3, top + 11, 54, 10));
    }

    // The height is a percentage of the item's width, not of the box, and fractions are cut off:
    // 90% of 60 is 54, and 20% of 54 is 10.8, giving 10. For 140 it is 126 and 25.2, giving 25.
    void itemSizeFollowsPercentages_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("widthPercent");
        QTest::addColumn<int>("heightPercent");
        QTest::addColumn<QSize>("item");
        QTest::newRow("60, defaults") << 60 << 90 << 20 << QSize(54, 10);
        QTest::newRow("140, defaults") << 140 << 90 << 20 << QSize(126, 25);
        QTest::newRow("150, 80/30") << 150 << 80 << 30 << QSize(120, 36);
    }

    void itemSizeFollowsPercentages()
    {
        QFETCH(int, width);
        QFETCH(int, widthPercent);
        QFETCH(int, heightPercent);
        QFETCH(QSize, item);
        mBox->resize(width, 300);
        QCOMPARE(mBox->setItemSizePercent(widthPercent, heightPercent), mBox.get());
        mBox->offerItem(QStringLiteral("C"));
        QPushButton* c = itemOf(*mBox, QStringLiteral("C"));
        // The list was never opened: offering an item is enough to give its hidden button a size
        // and place.
        QCOMPARE(c->size(), item);
        QCOMPARE(c->x(), (width - item.width()) / 2);
        QCOMPARE(c->y(), (300 - item.height()) / 2);
    }

    void clickingAnItemReportsAndWithdrawsIt()
    {
        mBox->resize(60, 220);
        mBox->offerItem(QStringLiteral("A"))->offerItem(QStringLiteral("B"));
        plusOf(*mBox)->click();
        QSignalSpy spy(mBox.get(), &ButtonBoxS1M1::attributeChanged);
        itemOf(*mBox, QStringLiteral("A"))->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), (QList<QVariant>{"A", QString(), QString()}));
        QCOMPARE(mBox->offeredCount(), 1);
        QVERIFY(!itemOf(*mBox, QStringLiteral("A"))->isVisible());
        QPushButton* b = itemOf(*mBox, QStringLiteral("B"));
        QVERIFY(b->isVisible());
        // The remaining item is centred anew, at 105, and the list stays open.
        QCOMPARE(b->geometry(), QRect(3, (220 - 10) / 2, 54, 10));
        QVERIFY(!plusOf(*mBox)->isVisible());
    }

    void listCollapsesAfterLeaving()
    {
        mBox->offerItem(QStringLiteral("A"));
        plusOf(*mBox)->click();
        // Coming back within the second keeps the list open. The one-second timer fires no
        // earlier than 950 ms; only a machine too loaded to come back in time skips the check.
        QElapsedTimer away;
        away.start();
        sendToBox(*mBox, QEvent::Leave);
        QTest::qWait(300);
        // Taken before the enter event is sent: below 900 ms the timer cannot have fired yet.
        const qint64 cameBackAfter = away.elapsed();
        sendToBox(*mBox, QEvent::Enter);
        // Longer than the timer, so a countdown that the enter event failed to stop would have
        // closed the list by now.
        QTest::qWait(1200);
        if (cameBackAfter < 900) {
            QVERIFY(!plusOf(*mBox)->isVisible());
            QVERIFY(itemOf(*mBox, QStringLiteral("A"))->isVisible());
        } else {
            qWarning("came back only after %lld ms: the list may have collapsed", cameBackAfter);
            if (plusOf(*mBox)->isVisible())
                plusOf(*mBox)->click(); // open it again for the rest
        }

        QElapsedTimer clock;
        clock.start();
        sendToBox(*mBox, QEvent::Leave);
        // The generous limit only serves slow machines; the check below is what catches a list
        // that closes too early.
        QTRY_VERIFY_WITH_TIMEOUT(plusOf(*mBox)->isVisible(), 20000);
        QVERIFY(clock.elapsed() >= 900);
        QVERIFY(!itemOf(*mBox, QStringLiteral("A"))->isVisible());
        // Collapsing hides the items but does not withdraw them.
        QCOMPARE(mBox->offeredCount(), 1);
    }

    void offering()
    {
        // A name that is not in the item list is ignored.
        mBox->offerItem(QStringLiteral("Z"));
        QCOMPARE(mBox->offeredCount(), 0);
        mBox->offerItem(QStringLiteral("B"))->offerItem(QStringLiteral("B"));
        QCOMPARE(mBox->offeredCount(), 1);
        // Replaces the whole offer: B is withdrawn, A and C come in and the unknown Z is dropped,
        // which makes two.
        mBox->setOfferedItems({"A", "C", "Z"});
        QCOMPARE(mBox->offeredCount(), 2);
        plusOf(*mBox)->click();
        QVERIFY(itemOf(*mBox, QStringLiteral("A"))->isVisible());
        QVERIFY(!itemOf(*mBox, QStringLiteral("B"))->isVisible());
        // An empty list withdraws everything, also while the list is open.
        QCOMPARE(mBox->setOfferedItems({}), mBox.get());
        QCOMPARE(mBox->offeredCount(), 0);
        for (const char* name : {"A", "B", "C"})
            QVERIFY(!itemOf(*mBox, QLatin1String(name))->isVisible());
    }

    void setItemsReplacesEverything()
    {
        mBox->offerItem(QStringLiteral("A"));
        mBox->setItems({"X"});
        QCOMPARE(mBox->offeredCount(), 0);
        // The old button must be gone as soon as setItems() returns, with no event loop run in
        // between.
        QVERIFY(!itemOf(*mBox, QStringLiteral("A")));
        QVERIFY(itemOf(*mBox, QStringLiteral("X")));
    }
};

DECKHAND_TEST_MAIN(TstButtonBoxS1M1)
#include "tst_ButtonBoxS1M1.moc"
