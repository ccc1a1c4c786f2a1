// The origin strip rows of the simplified pages: the untitled Easy rows, the titled
// Mobile rows with their language table.
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "sections/FieldOriginS1M1.h"
#include "sections/FieldOriginS1M2.h"
#include "strips/origin/OutputBase.h"
#include "support/StripBench.h"
#include "support/StripFixtures.h"
#include "widgets/controls/ButtonBoxS1M1.h"

#include <memory>

using OriginFixture = PlainFixtureStrip<OutputBase>;

// Runs two kinds of origin row through the same cycle: strips are built and given to the section,
// default names are set, the bench observes section and strips, and a load then decides what
// shows. The Easy row is checked for ignoring its stored list, staying untitled and growing at
// least as wide as it is high. The Mobile row is checked for its title table and for hiding a
// strip and adding it back. The layout and title cases need no store, so they set the visible list
// or announce a language directly.
class TstFieldOriginSections : public QObject
{
    Q_OBJECT

    static QList<StripBase*> asStrips(const QList<OriginFixture*>& fixtures)
    {
        // A list of derived pointers does not convert to a list of base pointers, so the iterator
        // range copies them one by one, upcasting on the way.
        return {fixtures.begin(), fixtures.end()};
    }

    static QList<OriginFixture*> makeStrips(const QStringList& labels)
    {
        QList<OriginFixture*> strips;
        for (const QString& label : labels) {
            auto* strip = new OriginFixture(true);
            // Label "A" gives the name "Origin_A" and the default name "A". The visible lists hold
            // the default name, so expectations compare against the bare label.
            strip->setName("Origin_" + label);
            strip->setDefaultName(label);
            strips.append(strip);
        }
        return strips;
    }

    // Switches the addition off, so a test that hides strips must set up its section itself, as
    // the Mobile one does.
    template<class Section>
    static void configure(Section& section)
    {
        section.setAdditionSizePercent(90, 25);
        section.setBackgroundVisible(false);
        section.setAdditionVisible(false);
        section.setFont(GlobalFont::font());
    }

private slots:
    void easyRowShowsEveryStripAfterEachLoad()
    {
        StripBench bench;
        bench.bind();
        FieldOriginS1M1 section(nullptr, QString());
        section.setName("FieldBottom");
        configure(section);
        const QList<OriginFixture*> strips = makeStrips({"A", "B", "C"});
        section.setWidgetList(asStrips(strips));
        // Just one of three strips is a default, so the stored list and the strips on show differ
        // and cannot be mistaken for each other.
        section.addDefaultVisible(asStrips({strips[0]}));
        bench.observe({&section, strips[0], strips[1], strips[2]});
        section.resize(800, 300);

        bench.load();
        // A fresh group still gets the marker and the default list.
        QCOMPARE(bench.stored("FieldBottom", "FieldBottom").toBool(), true);
        QCOMPARE(bench.stored("FieldBottom", "Visible").toStringList(), QStringList{"A"});
        QCOMPARE(section.visibleNames(), (QStringList{"A", "B", "C"}));
        QVERIFY(!strips[1]->isClosable());

        // Whatever the stored list says, every strip shows again on the next load.
        bench.preset("FieldBottom", "Visible", QStringList{"B"});
        // The stored list now names B alone; a load that obeyed it would leave A and C hidden.
        bench.load();
        QCOMPARE(section.visibleNames(), (QStringList{"A", "B", "C"}));
        QCOMPARE(section.title(), QString());
        section.appSettingChanged(QString(), "Language", "Chinese");
        QCOMPARE(section.title(), QString());
    }

    void easyRowIsNeverNarrowerThanHigh_data()
    {
        QTest::addColumn<int>("strips");
        QTest::addColumn<int>("height");
        QTest::newRow("empty row") << 0 << 300;
        QTest::newRow("one strip") << 1 << 400;
        QTest::newRow("four strips") << 4 << 250;
    }
    void easyRowIsNeverNarrowerThanHigh()
    {
        QFETCH(int, strips);
        QFETCH(int, height);
        FieldOriginS1M1 section(nullptr, "FieldTop");
        configure(section);
        QStringList labels;
        for (int i = 0; i < strips; ++i)
            labels << QString::number(i);
        const QList<OriginFixture*> made = makeStrips(labels);
        section.setWidgetList(asStrips(made));
        section.setVisibleList(labels);
        // The width of 100 is below the height in each data row, so the minimum width has to take
        // effect.
        section.resize(100, height);
        section.show();
        QCOMPARE(section.height(), height);
        QCOMPARE(section.minimumWidth(), height);
        const float u = float(height) / 100.0f;
        // At height 300, u is 3 and top is int(1.8) = 1. The panel then starts at int(1 - 3) = -2,
        // above the section's edge, and is int(300 - 9 - 1 + 6.6) = 296 high.
        const int top = int(0.6f * u);
        QVERIFY(section.panelRect().width() >= int(height / 2 - 1.6f * u));
        QCOMPARE(section.panelRect().y(), int(top - u));
        QCOMPARE(section.panelRect().height(), int(height - int(3.0f * u) - top + 2.2f * u));
        // No title row: the strips start at the top margin of the whole height.
        for (OriginFixture* strip : made)
            QCOMPARE(strip->y(), top);
    }

    void mobileRowTitleComesFromItsTable_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << "English" << "INPUT";
        QTest::newRow("Chinese") << "Chinese" << QStringLiteral("输入");
        QTest::newRow("language missing") << "German" << "";
        QTest::newRow("key missing") << "Spanish" << "";
    }
    void mobileRowTitleComesFromItsTable()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        FieldOriginS1M2 section(nullptr, "FieldInput");
        section.setLanguageTexts({{"English", {{"FieldTitle", "INPUT"}}},
                                  {"Chinese", {{"FieldTitle", QStringLiteral("输入")}}},
                                  {"Spanish", {{"Other", "x"}}}});
        // Nothing shows before the next announcement.
        QCOMPARE(section.title(), QString());
        // English comes first so that a title is present. The rows expecting an empty text then
        // prove that a missing language or key clears the old title.
        section.appSettingChanged(QString(), "Language", "English");
        section.appSettingChanged(QString(), "Language", language);
        QCOMPARE(section.title(), title);
        // The value is a valid language name, so the key alone must stop it; otherwise the Chinese
        // row would turn back to INPUT.
        section.appSettingChanged(QString(), "ScaleFactor", "English");
        QCOMPARE(section.title(), title);
    }

    void mobileRowHidesAndAddsBack()
    {
        StripBench bench;
        bench.bind();
        FieldOriginS1M2 section(nullptr, QString());
        section.setName("FieldOutput");
        section.setAdditionVisible(true);
        section.setFont(GlobalFont::font());
        const QList<OriginFixture*> strips = makeStrips({"HP", "OTG OUT"});
        section.setWidgetList(asStrips(strips));
        section.addDefaultVisible(asStrips(strips));
        bench.observe({&section, strips[0], strips[1]});
        section.resize(800, 300);
        bench.load();
        QCOMPARE(section.visibleNames(), (QStringList{"HP", "OTG OUT"}));
        emit strips[0]->attributeChanged("HP", "Hide", "1");
        QVERIFY(!strips[0]->isChannelEnabled());
        QCOMPARE(bench.stored("FieldOutput", "Visible").toStringList(), QStringList{"OTG OUT"});
        // The box sends the strip's default name with empty attribute and value. The name goes to
        // the end of the stored list, hence "OTG OUT" before "HP" below.
        emit section.additionBox()->attributeChanged("HP", "", "");
        QVERIFY(strips[0]->isChannelEnabled());
        QCOMPARE(bench.stored("FieldOutput", "Visible").toStringList(), (QStringList{"OTG OUT", "HP"}));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here as well.
DECKHAND_TEST_MAIN(TstFieldOriginSections)
#include "tst_FieldOriginSections.moc"
