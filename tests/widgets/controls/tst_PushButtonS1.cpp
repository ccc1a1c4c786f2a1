/*
 * Checks a family of push button widgets from the outside: child order, captions, exact style
 * sheet text, geometry, font sizes and the buttonStateChanged signal. Data tables name a widget
 * class as a string; factories() turns that string into a new instance and signalOf() into its
 * signal signature, so one test body serves several classes. buttonsOf() returns the child
 * buttons, which the tests index directly with ButtonID values, so child order and enum order have
 * to agree. The sheet constants and builders before the test class hold the expected strings.
 * Sizes are set before sheets or geometry are read wherever the expected value depends on them.
 */
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "widgets/controls/PushButtonS1M1.h"
#include "widgets/controls/PushButtonS1M10.h"
#include "widgets/controls/PushButtonS1M11.h"
#include "widgets/controls/PushButtonS1M12.h"
#include "widgets/controls/PushButtonS1M13.h"
#include "widgets/controls/PushButtonS1M14.h"
#include "widgets/controls/PushButtonS1M15.h"
#include "widgets/controls/PushButtonS1M2.h"
#include "widgets/controls/PushButtonS1M3.h"
#include "widgets/controls/PushButtonS1M4.h"
#include "widgets/controls/PushButtonS1M5.h"
#include "widgets/controls/PushButtonS1M6.h"
#include "widgets/controls/PushButtonS1M7.h"
#include "widgets/controls/PushButtonS1M8.h"
#include "widgets/controls/PushButtonS1M9.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

// Sheets are compared as whole strings, so spacing matters: the three spaces before each property
// must match what the widget sets. This is the off look with a fixed 3px radius; on3px() builds
// the matching on look.
const QString off3px = QStringLiteral("QPushButton {   border-radius: 3px;   color: rgb(161, 161, 161);   "
                                      "background-color: rgb(60, 60, 60);}QPushButton:hover {   border: 2px solid "
                                      "gray;   border-radius: 3px;}");
// captionOff and captionOn share the same hover rule and differ just in the base text colour, 161
// against 255 per channel, so that colour is what tells an unselected caption from a selected one.
const QString captionOff = QStringLiteral("QPushButton {   text-align: left;   color: rgb(161, 161, 161);   "
                                          "background-color: transparent;}QPushButton:hover {   color: rgb(255, 255, "
                                          "255);}");
const QString captionOn = QStringLiteral("QPushButton {   text-align: left;   color: rgb(255, 255, 255);   "
                                         "background-color: transparent;}QPushButton:hover {   color: rgb(255, 255, "
                                         "255);}");
// The labels beside the selector captions show the selection by swapping their image, so comparing
// the sheet is enough to know which indicator is lit.
const QString barOff =
    QStringLiteral("QLabel {   background-color: transparent;   image: url(:/Icon/VerticalRoundedRectBlack.png);}");
const QString barOn =
    QStringLiteral("QLabel {   background-color: transparent;   image: url(:/Icon/VerticalRoundedRectGreen.png);}");

// The colour is pasted in as written, so it has to be spelled exactly as in the widget's sheet:
// "rgb(0, 126, 168)" with its spaces, not a hex value.
QString on3px(const char* colour)
{
    return QStringLiteral("QPushButton {   border-radius: 3px;   color: rgb(229, 229, 229);   background-color: %1;}"
                          "QPushButton:hover {   border: 2px solid gray;   border-radius: 3px;}")
        .arg(QLatin1String(colour));
}

QString onScaled(const char* colour, int radius)
{
    // The first arg() call replaces both occurrences of %1, so the base and hover rules get the
    // same radius, and the second call fills %2. The radius therefore has to come first. With
    // radius 12 both rules read "border-radius: 12px;".
    return QStringLiteral("QPushButton {   border-radius: %1px;   color: rgb(229, 229, 229);   background-color: %2;}"
                          "QPushButton:hover {   border: 2px solid gray;   border-radius: %1px;}")
        .arg(radius)
        .arg(QLatin1String(colour));
}

QString offScaled(int radius)
{
    return QStringLiteral(
               "QPushButton {   border-radius: %1px;   color: rgb(161, 161, 161);   background-color: rgb(60, "
               "60, 60);}QPushButton:hover {   border: 2px solid gray;   border-radius: %1px;}")
        .arg(radius);
}

using Factory = std::function<QWidget*()>;

// The widget is created without a parent, so the caller owns it; the tests put it straight into a
// unique_ptr.
template <typename T>
Factory make()
{
    return [] { return new T; };
}

// A name that is missing from this table makes value() return an empty std::function, and calling
// that throws, so a new class needs an entry here before a data row can name it. PushButtonS1M15
// has no entry; its test builds it directly.
QHash<QString, Factory> factories()
{
    return {{"PushButtonS1M1", make<PushButtonS1M1>()},   {"PushButtonS1M2", make<PushButtonS1M2>()},
            {"PushButtonS1M3", make<PushButtonS1M3>()},   {"PushButtonS1M4", make<PushButtonS1M4>()},
            {"PushButtonS1M5", make<PushButtonS1M5>()},   {"PushButtonS1M6", make<PushButtonS1M6>()},
            {"PushButtonS1M7", make<PushButtonS1M7>()},   {"PushButtonS1M8", make<PushButtonS1M8>()},
            {"PushButtonS1M9", make<PushButtonS1M9>()},   {"PushButtonS1M10", make<PushButtonS1M10>()},
            {"PushButtonS1M11", make<PushButtonS1M11>()}, {"PushButtonS1M12", make<PushButtonS1M12>()},
            {"PushButtonS1M13", make<PushButtonS1M13>()}, {"PushButtonS1M14", make<PushButtonS1M14>()}};
}

// The member's buttons in ButtonID order.
QList<QPushButton*> buttonsOf(QWidget* w)
{
    // The result follows the parent's child list, which is creation order as long as no child is
    // raised or lowered. Creating the buttons in another order, or restacking them, would shift
    // the indexes used throughout these tests.
    return w->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
}

QByteArray signalOf(const QString& member)
{
    // The leading 2 is the marker that the SIGNAL() macro puts before a signature. There is no
    // space after the comma because this is the normalized form, which the meta-object lookup
    // needs. For PushButtonS1M2 the result is
    // "2buttonStateChanged(PushButtonS1M2::ButtonID,bool)".
    return "2buttonStateChanged(" + member.toLatin1() + "::ButtonID,bool)";
}

} // namespace

// Owners connect by signature strings that spell the enum with its class.
class Owner : public QObject
{
    Q_OBJECT

public:
    // One entry per call, in order of arrival, with the button ID stored as a plain int so that it
    // compares easily.
    QList<QPair<int, bool>> received;

public slots:
    // String-based connections match parameter types by their text, so the enum must keep its
    // class prefix here; a bare ButtonID would not match the signal.
    void in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M8::ButtonID button, bool state)
    {
        received.append({int(button), state});
    }
};

// Qt Test calls the private slots itself. A slot ending in _data runs before its namesake, which
// is then repeated for each row, so every repetition starts with newly built widgets.
class TstPushButtonS1 : public QObject
{
    Q_OBJECT

private slots:
    // The caption list fixes both the number and the order of the child buttons. The indicator
    // count does double duty: it is the number of labels and also the number of leading buttons
    // that use the caption sheet. An empty switchSheet means that the widget has set no sheet yet.
    // Some classes start with the 3px sheet and still change to a scaled radius once they are laid
    // out, as the click test shows for PushButtonS1M1.
    void initialStates_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("indicators");
        QTest::addColumn<QString>("switchSheet"); // initial sheet of the switches and tiles
        QTest::newRow("S1M1") << "PushButtonS1M1" << QStringList{"Mic 1", "Mic-3.5", "Mic-HP", "48V", "AUTO", "Ducking"}
                              << 3 << off3px;
        QTest::newRow("S1M2") << "PushButtonS1M2" << QStringList{"SOLO", "MUTE"} << 0 << QString();
        QTest::newRow("S1M3") << "PushButtonS1M3" << QStringList{"48V", "AUTO", "Ducking"} << 0 << off3px;
        QTest::newRow("S1M4") << "PushButtonS1M4" << QStringList{"IN 1", "IN 2", "IN 1+2", "OFF", "NC1", "NC2", "NC3"}
                              << 3 << off3px;
        QTest::newRow("S1M5") << "PushButtonS1M5"
                              << QStringList{"NC", "IN 1", "IN 2", "IN 1+2", "OFF", "STU", "LIVE", "HALL"} << 4
                              << off3px;
        // Captions repeat in the classes with left and right switches, so a button there can be
        // told apart by its position but not by its text.
        QTest::newRow("S1M6") << "PushButtonS1M6" << QStringList{"SOLO", "SOLO", "MUTE", "MUTE"} << 0 << off3px;
        QTest::newRow("S1M7") << "PushButtonS1M7" << QStringList{"MUTE"} << 0 << QString();
        QTest::newRow("S1M8") << "PushButtonS1M8" << QStringList{"Mic 1", "Mic-3.5", "Mic-HP", "48V", "MUTE"} << 3
                              << off3px;
        QTest::newRow("S1M9") << "PushButtonS1M9" << QStringList{"48V", "MUTE"} << 0 << off3px;
        QTest::newRow("S1M10") << "PushButtonS1M10" << QStringList{"Mic 1", "Mic-3.5", "Mic-HP", "48V", "AUTO"} << 3
                               << off3px;
        QTest::newRow("S1M11") << "PushButtonS1M11" << QStringList{"SOLO", "MUTE", QString(QChar(0x2205))} << 0
                               << QString();
        QTest::newRow("S1M12") << "PushButtonS1M12" << QStringList{"48V", "AUTO"} << 0 << off3px;
        QTest::newRow("S1M13")
            << "PushButtonS1M13"
            << QStringList{"SOLO", "SOLO", "MUTE", "MUTE", QString(QChar(0x2205)), QString(QChar(0x2205))} << 0
            << QString();
        QTest::newRow("S1M14") << "PushButtonS1M14" << QStringList{"MUTE", "MUTE"} << 0 << QString();
    }

    void initialStates()
    {
        QFETCH(QString, member);
        QFETCH(QStringList, captions);
        QFETCH(int, indicators);
        QFETCH(QString, switchSheet);
        // value() yields the factory and the second pair of parentheses runs it. The unique_ptr
        // also deletes the widget when a failing check returns early.
        std::unique_ptr<QWidget> w(factories().value(member)());
        const QList<QPushButton*> buttons = buttonsOf(w.get());
        // This has to pass before the loop below, which uses the button index on captions; a
        // failed QCOMPARE leaves the function, so a short list is never read past its end.
        QCOMPARE(buttons.size(), captions.size());
        const QList<QLabel*> labels = w->findChildren<QLabel*>();
        QCOMPARE(labels.size(), indicators);
        for (QLabel* label : labels)
            QCOMPARE(label->styleSheet(), barOff);
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->text(), captions[i]);
            // The on state is not kept in Qt's own checked flag, which is why the tests look at
            // sheets, getters and signals instead of isChecked().
            QVERIFY(!buttons[i]->isCheckable());
            // For PushButtonS1M8, with 3 indicators and 5 buttons, indexes 0 to 2 must have the
            // caption sheet and indexes 3 and 4 the switch sheet.
            QCOMPARE(buttons[i]->styleSheet(), i < indicators ? captionOff : switchSheet);
        }
    }

    void signatureStringsResolve_data()
    {
        QTest::addColumn<QString>("member");
        for (const QString& member : factories().keys())
            QTest::newRow(qPrintable(member)) << member;
    }

    void signatureStringsResolve()
    {
        QFETCH(QString, member);
        std::unique_ptr<QWidget> w(factories().value(member)());
        // indexOfSignal() wants the bare signature, so the leading marker is cut off.
        const QByteArray signature = signalOf(member).mid(1);
        QVERIFY2(w->metaObject()->indexOfSignal(signature) >= 0, signature.constData());
        // Looking a type up by name works when it is registered under exactly this spelling, class
        // prefix included.
        QCOMPARE(QMetaType::fromName(member.toLatin1() + "::ButtonID").isValid(), true);
    }

    // Sender and receiver live in the same thread, so the default connection calls the slot
    // directly. The entry is already in received when click() returns, and no event loop has to
    // run.
    void ownerConnectionRunsInsideTheClick()
    {
        PushButtonS1M8 w;
        Owner owner;
        // These are the strings that SIGNAL() and SLOT() would produce, with 2 marking the signal
        // and 1 the slot. The space after the comma is accepted because connect() normalizes both
        // signatures. A mismatch shows up as an invalid connection, which fails the check.
        QVERIFY(QObject::connect(&w, "2buttonStateChanged(PushButtonS1M8::ButtonID, bool)", &owner,
                                 "1in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M8::ButtonID, bool)",
                                 Qt::UniqueConnection));
        buttonsOf(&w)[PushButtonS1M8::buttonMUTE]->click();
        QCOMPARE(owner.received, (QList<QPair<int, bool>>{{PushButtonS1M8::buttonMUTE, true}}));
        // The emitting setter reaches the same slot as a click, so an owner cannot tell the two
        // apart and must expect its slot to run inside the setter call.
        w.setStateMUTEAndEmit(false);
        QCOMPARE(owner.received.size(), 2);
        QCOMPARE(owner.received.last(), (QPair<int, bool>{PushButtonS1M8::buttonMUTE, false}));
    }

    // The colour belongs to the class and not to the caption: MUTE is rgb(149, 40, 37) in
    // PushButtonS1M2 but rgb(107, 5, 5) in PushButtonS1M6. The scaled column tells whether the
    // radius in the sheet is computed from the size or stays at 3px.
    void switchClicksToggleAndReport_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("scaled");
        QTest::newRow("S1M1 48V") << "PushButtonS1M1" << int(PushButtonS1M1::button48V) << "rgb(234, 78, 80)" << true;
        QTest::newRow("S1M1 Ducking") << "PushButtonS1M1" << int(PushButtonS1M1::buttonDucking) << "rgb(97, 173, 194)"
                                      << true;
        QTest::newRow("S1M2 SOLO") << "PushButtonS1M2" << int(PushButtonS1M2::buttonSOLO) << "rgb(217, 169, 61)"
                                   << true;
        QTest::newRow("S1M2 MUTE") << "PushButtonS1M2" << int(PushButtonS1M2::buttonMUTE) << "rgb(149, 40, 37)" << true;
        QTest::newRow("S1M3 AUTO") << "PushButtonS1M3" << int(PushButtonS1M3::buttonAUTO) << "rgb(129, 171, 84)"
                                   << true;
        QTest::newRow("S1M6 SOLO right") << "PushButtonS1M6" << int(PushButtonS1M6::buttonSOLORight)
                                         << "rgb(190, 175, 48)" << false;
        QTest::newRow("S1M6 MUTE left") << "PushButtonS1M6" << int(PushButtonS1M6::buttonMUTELeft) << "rgb(107, 5, 5)"
                                        << false;
        QTest::newRow("S1M7 MUTE") << "PushButtonS1M7" << int(PushButtonS1M7::buttonMUTE) << "rgb(149, 40, 37)" << true;
        QTest::newRow("S1M8 48V") << "PushButtonS1M8" << int(PushButtonS1M8::button48V) << "rgb(222, 55, 55)" << false;
        QTest::newRow("S1M8 MUTE") << "PushButtonS1M8" << int(PushButtonS1M8::buttonMUTE) << "rgb(107, 5, 5)" << false;
        QTest::newRow("S1M9 48V") << "PushButtonS1M9" << int(PushButtonS1M9::button48V) << "rgb(222, 55, 55)" << false;
        QTest::newRow("S1M10 AUTO") << "PushButtonS1M10" << int(PushButtonS1M10::buttonAUTO) << "rgb(129, 171, 84)"
                                    << true;
        QTest::newRow("S1M11 ANTI") << "PushButtonS1M11" << int(PushButtonS1M11::buttonANTI) << "rgb(104, 188, 212)"
                                    << true;
        QTest::newRow("S1M12 48V") << "PushButtonS1M12" << int(PushButtonS1M12::button48V) << "rgb(234, 78, 80)"
                                   << true;
        QTest::newRow("S1M13 ANTI right")
            << "PushButtonS1M13" << int(PushButtonS1M13::buttonANTIRight) << "rgb(104, 188, 212)" << true;
        QTest::newRow("S1M13 SOLO left") << "PushButtonS1M13" << int(PushButtonS1M13::buttonSOLOLeft)
                                         << "rgb(217, 169, 61)" << true;
        QTest::newRow("S1M14 MUTE right")
            << "PushButtonS1M14" << int(PushButtonS1M14::buttonMUTERight) << "rgb(149, 40, 37)" << true;
    }

    void switchClicksToggleAndReport()
    {
        QFETCH(QString, member);
        QFETCH(int, button);
        QFETCH(QString, colour);
        QFETCH(bool, scaled);
        std::unique_ptr<QWidget> w(factories().value(member)());
        // A hidden widget gets its resize event when it is shown, so both calls are needed before
        // the scaled classes have a computed radius in their sheets.
        w->resize(120, 100);
        w->show();
        // The spy is created after show(), so it counts just what the clicks cause.
        QSignalSpy spy(w.get(), signalOf(member).constData());
        QPushButton* b = buttonsOf(w.get())[button];
        // Taken after layout, because the second click must bring back precisely this text and not
        // the sheet from construction.
        const QString offSheet = b->styleSheet();
        // The 3px check is a plain substring search, so a computed radius ending in 3, such as 13,
        // would match as well. Keep that in mind when changing the 120 x 100 size above.
        if (scaled)
            QVERIFY(offSheet.contains(QStringLiteral("border-radius: ")) && !offSheet.contains("3px"));
        else
            QCOMPARE(offSheet, off3px);

        // A new widget starts with its switches off, so the first click must report true and the
        // second false.
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), button);
        QCOMPARE(spy.at(0).at(1).toBool(), true);
        QVERIFY2(b->styleSheet().contains(QStringLiteral("background-color: ") + colour), qPrintable(b->styleSheet()));
        QVERIFY(b->styleSheet().contains(QStringLiteral("rgb(229, 229, 229)")));

        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(1).toBool(), false);
        QCOMPARE(b->styleSheet(), offSheet);
        // No other button changed.
        for (QPushButton* other : buttonsOf(w.get()))
            QVERIFY(!other->isDown());
    }

    // The plain setters change state and look without a signal. The AndEmit setters emit once per
    // call, whether or not the state changes. Both return the widget, which is what makes the
    // chains below possible.
    void silentSettersStaySilentEmittingSettersEmit()
    {
        PushButtonS1M2 m2;
        QSignalSpy spy2(&m2, &PushButtonS1M2::buttonStateChanged);
        // Comparing the result with &m2 proves that the chain acts on the widget itself and not on
        // a copy.
        QCOMPARE(m2.setStateSOLO(true)->setStateMUTE(true), &m2);
        QVERIFY(m2.getStateSOLO() && m2.getStateMUTE());
        QCOMPARE(spy2.size(), 0);
        QCOMPARE(m2.setStateMUTEAndEmit(true), &m2);
        QCOMPARE(spy2.size(), 1); // emits although MUTE was already on
        QCOMPARE(spy2.at(0).at(0).value<PushButtonS1M2::ButtonID>(), PushButtonS1M2::buttonMUTE);
        QCOMPARE(spy2.at(0).at(1).toBool(), true);
        m2.setStateSOLOAndEmit(false);
        QCOMPARE(spy2.size(), 2);
        QVERIFY(!m2.getStateSOLO());

        PushButtonS1M6 m6;
        QSignalSpy spy6(&m6, &PushButtonS1M6::buttonStateChanged);
        m6.setStateSOLOLeft(true)->setStateSOLORight(true)->setStateMUTELeft(true)->setStateMUTERight(true);
        QCOMPARE(spy6.size(), 0);
        // PushButtonS1M6 uses the fixed radius, so its on sheet can be compared in full without
        // giving the widget a size first.
        QCOMPARE(buttonsOf(&m6)[PushButtonS1M6::buttonMUTERight]->styleSheet(), on3px("rgb(107, 5, 5)"));
        // The chained calls run from left to right, so the spy records SOLO left true, SOLO right
        // false, MUTE left false, MUTE right true. Entry 1 is therefore SOLO right with false.
        m6.setStateSOLOLeftAndEmit(true)->setStateSOLORightAndEmit(false);
        m6.setStateMUTELeftAndEmit(false)->setStateMUTERightAndEmit(true);
        QCOMPARE(spy6.size(), 4);
        QCOMPARE(spy6.at(1).at(0).value<PushButtonS1M6::ButtonID>(), PushButtonS1M6::buttonSOLORight);
        QCOMPARE(spy6.at(1).at(1).toBool(), false);
        QVERIFY(m6.getStateSOLOLeft() && !m6.getStateSOLORight() && !m6.getStateMUTELeft() && m6.getStateMUTERight());

        PushButtonS1M7 m7;
        QSignalSpy spy7(&m7, &PushButtonS1M7::buttonStateChanged);
        // Setting the same state twice leaves the switch on; the setter assigns and does not
        // toggle.
        m7.setStateMUTE(true)->setStateMUTE(true);
        QVERIFY(m7.getStateMUTE());
        QCOMPARE(spy7.size(), 0);
        m7.setStateMUTEAndEmit(false);
        QCOMPARE(spy7.size(), 1);
        QVERIFY(!m7.getStateMUTE());

        PushButtonS1M8 m8;
        QSignalSpy spy8(&m8, &PushButtonS1M8::buttonStateChanged);
        // The chain mixes switches with a microphone selector, and both kinds of plain setter must
        // stay silent.
        m8.setState48V(true)->setStateMUTE(true)->setStateMic35(true);
        QVERIFY(m8.getState48V() && m8.getStateMUTE());
        QCOMPARE(spy8.size(), 0);
        m8.setStateMUTEAndEmit(true);
        QCOMPARE(spy8.size(), 1);

        PushButtonS1M9 m9;
        QSignalSpy spy9(&m9, &PushButtonS1M9::buttonStateChanged);
        m9.setState48V(true)->setStateMUTE(false);
        QVERIFY(m9.getState48V() && !m9.getStateMUTE());
        QCOMPARE(spy9.size(), 0);
        m9.setStateMUTEAndEmit(true);
        QCOMPARE(spy9.size(), 1);
        QVERIFY(m9.getStateMUTE());
    }

    // The first column indexes the buttons and, for sets that are not tiles, the labels as well.
    // This works because those sets begin at index 0. The tile sets come after them: OFF is index
    // 3 in PushButtonS1M4 and 4 in PushButtonS1M5, each followed by three more tiles.
    void selectorClicksReportOnlyNewSelections_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("first"); // first button of the set
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("tiles");
        QTest::newRow("S1M1 mic") << "PushButtonS1M1" << 0 << 3 << false;
        QTest::newRow("S1M4 source") << "PushButtonS1M4" << int(PushButtonS1M4::buttonIN1) << 3 << false;
        QTest::newRow("S1M4 type") << "PushButtonS1M4" << int(PushButtonS1M4::buttonOFF) << 4 << true;
        QTest::newRow("S1M5 source") << "PushButtonS1M5" << int(PushButtonS1M5::buttonNC) << 4 << false;
        QTest::newRow("S1M5 type") << "PushButtonS1M5" << int(PushButtonS1M5::buttonOFF) << 4 << true;
        QTest::newRow("S1M8 mic") << "PushButtonS1M8" << 0 << 3 << false;
        QTest::newRow("S1M10 mic") << "PushButtonS1M10" << 0 << 3 << false;
    }

    void selectorClicksReportOnlyNewSelections()
    {
        QFETCH(QString, member);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(bool, tiles);
        std::unique_ptr<QWidget> w(factories().value(member)());
        const QList<QPushButton*> buttons = buttonsOf(w.get());
        const QList<QLabel*> labels = w->findChildren<QLabel*>();
        QSignalSpy spy(w.get(), signalOf(member).constData());
        // Checks the whole set, so a previous selection that stayed lit is caught too. A failed
        // QCOMPARE in here returns from the lambda alone: the failure is recorded, but the test
        // goes on with its next line.
        auto checkSelected = [&](int selected) {
            for (int i = 0; i < count; ++i) {
                // The selected argument is an index into all the buttons of the widget, not a
                // position within the set, hence the added first.
                const bool on = first + i == selected;
                if (tiles) {
                    QCOMPARE(buttons[first + i]->styleSheet(), on ? on3px("rgb(0, 126, 168)") : off3px);
                } else {
                    QCOMPARE(buttons[first + i]->styleSheet(), on ? captionOn : captionOff);
                    QCOMPARE(labels[first + i]->styleSheet(), on ? barOn : barOff);
                }
            }
        };
        // Nothing is selected in a new widget, so this click is a change and must be reported.
        QTest::mouseClick(buttons[first + 1], Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), first + 1);
        QCOMPARE(spy.at(0).at(1).toBool(), true);
        checkSelected(first + 1);

        QTest::mouseClick(buttons[first + 1], Qt::LeftButton); // already selected
        QCOMPARE(spy.size(), 1);

        // For the tiles of PushButtonS1M4, first is 3 and count is 4, so the clicks go to index 4,
        // again to 4, and then to 6. For a microphone set they go to 1, 1 and 2.
        QTest::mouseClick(buttons[first + count - 1], Qt::LeftButton);
        QCOMPARE(spy.size(), 2); // the replaced button gets no signal
        QCOMPARE(spy.at(1).at(0).toInt(), first + count - 1);
        checkSelected(first + count - 1);
    }

    void selectorSettersSelectSilently()
    {
        PushButtonS1M4 m4;
        QSignalSpy spy4(&m4, &PushButtonS1M4::buttonStateChanged);
        // The inputs and the NC tiles are separate sets in one widget, so IN2 and NC3 are selected
        // side by side. The repeated setStateNC3(true) must not undo the selection.
        QCOMPARE(m4.setStateIN2(true)->setStateNC3(true)->setStateNC3(true), &m4);
        QCOMPARE(spy4.size(), 0);
        const QList<QPushButton*> b4 = buttonsOf(&m4);
        QCOMPARE(b4[PushButtonS1M4::buttonIN2]->styleSheet(), captionOn);
        QCOMPARE(b4[PushButtonS1M4::buttonNC3]->styleSheet(), on3px("rgb(0, 126, 168)"));
        // The click is not reported because the setter has already made this tile the current one;
        // setters and clicks share one record of the selection.
        QTest::mouseClick(b4[PushButtonS1M4::buttonNC3], Qt::LeftButton); // selected by the setter
        QCOMPARE(spy4.size(), 0);
        // Within each set the last call wins, which leaves IN12 and NC2 lit and the earlier
        // choices back in their off sheets.
        m4.setStateIN1(true)->setStateIN12(true)->setStateOFF(true)->setStateNC1(true)->setStateNC2(true);
        QCOMPARE(b4[PushButtonS1M4::buttonIN12]->styleSheet(), captionOn);
        QCOMPARE(b4[PushButtonS1M4::buttonIN1]->styleSheet(), captionOff);
        QCOMPARE(b4[PushButtonS1M4::buttonNC2]->styleSheet(), on3px("rgb(0, 126, 168)"));
        QCOMPARE(b4[PushButtonS1M4::buttonOFF]->styleSheet(), off3px);

        PushButtonS1M5 m5;
        QSignalSpy spy5(&m5, &PushButtonS1M5::buttonStateChanged);
        m5.setStateNC(true)->setStateIN1(true)->setStateIN2(true)->setStateIN12(true);
        m5.setStateOFF(true)->setStateSTU(true)->setStateLIVE(true)->setStateHALL(true);
        QCOMPARE(spy5.size(), 0);
        QCOMPARE(buttonsOf(&m5)[PushButtonS1M5::buttonHALL]->styleSheet(), on3px("rgb(0, 126, 168)"));
        QCOMPARE(buttonsOf(&m5)[PushButtonS1M5::buttonIN12]->styleSheet(), captionOn);

        PushButtonS1M8 m8;
        QSignalSpy spy8(&m8, &PushButtonS1M8::buttonStateChanged);
        // Mic1 is set after MicHP and replaces it, so label 0 is lit and label 2 is dark again.
        m8.setStateMicHP(true)->setStateMic1(true);
        QCOMPARE(spy8.size(), 0);
        QCOMPARE(m8.findChildren<QLabel*>()[0]->styleSheet(), barOn);
        QCOMPARE(m8.findChildren<QLabel*>()[2]->styleSheet(), barOff);
    }

    void widthPercentPlacesTheSwitchAtOnce()
    {
        PushButtonS1M7 w;
        w.resize(101, 30);
        QCOMPARE(w.setWidthPercent(50), &w);
        QPushButton* mute = buttonsOf(&w)[0];
        // Half of 101 is 50.5 and is cut to 50; the remaining 51 pixels leave a left margin of 25.
        // The geometry is read without running any events, so setWidthPercent() has to do the
        // layout itself.
        QCOMPARE(mute->geometry(), QRect(25, 0, 50, 30));
        // The radius is 0.4 of the button height: 30 gives 12 here, and the tests below expect 16
        // for a height of 40 and 8 for 20.
        QCOMPARE(mute->styleSheet(), offScaled(12));
        w.setStateMUTE(true);
        QCOMPARE(mute->styleSheet(), onScaled("rgb(149, 40, 37)", 12));

        PushButtonS1M2 m2;
        m2.resize(100, 50);
        m2.setWidthPercent(0);
        // At 0 percent the button keeps its 20 pixel height and shrinks to no width at the centre,
        // x = 50.
        QCOMPARE(buttonsOf(&m2)[0]->geometry(), QRect(50, 0, 0, 20));
        m2.setWidthPercent(150);
        // Percentages above 100 are not clamped: the width becomes 150 and x = (100 - 150) / 2 =
        // -25. The second row starts at 30, after a 20 pixel button and a 10 pixel gap.
        QCOMPARE(buttonsOf(&m2)[1]->geometry(), QRect(-25, 30, 150, 20));

        PushButtonS1M6 m6;
        m6.resize(200, 100);
        m6.setWidthPercent(38);
        // w = 76, x1 = (200 - 152) / 4 = 12, x2 = 112; m = 10, g = 15, r = 32.
        QCOMPARE(buttonsOf(&m6)[PushButtonS1M6::buttonSOLOLeft]->geometry(), QRect(12, 10, 76, 32));
        // The second row starts at m + r + g = 10 + 32 + 15 = 57.
        QCOMPARE(buttonsOf(&m6)[PushButtonS1M6::buttonMUTERight]->geometry(), QRect(112, 57, 76, 32));
    }

    // Until the first layout there is no height to derive a radius from. The widget has no sheet
    // at first, and a setter called that early builds one with radius 0.
    void scaledSwitchBeforeFirstResizeUsesRadiusZero()
    {
        PushButtonS1M7 w;
        QCOMPARE(buttonsOf(&w)[0]->styleSheet(), QString());
        w.setStateMUTE(true);
        QCOMPARE(buttonsOf(&w)[0]->styleSheet(), onScaled("rgb(149, 40, 37)", 0));
        w.resize(100, 40);
        w.setWidthPercent(40); // runs the resize handler with the current size
        // The layout rebuilds the sheet with radius 0.4 * 40 = 16 and keeps the on state that was
        // set before it.
        QCOMPARE(buttonsOf(&w)[0]->styleSheet(), onScaled("rgb(149, 40, 37)", 16));
    }

    // Expected sizes are derived from the real button geometry and the installed fonts, so the
    // test fixes the ratios between sizes and not absolute numbers.
    void fontsFollowTheFittedSizes()
    {
        PushButtonS1M8 m8;
        m8.resize(200, 150);
        m8.setFont(QFont());
        const QList<QPushButton*> b = buttonsOf(&m8);
        const int p = GlobalFont::fitPointSizeToHeight(QFont(), b[PushButtonS1M8::buttonMic35]->height());
        // The factor is applied before the cut to int: a fitted size of 12 gives 9.6 and so 9.
        QCOMPARE(b[PushButtonS1M8::buttonMic1]->font().pointSize(), int(p * 0.8));
        const int q =
            GlobalFont::fitPointSizeToRect(QFont(), QStringLiteral("MUTE"), b[PushButtonS1M8::buttonMUTE]->geometry());
        // The 48V button takes its size from the fit of the MUTE text. Dividing by 100.0 keeps the
        // fraction; an integer division would give 0 for sizes below 100. A fit of 10 gives 8.5
        // and so 8.
        QCOMPARE(b[PushButtonS1M8::button48V]->font().pointSize(), int(q / 100.0 * 85));

        PushButtonS1M11 m11;
        m11.resize(120, 160);
        QCoreApplication::processEvents();
        m11.show();
        const QList<QPushButton*> b11 = buttonsOf(&m11);
        QCOMPARE(b11[PushButtonS1M11::buttonANTI]->font().pointSize(),
                 b11[PushButtonS1M11::buttonSOLO]->font().pointSize() + 2);
        PushButtonS1M13 m13;
        m13.resize(160, 160);
        m13.show();
        const QList<QPushButton*> b13 = buttonsOf(&m13);
        // Compares a left button with a right one, so both columns must share the same base size
        // for the difference of 2 to hold.
        QCOMPARE(b13[PushButtonS1M13::buttonANTILeft]->font().pointSize(),
                 b13[PushButtonS1M13::buttonMUTERight]->font().pointSize() + 2);
    }

    void sixRowGridLaysOutSelectorAndSwitches()
    {
        PushButtonS1M1 w;
        w.resize(100, 200);
        w.show();
        // t = 30, g = 6, e = 20, r = (200 - 18 - 10 - 20 - 30) / 6 = 20.
        const QList<QPushButton*> b = buttonsOf(&w);
        const QList<QLabel*> l = w.findChildren<QLabel*>();
        // With a step of r + g = 26, the selector rows start at 30, 56 and 82. The third ends at
        // 102, and the larger gap e puts 48V at 122. AUTO follows at 148 and Ducking at 174, which
        // ends at 194 and leaves g = 6 below it.
        QCOMPARE(l[1]->geometry(), QRect(10, 56, 6, 20));
        QCOMPARE(b[PushButtonS1M1::buttonMic35]->geometry(), QRect(22, 56, 100, 20));
        QCOMPARE(b[PushButtonS1M1::button48V]->geometry(), QRect(0, 122, 100, 20));
        QCOMPARE(b[PushButtonS1M1::buttonDucking]->geometry(), QRect(0, 174, 100, 20));
        QCOMPARE(b[PushButtonS1M1::buttonAUTO]->styleSheet(), offScaled(8));
    }

    void dropShadowButtonStartsWithTheShadowOff()
    {
        PushButtonS1M15 b;
        // The cast gives null both for a missing effect and for one of another type, so it has to
        // be checked before the pointer is used.
        auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(b.graphicsEffect());
        QVERIFY(shadow);
        QVERIFY(!shadow->isEnabled());
        QCOMPARE(shadow->offset(), QPointF(0, 0));
        // Being a child of the button, the effect is deleted together with it.
        QCOMPARE(shadow->parent(), &b);
    }
};

// Owner and the test class are declared in a .cpp with Q_OBJECT, so the generated moc code has to
// be included after them, as done below.
DECKHAND_TEST_MAIN(TstPushButtonS1)
#include "tst_PushButtonS1.moc"
