/*
 * Builds a one-column settings tree in its constructor and afterwards only rewrites its texts and
 * sizes. The add functions create a row, lay a control over it through rowHolder and record both
 * in lists. appSettingChanged walks the recorded texts to change the language, and applyLayout
 * walks the recorded rows and controls to scale them to the widget. Rows, combo boxes and menu
 * start with empty texts, so nothing is readable until a first Language setting arrives.
 * applyLayout uses the output menu without a null check, which is why the constructor must build
 * that menu before a resize or setFont can reach it.
 */
#include "models/zt40/ZT40_PrivateWidget4.h"

#include "widgets/controls/ComboBoxS1M3.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTreeWidgetItem>

namespace {

using Texts = QHash<QString, QStringList>;

// One string per language, since the tree has a single column and appSettingChanged matches the
// list to columns by position. The literals are read as UTF-8, which the Chinese ones need.
Texts texts(const char* english, const char* chinese)
{
    return {{QStringLiteral("English"), {QString::fromUtf8(english)}},
            {QStringLiteral("Chinese"), {QString::fromUtf8(chinese)}}};
}

// Both languages carry the same three strings, one for each of the three entries addComboRow
// creates.
Texts placeholderOptions()
{
    const QStringList options{QStringLiteral("111"), QStringLiteral("22222"), QStringLiteral("3333333")};
    return {{QStringLiteral("English"), options}, {QStringLiteral("Chinese"), options}};
}

struct OutputAction
{
    // Becomes the object name of the action; it is not shown to the user.
    const char* name;
    const char* english;
    const char* chinese;
};

// The order here is the order of the menu. buildOutputMenu adds actions and texts in the same
// pass, so the text at position 2 belongs to the action at position 2 in both languages.
const OutputAction outputActions[] = {
    {"actionAll", "All", "全部"},
    {"actionLine", "Line", "线路"},
    {"actionHeadphone6_35", "Headphone6_35", "耳放6.35"},
    {"actionHeadphone3_5", "Headphone3_5", "耳放3.5"},
    {"actionHeadphoneAll", "HeadphoneAll", "耳放全部"},
    {"actionLineHeadphone3_5", "LineHeadphone3_5", "线路+耳放3.5"},
    {"actionLineHeadphone6_35", "LineHeadphone6_35", "线路+耳放6.35"},
};

const char* const kMenuStyle =
    "QMenu { background-color: #2b2b2b; border: 1px solid #444; padding: 0px 10px; }"
    "QMenu::item { padding: 8px 0px 8px 6px; color: rgba(166, 166, 166, 1); }"
    "QMenu::indicator { width: 16px; height: 16px; background: transparent; }"
    "QMenu::indicator:unchecked { image: url(:/Icon/BtnCheckOff.png); }"
    "QMenu::indicator:checked { image: url(:/Icon/BtnCheckOn.png); }";

} // namespace

// A parent row has to exist before its children, and the order of the calls is the order on
// screen.
ZT40_PrivateWidget4::ZT40_PrivateWidget4(QWidget* parent, QString name) : CustomTreeWidget(parent)
{
    // The observer name and the object name start out equal, and setName changes them together.
    mObserverName = name;
    setObjectName(name);
    setHeaderHidden(true);
    setColumnCount(1);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);

    QTreeWidgetItem* display = addRow(nullptr, QStringLiteral(":/Icon/show.png"), texts("Display", "显示"));
    addExpandButton(display, QStringLiteral("buttonDisplay"));
    addComboRow(addRow(display, QString(), texts("Luminance", "亮度")), QStringLiteral("comboBoxLuminance"));
    addComboRow(addRow(display, QString(), texts("VU Style", "VU样式")), QStringLiteral("comboBoxVUStyle"));

    QTreeWidgetItem* output = addRow(nullptr, QStringLiteral(":/Icon/outSetting.png"), texts("Output Setting", "输出设置"));
    addExpandButton(output, QStringLiteral("buttonOutputSetting"));
    addComboRow(addRow(output, QString(), texts("Output Select", "输出选择")), QStringLiteral("comboBoxOutputSelect"));
    mOutputOptionButton =
        addButtonRow(addRow(output, QString(), texts("Output Option", "输出选项")), QStringLiteral("buttonOutputOption"), true);

    QTreeWidgetItem* advance = addRow(nullptr, QStringLiteral(":/Icon/advance.png"), texts("Advance", "高级"));
    addExpandButton(advance, QStringLiteral("buttonAdvance"));
    mAutoPowerSwitch =
        addSwitchRow(addRow(advance, QString(), texts("Automatic Power", "自动开关机")), QStringLiteral("buttonAutomaticPower"));
    addComboRow(addRow(advance, QString(), texts("Volume Memory Method", "音量记忆方式")),
                QStringLiteral("comboBoxVolumeMemory"));
    addComboRow(addRow(advance, QString(), texts("PEQ Memory Method", "PEQ记忆方式")), QStringLiteral("comboBoxPEQMemory"));
    addComboRow(addRow(advance, QString(), texts("Rotation DoubleClick Function", "旋转双击功能")),
                QStringLiteral("comboBoxRotationDoubleClick"));
    addComboRow(addRow(advance, QString(), texts("Long Press the Up Button Function", "长按上按键功能")),
                QStringLiteral("comboBoxLongPressUp"));
    addComboRow(addRow(advance, QString(), texts("Long Press the Down Button Function", "长按下按键功能")),
                QStringLiteral("comboBoxLongPressDown"));

    addComboRow(addRow(nullptr, QStringLiteral(":/Icon/deviceLang.png"), texts("Device Language", "设备语言")),
                QStringLiteral("comboBoxDeviceLanguage"));
    QTreeWidgetItem* reset = addRow(nullptr, QStringLiteral(":/Icon/factoryReset"), texts("Factory Reset", "恢复出厂"));
    addButtonRow(reset, QStringLiteral("buttonFactoryReset"), false);

    buildOutputMenu();
    // The menu opens with its top left corner at the bottom left corner of the button. mapToGlobal
    // is needed because popup takes screen coordinates.
    connect(mOutputOptionButton.data(), &QPushButton::clicked, this, [this] {
        if (mOutputOptionButton)
            mOutputMenu->popup(mOutputOptionButton->mapToGlobal(QPoint(0, mOutputOptionButton->height())));
    });
    // The groups start closed, and their expand buttons open them.
    collapseAll();
}

ZT40_PrivateWidget4::~ZT40_PrivateWidget4() = default;

// A null parent makes a top-level row. The tree owns the item while mRows keeps a plain pointer to
// it, so an item must not be deleted while its entry remains: appSettingChanged and applyLayout
// would follow a dangling pointer.
QTreeWidgetItem* ZT40_PrivateWidget4::addRow(QTreeWidgetItem* parent, const QString& icon, const Texts& rowTexts)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, QString());
    if (!icon.isEmpty())
        item->setIcon(0, QIcon(icon));
    // Only the selectable flag is taken away; the row stays enabled, and so does the control on
    // it.
    item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    mRows.push_back({item, rowTexts});
    return item;
}

void ZT40_PrivateWidget4::addExpandButton(QTreeWidgetItem* row, const QString& name)
{
    QPushButton* button = addButtonRow(row, name, true);
    // The lambda holds the plain row pointer, so the row has to outlive its button.
    connect(button, &QPushButton::clicked, this, [row] { row->setExpanded(!row->isExpanded()); });
    mExpandButtons << button;
}

// Lays the control at the right end of the row, over the same column that shows the row's text.
// The tree takes ownership of the holder, and the layout makes the control a child of the holder,
// so both go with the tree.
QWidget* ZT40_PrivateWidget4::rowHolder(QTreeWidgetItem* row, QWidget* control, int controlStretch)
{
    auto* holder = new QWidget;
    // The holder covers the whole cell; with an opaque background it would hide the icon and text
    // of the row beneath it.
    holder->setAttribute(Qt::WA_TranslucentBackground);
    holder->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // With a stretch of 9 the control gets about 9 of 49 parts of the width, unless its size hint
    // needs more. With a stretch of 0 the spacer takes all the spare width and the control keeps
    // its own size.
    layout->addStretch(controlStretch > 0 ? 40 : 1);
    layout->addWidget(control, controlStretch);
    setItemWidget(row, 0, holder);
    mRowControls.insert(row, control);
    return holder;
}

QPushButton* ZT40_PrivateWidget4::addButtonRow(QTreeWidgetItem* row, const QString& name, bool visible)
{
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setIcon(QIcon(QStringLiteral(":/Icon/down.svg")));
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    rowHolder(row, button, 0);
    // Set after rowHolder has given the button a parent: a widget shown without a parent would
    // open as a window of its own.
    button->setVisible(visible);
    return button;
}

ComboBoxS1M3* ZT40_PrivateWidget4::addComboRow(QTreeWidgetItem* row, const QString& name)
{
    auto* combo = new ComboBoxS1M3(nullptr, Qt::AlignRight | Qt::AlignVCenter);
    combo->setObjectName(name);
    // The empty entries have to exist beforehand, because appSettingChanged sets the text of
    // existing entries and adds none.
    for (int i = 0; i < 3; ++i)
        combo->addItem(QString());
    // The drop-down list lives in a separate top-level window, so the frame, shadow and
    // transparency are set on that window and not on the view inside it.
    QWidget* popup = combo->view()->window();
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    rowHolder(row, combo, 9);
    mCombos << combo;
    mOptions.push_back({combo, placeholderOptions()});
    return combo;
}

// The two pictures are chosen by the checked state in the style sheet, so no slot is needed to
// swap them. The size comes from applyLayout.
QPushButton* ZT40_PrivateWidget4::addSwitchRow(QTreeWidgetItem* row, const QString& name)
{
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; image: "
                                         "url(:/Icon/switchOff.svg); }QPushButton:checked { image: "
                                         "url(:/Icon/switchOn.svg); }"));
    rowHolder(row, button, 0);
    return button;
}

// The actions belong to no action group, so they are ticked independently of one another.
void ZT40_PrivateWidget4::buildOutputMenu()
{
    mOutputMenu = new QMenu(this);
    mOutputMenu->setObjectName(QStringLiteral("menuOutputOption"));
    Texts menuTexts;
    for (const OutputAction& entry : outputActions) {
        QAction* action = mOutputMenu->addAction(QString());
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setCheckable(true);
        menuTexts[QStringLiteral("English")] << QString::fromUtf8(entry.english);
        menuTexts[QStringLiteral("Chinese")] << QString::fromUtf8(entry.chinese);
    }
    mOutputMenu->setStyleSheet(QString::fromLatin1(kMenuStyle));
    mOptions.push_back({mOutputMenu, menuTexts});
}

// A row that is not in the hash yields an empty QPointer, so it gives null just as a destroyed
// control does.
QWidget* ZT40_PrivateWidget4::rowControl(QTreeWidgetItem* row) const
{
    return mRowControls.value(row).data();
}

void ZT40_PrivateWidget4::setName(QString name)
{
    setObjectName(name);
    mObserverName = name;
}

// QWidget::setFont is not virtual: a call through a QWidget pointer goes past this method and
// leaves mFont as it was.
void ZT40_PrivateWidget4::setFont(QFont font)
{
    mFont = font;
    applyLayout();
}

// Reacts to the Language attribute whichever object it names. A language without texts yields
// empty lists, so the old texts stay on screen although mLanguage takes the new value.
void ZT40_PrivateWidget4::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    if (attribute != QLatin1String("Language"))
        return;
    mLanguage = value;
    for (const RowEntry& row : mRows) {
        // Both bounds matter: a list shorter than the columns leaves the remaining ones untouched,
        // and a longer one is cut.
        const QStringList list = row.texts.value(value);
        for (int j = 0; j < row.item->columnCount() && j < list.size(); ++j)
            row.item->setText(j, list.at(j));
    }
    for (const OptionEntry& entry : mOptions) {
        const QStringList list = entry.texts.value(value);
        // The holder's type decides how the texts are written. A destroyed holder reads as null,
        // fails both casts and is skipped.
        if (auto* combo = qobject_cast<ComboBoxS1M3*>(entry.holder.data())) {
            for (int j = 0; j < combo->count() && j < list.size(); ++j)
                combo->setItemText(j, list.at(j));
        } else if (auto* menu = qobject_cast<QMenu*>(entry.holder.data())) {
            const QList<QAction*> actions = menu->actions();
            for (int j = 0; j < actions.size() && j < list.size(); ++j)
                actions.at(j)->setText(list.at(j));
        }
    }
}

void ZT40_PrivateWidget4::resizeEvent(QResizeEvent* event)
{
    CustomTreeWidget::resizeEvent(event);
    applyLayout();
}

// Scales measures taken at 440 x 244 to the present size, rounding down. At 880 x 488 the indent
// is 80, the band and font size 18, a child row 52 and a top-level row 64 pixels high, icons 28
// and the switch 78 x 39.
void ZT40_PrivateWidget4::applyLayout()
{
    const int W = width();
    const int H = height();
    const int indent = int(W / 440.0 * 40);
    const int band = int(H / 244.0 * 9);
    const int c = int(H / 244.0 * 26);
    const int t = int(H / 244.0 * 32);
    // The second arg call fills both places marked %2, so the top and bottom padding stay equal.
    setStyleSheet(QStringLiteral("QTreeWidget::item { padding-right: %1px; }"
                                 "QTreeWidget::item:hover { background: transparent; }"
                                 "QTreeWidget { padding-top: %2px; padding-bottom: %2px; color: rgba(255, 255, 255, 1); "
                                 "outline: none; }"
                                 "QTreeWidget::branch:open, QTreeWidget::branch:closed, "
                                 "QTreeWidget::branch:has-siblings, QTreeWidget::branch:!has-siblings { image: none; "
                                 "border-image: none; }")
                      .arg(indent)
                      .arg(band));
    // A copy is resized so that mFont stays as the caller gave it. Below a height of 28 the band
    // rounds down to 0, which is not a valid pixel size, hence the minimum of 1.
    QFont font = mFont;
    font.setPixelSize(std::max(1, band));
    for (const RowEntry& row : mRows) {
        row.item->setSizeHint(0, QSize(0, row.item->parent() ? c : t));
        row.item->setFont(0, font);
    }
    // The padding takes half the bar's width, and the radius is about half of what is left, which
    // rounds the ends of the handle. For a row height of 52 the bar is 26 wide, the padding 13 and
    // the radius 6.
    verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: %1px; margin: 0px; padding-right: %2px; }"
                       "QScrollBar::handle:vertical { background: rgba(68,68,68,1); border-radius: %3px; min-height: "
                       "%4px; }"
                       "QScrollBar::handle:vertical:hover { background: rgba(90,90,90,1); }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; border: none; "
                       "background: none; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
            .arg(c / 2)
            .arg(c / 4)
            .arg(c / 8)
            .arg(c));
    mOutputMenu->setStyleSheet(QString::fromLatin1(kMenuStyle));
    // A pop-up window takes no font from the tree: it is given the rows' font.
    mOutputMenu->setFont(font);
    setIndentation(indent);
    const int e = int(c * 0.55);
    setIconSize(QSize(e, e));
    // Works on a copy: appending the option button to the member itself would lengthen that list
    // at each layout.
    QList<QPointer<QPushButton>> buttons = mExpandButtons;
    buttons << mOutputOptionButton;
    for (const QPointer<QPushButton>& button : buttons) {
        if (!button)
            continue;
        button->setIconSize(QSize(e, e));
        button->setFixedSize(e, e);
    }
    const int l = int(c * 0.75);
    if (mAutoPowerSwitch)
        mAutoPowerSwitch->setFixedSize(2 * l, l);
    for (const QPointer<ComboBoxS1M3>& combo : mCombos) {
        if (!combo)
            continue;
        // Only the height is fixed; the width follows from the stretch given in rowHolder.
        combo->setFixedHeight(c);
        combo->setFont(font);
        combo->setArrowScale(0.55);
    }
    // Has the tree lay out its rows again with the new size hints once control returns to the
    // event loop.
    scheduleDelayedItemsLayout();
}
