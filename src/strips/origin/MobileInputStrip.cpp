/*
 * Joins one MicChannel (meter, dial, switches, auto-gain and, on request, a source selector) to
 * the gain and mute body of OriginGainStrip. A user's change of source, 48V, gain or mute enters
 * through a slot, is saved to the workspace and then leaves through pushStateToDevice, which calls
 * back into pushExtras for the channel's own attributes. EQ and DUCKING take a shorter path: they
 * are reported directly and not saved. The optional selector is tested before each use, because a
 * strip built without it has neither the widget nor its workspace key.
 */
#include "strips/origin/MobileInputStrip.h"

#include "strips/common/StripKeys.h"
#include "strips/input/InputStripFrame.h"
#include "widgets/controls/PushButtonGroupS1M11.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/controls/PushButtonGroupS1M9.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/VolumeMeterS1M1.h"

#include <QFrame>
#include <QHideEvent>
#include <QResizeEvent>

namespace {
using StripKeys::k48V;
using StripKeys::kAuto;
using StripKeys::kEq;
using StripKeys::kMic;
const QString kDucking = QStringLiteral("DUCKING");

// Builds the settings the base constructor needs before any member of this class exists, which is
// why it is a free function. With the selector the key order is kMic, k48V, MUTE, GAIN; without it
// the list starts at k48V. The radius is a fraction of the width, so 0.04 at the minimum width of
// 80 gives 3.2 pixels.
OriginGainStrip::Shape shape(bool micSelector)
{
    OriginGainStrip::Shape shape;
    shape.muteGroupName = QStringLiteral("widgetPushButtonGroup2");
    shape.sideGains = false;
    if (micSelector)
        shape.keyOrder << kMic;
    shape.keyOrder << k48V << QStringLiteral("MUTE") << QStringLiteral("GAIN");
    shape.minimumSize = QSize(80, 220);
    shape.radius = 0.04;
    return shape;
}
} // namespace

// The base constructor has already made the form and the mute group, so both can be used here. The
// channel's widgets are built first and connected afterwards, since the connections need the dial
// and the switches to exist.
MobileInputStrip::MobileInputStrip(QWidget* parent, bool micSelector)
    : OriginGainStrip(parent, shape(micSelector))
{
    QFrame* frame = mForm->frame();
    if (micSelector) {
        auto* selector = new PushButtonGroupS1M9(frame);
        selector->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
        // The minimum size also sets the shape: ratioHeight keeps its proportions, so 1 by 1 makes
        // the selector square.
        selector->setMinimumSize(1, 1);
        mChannel.selector = ButtonGroupHandle::of(selector);
    }
    mChannel.buildMeter(frame);
    mChannel.buildDial(frame);
    auto* switches = new PushButtonGroupS1M11(frame);
    switches->setObjectName(QStringLiteral("widgetPushButtonGroup3"));
    // The 6 by 10 minimum is also the aspect ratio for relayout: a width of 60 gives a height of
    // 100.
    switches->setMinimumSize(6, 10);
    mChannel.switches = ButtonGroupHandle::of(switches);
    mChannel.setUpAutoGain();
    connect(&mChannel.autoGain, &AutoGainS1M1::attributeChanged, this, &MobileInputStrip::in_mAutoGain_attributeChanged,
            Qt::UniqueConnection);
    connect(mChannel.dial, &DialS1M5::valueChanged, this, &MobileInputStrip::in_widgetDial_valueChanged,
            Qt::UniqueConnection);
    // The cast holds because the constructor puts nothing but a PushButtonGroupS1M9 into this
    // handle.
    if (mChannel.selector)
        connect(static_cast<PushButtonGroupS1M9*>(mChannel.selector.widget()), &PushButtonGroupS1M9::stateChanged, this,
                &MobileInputStrip::in_widgetPushButtonGroup1_stateChanged, Qt::UniqueConnection);
    connect(mMuteGroup, &PushButtonGroupS1M4::stateChanged, this,
            &MobileInputStrip::in_widgetPushButtonGroup2_stateChanged, Qt::UniqueConnection);
    connect(switches, &PushButtonGroupS1M11::stateChanged, this,
            &MobileInputStrip::in_widgetPushButtonGroup3_stateChanged, Qt::UniqueConnection);
    connect(switches, &PushButtonGroupS1M11::mouseClickEvent, this,
            &MobileInputStrip::in_widgetPushButtonGroup3_stateChanged, Qt::UniqueConnection);
}

MobileInputStrip::~MobileInputStrip() = default;

MobileInputStrip* MobileInputStrip::setName(QString name)
{
    OriginBase::setName(name);
    return this;
}

MobileInputStrip* MobileInputStrip::setFont(QFont font)
{
    // The font goes to the channel and the mute group directly, while the name band takes it from
    // mFont in relayout; that is why a font change has to lay the strip out again.
    mFont = font;
    mChannel.setFont(font);
    mMuteGroup->setFont(font);
    relayout();
    update();
    return this;
}

MobileInputStrip* MobileInputStrip::setGainRange(float min, float max)
{
    if (!(min > max))
        mChannel.dial->setRange(min, max);
    return this;
}

MobileInputStrip* MobileInputStrip::setGainDefault(float value)
{
    mChannel.dial->setDefault(value);
    return this;
}

MobileInputStrip* MobileInputStrip::setAutoGainChannelName(QHash<QString, QString> names)
{
    mChannel.autoGain.setChannelName(names);
    return this;
}

MobileInputStrip* MobileInputStrip::setMicReport(const QString& name)
{
    // Leaving before saveAttribute keeps a kMic value out of the workspace of a strip that does
    // not list that key.
    if (!mChannel.selector)
        return this;
    mChannel.reportMic(name);
    saveAttribute(kMic, name);
    return this;
}

MobileInputStrip* MobileInputStrip::set48V(bool on)
{
    mChannel.report48V(on);
    saveAttribute(k48V, int(on));
    return this;
}

MobileInputStrip* MobileInputStrip::setEq(bool on)
{
    mChannel.showSwitch(kEq, on);
    return this;
}

MobileInputStrip* MobileInputStrip::setDucking(bool on)
{
    mChannel.showSwitch(kDucking, on);
    return this;
}

MobileInputStrip* MobileInputStrip::setMeterLevel(int tenthsOfDb)
{
    mChannel.setMeterLevel(tenthsOfDb);
    return this;
}

void MobileInputStrip::appSettingChanged(QString, QString attribute, QString value)
{
    if (attribute == QLatin1String("Language"))
        mChannel.autoGain.setLanguage(value);
}

float MobileInputStrip::gainValue() const
{
    return mChannel.dial->getValue();
}

void MobileInputStrip::showGain(float dB)
{
    mChannel.dial->setValue(dB);
}

float MobileInputStrip::gainDefault() const
{
    return mChannel.dial->getDefault();
}

// The base appends GAIN and MUTE to these keys. Their order here does not set the order of the
// first-load writes; that comes from the shape's keyOrder, so a new key needs an entry in both
// places.
QList<StripKey> MobileInputStrip::extraKeys() const
{
    QList<StripKey> keys;
    if (mChannel.selector)
        keys.append({kMic, QStringLiteral("Mic1"), StripValueType::Text});
    keys.append({k48V, false, StripValueType::Bool});
    return keys;
}

void MobileInputStrip::resetExtras()
{
    mChannel.resetLastSent();
}

void MobileInputStrip::applyExtras()
{
    mChannel.applyStored(*this);
}

// Reached from pushStateToDevice only while sending is on and the strip is enabled, and ahead of
// the gain. The channel gets emitAttribute as a callback, so its reports leave as this strip's
// own.
void MobileInputStrip::pushExtras()
{
    mChannel.push([this](const QString& attribute, const QString& value) { emitAttribute(attribute, value); });
}

void MobileInputStrip::afterFirstLoad(bool firstLoad)
{
    // A new workspace starts with the channel's EQ off, even before sending is on.
    if (firstLoad)
        emitAttribute(kEq, QStringLiteral("Off"));
}

// The button's name is itself the stored value, so the state argument is not needed.
void MobileInputStrip::in_widgetPushButtonGroup1_stateChanged(QString button, QString)
{
    saveAttribute(kMic, button);
    pushStateToDevice();
}

void MobileInputStrip::in_widgetPushButtonGroup2_stateChanged(QString button, QString state)
{
    muteGroupChanged(button, state);
}

// Two signals of the switch group arrive here, so the button name picks the action: 48V is saved
// and pushed, AUTO runs the auto-gain flow, and EQ and DUCKING are only reported.
void MobileInputStrip::in_widgetPushButtonGroup3_stateChanged(QString button, QString state)
{
    if (button == k48V) {
        saveAttribute(k48V, state);
        pushStateToDevice();
    } else if (button == kAuto) {
        AutoGainFlow::run(this, mChannel.autoGain, flowStrip());
    } else if (button == kEq || button == kDucking) {
        MicChannel::reportProcessor(
            button, state, [this](const QString& attribute, const QString& value) { emitAttribute(attribute, value); });
    }
}

void MobileInputStrip::in_widgetDial_valueChanged(float value)
{
    gainMoved(value);
}

void MobileInputStrip::in_mAutoGain_attributeChanged(QString attribute, QString)
{
    AutoGainFlow::onDialogReport(flowStrip(), attribute);
}

// Bundles what the auto-gain flow needs from this strip. Its callback passes whatever the dial
// shows at that moment to gainMoved, the path of a user's own move, so the value is saved, pushed
// and may lift the mute.
AutoGainFlow::Strip MobileInputStrip::flowStrip()
{
    return mChannel.flowStrip(
        this, *this, [this] { gainMoved(mChannel.dial->getValue()); }, mChannel.switches);
}

void MobileInputStrip::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A minimised window hides nothing for good.
    if (!event->spontaneous())
        AutoGainFlow::endWithPage(mChannel.autoGain);
}

void MobileInputStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Works in hundredths of the width (w) and height (h), cut down to whole pixels. At 80 by 220, w
// is 0.8, h is 2.2 and n is 17, so the meter sits at 6, 17 and measures 25 by 125. The name band
// comes last and is placed by the form.
void MobileInputStrip::relayout()
{
    const int W = width();
    const float w = float(W) / 100.0f;
    const float h = float(height()) / 100.0f;
    const int n = int(8 * h);
    mChannel.meter->setGeometry(int(8 * w), n, int(32 * w), int(57 * h));
    if (QWidget* selector = mChannel.selector.widget()) {
        const int selectorWidth = int(38 * w);
        selector->setGeometry(int(48 * w), int(n + 8 * h), selectorWidth, ratioHeight(selector, selectorWidth));
    }
    QWidget* switches = mChannel.switches.widget();
    const int switchesWidth = int(60 * w);
    switches->setGeometry(int(38 * w), int(32.5f * h), switchesWidth, ratioHeight(switches, switchesWidth));
    // Stacks the dial under the meter by repeating the meter's height and top; at a height of 220
    // that is 2 + 125 + 17 + 11 = 155. A change to the meter's 57 percent has to be made here too.
    mChannel.dial->setGeometry(0, int(int(h) + int(57 * h) + n + 5 * h), W, int(19 * h));
    // Takes 20.1 percent off each side to centre the group: at a width of 80 it starts at 16 and
    // is 47 wide.
    const int muteWidth = int(W - 40.2f * w);
    mMuteGroup->setGeometry(int(20.1f * w), int(87 * h), muteWidth, ratioHeight(mMuteGroup, muteWidth));
    layoutNameBand();
}
