/*
 * Drives three slider widgets that carry a text entry with typed text, keys, wheel turns, double
 * clicks and direct calls. The tests reach the child QLineEdit and QSlider by type, act on them,
 * and compare the entry's text, getValue() and the recorded valueChanged reports. The contract
 * they hold the widgets to is that user input reports a change of value, while setValue() and
 * setRange() update value and text without a signal.
 */
#include "support/TestMain.h"

#include "widgets/gauges/FaderEntry.h"
#include "widgets/gauges/GaugeEvents.h"
#include "widgets/gauges/HSliderS2M1.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>

#include <limits>

using namespace GaugeEvents;

namespace {
// The "template" keyword is required because findChild is a member template of a type that depends
// on Fader. The search takes the first QLineEdit below the fader, so it relies on there being one
// entry.
template <class Fader>
QLineEdit* entryOf(Fader& fader)
{
    return fader.template findChild<QLineEdit*>();
}

template <class Fader>
QSlider* sliderOf(Fader& fader)
{
    return fader.template findChild<QSlider*>();
}

// Types text into the entry as a user would and confirms it with Enter.
void type(QLineEdit* entry, const QString& text)
{
    // Emptying the entry first matters because the validator judges the whole text: characters
    // added to an old "+5" would be refused.
    entry->setFocus();
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Backspace);
    for (const QChar c : text) {
        // keyClick() takes a plain char, which cannot carry "∞", so such characters go out as a
        // key event with the text attached.
        if (c.unicode() < 128)
            QTest::keyClick(entry, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, entry, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(entry, Qt::Key_Return);
}
} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table from which the
// slot of the same name fetches its rows.
class TstFaders : public QObject
{
    Q_OBJECT

private slots:
    void integerPattern()
    {
        // The pattern spells out each integer of the range instead of comparing numbers: -2 to 2
        // gives -2, -1, then 0 with either sign, and the positives with and without a plus.
        QCOMPARE(FaderEntry::integerPattern(-2, 2),
                 "^(^$)|(\\-∞)|(\\+∞)|(\\-)|(\\+)|(\\-2|\\-1|\\-0|0|\\+0|1|\\+1|2|\\+2)$");
    }

    void entryAcceptsTheRangeOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("acceptable");
        // Empty text and a lone sign must be acceptable although they hold no number; typedEntries
        // shows that Enter on "-" brings the previous value's text back.
        for (const char* ok : {"", "-", "+", "-∞", "+∞", "-90", "-0", "0", "+0", "12", "+12"})
            QTest::newRow(ok) << QString::fromUtf8(ok) << true;
        // 13 and -91 lie one step outside the range of -90 to 12, so they catch a list that runs
        // one too far.
        for (const char* bad : {"13", "+13", "-91", "1.5", "x", "--1"})
            QTest::newRow(bad) << QString::fromUtf8(bad) << false;
    }
    void entryAcceptsTheRangeOnly()
    {
        QFETCH(QString, text);
        QFETCH(bool, acceptable);
        VSliderS1M1 fader;
        fader.setRange(-90, 12);
        int pos = 0;
        // Intermediate and Invalid both count as not acceptable here; the rows do not tell them
        // apart.
        QCOMPARE(entryOf(fader)->validator()->validate(text, pos) == QValidator::Acceptable, acceptable);
    }

    void newFadersShowEighteen()
    {
        VSliderS1M1 vertical;
        HSliderS2M1 horizontal;
        QCOMPARE(entryOf(vertical)->text(), "+18");
        QCOMPARE(vertical.getValue(), 18);
        QSignalSpy vSpy(&vertical, &VSliderS1M1::valueChanged);
        QSignalSpy hSpy(&horizontal, &HSliderS2M1::valueChanged);
        vertical.setValue(0);
        horizontal.setValue(0);
        // The two classes write zero differently, "0" and "-0", so their text rules must not be
        // merged.
        QCOMPARE(entryOf(vertical)->text(), "0");
        QCOMPARE(entryOf(horizontal)->text(), "-0");
        horizontal.setValue(-3);
        QCOMPARE(entryOf(horizontal)->text(), "-3");
        vertical.setRange(5, 10); // clamps silently, the entry follows
        QCOMPARE(entryOf(vertical)->text(), "+5");
        QCOMPARE(vertical.getValue(), 5);
        // Counts cannot be negative, so a sum of 0 proves that neither fader reported anything.
        QCOMPARE(vSpy.count() + hSpy.count(), 0);
    }

    void typedEntries()
    {
        VSliderS1M1 fader;
        fader.resize(40, 300);
        fader.show();
        // Focus needs a visible window. In a hidden one hasFocus() would be false anyway, and the
        // last check would prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&fader));
        fader.setRange(-90, 12).showInfinityAtMin(true).setValue(0);
        QSignalSpy spy(&fader, &VSliderS1M1::valueChanged);
        QLineEdit* entry = entryOf(fader);
        type(entry, "5");
        QCOMPARE(entry->text(), "+5");
        // A sign without a number is no value: the text falls back to "+5" and nothing is
        // reported.
        type(entry, "-");
        QCOMPARE(entry->text(), "+5");
        type(entry, "-∞");
        QCOMPARE(entry->text(), "-∞");
        // The top has no infinity sign, so "+∞" sets the maximum and is shown as its number.
        type(entry, "+∞");
        QCOMPARE(entry->text(), "+12");
        type(entry, "+12"); // the same value: rewritten, not reported
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0).at(0).toInt(), 5);
        QCOMPARE(spy.at(1).at(0).toInt(), -90);
        QCOMPARE(spy.at(2).at(0).toInt(), 12);
        // Confirming with Enter also gives up the focus.
        QVERIFY(!entry->hasFocus());
    }

    void wheelDoubleClickAndPageKeys_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("VSliderS1M1") << false;
        QTest::newRow("HSliderS2M1") << true;
    }
    void wheelDoubleClickAndPageKeys()
    {
        QFETCH(bool, horizontal);
        // The cast gives both branches of the conditional one type, since the two pointer classes
        // have no implicit conversion to each other.
        std::unique_ptr<QWidget> fader(horizontal ? static_cast<QWidget*>(new HSliderS2M1) : new VSliderS1M1);
        QSlider* slider = fader->findChild<QSlider*>();
        // QWidget has no valueChanged member to point at, so the signal is looked up by its text
        // at run time.
        QSignalSpy spy(fader.get(), SIGNAL(valueChanged(int)));
        wheel(slider, 120);
        wheel(slider, -360);
        key(slider, Qt::Key_PageUp);
        key(slider, Qt::Key_End);
        doubleClick(slider, QPointF(2, 2));
        QList<int> values;
        for (const auto& arguments : spy)
            values << arguments.at(0).toInt();
        // From the initial 18, one notch up gives 19 and three notches down give 16 in a single
        // report. Page Up and End do nothing, and the double click goes to 0.
        QCOMPARE(values, (QList<int>{19, 16, 0}));
        slider->setEnabled(false);
        wheel(slider, 120);
        QCOMPARE(spy.count(), 3);
    }

    void zoneFaderStartsAtZero()
    {
        VSliderS1M2 fader;
        QCOMPARE(entryOf(fader)->text(), "0");
        QCOMPARE(fader.getValue(), 0.0f);
        // The slider counts half units, as in the drag test where position -41 is -20.5, so -60
        // stands for -30.
        QCOMPARE(sliderOf(fader)->minimum(), -60);
    }

    void zoneFaderKeysAndWheel_data()
    {
        QTest::addColumn<float>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<float>("to");
        QTest::addColumn<QString>("text");
        // At -10, where two zones meet, the direction picks the step: down uses the whole step to
        // -11, up the half step to -9.5.
        QTest::newRow("key down at the first point") << -10.0f << int(Qt::Key_Down) << 0 << -11.0f << "-11";
        QTest::newRow("key up at the first point") << -10.0f << int(Qt::Key_Up) << 0 << -9.5f << "-9.5";
        QTest::newRow("key left in the bottom zone") << -22.0f << int(Qt::Key_Left) << 0 << -24.0f << "-24";
        // Three notches at the bottom zone's step of 2 lead from -26 to -20.
        QTest::newRow("wheel zone chosen once") << -26.0f << 0 << 3 << -20.0f << "-20";
        QTest::newRow("wheel down in the top zone") << -5.0f << 0 << -2 << -6.0f << "-6.0";
        // Five half steps from -1 would reach 1.5; the top holds the value at 0.
        QTest::newRow("wheel limited at the top") << -1.0f << 0 << 5 << 0.0f << "0";
    }
    void zoneFaderKeysAndWheel()
    {
        QFETCH(float, from);
        QFETCH(int, key);
        QFETCH(int, wheel);
        QFETCH(float, to);
        QFETCH(QString, text);
        VSliderS1M2 fader;
        fader.setValue(from);
        QSignalSpy spy(&fader, &VSliderS1M2::valueChanged);
        // A row drives either a key or the wheel, and a key of 0 selects the wheel. The local
        // variables hide the helpers of the same names, hence the GaugeEvents:: prefix.
        if (key)
            GaugeEvents::key(sliderOf(fader), key);
        else
            GaugeEvents::wheel(sliderOf(fader), wheel * 120);
        // Exactly one report is expected, even for a turn of several notches.
        QCOMPARE(floats(spy), QList<float>{to});
        QCOMPARE(entryOf(fader)->text(), text);
    }

    void zoneFaderTypedEntries()
    {
        VSliderS1M2 fader;
        fader.resize(40, 300);
        fader.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fader));
        fader.setDefault(-4.5f);
        QSignalSpy spy(&fader, &VSliderS1M2::valueChanged);
        QLineEdit* entry = entryOf(fader);
        type(entry, "-25"); // odd in the bottom zone: one lower
        QCOMPARE(entry->text(), "-26");

        entry->setFocus();
        entry->selectAll();
        QTest::keyClicks(entry, "-15.");
        QCOMPARE(entry->text(), "-15"); // whole-number zone: the dot goes at once
        entry->selectAll();
        QTest::keyClicks(entry, "-5.");
        QCOMPARE(entry->text(), "-5."); // half-step zone: kept while typing
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(entry->text(), "-5.0");
        entry->setText("-15.5"); // pasted into a whole-number zone
        QCOMPARE(entry->text(), "-15");
        entry->setText("-45"); // below the range
        QCOMPARE(entry->text(), "-4");

        doubleClick(sliderOf(fader), QPointF(2, 2));
        // The texts put in with setText() are missing from the list, because no Enter confirmed
        // them. The last report is the double click, which goes to the default set above.
        QCOMPARE(floats(spy), (QList<float>{-26, -5, -4.5f}));
    }

    // A value from the device or a workspace is held to the range: the bottom below it
    // (shown "-∞" where the fader shows it), the top above it, silently. The typing rule
    // that cuts characters is for typed text only: cut, -100 would read -10 and -128 -12.
    void zoneFaderHoldsSetValuesToTheRange_data()
    {
        QTest::addColumn<QList<int>>("range");
        QTest::addColumn<bool>("infinity");
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("held");
        QTest::addColumn<QString>("text");
        // The first number is the top and the last the bottom, as the held values in the rows
        // show.
        const QList<int> output{0, 0, -99, -99};
        const QList<int> equalizer{9, -10, -52, -90};
        // This value is a power of two, so the conversion to float is exact.
        const float mostNegative = float(std::numeric_limits<qint32>::min());
        QTest::newRow("output, below the bottom") << output << true << -100.0f << -99.0f << "-∞";
        QTest::newRow("output, far below") << output << true << -1000.0f << -99.0f << "-∞";
        QTest::newRow("output, the type's most negative") << output << true << mostNegative << -99.0f << "-∞";
        QTest::newRow("output, above the top") << output << true << 65535.0f << 0.0f << "0";
        QTest::newRow("equalizer, below the bottom") << equalizer << false << -128.0f << -90.0f << "-90";
        QTest::newRow("equalizer, above the top") << equalizer << false << 65535.0f << 9.0f << "+9.0";
        QTest::newRow("equalizer, just above the top") << equalizer << false << 36.0f << 9.0f << "+9.0";
        // Comparisons with NaN are false, so a plain clamp would not catch it; the value set
        // before has to stay.
        QTest::newRow("not a number: unchanged") << output << true << std::numeric_limits<float>::quiet_NaN()
                                                 << -20.0f << "-20";
    }
    void zoneFaderHoldsSetValuesToTheRange()
    {
        QFETCH(QList<int>, range);
        QFETCH(bool, infinity);
        QFETCH(float, value);
        QFETCH(float, held);
        QFETCH(QString, text);
        VSliderS1M2 fader;
        fader.setRange(range[0], range[1], range[2], range[3]).showInfinityAtMin(infinity);
        // This start differs from the held value of each row but the last, so a setValue() that
        // did nothing would be noticed.
        fader.setValue(-20);
        QSignalSpy spy(&fader, &VSliderS1M2::valueChanged);
        fader.setValue(value);
        QCOMPARE(fader.getValue(), held);
        QCOMPARE(entryOf(fader)->text(), text);
        QCOMPARE(spy.count(), 0);
    }

    void zoneFaderDragShowsOnlyGridValues()
    {
        VSliderS1M2 fader;
        fader.setValue(-20);
        QSignalSpy spy(&fader, &VSliderS1M2::valueChanged);
        QSlider* slider = sliderOf(fader);
        for (int position = -41; position >= -46; --position)
            slider->setValue(position); // -20.5 ... -23 in half steps
        // Of the six positions only -22 is an even number in the bottom zone. The halves and the
        // odd -21 and -23 must leave value and text alone.
        QCOMPARE(floats(spy), (QList<float>{-22}));
        QCOMPARE(entryOf(fader)->text(), "-22");
        fader.showInfinityAtMin(true);
        slider->setValue(-60);
        QCOMPARE(entryOf(fader)->text(), "-∞");
    }
};

DECKHAND_TEST_MAIN(TstFaders)
#include "tst_Faders.moc"
