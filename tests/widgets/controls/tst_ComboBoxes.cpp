/*
 * Checks two combo box widgets from the outside: the plain one through its change signal, current
 * text and computed font, the read-only one through its line edit, delegate, generated style sheet
 * and popup. Tests build their boxes on the stack, so no state passes from one to the next, and a
 * slot with a _data partner runs once per row. Where layout or input matters, the box is shown and
 * waited for first. Two helpers feed in events: one by normal delivery, the other straight into
 * the box's event filter.
 */
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "widgets/controls/ComboBoxS1M2.h"
#include "widgets/controls/ComboBoxS1M3.h"
#include "widgets/controls/RightAlignDelegate.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

namespace {

// Sends a wheel turn; returns whether the box took it.
bool turnWheel(QWidget* box, int delta)
{
    // The pixel delta stays null and just the vertical angle delta is set, as a notched mouse
    // reports it: 120 is one notch one way, -120 one notch back.
    QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Delivery is synchronous, so the event can live on the stack and its accepted flag is settled
    // when it is read on the next line.
    QApplication::sendEvent(box, &wheel);
    return wheel.isAccepted();
}

// The box's event filter, as Qt calls it.
bool filter(QObject& box, QObject* watched, QEvent* event)
{
    // The call goes through QObject, where eventFilter is public and virtual, so it reaches the
    // box's override whatever access that override has.
    return box.eventFilter(watched, event);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. With Q_OBJECT in a .cpp file, the
// moc output has to be included after the class, at the end.
class TstComboBoxes : public QObject
{
    Q_OBJECT

private slots:
    void plainBoxReportsUserChoices()
    {
        ComboBoxS1M2 box;
        // Setters return the box so that calls can be chained. The name set here comes back as the
        // first argument of the signal.
        QCOMPARE(box.setName(QStringLiteral("SampleRate")), &box);
        // The spy is attached before the first filling, so the zero count below covers that
        // filling too.
        QSignalSpy spy(&box, &ComboBoxS1M2::attributeChanged);
        QCOMPARE(box.setItems({"44100", "48000", "96000"}, "48000"), &box);
        QCOMPARE(box.currentText(), QStringLiteral("48000"));
        QCOMPARE(spy.count(), 0);

        // A change made in code counts like a user's: moving from 48000 to index 2 reports once,
        // and setting index 2 again reports nothing because the index stays put.
        box.setCurrentIndex(2);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), (QList<QVariant>{"SampleRate", "ItemChanged", "96000"}));
        box.setCurrentIndex(2);
        QCOMPARE(spy.count(), 1);

        // Refilling reports nothing, also when the current text changes.
        box.setItems({"64", "128", "256"}, "128");
        // The text went from 96000 to 128, yet the count is still the 1 from before the refill.
        QCOMPARE(box.currentText(), QStringLiteral("128"));
        QCOMPARE(spy.count(), 1);
    }

    void plainBoxStaysQuietWithoutItsCurrentText()
    {
        ComboBoxS1M2 box;
        box.setName(QStringLiteral("BufferSize"));
        QSignalSpy spy(&box, &ComboBoxS1M2::attributeChanged);
        // 512 is not among the items, so the box falls back to the first entry, 64. From then on
        // it reports no changes, even for the valid move to index 1.
        box.setItems({"64", "128"}, "512");
        QCOMPARE(box.currentText(), QStringLiteral("64"));
        box.setCurrentIndex(1);
        QCOMPARE(spy.count(), 0);
        // Refilling with a current text that is in the list ends the silence: the same move from
        // 64 to 128 now gives one signal.
        box.setItems({"64", "128"}, "64");
        box.setCurrentIndex(1);
        QCOMPARE(spy.count(), 1);
    }

    void plainBoxLook()
    {
        ComboBoxS1M2 box;
        QCOMPARE(box.setFont(GlobalFont::font()), &box);
        box.resize(120, 30);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The arrow's numbers derive from the box height of 30: half of it, 15, for the picture
        // and a third, 10, for the padding.
        QVERIFY(box.styleSheet().contains(QLatin1String("width: 15px;   height: 15px;   padding-right: 10px;")));
        QVERIFY(box.styleSheet().contains(QLatin1String("height: 30px;")));
        // The box has no entries whose width could limit the font, so the height of 30 alone
        // decides the point size.
        QCOMPARE(box.font().pointSize(), GlobalFont::fitPointSizeToHeight(GlobalFont::font(), 30));
    }

    // A low box (a header bar on a narrow window) leaves the arrow a larger share of its
    // width: the entries' font shrinks until the widest entry fits beside it, whatever the
    // order of sizing and filling.
    void plainBoxEntriesFitBesideTheArrow_data()
    {
        QTest::addColumn<bool>("filledFirst");
        QTest::newRow("filled, then sized") << true;
        QTest::newRow("sized, then filled") << false;
    }

    void plainBoxEntriesFitBesideTheArrow()
    {
        QFETCH(bool, filledFirst);
        ComboBoxS1M2 box;
        box.setFont(GlobalFont::font());
        // The last rate has six digits and is the widest entry, so it is the one measured below.
        const QStringList rates{"44100", "48000", "192000"};
        if (filledFirst)
            box.setItems(rates, "48000");
        box.resize(48, 12);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        if (!filledFirst)
            box.setItems(rates, "48000");
        QStyleOptionComboBox option;
        // initFrom copies the box's current rectangle and state, from which the style works out
        // the edit field. The box must therefore have its final size by now.
        option.initFrom(&box);
        option.editable = false;
        // The arrow picture (half the height, a third of it padding) takes part of the field.
        const int room =
            box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box).width() -
            12 / 2 - 12 / 3;
        // At height 12 the two deductions are 6 and 4, so room is the edit field's width less 10.
        // Checking it first tells a layout without any room apart from a font that is too wide.
        QVERIFY(room > 0);
        QVERIFY2(QFontMetrics(box.font()).horizontalAdvance("192000") <= room,
                 qPrintable(QString::number(box.font().pointSize())));
        // The height still sets the upper limit: fitting the entries may shrink the font below it
        // but not enlarge it.
        QVERIFY(box.font().pointSize() <= GlobalFont::fitPointSizeToHeight(GlobalFont::font(), 12));
    }

    void wheelIsIgnored()
    {
        ComboBoxS1M2 plain;
        // The middle entry is current, so a turn either way has somewhere to go. At an end of the
        // list, one direction would leave the index alone in any case.
        plain.setItems({"1", "2", "3"}, "2");
        ComboBoxS1M3 readOnly(nullptr, Qt::AlignRight | Qt::AlignVCenter);
        readOnly.addItems({"1", "2", "3"});
        readOnly.setCurrentIndex(1);
        for (QComboBox* box : {static_cast<QComboBox*>(&plain), static_cast<QComboBox*>(&readOnly)}) {
            QSignalSpy activated(box, &QComboBox::activated);
            QVERIFY(!turnWheel(box, 120));
            QVERIFY(!turnWheel(box, -120));
            // The two turns cancel out: a box that took both would be back at index 1. The
            // accepted flags and the activated count are what expose that case.
            QCOMPARE(box->currentIndex(), 1);
            QCOMPARE(activated.count(), 0);
        }
    }

    void readOnlyBoxFace()
    {
        ComboBoxS1M3 box(nullptr, Qt::AlignRight | Qt::AlignVCenter);
        // QComboBox has a line edit only while it is editable, so a valid pointer here means the
        // box is editable underneath and its face is locked by the two states checked next.
        QLineEdit* edit = box.lineEdit();
        QVERIFY(edit);
        QVERIFY(edit->isReadOnly());
        QVERIFY(!edit->isEnabled());
        QCOMPARE(edit->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QVERIFY(qobject_cast<RightAlignDelegate*>(box.itemDelegate()));

        box.addItem(QStringLiteral("Peak"), QStringLiteral("peaking"));
        auto* delegate = static_cast<RightAlignDelegate*>(box.itemDelegate());
        QStyleOptionViewItem filled;
        // Starting from right alignment shows that the delegate overwrites what it is given,
        // instead of merely leaving a centred value alone.
        filled.displayAlignment = Qt::AlignRight;
        // The protected hook is reached through a member pointer taken in a subclass, so the
        // delegate is called as what it is (no cast to a type it does not have).
        struct Probe : RightAlignDelegate
        {
            // Naming the protected function through Probe satisfies the access rule, while the
            // pointer's type still belongs to the class that declares the function. That is why it
            // can be applied to a plain RightAlignDelegate.
            static auto hook() { return &Probe::initStyleOption; }
        };
        (delegate->*Probe::hook())(&filled, box.model()->index(0, 0));
        // List entries are centred although the box was built with right alignment, which applies
        // to the line edit.
        QCOMPARE(filled.displayAlignment, Qt::AlignHCenter | Qt::AlignVCenter);
        QCOMPARE(box.itemData(0).toString(), QStringLiteral("peaking"));
    }

    void readOnlyBoxStyle_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("dropDown");
        QTest::addColumn<QString>("scrollBar");
        QTest::newRow("30, scale 1") << 30 << 1.0 << "30"
                                     << "10";
        // The drop-down width is height times scale and the scroll bar a third of that: 25 * 1 =
        // 25 and 25 / 3 = 8.33333, written with six significant digits. In the last row, 30 * 0.5
        // = 15 gives 5.
        QTest::newRow("25, scale 1") << 25 << 1.0 << "25"
                                     << "8.33333";
        QTest::newRow("30, scale 0.5") << 30 << 0.5 << "15"
                                       << "5";
    }

    void readOnlyBoxStyle()
    {
        QFETCH(int, height);
        QFETCH(double, scale);
        QFETCH(QString, dropDown);
        QFETCH(QString, scrollBar);
        ComboBoxS1M3 box(nullptr, Qt::AlignRight | Qt::AlignVCenter);
        box.resize(100, height);
        // The box is not shown, so Qt holds back its resize event. The sheet read next is built by
        // this call, which has to come after resize to see the height.
        box.setArrowScale(scale);
        const QString style = box.styleSheet();
        // The sheet is compared as literal text, so a change to its indentation or line breaks
        // fails here as well.
        QVERIFY(style.startsWith(QLatin1String("\n        QComboBox {\n            border: none;")));
        // The selector that follows is part of the match, which ties the width to the drop-down
        // rule rather than to some other block with the same number.
        QVERIFY(style.contains(
            QStringLiteral("            width: %1px;\n        }\n\n        QComboBox::down-arrow").arg(dropDown)));
        QVERIFY(style.contains(QStringLiteral("image: url(:/Icon/down.svg);\n            width: %1px;\n            "
                                              "height: %1px;")
                                   .arg(dropDown)));
        QVERIFY(style.contains(QStringLiteral("padding-bottom: 3px;\n           width: %1px;").arg(scrollBar)));
        // White is the text colour as long as setTextColor has not been called.
        QVERIFY(style.contains(QLatin1String("color: rgb(255,255,255);")));
    }

    void textColourWaitsForRelayout()
    {
        ComboBoxS1M3 box(nullptr, Qt::AlignRight | Qt::AlignVCenter);
        box.resize(100, 30);
        box.setArrowScale(1.0);
        const QString before = box.styleSheet();
        // The colour is just stored at this point; the sheet stays the same until the next
        // rebuild.
        box.setTextColor(QColor(10, 20, 30));
        QCOMPARE(box.styleSheet(), before);
        // The scale has the same value as before, so the rebuild must not be skipped for an
        // unchanged scale, or the new colour would not show.
        box.setArrowScale(1.0);
        // The colour goes into two rules, the box's own and the one for its list, so both are
        // checked.
        QVERIFY(box.styleSheet().contains(QLatin1String("color: rgb(10,20,30);\n        }\n\n        QComboBox::")));
        QVERIFY(box.styleSheet().contains(QLatin1String("QAbstractItemView {\n            background-color: "
                                                        "#2e2e2e;\n            color: rgb(10,20,30);")));
    }

    void readOnlyBoxFont()
    {
        ComboBoxS1M3 box(nullptr, Qt::AlignRight | Qt::AlignVCenter);
        QFont font = GlobalFont::font();
        font.setPointSize(17);
        box.setFont(font);
        QCOMPARE(box.font().pointSize(), 17);
        // The visible text is drawn by the line edit, a widget of its own, so the font has to
        // arrive there too.
        QCOMPARE(box.lineEdit()->font().pointSize(), 17);
    }

    void clickOpensPopup()
    {
        ComboBoxS1M3 box(nullptr, Qt::AlignRight | Qt::AlignVCenter);
        box.addItems({"Low", "Mid", "High"});
        box.resize(150, 30);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The face is a disabled line edit: the box's filter turns a press on it into the popup.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), box.lineEdit()->mapToGlobal(QPointF(10, 10)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // A true result means the filter consumed the press, so it goes no further.
        QVERIFY(filter(box, box.lineEdit(), &press));
        QTRY_VERIFY(box.view()->isVisible());
        box.hidePopup();
        QTRY_VERIFY(!box.view()->isVisible());

        // This point is ten pixels from the right edge of the 150 pixel wide box. A click
        // delivered to the box itself must open the list as well, without the filter being called
        // by hand.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(140, 15));
        QTRY_VERIFY(box.view()->isVisible());

        // A release on the open popup's frame is swallowed; the press is not replayed.
        QWidget* container = box.view()->parentWidget();
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), container->mapToGlobal(QPointF(1, 1)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QVERIFY(filter(box, container, &release));
        QMouseEvent containerPress(QEvent::MouseButtonPress, QPointF(1, 1), container->mapToGlobal(QPointF(1, 1)),
                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(!filter(box, container, &containerPress));
        // With this attribute, the press that closes the popup is not sent on to the widget below
        // it. On the box itself, such a replay could open the list again straight away.
        QVERIFY(container->testAttribute(Qt::WA_NoMouseReplay));
        box.hidePopup();
    }

    void popupOpensWithoutAnimation()
    {
        // The effect setting belongs to the whole application, so the box may switch it just for
        // its own popup and must put back the value found here.
        const bool before = QApplication::isEffectEnabled(Qt::UI_AnimateCombo);
        ComboBoxS1M3 box(nullptr, Qt::AlignRight | Qt::AlignVCenter);
        box.addItems({"A", "B"});
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.showPopup();
        // Checked at once, without the polling used in clickOpensPopup.
        QVERIFY(box.view()->isVisible());
        QCOMPARE(QApplication::isEffectEnabled(Qt::UI_AnimateCombo), before);
        box.hidePopup();
    }
};

DECKHAND_TEST_MAIN(TstComboBoxes)
#include "tst_ComboBoxes.moc"
