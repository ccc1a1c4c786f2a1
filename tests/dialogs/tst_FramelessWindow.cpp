/*
 * Drives a frameless dialog with synthetic hover, press and release events and checks how it
 * resizes, moves, closes and lays out its title bar. The helpers deliver events straight to the
 * window, so its state can be compared as soon as they return. A hover sets the edge mask, a press
 * starts the drag, later hovers carry it by their global position, and a release ends it. The
 * tests build their own window on the stack; the list of recorded title buttons is what outlives
 * one data row and must be cleared before use.
 */
#include "support/TestMain.h"

#include "dialogs/FramelessWindow.h"

#include <QHoverEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Local and global positions are separate arguments because a drag may shift the window under the
// pointer: the target on screen must not be recomputed from a window that has already moved.
void hover(FramelessWindow& window, QPointF local, QPointF global)
{
    // The last argument is the previous position. Passing the same point is enough here, since the
    // tests judge the move by the current positions.
    QHoverEvent event(QEvent::HoverMove, local, global, local);
    QApplication::sendEvent(&window, &event);
}

// For a plain hover the window is at rest, so the global position can be derived from the local
// one.
void hoverAt(FramelessWindow& window, QPointF local)
{
    hover(window, local, window.mapToGlobal(local));
}

void press(FramelessWindow& window, QPointF local, Qt::MouseButton button = Qt::LeftButton)
{
    // The button is passed twice: as the one that caused the event and as the set now held down,
    // which for a press already includes it.
    QMouseEvent event(QEvent::MouseButtonPress, local, window.mapToGlobal(local), button, button, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

void release(FramelessWindow& window, Qt::MouseButton button = Qt::LeftButton)
{
    // The point (1, 1) lies inside the top left grab band, where a hover would give mask 5 on a
    // resizable window. A mask of 0 after this release therefore shows that the release clears it
    // and does not recompute it from the position.
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(1, 1), window.mapToGlobal(QPointF(1, 1)), button,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

// Drags from `local` by `delta` with the left button and releases.
void drag(FramelessWindow& window, QPointF local, QPointF delta)
{
    // The hover has to come before the press, because it is what puts the grabbed edge into the
    // window's mask.
    hoverAt(window, local);
    // Taken before the press so that the target is a fixed screen point, start plus delta,
    // whatever the window does meanwhile.
    const QPointF start = window.mapToGlobal(local);
    press(window, local);
    // The whole distance is covered in a single move, so the expected geometry follows from one
    // calculation without intermediate steps.
    hover(window, local + delta, start + delta);
    release(window);
}

} // namespace

// Qt Test runs the private slots that take no arguments, and a slot with the suffix _data supplies
// the rows for its namesake.
class TstFramelessWindow : public QObject
{
    Q_OBJECT

private slots:
    void edgeMask_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("aspectLocked");
        QTest::addColumn<QPointF>("position");
        // The mask is a sum of bits: 1 left, 2 right, 4 top, 8 bottom. A corner adds two of them,
        // so top left is 1 + 4 = 5 and bottom right is 2 + 8 = 10.
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("cursor");
        const QSize normal(300, 200);
        QTest::newRow("inside") << normal << false << QPointF(150, 100) << 0 << int(Qt::ArrowCursor);
        // The band is 30 wide with the default shadow, and its inner limit is excluded: x = 30 is
        // inside the window while x = 29 is on the left edge.
        QTest::newRow("one band from the left") << normal << false << QPointF(30, 100) << 0 << int(Qt::ArrowCursor);
        QTest::newRow("left") << normal << false << QPointF(29, 100) << 1 << int(Qt::SizeHorCursor);
        // The same limit mirrored: 300 - 30 = 270 is still inside, 271 is on the right edge.
        QTest::newRow("one band from the right") << normal << false << QPointF(270, 100) << 0 << int(Qt::ArrowCursor);
        QTest::newRow("right") << normal << false << QPointF(271, 100) << 2 << int(Qt::SizeHorCursor);
        QTest::newRow("top") << normal << false << QPointF(150, 5) << 4 << int(Qt::SizeVerCursor);
        QTest::newRow("bottom") << normal << false << QPointF(150, 195) << 8 << int(Qt::SizeVerCursor);
        // Opposite corners share a diagonal: masks 5 and 10 use one cursor, masks 6 and 9 the
        // other.
        QTest::newRow("top left") << normal << false << QPointF(5, 5) << 5 << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom right") << normal << false << QPointF(295, 195) << 10 << int(Qt::SizeFDiagCursor);
        QTest::newRow("top right") << normal << false << QPointF(295, 5) << 6 << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom left") << normal << false << QPointF(5, 195) << 9 << int(Qt::SizeBDiagCursor);
        // In a window 50 wide the bands overlap: x = 25 is below 30 and also above 50 - 30 = 20,
        // so both bits are set. Mask 3 names no single direction, hence the plain arrow.
        QTest::newRow("narrow: both sides") << QSize(50, 200) << false << QPointF(25, 100) << 3 << int(Qt::ArrowCursor);
        // With the ratio locked the bottom right corner still resizes, while the top left corner
        // and the right edge report no edge at all.
        QTest::newRow("locked: bottom right") << normal << true << QPointF(295, 195) << 10 << int(Qt::SizeFDiagCursor);
        QTest::newRow("locked: top left") << normal << true << QPointF(5, 5) << 0 << int(Qt::ArrowCursor);
        QTest::newRow("locked: right") << normal << true << QPointF(295, 100) << 0 << int(Qt::ArrowCursor);
    }

    void edgeMask()
    {
        QFETCH(QSize, size);
        QFETCH(bool, aspectLocked);
        QFETCH(QPointF, position);
        QFETCH(int, mask);
        QFETCH(int, cursor);
        FramelessWindow window;
        // Has to be set before the resize and be small, or the 50 wide row would be widened to the
        // minimum and its bands would no longer overlap.
        window.setMinimumSize(10, 10);
        window.setAspectRatioLocked(aspectLocked);
        window.resize(size);
        hoverAt(window, position);
        QCOMPARE(window.edgeMask(), mask);
        QCOMPARE(int(window.cursor().shape()), cursor);
        release(window);
        QCOMPARE(window.edgeMask(), 0);
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    }

    void notResizableKeepsCursor()
    {
        FramelessWindow window;
        window.setResizable(false);
        window.resize(300, 200);
        // On a resizable window this point is the top left corner and would give mask 5.
        hoverAt(window, QPointF(5, 5));
        QCOMPARE(window.edgeMask(), 0);
        // Qt sets this attribute when a widget is given a cursor of its own, even the plain arrow.
        // Comparing the shape alone would not tell an untouched cursor from one set to the arrow.
        QVERIFY(!window.testAttribute(Qt::WA_SetCursor));
    }

    // The band is the shadow width plus 10: 20 gives 30, and 5 gives 15. The layout margins follow
    // the shadow too, so the content stays clear of it.
    void grabBandFollowsShadow()
    {
        FramelessWindow window;
        QCOMPARE(window.shadowWidth(), 20);
        QCOMPARE(window.grabBand(), 30);
        window.setShadowWidth(5);
        QCOMPARE(window.grabBand(), 15);
        QCOMPARE(window.layout()->contentsMargins(), QMargins(5, 5, 5, 5));
        window.resize(300, 200);
        // With a band of 15, x = 14 is the last whole position on the left edge and x = 15 is
        // already inside.
        hoverAt(window, QPointF(14, 100));
        QCOMPARE(window.edgeMask(), 1);
        hoverAt(window, QPointF(15, 100));
        QCOMPARE(window.edgeMask(), 0);
    }

    void resizeByDrag_data()
    {
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<bool>("aspectLocked");
        QTest::addColumn<QPointF>("grab");
        QTest::addColumn<QPointF>("delta");
        // The edge opposite the grabbed one must stay put, also when the minimum stops the drag.
        // Dragging the left edge by 300 would leave 100 of 400; the width stops at 200, and as the
        // right edge stays at 500 the window ends at x = 300.
        QTest::addColumn<QRect>("expected");
        // The window starts at (100, 100), 400 x 300.
        QTest::newRow("left edge, past the minimum")
            << QSize(200, 150) << false << QPointF(5, 150) << QPointF(300, 0) << QRect(300, 100, 200, 300);
        QTest::newRow("left edge, outward")
            << QSize(200, 150) << false << QPointF(5, 150) << QPointF(-50, 0) << QRect(50, 100, 450, 300);
        // The height would fall below zero and stops at 150. The bottom stays at 100 + 300 = 400,
        // so the top ends at 250.
        QTest::newRow("top edge, past the minimum")
            << QSize(200, 150) << false << QPointF(200, 5) << QPointF(0, 400) << QRect(100, 250, 400, 150);
        QTest::newRow("bottom right") << QSize(200, 150) << false << QPointF(395, 295) << QPointF(30, -20)
                                      << QRect(100, 100, 430, 280);
        QTest::newRow("right edge, below the minimum")
            << QSize(200, 150) << false << QPointF(395, 150) << QPointF(-350, 0) << QRect(100, 100, 200, 300);
        // The ratio comes from the minimum size, here 200:100, and not from the current 400 x 300.
        // The height grows to 400 and the width follows it to 800, although the pointer did not
        // move sideways.
        QTest::newRow("locked ratio") << QSize(200, 100) << true << QPointF(395, 295) << QPointF(0, 100)
                                      << QRect(100, 100, 800, 400);
        // A minimum height of 0 gives no ratio to divide by, so the drag resizes freely: 400 + 20
        // by 300 + 100.
        QTest::newRow("locked ratio, no minimum height")
            << QSize(200, 0) << true << QPointF(395, 295) << QPointF(20, 100) << QRect(100, 100, 420, 400);
    }

    void resizeByDrag()
    {
        QFETCH(QSize, minimum);
        QFETCH(bool, aspectLocked);
        QFETCH(QPointF, grab);
        QFETCH(QPointF, delta);
        QFETCH(QRect, expected);
        FramelessWindow window;
        window.setMinimumSize(minimum);
        window.setAspectRatioLocked(aspectLocked);
        // The geometry is set after the minimum size, which 400 x 300 satisfies in these rows, so
        // the drag starts from exactly this rectangle.
        window.setGeometry(100, 100, 400, 300);
        drag(window, grab, delta);
        QCOMPARE(window.geometry(), expected);
    }

    void moveByDrag_data()
    {
        QTest::addColumn<bool>("movable");
        QTest::addColumn<bool>("resizable");
        QTest::addColumn<QPointF>("grab");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("movable") << true << true << QPointF(200, 150) << QRect(110, 121, 400, 300);
        // Without resizing, the edge band has no special meaning and a drag that starts there
        // moves the window like one from the middle.
        QTest::newRow("edge of a fixed-size window") << true << false << QPointF(5, 150) << QRect(110, 121, 400, 300);
        QTest::newRow("not movable") << false << true << QPointF(200, 150) << QRect(100, 100, 400, 300);
        QTest::newRow("neither") << false << false << QPointF(5, 150) << QRect(100, 100, 400, 300);
    }

    void moveByDrag()
    {
        QFETCH(bool, movable);
        QFETCH(bool, resizable);
        QFETCH(QPointF, grab);
        QFETCH(QRect, expected);
        FramelessWindow window;
        window.setMovable(movable);
        window.setResizable(resizable);
        window.setGeometry(100, 100, 400, 300);
        // The half pixel checks the rounding: 100 + 20.5 has to end at 121, where cutting off the
        // fraction would give 120.
        drag(window, grab, QPointF(10, 20.5));
        QCOMPARE(window.geometry(), expected);
    }

    void rightButtonDoesNotDrag()
    {
        FramelessWindow window;
        window.setGeometry(100, 100, 400, 300);
        // Fixed once, while the window is at (100, 100), and reused for both attempts, so the two
        // moves aim at the same screen point.
        const QPointF start = window.mapToGlobal(QPointF(200, 150));
        press(window, QPointF(200, 150), Qt::RightButton);
        hover(window, QPointF(250, 150), start + QPointF(50, 0));
        QCOMPARE(window.pos(), QPoint(100, 100));
        // A right release still ends a left drag.
        press(window, QPointF(200, 150));
        release(window, Qt::RightButton);
        // If the left drag were still running, this move would take the window to x = 150.
        hover(window, QPointF(250, 150), start + QPointF(50, 0));
        QCOMPARE(window.pos(), QPoint(100, 100));
    }

    void closeButtonGivesCloseResult_data()
    {
        QTest::addColumn<int>("closeResult");
        QTest::newRow("default") << 0;
        QTest::newRow("message box") << 1;
        // An extreme negative value shows that the result is passed through exec() as it is, with
        // no range reserved or cut off.
        QTest::newRow("smallest int") << std::numeric_limits<int>::min();
    }

    void closeButtonGivesCloseResult()
    {
        QFETCH(int, closeResult);
        FramelessWindow window;
        // The row with 0 skips the setter, so it checks the value a new window starts with.
        if (closeResult != 0)
            window.setCloseResult(closeResult);
        QCOMPARE(window.closeResult(), closeResult);
        QList<int> seen;
        // Resolved by its signature string, as the windows connect to it.
        QVERIFY(connect(&window, SIGNAL(buttonClicked(FramelessWindow::WindowButtonType)), this,
                        SLOT(recordButton(FramelessWindow::WindowButtonType))));
        // The list belongs to the test object and would otherwise still hold the click of the
        // previous row.
        mButtons.clear();
        QSignalSpy finished(&window, &QDialog::finished);
        // The click is scheduled beforehand because exec() blocks until the dialog is done. With
        // the window as context the timer is dropped if the window goes away first.
        QTimer::singleShot(10, &window,
                           [&window]() { window.findChild<QPushButton*>(QStringLiteral("buttonClose"))->click(); });
        QCOMPARE(window.exec(), closeResult);
        // One click must end the dialog once: a second finished signal would make callers handle
        // the answer twice.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(mButtons, QList<int>{FramelessWindow::Close});
    }

    void minimiseButton()
    {
        FramelessWindow window;
        // The value 3 turns on both title buttons; by default the close button alone is shown.
        window.setTitleButtons(3);
        window.show();
        QSignalSpy spy(&window, &FramelessWindow::buttonClicked);
        window.findChild<QPushButton*>(QStringLiteral("buttonMinimize"))->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<FramelessWindow::WindowButtonType>(), FramelessWindow::Minimize);
    }

    void titleButtonsLayout()
    {
        FramelessWindow window;
        window.setCentralWidget(new QWidget);
        window.resize(400, 300);
        window.show();
        // A widget counts as visible only while its window is shown, and the title bar needs its
        // real size before the geometry below can be derived from it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* close = window.findChild<QPushButton*>(QStringLiteral("buttonClose"));
        auto* minimise = window.findChild<QPushButton*>(QStringLiteral("buttonMinimize"));
        QVERIFY(close->isVisible());
        QVERIFY(!minimise->isVisible());

        window.setTitleButtons(3);
        QVERIFY(close->isVisible() && minimise->isVisible());
        QWidget* bar = close->parentWidget();
        const int H = bar->height();
        const int W = bar->width();
        QVERIFY(H > 0);
        // The buttons take 90% of the bar height, with gaps of 10%, cut to whole pixels. For H =
        // 40 that is b = 36, d = 4 and a top offset of (40 - 36) / 2 = 2.
        const int b = int(0.9 * H);
        const int d = int(0.1 * H);
        // Keeps the proportions of the button's minimum size. The multiplication comes first,
        // since dividing the integers first would lose the fraction.
        const int w = b * close->minimumWidth() / close->minimumHeight();
        QCOMPARE(close->geometry(), QRect(W - w - d, (H - b) / 2, w, b));
        QCOMPARE(minimise->geometry(), QRect(W - 2 * (w + d), (H - b) / 2, w, b));
        QLabel* title = bar->findChild<QLabel*>();
        // The title leaves as much room on the left as the buttons take on the right, which
        // centres it on the whole bar. With W = 360, w = 36 and d = 4, x is 280 and the title runs
        // from 80 to 280.
        const int x = W - 2 * (w + d);
        QCOMPARE(title->geometry(), QRect(W - x, 0, 2 * x - W, H));
        QVERIFY(window.styleSheet().contains(QStringLiteral("border-radius:%1px").arg(int(0.2 * H))));

        window.setTitleButtons(0);
        QVERIFY(!close->isVisible() && !minimise->isVisible());
    }

    void titleBarMode()
    {
        FramelessWindow window;
        auto* frame = window.findChild<QFrame*>(QStringLiteral("contentWidget"));
        QCOMPARE(frame->styleSheet(), QStringLiteral("QFrame#contentWidget{border:1px solid rgb(70,70,70);}"));
        window.setTitleBarMode(1);
        QCOMPARE(frame->styleSheet(), QString());
        // Asks for isHidden() because this window is not shown: isVisible() would be false in
        // either mode.
        QVERIFY(window.findChild<QPushButton*>(QStringLiteral("buttonClose"))->parentWidget()->isHidden());
    }

    void centralWidget()
    {
        FramelessWindow window;
        window.setCentralWidget(nullptr);
        QVERIFY(!window.centralWidget());
        // A guarded pointer, which turns null when the widget is deleted, so the replacement below
        // can be observed.
        QPointer<QWidget> first = new QWidget;
        window.setCentralWidget(first);
        QCOMPARE(first->parentWidget(), window.findChild<QFrame*>(QStringLiteral("contentWidget")));
        // Null is ignored and does not clear the content: the first widget stays in place.
        window.setCentralWidget(nullptr);
        QCOMPARE(window.centralWidget(), first.data());
        window.setCentralWidget(new QWidget);
        // Replacing the content deletes the old widget. The check keeps running the event loop for
        // a while, so a deferred deletion passes as well.
        QTRY_VERIFY(first.isNull());
    }

    void reparentingKeepsDialogFlags()
    {
        // Declared before the window so that it is destroyed after it; otherwise the owner would
        // delete a child that lives on the stack.
        QWidget owner;
        FramelessWindow window;
        // QWidget's own setParent() with a parent alone resets the window flags and would turn the
        // dialog into an embedded child. The checks below require it to remain a frameless,
        // translucent dialog.
        window.setParent(&owner);
        QCOMPARE(window.parentWidget(), &owner);
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window.windowType(), Qt::Dialog);
        QVERIFY(window.testAttribute(Qt::WA_TranslucentBackground));
    }

    // Qt Test does not run this slot as a test, because it takes an argument.
    void recordButton(FramelessWindow::WindowButtonType button) { mButtons << int(button); }

private:
    QList<int> mButtons;
};

// The moc output is included after this line because the Q_OBJECT class is defined in the source
// file itself and not in a header.
DECKHAND_TEST_MAIN(TstFramelessWindow)
#include "tst_FramelessWindow.moc"
