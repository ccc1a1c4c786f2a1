/*
 * Shows an image button whose menu opens below it, lined up with its right edge and kept on the
 * screen. The event filter places the menu whenever it is shown, and a pick is passed on as the
 * action's text. resizeEvent() derives the sheets, fonts and minimum sizes of the button, menu,
 * sub-menus and check boxes from the widget's size and mWidestText.
 */
#include "widgets/controls/ToolButtonS1M3.h"

#include "app/GlobalFont.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QToolButton>
#include <QWidgetAction>

ToolButtonS1M3::ToolButtonS1M3(QWidget* parent) : QWidget(parent)
{
    // A popup window of its own; as a child it goes with the button.
    mMenu = new QMenu(this);
    mToolButton = new QToolButton(this);
    mToolButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    mToolButton->setPopupMode(QToolButton::InstantPopup);
    mToolButton->setMenu(mMenu);
    connect(mMenu, &QMenu::triggered, this, &ToolButtonS1M3::in_mMenu_triggered);
    // Lets eventFilter() see the menu's Show event.
    mMenu->installEventFilter(this);
}

void ToolButtonS1M3::in_mMenu_triggered(QAction* action)
{
    emit actionChanged(action->text());
}

bool ToolButtonS1M3::eventFilter(QObject* watched, QEvent* event)
{
    // By the time of the Show event QMenu has chosen its own position, so the move below overrides
    // it.
    if (watched == mMenu && event->type() == QEvent::Show) {
        const QSize s = mMenu->sizeHint();
        const QPoint q = mToolButton->mapToGlobal(QPoint(mToolButton->width(), mToolButton->height()));
        int x = q.x() - s.width();
        int y = q.y();
        // No screen is found when the button's corner lies outside them all; the primary screen
        // then sets the limits.
        QScreen* screen = QGuiApplication::screenAt(q);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QRect A = screen->availableGeometry();
            if (A.right() < x + s.width())
                x = A.right() - s.width();
            // Tested after the right edge, so a menu wider than the screen keeps its left side
            // visible.
            if (x < A.left())
                x = A.left();
            // Flips the menu above the button when it would run off the bottom. With a corner at y
            // = 1000, a menu 300 high, a button 30 high and a bottom of 1039, 1300 is too low and
            // y becomes 670. If that is above the screen's top, the menu rests on the bottom edge
            // and may cover the button.
            if (A.bottom() < y + s.height()) {
                y = q.y() - s.height() - mToolButton->height();
                if (y < A.top())
                    y = A.bottom() - s.height();
            }
        }
        mMenu->move(x, y);
    }
    // The event is passed on, so the menu still handles it.
    return QWidget::eventFilter(watched, event);
}

void ToolButtonS1M3::resizeEvent(QResizeEvent*)
{
    const int W = width();
    const int H = height();
    const int c = int(W * 0.1);
    mToolButton->setGeometry(rect());
    // Both strings go in with one arg() call, so a percent sign and digit in the path are not
    // taken for a marker.
    mToolButton->setStyleSheet(QStringLiteral("QToolButton {   background-color: transparent;   image: url(%1);   "
                                              "border: none;   color: %2;}QToolButton::menu-indicator {   image: "
                                              "none;   width: 0px;   subcontrol-origin: padding;   "
                                              "subcontrol-position: right center;}")
                                   .arg(mImagePath, mTextColor));
    // This first fit, to the button's own box, only serves to measure the text for the item width.
    mFont.setPointSize(GlobalFont::fitPointSizeToRect(mFont, mWidestText, QRect(0, 0, W, H)));
    const int t = QFontMetrics(mFont).horizontalAdvance(mWidestText);
    // With W = 100, H = 20 and t = 50: c = 10 and e = max(78, 50 + 40 + 40) = 130, so the menu can
    // be wider than the button.
    const int e = qMax(W - (2 * c + 2), t + 2 * H + 4 * c);
    const QString menuStyle =
        QStringLiteral("QMenu {   color: rgb(216, 216, 216);   background-color: rgb(43, 43, 43);   border: 1px solid "
                       "rgb(79, 79, 79);   border-radius: %4px;   padding: 0px;}QMenu::indicator {   image: none;   "
                       "width: 0px;}QMenu::item {   background-color: transparent;   width: %1px;   height: %2px;   "
                       "margin: 0px;   padding: %3px;}QMenu::item:selected {   background-color: rgb(66, 66, 66);}")
            .arg(e)
            .arg(2 * H)
            .arg(c)
            .arg(c * 0.5);
    mMenu->setStyleSheet(menuStyle);
    mMenu->setMinimumWidth(c + e);
    // The final size is fitted to the item width, which depends on the first fit; the two cannot
    // change places.
    mFont.setPointSize(GlobalFont::fitPointSizeToRect(mFont, mWidestText, QRect(0, 0, e, H)));
    mToolButton->setFont(mFont);
    mMenu->setFont(mFont);
    for (QAction* action : mMenu->actions()) {
        action->setFont(mFont);
        // The item height in the sheet does not size an embedded widget, so it gets its own
        // minimum: 34 for H = 20.
        if (auto* widgetAction = qobject_cast<QWidgetAction*>(action)) {
            if (QWidget* widget = widgetAction->defaultWidget())
                widget->setMinimumHeight(int(H * 1.7));
        }
        if (QMenu* sub = action->menu()) {
            sub->setStyleSheet(menuStyle);
            sub->setFont(mFont);
        }
    }
    // The menu's rules select only QMenu, so the check boxes need a sheet of their own. The
    // vertical padding never drops below 4: H = 20 gives max(4, 3) = 4, H = 30 gives 5.
    const QString checkStyle =
        QStringLiteral("QCheckBox { background-color: transparent; color: rgb(216, 216, 216); padding: %2px %1px; "
                       "}QCheckBox::indicator { width: %3px; height: %3px; margin-left: 0px; margin-right: 0px; "
                       "}QCheckBox::indicator:unchecked { image: url(:/Icon/BtnCheckOff.png); "
                       "}QCheckBox::indicator:checked { image: url(:/Icon/BtnCheckOn.png); }")
            .arg(c)
            .arg(qMax(4, H / 6))
            .arg(H);
    for (QCheckBox* box : std::as_const(mCheckBoxes)) {
        box->setFont(mFont);
        box->setStyleSheet(checkStyle);
    }
}
