/*
 * Runs an output strip whose gain, mute, EQ and gain device settings are kept separately for each
 * output type. Entry 0 of mConfigs is the working set that the strip shows, and entries 1 to 7
 * belong to the types; the store methods write a change to entry 0, to the current type and to the
 * workspace keys of both. Clicks and fader moves store first and then call pushStateToDevice,
 * which compares with the mLast fields and sends only differences. Loading and changing the type
 * hold sending back until the new state is complete, then push once and send the EQ bands
 * separately.
 */
#include "models/zt40/ZT40_PrivateWidget3.h"

#include "app/GlobalFont.h"
#include "models/zt40/ZT40_PrivateWidget3_1.h"
#include "strips/common/NameBarFont.h"
#include "strips/common/NameFieldController.h"
#include "strips/common/StripGeometry.h"
#include "strips/common/StripKeys.h"
#include "strips/common/ValueText.h"
#include "widgets/StyleSheets.h"
#include "widgets/controls/ToolButtonS1M1.h"
#include "widgets/gauges/VSliderS1M2.h"
#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M5.h"

#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>


namespace {
const QString kSource = QStringLiteral("AudioSource");
using StripKeys::kName;
const QString kTypeList = QStringLiteral("OutputDeviceConfigList");
const QString kType = QStringLiteral("OutputDeviceConfig");
// The key holds a mask: bit 0 is the line output, bit 1 the 6.35 output and bit 2 the 3.5 output.
const QString kDevices = QStringLiteral("OutputDeviceState");
using StripKeys::kEq;

// One entry of the type selector: its action name, its text in two languages and the outputs it
// switches on. "Line+HP3.5" sets line and hp35, which becomes the mask 1 | 4 = 5.
struct TypeRow
{
    const char* item;
    const char* english;
    const char* chinese;
    bool line;
    bool hp635;
    bool hp35;
};
// Types 1..7 in selector order.
const TypeRow kTypes[] = {
    {"ActionAll", "ALL", "全部", true, true, true},
    {"ActionLine", "Line Out", "线路", true, false, false},
    {"ActionHeadphone635", "HPA 6.35", "耳放6.35", false, true, false},
    {"ActionHeadphone35", "HPA 3.5", "耳放3.5", false, false, true},
    {"ActionHeadphoneAll", "HPA ALL", "耳放全部", false, true, true},
    {"ActionLineHeadphone35", "Line+HP3.5", "线路+耳放3.5", true, false, true},
    {"ActionLineHeadphone635", "Line+HP6.35", "线路+耳放6.35", true, true, false},
};
// Must equal the number of rows in kTypes and be one less than the number of prefixes, because the
// type number indexes both tables.
constexpr int kTypeCount = 7;

// A neutral band: 0 gain at 1000 with a q of 0.7, switched on. Numbers start at 1, as in the
// workspace keys.
EqWidgetItemData defaultBand(int number)
{
    EqWidgetItemData band;
    band.index = number;
    band.type = QStringLiteral("0");
    band.gain = 0.0f;
    band.freq = 1000.0f;
    band.q = 0.7f;
    band.enabled = true;
    return band;
}

// Joins the fields as type, gain, frequency, q and enabled. loadTypeFromWorkspace splits the text
// at the same sign and reads by position, so order and count must stay the same in both places.
QString bandText(const EqWidgetItemData& band)
{
    return QStringList{band.type, ValueText::ofNumber(double(band.gain)), ValueText::ofNumber(double(band.freq)),
                       ValueText::ofNumber(double(band.q)), ValueText::ofBool(band.enabled)}
        .join(QLatin1Char('|'));
}

// "BtnEq" with on set gives the image ":/Icon/BtnEqOn.png" and the lighter text colour. The image
// files therefore have to exist in an On and an Off form.
QString buttonStyle(const char* image, bool on)
{
    return QStringLiteral("QPushButton { image: url(:/Icon/%1%2.png); color: %3; border: none; }")
        .arg(QLatin1String(image), on ? QStringLiteral("On") : QStringLiteral("Off"),
             on ? QStringLiteral("rgb(222, 222, 222)") : QStringLiteral("rgb(161, 161, 161)"));
}
} // namespace

// The position of a prefix is its index in mConfigs. "Temp_" is the working set, and the others
// follow the order of kTypes, so a new type has to be added at the same place in both lists.
const QStringList& ZT40_PrivateWidget3::typePrefixes()
{
    static const QStringList prefixes = {"Temp_",         "All_",         "Line_",           "Headphone635_",
                                         "Headphone35_",  "AllHeadphone_", "LineHeadphone35_", "LineHeadphone635_"};
    return prefixes;
}

ZT40_PrivateWidget3::ZT40_PrivateWidget3(QWidget* parent, QString name) : SourceStrip(parent)
{
    // The configurations are filled before the form is built, since the store methods index
    // mConfigs without a check.
    for (int i = 0; i < typePrefixes().size(); ++i) {
        OutputTypeConfig config;
        for (int n = 1; n <= mBandCount; ++n)
            config.bands.append(defaultBand(n));
        mConfigs.append(config);
    }
    buildForm();
    installEventFilter(this);
    lineEdit->installEventFilter(this);
    pushButtonType->installEventFilter(this);
    resize(minimumSize());

    pushButtonType->setIconPath(QStringLiteral(":/Icon/BtnAnaloType.png"));
    // The items are added in table order, because the type number coming back from the selector is
    // used to pick the row of kTypes.
    for (const TypeRow& row : kTypes)
        pushButtonType->addItem(QString::fromLatin1(row.item), {{QStringLiteral("Chinese"), QString::fromUtf8(row.chinese)},
                                                                {QStringLiteral("English"), QString::fromUtf8(row.english)}});
    connect(pushButtonType, &ZT40_PrivateWidget3_1::selectTypeChanged, this,
            &ZT40_PrivateWidget3::in_widgetPushButtonType_selectTypeChanged);
    connect(pushButtonType, &ZT40_PrivateWidget3_1::currentTypeChanged, this,
            &ZT40_PrivateWidget3::in_widgetPushButtonType_currentTypeChanged);

    StripGeometry::shapeLinkedMeters(widgetLinkedMeterLeft, widgetLinkedMeterRight);
    // The arguments are maximum, two scale points and minimum, as in setGainRange: the fader runs
    // from 0 down to -30 with marks at -10 and -20.
    widgetLinkedVSlider->setRange(0, -10, -20, -30).setDefault(0).setHeightRatio(6, 4, 90).showInfinityAtMin(true);
    // Connected only after the range and default are set, so that setting up the fader cannot
    // store or send a gain.
    connect(widgetLinkedVSlider, &VSliderS1M2::valueChanged, this, &ZT40_PrivateWidget3::in_widgetLinkedVSlider_valueChanged);
    connectSourceButton(&ZT40_PrivateWidget3::in_widgetToolButton_actionChanged);
    mSource.setButton(widgetToolButton);

    const struct
    {
        const char* key;
        const char* image;
    } looks[] = {{"Mute", "BtnMute"}, {"3.5", "Btn35"},  {"6.35", "Btn635"},
                 {"LINE", "BtnSound"}, {"EQ", "BtnEq"}, {"Gain", "BtnGain"}};
    // Each entry holds the off style first and the on style second, the order setLook relies on.
    // The table must be filled before the first show call below, because an unknown key changes
    // nothing.
    for (const auto& look : looks)
        mLooks.insert(QString::fromLatin1(look.key), {buttonStyle(look.image, false), buttonStyle(look.image, true)});
    showMuteState(false);
    // Starts with the line output alone, as at least one output has to be on.
    setOutputDevices(true, false, false);
    showEqState(false);
    showGainDeviceState(false);
    PushButtonEQ->installEventFilter(this);

    mClickTimer.setSingleShot(true);
    // A single click on the EQ button is acted on only after these 200 ms, the time in which a
    // second release can still make it a double click.
    mClickTimer.setInterval(200);
    connect(&mClickTimer, &QTimer::timeout, this, &ZT40_PrivateWidget3::onClickTimerTimeout);

    connect(lineEdit, &QLineEdit::textChanged, this, &ZT40_PrivateWidget3::on_lineEdit_textChanged);
    connect(lineEdit, &QLineEdit::editingFinished, this, &ZT40_PrivateWidget3::on_lineEdit_editingFinished);
    connect(PushButtonEQ, &QPushButton::clicked, this, &ZT40_PrivateWidget3::on_PushButtonEQ_clicked);
    connect(PushButtonGain, &QPushButton::clicked, this, &ZT40_PrivateWidget3::on_PushButtonGain_clicked);
    connect(PushButtonMute, &QPushButton::clicked, this, &ZT40_PrivateWidget3::on_PushButtonMute_clicked);
    connect(PushButton35, &QPushButton::clicked, this, &ZT40_PrivateWidget3::on_PushButton35_clicked);
    connect(PushButton635, &QPushButton::clicked, this, &ZT40_PrivateWidget3::on_PushButton635_clicked);
    connect(PushButtonLine, &QPushButton::clicked, this, &ZT40_PrivateWidget3::on_PushButtonLine_clicked);
    if (!name.isEmpty())
        setName(name);
}

ZT40_PrivateWidget3::~ZT40_PrivateWidget3() = default;

// Creates the children without placing them: the grid holds only the frame and the two rows lay
// out their own buttons, while relayout sets the remaining geometry from the strip's size.
void ZT40_PrivateWidget3::buildForm()
{
    setObjectName(QStringLiteral("ZT40_PrivateWidget3"));
    setWindowTitle(QStringLiteral("Form"));
    setMinimumSize(67, 220);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QGridLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(frame, 0, 0);
    lineEdit = new QLineEdit(frame);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lineEdit->setTextMargins(4, 0, 0, 0);
    lineEdit->setAttribute(Qt::WA_Hover);
    lineEdit->setFocusPolicy(Qt::NoFocus);
    // A child of the strip and not of the frame, created after it, so it stacks above the frame
    // and can lie over the right end of the name field.
    pushButtonType = new ZT40_PrivateWidget3_1(this);
    pushButtonType->setObjectName(QStringLiteral("pushButtonType"));
    pushButtonType->setFocusPolicy(Qt::NoFocus);
    pushButtonType->setAttribute(Qt::WA_Hover);
    addSourceButton();
    // The row must already have its layout, as the button is added to it here. The minimum of 1 by
    // 1 and the expanding policy let the buttons shrink and grow with the strip.
    const auto makeButton = [](QWidget* row, const char* name) {
        auto* button = new QPushButton(row);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumSize(1, 1);
        button->setFocusPolicy(Qt::NoFocus);
        // Makes the layout use the widget's full rectangle, without the margins some platform
        // styles take off a button.
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        row->layout()->addWidget(button);
        return button;
    };
    widgetPushButtonGroup2 = new QWidget(frame);
    widgetPushButtonGroup2->setObjectName(QStringLiteral("widgetPushButtonGroup2"));
    widgetPushButtonGroup2->setMinimumSize(12, 5);
    auto* row2 = new QHBoxLayout(widgetPushButtonGroup2);
    row2->setContentsMargins(0, 0, 0, 0);
    row2->setSpacing(0);
    PushButtonEQ = makeButton(widgetPushButtonGroup2, "PushButtonEQ");
    PushButtonGain = makeButton(widgetPushButtonGroup2, "PushButtonGain");
    widgetLinkedMeterLeft = new VolumeMeterS1M4(frame);
    widgetLinkedMeterLeft->setObjectName(QStringLiteral("widgetLinkedMeterLeft"));
    widgetLinkedVSlider = new VSliderS1M2(frame);
    widgetLinkedVSlider->setObjectName(QStringLiteral("widgetLinkedVSlider"));
    widgetLinkedMeterRight = new VolumeMeterS1M5(frame);
    widgetLinkedMeterRight->setObjectName(QStringLiteral("widgetLinkedMeterRight"));
    widgetPushButtonGroup1 = new QWidget(frame);
    widgetPushButtonGroup1->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
    widgetPushButtonGroup1->setMinimumSize(12, 5);
    auto* row1 = new QHBoxLayout(widgetPushButtonGroup1);
    row1->setContentsMargins(0, 0, 0, 0);
    row1->setSpacing(3);
    PushButtonMute = makeButton(widgetPushButtonGroup1, "PushButtonMute");
    PushButton35 = makeButton(widgetPushButtonGroup1, "PushButton35");
    PushButton635 = makeButton(widgetPushButtonGroup1, "PushButton635");
    PushButtonLine = makeButton(widgetPushButtonGroup1, "PushButtonLine");
    // Created after the other widgets of the frame, since later siblings stack above earlier ones.
    widgetOverlay = StripGeometry::createOverlay(frame);
    frame->setStyleSheet(QStringLiteral("QFrame { background-color: #161616; border-radius: 8px; }"));
    lineEdit->setStyleSheet(QStringLiteral(
        "QLineEdit { color: rgb(161, 161, 161); background-color: rgb(46, 46, 46); border-radius: 8px; selection-color: "
        "rgb(0, 121, 107); selection-background-color: rgb(224, 247, 250); }"));
    mNameField = new NameFieldController(this, lineEdit, 6);
}

// The font is kept in mFont because relayout derives the menu font size and the fitted name font
// from it, so the new layout has to follow the assignment.
ZT40_PrivateWidget3* ZT40_PrivateWidget3::setFont(QFont font)
{
    mFont = font;
    pushButtonType->setFont(font);
    widgetToolButton->setFont(font);
    widgetLinkedMeterLeft->setFont(font);
    widgetLinkedVSlider->setFont(font);
    widgetLinkedMeterRight->setFont(font);
    relayout();
    update();
    return this;
}

ZT40_PrivateWidget3* ZT40_PrivateWidget3::setGainRange(int max, int scalePoint1, int scalePoint2, int min)
{
    widgetLinkedVSlider->setRange(max, scalePoint1, scalePoint2, min);
    return this;
}

ZT40_PrivateWidget3* ZT40_PrivateWidget3::setGainDefault(float gain)
{
    widgetLinkedVSlider->setDefault(gain);
    return this;
}

// Read by the fader's handler: with it on, moving the fader also lifts a mute.
ZT40_PrivateWidget3* ZT40_PrivateWidget3::setUnmuteOnGainChange(bool on)
{
    mUnmuteOnGainChange = on;
    return this;
}

ZT40_PrivateWidget3* ZT40_PrivateWidget3::setOverlayVisible(bool visible)
{
    widgetOverlay->setVisible(visible);
    return this;
}

ZT40_PrivateWidget3* ZT40_PrivateWidget3::setGain(float dB)
{
    // The fader holds the report to its range; what it shows is stored and counts as sent.
    widgetLinkedVSlider->setValue(dB);
    const float shown = widgetLinkedVSlider->getValue();
    mLastGain.set(double(shown));
    storeGain(shown);
    return this;
}

// Takes a state as already known to the device: mLastMute is set together with the stored value,
// so the next push of an enabled strip finds no difference and sends nothing back.
ZT40_PrivateWidget3* ZT40_PrivateWidget3::setMute(bool on)
{
    mLastMute = on;
    showMuteState(on);
    storeMute(on);
    return this;
}

// Works like setMute, with mLastEq as the record that keeps the next push quiet.
ZT40_PrivateWidget3* ZT40_PrivateWidget3::setEqSwitch(bool on)
{
    mLastEq = on;
    storeEqSwitch(on);
    showEqState(on);
    return this;
}

ZT40_PrivateWidget3* ZT40_PrivateWidget3::setLevelOriginLeft(int level)
{
    widgetLinkedMeterLeft->setLevelOrigin(level);
    return this;
}

ZT40_PrivateWidget3* ZT40_PrivateWidget3::setLevelOriginRight(int level)
{
    widgetLinkedMeterRight->setLevelOrigin(level);
    return this;
}

ZT40_PrivateWidget3* ZT40_PrivateWidget3::setLevelGainedLeft(int level)
{
    widgetLinkedMeterLeft->setLevelGained(level);
    return this;
}

ZT40_PrivateWidget3* ZT40_PrivateWidget3::setLevelGainedRight(int level)
{
    widgetLinkedMeterRight->setLevelGained(level);
    return this;
}

// A key without two styles leaves the button as it looks now.
void ZT40_PrivateWidget3::setLook(QPushButton* button, const QString& key, bool on)
{
    const QStringList looks = mLooks.value(key);
    if (looks.size() == 2)
        button->setStyleSheet(looks.at(on ? 1 : 0));
}

void ZT40_PrivateWidget3::showMuteState(bool on)
{
    setLook(PushButtonMute, QStringLiteral("Mute"), on);
}

void ZT40_PrivateWidget3::showEqState(bool on)
{
    setLook(PushButtonEQ, QStringLiteral("EQ"), on);
}

void ZT40_PrivateWidget3::showGainDeviceState(bool on)
{
    setLook(PushButtonGain, QStringLiteral("Gain"), on);
}

// Replaces the three output bits and keeps any higher bits. From 1, a mask of 6 gives 6: the line
// button goes off and both headphone buttons go on. A result of 0 is dropped, leaving the field
// and the buttons unchanged.
void ZT40_PrivateWidget3::showOutputDevices(int mask)
{
    const int result = (mOutputDevices & ~7) | (mask & 7);
    if (result == 0)
        return;
    mOutputDevices = result;
    setLook(PushButtonLine, QStringLiteral("LINE"), (result & 1) != 0);
    setLook(PushButton635, QStringLiteral("6.35"), (result & 2) != 0);
    setLook(PushButton35, QStringLiteral("3.5"), (result & 4) != 0);
}

// Ignores a call with all three outputs off. mLastOutputDevices is left alone, so the next push
// reports the change.
void ZT40_PrivateWidget3::setOutputDevices(bool line, bool hp635, bool hp35)
{
    const int mask = (line ? 1 : 0) | (hp635 ? 2 : 0) | (hp35 ? 4 : 0);
    if (mask == 0)
        return;
    showOutputDevices(mask);
    saveAttribute(kDevices, mOutputDevices);
}

QString ZT40_PrivateWidget3::currentPrefix() const
{
    return typePrefixes().at(mCurrentType);
}

// Writes the value twice: with type 2 and "Gain" the keys are "Temp_Gain" and "Line_Gain". With
// type 0 both are the same key.
void ZT40_PrivateWidget3::storeField(const QString& name, const QVariant& value)
{
    saveAttribute(typePrefixes().at(0) + name, value);
    saveAttribute(currentPrefix() + name, value);
}

// Keeps memory and workspace in step for the working set and the current type. It sends nothing,
// so the caller has to push afterwards.
void ZT40_PrivateWidget3::storeGain(float gain)
{
    mConfigs[0].gain = gain;
    mConfigs[mCurrentType].gain = gain;
    storeField(QStringLiteral("Gain"), gain);
}

void ZT40_PrivateWidget3::storeEqSwitch(bool on)
{
    mConfigs[0].eqSwitch = on;
    mConfigs[mCurrentType].eqSwitch = on;
    storeField(QStringLiteral("EqSwitch"), on);
}

void ZT40_PrivateWidget3::storeGainDevice(bool on)
{
    mConfigs[0].gainDevice = on;
    mConfigs[mCurrentType].gainDevice = on;
    storeField(QStringLiteral("GainDevice"), on);
}

void ZT40_PrivateWidget3::storeMute(bool on)
{
    mConfigs[0].mute = on;
    mConfigs[mCurrentType].mute = on;
    storeField(QStringLiteral("Mute"), on);
}

// Updates each record together with its report, so calling it again without a change sends
// nothing. It sends no EQ bands; sendEqualizerBands does that.
void ZT40_PrivateWidget3::pushStateToDevice()
{
    // Off while a load or a type change is under way, when the working set and the controls may
    // still hold values of different types.
    if (!mSendEnabled)
        return;
    // Disabled: the gain and a mute, nothing else.
    pushSource();
    // The gain comes from the fader, which is linked, so left and right are given the same value.
    const double gain = double(widgetLinkedVSlider->getValue());
    if (mLastGain.update(gain)) {
        emitAttribute(QStringLiteral("GAINLeft"), ValueText::ofNumber(gain));
        emitAttribute(QStringLiteral("GAINRight"), ValueText::ofNumber(gain));
    }
    // A disabled strip is muted once, and mLastMute remembers it. The stored mute is not touched:
    // when the strip is enabled again with mute off, the comparison below finds the difference and
    // sends the unmute. Changes of EQ, gain device and outputs wait until then.
    if (!mEnabled) {
        if (!mLastMute) {
            mLastMute = true;
            emitAttribute(QStringLiteral("Mute"), QStringLiteral("1"));
        }
        return;
    }
    const OutputTypeConfig& work = mConfigs.at(0);
    const auto onOff = [](bool on) { return on ? QStringLiteral("On") : QStringLiteral("Off"); };
    if (work.eqSwitch != mLastEq) {
        mLastEq = work.eqSwitch;
        emitAttribute(kEq, onOff(mLastEq));
    }
    if (work.gainDevice != mLastGainDevice) {
        mLastGainDevice = work.gainDevice;
        emitAttribute(QStringLiteral("GainDevice"), onOff(mLastGainDevice));
    }
    if (work.mute != mLastMute) {
        mLastMute = work.mute;
        emitAttribute(QStringLiteral("Mute"), ValueText::ofBool(mLastMute));
    }
    // One changed bit sends all three outputs. Going from 1 to 3 reports the line and 6.35 outputs
    // as on and the 3.5 output as off.
    if (mOutputDevices != mLastOutputDevices) {
        mLastOutputDevices = mOutputDevices;
        emitAttribute(QStringLiteral("OutputDevice@Line"), ValueText::ofBool(mOutputDevices & 1));
        emitAttribute(QStringLiteral("OutputDevice@6.35"), ValueText::ofBool(mOutputDevices & 2));
        emitAttribute(QStringLiteral("OutputDevice@3.5"), ValueText::ofBool(mOutputDevices & 4));
    }
}

// Reads one type's settings into its entry of mConfigs. It shows and sends nothing, and a prefix
// outside the list is ignored.
void ZT40_PrivateWidget3::loadTypeFromWorkspace(const QString& prefix)
{
    const int index = int(typePrefixes().indexOf(prefix));
    if (index < 0 || index >= mConfigs.size())
        return;
    OutputTypeConfig& config = mConfigs[index];
    config.gain = loadFloat(prefix + QStringLiteral("Gain"));
    config.gainDevice = loadBool(prefix + QStringLiteral("GainDevice"));
    config.mute = loadBool(prefix + QStringLiteral("Mute"));
    config.eqSwitch = loadBool(prefix + QStringLiteral("EqSwitch"));
    for (int n = 1; n <= config.bands.size(); ++n) {
        const QStringList parts = loadText(prefix + QStringLiteral("Eq@") + QString::number(n)).split(QLatin1Char('|'));
        // A text without exactly five fields, such as an empty one, leaves the band with the
        // values it already has.
        if (parts.size() != 5)
            continue;
        EqWidgetItemData& band = config.bands[n - 1];
        band.type = parts.at(0);
        band.gain = parts.at(1).toFloat();
        // The frequency is read as a whole number; toInt gives 0 for any other text, so the stored
        // field has to be an integer.
        band.freq = float(parts.at(2).toInt());
        band.q = parts.at(3).toFloat();
        band.enabled = parts.at(4).toInt() != 0;
    }
}

// Copies the current type over the working set in memory only; the "Temp_" keys are written by
// storeField. The bands are copied field by field up to the shorter list, so their numbers stay as
// they are.
void ZT40_PrivateWidget3::applyTypeToWorkingSet()
{
    OutputTypeConfig& work = mConfigs[0];
    const OutputTypeConfig& type = mConfigs.at(mCurrentType);
    work.gainDevice = type.gainDevice;
    work.mute = type.mute;
    work.gain = type.gain;
    work.eqSwitch = type.eqSwitch;
    for (int n = 0; n < work.bands.size() && n < type.bands.size(); ++n) {
        work.bands[n].type = type.bands.at(n).type;
        work.bands[n].gain = type.bands.at(n).gain;
        work.bands[n].freq = type.bands.at(n).freq;
        work.bands[n].q = type.bands.at(n).q;
        work.bands[n].enabled = type.bands.at(n).enabled;
    }
}

// Stores the switches and gain the caller has already put into the configuration, but resets the
// bands to defaults in memory and in the workspace. The prefix must come from typePrefixes, as the
// index is not checked.
void ZT40_PrivateWidget3::writeTypeDefaults(const QString& prefix)
{
    const int index = int(typePrefixes().indexOf(prefix));
    OutputTypeConfig& config = mConfigs[index];
    saveDefaultValue(prefix + QStringLiteral("Gain"), config.gain);
    saveDefaultValue(prefix + QStringLiteral("GainDevice"), ValueText::ofBool(config.gainDevice));
    saveDefaultValue(prefix + QStringLiteral("Mute"), ValueText::ofBool(config.mute));
    saveDefaultValue(prefix + QStringLiteral("EqSwitch"), ValueText::ofBool(config.eqSwitch));
    config.bands.clear();
    for (int n = 1; n <= mBandCount; ++n) {
        config.bands.append(defaultBand(n));
        saveDefaultValue(prefix + QStringLiteral("Eq@") + QString::number(n), bandText(config.bands.last()));
    }
}

void ZT40_PrivateWidget3::showWorkingSet()
{
    const OutputTypeConfig& work = mConfigs.at(0);
    showEqState(work.eqSwitch);
    showGainDeviceState(work.gainDevice);
    showMuteState(work.mute);
    // Without the blocker, moving the fader could run its handler, which would store and push in
    // the middle of a load.
    const QSignalBlocker blocker(widgetLinkedVSlider);
    widgetLinkedVSlider->setValue(work.gain);
}

// Repeats the state as "Save_" attributes when mSaveNotify is on. Name and source are read from
// the workspace, and gain and mute from the working set, so both must be loaded before the call.
void ZT40_PrivateWidget3::echoSaved()
{
    if (!mSaveNotify)
        return;
    emitAttribute(QStringLiteral("Save_ChannelName"), loadText(kName));
    emitAttribute(QStringLiteral("Save_Enable"), ValueText::ofBool(mEnabled));
    emitAttribute(QStringLiteral("Save_AudioSource"), loadText(kSource));
    emitAttribute(QStringLiteral("Save_GAIN"), ValueText::ofNumber(double(mConfigs.at(0).gain)));
    emitAttribute(QStringLiteral("Save_MUTE"), ValueText::ofBool(mConfigs.at(0).mute));
}

// Sends the bands of the working set under an object name made of strip, type and band: type 2,
// band 3 gives the strip's name followed by "@EQ@2@3". Nothing is compared with earlier reports,
// so all attributes go out on each call.
void ZT40_PrivateWidget3::sendEqualizerBands()
{
    const QString base = objectName() + QStringLiteral("@EQ@") + QString::number(mCurrentType) + QLatin1Char('@');
    for (const EqWidgetItemData& band : mConfigs.at(0).bands) {
        const QString object = base + QString::number(band.index);
        for (const auto& attribute : band.allAttributes())
            emit attributeChanged(object, attribute.first, attribute.second);
    }
}

void ZT40_PrivateWidget3::loadFromWorkspace()
{
    mSource.reset();
    mLastGain.reset();
    // The record starts as not muted, so the push at the end reports the mute only when the
    // working set is muted or the strip is disabled.
    mLastMute = false;
    mSendEnabled = false;
    // Defaults are written only to a bound workspace without the marker, so stored settings are
    // not replaced and nothing is prepared while no workspace is there.
    if (!hasWorkspaceMarker() && hasBoundWorkspace()) {
        saveValue(objectName(), true);
        saveDefaultValue(kName, mDefaultName);
        saveDefaultValue(kSource, mSource.defaultSource());
        saveDefaultValue(kTypeList, 30);
        saveDefaultValue(kType, mCurrentType);
        saveDefaultValue(kDevices, mOutputDevices);
        for (int i = 0; i < typePrefixes().size(); ++i) {
            // The types all start with the gain the fader shows now, and with gain device, EQ and
            // mute off. The fields are set first because writeTypeDefaults stores what it finds in
            // them.
            mConfigs[i].gain = widgetLinkedVSlider->getValue();
            mConfigs[i].gainDevice = false;
            mConfigs[i].eqSwitch = false;
            mConfigs[i].mute = false;
            writeTypeDefaults(typePrefixes().at(i));
        }
    }
    showNameAndSource();
    widgetLinkedMeterLeft->resetLevels();
    widgetLinkedMeterRight->resetLevels();
    // A stored type outside the list loads as the first type.
    const int stored = loadInt(kType);
    // Types 1 to 7 are taken as stored; 0 or 9 becomes 1. This keeps the later index into mConfigs
    // within the list.
    mCurrentType = stored >= 1 && stored <= kTypeCount ? stored : 1;
    const int devices = loadInt(kDevices);
    // A stored mask without any output bit is ignored by the setter, so the outputs set before
    // stay on.
    setOutputDevices((devices & 1) != 0, (devices & 2) != 0, (devices & 4) != 0);
    pushButtonType->setSelectedState(loadInt(kTypeList));
    pushButtonType->setCurrentType(mCurrentType);
    // The list includes "Temp_", so the working set is loaded from its own keys and not copied
    // from the current type.
    for (const QString& prefix : typePrefixes())
        loadTypeFromWorkspace(prefix);
    showWorkingSet();
    echoSaved();
    // Sending starts again only here, with everything loaded, so the state goes out in one push.
    mSendEnabled = true;
    pushStateToDevice();
    sendEqualizerBands();
}

void ZT40_PrivateWidget3::appSettingChanged(QString, QString attribute, QString value)
{
    if (attribute != QLatin1String("Language"))
        return;
    pushButtonType->setLanguage(value);
    // setText does not emit editingFinished, so the new text is shown without being saved as the
    // channel name. Another language leaves the field alone.
    if (value == QLatin1String("Chinese"))
        lineEdit->setText(QString::fromUtf8("模拟输出"));
    else if (value == QLatin1String("English"))
        lineEdit->setText(QStringLiteral("Analog"));
}

void ZT40_PrivateWidget3::in_widgetPushButtonType_selectTypeChanged(int selectedState)
{
    saveAttribute(kTypeList, selectedState);
}

// Changes to another type. mCurrentType is set before loading because currentPrefix depends on it,
// and the working set is filled before it is shown and pushed. Numbers outside 0 to 7 are ignored.
void ZT40_PrivateWidget3::in_widgetPushButtonType_currentTypeChanged(int index)
{
    if (index < 0 || index > kTypeCount)
        return;
    saveAttribute(kType, index);
    mCurrentType = index;
    mSendEnabled = false;
    loadTypeFromWorkspace(currentPrefix());
    applyTypeToWorkingSet();
    // Type 0 has no row and keeps the outputs as they are. Type 6 uses row 5, "Line+HP3.5", so
    // line and 3.5 go on and 6.35 goes off, whatever was chosen by hand before.
    if (index >= 1) {
        const TypeRow& row = kTypes[index - 1];
        setOutputDevices(row.line, row.hp635, row.hp35);
    }
    showWorkingSet();
    echoSaved();
    mSendEnabled = true;
    pushStateToDevice();
    sendEqualizerBands();
}

// Stores the gain before pushing it. When a mute is lifted as well, that is a second push, so the
// new gain is reported before the unmute.
void ZT40_PrivateWidget3::in_widgetLinkedVSlider_valueChanged(float value)
{
    storeGain(value);
    pushStateToDevice();
    // Looks at the working set and not at mLastMute, which is also true when a disabled strip was
    // muted by the push.
    if (mUnmuteOnGainChange && mConfigs.at(0).mute) {
        showMuteState(false);
        storeMute(false);
        pushStateToDevice();
    }
}

void ZT40_PrivateWidget3::in_widgetToolButton_actionChanged(QString actionName)
{
    sourceChosen(actionName);
}

// Expects the new state to be stored already; for the mute the state text is not even looked at,
// because the push reads the working set.
void ZT40_PrivateWidget3::in_widgetPushButtonGroup1_stateChanged(QString button, QString state)
{
    if (button == QLatin1String("Mute")) {
        pushStateToDevice();
    } else if (button == QLatin1String("DEVICE") && state == QLatin1String("Change")) {
        saveAttribute(kDevices, mOutputDevices);
        pushStateToDevice();
    }
}

// Receives both kinds of EQ event: the switch states "1" and "0", which are pushed, and the click
// names from the event filter. A single right click or a double left click asks for the equalizer
// to be shown; the other click names have no effect here.
void ZT40_PrivateWidget3::in_widgetPushButtonGroup2_stateChanged(QString button, QString state)
{
    const bool onOff = state == QLatin1String("1") || state == QLatin1String("0");
    if (button == kEq) {
        if (state == QLatin1String("RightButtonSingle") || state == QLatin1String("LeftButtonDouble"))
            emitAttribute(kEq, QStringLiteral("Show"));
        else if (onOff)
            pushStateToDevice();
    } else if (button == QLatin1String("GainDevice") && onOff) {
        pushStateToDevice();
    }
}

void ZT40_PrivateWidget3::on_lineEdit_textChanged(QString text)
{
    mNameField->trim(text);
}

// Runs when an edit ends, so the name is saved once and not for each typed character.
void ZT40_PrivateWidget3::on_lineEdit_editingFinished()
{
    saveAttribute(kName, mNameField->finish(mDefaultName));
}

// The new state is the opposite of the last one sent or reported. It is stored before the state
// change is passed on, because the push compares the working set with mLastEq.
void ZT40_PrivateWidget3::on_PushButtonEQ_clicked()
{
    const bool on = !mLastEq;
    showEqState(on);
    storeEqSwitch(on);
    in_widgetPushButtonGroup2_stateChanged(kEq, ValueText::ofBool(on));
}

void ZT40_PrivateWidget3::on_PushButtonGain_clicked()
{
    const bool on = !mLastGainDevice;
    showGainDeviceState(on);
    storeGainDevice(on);
    in_widgetPushButtonGroup2_stateChanged(QStringLiteral("GainDevice"), ValueText::ofBool(on));
}

void ZT40_PrivateWidget3::on_PushButtonMute_clicked()
{
    const bool on = !mLastMute;
    showMuteState(on);
    storeMute(on);
    in_widgetPushButtonGroup1_stateChanged(QStringLiteral("Mute"), ValueText::ofBool(on));
}

// Flips one output but never switches off the last one: from 5, bit 2 gives 1, while from 1, bit 0
// would give 0 and is refused. The push still runs after a refusal and finds no output change.
void ZT40_PrivateWidget3::toggleOutputBit(int bit)
{
    const int mask = mOutputDevices ^ (1 << bit);
    if ((mask & 7) != 0) {
        showOutputDevices(mask);
        saveAttribute(kDevices, mOutputDevices);
    }
    in_widgetPushButtonGroup1_stateChanged(QStringLiteral("DEVICE"), QStringLiteral("Change"));
}

void ZT40_PrivateWidget3::on_PushButtonLine_clicked()
{
    toggleOutputBit(0);
}

void ZT40_PrivateWidget3::on_PushButton635_clicked()
{
    toggleOutputBit(1);
}

void ZT40_PrivateWidget3::on_PushButton35_clicked()
{
    toggleOutputBit(2);
}

// Tells single from double clicks on the EQ button by its mouse releases. These are consumed, so
// the button does not emit clicked for them by itself; onClickTimerTimeout triggers the click when
// it turns out to be a single one. Other events, and those of a disabled strip, go on to the base
// class.
bool ZT40_PrivateWidget3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PushButtonEQ && mEnabled && event->type() == QEvent::MouseButtonRelease) {
        const int button = int(static_cast<QMouseEvent*>(event)->button());
        // The strip takes every release, so the button would stay pressed on its own.
        PushButtonEQ->setDown(false);
        // The first release only remembers its mouse button and starts the wait.
        if (!mClickTimer.isActive()) {
            mClickButton = button;
            mClickWidget = PushButtonEQ;
            mClickTimer.start();
            return true;
        }
        // Stopping the timer cancels the pending single click. If the second release came from
        // another mouse button, both are dropped.
        mClickTimer.stop();
        if (button != mClickButton || mClickWidget != PushButtonEQ)
            return true;
        const char* kind = button == Qt::LeftButton    ? "LeftButtonDouble"
                           : button == Qt::RightButton ? "RightButtonDouble"
                                                       : "MiddleButtonDouble";
        in_widgetPushButtonGroup2_stateChanged(kEq, QString::fromLatin1(kind));
        return true;
    }
    return OutputBase::eventFilter(watched, event);
}

// No second release came in time, so the click counts as single. The name is passed on for all
// buttons, and a right click opens the equalizer this way.
void ZT40_PrivateWidget3::onClickTimerTimeout()
{
    const char* kind = mClickButton == Qt::LeftButton    ? "LeftButtonSingle"
                       : mClickButton == Qt::RightButton ? "RightButtonSingle"
                                                         : "MiddleButtonSingle";
    in_widgetPushButtonGroup2_stateChanged(kEq, QString::fromLatin1(kind));
    // A left click is replayed through click, which emits clicked and so toggles the EQ in
    // on_PushButtonEQ_clicked.
    if (mClickButton == Qt::LeftButton && mClickWidget)
        mClickWidget->click();
}

void ZT40_PrivateWidget3::resizeEvent(QResizeEvent* event)
{
    OutputBase::resizeEvent(event);
    relayout();
}

// Places the children in hundredths of the strip's width and height, cut to whole pixels. At 67 by
// 220 the name bar height g is 17, the gap t is 4, the selector height l is 11 and the margins e
// and c are 2.
void ZT40_PrivateWidget3::relayout()
{
    const int W = width();
    const int H = height();
    const double w = W / 100.0;
    const double h = H / 100.0;
    const int e = int(4 * w);
    const int c = int(3 * w);
    const int g = int(8 * h);
    const int t = int(2 * h);
    const int l = int(g / 100.0 * 70);
    using StripGeometry::ratioHeight;
    lineEdit->setGeometry(0, 0, W, g);
    // Twice as wide as high, centred in the height of the name bar and e away from the right edge:
    // at 67 by 220 it is 22 by 11 at x 43, y 3.
    pushButtonType->setGeometry(W - 2 * l - e, (g - l) / 2, 2 * l, l);
    widgetToolButton->setGeometry(0, g + t, W, g);
    widgetPushButtonGroup2->setGeometry(int(W * 0.5 - 35 * w), int(15 * h + t), int(70 * w),
                                        ratioHeight(widgetPushButtonGroup2, 50 * w));
    // The top of the fader follows from the rows above it. At a height of 220 this is 24 + 12 + 4
    // + 17 = 57; with 136 for its own height the fader ends at 193, just where the lower button
    // row starts.
    const int yM = int(11 * h) + 2 * int(3.1 * h) + t + g;
    StripGeometry::placeLinkedFader(widgetLinkedMeterLeft, widgetLinkedVSlider, widgetLinkedMeterRight, W, yM,
                                    int(62 * h), float(4 * h), StripGeometry::kSpacedLinkedFader);
    widgetPushButtonGroup1->setGeometry(c, int(88 * h), int(W - 6 * w), ratioHeight(widgetPushButtonGroup1, W - 6 * w));

    // The application font is sized in pixels, so its point size reads -1: the menu's
    // labels take the size the font actually has, in points.
    const int fontPoints = mFont.pointSize() > 0 ? mFont.pointSize() : QFontInfo(mFont).pointSize();
    // The menu entries are as high as the name bar and two points smaller than the strip's font,
    // so both have to be worked out first.
    pushButtonType->setItemMetrics(fontPoints - 2, QSize(W - 4 * e, g));
    // The font is fitted to the field's height, so the geometry above must be set before this.
    lineEdit->setFont(NameBarFont::fitted(mFont, lineEdit->height()));
    const int r = NameBarFont::cornerRadius(W, 0.06);
    // Resizing comes through here again and again, so a style sheet is set only when its text
    // differs, which spares needless restyling.
    StyleSheets::setIfChanged(frame, NameBarFont::frameStyle(r));
    StripGeometry::placeOverlay(widgetOverlay, W, g, 0.06);
    StyleSheets::setIfChanged(lineEdit, NameBarFont::nameFieldStyle(r));
}
