// The rules shared by the effects panels: send-level text, font fits, slider style and
// the font walk.
#include "support/StyleChangeCounter.h"
#include "support/TestMain.h"

#include "models/r75/EffectsPanelKit.h"
#include "widgets/controls/FontWalk.h"

#include <QEvent>
#include <QLabel>
#include <QSlider>

// Checks the helpers of EffectsPanelKit and the two entry points of FontWalk on plain Qt widgets,
// with no device and no stored settings. The number-to-text and size rules run from data tables,
// while the font, style and picture rules build a widget, call the helper and read back what it
// left on the widget. Nothing is shared between the tests: widgets, fonts and the counter live on
// the stack of the test that uses them. The order inside a test still matters, because several
// later checks compare with a state taken earlier in the same test.
class TstEffectsPanelKit : public QObject
{
    Q_OBJECT

private slots:
    void formatDb_data()
    {
        QTest::addColumn<int>("dB");
        QTest::addColumn<QString>("text");
        // The infinity sign belongs to exactly -90. The last row, -99, must come out as a plain
        // number, so a "less than or equal" test in the formatter would fail here.
        QTest::newRow("floor") << -90 << QStringLiteral("-∞");
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("positive") << 12 << "+12";
        QTest::newRow("negative") << -12 << "-12";
        QTest::newRow("below the floor") << -99 << "-99";
    }
    void formatDb()
    {
        QFETCH(int, dB);
        QTEST(EffectsPanelKit::formatDb(dB), "text");
    }

    void reducedPointSize_data()
    {
        QTest::addColumn<int>("fitted");
        QTest::addColumn<int>("size");
        // The reduction is not a fixed offset: 10 loses 3 points, 15 loses 5 and 24 loses 6, but
        // 25 loses only 3. The neighbours 10/11 and 24/25 pin the rounding and the jump from 18 to
        // 22.
        QTest::newRow("10") << 10 << 7;
        QTest::newRow("11") << 11 << 7;
        QTest::newRow("15") << 15 << 10;
        QTest::newRow("20") << 20 << 14;
        QTest::newRow("24") << 24 << 18;
        QTest::newRow("25") << 25 << 22;
    }
    void reducedPointSize()
    {
        QFETCH(int, fitted);
        QTEST(EffectsPanelKit::reducedPointSize(fitted), "size");
    }

    void fitWidgetFontKeepsSizeInPanelFont()
    {
        QFont panel;
        panel.setPointSize(40);
        QLabel label(QStringLiteral("Reverb"));
        label.resize(100, 30);
        EffectsPanelKit::fitWidgetFontToHeight(panel, &label, 1.0);
        // The fitted size is written back into the caller's font, so the 40 points set above must
        // have shrunk to suit a label 30 pixels high.
        QVERIFY(panel.pointSize() < 40);
        QCOMPARE(label.font().pointSize(), panel.pointSize());
        // The copy is taken after the first fit, because the label fit that follows may size its
        // own label but must leave the panel font as it found it.
        QFont unchanged = panel;
        QLabel value(QStringLiteral("+12"));
        value.resize(40, 20);
        EffectsPanelKit::fitLabelFontToRect(panel, &value, 1.0);
        QCOMPARE(panel, unchanged);
    }

    void sliderStyleFromWidth()
    {
        QSlider slider(Qt::Vertical);
        slider.resize(20, 200);
        EffectsPanelKit::applySliderStyle(&slider);
        const QString style = slider.styleSheet();
        // The spaces are part of the match, so reformatting the sheet breaks this test. The
        // numbers belong together: a 5px groove plus 4.5px of overhang on both sides gives 14px,
        // the same as the handle's height.
        QVERIFY(style.contains(QLatin1String("border-radius: 2px;   width: 5px;")));
        QVERIFY(style.contains(QLatin1String("height: 14px;")));
        QVERIFY(style.contains(QLatin1String("margin: -0px -4.5px;")));
    }

    void fontWalkReachesEveryDescendant()
    {
        QWidget root;
        auto* child = new QWidget(&root);
        auto* grandChild = new QLabel(child);
        QFont font;
        font.setPointSize(31);
        FontWalk::setChildrenFont(&root, font);
        QCOMPARE(grandChild->font().pointSize(), 31);
        QCOMPARE(child->font().pointSize(), 31);
        // This has to be read before setTreeFont, which includes the root; setChildrenFont must
        // leave the root's own font alone.
        QVERIFY(root.font().pointSize() != 31);
        FontWalk::setTreeFont(&root, font);
        QCOMPARE(root.font().pointSize(), 31);
    }

    // A state shown again leaves the holder's style (and its loaded picture) alone; a new
    // state is shown at once.
    void stateImageRestyledOnlyOnChange()
    {
        QWidget holder;
        holder.setObjectName(QStringLiteral("ncWidget"));
        holder.ensurePolished(); // a new sheet re-polishes only a polished widget, as on a shown page
        StyleChangeCounter counter;
        holder.installEventFilter(&counter);
        const QString off = QStringLiteral(":/Image/PushButtonGroup/PBG3_0.png");
        const QString on = QStringLiteral(":/Image/PushButtonGroup/PBG3_1.png");
        EffectsPanelKit::showStateImage(&holder, off);
        QCOMPARE(holder.styleSheet(), QStringLiteral("QWidget#ncWidget{image:url(%1);}").arg(off));
        // The count after the first picture is the baseline: repeats must leave it unchanged and a
        // different picture must raise it.
        const int shown = counter.count;
        QVERIFY(shown > 0);
        for (int i = 0; i < 3; ++i)
            EffectsPanelKit::showStateImage(&holder, off);
        QCOMPARE(counter.count, shown);
        EffectsPanelKit::showStateImage(&holder, on);
        QVERIFY(counter.count > shown);
        QCOMPARE(holder.styleSheet(), QStringLiteral("QWidget#ncWidget{image:url(%1);}").arg(on));
        // An empty path still writes a full rule with an empty url() and does not clear the sheet.
        EffectsPanelKit::showStateImage(&holder, QString());
        QCOMPARE(holder.styleSheet(), QStringLiteral("QWidget#ncWidget{image:url();}"));
    }

private:
};

DECKHAND_TEST_MAIN(TstEffectsPanelKit)
#include "tst_EffectsPanelKit.moc"
