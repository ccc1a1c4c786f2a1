/*
 * Drives a DialS1M5 through its setters and through simulated key, wheel and mouse input, and
 * checks the text, the value and the exact sequence of valueChanged signals. Setters change the
 * dial silently while user input reports, so most input tests configure the dial first and then
 * compare everything the spy recorded, in order. That comparison also catches a signal too many,
 * such as a repeated value. Unless a test sets otherwise, the dial has the range 0 to 50 and the
 * value and default 25.
 */
#include "support/TestMain.h"

#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/GaugeEvents.h"

#include <QDoubleValidator>
#include <QLineEdit>
#include <QRegularExpressionValidator>

using namespace GaugeEvents;

namespace {
// The search gives null when the dial has no line edit. The callers use the result unchecked, each
// after setEditable(true).
QLineEdit* entryOf(DialS1M5& dial)
{
    return dial.findChild<QLineEdit*>();
}
} // namespace

class TstDialS1M5 : public QObject
{
    Q_OBJECT

private slots:
    void valueText_data()
    {
        QTest::addColumn<int>("precision");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<bool>("infinity");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("new dial") << 0 << false << false << "" << 25.0f << "25";
        QTest::newRow("truncated, not rounded") << 0 << false << false << "" << 2.7f << "2";
        // Precision 0 cuts the decimals but keeps the sign of the value, hence "-0"; likewise 0.4
        // below gives "+0", as the plus depends on the value and not on the digits shown.
        QTest::newRow("negative half truncated") << 0 << false << false << "" << -0.5f << "-0";
        QTest::newRow("one decimal rounded") << 1 << false << false << "" << 2.76f << "2.8";
        QTest::newRow("zero has no sign") << 0 << true << false << "" << 0.0f << "0";
        QTest::newRow("small positive gets a sign") << 0 << true << false << "" << 0.4f << "+0";
        QTest::newRow("suffix") << 1 << true << false << "ms" << 12.5f << "+12.5ms";
        // The infinity text brings its own plus, even with the plus sign switched off.
        QTest::newRow("infinity with suffix") << 0 << false << true << ":1" << 50.0f << "+∞:1";
        QTest::newRow("infinity only at the maximum") << 0 << false << true << "" << 49.0f << "49";
    }
    void valueText()
    {
        QFETCH(int, precision);
        QFETCH(bool, plus);
        QFETCH(bool, infinity);
        QFETCH(QString, suffix);
        QFETCH(float, value);
        QFETCH(QString, text);
        DialS1M5 dial;
        // The range must be set before the value: in the initial range, which starts at 0, -0.5
        // would not survive. The infinity rows also rely on 50 being the maximum.
        dial.setRange(-50, 50).setPrecision(precision).showPlusSign(plus).showInfinityAtMax(infinity);
        dial.setSuffix(suffix).setValue(value);
        QCOMPARE(dial.valueText(), text);
    }

    void nearestListEntry_data()
    {
        QTest::addColumn<float>("target");
        QTest::addColumn<int>("index");
        // 3.0 is 1 away from both 2 and 4, so index 1 wins; 3.3 is 1.3 from 2 but 0.7 from 4,
        // which gives index 2.
        QTest::newRow("tie goes to the lower") << 3.0f << 1;
        QTest::newRow("nearer upper") << 3.3f << 2;
        QTest::newRow("exact within tolerance") << 2.0000001f << 1;
        QTest::newRow("below the list") << -5.0f << 0;
        QTest::newRow("above the list") << 9.0f << 2;
    }
    void nearestListEntry()
    {
        QFETCH(float, target);
        QFETCH(int, index);
        DialS1M5 dial;
        dial.setValueList({1, 2, 4});
        QCOMPARE(dial.nearestListIndex(target), index);
        QCOMPARE(DialS1M5().nearestListIndex(1), -1);
    }

    void settersClampAndRefuse()
    {
        DialS1M5 dial;
        QSignalSpy spy(&dial, &DialS1M5::valueChanged);
        dial.setValue(80);
        QCOMPARE(dial.getValue(), 50.0f);
        // Bad arguments are dropped, not clamped: the maximum stays 50, the default stays 25
        // instead of moving to 50, and the text gains no decimals.
        dial.setRange(10, 5).setPrecision(5).setMouseStep(0).setKeyStep(51).setDefault(60);
        QCOMPARE(dial.getMax(), 50.0f);
        QCOMPARE(dial.getDefault(), 25.0f);
        QCOMPARE(dial.valueText(), "50");
        // The old default 25 lies outside 0 to 20 and falls back to the minimum, not to the nearer
        // end 20.
        dial.setRange(0, 20);
        QCOMPARE(dial.getDefault(), 0.0f);
        QCOMPARE(dial.getValue(), 50.0f); // the value is not touched
        QCOMPARE(spy.count(), 0);
    }

    void valueListMode()
    {
        DialS1M5 dial;
        dial.resize(100, 100);
        dial.show();
        dial.setMode(1).setValueList({1, 2, 4}).setValue(3.3f);
        QCOMPARE(dial.getValue(), 3.3f);
        QCOMPARE(dial.getMax(), 4.0f);
        QSignalSpy spy(&dial, &DialS1M5::valueChanged);
        // setValue kept 3.3 without snapping, though its nearest entry is the last one, 4. Up
        // therefore reports 4, the Downs report 2 and 1 and then nothing, and two wheel notches
        // (120 units each) climb from 1 to 4 with a single signal.
        key(&dial, Qt::Key_Up); // already on the last entry: 4 differs from 3.3
        key(&dial, Qt::Key_Down);
        key(&dial, Qt::Key_Down);
        key(&dial, Qt::Key_Down); // stays on the first
        wheel(&dial, 240);
        QCOMPARE(floats(spy), (QList<float>{4, 2, 1, 4}));
    }

    void continuousWithListDragsThroughTheList()
    {
        DialS1M5 dial;
        dial.resize(100, 100);
        dial.show();
        dial.setMode(2).setValueList({0, 10, 20}).setValue(5); // nearest entry: 0 (tie)
        QSignalSpy spy(&dial, &DialS1M5::valueChanged);
        // The key adds 1 to 5. The new value 6 is 4 from entry 10 and 6 from entry 0, so the drag
        // starts at 10, and its 5 pixels upwards move one entry on to 20.
        key(&dial, Qt::Key_Right); // plain step, index follows to 10
        press(&dial, QPointF(50, 50));
        move(&dial, QPointF(50, 45));
        release(&dial, QPointF(50, 45));
        QCOMPARE(floats(spy), (QList<float>{6, 20}));
    }

    void dragWheelAndDoubleClick()
    {
        DialS1M5 dial;
        dial.resize(100, 100);
        dial.show();
        dial.setMouseStep(2);
        QSignalSpy spy(&dial, &DialS1M5::valueChanged);
        press(&dial, QPointF(50, 50), Qt::MiddleButton); // only the left button drags
        move(&dial, QPointF(50, 30));
        press(&dial, QPointF(50, 50));
        move(&dial, QPointF(50, 46)); // 4 pixels: nothing
        // The distance counts from the press, at 5 pixels a step: 25 + 2 * 2 = 29. Counted from
        // the last move it would be 6 pixels and give only 27. The half wheel notch that follows
        // changes nothing.
        move(&dial, QPointF(50, 40)); // 10 pixels: two mouse steps
        release(&dial, QPointF(50, 40));
        wheel(&dial, 60);
        QCOMPARE(floats(spy), QList<float>{29});
        doubleClick(&dial, QPointF(50, 50));
        // The value is already the default, so the second double click must not report.
        doubleClick(&dial, QPointF(50, 50));
        QCOMPARE(floats(spy), (QList<float>{29, 25}));
    }

    void automaticBlocksResetAndEntryUntilInput()
    {
        DialS1M5 dial;
        dial.resize(100, 100);
        dial.show();
        dial.setEditable(true).setValue(30).setAutomatic(true);
        QSignalSpy spy(&dial, &DialS1M5::valueChanged);
        doubleClick(&dial, QPointF(50, 50));
        press(&dial, QPointF(50, 50), Qt::RightButton);
        QVERIFY(!entryOf(dial)->isVisible());
        // Space moves no value, so the one signal expected comes from the double click, which now
        // resets 30 to 25.
        key(&dial, Qt::Key_Space); // any key clears the automatic state
        doubleClick(&dial, QPointF(50, 50));
        QCOMPARE(floats(spy), QList<float>{25});
    }

    void typedEntry()
    {
        DialS1M5 dial;
        dial.resize(100, 100);
        dial.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dial));
        dial.setEditable(true).setEditPrecision(1);
        QSignalSpy spy(&dial, &DialS1M5::valueChanged);
        press(&dial, QPointF(50, 50), Qt::RightButton);
        QLineEdit* entry = entryOf(dial);
        QVERIFY(entry->isVisible());
        // The entry uses the edit precision, so it shows a decimal although the dial's own
        // precision is still 0.
        QCOMPARE(entry->text(), "25.0");
        wheel(&dial, 120); // ignored while the entry is open
        key(&dial, Qt::Key_Up);
        QCOMPARE(spy.count(), 0);

        QTest::keyClick(entry, Qt::Key_Return); // the unchanged value is reported once
        QCOMPARE(floats(spy), QList<float>{25});
        QVERIFY(!entry->isVisible());

        // The pointer from the first opening is used again, so the dial has to keep its line edit
        // when the entry closes.
        press(&dial, QPointF(50, 50), Qt::RightButton);
        entry->selectAll();
        QTest::keyClicks(entry, "42.5");
        QTest::keyClick(entry, Qt::Key_Enter);
        QCOMPARE(floats(spy), (QList<float>{25, 42.5f}));
        QCOMPARE(dial.getValue(), 42.5f);
    }

    void entryValidators()
    {
        DialS1M5 dial;
        dial.setEditable(true);
        auto* number = qobject_cast<const QDoubleValidator*>(entryOf(dial)->validator());
        QVERIFY(number);
        QCOMPARE(number->bottom(), 0.0);
        QCOMPARE(number->top(), 50.0);

        dial.setRange(-36, 0).showPlusSign(true).setEditPrecision(0);
        // Fetched again after the setters because they can swap the validator for another object;
        // a pointer from before must not be used.
        auto* pattern = qobject_cast<const QRegularExpressionValidator*>(entryOf(dial)->validator());
        QVERIFY(pattern);
        // The sign is optional here, and {1,2} fits the two digits of 36. Below, 100 needs three
        // digits, the sign part is gone and edit precision 2 adds the optional decimals.
        QCOMPARE(pattern->regularExpression().pattern(), "^[-+]?[0-9]{1,2}$");
        dial.showPlusSign(false).setRange(0, 100).setEditPrecision(2);
        pattern = qobject_cast<const QRegularExpressionValidator*>(entryOf(dial)->validator());
        QCOMPARE(pattern->regularExpression().pattern(), "^[0-9]{1,3}(\\.[0-9]{0,2})?$");
        QString text = "99.25";
        int pos = 0;
        QCOMPARE(pattern->validate(text, pos), QValidator::Acceptable);
        text = "1.255";
        // A third decimal is Invalid and not Intermediate, since no further typing could make it
        // match.
        QCOMPARE(pattern->validate(text, pos), QValidator::Invalid);
    }

    void degenerateRangesAndLists()
    {
        DialS1M5 dial;
        dial.resize(60, 60);
        dial.show();
        QSignalSpy spy(&dial, &DialS1M5::valueChanged);
        // Minimum equals maximum is accepted, so painting has to cope with a span of zero.
        dial.setRange(3, 3).setValue(3);
        QVERIFY(!dial.grab().isNull());
        dial.setMode(1).setValueList({});
        // With an empty list, keys, wheel and drag have no entry to go to and must report nothing.
        key(&dial, Qt::Key_Up);
        wheel(&dial, 120);
        press(&dial, QPointF(30, 30));
        move(&dial, QPointF(30, 0));
        dial.setValueList({7});
        // Setting the list left the value at 3, so Up moves to the only entry and gives the single
        // 7 expected.
        key(&dial, Qt::Key_Up);
        QVERIFY(!dial.grab().isNull());
        QCOMPARE(floats(spy), QList<float>{7});
        // Mode numbers beyond those used above leave the value alone, and the calls still chain.
        QCOMPARE(dial.setMode(3).setMode(-1).getValue(), 7.0f);
    }
};

DECKHAND_TEST_MAIN(TstDialS1M5)
#include "tst_DialS1M5.moc"
