/*
 * Offers the output types as a push button: a click steps to the next ticked type, a context-menu
 * request opens a menu of check boxes that tick them. Clicks and ticks work on the same item list,
 * where bit i of the mask stands for item i. Only user actions emit signals; the setters change
 * state silently, so an owner can feed stored values back without a loop. Items must be added
 * before the mask, current type or language is set, because those setters act on the items present
 * at that moment.
 */
#include "models/zt40/ZT40_PrivateWidget3_1.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

ZT40_PrivateWidget3_1::ZT40_PrivateWidget3_1(QWidget* parent)
    : QWidget(parent)
    , mMenu(std::make_unique<QMenu>())
{
    mToolButton = new QToolButton(this);
    mToolButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    mToolButton->setContextMenuPolicy(Qt::CustomContextMenu);
    // Menu rows start twice as wide as the button; setItemMetrics replaces this size.
    mItemSize = QSize(width() * 2, height());
    connect(mToolButton, &QToolButton::clicked, this, &ZT40_PrivateWidget3_1::in_mToolButton_clicked);
    connect(mToolButton, &QWidget::customContextMenuRequested, this, [this] { openMenu(); });
}

// Defined here because the unique_ptr needs the complete QMenu type to delete the menu.
ZT40_PrivateWidget3_1::~ZT40_PrivateWidget3_1() = default;

// The name doubles as first label and as lookup key for clicks, so it must be unique:
// onItemClicked stops at the first match.
ZT40_PrivateWidget3_1* ZT40_PrivateWidget3_1::addItem(QString name, QHash<QString, QString> texts)
{
    auto* action = new QWidgetAction(this);
    auto* container = new QWidget;
    container->setStyleSheet(QStringLiteral("QWidget { background-color: transparent; }"));
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    container->setMinimumHeight(int(height() * 1.5));
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(0);
    auto* checkBox = new QCheckBox(name, container);
    checkBox->setChecked(false);
    checkBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(checkBox);
    // The action takes ownership of the container, and with it of the check box that the item list
    // points to.
    action->setDefaultWidget(container);
    mMenu->addAction(action);
    mItems.append({name, texts, checkBox, false});
    connect(checkBox, &QCheckBox::clicked, this, [this, name](bool checked) { onItemClicked(name, checked); });
    applyLooks();
    return this;
}

ZT40_PrivateWidget3_1* ZT40_PrivateWidget3_1::setSelectedState(int mask)
{
    mSelectedState = mask;
    for (int i = 0; i < mItems.size(); ++i) {
        OutputTypeItem& item = mItems[i];
        // The shift stops at bit 30 to stay within a positive int. Mask 5 ticks items 0 and 2,
        // which are types 1 and 3.
        item.selected = i < 31 && (mask & (1 << i)) != 0;
        const QSignalBlocker blocker(item.checkBox);
        item.checkBox->setChecked(item.selected);
    }
    return this;
}

// Takes a type number counted from 1 and stores a position counted from 0. Index 0 gives -1, so
// the next click starts at the first item.
ZT40_PrivateWidget3_1* ZT40_PrivateWidget3_1::setCurrentType(int index)
{
    // The walk of a click starts just after the current item, so it must stay in the list
    // or one before it.
    mCurrent = std::clamp(index - 1, -1, int(mItems.size()) - 1);
    return this;
}

ZT40_PrivateWidget3_1* ZT40_PrivateWidget3_1::setLanguage(QString language)
{
    for (OutputTypeItem& item : mItems) {
        // An item without a text for this language keeps the label it has.
        const auto text = item.texts.constFind(language);
        if (text != item.texts.constEnd())
            item.checkBox->setText(*text);
    }
    applyLooks();
    return this;
}

// Takes everything from the font but its size, which belongs to setItemMetrics. A font sized in
// pixels reports -1 points, hence the lower bound of 1.
ZT40_PrivateWidget3_1* ZT40_PrivateWidget3_1::setFont(QFont font)
{
    const int pointSize = std::max(1, mFont.pointSize());
    mFont = font;
    mFont.setPointSize(pointSize);
    QWidget::setFont(mFont);
    applyLooks();
    return this;
}

ZT40_PrivateWidget3_1* ZT40_PrivateWidget3_1::setIconPath(QString path)
{
    mIconPath = path;
    applyLooks();
    return this;
}

ZT40_PrivateWidget3_1* ZT40_PrivateWidget3_1::setItemMetrics(int pointSize, QSize itemSize)
{
    mFont.setPointSize(std::max(1, pointSize));
    QWidget::setFont(mFont);
    mItemSize = itemSize;
    applyLooks();
    return this;
}

// Walks the ring from the item after the current one and visits the current one last. With seven
// items, mask 5 and position 2, it passes 3 to 6, wraps to 0 and emits type 1. If only the current
// item is ticked, its type is emitted again.
void ZT40_PrivateWidget3_1::in_mToolButton_clicked()
{
    const int count = int(mItems.size());
    if (mSelectedState == 0 || count == 0)
        return;
    int position = mCurrent + 1;
    if (position < 0 || position >= count)
        position = 0;
    // A stored mask may have bits only beyond the last item: one round at most.
    for (int step = 0; step < count; ++step) {
        if (mItems[position].selected) {
            // Stored before the signal, so a slot that calls setCurrentType has the last word.
            mCurrent = position;
            emit currentTypeChanged(mCurrent + 1);
            return;
        }
        position = (position + 1) % count;
    }
}

void ZT40_PrivateWidget3_1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyLooks();
}

// Unticking the current type leaves it current until the next click moves on. Unticking item 2
// under mask 5 emits mask 1.
void ZT40_PrivateWidget3_1::onItemClicked(const QString& name, bool checked)
{
    for (int i = 0; i < mItems.size(); ++i) {
        OutputTypeItem& item = mItems[i];
        if (item.name != name)
            continue;
        item.selected = checked;
        if (i < 31) {
            if (checked)
                mSelectedState |= 1 << i;
            else
                mSelectedState &= ~(1 << i);
        }
        emit selectTypeChanged(mSelectedState);
        return;
    }
}

void ZT40_PrivateWidget3_1::openMenu()
{
    if (mItems.isEmpty())
        return;
    mMenu->popup(mapToGlobal(QPoint(0, height())));
}

// Derives geometry and style sheets from the present size, so it must run again after each change
// of size, font, icon or items.
void ZT40_PrivateWidget3_1::applyLooks()
{
    const int w = width();
    const int h = height();
    const int a = int(0.1 * w);
    mToolButton->setGeometry(rect());
    mToolButton->setStyleSheet(QStringLiteral("QToolButton {   background-color: transparent;   image: url(%1);   border: "
                                              "none;   color: %2;}QToolButton::menu-indicator {   image: none;   width: "
                                              "0px;   subcontrol-origin: padding;   subcontrol-position: right center;}")
                                   .arg(mIconPath, mTextColor));
    const QString menuStyle =
        QStringLiteral("QMenu {   color: rgb(161, 161, 161);   background-color: rgb(43, 43, 43);   border: 1px solid "
                       "rgb(79, 79, 79);   border-radius: %1px;   padding: 0px;}QMenu::indicator {   image: none;   "
                       "width: 0px;}QMenu::item:selected {   background-color: rgb(66, 66, 66);}")
            .arg(QString::number(a * 0.5));
    mMenu->setStyleSheet(menuStyle);
    mMenu->setMinimumWidth(mItemSize.width());
    mToolButton->setFont(mFont);
    mMenu->setFont(mFont);
    for (QAction* action : mMenu->actions()) {
        action->setFont(mFont);
        if (auto* widgetAction = qobject_cast<QWidgetAction*>(action)) {
            if (QWidget* container = widgetAction->defaultWidget())
                container->setMinimumSize(mItemSize);
        }
        if (QMenu* subMenu = action->menu()) {
            subMenu->setStyleSheet(menuStyle);
            subMenu->setFont(mFont);
        }
    }
    // Each arg call fills the lowest-numbered marker left, whatever its place in the text: side
    // padding, vertical padding, then indicator size. A height of 30 gives 5 px vertical padding
    // and a 30 px indicator; a height of 20 would give 3 and is raised to 4.
    const QString checkStyle =
        QStringLiteral("QCheckBox { background-color: transparent; color: rgb(161, 161, 161); padding: %2px %1px; "
                       "}QCheckBox::indicator { width: %3px; height: %3px; margin-left: 0px; margin-right: 0px; "
                       "}QCheckBox::indicator:unchecked { image: url(:/Icon/BtnCheckOff.png); "
                       "}QCheckBox::indicator:checked { image: url(:/Icon/BtnCheckOn.png); }")
            .arg(a)
            .arg(std::max(4, h / 6))
            .arg(h);
    for (const OutputTypeItem& item : mItems) {
        item.checkBox->setFont(mFont);
        item.checkBox->setStyleSheet(checkStyle);
    }
    update();
}
