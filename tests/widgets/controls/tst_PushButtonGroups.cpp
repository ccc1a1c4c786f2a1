/*
 * Checks the toggle group widgets, whose buttons switch on and off independently of one another. A
 * table of type-erased operations lets one test body run over many group classes: a data row names
 * the class, the test creates it, drives it by setter or mouse, and compares sheets, states and
 * signals. Some groups show one picture for the combination of their buttons, others give each
 * button its own face. Clicks come in two kinds: plain buttons switch at the release, while
 * reporting buttons first wait to tell a single click from a double one.
 */
#include "support/StyleChangeCounter.h"
#include "support/TestMain.h"

#include "widgets/controls/PushButtonGroupS1M1.h"
#include "widgets/controls/PushButtonGroupS1M10.h"
#include "widgets/controls/PushButtonGroupS1M11.h"
#include "widgets/controls/PushButtonGroupS1M12.h"
#include "widgets/controls/PushButtonGroupS1M13.h"
#include "widgets/controls/PushButtonGroupS1M15.h"
#include "widgets/controls/PushButtonGroupS1M2.h"
#include "widgets/controls/PushButtonGroupS1M3.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/controls/PushButtonGroupS1M5.h"
#include "widgets/controls/PushButtonGroupS1M7.h"
#include "widgets/controls/PushButtonGroupS1M8.h"

#include <QFrame>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

// The operations every toggle group offers, reached without knowing its class.
struct Group
{
    // Returns a new widget without a parent, so the caller owns it; the tests put it straight into
    // a unique_ptr.
    std::function<QWidget*()> make;
    // Takes the button name, the state text and whether to report the change through stateChanged.
    std::function<void(QWidget*, const QString&, const QString&, bool)> set;
    // Gives the state of the named button as text, "0" or "1".
    std::function<QString(QWidget*, const QString&)> get;
};

// Builds the three operations for one class. The casts are static and unchecked, so set and get
// may only be given a widget that came from make of the same Group.
template <typename T>
Group group()
{
    return {[] { return new T; },
            [](QWidget* w, const QString& b, const QString& s, bool e) { static_cast<T*>(w)->setButtonState(b, s, e); },
            [](QWidget* w, const QString& b) { return static_cast<T*>(w)->getButtonState(b); }};
}

// The table is built on the first call and kept for later ones. Its keys equal the object names of
// the widgets, which initialState relies on when it compares the two.
const QHash<QString, Group>& groups()
{
    // Looking up a key in a const QHash never inserts. An unknown name would give a Group with
    // empty functions, and calling one of those throws, so the names in the data rows must match
    // these keys.
    static const QHash<QString, Group> all = {
        {"PushButtonGroupS1M1", group<PushButtonGroupS1M1>()},
        {"PushButtonGroupS1M2", group<PushButtonGroupS1M2>()},
        {"PushButtonGroupS1M3", group<PushButtonGroupS1M3>()},
        {"PushButtonGroupS1M4", group<PushButtonGroupS1M4>()},
        {"PushButtonGroupS1M5", group<PushButtonGroupS1M5>()},
        {"PushButtonGroupS1M7", group<PushButtonGroupS1M7>()},
        {"PushButtonGroupS1M8", group<PushButtonGroupS1M8>()},
        {"PushButtonGroupS1M10", group<PushButtonGroupS1M10>()},
        {"PushButtonGroupS1M11", group<PushButtonGroupS1M11>()},
        {"PushButtonGroupS1M12", group<PushButtonGroupS1M12>()},
        {"PushButtonGroupS1M13", group<PushButtonGroupS1M13>()},
        {"PushButtonGroupS1M15", group<PushButtonGroupS1M15>()},
    };
    return all;
}

// The first arg call fills %1 and the second %2, so frameSheet(4, 1) names PBG4_1.png.
QString frameSheet(int set, int picture)
{
    return QStringLiteral("QFrame { image: url(:/Image/PushButtonGroup/PBG%1_%2.png); }").arg(set).arg(picture);
}

// S1M13 and S1M15 share this one numbered set. S1M13 uses 0 to 6 for its buttons when off and
// S1M15 uses 7 to 10; in the cases tested here, the face for on is the one for off plus 11.
QString faceSheet(int picture)
{
    return QStringLiteral("QPushButton { image: url(:/Image/PushButtonGroup/PBG17_%1.png); border: none; }")
        .arg(picture);
}

// The result is null if there is no such child, and the callers use it unchecked.
QFrame* frameOf(QWidget* w)
{
    return w->findChild<QFrame*>(QStringLiteral("frame"));
}

// The object name is "PushButton" followed by the name used in setButtonState, so "EQ" finds
// PushButtonEQ. An unknown name gives null, which initialState checks for before it uses the
// button.
QPushButton* buttonOf(QWidget* w, const QString& name)
{
    return w->findChild<QPushButton*>(QStringLiteral("PushButton") + name);
}


} // namespace

// Records both reports of a group in the order they arrive, as the strips receive them.
class Recorder : public QObject
{
    Q_OBJECT

public:
    // Each entry is the button and the value with a space between them, such as "EQ
    // LeftButtonSingle" or "EQ 1".
    QStringList log;

public slots:
    // Both signals end in this one slot, which keeps their order relative to each other. Two
    // separate signal spies could not show which report came first.
    void in_group_report(QString button, QString value) { log.append(button + QLatin1Char(' ') + value); }
};

// Each slot with the ending _data fills the table for the slot of the same name, which then runs
// once per row.
class TstPushButtonGroups : public QObject
{
    Q_OBJECT

private slots:
    void initialState_data()
    {
        QTest::addColumn<QString>("member");
        // The order matters: for groups with a face per button it gives the number of each face.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("set"); // 0 for the groups with one face per button
        QTest::addColumn<QSize>("defaultSize");
        // Where a shared picture is used, the minimum is the default size divided by 20 or by 10,
        // so both have the same proportions: 120 x 140 becomes 6 x 7, and 120 x 70 becomes 12 x 7.
        QTest::addColumn<QSize>("minimumSize");
        QTest::newRow("S1M1") << "PushButtonGroupS1M1" << QStringList{"48V", "AUTO", "DUCKING"} << 7 << QSize(120, 140)
                              << QSize(6, 7);
        QTest::newRow("S1M2") << "PushButtonGroupS1M2" << QStringList{"SOLO", "MUTE"} << 4 << QSize(120, 100)
                              << QSize(6, 5);
        QTest::newRow("S1M3") << "PushButtonGroupS1M3" << QStringList{"ANTI", "SOLO", "MUTE"} << 9 << QSize(120, 140)
                              << QSize(6, 7);
        QTest::newRow("S1M4") << "PushButtonGroupS1M4" << QStringList{"MUTE"} << 1 << QSize(120, 70) << QSize(12, 7);
        QTest::newRow("S1M5") << "PushButtonGroupS1M5" << QStringList{"48V", "AUTO"} << 12 << QSize(120, 100)
                              << QSize(6, 5);
        QTest::newRow("S1M7") << "PushButtonGroupS1M7" << QStringList{"ANTI", "SOLO", "MUTE"} << 10 << QSize(80, 140)
                              << QSize(4, 7);
        QTest::newRow("S1M8") << "PushButtonGroupS1M8" << QStringList{"MUTE"} << 11 << QSize(80, 70) << QSize(8, 7);
        QTest::newRow("S1M10") << "PushButtonGroupS1M10" << QStringList{"EQ"} << 14 << QSize(120, 50) << QSize(12, 5);
        QTest::newRow("S1M11") << "PushButtonGroupS1M11" << QStringList{"48V", "AUTO", "EQ", "DUCKING"} << 15
                               << QSize(120, 200) << QSize(6, 10);
        QTest::newRow("S1M12") << "PushButtonGroupS1M12" << QStringList{"48V", "AUTO", "EQ"} << 16 << QSize(120, 160)
                               << QSize(6, 8);
        QTest::newRow("S1M13") << "PushButtonGroupS1M13"
                               << QStringList{"INST", "48V", "NC", "EQ", "COMP", "EXP", "DUCKING"} << 0
                               << QSize(80, 200) << QSize(0, 0);
        QTest::newRow("S1M15") << "PushButtonGroupS1M15" << QStringList{"ANTI", "AUTO", "SOLO", "MUTE"} << 0
                               << QSize(100, 88) << QSize(0, 0);
    }

    void initialState()
    {
        QFETCH(QString, member);
        QFETCH(QStringList, names);
        QFETCH(int, set);
        QFETCH(QSize, defaultSize);
        QFETCH(QSize, minimumSize);
        const Group& g = groups()[member];
        std::unique_ptr<QWidget> w(g.make());
        QCOMPARE(w->objectName(), member);
        QCOMPARE(w->size(), defaultSize);
        QCOMPARE(w->minimumSize(), minimumSize);
        // Comparing the count as well as the names means that a button missing from the row makes
        // the test fail.
        QCOMPARE(w->findChildren<QPushButton*>().size(), names.size());
        if (set)
            QCOMPARE(frameOf(w.get())->styleSheet(), frameSheet(set, 0));
        // The off faces of S1M15 follow the seven of S1M13 in the shared set, so its first button,
        // ANTI, starts at 7 and its last, MUTE, at 10.
        const int firstOffFace = member.endsWith("S1M15") ? 7 : 0;
        for (int i = 0; i < names.size(); ++i) {
            QPushButton* b = buttonOf(w.get(), names[i]);
            QVERIFY2(b, qPrintable(names[i]));
            QVERIFY(b->isCheckable());
            QVERIFY(!b->isChecked());
            QVERIFY(b->text().isEmpty());
            // With this attribute a layout places the widget by its full rectangle and not by the
            // smaller one a platform style may report, as on macOS.
            QVERIFY(b->testAttribute(Qt::WA_LayoutUsesWidgetRect));
            // With a shared picture the button's own sheet sets just the text colour, as the image
            // belongs to the frame. Without one the sheet carries the button's face.
            QCOMPARE(b->styleSheet(),
                     set ? QStringLiteral("QPushButton { color: rgb(161, 161, 161); }") : faceSheet(firstOffFace + i));
            QCOMPARE(g.get(w.get(), names[i]), QStringLiteral("0"));
        }
        // Asking for a name the group does not have is harmless and reads as off.
        QCOMPARE(g.get(w.get(), QStringLiteral("NOSUCH")), QStringLiteral("0"));
    }

    // Every mask value of every group shows its picture from the group's binding table.
    void pictureForEveryMask_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("set");
        // The index into the list is the mask in which bit i stands for names[i], so a group with
        // n buttons needs 2 to the power n entries. For S1M1, mask 3 is 48V with AUTO and shows
        // picture 4, while mask 4 is DUCKING alone and shows picture 3.
        QTest::addColumn<QList<int>>("pictures");
        QTest::newRow("S1M1") << "PushButtonGroupS1M1" << QStringList{"48V", "AUTO", "DUCKING"} << 7
                              << QList<int>{0, 1, 2, 4, 3, 7, 5, 6};
        QTest::newRow("S1M2") << "PushButtonGroupS1M2" << QStringList{"SOLO", "MUTE"} << 4 << QList<int>{0, 2, 3, 1};
        QTest::newRow("S1M3") << "PushButtonGroupS1M3" << QStringList{"ANTI", "SOLO", "MUTE"} << 9
                              << QList<int>{0, 1, 2, 4, 3, 6, 7, 5};
        QTest::newRow("S1M4") << "PushButtonGroupS1M4" << QStringList{"MUTE"} << 1 << QList<int>{0, 1};
        QTest::newRow("S1M5") << "PushButtonGroupS1M5" << QStringList{"48V", "AUTO"} << 12 << QList<int>{0, 2, 1, 3};
        QTest::newRow("S1M7") << "PushButtonGroupS1M7" << QStringList{"ANTI", "SOLO", "MUTE"} << 10
                              << QList<int>{0, 1, 2, 4, 3, 6, 7, 5};
        QTest::newRow("S1M8") << "PushButtonGroupS1M8" << QStringList{"MUTE"} << 11 << QList<int>{0, 1};
        QTest::newRow("S1M10") << "PushButtonGroupS1M10" << QStringList{"EQ"} << 14 << QList<int>{0, 1};
        QTest::newRow("S1M11") << "PushButtonGroupS1M11" << QStringList{"48V", "AUTO", "EQ", "DUCKING"} << 15
                               << QList<int>{0, 1, 9, 2, 13, 8, 10, 3, 15, 6, 12, 5, 14, 7, 11, 4};
        QTest::newRow("S1M12") << "PushButtonGroupS1M12" << QStringList{"48V", "AUTO", "EQ"} << 16
                               << QList<int>{0, 1, 5, 2, 7, 4, 6, 3};
    }

    void pictureForEveryMask()
    {
        QFETCH(QString, member);
        QFETCH(QStringList, names);
        QFETCH(int, set);
        QFETCH(QList<int>, pictures);
        const Group& g = groups()[member];
        std::unique_ptr<QWidget> w(g.make());
        // The signal is given as text because the widget is known here only as a QWidget, which
        // has no stateChanged member to point to.
        QSignalSpy spy(w.get(), SIGNAL(stateChanged(QString, QString)));
        // The button bits are set one by one. From mask 3 to 4 with three buttons, the first is
        // cleared, then the second, and then the third is set, so the group passes through masks 2
        // and 0 before its picture is compared.
        for (int mask = 0; mask < pictures.size(); ++mask) {
            // Walk there from the previous mask so that clearing bits is exercised too.
            for (int bit = 0; bit < names.size(); ++bit)
                g.set(w.get(), names[bit], (mask >> bit) & 1 ? "1" : "0", false);
            QCOMPARE(frameOf(w.get())->styleSheet(), frameSheet(set, pictures[mask]));
            for (int bit = 0; bit < names.size(); ++bit) {
                const bool on = (mask >> bit) & 1;
                QCOMPARE(g.get(w.get(), names[bit]), on ? QStringLiteral("1") : QStringLiteral("0"));
                // The checked flag of the button has to follow the stored state, also when the
                // state comes from the setter and not from a click.
                QCOMPARE(buttonOf(w.get(), names[bit])->isChecked(), on);
                QCOMPARE(buttonOf(w.get(), names[bit])->styleSheet(),
                         on ? QStringLiteral("QPushButton { color: rgb(222, 222, 222); }")
                            : QStringLiteral("QPushButton { color: rgb(161, 161, 161); }"));
            }
        }
        // No call above asked for a report, so the whole walk must have been silent.
        QCOMPARE(spy.size(), 0);
    }

    // These few pictures are written out by name of the buttons and not by mask. They agree with
    // the table above: 48V with DUCKING in S1M11 is mask 1 + 8 = 9, whose entry is picture 6.
    void documentedPictures_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("on");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("S1M2 SOLO+MUTE") << "PushButtonGroupS1M2" << QStringList{"SOLO", "MUTE"} << frameSheet(4, 1);
        QTest::newRow("S1M11 48V+DUCKING")
            << "PushButtonGroupS1M11" << QStringList{"48V", "DUCKING"} << frameSheet(15, 6);
        QTest::newRow("S1M11 all") << "PushButtonGroupS1M11" << QStringList{"48V", "AUTO", "EQ", "DUCKING"}
                                   << frameSheet(15, 4);
    }

    void documentedPictures()
    {
        QFETCH(QString, member);
        QFETCH(QStringList, on);
        QFETCH(QString, sheet);
        const Group& g = groups()[member];
        std::unique_ptr<QWidget> w(g.make());
        // The buttons go on one after another from the all-off state, so the last call has to show
        // the picture for the whole combination.
        for (const QString& name : on)
            g.set(w.get(), name, "1", false);
        QCOMPARE(frameOf(w.get())->styleSheet(), sheet);
    }

    // In these groups a change restyles the button it concerns and leaves its neighbours alone, so
    // the test looks at both.
    void faceGroupsSwapOneFace()
    {
        PushButtonGroupS1M13 m13;
        QSignalSpy spy(&m13, &PushButtonGroupS1M13::stateChanged);
        m13.setButtonState("EQ", "1", false);
        // EQ is the fourth button of S1M13: its face is 3 when off and 3 + 11 = 14 when on.
        QCOMPARE(buttonOf(&m13, "EQ")->styleSheet(), faceSheet(14));
        QCOMPARE(buttonOf(&m13, "NC")->styleSheet(), faceSheet(2));
        QCOMPARE(buttonOf(&m13, "DUCKING")->styleSheet(), faceSheet(6));
        QCOMPARE(m13.getButtonState("EQ"), "1");
        QCOMPARE(spy.size(), 0);
        // One call switches on and the other off, and both ask for a report, which makes two.
        m13.setButtonState("DUCKING", "1", true)->setButtonState("EQ", "0", true);
        QCOMPARE(buttonOf(&m13, "DUCKING")->styleSheet(), faceSheet(17));
        QCOMPARE(buttonOf(&m13, "EQ")->styleSheet(), faceSheet(3));
        QCOMPARE(spy.size(), 2);

        PushButtonGroupS1M15 m15;
        // The calls are chained in a different order from the buttons, since the face depends on
        // the name and not on the order of calls.
        m15.setButtonState("MUTE", "1", false)->setButtonState("ANTI", "1", false);
        QCOMPARE(buttonOf(&m15, "MUTE")->styleSheet(), faceSheet(21));
        QCOMPARE(buttonOf(&m15, "ANTI")->styleSheet(), faceSheet(18));
        QCOMPARE(buttonOf(&m15, "SOLO")->styleSheet(), faceSheet(9));
        QTest::mouseClick(buttonOf(&m15, "SOLO"), Qt::LeftButton); // no reporting buttons: switches at once
        // The click changes the face of SOLO from 9 to 20, the same step of 11 as with the setter.
        QCOMPARE(buttonOf(&m15, "SOLO")->styleSheet(), faceSheet(20));
        QCOMPARE(m15.getButtonState("SOLO"), "1");
    }

    // A state set again (as devices report it again and again) leaves the pictures alone; a
    // changed state applies them.
    void pictureAppliedOnlyWhenTheStateChanges_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("button");
        // This button stays off throughout; setting it to off again must not restyle anything
        // either.
        QTest::addColumn<QString>("other");
        QTest::newRow("mask picture S1M11") << "PushButtonGroupS1M11" << "EQ"
                                            << "48V";
        QTest::newRow("mask picture S1M2") << "PushButtonGroupS1M2" << "MUTE"
                                           << "SOLO";
        QTest::newRow("faces S1M13") << "PushButtonGroupS1M13" << "EQ"
                                     << "NC";
    }

    void pictureAppliedOnlyWhenTheStateChanges()
    {
        QFETCH(QString, member);
        QFETCH(QString, button);
        QFETCH(QString, other);
        const Group& g = groups()[member];
        std::unique_ptr<QWidget> w(g.make());
        // Showing polishes the widgets, after which Qt applies new sheets at once and sends the
        // StyleChange events that are counted here.
        w->show();
        StyleChangeCounter changes;
        // The frame and both buttons are watched because the picture sits on the frame in some
        // groups and on the button in others.
        changes.watch(frameOf(w.get()));
        changes.watch(buttonOf(w.get(), button));
        changes.watch(buttonOf(w.get(), other));
        g.set(w.get(), button, "1", false);
        // This also proves that the counter sees changes at all; without it, the zero expected
        // below could pass for the wrong reason.
        QVERIFY(changes.count > 0);
        const QString frame = frameOf(w.get())->styleSheet();
        const QString face = buttonOf(w.get(), button)->styleSheet();

        changes.count = 0;
        // Repeats the present state of both buttons, on for one and off for the other. If the
        // group restyled without comparing first, these rounds would raise the count.
        for (int i = 0; i < 3; ++i) {
            g.set(w.get(), button, "1", false);
            g.set(w.get(), other, "0", false);
        }
        QCOMPARE(changes.count, 0);
        QCOMPARE(frameOf(w.get())->styleSheet(), frame);
        QCOMPARE(buttonOf(w.get(), button)->styleSheet(), face);
        QCOMPARE(g.get(w.get(), button), QStringLiteral("1"));

        g.set(w.get(), button, "0", false);
        QVERIFY(changes.count > 0);
        QCOMPARE(g.get(w.get(), button), QStringLiteral("0"));
        // One of the two sheets has to differ, as it depends on the group which of them carries
        // the picture.
        QVERIFY(buttonOf(w.get(), button)->styleSheet() != face || frameOf(w.get())->styleSheet() != frame);
    }

    void setButtonStateEmitsOnlyWhenAsked()
    {
        PushButtonGroupS1M2 g;
        QSignalSpy spy(&g, &PushButtonGroupS1M2::stateChanged);
        g.setButtonState("SOLO", "1", false)->setButtonState("MUTE", "1", false);
        QCOMPARE(spy.size(), 0);
        g.setButtonState("MUTE", "1", true); // no change, still reported
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0), (QList<QVariant>{"MUTE", "1"}));

        // The silent "0" comes first so that "2" is a real change from off to on. Any doubt about
        // numbers other than 1 is settled here: "2" is stored as on and read back as "1".
        g.setButtonState("MUTE", "0", false)->setButtonState("MUTE", "2", true);
        QCOMPARE(g.getButtonState("MUTE"), "1");
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1), (QList<QVariant>{"MUTE", "2"})); // the text as passed

        g.setButtonState("MUTE", "on", true); // not a number: off, text reported unchanged
        QCOMPARE(g.getButtonState("MUTE"), "0");
        QCOMPARE(spy.size(), 3);
        QCOMPARE(spy.at(2), (QList<QVariant>{"MUTE", "on"}));

        g.setButtonState("48V", "1", true); // a name the group does not have
        QCOMPARE(spy.size(), 3);

        // S1M4 has just the MUTE button, so this makes sure that a group with one button still
        // compares the name and does not switch for any other.
        PushButtonGroupS1M4 m4;
        QSignalSpy spy4(&m4, &PushButtonGroupS1M4::stateChanged);
        m4.setButtonState("SOLO", "1", true);
        QCOMPARE(spy4.size(), 0);
        QCOMPARE(frameOf(&m4)->styleSheet(), frameSheet(1, 0));
        QCOMPARE(m4.getButtonState("SOLO"), "0");
    }

    // The buttons listed here send no click reports of their own and therefore have no reason to
    // wait for a second click.
    void plainButtonsSwitchOnTheirOwnClick_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("button");
        QTest::newRow("S1M11 48V") << "PushButtonGroupS1M11"
                                   << "48V";
        QTest::newRow("S1M11 AUTO") << "PushButtonGroupS1M11"
                                    << "AUTO";
        QTest::newRow("S1M1 48V") << "PushButtonGroupS1M1"
                                  << "48V";
        QTest::newRow("S1M2 MUTE") << "PushButtonGroupS1M2"
                                   << "MUTE";
        QTest::newRow("S1M3 ANTI") << "PushButtonGroupS1M3"
                                   << "ANTI";
        QTest::newRow("S1M8 MUTE") << "PushButtonGroupS1M8"
                                   << "MUTE";
        QTest::newRow("S1M13 INST") << "PushButtonGroupS1M13"
                                    << "INST";
    }

    void plainButtonsSwitchOnTheirOwnClick()
    {
        QFETCH(QString, member);
        QFETCH(QString, button);
        const Group& g = groups()[member];
        std::unique_ptr<QWidget> w(g.make());
        QSignalSpy spy(w.get(), SIGNAL(stateChanged(QString, QString)));
        QTest::mouseClick(buttonOf(w.get(), button), Qt::LeftButton);
        QCOMPARE(spy.size(), 1); // at once, without waiting for a timer
        QCOMPARE(spy.at(0), (QList<QVariant>{button, "1"}));
        QCOMPARE(g.get(w.get(), button), "1");
        // The second click follows at once, yet it counts as a click of its own and switches the
        // button back off. On a reporting button the same two clicks would be taken as a double
        // click.
        QTest::mouseClick(buttonOf(w.get(), button), Qt::LeftButton);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1), (QList<QVariant>{button, "0"}));
        QCOMPARE(g.get(w.get(), button), "0");
    }

    void clickKinds_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("button");
        // Stored as a plain int and cast back to Qt::MouseButton where the click is sent.
        QTest::addColumn<int>("mouseButton");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QStringList>("expected"); // reports in order
        // Just the single left click switches a button; a double click and the right and middle
        // buttons are reported and leave the state at "0".
        QTest::addColumn<QString>("stateAfter");
        const int L = Qt::LeftButton, R = Qt::RightButton, M = Qt::MiddleButton;
        // The order is part of the check: the click is reported first and the new state after it.
        QTest::newRow("S1M11 EQ left single") << "PushButtonGroupS1M11"
                                              << "EQ" << L << 1 << QStringList{"EQ LeftButtonSingle", "EQ 1"} << "1";
        // A double click replaces the single one, so neither "EQ LeftButtonSingle" nor a state
        // change may appear.
        QTest::newRow("S1M11 EQ left double") << "PushButtonGroupS1M11"
                                              << "EQ" << L << 2 << QStringList{"EQ LeftButtonDouble"} << "0";
        QTest::newRow("S1M11 EQ right single") << "PushButtonGroupS1M11"
                                               << "EQ" << R << 1 << QStringList{"EQ RightButtonSingle"} << "0";
        QTest::newRow("S1M11 DUCKING right double")
            << "PushButtonGroupS1M11"
            << "DUCKING" << R << 2 << QStringList{"DUCKING RightButtonDouble"} << "0";
        QTest::newRow("S1M11 DUCKING middle single")
            << "PushButtonGroupS1M11"
            << "DUCKING" << M << 1 << QStringList{"DUCKING MiddleButtonSingle"} << "0";
        QTest::newRow("S1M11 DUCKING middle double")
            << "PushButtonGroupS1M11"
            << "DUCKING" << M << 2 << QStringList{"DUCKING MiddleButtonDouble"} << "0";
        QTest::newRow("S1M1 DUCKING left single")
            << "PushButtonGroupS1M1"
            << "DUCKING" << L << 1 << QStringList{"DUCKING LeftButtonSingle", "DUCKING 1"} << "1";
        QTest::newRow("S1M10 EQ right single") << "PushButtonGroupS1M10"
                                               << "EQ" << R << 1 << QStringList{"EQ RightButtonSingle"} << "0";
        QTest::newRow("S1M10 EQ left single") << "PushButtonGroupS1M10"
                                              << "EQ" << L << 1 << QStringList{"EQ LeftButtonSingle", "EQ 1"} << "1";
        QTest::newRow("S1M12 EQ left double") << "PushButtonGroupS1M12"
                                              << "EQ" << L << 2 << QStringList{"EQ LeftButtonDouble"} << "0";
        QTest::newRow("S1M13 COMP left single")
            << "PushButtonGroupS1M13"
            << "COMP" << L << 1 << QStringList{"COMP LeftButtonSingle", "COMP 1"} << "1";
        QTest::newRow("S1M13 NC right single") << "PushButtonGroupS1M13"
                                               << "NC" << R << 1 << QStringList{"NC RightButtonSingle"} << "0";
    }

    void clickKinds()
    {
        QFETCH(QString, member);
        QFETCH(QString, button);
        QFETCH(int, mouseButton);
        QFETCH(int, clicks);
        QFETCH(QStringList, expected);
        QFETCH(QString, stateAfter);
        const Group& g = groups()[member];
        std::unique_ptr<QWidget> w(g.make());
        // Declared after the widget, so it is destroyed first, and Qt drops its connections at
        // that point.
        Recorder recorder;
        // The strips connect both reports to one slot by these signature texts.
        QVERIFY(connect(w.get(), SIGNAL(mouseClickEvent(QString, QString)), &recorder,
                        SLOT(in_group_report(QString, QString))));
        QVERIFY(connect(w.get(), SIGNAL(stateChanged(QString, QString)), &recorder,
                        SLOT(in_group_report(QString, QString))));
        // Serves for waiting, as the recorder has no way to run the event loop until a signal
        // arrives.
        QSignalSpy clicksSpy(w.get(), SIGNAL(mouseClickEvent(QString, QString)));
        QPushButton* b = buttonOf(w.get(), button);
        // Two clicks are two full pairs of press and release sent without a pause, well within the
        // time in which the group takes them as a double click.
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(b, Qt::MouseButton(mouseButton));
        QCOMPARE(g.get(w.get(), button), "0"); // nothing switches at the release itself
        if (clicks == 1) {
            QVERIFY(recorder.log.isEmpty()); // the single click waits for the 200 ms window
            // The 10 seconds are an upper limit for a slow machine; the wait ends as soon as the
            // click is reported.
            QVERIFY(clicksSpy.wait(10000));
            // The wait can end on the click report while the state report is still to come, so the
            // log is polled until both are there.
            QTRY_COMPARE(recorder.log, expected);
        } else {
            QCOMPARE(recorder.log, expected); // reported at the second release
            // The wait is meant to time out. At 400 ms it lasts twice as long as the window, so a
            // single click that was still pending would have shown up.
            QVERIFY(!clicksSpy.wait(400));    // and no single click follows
            QCOMPARE(recorder.log, expected);
        }
        QCOMPARE(g.get(w.get(), button), stateAfter);
        // A press with the right or middle button must not leave the button looking held down
        // either.
        QVERIFY(!b->isDown());
    }

    // The clicks of a group's reporting buttons share one pending state: a second release within
    // the window that differs in its button or mouse button drops the first, and neither is
    // reported.
    void clicksOnTwoReportingButtonsCancelEachOther()
    {
        PushButtonGroupS1M11 g;
        QSignalSpy clicks(&g, &PushButtonGroupS1M11::mouseClickEvent);
        QSignalSpy states(&g, &PushButtonGroupS1M11::stateChanged);
        QTest::mouseClick(buttonOf(&g, "EQ"), Qt::LeftButton);
        QTest::mouseClick(buttonOf(&g, "DUCKING"), Qt::LeftButton);
        // Waiting past the window shows that both clicks are gone and not merely late.
        QVERIFY(!clicks.wait(400));
        QCOMPARE(states.size(), 0);
        QCOMPARE(g.getButtonState("EQ"), "0");
        QCOMPARE(g.getButtonState("DUCKING"), "0");

        // A left and then a right release on the same button cancel each other as well.
        QTest::mouseClick(buttonOf(&g, "EQ"), Qt::LeftButton);
        // Same widget but another mouse button, so the pair is not a double click.
        QTest::mouseClick(buttonOf(&g, "EQ"), Qt::RightButton);
        QVERIFY(!clicks.wait(400));
        QCOMPARE(states.size(), 0);

        // After that the next click starts afresh.
        QTest::mouseClick(buttonOf(&g, "DUCKING"), Qt::RightButton);
        // Had a cancelled click been left pending, this one would be paired with it and no single
        // click would be reported.
        QVERIFY(clicks.wait(10000));
        QCOMPARE(clicks.last(), (QList<QVariant>{"DUCKING", "RightButtonSingle"}));
    }

    void fontSetterIsChainable()
    {
        PushButtonGroupS1M11 g;
        g.resize(120, 200);
        g.show();
        // No point size is set, so the checks look at the family and at how the sizes of two
        // buttons relate, not at fixed sizes.
        QFont font;
        font.setFamily(QStringLiteral("Noto Sans"));
        QCOMPARE(g.setFont(font), &g);
        QCOMPARE(buttonOf(&g, "EQ")->font().family(), QStringLiteral("Noto Sans"));
        QCOMPARE(buttonOf(&g, "EQ")->font().pointSize(), buttonOf(&g, "48V")->font().pointSize());

        PushButtonGroupS1M3 g3;
        g3.resize(120, 140);
        g3.show();
        g3.setFont(font);
        // S1M3 does not use one size for its buttons: ANTI is 2 points larger than MUTE.
        QCOMPARE(buttonOf(&g3, "ANTI")->font().pointSize(), buttonOf(&g3, "MUTE")->font().pointSize() + 2);

        PushButtonGroupS1M13 g13;
        // S1M13 accepts the call and returns itself but leaves the font of its buttons unchanged.
        // The size 30 makes an unwanted change easy to notice.
        const QFont before = buttonOf(&g13, "EQ")->font();
        QCOMPARE(g13.setFont(QFont(QStringLiteral("Noto Sans"), 30)), &g13);
        QCOMPARE(buttonOf(&g13, "EQ")->font(), before);
        QCOMPARE(g13.setLanguage("Chinese"), &g13);
    }

    void buttonsCoverTheirCellsOverThePicture()
    {
        PushButtonGroupS1M2 g;
        g.resize(120, 100);
        g.show();
        // The layout must have placed the buttons before their geometry is read.
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Rows 8 : 34 : 8 and columns 11 : 38 : 11; inside, buttons 14 with a gap of 6.
        const QRect solo = buttonOf(&g, "SOLO")->geometry();
        // MUTE lies one button and one gap lower, at 16 + 28 + 12 = 56.
        const QRect mute = buttonOf(&g, "MUTE")->geometry();
        // The few pixels of tolerance allow for the way the layout rounds its shares to whole
        // pixels.
        QVERIFY2(qAbs(solo.left() - 22) <= 2 && qAbs(solo.width() - 76) <= 3, qPrintable(QString::number(solo.left())));
        QVERIFY(qAbs(solo.top() - 16) <= 2 && qAbs(solo.height() - 28) <= 3);
        QVERIFY(qAbs(mute.top() - 56) <= 3 && qAbs(mute.height() - 28) <= 3);
    }
};

// Both classes with Q_OBJECT above depend on the .moc include that follows: the recorder's slot is
// looked up by its text and is known to Qt just through that generated code.
DECKHAND_TEST_MAIN(TstPushButtonGroups)
#include "tst_PushButtonGroups.moc"
