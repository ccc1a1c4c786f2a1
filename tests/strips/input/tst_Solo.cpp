// Solo-in-place across an input section: the strips' Solo base on stand-in strips, the
// section's count, its stored "SoloState", and hiding.
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "sections/FieldInputS1M1.h"
#include "support/StripBench.h"
#include "support/StripFixtures.h"
#include "widgets/controls/ButtonBoxS1M1.h"

#include <memory>

using Triple = QStringList;

class TstSolo : public QObject
{
    Q_OBJECT

    struct Page
    {
        // Declared first and so destroyed last: the section is registered with the bench and has
        // to go before it.
        StripBench bench;
        std::unique_ptr<FieldInputS1M1> section;
        // Plain pointers in the order of the names; Page deletes nothing through them. An index in
        // operator[] or mutes() is the position in the constructor's list.
        QList<SoloFixtureStrip*> strips;

        // A section named "FieldInput" holding strips of these names, loaded from a new
        // workspace (or one preset by the caller before load()).
        explicit Page(const QStringList& names, bool hiding = false, const QString& stereo = QString())
        {
            bench.bind();
            section = std::make_unique<FieldInputS1M1>(nullptr, QString());
            section->setName(QStringLiteral("FieldInput"));
            section->setAdditionSizePercent(90, 25);
            section->setBackgroundVisible(false);
            section->setAdditionVisible(hiding);
            section->setFont(GlobalFont::font());
            QList<InputBase*> bases;
            for (const QString& name : names) {
                // At most the strip whose name equals stereo is built as a stereo one. The default
                // stereo is a null string, which equals no non-empty name.
                auto* strip = new SoloFixtureStrip(name, name == stereo);
                strips.append(strip);
                bases.append(strip);
            }
            section->setWidgetList(bases);
            section->addDefaultVisible(bases);
            QList<WorkspaceObserver*> observers{section.get()};
            for (SoloFixtureStrip* strip : strips)
                observers.append(strip);
            // The constructor stops at registering the observers. Loading is left to the test, so
            // that preset() calls can still come before it.
            bench.observe(observers);
            // Only the section is handed over here, so bench.triples() is compared with the
            // section's reports. Tests that check a strip's own reports attach a TripleRecorder to
            // it.
            bench.record(section.get());
        }
        SoloFixtureStrip* operator[](int i) const { return strips.at(i); }
        int count() const { return section->soloCount(); }
        QList<bool> mutes() const
        {
            QList<bool> list;
            for (SoloFixtureStrip* strip : strips)
                list.append(strip->isMute());
            return list;
        }
    };

private slots:
    void soloPressedOnAMutedStrip()
    {
        Page page({"A", "B", "C"});
        page.bench.load();
        SoloFixtureStrip* a = page[0];
        a->clickMute();
        QVERIFY(a->savedMute());
        // Drops what loading and the mute click emitted, so that the comparison below sees the
        // solo click alone.
        page.bench.clearTriples();

        a->clickSolo();
        QCOMPARE(page.count(), 1);
        // A is audible although its own mute is on, because solo overrides it; B and C are muted
        // although theirs are off. The saved mute of A stays true underneath, and that is what the
        // second click brings back.
        QCOMPARE(page.mutes(), (QList<bool>{false, true, true}));
        QVERIFY(a->savedMute());
        QCOMPARE(page.bench.stored("FieldInput", "SoloState").toInt(), 1);
        QCOMPARE(page.bench.stored("A", "SOLO").toBool(), true);
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Input_All", "Save_SoloState", "1"}}));

        // Withdrawn: every strip gets its own mute back.
        a->clickSolo();
        QCOMPARE(page.count(), 0);
        QCOMPARE(page.mutes(), (QList<bool>{true, false, false}));
        QCOMPARE(page.bench.stored("FieldInput", "SoloState").toInt(), 0);
    }

    void stripsAlreadyRightEmitNothing()
    {
        Page page({"A", "B"});
        page.bench.load();
        SoloFixtureStrip* a = page[0];
        SoloFixtureStrip* b = page[1];
        b->clickMute(); // the user's own mute, which solo mode keeps
        // B is muted by the user already, so entering solo mode wants it muted and leaving it
        // restores the same value. Neither step changes anything, and the counter must stand
        // still.
        const int before = b->muteEmissions;
        a->clickSolo();
        a->clickSolo();
        QCOMPARE(b->muteEmissions, before);
        QVERIFY(b->isMute());
    }

    void userChangesInSoloMode()
    {
        Page page({"A", "B", "C"});
        page.bench.load();
        SoloFixtureStrip* a = page[0];
        SoloFixtureStrip* b = page[1];
        a->clickSolo();
        QVERIFY(b->isMute());

        // Unmuting a strip that solo muted solos it.
        b->clickMute();
        // The click clears the saved mute as well as adding the solo, so the count goes from 1 to
        // 2 with A still soloed.
        QVERIFY(!b->savedMute());
        QVERIFY(b->isSolo());
        QCOMPARE(page.count(), 2);

        // Muting a soloed strip withdraws its solo.
        a->clickMute();
        QVERIFY(a->savedMute());
        QVERIFY(!a->isSolo());
        QCOMPARE(page.count(), 1);
        // A is muted by its own saved mute, B plays as the last soloed strip, and C is muted by
        // solo mode alone.
        QCOMPARE(page.mutes(), (QList<bool>{true, false, true}));

        // Muting the last soloed strip takes the count from 1 to 0. A and B then show the mutes
        // the user set on them, while C, which was never clicked, opens again.
        b->clickMute();
        QCOMPARE(page.count(), 0);
        QCOMPARE(page.mutes(), (QList<bool>{true, true, false}));
    }

    void deviceMuteFollowingSoloIsNotStored()
    {
        Page page({"A", "B"});
        page.bench.load();
        page[0]->clickSolo();
        QVERIFY(page[1]->isMute());
        QCOMPARE(page.bench.stored("B", "MUTE").toBool(), false);
        // The device confirms a mute that came from solo mode. Storing it as the user's own would
        // leave B muted after the solo is withdrawn.
        page[1]->deviceMute(true);
        QCOMPARE(page.bench.stored("B", "MUTE").toBool(), false);
        QVERIFY(!page[1]->savedMute());
    }

    void loadingInSoloModeKeepsTheSavedMute()
    {
        Page page({"A", "B"});
        // The key that repeats the object's name is stored as true by a first load, as
        // firstLoadOfTheSection checks. Presetting it presents a workspace that has been used
        // before.
        page.bench.preset("FieldInput", "FieldInput", true);
        page.bench.preset("FieldInput", "SoloState", 1);
        page.bench.preset("FieldInput", "Visible", QStringList{"A", "B"});
        page.bench.preset("A", "A", true);
        page.bench.preset("A", "SOLO", true);
        page.bench.preset("B", "B", true);
        page.bench.preset("B", "MUTE", false);
        page.bench.load();
        QCOMPARE(page.count(), 1);
        QCOMPARE(page.mutes(), (QList<bool>{false, true}));
        // B is muted on loading because the count is 1, but its stored MUTE of false must survive,
        // or withdrawing the solo below could not open it.
        QVERIFY(!page[1]->savedMute());
        page[0]->clickSolo();
        QCOMPARE(page.mutes(), (QList<bool>{false, false}));
    }

    void linkingWithBothSidesSoloedLowersTheCountByTwo()
    {
        Page page({"S", "B"}, false, "S");
        page.bench.preset("S", "S", true);
        page.bench.preset("S", "Link", false);
        page.bench.load();
        SoloFixtureStrip* s = page[0];
        QVERIFY(!s->isLinked());
        s->clickSoloLeft();
        s->clickSoloRight();
        QCOMPARE(page.count(), 2);
        page.bench.clearTriples();
        TripleRecorder reports;
        reports.listen(s);
        s->setLinked(true);
        QCOMPARE(page.count(), 0);
        // One report for each side, which matches the count falling from 2 to 0. The side flags
        // themselves stay set, so the strip still remembers both solos while linked.
        QCOMPARE(reports.triples().count(Triple{"S", "Solo", "0"}), 2);
        QVERIFY(s->isSoloLeft() && s->isSoloRight());
    }

    void hidingTheOnlySoloedStripEndsSoloMode()
    {
        Page page({"A", "B"}, true);
        page.bench.load();
        page[0]->clickSolo();
        QVERIFY(page[1]->isMute());
        // Emits the strip's signal directly in place of a user hiding it. The strip keeps its solo
        // flag and merely stops counting, which is why showing it again can restore solo mode.
        emit page[0]->attributeChanged("A", "Hide", "1");
        QCOMPARE(page.count(), 0);
        QVERIFY(!page[1]->isMute());
        QVERIFY(page[0]->isSolo());
        // Shown again, it counts again.
        emit page.section->additionBox()->attributeChanged("A", "", "");
        QCOMPARE(page.count(), 1);
        QVERIFY(page[1]->isMute());
    }

    void enablingReportsTheSoloOnlyOnAChange()
    {
        Page page({"A", "B"});
        page.bench.load();
        SoloFixtureStrip* a = page[0];
        a->setSaveNotify(true);
        a->clickSolo();
        TripleRecorder reports;
        reports.listen(a);
        a->setChannelEnabled(true);
        QCOMPARE(reports.triples(), (QList<Triple>{{"A", "Save_Enable", "1"}}));
        reports.clear();
        // The list comparison also fixes the order: the solo is withdrawn first, then the enable
        // state is reported, then the mute. The solo flag stays set, so enabling again can report
        // it as 1.
        a->setChannelEnabled(false);
        QCOMPARE(reports.triples(),
                 (QList<Triple>{{"A", "Solo", "0"}, {"A", "Save_Enable", "0"}, {"A", "MUTE", "1"}}));
        QVERIFY(a->isSolo());
        reports.clear();
        a->setChannelEnabled(true);
        QCOMPARE(reports.triples(),
                 (QList<Triple>{{"A", "Solo", "1"}, {"A", "Save_Enable", "1"}, {"A", "MUTE", "0"}}));
    }

    void pushWaitsForSending()
    {
        SoloFixtureStrip strip("A", true);
        TripleRecorder reports;
        reports.listen(&strip);
        strip.setEnableFlag(true);
        strip.pushStateToDevice();
        QVERIFY(reports.triples().isEmpty());
        strip.setSendEnabled(true);
        strip.pushStateToDevice();
        // The recorder has listened since before the first push, so the total of 3 also rules out
        // extra reports from setSendEnabled() itself.
        QCOMPARE(reports.triples().size(), 3);
    }

    void firstLoadOfTheSection()
    {
        Page page({"A", "B", "C"});
        page.section->addDefaultVisible({}); // nothing more
        page.bench.load();
        QCOMPARE(page.bench.stored("FieldInput", "FieldInput").toBool(), true);
        QCOMPARE(page.bench.stored("FieldInput", "SoloState").toInt(), 0);
        QCOMPARE(page.bench.stored("FieldInput", "Visible").toStringList(), (QStringList{"A", "B", "C"}));
        // The count is announced on loading even when it is 0.
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Input_All", "Save_SoloState", "0"}}));
    }

    void withoutHidingEveryStripShows()
    {
        Page page({"A", "B", "C"});
        page.bench.preset("FieldInput", "FieldInput", true);
        page.bench.preset("FieldInput", "Visible", QStringList{"B"});
        page.bench.load();
        QCOMPARE(page.section->visibleNames(), (QStringList{"A", "B", "C"}));
        // QVariant converts a string list with exactly one entry to that string, so this holds for
        // a stored list as well as a plain string. The stored choice must not be overwritten by
        // the full list shown.
        QCOMPARE(page.bench.stored("FieldInput", "Visible").toString(), QStringLiteral("B"));
    }

    // A workspace whose count disagrees with the strips' SOLO: releasing a solo at count
    // 0 must not put the section into solo mode with nothing soloed.
    void countNeverGoesBelowZero()
    {
        Page page({"A", "B"});
        page.bench.preset("FieldInput", "FieldInput", true);
        page.bench.preset("FieldInput", "SoloState", 0);
        page.bench.preset("A", "A", true);
        page.bench.preset("A", "SOLO", true);
        page.bench.load();
        QCOMPARE(page.count(), 0);
        // A was loaded as soloed, so this click withdraws a solo the count never included. Plain
        // subtraction would give -1.
        page[0]->clickSolo();
        QCOMPARE(page.count(), 0);
        QCOMPARE(page.mutes(), (QList<bool>{false, false}));
        QCOMPARE(page.bench.stored("FieldInput", "SoloState").toInt(), 0);
    }

    void storedNegativeCountLoadsAsZero()
    {
        Page page({"A", "B"});
        page.bench.preset("FieldInput", "FieldInput", true);
        page.bench.preset("FieldInput", "SoloState", -3);
        page.bench.load();
        QCOMPARE(page.count(), 0);
        QCOMPARE(page.bench.triples(), (QList<Triple>{{"Input_All", "Save_SoloState", "0"}}));
        page[0]->clickSolo();
        // Counting on from the stored -3 would give -2 here; starting from 0 gives 1, and B is
        // muted as usual.
        QCOMPARE(page.count(), 1);
        QCOMPARE(page.mutes(), (QList<bool>{false, true}));
    }

    // A strip no section has bound: no solo mode, no crash.
    void unboundStripHasNoSoloMode()
    {
        SoloFixtureStrip strip("A");
        strip.clickSolo();
        QVERIFY(strip.isSolo());
        QVERIFY(!strip.isMute());
        strip.clickMute();
        QVERIFY(strip.isMute());
        QVERIFY(strip.savedMute());
        // Recomputing the mute without a section must fall back on the strip's own mute and leave
        // it on.
        strip.soloModeChanged();
        QVERIFY(strip.isMute());
    }
};

// The moc include after this is needed because a class with Q_OBJECT is defined in a source file,
// not in a header.
DECKHAND_TEST_MAIN(TstSolo)
#include "tst_Solo.moc"
