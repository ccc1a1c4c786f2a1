/*
 * Feeds mouse, wheel and key input to the painted dials with one continuous range, DialS1M1 and
 * DialS1M3, and checks the values they report, the text and the pictures they draw. The shared
 * model and the geometry helper are also tested directly. Setters and holdValue have to stay
 * silent while user input emits valueChanged, so the tests attach a signal spy after or around the
 * setup calls and compare the whole list of emitted values. DialS1M6 takes part only where values
 * from outside are held to the range.
 */
#include "support/TestMain.h"

#include "widgets/gauges/ContinuousDialModel.h"
#include "widgets/gauges/DialPainter.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M3.h"
#include "widgets/gauges/DialS1M6.h"
#include "widgets/gauges/GaugeEvents.h"

#include <limits>

using namespace GaugeEvents;

class TstPaintedDials : public QObject
{
    Q_OBJECT

private slots:
    void geometryOfASquareWidget()
    {
        int pen = 0;
        // The dial is a square inside the pen margin: 100 less 6 on both sides gives 88.
        QCOMPARE(DialPainter::paintedDialRect(QSize(100, 100), &pen), QRect(6, 6, 88, 88));
        QCOMPARE(pen, 6);
        // Spare width is split evenly around the square: (140 - 100) / 2 = 20, plus the margin of
        // 6, puts the left edge at 26.
        QCOMPARE(DialPainter::paintedDialRect(QSize(140, 100), &pen), QRect(26, 6, 88, 88));
    }

    void text_data()
    {
        QTest::addColumn<float>("min");
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("infinity");
        QTest::addColumn<QString>("text");
        QTest::newRow("new dial") << 0.0f << 25.0f << false << "25";
        // The text is rounded to a whole number, so 0.7 shows as 1.
        QTest::newRow("rounded") << 0.0f << 0.7f << false << "1";
        QTest::newRow("minimum as infinity") << -90.0f << -90.0f << true << "-∞";
        // Infinity replaces the text at the minimum itself; -89 keeps its number even with the
        // flag on.
        QTest::newRow("one above the minimum") << -90.0f << -89.0f << true << "-89";
        QTest::newRow("minimum without infinity") << -90.0f << -90.0f << false << "-90";
    }
    void text()
    {
        QFETCH(float, min);
        QFETCH(float, value);
        QFETCH(bool, infinity);
        QFETCH(QString, text);
        ContinuousDialModel model;
        // The range goes first: -90 and -89 lie outside the 0 to 50 that a new dial has.
        model.setRange(min, 50);
        model.setValue(value);
        QCOMPARE(model.text(infinity), text);
    }

    // A value from the device or a workspace (holdValue) is held to the range, silently:
    // the minimum below it, the maximum above it (the plain setter ignores it).
    void heldValues_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("held");
        QTest::addColumn<QString>("text"); // DialS1M6 only
        // This is -2^31, a power of two, so the conversion to float is exact.
        const float mostNegative = float(std::numeric_limits<qint32>::min());
        // DialS1M1 from 1 to 6 (a reverb room), DialS1M3 from 0 to 100 (a balance),
        // DialS1M6 from -99 to 0 with "-∞" (the OTG IN gain); each starts inside its range.
        QTest::newRow("S1M1 below the minimum") << "S1M1" << 0.0f << 1.0f << "";
        QTest::newRow("S1M1 most negative") << "S1M1" << mostNegative << 1.0f << "";
        QTest::newRow("S1M1 above the maximum") << "S1M1" << 65535.0f << 6.0f << "";
        QTest::newRow("S1M3 below the minimum") << "S1M3" << -1.0f << 0.0f << "";
        QTest::newRow("S1M3 most negative") << "S1M3" << mostNegative << 0.0f << "";
        QTest::newRow("S1M3 above the maximum") << "S1M3" << 65535.0f << 100.0f << "";
        QTest::newRow("S1M6 below the minimum") << "S1M6" << -128.0f << -99.0f << "-∞";
        QTest::newRow("S1M6 most negative") << "S1M6" << mostNegative << -99.0f << "-∞";
        // The text is "0" and not "0.0" because the first zone point is also 0 here, and a value
        // at that point is written without decimals.
        QTest::newRow("S1M6 above the maximum") << "S1M6" << 65535.0f << 0.0f << "0";
    }
    void heldValues()
    {
        QFETCH(QString, kind);
        QFETCH(float, value);
        QFETCH(float, held);
        QFETCH(QString, text);
        DialS1M1 flat;
        // All three dials start at a value that no row expects, so a holdValue that did nothing
        // would fail the comparison.
        flat.setRange(1, 6).setValue(3);
        DialS1M3 ring;
        ring.setRange(0, 100).setValue(3);
        DialS1M6 gain;
        // The arguments run from the maximum through the two zone points to the minimum. With 0,
        // 0, -99, -99 the outer zones are empty and the whole range is the middle zone.
        gain.setRange(0, 0, -99, -99).showInfinityAtMin(true).setValue(-3);
        // The casts give the conditional one common type, as pointers to three different classes
        // would not convert to each other.
        PaintedDial* dial = kind == "S1M1" ? static_cast<PaintedDial*>(&flat)
                            : kind == "S1M3" ? static_cast<PaintedDial*>(&ring)
                                             : static_cast<PaintedDial*>(&gain);
        // The spy is attached after the setup, so it counts only what holdValue does.
        QSignalSpy spy(dial, &PaintedDial::valueChanged);
        QCOMPARE(dial->holdValue(value), held);
        // The stored value is read back as well, to show that the returned value is also the one
        // the dial keeps.
        const float shown = kind == "S1M1" ? flat.getValue() : kind == "S1M3" ? ring.getValue() : gain.getValue();
        QCOMPARE(shown, held);
        if (kind == "S1M6")
            QCOMPARE(gain.valueText(), text);
        QCOMPARE(spy.count(), 0);
    }

    void settersAreSilentAndRefuseOutsideValues()
    {
        DialS1M3 dial;
        QSignalSpy spy(&dial, &DialS1M3::valueChanged);
        dial.setValue(60);
        // 60 is above the starting maximum of 50, so the dial stays at its starting value of 25.
        QCOMPARE(dial.getValue(), 25.0f);
        dial.setRange(10, 5).setValue(3); // the range stayed 0 to 50
        QCOMPARE(dial.getValue(), 3.0f);
        // The range is accepted and 3 stays. 25 would have fitted the old range, so its refusal
        // shows that the new maximum is in force.
        dial.setRange(0, 18).setValue(25); // 25 no longer fits
        QCOMPARE(dial.getValue(), 3.0f);
        QCOMPARE(spy.count(), 0);
    }

    void narrowerRangeMovesTheDefaultNotTheValue()
    {
        DialS1M1 dial;
        dial.setRange(0, 18);
        // The starting default of 25 is outside 0 to 18 and falls to the minimum, not to the
        // nearer end 18.
        QCOMPARE(dial.getDefault(), 0.0f);
        dial.setDefault(30).setDefault(12);
        QCOMPARE(dial.getDefault(), 12.0f);

        DialS1M3 ring;
        ring.setRange(0, 18);
        // The value stays at 25 although the maximum is now 18: setRange never moves the value, so
        // a caller who narrows the range has to set a fitting value.
        QCOMPARE(ring.getValue(), 25.0f);
    }

    void dragUsesTheMouseStepKeysUseOne()
    {
        DialS1M1 dial;
        dial.resize(100, 100);
        dial.show();
        // The range comes first in the chain because the step is judged against it: a wheel step
        // of 2 exceeds the span of 1. The step of 1 stays, which the key and wheel checks below
        // rely on.
        dial.setRange(0, 1).setMouseStep(0.05f).setWheelStep(2).setValue(0.5f); // wheel step too large: refused
        QSignalSpy spy(&dial, &DialS1M1::valueChanged);
        press(&dial, QPointF(50, 50));
        move(&dial, QPointF(50, 46)); // 4 pixels: no step yet
        // The fifth pixel completes one mouse step: 0.5 + 0.05 = 0.55.
        move(&dial, QPointF(50, 45));
        // Pixels are counted from the last step at y 45, so 41 is again only 4 away and 40 gives
        // the second step, 0.6.
        move(&dial, QPointF(50, 41));
        move(&dial, QPointF(50, 40));
        release(&dial, QPointF(50, 40));
        // After the release a move of 40 pixels must not add a step.
        move(&dial, QPointF(50, 0));
        QCOMPARE(floats(spy), (QList<float>{0.55f, 0.6f}));
        key(&dial, Qt::Key_Up);
        // A key ignores the mouse step and moves by 1; 0.6 + 1 is cut to the maximum 1.0 and still
        // emitted.
        QCOMPARE(floats(spy).last(), 1.0f);
        wheel(&dial, -120);
        QCOMPARE(floats(spy).last(), 0.0f);
    }

    void wheelKeysAndDoubleClick_data()
    {
        QTest::addColumn<bool>("ring");
        QTest::newRow("DialS1M1") << false;
        QTest::newRow("DialS1M3") << true;
    }
    void wheelKeysAndDoubleClick()
    {
        QFETCH(bool, ring);
        // QWidget is the common base of the two kinds, and its virtual destructor lets the pointer
        // delete either one.
        std::unique_ptr<QWidget> dial(ring ? static_cast<QWidget*>(new DialS1M3) : new DialS1M1);
        dial->resize(200, 100); // knob square from x 55 to 144
        dial->show();
        // The string form of the signal is needed because the pointer is a QWidget, which does not
        // declare valueChanged.
        QSignalSpy spy(dial.get(), SIGNAL(valueChanged(float)));
        wheel(dial.get(), 60); // a partial notch
        wheel(dial.get(), 240);
        key(dial.get(), Qt::Key_Down);
        key(dial.get(), Qt::Key_Left);
        key(dial.get(), Qt::Key_Right);
        key(dial.get(), Qt::Key_Space);
        doubleClick(dial.get(), QPointF(10, 50)); // beside the knob
        doubleClick(dial.get(), QPointF(100, 50));
        doubleClick(dial.get(), QPointF(100, 50)); // already at the default
        // From 25, two notches give 27 in a single signal, Down 26, Left 25, Right 26, and the
        // double click on the knob 25. The half notch, Space, the click beside the knob and the
        // click at the default add nothing.
        QCOMPARE(floats(spy), (QList<float>{27, 26, 25, 26, 25}));
        // Forty notches down from 25 would end at -15; the dial stops at the minimum.
        wheel(dial.get(), -120 * 40);
        QCOMPARE(floats(spy).last(), 0.0f);
    }

    void textFunctionReplacesTheValue()
    {
        DialS1M1 plain;
        DialS1M1 echoing;
        DialS1M1 other;
        for (DialS1M1* dial : {&plain, &echoing, &other})
            dial->resize(80, 80);
        // All three dials stand at 25, so a function that returns "25" must give the same picture
        // as no function at all.
        echoing.setTextFunction([] { return QStringLiteral("25"); });
        other.setTextFunction([] { return QStringLiteral("Hall"); });
        QCOMPARE(echoing.grab().toImage(), plain.grab().toImage());
        QVERIFY(other.grab().toImage() != plain.grab().toImage());
    }

    void emptyRangeDrawsAtTheMinimumEnd()
    {
        ContinuousDialModel model;
        // Equal ends are a valid range, unlike reversed ones. The span is 0, so a plain fraction
        // of the range would be 0 / 0; the angle has to be 0 instead.
        model.setRange(5, 5);
        model.setValue(5);
        QCOMPARE(model.angle(), 0.0);

        DialS1M3 ring;
        ring.setRange(5, 5).setValue(5);
        DialS1M1 atMin;
        atMin.setValue(0);
        atMin.resize(80, 80);
        ring.resize(80, 80);
        QVERIFY(!ring.grab().isNull());
        // The pointer and arc of the empty range sit where a dial at its minimum has them.
        DialS1M1 flatNoText;
        flatNoText.setRange(5, 5).setValue(5);
        // The captions would read 5 and 0, so both dials hide them and the comparison covers only
        // the pointer and the arc.
        flatNoText.showText(false).resize(80, 80);
        atMin.showText(false);
        QCOMPARE(flatNoText.grab().toImage(), atMin.grab().toImage());
    }
};

DECKHAND_TEST_MAIN(TstPaintedDials)
#include "tst_PaintedDials.moc"
