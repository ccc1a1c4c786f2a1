// The origin strip column: its vertical layout, its three placeholder strips and their
// registration with the workspace store, which ends when they go.
#include "support/TestMain.h"

#include "app/WorkspaceSubject.h"
#include "sections/FieldOriginS2M1.h"
#include "strips/origin/InputS2M1.h"
#include "strips/origin/InputS2M2.h"
#include "support/StripBench.h"
#include "widgets/controls/ButtonBoxS1M1.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

class TstFieldOriginColumn : public QObject
{
    Q_OBJECT

    static QList<OriginInputStrip*> placeholders(FieldOriginS2M1& section)
    {
        return section.container()->findChildren<OriginInputStrip*>(QString(), Qt::FindDirectChildrenOnly);
    }

private slots:
    void buildsThreePlaceholderStrips()
    {
        StripBench bench;
        bench.bind();
        FieldOriginS2M1 section(nullptr, QString());
        const QList<OriginInputStrip*> strips = placeholders(section);
        QCOMPARE(strips.size(), 3);
        QVERIFY(qobject_cast<InputS2M1*>(strips[0]));
        QVERIFY(qobject_cast<InputS2M1*>(strips[1]));
        QVERIFY(qobject_cast<InputS2M2*>(strips[2]));
        QCOMPARE(strips[2]->objectName(), QStringLiteral("InputS2M2"));
        // Every entry is visible with an empty default name; the second microphone strip
        // has no source buttons.
        QCOMPARE(section.visibleNames(), (QStringList{"", "", ""}));
        QVERIFY(!strips[0]->findChild<QPushButton*>("MicHP")->isHidden());
        QVERIFY(strips[1]->findChild<QPushButton*>("MicHP")->isHidden());
        QVERIFY(section.additionBox()->isHidden());

        // Registered by the section itself: a load reaches them, and with their empty
        // names their keys sit outside any group.
        bench.load();
        QCOMPARE(bench.stored(QString(), "InputS2M1").toBool(), true);
        QCOMPARE(bench.stored(QString(), "InputS2M2").toBool(), true);
        QCOMPARE(bench.stored(QString(), "MIC").toString(), QStringLiteral("Mic1"));
        QCOMPARE(bench.stored(QString(), "GAIN").toInt(), 0);
    }

    void columnStacksTheVisibleStrips_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("emptyHeight");
        // u = width / 100; margin 2u, spacing 1.2u, each truncated.
        QTest::newRow("100 wide") << 100 << 2 + 2 - 1;
        QTest::newRow("333 wide") << 333 << 6 + 6 - 3;
        QTest::newRow("800 wide") << 800 << 16 + 16 - 9;
    }
    void columnStacksTheVisibleStrips()
    {
        QFETCH(int, width);
        QFETCH(int, emptyHeight);
        StripBench bench;
        bench.bind();
        FieldOriginS2M1 section(nullptr, "FieldColumn");
        section.resize(width, 500);
        section.show();
        const QList<OriginInputStrip*> strips = placeholders(section);
        // All three shown: the column width less the band, one spacing apart, a margin
        // above and below.
        const float u = float(width) / 100.0f;
        const int margin = int(2.0f * u);
        const int spacing = int(1.2f * u);
        const int S = width - int(4.0f * u) - margin;
        int y = margin;
        for (OriginInputStrip* strip : strips) {
            QCOMPARE(strip->geometry().topLeft(), QPoint(margin, y));
            // A column narrower than a strip's minimum leaves the strip at its minimum.
            QCOMPARE(strip->width(), std::max(S, strip->minimumWidth()));
            QVERIFY(strip->height() >= strip->minimumHeight());
            y += strip->height() + spacing;
        }
        QCOMPARE(section.container()->height(), margin + y - spacing);

        section.setVisibleList({});
        QCOMPARE(section.container()->height(), emptyHeight);
        for (OriginInputStrip* strip : strips) {
            QVERIFY(strip->isHidden());
            QVERIFY(!strip->isChannelEnabled());
        }
    }

    void columnAtEightHundred()
    {
        // One worked case in plain numbers: u = 8, strips 752 wide; the microphone strips
        // (226 x 60) are 199 high, the line strip (226 x 40) 133.
        StripBench bench;
        bench.bind();
        FieldOriginS2M1 section(nullptr, "FieldColumn");
        section.resize(800, 500);
        section.show();
        const QList<OriginInputStrip*> strips = placeholders(section);
        QCOMPARE(strips.size(), 3);
        QCOMPARE(strips[0]->geometry(), QRect(16, 16, 752, 199));
        QCOMPARE(strips[1]->geometry(), QRect(16, 224, 752, 199));
        QCOMPARE(strips[2]->geometry(), QRect(16, 432, 752, 133));
        QCOMPARE(section.container()->height(), 581);
        QScrollBar* bar = section.findChild<QScrollArea*>()->verticalScrollBar();
        QVERIFY(bar->styleSheet().startsWith("QScrollBar:vertical {   background: rgb(22, 22, 22);   width: 32px;   "
                                             "border-radius: 3.2px;   margin-top: 9.6px;"));
        // 581 in 500: the column scrolls and its handle shows; once everything fits, it
        // turns transparent.
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, 10000);
        QVERIFY(bar->styleSheet().contains("QScrollBar::handle:vertical {   background: rgb(161, 161, 161);"));
        section.resize(800, 700);
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() < 1, 10000);
        QVERIFY(bar->styleSheet().endsWith("QScrollBar::handle:vertical { background: transparent; }"));
    }

    void pageStyleLoadShowsAndEnablesEveryStrip()
    {
        StripBench bench;
        bench.bind();
        FieldOriginS2M1 section(nullptr, QString());
        section.setName("FieldColumn");
        section.setAdditionVisible(false);
        bench.observe({&section});
        section.resize(400, 600);
        bench.load();
        QCOMPARE(bench.stored("FieldColumn", "FieldColumn").toBool(), true);
        for (OriginInputStrip* strip : placeholders(section)) {
            QVERIFY(!strip->isHidden());
            QVERIFY(strip->isChannelEnabled());
        }
    }

    // Run under the address sanitizer as well: without the removal, the second load
    // calls into freed strips.
    void goneStripsAreNotLoaded()
    {
        StripBench bench;
        bench.bind();
        auto section = std::make_unique<FieldOriginS2M1>(nullptr, "FieldColumn");
        // One placeholder goes on its own, the others with the section.
        QCOMPARE(placeholders(*section).size(), 3);
        delete placeholders(*section).at(1);
        bench.load();
        QCOMPARE(bench.stored(QString(), "InputS2M2").toBool(), true);
        section.reset();

        WorkspaceSubject::instance().createWorkspace("Second");
        bench.load("Second");
        QVERIFY(WorkspaceSubject::instance().isBound());
        QVERIFY(!bench.stored(QString(), "InputS2M1").isValid());
        QVERIFY(!bench.stored(QString(), "InputS2M2").isValid());
        QVERIFY(!bench.stored(QString(), "MIC").isValid());

        // A section built afterwards registers its own strips and nothing else.
        FieldOriginS2M1 again(nullptr, QString());
        WorkspaceSubject::instance().createWorkspace("Third");
        bench.load("Third");
        QCOMPARE(bench.stored(QString(), "InputS2M1").toBool(), true);
    }
};

DECKHAND_TEST_MAIN(TstFieldOriginColumn)
#include "tst_FieldOriginColumn.moc"
