/*
 * Shows a "+" that opens into a column of offered names and closes again some time after the
 * pointer has left. The setters and item clicks change the items' offered flags and mOfferedCount,
 * then lay the column out anew; the two must agree, since the centring and the "+" click go by the
 * count. There is no separate flag for the open list: the hidden "+" button stands for it, and the
 * event filter reads it there.
 */
#include "widgets/controls/ButtonBoxS1M1.h"

#include "app/GlobalFont.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QResizeEvent>

ButtonBoxS1M1::ButtonBoxS1M1(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ButtonBoxS1M1"));
    resize(140, 280);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(60, 220);
    mFormLayout = new QGridLayout(this);
    mFormLayout->setObjectName(QStringLiteral("gridLayout"));
    mFormLayout->setSpacing(0);
    mFormLayout->setContentsMargins(0, 0, 0, 0);
    mFrame = new QFrame(this);
    mFrame->setObjectName(QStringLiteral("frame"));
    mFrame->setFrameShape(QFrame::StyledPanel);
    mFrame->setFrameShadow(QFrame::Raised);
    mFormLayout->addWidget(mFrame, 0, 0);
    setWindowTitle(QStringLiteral("Form"));
    QMetaObject::connectSlotsByName(this);

    resize(minimumSize());
    mFrame->setStyleSheet(QStringLiteral("QFrame {   background-color: #161616;   border-radius: 8px;}"));

    // Made after the frame, so it is stacked above it. The grid holds just the frame; this button
    // and the items get their places in resizeEvent.
    mButtonAddition = new QPushButton(this);
    mButtonAddition->setStyleSheet(QStringLiteral("QPushButton {   color: rgb(161, 161, 161);   background-color: "
                                                  "transparent;}QPushButton:hover {   color: rgb(255, 255, 255);}"));
    mButtonAddition->setFocusPolicy(Qt::NoFocus);
    mButtonAddition->setText(QStringLiteral("+"));

    mTimer.setSingleShot(true);
    mTimer.setInterval(1000);
    connect(&mTimer, &QTimer::timeout, this, &ButtonBoxS1M1::in_mTimer_timeout);
    connect(mButtonAddition, &QPushButton::clicked, this, &ButtonBoxS1M1::in_mButtonAddition_clicked);
    // The box filters its own events, so entering and leaving pass through eventFilter first.
    installEventFilter(this);
}

ButtonBoxS1M1::~ButtonBoxS1M1()
{
    deleteItems();
}

// The buttons are deleted at once, so this must not run while one of them is still handling its
// click. A receiver of attributeChanged therefore must not call setItems directly.
void ButtonBoxS1M1::deleteItems()
{
    for (const Item& item : std::as_const(mItems))
        delete item.button;
    mItems.clear();
}

void ButtonBoxS1M1::relayout()
{
    // Resizing to the same size sends no event, so the handler is called by hand.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
}

void ButtonBoxS1M1::countOffered()
{
    mOfferedCount = 0;
    for (const Item& item : std::as_const(mItems))
        mOfferedCount += item.offered ? 1 : 0;
}

// New items start hidden and not offered; offerItem or setOfferedItems has to follow before "+"
// lists them.
ButtonBoxS1M1* ButtonBoxS1M1::setItems(QStringList names)
{
    mOfferedCount = 0;
    mWidestName.clear();
    deleteItems();
    for (const QString& name : std::as_const(names)) {
        Item item;
        item.button = new QPushButton(this);
        item.button->setObjectName(name);
        item.button->setFocusPolicy(Qt::NoFocus);
        item.button->setText(name);
        // An explicitly hidden child stays hidden when its parent is shown.
        item.button->hide();
        item.button->setStyleSheet(QStringLiteral("QPushButton {   color: rgb(161, 161, 161);   background-color: "
                                                  "transparent;}QPushButton:hover {   color: rgb(67, 207, 124);}"));
        connect(item.button, &QPushButton::clicked, this, &ButtonBoxS1M1::in_mButtonListAll_clicked);
        mItems.append(item);
        // Taken over all names, offered or not, so the font size stays the same as names come and
        // go.
        mWidestName = GlobalFont::widerText(mWidestName, name);
    }
    return this;
}

// Adds to the offer and leaves the other names as they are. The button itself is shown by the next
// click on "+"; an unknown name changes no flag.
ButtonBoxS1M1* ButtonBoxS1M1::offerItem(QString name)
{
    for (Item& item : mItems) {
        if (item.button->objectName() == name)
            item.offered = true;
    }
    countOffered();
    relayout();
    update();
    return this;
}

ButtonBoxS1M1* ButtonBoxS1M1::setOfferedItems(QStringList names)
{
    for (Item& item : mItems) {
        item.offered = names.contains(item.button->objectName(), Qt::CaseSensitive);
        // Withdrawn buttons are hidden here because the timer's handler hides just the offered
        // ones and would leave these standing.
        if (!item.offered)
            item.button->hide();
    }
    countOffered();
    relayout();
    update();
    return this;
}

// The width is a share of the box's width, the height a share of the resulting item width, not of
// the box's height. At 90 and 20, a box 60 wide gives items of 54 by 10.
ButtonBoxS1M1* ButtonBoxS1M1::setItemSizePercent(int width, int height)
{
    mItemWidthPercent = width;
    mItemHeightPercent = height;
    relayout();
    update();
    return this;
}

ButtonBoxS1M1* ButtonBoxS1M1::setFont(QFont font)
{
    mFont = font;
    relayout();
    update();
    return this;
}

void ButtonBoxS1M1::in_mButtonAddition_clicked()
{
    // With nothing to list, "+" stays, as hiding it would leave the box empty.
    if (mOfferedCount == 0)
        return;
    mButtonAddition->hide();
    for (const Item& item : std::as_const(mItems)) {
        if (item.offered)
            item.button->show();
    }
}

bool ButtonBoxS1M1::eventFilter(QObject* watched, QEvent* event)
{
    // Pointer moves matter just while the list is open. Leaving starts the one-second timer and
    // coming back in time stops it, so the list stays.
    if (watched == this && mButtonAddition->isHidden()) {
        if (event->type() == QEvent::Leave) {
            mTimer.start();
            return true;
        }
        if (event->type() == QEvent::Enter) {
            mTimer.stop();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ButtonBoxS1M1::in_mTimer_timeout()
{
    mButtonAddition->show();
    for (const Item& item : std::as_const(mItems)) {
        if (item.offered)
            item.button->hide();
    }
}

void ButtonBoxS1M1::in_mButtonListAll_clicked()
{
    QObject* source = sender();
    if (!source)
        return;
    const QString name = source->objectName();
    for (Item& item : mItems) {
        if (item.button->objectName() == name) {
            // Flag and count change before the signal goes out, so a receiver asking
            // offeredCount() gets the new number.
            item.offered = false;
            item.button->hide();
            --mOfferedCount;
            break;
        }
    }
    emit attributeChanged(name, QString(), QString());
    relayout();
    update();
}

void ButtonBoxS1M1::resizeEvent(QResizeEvent*)
{
    const int W = width();
    const int H = height();
    const int n = mOfferedCount;
    // The width share of the whole width, not of whole hundreds of pixels: a 60-pixel box
    // gives 54-pixel items.
    const int w = mItemWidthPercent * W / 100;
    const int x = (W - w) / 2;
    const int h = int(mItemHeightPercent * (w / 100.0));
    mButtonAddition->setGeometry(0, 0, W, H);
    QFont plus = mFont;
    plus.setPointSize(GlobalFont::fitPointSizeToWidth(plus, QStringLiteral("+"), W / 4));
    mButtonAddition->setFont(plus);
    QFont font = mFont;
    font.setPointSize(GlobalFont::fitPointSizeToRect(font, mWidestName, QRect(0, 0, w, h)));
    const int g = h / 8;
    // Centres the column. A box of 60 by 220 with three items has h = 10 and g = 1, so y starts at
    // 94 and the items stand at 94, 105 and 116. With no items the loop places nothing and y goes
    // unused.
    int y = (H - g * (n - 1) - h * n) / 2;
    for (const Item& item : std::as_const(mItems)) {
        if (!item.offered)
            continue;
        item.button->setGeometry(x, y, w, h);
        item.button->setFont(font);
        y += h + g;
    }
}
