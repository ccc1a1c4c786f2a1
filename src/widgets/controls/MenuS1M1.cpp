/*
 * Builds a titled column of item buttons and turns clicks into attributeChanged signals.
 * Placement, font fitting and colours all happen in resizeEvent, so items, scale and percentages
 * set afterwards show at the next resize. A click goes to itemClicked, which either emits at once
 * or runs the item's option menu, whose chosen action emits instead. Buttons are found by name
 * through a hash, while a list keeps their order for the layout.
 */
#include "widgets/controls/MenuS1M1.h"

#include "app/GlobalFont.h"

#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

MenuS1M1::MenuS1M1(QWidget* parent, QString title) : QWidget(parent)
{
    mButtonGroup = new QButtonGroup(this);
    mTitleLabel = new QLabel(this);
    mTitleLabel->setMinimumHeight(20);
    mTitleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    mTitleLabel->setText(title);
    setMinimumHeight(50);
    // A button group is exclusive by default; switching that off lets several checkable items be
    // on together.
    mButtonGroup->setExclusive(false);
}

void MenuS1M1::addItem(MenuItemInfo item, QList<MenuActionInfo> actions)
{
    // The first item gets no line above it, so n items have n - 1 separators, as the arithmetic in
    // resizeEvent expects.
    if (!mItemButtons.isEmpty()) {
        auto* separator = new QWidget(this);
        separator->setStyleSheet(QStringLiteral("border-radius: 1px;background: rgba(46, 46, 46, 1);"));
        mSeparators.append(separator);
    }
    auto* button = new QToolButton(this);
    button->setMinimumHeight(20);
    button->setObjectName(item.name);
    button->setText(item.text);
    button->setCheckable(item.checkable);
    mButtonGroup->addButton(button);
    mItemButtons.append(button);
    // Adding a name twice makes lookups find the later button; the earlier one stays in the
    // layout.
    mItemTable.insert(item.name, button);

    if (!actions.isEmpty()) {
        auto* menu = new QMenu(this);
        // The menu is kept as a property, not attached with setMenu, so a click still reaches
        // itemClicked, which places and runs it.
        button->setProperty("menu", QVariant::fromValue<QMenu*>(menu));
        for (const MenuActionInfo& info : std::as_const(actions)) {
            auto* container = new QWidget();
            auto* layout = new QVBoxLayout(container);
            layout->setContentsMargins(3, 5, 5, 3);
            auto* label = new QLabel(info.text);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            layout->addWidget(label);
            auto* action = new QWidgetAction(menu);
            action->setData(info.value);
            action->setEnabled(info.enabled);
            // The action takes ownership of the container, which is why that is created without a
            // parent.
            action->setDefaultWidget(container);
            menu->addAction(action);
        }
        connect(menu, &QMenu::triggered, this, [this, button](QAction* action) {
            emit attributeChanged(objectName(), button->objectName(), action->data().toString());
        });
    }
    const bool checkable = item.checkable;
    connect(button, &QToolButton::clicked, this,
            [this, button, checkable](bool checked) { itemClicked(button, checkable, checked); });
}

void MenuS1M1::itemClicked(QToolButton* button, bool checkable, bool checked)
{
    auto* menu = button->property("menu").value<QMenu*>();
    if (!menu) {
        // A plain item has no state and reports "true" on every click; a checkable one reports the
        // state it has just taken.
        const bool on = !checkable || checked;
        emit attributeChanged(objectName(), button->objectName(),
                              on ? QStringLiteral("true") : QStringLiteral("false"));
        return;
    }
    static const QString tmpl = QStringLiteral(R"(
        QMenu {
            background-color: %1;
            border: 1px solid rgb(172,172,172);
            padding: 10px;
            border-radius:1px;
        }
        QLabel{
            color:rgb(255, 255, 255);
            font-size:%2px;
            background-color: transparent;
        }
        QLabel:hover {
            color:rgb(120,120,120);
        }
        QLabel:disabled{
            color:rgb(255,255,255);
        }
    )");
    const double pixels = GlobalFont::fitPixelSizeToHeight(button->font(), button->height()) * mFontScale;
    // The sheet changes padding and font, so it must be set before adjustSize, whose width the
    // left-hand placement below subtracts.
    menu->setStyleSheet(tmpl.arg(mPanelColor.name()).arg(pixels));
    menu->adjustSize();
    const QPoint p = button->mapToGlobal(QPoint(0, 0));
    const int x = mMenuSide == 1 ? p.x() + button->width() + 10 : p.x() - menu->width() - 10;
    menu->move(x, p.y());
    QPointer<QToolButton> guard(button);
    menu->exec();
    // The panel may be gone once the menu's own loop returns.
    if (guard)
        guard->setChecked(false);
}

// setChecked emits no clicked signal, so a state set here is not reported back through
// attributeChanged; an unknown name is ignored.
void MenuS1M1::setItemChecked(QString name, bool checked)
{
    if (QToolButton* button = mItemTable.value(name))
        button->setChecked(checked);
}

void MenuS1M1::setItemText(QString name, QString text)
{
    if (QToolButton* button = mItemTable.value(name))
        button->setText(text);
}

void MenuS1M1::setExclusive(bool exclusive)
{
    mButtonGroup->setExclusive(exclusive);
}

void MenuS1M1::setFontScale(double scale)
{
    mFontScale = scale;
}

void MenuS1M1::setHeightPercent(int title, int items)
{
    mTitlePercent = title;
    mItemsPercent = items;
}

void MenuS1M1::setTitle(QString title)
{
    mTitleLabel->setText(title);
}

void MenuS1M1::resizeEvent(QResizeEvent*)
{
    const double b = width() / 100.0;
    const double d = height() / 100.0;
    const double T = mTitlePercent;
    const double I = mItemsPercent;
    const int s = mSeparators.size();
    const int n = mItemButtons.size();
    mTitleLabel->setGeometry(0, 0, int(b * 100), int(T * d));
    if (n > 0) {
        // With the default percentages, three items and a height of 200, d is 2 and e is (75 - 3)
        // / 3 = 24 percent. The title takes 50 pixels, items start at 50, 101 and 152 and are 48
        // high, and the 3 pixel lines fill the gaps at 98 and 149.
        const double e = (I - 1.5 * s) / n;
        for (int i = 0; i < s; ++i)
            mSeparators.at(i)->setGeometry(int(b * 10), int(((i + 1) * e + T + 1.5 * i) * d), int(b * 80),
                                           int(1.5 * d));
        for (int i = 0; i < n; ++i)
            mItemButtons.at(i)->setGeometry(0, int((i * (e + 1.5) + T) * d), int(b * 100), int(e * d));
    }
    const int titleHeight = mTitleLabel->height();
    // This sheet cascades to the children, so the title, the lines and the buttons each carry
    // their own to override it.
    setStyleSheet(QStringLiteral("background: %1;border-radius: %2px;").arg(mPanelColor.name()).arg(titleHeight * 0.2));
    QFont titleFont = mTitleLabel->font();
    // QFont rejects pixel sizes below 1, which a panel squeezed to almost nothing could give.
    titleFont.setPixelSize(qMax(1, GlobalFont::fitPixelSizeToHeight(titleFont, titleHeight * 70 / 100)));
    mTitleLabel->setFont(titleFont);
    mTitleLabel->setStyleSheet(
        QStringLiteral(
            "background: %1;color: %2;border-top-left-radius:%3px;border-top-right-radius:%3px;border-bottom-"
            "left-radius: 0px;border-bottom-right-radius: 0px;")
            .arg(mTitleBackground.name(), mTitleTextColor.name())
            .arg(titleHeight * 0.2));
    const QString itemStyle =
        QStringLiteral(
            "QToolButton{color: %1;border: none;background:%2;}QToolButton:pressed{color:rgba(255, 255, 255, "
            "1);}QToolButton:checked{color: rgba(67, 207, 124, 1);}")
            .arg(mItemTextColor.name(), mPanelColor.name());
    for (QToolButton* button : std::as_const(mItemButtons)) {
        QFont font = button->font();
        font.setPixelSize(qMax(1, int(GlobalFont::fitPixelSizeToHeight(font, button->height()) * mFontScale)));
        button->setFont(font);
        button->setStyleSheet(itemStyle);
    }
}
