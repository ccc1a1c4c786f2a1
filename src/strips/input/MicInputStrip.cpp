/*
 * Builds a microphone strip from a table and keeps its controls, the workspace and the device in
 * step. User changes arrive in slots, are stored, and then go out through pushStateToDevice, which
 * compares each value with the one last sent. Device reports take the other way: they move the
 * control silently and are stored and recorded as sent. Loading forgets the sent values and shows
 * the stored ones, and relayout places the widgets from the table's percentages.
 */
#include "strips/input/MicInputStrip.h"

#include "strips/common/HoverCloseController.h"
#include "strips/common/NameFieldController.h"
#include "strips/common/StripGeometry.h"
#include "strips/common/StripKeys.h"
#include "strips/common/ValueText.h"
#include "strips/input/InputStripFrame.h"
#include "widgets/controls/PushButtonGroupS1M11.h"
#include "widgets/controls/PushButtonGroupS1M12.h"
#include "widgets/controls/PushButtonGroupS1M13.h"
#include "widgets/controls/PushButtonGroupS1M14.h"
#include "widgets/controls/PushButtonGroupS1M15.h"
#include "widgets/controls/PushButtonGroupS1M2.h"
#include "widgets/controls/PushButtonGroupS1M3.h"
#include "widgets/controls/PushButtonGroupS1M9.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/HSliderS1M1.h"
#include "widgets/gauges/VolumeMeterS1M1.h"

#include <QFrame>
#include <QHideEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {
using StripKeys::k48V;
using StripKeys::kMic;
// Serves as storage key, device attribute and button name at once, so it must match the text in
// the tables' load orders.
const QString kInst = QStringLiteral("INST");
using StripKeys::kAnti;
using StripKeys::kAuto;
using StripKeys::kGain;
using StripKeys::kMute;
using StripKeys::kSolo;
const QString kBalance = QStringLiteral("Balance");
using StripKeys::kName;

// Creates a group as a child of parent, which owns it, and returns a handle to it. The object name
// matters beyond lookup, because the constructor derives the slot name from it.
template <class Group>
ButtonGroupHandle makeGroup(QWidget* parent, const QString& name, const QSize& ratio)
{
    auto* group = new Group(parent);
    group->setObjectName(name);
    // The ratio is kept as a tiny minimum size, such as 6 by 10; an invalid size leaves the
    // group's own minimum alone.
    if (ratio.isValid())
        group->setMinimumSize(ratio);
    return ButtonGroupHandle::of(group);
}
} // namespace

// Creates the widgets first and connects them last, so initial values set here trigger no slot.
// The table decides which group classes are used and whether a selector and a balance slider
// exist.
MicInputStrip::MicInputStrip(QWidget* parent, const MicInputTable& table)
    : SoloGroupInput(parent), mTable(table), mForm(new InputStripFrame(this))
{
    setMinimumSize(80, 220);
    resize(minimumSize());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFrame* frame = mForm->frame();
    const bool selectorFirst = table.selector != MicInputTable::Selector::None;
    if (table.selector == MicInputTable::Selector::Mic)
        mChannel.selector =
            makeGroup<PushButtonGroupS1M9>(frame, QStringLiteral("widgetPushButtonGroup1"), table.selectorRatio);
    else if (selectorFirst)
        mChannel.selector =
            makeGroup<PushButtonGroupS1M14>(frame, QStringLiteral("widgetPushButtonGroup1"), table.selectorRatio);
    // Only hidden, not left out: the handle stays valid, so the source is still loaded, pushed and
    // laid out.
    if (table.selector == MicInputTable::Selector::XlrHidden)
        mChannel.selector.widget()->hide();
    mChannel.buildMeter(frame);
    const QString soloName = QStringLiteral("widgetPushButtonGroup2");
    switch (table.soloGroup) {
    case MicInputTable::SoloGroup::S1M2:
        mSolo = makeGroup<PushButtonGroupS1M2>(frame, soloName, table.soloRatio);
        break;
    case MicInputTable::SoloGroup::S1M3:
        mSolo = makeGroup<PushButtonGroupS1M3>(frame, soloName, table.soloRatio);
        break;
    case MicInputTable::SoloGroup::S1M15:
        mSolo = makeGroup<PushButtonGroupS1M15>(frame, soloName, table.soloRatio);
        break;
    }
    // The switch group and the solo group are later used without a null test, so each value of
    // these two enums needs a case that creates a group.
    switch (table.switches) {
    case MicInputTable::Switches::S1M11:
        mChannel.switches = makeGroup<PushButtonGroupS1M11>(frame, table.switchesName, table.switchesRatio);
        break;
    case MicInputTable::Switches::S1M12:
        mChannel.switches = makeGroup<PushButtonGroupS1M12>(frame, table.switchesName, table.switchesRatio);
        break;
    case MicInputTable::Switches::S1M13:
        mChannel.switches = makeGroup<PushButtonGroupS1M13>(frame, table.switchesName, table.switchesRatio);
        break;
    }
    if (table.balance) {
        widgetHSlider = new HSliderS1M1(frame);
        widgetHSlider->setObjectName(QStringLiteral("widgetHSlider"));
        widgetHSlider->setValue(float(mBalanceDefault), false);
    }
    mChannel.buildDial(frame);
    // Raising order matters: the overlay goes above the widgets made before it, then the dial goes
    // above the overlay.
    mForm->overlay()->raise();
    mChannel.dial->raise();

    mChannel.setUpAutoGain();
    connect(&mChannel.autoGain, &AutoGainS1M1::attributeChanged, this, &MicInputStrip::in_mAutoGain_attributeChanged,
            Qt::UniqueConnection);
    connect(mChannel.dial, &DialS1M5::valueChanged, this, &MicInputStrip::in_widgetDial_valueChanged,
            Qt::UniqueConnection);
    if (widgetHSlider)
        connect(widgetHSlider, &HSliderS1M1::valueChanged, this, &MicInputStrip::in_widgetHSlider_valueChanged,
                Qt::UniqueConnection);
    // Builds the text that Qt's SLOT macro would give, where the leading 1 marks a slot. A group
    // named widgetPushButtonGroup3 yields
    // 1in_widgetPushButtonGroup3_stateChanged(QString,QString). A name without a matching slot
    // still compiles, but the connection fails at run time.
    auto slotFor = [](QWidget* group) {
        return QByteArray("1in_") + group->objectName().toLatin1() + "_stateChanged(QString,QString)";
    };
    for (const ButtonGroupHandle* group : {&mChannel.selector, &mSolo, &mChannel.switches}) {
        if (!*group)
            continue;
        connect(group->widget(), SIGNAL(stateChanged(QString, QString)), this, slotFor(group->widget()).constData(),
                Qt::UniqueConnection);
    }
    // Click events of the switches share the slot for state changes, so onButton can receive a
    // click event's name as its state; reportProcessor sorts these out.
    connect(mChannel.switches.widget(), SIGNAL(mouseClickEvent(QString, QString)), this,
            slotFor(mChannel.switches.widget()).constData(), Qt::UniqueConnection);
}

MicInputStrip::~MicInputStrip() = default;

MicInputStrip* MicInputStrip::setName(QString name)
{
    InputBase::setName(name);
    return this;
}

MicInputStrip* MicInputStrip::setFont(QFont font)
{
    // Kept because each later resize fits the name band with it again.
    mFont = font;
    mChannel.setFont(font);
    mSolo.setFont(font);
    if (widgetHSlider)
        widgetHSlider->setFont(font);
    relayout();
    update();
    return this;
}

MicInputStrip* MicInputStrip::setGainRange(float min, float max)
{
    mChannel.dial->setRange(min, max);
    return this;
}

MicInputStrip* MicInputStrip::setGainDefault(float value)
{
    mChannel.dial->setDefault(value);
    return this;
}

MicInputStrip* MicInputStrip::setNameEditable(bool editable)
{
    mForm->lineEdit()->setEnabled(editable);
    return this;
}

MicInputStrip* MicInputStrip::setUnmuteOnGainChange(bool on)
{
    mUnmuteOnGainChange = on;
    return this;
}

MicInputStrip* MicInputStrip::setOverlayVisible(bool visible)
{
    mForm->overlay()->setVisible(visible);
    return this;
}

MicInputStrip* MicInputStrip::setAutoGainChannelName(QHash<QString, QString> names)
{
    mChannel.autoGain.setChannelName(names);
    return this;
}

// Device reports: the control moves silently, the value is stored and taken as sent.

MicInputStrip* MicInputStrip::setMic(QString name)
{
    mChannel.reportMic(name);
    saveAttribute(kMic, name);
    return this;
}

MicInputStrip* MicInputStrip::set48V(bool on)
{
    mChannel.report48V(on);
    saveAttribute(k48V, int(on));
    return this;
}

MicInputStrip* MicInputStrip::setInst(bool on)
{
    // Taken as sent, so the next push finds no difference and does not return the report to the
    // device.
    mLastInst.set(int(on));
    mChannel.switches.setOn(kInst, on, false);
    saveAttribute(kInst, int(on));
    return this;
}

MicInputStrip* MicInputStrip::setGain(float dB)
{
    // The dial holds the report to its range; what it shows is stored and counts as sent.
    mChannel.dial->setValue(dB);
    // pushStateToDevice compares the dial's own value, so recording the raw report would make a
    // value limited by the dial look like a new change.
    const float shown = mChannel.dial->getValue();
    mLastGain.set(shown);
    saveAttribute(kGain, shown);
    return this;
}

MicInputStrip* MicInputStrip::setMute(bool on)
{
    takeMuteReport(on);
    return this;
}

MicInputStrip* MicInputStrip::setAnti(bool on)
{
    takeAntiReport(on);
    return this;
}

MicInputStrip* MicInputStrip::setEq(bool on)
{
    mChannel.showSwitch(QStringLiteral("EQ"), on);
    return this;
}

MicInputStrip* MicInputStrip::setDucking(bool on)
{
    mChannel.showSwitch(QStringLiteral("DUCKING"), on);
    return this;
}

MicInputStrip* MicInputStrip::setNC(bool on)
{
    mChannel.showSwitch(QStringLiteral("NC"), on);
    return this;
}

MicInputStrip* MicInputStrip::setComp(bool on)
{
    mChannel.showSwitch(QStringLiteral("COMP"), on);
    return this;
}

MicInputStrip* MicInputStrip::setExp(bool on)
{
    mChannel.showSwitch(QStringLiteral("EXP"), on);
    return this;
}

// The slider's signal runs in_widgetHSlider_valueChanged, which does the storing and emitting. A
// strip without the slider ignores the call.
MicInputStrip* MicInputStrip::setBalance(float value)
{
    // With notification: a changed balance is stored and reported like a user move.
    if (widgetHSlider)
        widgetHSlider->setValue(value, true);
    return this;
}

MicInputStrip* MicInputStrip::setMeterLevel(int tenthsOfDb)
{
    mChannel.setMeterLevel(tenthsOfDb);
    return this;
}

// Emits the values that differ from those last sent. An enabled strip sends its controls' state; a
// disabled one sends its gain but is forced to muted, with ANTI off.
void MicInputStrip::pushStateToDevice()
{
    // Leaves the last-sent values untouched, so changes made meanwhile are still found by the
    // first push after sending is enabled.
    if (!mSendEnabled)
        return;
    const double gain = double(mChannel.dial->getValue());
    if (mEnabled) {
        mChannel.push([this](const QString& attribute, const QString& value) { emitAttribute(attribute, value); });
        if (mTable.inst) {
            const int inst = int(mChannel.switches.isOn(kInst));
            if (mLastInst.update(inst))
                emitAttribute(kInst, QString::number(inst));
        }
        if (mLastGain.update(gain))
            emitAttribute(kGain, ValueText::ofNumber(gain));
        const int mute = int(isMute());
        if (mLastMute.update(mute))
            emitAttribute(kMute, QString::number(mute));
        if (mTable.anti) {
            const int anti = int(mSolo.isOn(kAnti));
            if (mLastAnti.update(anti))
                emitAttribute(kAnti, QString::number(anti));
        }
        return;
    }
    // Source, 48V and INST are held back while the strip is disabled. Their last-sent values stay
    // as they were, so a change made now goes out with the first push after enabling.
    if (mLastGain.update(gain))
        emitAttribute(kGain, ValueText::ofNumber(gain));
    // Recording the forced 1 is what restores the state later: when an unmuted strip is enabled
    // again, 0 differs from 1 and is sent.
    if (mLastMute.update(1))
        emitAttribute(kMute, QStringLiteral("1"));
    if (mTable.anti && mLastAnti.update(0))
        emitAttribute(kAnti, QStringLiteral("0"));
}

// Describes the load as a plan and hands it to runWorkspaceLoad. The plan holds the keys with
// their defaults, the table's key orders, and callbacks for resetting, applying and finishing.
void MicInputStrip::loadFromWorkspace()
{
    // Worked out before the load and captured by value, so the callback below judges the workspace
    // as it was beforehand.
    const bool firstLoad = !hasWorkspaceMarker() && hasBoundWorkspace();
    StripLoadPlan plan;
    // The list is the same for each strip, including keys it has no control for; the table's
    // orders name the ones that concern it. The source defaults to Mic1 only with the Mic
    // selector, otherwise to XLR.
    plan.keys = {{kMic,
                  mTable.selector == MicInputTable::Selector::Mic ? QStringLiteral("Mic1") : QStringLiteral("XLR"),
                  StripValueType::Text},
                 {k48V, false, StripValueType::Bool},
                 {kInst, false, StripValueType::Bool},
                 {kAnti, false, StripValueType::Bool},
                 {kSolo, false, StripValueType::Bool},
                 {kMute, false, StripValueType::Bool},
                 {kGain, mChannel.dial->getDefault(), StripValueType::Float},
                 {kBalance, mBalanceDefault, StripValueType::Float}};
    plan.firstLoadOrder = mTable.firstLoadOrder;
    plan.echoKeys = mTable.echoOrder;
    // The sent values belong to the state before the load; if kept, they could suppress a loaded
    // value that happens to equal them.
    plan.resetLastSent = [this] {
        mChannel.resetLastSent();
        mLastInst.reset();
        mLastMute.reset();
        mLastAnti.reset();
        mLastGain.reset();
    };
    plan.afterFirstLoad = [this, firstLoad] {
        // EQ is not among the stored keys, so a fresh workspace announces it as off explicitly.
        if (firstLoad)
            emitAttribute(QStringLiteral("EQ"), QStringLiteral("Off"));
    };
    // Moves the controls to the stored values without treating them as user input; INST, ANTI and
    // balance are touched only where the strip has them.
    plan.apply = [this] {
        mForm->lineEdit()->setText(loadText(kName));
        mChannel.applyStored(*this);
        if (mTable.inst)
            mChannel.switches.setOn(kInst, loadBool(kInst), false);
        if (mTable.anti)
            mSolo.setOn(kAnti, loadBool(kAnti), false);
        mChannel.dial->setValue(loadFloat(kGain));
        if (widgetHSlider) {
            const float balance = loadFloat(kBalance);
            widgetHSlider->setValue(balance, false);
            // The silent move above runs no slot, so the balance is reported here, under a name
            // that sets it apart from a user's Balance change.
            emitAttribute(QStringLiteral("BalanceLoad"), ValueText::ofNumber(balance));
        }
        loadSoloState(true, loadBool(kSolo), false, false, loadBool(kMute), false, false);
    };
    runWorkspaceLoad(plan);
}

void MicInputStrip::appSettingChanged(QString, QString attribute, QString value)
{
    // Other settings are ignored; only the auto-gain dialog needs the language.
    if (attribute == QLatin1String("Language"))
        mChannel.autoGain.setLanguage(value);
}

void MicInputStrip::in_mAutoGain_attributeChanged(QString attribute, QString)
{
    AutoGainFlow::onDialogReport(flowStrip(), attribute);
}

void MicInputStrip::in_widgetPushButtonGroup1_stateChanged(QString button, QString state)
{
    // The sender is passed on because the slot's number does not tell the group's role:
    // widgetPushButtonGroup1 is the selector on some strips and the switches on others.
    onButton(sender(), button, state);
}

void MicInputStrip::in_widgetPushButtonGroup2_stateChanged(QString button, QString state)
{
    onButton(sender(), button, state);
}

void MicInputStrip::in_widgetPushButtonGroup3_stateChanged(QString button, QString state)
{
    onButton(sender(), button, state);
}

// Routes a button event by the group it came from. An event from an unknown or null sender matches
// no group and is dropped, so the slots must be reached through signals.
void MicInputStrip::onButton(QObject* group, const QString& button, const QString& state)
{
    if (mChannel.selector && group == mChannel.selector.widget()) {
        // For the selector the button's name is itself the value; the state is not used.
        saveAttribute(kMic, button);
        pushStateToDevice();
        return;
    }
    if (group == mSolo.widget()) {
        // The solo group's handler goes first, and AUTO is considered only when it returns false.
        // The table places AUTO in one group, so a click starts at most one run.
        if (!soloGroupClicked(button, state, mTable.anti) && button == kAuto && mTable.autoInSoloGroup)
            runAutoGain();
        return;
    }
    if (group != mChannel.switches.widget())
        return;
    if (button == k48V || (button == kInst && mTable.inst)) {
        // The clicked state is stored as text; the push then reads the button itself, not the
        // stored value.
        saveAttribute(button, state);
        pushStateToDevice();
    } else if (button == kAuto && !mTable.autoInSoloGroup) {
        runAutoGain();
    } else if (mTable.processors.contains(button)) {
        // Processor clicks are only reported, neither stored nor pushed. A button missing from the
        // table's list, such as DUCKING on InputS1M4, has no effect.
        MicChannel::reportProcessor(
            button, state, [this](const QString& attribute, const QString& value) { emitAttribute(attribute, value); });
    }
}

// Handles a dial move, and also serves the auto-gain run as its dial handler, so a measured gain
// takes the same path as one set by hand.
void MicInputStrip::in_widgetDial_valueChanged(float value)
{
    saveAttribute(kGain, value);
    pushStateToDevice();
    // Done after the push, so the new gain is sent before the strip is unmuted.
    if (mUnmuteOnGainChange && isMute())
        setMuteAndEmit(false);
}

void MicInputStrip::in_widgetHSlider_valueChanged(float value)
{
    saveAttribute(kBalance, value);
    // Balance has no last-sent value and no part in pushStateToDevice, so each change the slider
    // signals is emitted at once.
    emitAttribute(kBalance, ValueText::ofNumber(value));
}

// Ties the auto-gain flow to this strip, with the strip itself as both owner and store. It is
// built afresh for each run and each dialog report.
AutoGainFlow::Strip MicInputStrip::flowStrip()
{
    return mChannel.flowStrip(
        this, *this, [this] { in_widgetDial_valueChanged(mChannel.dial->getValue()); }, autoGroup());
}

void MicInputStrip::runAutoGain()
{
    AutoGainFlow::run(this, mChannel.autoGain, flowStrip());
}

void MicInputStrip::on_lineEdit_textChanged(QString text)
{
    mForm->trimName(text);
}

void MicInputStrip::on_lineEdit_editingFinished()
{
    mForm->finishName();
}

void MicInputStrip::on_pushButtonClose_clicked()
{
    mForm->close();
}

void MicInputStrip::hideEvent(QHideEvent* event)
{
    // Hiding the strip from within the program, as on a page change, ends a running measurement;
    // events from the window system are spontaneous and do not.
    QWidget::hideEvent(event);
    // A minimised window hides nothing for good.
    if (!event->spontaneous())
        AutoGainFlow::endWithPage(mChannel.autoGain);
}

void MicInputStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Places the children in hundredths of the strip's width and height, cut to whole pixels. With the
// InputS1M2 table at 80 by 220, w is 0.8, h is 2.2 and the name band n is 17. The meter then lies
// at 6, 17 and measures 25 by 125.
void MicInputStrip::relayout()
{
    const int W = width();
    const float w = float(W) / 100.0f;
    const float h = float(height()) / 100.0f;
    const int n = mForm->layoutNameBand(mFont, mTable.radius);
    const float meterHeight = float(mTable.meterHeight);
    mChannel.meter->setGeometry(int(8 * w), n, int(32 * w), int(meterHeight * h));
    // A hidden selector is placed too; only a strip built without one skips this.
    if (QWidget* selector = mChannel.selector.widget()) {
        const int width = int(float(mTable.selectorWidth) * w);
        selector->setGeometry(int(float(mTable.selectorX) * w), n + int(float(mTable.selectorY) * h), width,
                              StripGeometry::ratioHeight(selector, width));
    }
    QWidget* switches = mChannel.switches.widget();
    const int switchesWidth = int(float(mTable.switchesWidth) * w);
    // The y position counts from the top of the strip, while the selector's counts from below the
    // name band. In the InputS1M7 table at height 220 the selector starts at 17 + 6 = 23 and the
    // switches at 48.
    switches->setGeometry(int(float(mTable.switchesX) * w), int(float(mTable.switchesY) * h), switchesWidth,
                          StripGeometry::ratioHeight(switches, switchesWidth));
    if (widgetHSlider)
        widgetHSlider->setGeometry(int(48.9f * w), int(48 * h) + n, int(38 * w), n);
    // Starts one hundredth of the height below the meter: 2 + 125 + 17 = 144 in the example above.
    mChannel.dial->setGeometry(0, int(h) + int(meterHeight * h) + n, W, int(19 * h));
    // Taking the margin off both sides centres the group: soloX 9.5 at width 80 gives x 7 and a
    // width of 64.
    const int soloWidth = int(W - 2 * float(mTable.soloX) * w);
    mSolo.widget()->setGeometry(int(float(mTable.soloX) * w), int(float(mTable.soloY) * h), soloWidth,
                                StripGeometry::ratioHeight(mSolo.widget(), soloWidth));
}
