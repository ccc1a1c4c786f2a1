/*
 * Shows the entry picked from a two-level menu as the button's text. Adding titles or entries and
 * changing the font or colour all go through relayout(), which runs resizeEvent() directly. There
 * the sheets are rebuilt from the widget's size and one font is fitted to mWidestText, the widest
 * title or entry so far. A pick travels from the menu's triggered signal to the button's text and
 * then to actionChanged.
 */
#include "widgets/controls/ToolButtonS1M1.h"

#include "app/GlobalFont.h"

#include <QMenu>
#include <QResizeEvent>
#include <QToolButton>

ToolButtonS1M1::ToolButtonS1M1(QWidget* parent) : QWidget(parent)
{
    // A popup window of its own; as a child it goes with the button.
    mMenu = new QMenu(this);
    mToolButton = new QToolButton(this);
    mToolButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    mToolButton->setPopupMode(QToolButton::InstantPopup);
    mToolButton->setMenu(mMenu);
    // The top menu also emits triggered for actions in its sub-menus, so this one connection
    // covers every entry.
    connect(mMenu, &QMenu::triggered, this, &ToolButtonS1M1::in_mMenu_triggered);
}

void ToolButtonS1M1::relayout()
{
    // Resizing to the current size would send no event, so the handler is called with one made
    // here.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
}

ToolButtonS1M1* ToolButtonS1M1::addMenu(QString name)
{
    // A title that exists is not added again, because addAction() finds its sub-menu by title and
    // stops at the first match.
    for (QAction* entry : mMenu->actions()) {
        if (entry->text() == name)
            return this;
    }
    // Must come before relayout(), which fits the font to this text.
    mWidestText = GlobalFont::widerText(mWidestText, name);
    mMenu->addMenu(name);
    relayout();
    update();
    return this;
}

ToolButtonS1M1* ToolButtonS1M1::addAction(QString menu, QString action)
{
    // An unknown title changes nothing and gives no error. Entry texts are not checked for
    // duplicates.
    for (QAction* entry : mMenu->actions()) {
        if (entry->text() == menu && entry->menu()) {
            mWidestText = GlobalFont::widerText(mWidestText, action);
            entry->menu()->addAction(action);
            relayout();
            update();
            break;
        }
    }
    return this;
}

ToolButtonS1M1* ToolButtonS1M1::setCurrentAction(QString action)
{
    // Sets the text only if some sub-menu holds the entry; otherwise the old text stays.
    // actionChanged is not emitted here.
    for (QAction* entry : mMenu->actions()) {
        if (!entry->menu())
            continue;
        for (QAction* item : entry->menu()->actions()) {
            if (item->text() == action) {
                mToolButton->setText(action);
                return this;
            }
        }
    }
    return this;
}

ToolButtonS1M1* ToolButtonS1M1::setTextColor(const QColor& color)
{
    mTextColor = QStringLiteral("rgb(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
    relayout();
    update();
    return this;
}

ToolButtonS1M1* ToolButtonS1M1::setFont(QFont font)
{
    mFont = font;
    relayout();
    update();
    return this;
}

void ToolButtonS1M1::in_mMenu_triggered(QAction* action)
{
    // The text is set first, so a receiver of the signal already sees the new choice on the
    // button.
    mToolButton->setText(action->text());
    emit actionChanged(action->text());
}

void ToolButtonS1M1::resizeEvent(QResizeEvent*)
{
    const int W = width();
    const int H = height();
    mToolButton->setGeometry(rect());
    // The button is drawn as text on its strip's panel: without a background of its own the
    // style would paint its light default face behind the text.
    mToolButton->setStyleSheet(
        QStringLiteral("QToolButton {   color: %1;}QToolButton::menu-indicator {   width: %2px;   "
                       "height: %2px;   subcontrol-origin: padding;   subcontrol-position: right "
                       "center;}QToolButton {   background-color: transparent;   border: none;}")
            .arg(mTextColor)
            .arg(H * 0.3));
    // The item width makes up for padding and border. With W = 100: m = 10 and the item is 78
    // wide; 78 + 2 * 10 padding + 2 border = 100, the button's width.
    const int m = int(W * 0.1);
    const QString menuStyle =
        QStringLiteral(
            "QMenu {   color: rgb(216, 216, 216);   background-color: rgb(22, 22, 22);   border: 1px solid rgb(70, 70, "
            "70);   border-radius: %4px;}QMenu::item {   background-color: transparent;   width: %1px;   height: %2px; "
            "  "
            "padding: 0px %3px;}QMenu::item:selected {   background-color: rgb(66, 66, 66);}QMenu::right-arrow {   "
            "width: %3px;   height: %3px;   subcontrol-origin: padding;   subcontrol-position: right center;}")
            .arg(W - (2 * m + 2))
            .arg(H)
            .arg(m)
            .arg(m * 0.5);
    mMenu->setStyleSheet(menuStyle);
    mFont.setPointSize(GlobalFont::fitPointSizeToRect(mFont, mWidestText, QRect(0, 0, int((W - 2) - 1.6 * m), H)));
    mToolButton->setFont(mFont);
    mMenu->setFont(mFont);
    // A sub-menu added later gets its sheet and font here too, through the relayout() in
    // addMenu().
    for (QAction* entry : mMenu->actions()) {
        if (QMenu* sub = entry->menu()) {
            sub->setStyleSheet(menuStyle);
            sub->setFont(mFont);
        }
    }
}
