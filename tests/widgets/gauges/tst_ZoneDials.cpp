/*
 * Checks the dials whose step depends on where the value lies: half steps above the first zone
 * point, whole steps between the two points and double steps below the second. The step and text
 * rules are tested on ZoneScale alone, then the dials are driven by keys, wheel and mouse to show
 * that they follow the same rules. Values set by code must be silent, while a change by the user
 * emits valueChanged. Spies are therefore attached after the starting value where that matters,
 * and the emitted lists are compared in order.
 */
#include "support/TestMain.h"

#include "widgets/gauges/DialS1M2.h"
#include "widgets/gauges/DialS1M4.h"
#include "widgets/gauges/DialS1M6.h"
#include "widgets/gauges/GaugeEvents.h"
#include "widgets/gauges/ZoneDialModel.h"
#include "widgets/gauges/ZoneScale.h"

using namespace GaugeEvents;

class TstZoneDials : public QObject
{
    Q_OBJECT

private slots:
    void stepsFollowTheZones_data()
    {
        QTest::addColumn<float>("from");
        QTest::addColumn<bool>("up");
        QTest::addColumn<float>("to");
        QTest::newRow("top zone down") << -9.5f << false << -10.0f;
        // A zone point belongs to the zone being entered: from -10 the step down is 1, while the
        // step up is 0.5.
        QTest::newRow("first point down is whole") << -10.0f << false << -11.0f;
        QTest::newRow("first point up is half") << -10.0f << true << -9.5f;
        QTest::newRow("second point down is double") << -20.0f << false << -22.0f;
        QTest::newRow("bottom zone up") << -22.0f << true << -20.0f;
        // Steps are added to the value as it is, without snapping to the grid: -21 + 2 = -19, even
        // across the zone point at -20.
        QTest::newRow("odd bottom value up") << -21.0f << true << -19.0f;
        QTest::newRow("odd bottom value down") << -21.0f << false << -23.0f;
        // The step down stops at the scale's own minimum of -30.
        QTest::newRow("nothing below the floor down") << -30.0f << false << -30.0f;
    }
    void stepsFollowTheZones()
    {
        QFETCH(float, from);
        QFETCH(bool, up);
        QFETCH(float, to);
        const ZoneScale scale;
        QCOMPARE(up ? scale.stepUp(from) : scale.stepDown(from), to);
    }

    void valueText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("infinity");
        QTest::addColumn<QString>("text");
        // Zero has a decimal but no plus sign; the sign is for values above zero.
        QTest::newRow("top") << 0.0f << false << "0.0";
        QTest::newRow("positive") << 5.0f << true << "+5.0";
        QTest::newRow("half step") << -9.5f << false << "-9.5";
        // The decimal is dropped at the first point itself, not just below it.
        QTest::newRow("at first point") << -10.0f << false << "-10";
        QTest::newRow("whole zone") << -15.0f << true << "-15";
        QTest::newRow("minimum") << -30.0f << true << "-∞";
        QTest::newRow("minimum without infinity") << -30.0f << false << "-30";
    }
    void valueText()
    {
        QFETCH(float, value);
        QFETCH(bool, infinity);
        QFETCH(QString, text);
        // The minimum is passed in by the caller, and infinity is shown for a value equal to it.
        QCOMPARE(ZoneScale().valueText(value, -30, infinity), text);
    }

    // The three zone dials share one set of input rules; each must be wired to them.
    void keysEmitZoneSteps_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("DialS1M6") << "6";
        QTest::newRow("DialS1M2") << "2";
        QTest::newRow("DialS1M4") << "4";
    }
    void keysEmitZoneSteps()
    {
        QFETCH(QString, kind);
        std::unique_ptr<QWidget> dial;
        if (kind == "6")
            dial.reset(new DialS1M6);
        else if (kind == "2")
            dial.reset(new DialS1M2);
        else
            dial.reset(new DialS1M4);
        dial->resize(100, 100);
        dial->show();
        // The three classes are handled through QWidget, so the signal has to be named by its
        // string form.
        QSignalSpy spy(dial.get(), SIGNAL(valueChanged(float)));
        key(dial.get(), Qt::Key_Up); // already at the top: nothing
        key(dial.get(), Qt::Key_Down);
        key(dial.get(), Qt::Key_Left);
        key(dial.get(), Qt::Key_A);
        wheel(dial.get(), -120 * 25); // -1 to -10 in 18 half steps, then 7 whole ones
        // Down and Left give -0.5 and -1, the letter key gives nothing, and the 25 notches arrive
        // as one signal with the final value.
        QCOMPARE(floats(spy), (QList<float>{-0.5f, -1.0f, -17.0f}));
        wheel(dial.get(), 60); // a partial notch
        QCOMPARE(spy.count(), 3);
        doubleClick(dial.get(), QPointF(50, 50));
        QCOMPARE(floats(spy).last(), 0.0f);
    }

    void wheelAppliesNotchByNotch()
    {
        DialS1M6 dial;
        dial.resize(100, 100);
        dial.show();
        dial.setValue(-9);
        QSignalSpy spy(&dial, &DialS1M6::valueChanged);
        wheel(&dial, -360);
        // The step is looked up again for every notch: -9, -9.5, -10, -11. Three times the first
        // step would have given -10.5. Only the end value is emitted.
        QCOMPARE(floats(spy), QList<float>{-11.0f});
    }

    void setValueIsSilentAndUnclamped()
    {
        DialS1M6 dial;
        dial.resize(100, 100);
        dial.show();
        QSignalSpy spy(&dial, &DialS1M6::valueChanged);
        dial.setValue(5).setValue(-31).setValue(-21);
        QCOMPARE(spy.count(), 0);
        // -21 is off the double-step grid that starts at -20, yet it is kept as given.
        QCOMPARE(dial.getValue(), -21.0f);
        dial.setRange(9, -10, -52, -90).setDefault(20); // outside: kept
        // Moves the value away from the default, because a double click at the default emits
        // nothing and would prove nothing.
        dial.setValue(-90);
        doubleClick(&dial, QPointF(50, 50));
        QCOMPARE(floats(spy), QList<float>{0.0f}); // the default stayed 0
    }

    void rangeMovesAnOutsideDefaultToMin()
    {
        DialS1M6 dial;
        dial.resize(100, 100);
        dial.show();
        // The default goes to the minimum -40, not to the nearest end -20.
        dial.setRange(-20, -25, -30, -40); // default 0 lies above
        dial.setValue(-35);
        QSignalSpy spy(&dial, &DialS1M6::valueChanged);
        doubleClick(&dial, QPointF(50, 50));
        QCOMPARE(floats(spy), QList<float>{-40.0f});
    }

    void dragWalksTheGridOfEachZone()
    {
        DialS1M6 dial;
        dial.resize(100, 100);
        dial.show();
        // The zones are 9 to -10 in halves, -10 to -52 in ones and -52 to -90 in twos, so the drag
        // crosses both zone points.
        dial.setRange(9, -10, -52, -90).setValue(-90);
        QSignalSpy spy(&dial, &DialS1M6::valueChanged);
        press(&dial, QPointF(50, 50), Qt::RightButton); // any button drags
        // Moves up 1000 pixels one at a time. At 5 pixels a step that is 200 steps, while the
        // range needs only 19 + 42 + 38 = 99; the surplus shows that nothing is emitted once the
        // maximum is reached.
        for (int y = 49; y >= 50 - 200 * 5; --y)
            move(&dial, QPointF(50, y), Qt::RightButton);
        release(&dial, QPointF(50, -1000), Qt::RightButton);

        QList<float> expected;
        // Starts at -88 because the starting value is not emitted, and ends at -54 because the
        // next loop supplies the zone point -52. Each point must appear once.
        for (int v = -88; v <= -54; v += 2)
            expected << float(v);
        for (int v = -52; v <= -10; ++v)
            expected << float(v);
        // 0.5 is exact in binary, so the sum does not drift and the loop reaches 9.0 itself.
        for (float v = -9.5f; v <= 9.0f; v += 0.5f)
            expected << v;
        QCOMPARE(floats(spy), expected);

        move(&dial, QPointF(50, 200)); // released: no longer dragging
        QCOMPARE(spy.count(), expected.size());
    }

    void doubleClickOutsideTheKnobDoesNothing()
    {
        DialS1M6 dial;
        dial.resize(200, 100); // knob square from x 50 to 149
        dial.show();
        dial.setValue(-5);
        QSignalSpy spy(&dial, &DialS1M6::valueChanged);
        doubleClick(&dial, QPointF(20, 50));
        // A press beside the knob must not start a drag either; otherwise the 50 pixels up would
        // raise the value from -5.
        press(&dial, QPointF(20, 50));
        move(&dial, QPointF(20, 0));
        QCOMPARE(spy.count(), 0);
        doubleClick(&dial, QPointF(100, 50));
        QCOMPARE(spy.count(), 1);
        doubleClick(&dial, QPointF(100, 50)); // already at the default
        QCOMPARE(spy.count(), 1);
    }

    void emptyRangeDrawsAtTheMinimumEnd()
    {
        ZoneDialModel model;
        // All four limits are equal, so every zone is empty and the angle has no span to divide
        // by.
        model.setRange(-10, -10, -10, -10);
        model.setValue(-10);
        QCOMPARE(model.angle(), 0.0f);
        // The list type is spelled out because the three pointers have different types and none
        // could be deduced from the braces.
        for (QWidget* dial : std::initializer_list<QWidget*>{new DialS1M6, new DialS1M2, new DialS1M4}) {
            // Takes ownership in each turn, so the dial is deleted before the next one is drawn.
            std::unique_ptr<QWidget> owner(dial);
            // The cast gives null for the other two kinds, which are drawn with the range they
            // start with.
            if (auto* d6 = qobject_cast<DialS1M6*>(dial))
                d6->setRange(-10, -10, -10, -10).setValue(-10);
            dial->resize(80, 80);
            QVERIFY(!dial->grab().isNull());
        }
    }
};

DECKHAND_TEST_MAIN(TstZoneDials)
#include "tst_ZoneDials.moc"
