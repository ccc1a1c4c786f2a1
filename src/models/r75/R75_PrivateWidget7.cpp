/*
 * Builds a settings page of nine rows and turns each user choice into an attributeChanged signal
 * carrying an attribute name and a text value. Values going out come from an item's data or index,
 * not from its visible label, so a language change alters only what is shown. Values coming in
 * pass through the setters, which select the matching entry with signals blocked, so they do not
 * come back as user changes. The factory reset is different: it first runs a modal box, and
 * reports only a confirmed choice. The resize handler does all the layout and font fitting.
 */
#include "models/r75/R75_PrivateWidget7.h"

#include "app/GlobalFont.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/MessageBoxWidget4.h"
#include "sections/FieldHeadBase1.h"
#include "widgets/controls/ComboBoxS1M3.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// One combo box entry. The data is the fixed key that is reported and searched for, while the
// other two are display labels, so a label can be reworded without affecting the reported values.
struct ItemText
{
    const char* data;
    const char* english;
    const char* chinese;
};

const ItemText brightnessItems[] = {{"Dim", "Dim", "低"}, {"Normal", "Normal", "中"}, {"Bright", "Bright", "高"}};
const ItemText otgItems[] = {{"Discharge", "Discharge", "放电"}, {"Off", "Off", "关闭"}};
// The key and the label can differ: the last entry is reported as Disabled but labelled Off.
const ItemText usbItems[] = {{"Charge", "Charge", "充电"}, {"Discharge", "Discharge", "放电"}, {"Disabled", "Off", "关闭"}};
const ItemText modeItems[] = {{"Mobile mode", "Mobile mode", "移动端模式"},
                              {"Live streaming mode", "Live streaming mode", "PC直播模式"},
                              {"Pro audio mode", "Pro audio mode", "专业录音模式"}};
// These entries have no key because the main button combos work by index. Position is the reported
// value, for example 6 for Brightness and 13 for No function, so reordering or inserting entries
// would change what a number means.
const ItemText mainButtonItems[] = {{nullptr, "Battery Level", "查看电量"},
                                    {nullptr, "Mute IN1&2", "输入1和2 静音"},
                                    {nullptr, "Mute HP Out", "耳机输出静音"},
                                    {nullptr, "Mute OTG Out", "OTG输出静音"},
                                    {nullptr, "Toggle User 1/2", "用户配置1/2 切换"},
                                    {nullptr, "Chat/Vocal scene", "聊天/唱歌 切换"},
                                    {nullptr, "Brightness", "亮度调节"},
                                    {nullptr, "OTG power setting", "OTG放电开关"},
                                    {nullptr, "USB power setting", "USB充放电设置"},
                                    {nullptr, "Mobile/Live/Pro mode", "模式切换"},
                                    {nullptr, "IN1 48V On/Off", "输入1 48V开关"},
                                    {nullptr, "IN2 48V On/Off", "输入2 48V开关"},
                                    {nullptr, "IN1&2 48V On/Off", "输入1和2 48V开关"},
                                    {nullptr, "No function", "无功能"}};

// One icon per row, in row order. The constructor makes one row from each, and the fixed row
// indexes 0 to 8 used there and in resizeEvent depend on this order.
const char* const rowIcons[] = {":/Icon/blueTooth.svg",    ":/Icon/luminance.svg", ":/Icon/otg.svg",
                                ":/Icon/usb.svg",          ":/Icon/mode.svg",      ":/Icon/autoPoweroff.svg",
                                ":/Icon/reset.svg",        ":/Icon/MainButtonSingle.svg",
                                ":/Icon/MainButtonDouble.svg"};

// Adds each key both as the text and as the item data. The text is provisional until translate
// replaces it; the data stays. The array size is deduced from the argument, so the tables need no
// separate count.
template <size_t N>
void fill(ComboBoxS1M3* combo, const ItemText (&items)[N])
{
    for (const ItemText& item : items)
        combo->addItem(QString::fromLatin1(item.data), QString::fromLatin1(item.data));
}

// Changes item texts in place, which keeps the item data and the current selection and leaves
// later key lookups working. The loop stops at the shorter of the table and the combo. The Chinese
// labels are outside Latin-1, hence the UTF-8 conversion.
template <size_t N>
void translate(ComboBoxS1M3* combo, const ItemText (&items)[N], bool chinese)
{
    for (int i = 0; i < int(N) && i < combo->count(); ++i)
        combo->setItemText(i, QString::fromUtf8(chinese ? items[i].chinese : items[i].english));
}

} // namespace

R75_PrivateWidget7::R75_PrivateWidget7(QWidget* parent, QString name)
    : SettingsPage(parent, name, {9, 125, 10}, {60, 322, 60})
{
    // The object name is sent as the first argument of each report, so it identifies this page to
    // the receiver.
    setObjectName(name);
    for (const char* icon : rowIcons)
        addRow(QLatin1String(icon));
    mBluetooth = addSwitch(mRows.at(0), QStringLiteral("button1"));
    mBrightness = addComboBox(mRows.at(1), QStringLiteral("comboBox2"));
    mOtg = addComboBox(mRows.at(2), QStringLiteral("comboBox3"));
    mUsbC = addComboBox(mRows.at(3), QStringLiteral("comboBox4"));
    mMode = addComboBox(mRows.at(4), QStringLiteral("comboBox5"));
    mAutoPower = addSwitch(mRows.at(5), QStringLiteral("button6"));
    mReset = new QPushButton(QStringLiteral("Reset"), mRows.at(6).widget);
    mReset->setObjectName(QStringLiteral("button7"));
    mMainSingle = addComboBox(mRows.at(7), QStringLiteral("comboBox8"));
    mMainDouble = addComboBox(mRows.at(8), QStringLiteral("comboBox9"));
    // Both caption lists must follow the row order above, since titles are matched to rows by
    // position.
    const char* captions[] = {"Bluetooth",
                              "Brightness",
                              "OTG port power setting",
                              "USB-C port power setting",
                              "Mode select",
                              "Auto Power On/Off",
                              "Reset to factory default",
                              "Main button single-click customization",
                              "Main button double-click customization"};
    for (int i = 0; i < 9; ++i)
        mRows.at(i).title->setText(QString::fromLatin1(captions[i]));
    setCaptions(QStringLiteral("English"), [&] {
        QStringList list;
        for (const char* caption : captions)
            list << QString::fromLatin1(caption);
        return list;
    }());
    setCaptions(QStringLiteral("Chinese"),
                {QStringLiteral("蓝牙"), QStringLiteral("亮度调节"), QStringLiteral("OTG接口电源设置"),
                 QStringLiteral("USB-C接口电源设置"), QStringLiteral("模式选择"), QStringLiteral("自动开关机"),
                 QStringLiteral("恢复设备出厂设置"), QStringLiteral("主按键单击自定义功能"),
                 QStringLiteral("主按键双击自定义功能")});

    fill(mBrightness, brightnessItems);
    fill(mOtg, otgItems);
    fill(mUsbC, usbItems);
    fill(mMode, modeItems);
    // The numbers are placeholders until setLanguage supplies the labels, and their count must
    // match the 14 entries of mainButtonItems, because selectIndex accepts only indexes that exist
    // in the combo.
    for (int i = 0; i < 14; ++i) {
        mMainSingle->addItem(QString::number(i));
        mMainDouble->addItem(QString::number(i));
    }

    // The clicked signal, like activated on the combos below, comes from user action and not from
    // setChecked or setCurrentIndex. That keeps values set by the program from being reported.
    connect(mBluetooth, &QPushButton::clicked, this,
            [this](bool checked) { report(QStringLiteral("Bluetooth"), checked ? QStringLiteral("1") : QStringLiteral("0")); });
    connect(mAutoPower, &QPushButton::clicked, this, [this](bool checked) {
        // The switch shows automatic power as on, while the attribute has the opposite sense: a
        // checked switch reports 0. setAutoPowerOff inverts in the same way, and the two must stay
        // in step.
        report(QStringLiteral("AutoPoweroff"), checked ? QStringLiteral("0") : QStringLiteral("1"));
    });
    connect(mBrightness, &QComboBox::activated, this,
            [this](int index) { report(QStringLiteral("Brightness"), mBrightness->itemData(index).toString()); });
    connect(mOtg, &QComboBox::activated, this, [this](int index) {
        // This setting is reported as a flag taken from the position: Discharge at index 0 gives
        // 1, Off gives 0. setOtgDirection maps it back, so the order of otgItems matters.
        report(QStringLiteral("OtgDirection"), index == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(mUsbC, &QComboBox::activated, this,
            [this](int index) { report(QStringLiteral("UsbCCharging"), mUsbC->itemData(index).toString()); });
    connect(mMode, &QComboBox::activated, this, [this](int index) {
        const QString mode = mMode->itemData(index).toString();
        // activated also fires when the current entry is chosen again, so the known mode is
        // compared first and an unchanged mode is not reported.
        if (mode == mCurrentMode)
            return;
        mCurrentMode = mode;
        report(QStringLiteral("DisplayMode"), mode);
    });
    connect(mMainSingle, &QComboBox::activated, this,
            [this](int index) { report(QStringLiteral("MainButtonSingle"), QString::number(index)); });
    connect(mMainDouble, &QComboBox::activated, this,
            [this](int index) { report(QStringLiteral("MainButtonDouble"), QString::number(index)); });
    connect(mReset, &QPushButton::clicked, this, &R75_PrivateWidget7::confirmRestoreDefault);
}

R75_PrivateWidget7::~R75_PrivateWidget7() = default;

void R75_PrivateWidget7::report(const QString& attribute, const QString& value)
{
    emit attributeChanged(objectName(), attribute, value);
}

void R75_PrivateWidget7::setLanguage(QString language)
{
    // When the captions are not applied for this language, the combo texts and the button are left
    // alone too, so the page does not end up in two languages. Once past this check, any name
    // other than Chinese gets the English labels.
    if (!applyCaptions(language))
        return;
    const bool chinese = language == QLatin1String("Chinese");
    translate(mBrightness, brightnessItems, chinese);
    translate(mOtg, otgItems, chinese);
    translate(mUsbC, usbItems, chinese);
    translate(mMode, modeItems, chinese);
    translate(mMainSingle, mainButtonItems, chinese);
    translate(mMainDouble, mainButtonItems, chinese);
    mReset->setText(chinese ? QStringLiteral("恢复出厂") : QStringLiteral("Reset"));
}

void R75_PrivateWidget7::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    if (attribute != QLatin1String("Language"))
        return;
    // Kept for the reset box, which is created later and needs the language then. Calling
    // setLanguage directly does not update it.
    mLanguage = value;
    setLanguage(value);
}

// Selects by key, whatever language is shown. An unknown key leaves the selection as it was, and
// the blocker restores the combo's signals when the method returns.
void R75_PrivateWidget7::selectData(ComboBoxS1M3* combo, const QString& data)
{
    const int index = combo->findData(data);
    if (index < 0)
        return;
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index);
}

void R75_PrivateWidget7::selectIndex(ComboBoxS1M3* combo, int index)
{
    // Index -1 would clear a combo's selection, so values outside the list are ignored. The main
    // button combos accept 0 to 13.
    if (index < 0 || index >= combo->count())
        return;
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index);
}

void R75_PrivateWidget7::setBluetooth(bool on)
{
    const QSignalBlocker blocker(mBluetooth);
    mBluetooth->setChecked(on);
}

void R75_PrivateWidget7::setBrightness(QString brightness)
{
    selectData(mBrightness, brightness);
}

void R75_PrivateWidget7::setOtgDirection(bool on)
{
    selectIndex(mOtg, on ? 0 : 1);
}

void R75_PrivateWidget7::setUsbCCharging(QString charging)
{
    selectData(mUsbC, charging);
}

void R75_PrivateWidget7::setDisplayMode(QString mode)
{
    // Stored even when the combo has no such entry, because displayMode() returns this value and
    // the activated handler compares against it.
    mCurrentMode = mode;
    selectData(mMode, mode);
}

void R75_PrivateWidget7::setAutoPowerOff(bool value)
{
    const QSignalBlocker blocker(mAutoPower);
    mAutoPower->setChecked(!value);
}

void R75_PrivateWidget7::setMainButtonSingle(int index)
{
    selectIndex(mMainSingle, index);
}

void R75_PrivateWidget7::setMainButtonDouble(int index)
{
    selectIndex(mMainDouble, index);
}

// Runs the box in a nested event loop and turns its result code into a report. Cancel ends with 2,
// Ok with Item1 ends with 3 and reports 1, and Ok with Item2 ends with 4 and reports 2. Other
// results, including the close result of 1, report nothing.
void R75_PrivateWidget7::confirmRestoreDefault()
{
    auto* body = new MessageBoxWidget4(nullptr);
    body->setFont(mFont);
    body->setLanguage(mLanguage);
    // The box is a child of this page and can be destroyed with it while exec is running, so it is
    // held by a guarded pointer that becomes null.
    QPointer<MessageBoxS3M1> box = new MessageBoxS3M1(body, this);
    box->setModal(true);
    box->setFont(mFont);
    box->setCloseResult(1);
    box->setMovable(false);
    box->setResizable(false);
    // Sized from the main window when there is one, else from this page's window or the
    // screen, so the box also opens before a device has authenticated.
    box->setGeometry(FieldHeadBase1::boxGeometry(this));
    // The lambda holds its own copy of the guarded pointer. An Ok with any other value matches no
    // branch and leaves the box open.
    connect(body, &MessageBoxWidget4::attributeChanged, this, [box](QString, QString attribute, QString value) {
        if (!box)
            return;
        if (attribute == QLatin1String("Cancel"))
            box->done(2);
        else if (attribute == QLatin1String("Ok") && value == QLatin1String("Item1"))
            box->done(3);
        else if (attribute == QLatin1String("Ok") && value == QLatin1String("Item2"))
            box->done(4);
    });
    // Taken before exec, because afterwards even reading a member would be invalid if the page had
    // been destroyed.
    QPointer<R75_PrivateWidget7> self(this);
    const int result = box->exec();
    if (box)
        box->deleteLater();
    // A device loss while the box was open takes the window, and this page, with it.
    if (!self)
        return;
    if (result == 3)
        report(QStringLiteral("RestoreDefault"), QStringLiteral("1"));
    else if (result == 4)
        report(QStringLiteral("RestoreDefault"), QStringLiteral("2"));
}

void R75_PrivateWidget7::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const Metrics k = metrics();
    placeSwitchRow(mRows.at(0), k, mBluetooth);
    placeRow(mRows.at(1), k, mBrightness, int(k.w * 0.16));
    placeRow(mRows.at(2), k, mOtg, int(k.w * 0.20));
    placeRow(mRows.at(3), k, mUsbC, int(k.w * 0.20));
    placeRow(mRows.at(4), k, mMode, int(k.w * 0.35));
    placeSwitchRow(mRows.at(5), k, mAutoPower);
    const Row& resetRow = mRows.at(6);
    const int rowHeight = resetRow.widget->height();
    // The button is 2.45 row heights wide and sits against the right edge. In a row 400 wide and
    // 20 high it is 49 wide and starts at x = 351.
    const double b = rowHeight * 2.45;
    placeRow(resetRow, k, nullptr, 2 * rowHeight);
    mReset->setGeometry(int(resetRow.widget->width() - b), 0, int(b), rowHeight);
    // Set again on each resize because the corner radius is one hundredth of the row width, so 4px
    // for a width of 400.
    mReset->setStyleSheet(QStringLiteral("QPushButton{background:rgba(94, 94, 94, 1);border-radius:%1px;}"
                                         "QPushButton:hover{background:#43CF7C}")
                              .arg(resetRow.widget->width() / 100.0, 0, 'g', 6));
    placeRow(mRows.at(7), k, mMainSingle, int(k.w * 0.35));
    placeRow(mRows.at(8), k, mMainDouble, int(k.w * 0.35));

    // The font is fitted to the view that holds the page, not to the taller page.
    const QWidget* view = parentWidget() ? parentWidget() : this;
    // The target height is 5.3 percent of the view, cut to whole pixels: a view 600 high gives 31.
    const int size = GlobalFont::fitPointSizeToHeight(mFont, int(view->height() * 0.053));
    // QFont does not accept a point size of 0 or less, so the previous size is kept in that case.
    // The fitted font is also the one the reset box receives.
    if (size > 0)
        mFont.setPointSize(size);
    for (const Row& row : std::as_const(mRows))
        row.title->setFont(mFont);
    for (ComboBoxS1M3* combo : {mBrightness, mOtg, mUsbC, mMode, mMainSingle, mMainDouble})
        combo->setFont(mFont);
    mReset->setFont(mFont);
}
