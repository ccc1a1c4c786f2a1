// The plain strip sections: layout of the row, hide and add-back with the "Visible"
// list, the first load, and the titles.
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "app/WorkspaceSubject.h"
#include "sections/FieldLoopbackS1M1.h"
#include "sections/FieldOutputS1M1.h"
#include "strips/mixer/LoopbackS1M1.h"
#include "strips/origin/OutputBase.h"
#include "support/StripBench.h"
#include "support/StripFixtures.h"
#include "widgets/controls/ButtonBoxS1M1.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

using Triple = QStringList;
using OutputFixture = PlainFixtureStrip<OutputBase>;

// Checks the plain strip sections from the arithmetic of one strip's width up to a whole page with
// a store. OutputPage builds an output section with three strips, two of them defaults, and
// records what the section reports. Its tests load the bench first and then emit the signals a
// strip or the addition box would send, comparing the visible names, the stored "Visible" list and
// the box's offer after each step. The loopback tests work without a store and cover geometry and
// titles.
class TstFieldSections : public QObject
{
    Q_OBJECT

    struct OutputPage
    {
        // Members are destroyed in reverse order, so the section goes while the bench that
        // observes it still exists. Keep the bench first.
        StripBench bench;
        std::unique_ptr<FieldOutputS1M1> section;
        QList<OutputFixture*> strips;
        TripleRecorder baseReports;

        // The flag decides whether the addition box is available, and with it whether strips can
        // be closed.
        explicit OutputPage(bool hiding)
        {
            bench.bind();
            section = std::make_unique<FieldOutputS1M1>(nullptr, QString());
            section->setName(QStringLiteral("FieldOutput"));
            section->setAdditionSizePercent(90, 25);
            section->setBackgroundVisible(false);
            section->setAdditionVisible(hiding);
            section->setFont(GlobalFont::font());
            // Holds the same pointers as strips, typed as the section's setter takes them; strips
            // keeps the fixture type for the tests.
            QList<OutputBase*> bases;
            for (const QString& label : {QStringLiteral("HP"), QStringLiteral("OTG OUT"), QStringLiteral("LINE")}) {
                auto* strip = new OutputFixture(true);
                strip->setName("Output_" + label);
                strip->setDefaultName(label);
                strips.append(strip);
                bases.append(strip);
            }
            section->setWidgetList(bases);
            // HP and OTG OUT are the defaults. LINE is left out, so a first load has one hidden
            // strip to offer.
            section->addDefaultVisible(bases.mid(0, 2));
            bench.observe({section.get(), strips[0], strips[1], strips[2]});
            QObject::connect(static_cast<FieldSectionBase*>(section.get()), &FieldSectionBase::attributeChanged,
                             &baseReports, &TripleRecorder::in_source_attributeChanged);
            section->resize(1000, 400);
        }
        // The first strip sends the signal whatever the name says. This lets a test pass a name
        // that belongs to no strip and shows that the section goes by the name, not by the sender.
        void hide(const QString& name) { emit strips[0]->attributeChanged(name, "Hide", "1"); }
        void addBack(const QString& name) { emit section->additionBox()->attributeChanged(name, "", ""); }
    };

private slots:
    void loopbackSectionLayout()
    {
        FieldLoopbackS1M1 section(nullptr, QString());
        section.setName("FieldLoopback");
        section.setAdditionVisible(false);
        section.setFont(GlobalFont::font());
        section.resize(1000, 400);
        section.show();
        QCOMPARE(section.titleRect().height(), 21);
        QCOMPARE(section.container()->width(), 10);

        auto* strip = new LoopbackS1M1;
        strip->setName("Loopback_LB12");
        strip->setDefaultName("Loopback 1/2");
        section.setWidgetList({strip});
        section.setVisibleList({"Loopback 1/2"});
        // The width is the strip's minimum scaled to the row: 56 * 366 / 220 = 93.16, cut to 93.
        // With a margin of 7 on both sides the content is 107 wide, far less than the section's
        // 1000.
        QCOMPARE(strip->geometry(), QRect(7, 2, 93, 366));
        QCOMPARE(section.container()->width(), 7 + 93 + 7);
        // The row fits: the scroll bar's handle is transparent.
        QVERIFY(section.findChild<QScrollArea*>()->horizontalScrollBar()->styleSheet().startsWith(
            "QScrollBar::handle:horizontal { background: transparent; }"));
    }

    void stripWidthKeepsTheAspectRatio_data()
    {
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("width");
        QTest::newRow("taller row") << QSize(56, 220) << 366 << 93;
        // Scaling would give 56 * 100 / 220 = 25, which is below the minimum width, so 56 stays.
        QTest::newRow("shorter row keeps the minimum") << QSize(56, 220) << 100 << 56;
        QTest::newRow("exact") << QSize(60, 220) << 440 << 120;
    }
    void stripWidthKeepsTheAspectRatio()
    {
        QFETCH(QSize, minimum);
        QFETCH(int, row);
        QFETCH(int, width);
        QCOMPARE(FieldSectionBase::stripWidth(minimum, row), width);
    }

    void titlesFollowTheLanguage()
    {
        FieldLoopbackS1M1 section(nullptr, "FieldLoopback");
        QCOMPARE(section.title(), QString());
        section.appSettingChanged(QString(), "Language", "Chinese");
        QCOMPARE(section.title(), QStringLiteral("内录"));
        section.appSettingChanged(QString(), "Language", "English");
        QCOMPARE(section.title(), QStringLiteral("Loopback"));
        // Neither announcement may alter the title: German has no text here, and the second one
        // carries a language name under another key. Unlike the Mobile origin row, this section
        // keeps its last title when the language is unknown.
        section.appSettingChanged(QString(), "Language", "German");
        section.appSettingChanged(QString(), "ScaleFactor", "Chinese");
        QCOMPARE(section.title(), QStringLiteral("Loopback"));
    }

    void firstLoadShowsTheDefaults()
    {
        OutputPage page(true);
        page.bench.load();
        QCOMPARE(page.bench.stored("FieldOutput", "FieldOutput").toBool(), true);
        QCOMPARE(page.bench.stored("FieldOutput", "Visible").toStringList(), (QStringList{"HP", "OTG OUT"}));
        QCOMPARE(page.section->visibleNames(), (QStringList{"HP", "OTG OUT"}));
        QCOMPARE(page.section->additionBox()->offeredCount(), 1);
        QVERIFY(!page.strips[2]->isChannelEnabled());
        QVERIFY(page.strips[0]->isClosable());
    }

    void hideAndAddBack()
    {
        OutputPage page(true);
        page.bench.load();
        // Taken while HP is showing, to prove later that adding HP back moves its neighbour to the
        // same place again.
        const int secondX = page.strips[1]->x();
        page.hide("HP");
        QCOMPARE(page.baseReports.triples(), (QList<Triple>{{"HP", "Visible", "0"}}));
        QVERIFY(page.strips[0]->isHidden());
        QVERIFY(!page.strips[0]->isChannelEnabled());
        QCOMPARE(page.bench.stored("FieldOutput", "Visible").toStringList(), (QStringList{"OTG OUT"}));
        QCOMPARE(page.section->additionBox()->offeredCount(), 2);
        page.addBack("HP");
        // The two orders differ on purpose: the stored list appends the returning name, while the
        // row keeps the order of the widget list.
        QCOMPARE(page.bench.stored("FieldOutput", "Visible").toStringList(), (QStringList{"OTG OUT", "HP"}));
        QCOMPARE(page.section->visibleNames(), (QStringList{"HP", "OTG OUT"}));
        QCOMPARE(page.strips[1]->x(), secondX);
        QVERIFY(page.strips[0]->isChannelEnabled());
        // A hide naming no strip changes nothing.
        page.baseReports.clear();
        page.hide("Nobody");
        QVERIFY(page.baseReports.triples().isEmpty());
        QCOMPARE(page.section->visibleNames(), (QStringList{"HP", "OTG OUT"}));
    }

    void withoutHidingEveryStripShowsAndNoneIsClosable()
    {
        OutputPage page(false);
        // The marker is already there but no "Visible" list is, and LINE is not a default; it must
        // show all the same because hiding is off.
        page.bench.preset("FieldOutput", "FieldOutput", true);
        page.bench.load();
        QCOMPARE(page.section->visibleNames(), (QStringList{"HP", "OTG OUT", "LINE"}));
        QVERIFY(!page.strips[0]->isClosable());
        QVERIFY(page.section->additionBox()->isHidden());
        // Every strip visible: the box offers nothing and lies beyond the content.
        QVERIFY(page.section->additionBox()->x() >= page.section->container()->width());
    }

    void everyStripHiddenUntilTheFirstLoad()
    {
        OutputPage page(true);
        QCOMPARE(page.section->visibleNames(), QStringList());
        // Hidden strips are not offered before a load: three are hidden here and the count is
        // still 0.
        QCOMPARE(page.section->additionBox()->offeredCount(), 0);
        // A section no store has registered keeps its list nowhere and does not fail.
        FieldOutputS1M1 loose(nullptr, "FieldOutput");
        auto* strip = new OutputFixture(true);
        strip->setDefaultName("HP");
        loose.setAdditionVisible(true);
        loose.setWidgetList({strip});
        loose.setVisibleList({"HP"});
        // The hide must still take effect on screen although there is no store to write the
        // shortened list to.
        emit strip->attributeChanged("HP", "Hide", "1");
        QCOMPARE(loose.visibleNames(), QStringList());
    }

    void resizeRequestRelaysOut()
    {
        OutputPage page(true);
        page.bench.load();
        page.strips[0]->setMinimumSize(112, 220);
        // This request carries the strip's full name, "Output_HP", whereas a hide carries the
        // default name, "HP".
        emit page.strips[0]->attributeChanged("Output_HP", "Resize", "1");
        QCOMPARE(page.section->visibleNames(), (QStringList{"HP", "OTG OUT"}));
        // Computed from the strip's actual height, so the check holds for whatever row height the
        // section gives. A row of 366, for example, would make it 112 * 366 / 220 = 186 wide.
        QCOMPARE(page.strips[0]->width(), FieldSectionBase::stripWidth(QSize(112, 220), page.strips[0]->height()));
    }
};

DECKHAND_TEST_MAIN(TstFieldSections)
#include "tst_FieldSections.moc"
