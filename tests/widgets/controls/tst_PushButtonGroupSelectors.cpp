/*
 * Drives three selector widgets that hold one current choice, and compares their style sheets, the
 * answer of getButtonState and the stateChanged reports with expected values. Small helpers build
 * the exact style sheet texts, create a selector by name and set its choice through the concrete
 * class. Rows from a _data slot feed the test of the same name. Each test builds its own widget,
 * so a choice made in one never reaches another. A local event filter counts style changes,
 * because equal text alone cannot show that a sheet was needlessly applied again.
 */
#include "support/TestMain.h"

#include "widgets/controls/PushButtonGroupS1M14.h"
#include "widgets/controls/PushButtonGroupS1M6.h"
#include "widgets/controls/PushButtonGroupS1M9.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

// The result is compared as text with the frame's sheet, so spacing matters too: micPicture(2)
// must match "QFrame { image: url(:/Image/PushButtonGroup/PBG13_2.png); }" exactly.
QString micPicture(int picture)
{
    return QStringLiteral("QFrame { image: url(:/Image/PushButtonGroup/PBG13_%1.png); }").arg(picture);
}

// In these tests XLR shows picture 0 when off and 2 when selected, and MicHP shows 1 when off and
// 3 when selected.
QString connectorFace(int picture)
{
    return QStringLiteral("QPushButton { image: url(:/Image/PushButtonGroup/PBG18_%1.png); border: none; }")
        .arg(picture);
}

// The runs of spaces belong to the compared text; tidying them here alone would make
// labelledSelector fail.
const QString barOn =
    QStringLiteral("QLabel {   background-color: transparent;   image: url(:/Icon/VerticalRoundedRectGreen.png);}");
const QString barOff =
    QStringLiteral("QLabel {   background-color: transparent;   image: url(:/Icon/VerticalRoundedRectBlack.png);}");
// The two captions differ only in their resting colour; the hover colour is the same in both.
const QString captionOn = QStringLiteral("QPushButton {   text-align: left;   color: rgb(255, 255, 255);   "
                                         "background-color: transparent;}QPushButton:hover {   color: rgb(255, 255, "
                                         "255);}");
const QString captionOff = QStringLiteral("QPushButton {   text-align: left;   color: rgb(161, 161, 161);   "
                                          "background-color: transparent;}QPushButton:hover {   color: rgb(255, 255, "
                                          "255);}");

// Counts the style changes (a style sheet applied) of a widget and its children.
class StyleChangeCounter : public QObject
{
public:
    // Public so that a test can set it back to zero between two phases.
    int count = 0;
    // findChildren searches the whole tree below the widget but leaves out the widget itself.
    // Children created after this call are not watched.
    void watchAll(QWidget* widget)
    {
        for (QWidget* child : widget->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

protected:
    // The base class returns false, so the event still reaches the child and its style is updated
    // as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Any name other than S1M6 and S1M9 gives an S1M14, so a further selector needs its own branch
// here.
std::unique_ptr<QWidget> makeSelector(const QString& member)
{
    if (member == QLatin1String("S1M6"))
        return std::make_unique<PushButtonGroupS1M6>();
    if (member == QLatin1String("S1M9"))
        return std::make_unique<PushButtonGroupS1M9>();
    return std::make_unique<PushButtonGroupS1M14>();
}

// setButtonState is reached through the concrete class, since QWidget does not have it. The last
// argument is false, so the choice changes without a stateChanged report.
void select(QWidget* w, const QString& item)
{
    if (auto* g = qobject_cast<PushButtonGroupS1M6*>(w))
        g->setButtonState(item, QStringLiteral("1"), false);
    else if (auto* g = qobject_cast<PushButtonGroupS1M9*>(w))
        g->setButtonState(item, QStringLiteral("1"), false);
    else if (auto* g = qobject_cast<PushButtonGroupS1M14*>(w))
        g->setButtonState(item, QStringLiteral("1"), false);
}

// The list follows the order of findChildren, so two lists can be compared position by position as
// long as no child is added, removed or reordered between them.
QStringList sheetsOf(QWidget* w)
{
    QStringList list;
    for (QWidget* child : w->findChildren<QWidget*>())
        list.append(child->styleSheet());
    return list;
}

} // namespace

class TstPushButtonGroupSelectors : public QObject
{
    Q_OBJECT

private slots:
    // The item text serves three times: as the ending of the button's object name, as the expected
    // selection and as the first argument of the report.
    void micSelectorShowsOnePicturePerChoice_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("picture");
        QTest::newRow("Mic1") << "Mic1" << 1;
        QTest::newRow("Mic35") << "Mic35" << 2;
        QTest::newRow("MicHP") << "MicHP" << 3;
    }

    void micSelectorShowsOnePicturePerChoice()
    {
        QFETCH(QString, item);
        QFETCH(int, picture);
        PushButtonGroupS1M9 g;
        QCOMPARE(g.objectName(), QStringLiteral("PushButtonGroupS1M9"));
        QCOMPARE(g.size(), QSize(60, 70));
        QCOMPARE(g.getButtonState("MIC"), "Mic1");
        QCOMPARE(g.findChild<QFrame*>("frame")->styleSheet(), micPicture(1));
        // The spy is attached before the click, so it records just what the click causes.
        QSignalSpy spy(&g, &PushButtonGroupS1M9::stateChanged);
        QTest::mouseClick(g.findChild<QPushButton*>("PushButton" + item), Qt::LeftButton);
        QCOMPARE(g.findChild<QFrame*>("frame")->styleSheet(), micPicture(picture));
        // A null name gives the current selection too, just as "MIC" does above.
        QCOMPARE(g.getButtonState(QString()), item);
        // A click on the item already selected reports nothing.
        QCOMPARE(spy.size(), item == "Mic1" ? 0 : 1);
        if (item != "Mic1")
            QCOMPARE(spy.at(0), (QList<QVariant>{item, "1"}));
    }

    void micSelectorSetter()
    {
        PushButtonGroupS1M9 g;
        QSignalSpy spy(&g, &PushButtonGroupS1M9::stateChanged);
        // The value "0" does not deselect: naming Mic35 selects it, and the report carries the "0"
        // as passed. The setter returns the widget itself, which allows chained calls.
        QCOMPARE(g.setButtonState("Mic35", "0", true), &g);
        QCOMPARE(g.findChild<QFrame*>("frame")->styleSheet(), micPicture(2));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0), (QList<QVariant>{"Mic35", "0"}));
        // Even with reporting asked for, selecting the current item again stays silent. The toggle
        // groups differ here: they report an unchanged state when asked.
        g.setButtonState("Mic35", "0", true);
        QCOMPARE(spy.size(), 1);
        g.setButtonState("MicHP", "1", false);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(g.getButtonState("MIC"), "MicHP");
        g.setButtonState("XLR", "1", true); // not an item here
        QCOMPARE(spy.size(), 1);
        QCOMPARE(g.getButtonState("MIC"), "MicHP");
        QCOMPARE(g.findChild<QFrame*>("frame")->styleSheet(), micPicture(3));
        QCOMPARE(g.setFont(QFont())->setLanguage("Chinese"), &g);
    }

    // A change of choice has to restyle two buttons. Going from XLR to MicHP moves the faces from
    // 2 and 1 to 0 and 3.
    void connectorSelectorSwapsFaces()
    {
        PushButtonGroupS1M14 g;
        QPushButton* xlr = g.findChild<QPushButton*>("PushButtonXLR");
        QPushButton* hp = g.findChild<QPushButton*>("PushButtonMicHP");
        QCOMPARE(g.getButtonState("MIC"), "XLR");
        QCOMPARE(xlr->styleSheet(), connectorFace(2));
        QCOMPARE(hp->styleSheet(), connectorFace(1));
        QSignalSpy spy(&g, &PushButtonGroupS1M14::stateChanged);
        QTest::mouseClick(xlr, Qt::LeftButton);
        QCOMPARE(spy.size(), 0);
        QTest::mouseClick(hp, Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0), (QList<QVariant>{"MicHP", "1"}));
        QCOMPARE(xlr->styleSheet(), connectorFace(0));
        QCOMPARE(hp->styleSheet(), connectorFace(3));
        // Setting the choice silently must still swap the faces back, although the report count
        // stays at 1.
        g.setButtonState("XLR", "1", false);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(xlr->styleSheet(), connectorFace(2));
        QCOMPARE(g.setFont(QFont()), &g);
    }

    // The selection reported again (as devices do) leaves the pictures alone; another
    // selection applies them.
    void selectionPicturesAppliedOnlyOnChange_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("S1M6") << "S1M6" << "Mic35"
                              << "MicHP";
        QTest::newRow("S1M9") << "S1M9" << "Mic35"
                              << "MicHP";
        QTest::newRow("S1M14") << "S1M14" << "MicHP"
                               << "XLR";
    }

    void selectionPicturesAppliedOnlyOnChange()
    {
        QFETCH(QString, member);
        QFETCH(QString, first);
        QFETCH(QString, second);
        std::unique_ptr<QWidget> w = makeSelector(member);
        // Qt polishes a widget when it is shown, and a new sheet on an unpolished widget need not
        // send StyleChange at once. Showing it first makes the counts below meaningful.
        w->show();
        StyleChangeCounter changes;
        changes.watchAll(w.get());
        select(w.get(), first);
        // The exact number depends on how many children a selector restyles, so only a change as
        // such is required.
        QVERIFY(changes.count > 0);
        const QStringList sheets = sheetsOf(w.get());
        changes.count = 0;
        select(w.get(), first);
        select(w.get(), first);
        QCOMPARE(changes.count, 0);
        QCOMPARE(sheetsOf(w.get()), sheets);
        select(w.get(), second);
        QVERIFY(changes.count > 0);
        QVERIFY(sheetsOf(w.get()) != sheets);
    }

    // Unlike S1M9, which ignores an unknown item, S1M14 stores and reports the name. Neither
    // button matches it, and the faces stay as they were for the default choice XLR.
    void connectorSelectorKeepsAnUnknownNameAsItsSelection()
    {
        PushButtonGroupS1M14 g;
        QSignalSpy spy(&g, &PushButtonGroupS1M14::stateChanged);
        g.setButtonState("Mic1", "1", true);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0), (QList<QVariant>{"Mic1", "1"}));
        QCOMPARE(g.getButtonState("MIC"), "Mic1");
        QCOMPARE(g.findChild<QPushButton*>("PushButtonXLR")->styleSheet(), connectorFace(2));
        QCOMPARE(g.findChild<QPushButton*>("PushButtonMicHP")->styleSheet(), connectorFace(1));
    }

    void labelledSelector()
    {
        PushButtonGroupS1M6 g;
        const QList<QPushButton*> buttons = {g.findChild<QPushButton*>("Item1PushButton"),
                                             g.findChild<QPushButton*>("Item2PushButton"),
                                             g.findChild<QPushButton*>("Item3PushButton")};
        const QList<QLabel*> labels = {g.findChild<QLabel*>("Item1Label"), g.findChild<QLabel*>("Item2Label"),
                                       g.findChild<QLabel*>("Item3Label")};
        QCOMPARE(buttons[0]->text(), "Mic 1");
        QCOMPARE(buttons[1]->text(), "Mic-35");
        QCOMPARE(buttons[2]->text(), "Mic-HP");
        // Compares each row with the given index, so it also proves that the other two rows are
        // off. A failing QCOMPARE records the failure but leaves only this lambda, not the test
        // slot.
        auto check = [&](int selected) {
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(labels[i]->styleSheet(), i == selected ? barOn : barOff);
                QCOMPARE(buttons[i]->styleSheet(), i == selected ? captionOn : captionOff);
                QCOMPARE(buttons[i]->isChecked(), i == selected);
            }
        };
        check(0);
        QSignalSpy spy(&g, &PushButtonGroupS1M6::stateChanged);
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        QCOMPARE(spy.size(), 0);
        check(0);
        QTest::mouseClick(buttons[2], Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0), (QList<QVariant>{"MicHP", "1"}));
        check(2);
        // The first call moves to Mic35 silently. The second names no item, so it neither reports
        // nor moves the selection, and the spy stays at 1.
        g.setButtonState("Mic35", "1", false)->setButtonState("Other", "1", true);
        QCOMPARE(spy.size(), 1);
        check(1);
        g.setLanguage("German");
        QCOMPARE(buttons[1]->text(), "Mic-35");
    }

    void labelledSelectorSizesItsBarsFromTheLastItem()
    {
        PushButtonGroupS1M6 g;
        // The height comes to 120 + 24 + 2 = 146 pixels.
        g.resize(100, 40 * 3 + 12 * 2 + 2);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QPushButton* item3 = g.findChild<QPushButton*>("Item3PushButton");
        // The layout may run only after the window is exposed, so this polls until the item has a
        // height.
        QTRY_VERIFY(item3->height() > 0);
        // The product is cut down to a whole number, not rounded: an item 37 pixels high would
        // give 25.9 and so a bar of 25.
        for (const char* name : {"Item1Label", "Item2Label", "Item3Label"})
            QCOMPARE(g.findChild<QLabel*>(name)->height(), int(item3->height() * 0.7));
        // A 40 pixel high item gives 28 pixel high bars.
        item3->resize(item3->width(), 40);
        QTRY_COMPARE(g.findChild<QLabel*>("Item1Label")->height(), 28);
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file.
DECKHAND_TEST_MAIN(TstPushButtonGroupSelectors)
#include "tst_PushButtonGroupSelectors.moc"
