// The strip kit's building blocks: stored-number readers, last-sent cells, value texts,
// the name fitting and the name-bar font rule.
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "strips/common/LastSentFloat.h"
#include "strips/common/LastSentInt.h"
#include "strips/common/LastSentText.h"
#include "strips/common/NameBarFont.h"
#include "strips/common/NameFieldController.h"
#include "strips/common/StoredNumber.h"
#include "strips/common/ValueText.h"

#include <QLineEdit>
#include <QSignalSpy>

#include <climits>
#include <cmath>
#include <limits>

// Feeds the small helpers behind the strips with ordinary and extreme input and compares the
// results. The stored-number readers must turn missing, non-numeric and non-finite values into
// zero or false, and hold huge ones within range. The last-sent cells must tell a first or changed
// value from a repeated one. The remaining tests cover number texts, the font size steps and the
// cutting of a name to its field, where the controller is called from the field's own change
// signal.
class TstStripKit : public QObject
{
    Q_OBJECT

private slots:
    void storedIntegers_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("missing") << QVariant() << 0;
        QTest::newRow("int") << QVariant(-12) << -12;
        QTest::newRow("text") << QVariant(QStringLiteral("26")) << 26;
        // The fraction is dropped towards zero, so -5.7 gives -5 and not -6.
        QTest::newRow("float text truncates") << QVariant(QStringLiteral("-5.7")) << -5;
        QTest::newRow("double") << QVariant(12.9) << 12;
        QTest::newRow("nan") << QVariant(QStringLiteral("nan")) << 0;
        QTest::newRow("inf") << QVariant(QStringLiteral("inf")) << 0;
        QTest::newRow("-inf double") << QVariant(-std::numeric_limits<double>::infinity()) << 0;
        // Finite values beyond the range stop at its end, while infinity and NaN give 0.
        // Converting such a double to int directly would be undefined behaviour.
        QTest::newRow("huge float saturates") << QVariant(QStringLiteral("1e30")) << INT_MAX;
        QTest::newRow("huge negative saturates") << QVariant(-1e30) << INT_MIN;
        QTest::newRow("wide integer saturates") << QVariant(QStringLiteral("99999999999")) << INT_MAX;
        QTest::newRow("word") << QVariant(QStringLiteral("loud")) << 0;
    }
    void storedIntegers()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        QCOMPARE(StoredNumber::toInt(stored), expected);
    }

    void storedFloats_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("expected");
        QTest::newRow("missing") << QVariant() << 0.0;
        QTest::newRow("text") << QVariant(QStringLiteral("-10.5")) << -10.5;
        QTest::newRow("nan") << QVariant(QStringLiteral("nan")) << 0.0;
        QTest::newRow("NaN double") << QVariant(std::nan("")) << 0.0;
        QTest::newRow("inf") << QVariant(QStringLiteral("inf")) << 0.0;
        QTest::newRow("-inf") << QVariant(QStringLiteral("-inf")) << 0.0;
    }
    void storedFloats()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, expected);
        QCOMPARE(StoredNumber::toDouble(stored), expected);
        // The float is widened again for the comparison. That is exact because -10.5 and 0 both
        // have exact float forms.
        QCOMPARE(double(StoredNumber::toFloat(stored)), expected);
        // 1e300 is a finite double but far above the largest float, about 3.4e38, so a plain
        // narrowing could not keep it finite.
        QVERIFY(std::isfinite(StoredNumber::toFloat(QVariant(1e300))));
    }

    void storedSwitches_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("bool") << QVariant(true) << true;
        QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("text true") << QVariant(QStringLiteral("true")) << true;
        QTest::newRow("text false") << QVariant(QStringLiteral("false")) << false;
        QTest::newRow("int 2") << QVariant(2) << true;
        QTest::newRow("int 0") << QVariant(0) << false;
        QTest::newRow("missing") << QVariant() << false;
        // NaN compares unequal to zero, so a bare "not zero" test would read it as switched on.
        QTest::newRow("nan") << QVariant(QStringLiteral("nan")) << false;
    }
    void storedSwitches()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, expected);
        QCOMPARE(StoredNumber::toBool(stored), expected);
    }

    void lastSentCells()
    {
        LastSentInt gain;
        QVERIFY(gain.isNever());
        // A first 0 must count as a change, which is why the cell starts from INT_MIN and not from
        // 0. The second 0 is a repeat and returns false.
        QVERIFY(gain.update(0));
        QVERIFY(!gain.update(0));
        gain.reset();
        QCOMPARE(gain.value(), INT_MIN);
        // The start value can be chosen, and isNever() follows it: for this cell INT_MAX means
        // that nothing was sent.
        LastSentInt panel(INT_MAX);
        QVERIFY(panel.isNever());
        QCOMPARE(panel.value(), INT_MAX);

        LastSentFloat level;
        QCOMPARE(level.value(), -2147483648.0);
        QVERIFY(level.update(-90.0));
        QVERIFY(!level.update(-90.0));
        // Not a number on either side always counts as a change.
        QVERIFY(level.update(std::nan("")));
        // NaN is not equal even to itself, so sending it twice reports a change both times.
        QVERIFY(level.update(std::nan("")));
        QVERIFY(level.update(3.0));
        LastSentFloat effect(std::numeric_limits<double>::max());
        QVERIFY(effect.isNever());

        LastSentText source;
        QVERIFY(source.isNever());
        QVERIFY(source.update(QStringLiteral("Mix A")));
        QVERIFY(!source.update(QStringLiteral("Mix A")));
    }

    void valueTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << -50.0 << "-50";
        QTest::newRow("half") << -10.5 << "-10.5";
        QTest::newRow("zero") << 0.0 << "0";
        // Six significant digits, not six decimals: 1.234567 is rounded to 1.23457.
        QTest::newRow("six digits") << 1.234567 << "1.23457";
    }
    void valueTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(ValueText::ofNumber(value), text);
        // A stored switch becomes "1", not the "true" that QVariant's own text conversion gives.
        QCOMPARE(ValueText::ofStored(QVariant(true)), QStringLiteral("1"));
        QCOMPARE(ValueText::ofStored(QVariant(QStringLiteral("Mix A"))), QStringLiteral("Mix A"));
    }

    // The fitted size first loses 3, then a step that depends on its band, then 1 more. The rows
    // sit on the band edges, where a wrong comparison would show: 14 and 15 both end at 9, while
    // going from 24 to 25 jumps from 17 to 21, since no band step applies from 22 up.
    void nameBarPointSize_data()
    {
        QTest::addColumn<int>("fitted");
        QTest::addColumn<int>("expected");
        QTest::newRow("below 8") << 9 << 5;    // 6, then -1
        QTest::newRow("8") << 11 << 6;         // 8 -1, -1
        QTest::newRow("11") << 14 << 9;        // 11 -1, -1
        QTest::newRow("12") << 15 << 9;        // 12 -2, -1
        QTest::newRow("16") << 19 << 13;       // 16 -2, -1
        QTest::newRow("17") << 20 << 13;       // 17 -3, -1
        QTest::newRow("21") << 24 << 17;       // 21 -3, -1
        QTest::newRow("22") << 25 << 21;       // 22, -1
    }
    void nameBarPointSize()
    {
        QFETCH(int, fitted);
        QFETCH(int, expected);
        QCOMPARE(NameBarFont::pointSize(fitted), expected);
    }

    // The name is kept to the longest fitting prefix, set once: a very long text does not
    // recurse once per character.
    void nameFieldKeepsLongestFittingPrefix()
    {
        // The host's minimum width of 56 less the 6 given to the controller leaves the 50 pixels
        // that the fit checks below use.
        QWidget host;
        host.setMinimumWidth(56);
        QLineEdit field(&host);
        NameFieldController controller(&host, &field, 6);
        int changes = 0;
        QObject::connect(&field, &QLineEdit::textChanged, [&](const QString& text) {
            // Counts how often the signal arrives. Trimming replaces the text from inside this
            // handler, so if that replacement were signalled too, the count would exceed 1.
            ++changes;
            controller.trim(text);
        });
        // 32767 is the default maximum length of a QLineEdit, so this is the longest text the
        // field accepts without cutting it itself.
        const QString text(32767, QLatin1Char('W'));
        field.setText(text);
        QFont small = field.font();
        small.setPointSize(5);
        const QString shown = field.text();
        QVERIFY(!shown.isEmpty());
        QVERIFY(shown.size() < text.size());
        QVERIFY(GlobalFont::textFits(small, shown, 50));
        // One more character no longer fits, which proves that the prefix is the longest one and
        // not merely short enough.
        QVERIFY(!GlobalFont::textFits(small, text.left(shown.size() + 1), 50));
        QCOMPARE(changes, 1);

        // A name that fits stays as it is.
        field.setText(QStringLiteral("IN"));
        QCOMPARE(field.text(), QStringLiteral("IN"));
        QCOMPARE(controller.finish(QStringLiteral("IN 1")), QStringLiteral("IN"));
        field.setText(QString());
        // An emptied field falls back to the name passed in; above, a field with text kept its own
        // and ignored that name.
        QCOMPARE(controller.finish(QStringLiteral("IN 1")), QStringLiteral("IN 1"));
    }

    void fittingPrefixKeepsSurrogatePairsWhole()
    {
        QFont small = GlobalFont::font();
        small.setPointSize(5);
        QString text;
        // Each character takes two UTF-16 units, so the text is 400 units long. A cut at an odd
        // position would leave half a pair at the end, which the even size below rules out.
        for (int i = 0; i < 200; ++i)
            text += QString::fromUtf8("\xF0\x9F\x8E\xB5"); // a character outside the basic plane
        const QString prefix = NameFieldController::fittingPrefix(text, small, 50);
        QVERIFY(prefix.size() < text.size());
        QCOMPARE(prefix.size() % 2, 0);
    }
};

DECKHAND_TEST_MAIN(TstStripKit)
#include "tst_StripKit.moc"
