/*
 * Tests a horizontal slider with values from 0 to 200 around a centre of 100, whose entry writes
 * the distance from the centre as L or R with a number. Mouse, wheel and key events go straight to
 * the slider, and positions on its track are computed from the fixed size in Fixture. User input
 * reports changes of value; setValue() does so only when its second argument is true.
 */
#include "support/ListEnds.h"
#include "support/TestMain.h"

#include "widgets/gauges/GaugeEvents.h"
#include "widgets/gauges/HSliderS1M1.h"

#include <QLineEdit>
#include <QValidator>

using namespace GaugeEvents;

namespace {
// A slider of 220 x 20 pixels: track from x 2 to 218 (216 wide), rows 2 to 8.
struct Fixture
{
    Fixture()
    {
        // The pixel positions used by the tests hold for this size only.
        slider.resize(220, 20);
        slider.show();
        entry = slider.findChild<QLineEdit*>();
    }
    // A fraction of 0.5 gives x = 2 + 108 = 110, and y 5 lies inside the track's rows.
    QPointF atTrack(double fraction) const { return QPointF(2 + 216 * fraction, 5); }

    HSliderS1M1 slider;
    QLineEdit* entry = nullptr;
};
} // namespace

class TstHSliderS1M1 : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("centre") << 100.0f << "C";
        // 75 is 25 below the centre, hence L25. The ends drop their number, so 0 is a plain L.
        QTest::newRow("left") << 75.0f << "L25";
        QTest::newRow("right with a fraction") << 137.5f << "R37.5";
        QTest::newRow("left end") << 0.0f << "L";
        QTest::newRow("right end") << 200.0f << "R";
        // 300 is held to 200 before the text is made.
        QTest::newRow("clamped") << 300.0f << "R";
        QTest::newRow("one off the end") << 199.0f << "R99";
    }
    void texts()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        Fixture f;
        QCOMPARE(f.entry->text(), "C");
        QSignalSpy spy(&f.slider, &HSliderS1M1::valueChanged);
        f.slider.setValue(value, false);
        QCOMPARE(f.entry->text(), text);
        QCOMPARE(spy.count(), 0);
    }

    void setValueNotifiesOnlyChanges()
    {
        Fixture f;
        QSignalSpy spy(&f.slider, &HSliderS1M1::valueChanged);
        f.slider.setValue(100, true);
        f.slider.setValue(-5, true);
        f.slider.setValue(-5, true);
        // 100 is already the value and reports nothing. The first -5 is clamped to 0 and reported;
        // the second is clamped to the same 0 and stays silent.
        QCOMPARE(floats(spy), QList<float>{0});
    }

    void validator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("acceptable");
        // Numbers run from 1 to 99 without leading zeros. The ends are written L and R, which
        // leaves no use for L100 or R100.
        for (const char* ok : {"C", "L", "R", "L5", "R99", "L10"})
            QTest::newRow(ok) << QString(ok) << true;
        for (const char* bad : {"L0", "L100", "X", "CL", "R05", "c"})
            QTest::newRow(bad) << QString(bad) << false;
    }
    void validator()
    {
        QFETCH(QString, text);
        QFETCH(bool, acceptable);
        Fixture f;
        int pos = 0;
        QCOMPARE(f.entry->validator()->validate(text, pos) == QValidator::Acceptable, acceptable);
    }

    void clickOnTheTrackJumpsAndSnaps_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("text");
        // 3 % of the track is a value of 6, yet the text must be the end's plain L; 97 % is 194
        // and becomes R.
        QTest::newRow("3 % snaps to L") << 0.03 << "L";
        QTest::newRow("97 % snaps to R") << 0.97 << "R";
        QTest::newRow("50 % is the centre") << 0.5 << "C";
        QTest::newRow("25 %") << 0.25 << "L50";
    }
    void clickOnTheTrackJumpsAndSnaps()
    {
        QFETCH(double, fraction);
        QFETCH(QString, text);
        Fixture f;
        f.slider.setValue(150, false); // handle away from every click
        press(&f.slider, f.atTrack(fraction));
        release(&f.slider, f.atTrack(fraction));
        QCOMPARE(f.entry->text(), text);
    }

    void dragMovesAtHalfSpeed()
    {
        Fixture f;
        QSignalSpy spy(&f.slider, &HSliderS1M1::valueChanged);
        // A new slider stands at 100, so its handle is at half the track, x 110.
        const QPointF handle = f.atTrack(0.5);
        press(&f.slider, handle, Qt::RightButton); // only the left button drags
        move(&f.slider, handle + QPointF(40, 0), Qt::RightButton);
        QCOMPARE(spy.count(), 0);
        press(&f.slider, handle); // on the handle: no jump
        QCOMPARE(spy.count(), 0);
        move(&f.slider, handle + QPointF(10, 0));
        // 10 pixels of mouse move the handle 5 pixels: 5 * 200 / 216 units.
        QCOMPARE(lastOf(floats(spy)), float(100 + qRound(5 * 200 / 216.0)));
        // The pointer is far outside the widget here; the value stops at 200.
        move(&f.slider, handle + QPointF(1000, 0));
        QCOMPARE(f.entry->text(), "R");
        release(&f.slider, handle);
        // After the release a move must change nothing, even back at the handle's old place.
        move(&f.slider, handle);
        QCOMPARE(f.entry->text(), "R");
    }

    void wheelKeysAndDoubleClick()
    {
        Fixture f;
        QSignalSpy spy(&f.slider, &HSliderS1M1::valueChanged);
        // Up and Left lower the value, Down raises it. The list below reads 99, 100, 101 for the
        // three wheel turns, then 100, 99, 100 for the keys; Home and the right double click add
        // nothing.
        wheel(&f.slider, 480); // away from the user: towards L, one step whatever the delta
        wheel(&f.slider, -15);
        wheel(&f.slider, -120);
        key(&f.slider, Qt::Key_Up);
        key(&f.slider, Qt::Key_Left);
        key(&f.slider, Qt::Key_Down);
        key(&f.slider, Qt::Key_Home);
        doubleClick(&f.slider, QPointF(100, 15), Qt::RightButton);
        QCOMPARE(floats(spy), (QList<float>{99, 100, 101, 100, 99, 100}));
        f.slider.setValue(0, false);
        key(&f.slider, Qt::Key_Left); // at the end: nothing
        QCOMPARE(spy.count(), 6);
    }

    void typedEntry()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.slider));
        QSignalSpy spy(&f.slider, &HSliderS1M1::valueChanged);
        auto type = [&](const char* text) {
            f.entry->setFocus();
            // With everything selected, the first key typed replaces the old text.
            f.entry->selectAll();
            QTest::keyClicks(f.entry, text);
            QTest::keyClick(f.entry, Qt::Key_Return);
        };
        type("C"); // already centred
        type("L5");
        QCOMPARE(f.entry->text(), "L5");
        type("R");
        type("R30");
        // Typing "C" on a centred slider is no change. L5 is 100 - 5 = 95, R is 200 and R30 is
        // 130.
        QCOMPARE(floats(spy), (QList<float>{95, 200, 130}));
        QVERIFY(!f.entry->hasFocus());

        f.entry->setFocus();
        f.entry->clear();
        // Losing the focus ends the edit here instead of Enter. The empty text is no value, so 130
        // stays and is not reported again.
        f.entry->clearFocus(); // left empty: the value's text comes back
        QCOMPARE(f.entry->text(), "R30");
        QCOMPARE(spy.count(), 3);
    }
};

DECKHAND_TEST_MAIN(TstHSliderS1M1)
#include "tst_HSliderS1M1.moc"
