/*
 * Wraps one inner widget in a fixed-shape side panel and keeps a single list of menus that drives
 * the rest. addMenu fills the list; a language change walks it to swap titles and item texts, and
 * a resize walks it to place each menu inside the newly sized inner widget. Clicks leave through
 * attributeChanged. Menus belong in the list before the first resize, since addMenu itself sets no
 * geometry.
 */
#include "models/r75/PresetPanelBase.h"

#include "widgets/controls/FontWalk.h"
#include "widgets/controls/MenuItemInfo.h"
#include "widgets/controls/MenuS1M1.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>

#include <algorithm>

PresetPanelBase::PresetPanelBase(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setObserverNames(name);
    mInner = new QWidget(this);
    mInner->setObjectName(QStringLiteral("widget"));
    mInner->setMinimumSize(53, 160);
    mInner->setStyleSheet(QStringLiteral("background: rgba(31, 31, 31, 1);"));
    setStyleSheet(QStringLiteral("background:transparent"));
}

PresetPanelBase::~PresetPanelBase() = default;

QList<PresetPanelBase::ItemText> PresetPanelBase::presetItems()
{
    return {{"Load preset1", "Load preset1", "调用配置1"},
            {"Load preset2", "Load preset2", "调用配置2"},
            {"Save preset1", "Save preset1", "保存配置1"},
            {"Save preset2", "Save preset2", "保存配置2"}};
}

// The list keeps the text pointers, not copies of the text, so the titles and item texts must
// outlive the panel, as string literals do.
MenuS1M1* PresetPanelBase::addMenu(const char* english, const char* chinese, const QList<ItemText>& items,
                                   QRectF place)
{
    auto* menu = new MenuS1M1(mInner, QString::fromUtf8(english));
    for (const ItemText& item : items) {
        MenuItemInfo info;
        info.text = QString::fromUtf8(item.english);
        info.name = QString::fromLatin1(item.name);
        info.checkable = false;
        menu->addItem(info, {});
    }
    // The menu's own name is dropped. The panel's name is read at click time, so a later setName
    // also changes what the clicks report.
    connect(menu, &MenuS1M1::attributeChanged, this, [this](QString, QString attribute, QString value) {
        emit attributeChanged(objectName(), attribute, value);
    });
    mMenus.append({menu, english, chinese, items, place});
    return menu;
}

PresetPanelBase* PresetPanelBase::setName(QString name)
{
    setObjectName(name);
    setObserverNames(name);
    return this;
}

PresetPanelBase* PresetPanelBase::setFont(QFont font)
{
    FontWalk::setChildrenFont(this, font);
    return this;
}

void PresetPanelBase::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    if (attribute != QLatin1String("Language"))
        return;
    const bool chinese = value == QLatin1String("Chinese");
    // An unknown language value leaves the current texts in place.
    if (!chinese && value != QLatin1String("English"))
        return;
    for (const Menu& menu : std::as_const(mMenus)) {
        menu.menu->setTitle(QString::fromUtf8(chinese ? menu.chinese : menu.english));
        for (const ItemText& item : menu.items)
            menu.menu->setItemText(QString::fromLatin1(item.name),
                                   QString::fromUtf8(chinese ? item.chinese : item.english));
    }
}

void PresetPanelBase::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass shows its style sheet background only if it draws PE_Widget itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void PresetPanelBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setMinimumWidth(height() / 3);
    setMaximumWidth(height() / 3);
    // Changing the limits may have resized the panel already; lay out its current size.
    const int w = width();
    const int h = height();
    // The smaller ratio keeps the inner panel within both sides. At 133 by 400, k is min(2.5,
    // 2.509) = 2.5 and the inner panel becomes 132 by 400 at (0, 0).
    const double k = std::min(h / 160.0, w / 53.0);
    const double innerWidth = 53 * k;
    const double innerHeight = innerWidth * 160 / 53;
    mInner->setGeometry(int((w - innerWidth) / 2), int((h - innerHeight) / 2), int(innerWidth), int(innerHeight));
    placeMenus();
}

void PresetPanelBase::placeMenus()
{
    const int iw = mInner->width();
    const int ih = mInner->height();
    for (const Menu& menu : std::as_const(mMenus)) {
        // Fractions are cut off: x 10 and width 80 in an inner panel 132 wide give 13 and 105.
        const QRectF& p = menu.place;
        menu.menu->setGeometry(int(p.x() / 100 * iw), int(p.y() / 100 * ih), int(p.width() / 100 * iw),
                               int(p.height() / 100 * ih));
    }
}
