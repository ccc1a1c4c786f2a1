#include "strips/input/MicInputStrip.h"

#include "strips/common/HoverCloseController.h"
#include "strips/common/NameFieldController.h"
#include "strips/common/StripGeometry.h"
#include "strips/common/ValueText.h"
#include "strips/input/InputStripFrame.h"
#include "strips/input/ProcessorClick.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {
const QString kMic = QStringLiteral("MIC");
const QString k48V = QStringLiteral("48V");
const QString kInst = QStringLiteral("INST");
const QString kGain = QStringLiteral("GAIN");
const QString kMute = QStringLiteral("MUTE");
const QString kSolo = QStringLiteral("SOLO");
const QString kAnti = QStringLiteral("ANTI");
const QString kAuto = QStringLiteral("AUTO");
const QString kBalance = QStringLiteral("Balance");
const QString kName = QStringLiteral("ChannelName");

template <class Group>
ButtonGroupHandle makeGroup(QWidget* parent, const QString& name, const QSize& ratio)
{
    auto* group = new Group(parent);
    group->setObjectName(name);
    if (ratio.isValid())
        group->setMinimumSize(ratio);
    return ButtonGroupHandle::of(group);
}
} // namespace

using StripGeometry::ratioHeight;

MicInputStrip::MicInputStrip(QWidget* parent, const MicInputTable& table)
    : InputBase(parent), mTable(table), mForm(new InputStripFrame(this))
{
    setMinimumSize(80, 220);
    resize(minimumSize());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFrame* frame = mForm->frame();
    const bool selectorFirst = table.selector != MicInputTable::Selector::None;
    if (table.selector == MicInputTable::Selector::Mic)
        mSelector =
            makeGroup<PushButtonGroupS1M9>(frame, QStringLiteral("widgetPushButtonGroup1"), table.selectorRatio);
    else if (selectorFirst)
        mSelector =
            makeGroup<PushButtonGroupS1M14>(frame, QStringLiteral("widgetPushButtonGroup1"), table.selectorRatio);
    if (table.selector == MicInputTable::Selector::XlrHidden)
        mSelector.widget()->hide();
    widgetVolumeMeter = new VolumeMeterS1M1(frame);
    widgetVolumeMeter->setObjectName(QStringLiteral("widgetVolumeMeter"));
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
    switch (table.switches) {
    case MicInputTable::Switches::S1M11:
        mSwitches = makeGroup<PushButtonGroupS1M11>(frame, table.switchesName, table.switchesRatio);
        break;
    case MicInputTable::Switches::S1M12:
        mSwitches = makeGroup<PushButtonGroupS1M12>(frame, table.switchesName, table.switchesRatio);
        break;
    case MicInputTable::Switches::S1M13:
        mSwitches = makeGroup<PushButtonGroupS1M13>(frame, table.switchesName, table.switchesRatio);
        break;
    }
    if (table.balance) {
        widgetHSlider = new HSliderS1M1(frame);
        widgetHSlider->setObjectName(QStringLiteral("widgetHSlider"));
        widgetHSlider->setValue(float(mBalanceDefault), false);
    }
    widgetDial = new DialS1M5(frame);
    widgetDial->setObjectName(QStringLiteral("widgetDial"));
    mForm->overlay()->raise();
    widgetDial->raise();

    AutoGainFlow::setUp(this, mAutoGain, widgetVolumeMeter, widgetDial);
    if (widgetHSlider)
        connect(widgetHSlider, SIGNAL(valueChanged(float)), this, SLOT(in_widgetHSlider_valueChanged(float)),
                Qt::UniqueConnection);
    auto slotFor = [](QWidget* group) {
        return QByteArray("1in_") + group->objectName().toLatin1() + "_stateChanged(QString,QString)";
    };
    for (const ButtonGroupHandle* group : {&mSelector, &mSolo, &mSwitches}) {
        if (!*group)
            continue;
        connect(group->widget(), SIGNAL(stateChanged(QString, QString)), this, slotFor(group->widget()).constData(),
                Qt::UniqueConnection);
    }
    connect(mSwitches.widget(), SIGNAL(mouseClickEvent(QString, QString)), this,
            slotFor(mSwitches.widget()).constData(), Qt::UniqueConnection);
}

MicInputStrip::~MicInputStrip() = default;

MicInputStrip* MicInputStrip::setName(QString name)
{
    InputBase::setName(name);
    return this;
}

MicInputStrip* MicInputStrip::setFont(QFont font)
{
    mFont = font;
    widgetVolumeMeter->setFont(font);
    mSelector.setFont(font);
    mSwitches.setFont(font);
    mSolo.setFont(font);
    widgetDial->setFont(font);
    if (widgetHSlider)
        widgetHSlider->setFont(font);
    mAutoGain.setFontRecursive(&mAutoGain, font);
    relayout();
    update();
    return this;
}

MicInputStrip* MicInputStrip::setGainRange(float min, float max)
{
    widgetDial->setRange(min, max);
    return this;
}

MicInputStrip* MicInputStrip::setGainDefault(float value)
{
    widgetDial->setDefault(value);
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
    mAutoGain.setChannelName(names);
    return this;
}

// Device reports: the control moves silently, the value is stored and taken as sent.

MicInputStrip* MicInputStrip::setMic(QString name)
{
    mLastMic.set(name);
    mSelector.set(name, QStringLiteral("1"), false);
    saveAttribute(kMic, name);
    return this;
}

MicInputStrip* MicInputStrip::set48V(bool on)
{
    mLast48V.set(int(on));
    mSwitches.setOn(k48V, on, false);
    saveAttribute(k48V, int(on));
    return this;
}

MicInputStrip* MicInputStrip::setInst(bool on)
{
    mLastInst.set(int(on));
    mSwitches.setOn(kInst, on, false);
    saveAttribute(kInst, int(on));
    return this;
}

MicInputStrip* MicInputStrip::setGain(float dB)
{
    mLastGain.set(dB);
    widgetDial->setValue(dB);
    saveAttribute(kGain, dB);
    return this;
}

MicInputStrip* MicInputStrip::setMute(bool on)
{
    mLastMute.set(int(on));
    mSolo.setOn(kMute, on, false);
    if (onMuteChanged())
        saveAttribute(kMute, int(on));
    return this;
}

MicInputStrip* MicInputStrip::setAnti(bool on)
{
    mLastAnti.set(int(on));
    mSolo.setOn(kAnti, on, false);
    saveAttribute(kAnti, int(on));
    return this;
}

MicInputStrip* MicInputStrip::setEq(bool on)
{
    mSwitches.setOn(QStringLiteral("EQ"), on, false);
    return this;
}

MicInputStrip* MicInputStrip::setDucking(bool on)
{
    mSwitches.setOn(QStringLiteral("DUCKING"), on, false);
    return this;
}

MicInputStrip* MicInputStrip::setNC(bool on)
{
    mSwitches.setOn(QStringLiteral("NC"), on, false);
    return this;
}

MicInputStrip* MicInputStrip::setComp(bool on)
{
    mSwitches.setOn(QStringLiteral("COMP"), on, false);
    return this;
}

MicInputStrip* MicInputStrip::setExp(bool on)
{
    mSwitches.setOn(QStringLiteral("EXP"), on, false);
    return this;
}

MicInputStrip* MicInputStrip::setBalance(float value)
{
    // With notification: a changed balance is stored and reported like a user move.
    if (widgetHSlider)
        widgetHSlider->setValue(value, true);
    return this;
}

MicInputStrip* MicInputStrip::setMeterLevel(int tenthsOfDb)
{
    widgetVolumeMeter->setLevelLeft(tenthsOfDb);
    mAutoGain.addSample(float(tenthsOfDb / 10.0));
    return this;
}

void MicInputStrip::setSoloState(bool on)
{
    mSolo.setOn(kSolo, on, false);
}

void MicInputStrip::setMuteState(bool on)
{
    mSolo.setOn(kMute, on, false);
}

void MicInputStrip::setSoloAndEmit(bool on)
{
    mSolo.setOn(kSolo, on, true);
}

void MicInputStrip::setMuteAndEmit(bool on)
{
    mSolo.setOn(kMute, on, true);
}

bool MicInputStrip::isSolo()
{
    return mSolo.isOn(kSolo);
}

bool MicInputStrip::isMute()
{
    return mSolo.isOn(kMute);
}

void MicInputStrip::pushStateToDevice()
{
    if (!mSendEnabled)
        return;
    const double gain = double(widgetDial->getValue());
    if (mEnabled) {
        if (mSelector) {
            const QString mic = mSelector.get(kMic);
            if (mLastMic.update(mic))
                emitAttribute(kMic, mic);
        }
        const int phantom = int(mSwitches.isOn(k48V));
        if (mLast48V.update(phantom))
            emitAttribute(k48V, QString::number(phantom));
        if (mTable.inst) {
            const int inst = int(mSwitches.isOn(kInst));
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
    if (mLastGain.update(gain))
        emitAttribute(kGain, ValueText::ofNumber(gain));
    if (mLastMute.update(1))
        emitAttribute(kMute, QStringLiteral("1"));
    if (mTable.anti && mLastAnti.update(0))
        emitAttribute(kAnti, QStringLiteral("0"));
}

void MicInputStrip::loadFromWorkspace()
{
    const bool firstLoad = !hasWorkspaceMarker() && hasBoundWorkspace();
    StripLoadPlan plan;
    plan.keys = {{kMic,
                  mTable.selector == MicInputTable::Selector::Mic ? QStringLiteral("Mic1") : QStringLiteral("XLR"),
                  StripValueType::Text},
                 {k48V, false, StripValueType::Bool},
                 {kInst, false, StripValueType::Bool},
                 {kAnti, false, StripValueType::Bool},
                 {kSolo, false, StripValueType::Bool},
                 {kMute, false, StripValueType::Bool},
                 {kGain, widgetDial->getDefault(), StripValueType::Float},
                 {kBalance, mBalanceDefault, StripValueType::Float}};
    plan.firstLoadOrder = mTable.firstLoadOrder;
    plan.echoKeys = mTable.echoOrder;
    plan.resetLastSent = [this] {
        mLastMic.reset();
        mLast48V.reset();
        mLastInst.reset();
        mLastMute.reset();
        mLastAnti.reset();
        mLastGain.reset();
    };
    plan.afterFirstLoad = [this, firstLoad] {
        if (firstLoad)
            emitAttribute(QStringLiteral("EQ"), QStringLiteral("Off"));
    };
    plan.apply = [this] {
        mForm->lineEdit()->setText(loadText(kName));
        if (mSelector)
            mSelector.set(loadText(kMic), QStringLiteral("1"), false);
        mSwitches.setOn(k48V, loadBool(k48V), false);
        if (mTable.inst)
            mSwitches.setOn(kInst, loadBool(kInst), false);
        if (mTable.anti)
            mSolo.setOn(kAnti, loadBool(kAnti), false);
        widgetDial->setValue(loadFloat(kGain));
        if (widgetHSlider) {
            const float balance = loadFloat(kBalance);
            widgetHSlider->setValue(balance, false);
            emitAttribute(QStringLiteral("BalanceLoad"), ValueText::ofNumber(balance));
        }
        loadSoloState(true, loadBool(kSolo), false, false, loadBool(kMute), false, false);
    };
    runWorkspaceLoad(plan);
}

void MicInputStrip::appSettingChanged(QString, QString attribute, QString value)
{
    if (attribute == QLatin1String("Language"))
        mAutoGain.setLanguage(value);
}

void MicInputStrip::in_mAutoGain_attributeChanged(QString attribute, QString)
{
    AutoGainFlow::onDialogReport(flowStrip(), attribute);
}

void MicInputStrip::in_widgetPushButtonGroup1_stateChanged(QString button, QString state)
{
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

void MicInputStrip::onButton(QObject* group, const QString& button, const QString& state)
{
    if (mSelector && group == mSelector.widget()) {
        saveAttribute(kMic, button);
        pushStateToDevice();
        return;
    }
    if (group == mSolo.widget()) {
        if (button == kSolo) {
            if (onSoloChanged())
                saveAttribute(kSolo, state.toInt() != 0);
        } else if (button == kMute) {
            if (onMuteChanged())
                saveAttribute(kMute, state.toInt() != 0);
            pushStateToDevice();
        } else if (button == kAnti && mTable.anti) {
            saveAttribute(kAnti, state.toInt() != 0);
            pushStateToDevice();
        } else if (button == kAuto && mTable.autoInSoloGroup) {
            runAutoGain();
        }
        return;
    }
    if (group != mSwitches.widget())
        return;
    if (button == k48V || (button == kInst && mTable.inst)) {
        saveAttribute(button, state);
        pushStateToDevice();
    } else if (button == kAuto && !mTable.autoInSoloGroup) {
        runAutoGain();
    } else if (mTable.processors.contains(button)) {
        const QString report = ProcessorClick::report(state);
        if (!report.isEmpty())
            emitAttribute(button, report);
    }
}

void MicInputStrip::in_widgetDial_valueChanged(float value)
{
    saveAttribute(kGain, value);
    pushStateToDevice();
    if (mUnmuteOnGainChange && isMute())
        setMuteAndEmit(false);
}

void MicInputStrip::in_widgetHSlider_valueChanged(float value)
{
    saveAttribute(kBalance, value);
    emitAttribute(kBalance, ValueText::ofNumber(value));
}

AutoGainFlow::Strip MicInputStrip::flowStrip()
{
    AutoGainFlow::Strip strip;
    strip.dialValue = [this] { return widgetDial->getValue(); };
    strip.setDialSilently = [this](float value) { widgetDial->setValue(value); };
    strip.runDialHandler = [this] { in_widgetDial_valueChanged(widgetDial->getValue()); };
    strip.storedGain = [this] { return loadFloat(kGain); };
    strip.storeGain = [this](float value) { saveAttribute(kGain, value); };
    strip.autoOff = [this] { autoGroup().set(kAuto, QStringLiteral("0"), false); };
    return strip;
}

void MicInputStrip::runAutoGain()
{
    AutoGainFlow::run(this, mAutoGain, flowStrip());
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

void MicInputStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void MicInputStrip::relayout()
{
    const int W = width();
    const float w = float(W) / 100.0f;
    const float h = float(height()) / 100.0f;
    const int n = mForm->layoutNameBand(mFont, mTable.radius);
    const float meterHeight = float(mTable.meterHeight);
    widgetVolumeMeter->setGeometry(int(8 * w), n, int(32 * w), int(meterHeight * h));
    if (mSelector) {
        const int width = int(float(mTable.selectorWidth) * w);
        mSelector.widget()->setGeometry(int(float(mTable.selectorX) * w), n + int(float(mTable.selectorY) * h), width,
                                        ratioHeight(mSelector.widget(), width));
    }
    const int switchesWidth = int(float(mTable.switchesWidth) * w);
    mSwitches.widget()->setGeometry(int(float(mTable.switchesX) * w), int(float(mTable.switchesY) * h), switchesWidth,
                                    ratioHeight(mSwitches.widget(), switchesWidth));
    if (widgetHSlider)
        widgetHSlider->setGeometry(int(48.9f * w), int(48 * h) + n, int(38 * w), n);
    widgetDial->setGeometry(0, int(h) + int(meterHeight * h) + n, W, int(19 * h));
    const int soloWidth = int(W - 2 * float(mTable.soloX) * w);
    mSolo.widget()->setGeometry(int(float(mTable.soloX) * w), int(float(mTable.soloY) * h), soloWidth,
                                ratioHeight(mSolo.widget(), soloWidth));
}
