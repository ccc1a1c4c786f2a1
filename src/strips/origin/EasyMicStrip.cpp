/*
 * Runs a microphone strip whose controls, workspace and device are kept in step. User actions are
 * saved and then go through pushStateToDevice, which emits just the values that differ from the
 * last ones sent. Device reports update the controls and the workspace and are noted as sent, so
 * they aren't echoed back. Loading a workspace forgets what was sent, so the push that closes the
 * load sends the state afresh. Exactly one of the two button groups exists, chosen at
 * construction, and the methods pick it by testing mMicButtons.
 */
#include "strips/origin/EasyMicStrip.h"

#include "strips/common/StoredNumber.h"
#include "strips/common/StripKeys.h"
#include "strips/common/StripNamePanel.h"
#include "strips/common/ValueText.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VolumeMeterS1M1.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include <cmath>

namespace {
using StripKeys::k48V;
using StripKeys::kGain;
using StripKeys::kMic;
using StripKeys::kMute;
using StripKeys::kName;
} // namespace

// The panel comes first because its frame is the parent of the other widgets. They must all exist
// before a resize is handled, since relayout uses them without null checks.
EasyMicStrip::EasyMicStrip(bool withMicChoice, QWidget* parent, QString name)
    : OriginBase(parent), mWithMic(withMicChoice)
{
    setObjectName(withMicChoice ? QStringLiteral("OriginS1M1") : QStringLiteral("OriginS1M2"));
    setMinimumSize(80, 220);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mPanel = StripNamePanel::create(this);
    frame = mPanel->frame();
    lineEdit = mPanel->lineEdit();
    pushButtonClose = mPanel->closeButton();
    widgetVSlider = new VSliderS1M1(frame);
    widgetVSlider->setObjectName(QStringLiteral("widgetVSlider"));
    widgetVolumeMeter = new VolumeMeterS1M1(frame);
    widgetVolumeMeter->setObjectName(QStringLiteral("widgetVolumeMeter"));
    QWidget* group = nullptr;
    if (withMicChoice)
        group = mMicButtons = new PushButtonS1M8(frame);
    else
        group = mButtons = new PushButtonS1M9(frame);
    group->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
    group->setMinimumSize(0, 0);
    resize(minimumSize());
    widgetVolumeMeter->setWidthRatio(18, 30, 10, 36);
    widgetVSlider->setRange(0, 88).setDefault(0).showInfinityAtMin(false);
    connect(widgetVSlider, SIGNAL(valueChanged(int)), this, SLOT(in_widgetVSlider_valueChanged(int)),
            Qt::UniqueConnection);
    // The slot has two overloads, one per button group, and the signature text picks between them.
    // These strings are matched at run time, so a changed parameter type compiles but leaves the
    // buttons unconnected.
    if (mMicButtons)
        connect(mMicButtons, SIGNAL(buttonStateChanged(PushButtonS1M8::ButtonID, bool)), this,
                SLOT(in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M8::ButtonID, bool)),
                Qt::UniqueConnection);
    else
        connect(mButtons, SIGNAL(buttonStateChanged(PushButtonS1M9::ButtonID, bool)), this,
                SLOT(in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M9::ButtonID, bool)),
                Qt::UniqueConnection);
    if (!name.isEmpty())
        setName(name);
}

EasyMicStrip::~EasyMicStrip() = default;

// mFont is set before relayout, which passes it on when it fits the name band.
void EasyMicStrip::applyFont(const QFont& font)
{
    mFont = font;
    widgetVolumeMeter->setFont(font);
    widgetVSlider->setFont(font);
    if (mMicButtons)
        mMicButtons->setFont(font);
    else
        mButtons->setFont(font);
    relayout();
    update();
}

void EasyMicStrip::applyGainRange(float min, float max)
{
    widgetVSlider->setRange(StoredNumber::saturatingInt(double(min)), StoredNumber::saturatingInt(double(max)));
}

void EasyMicStrip::applyGainDefault(float value)
{
    widgetVSlider->setDefault(StoredNumber::saturatingInt(double(value)));
}

void EasyMicStrip::applyChannelNameEditable(bool editable)
{
    lineEdit->setEnabled(editable);
}

bool EasyMicStrip::isMuteOn() const
{
    return mMicButtons ? mMicButtons->getStateMUTE() : mButtons->getStateMUTE();
}

bool EasyMicStrip::is48VOn() const
{
    return mMicButtons ? mMicButtons->getState48V() : mButtons->getState48V();
}

int EasyMicStrip::gainValue() const
{
    return widgetVSlider->getValue();
}

// Does nothing on a strip without the choice, so loadFromWorkspace can call it for both kinds. Any
// text other than "Mic35" or "MicHP", including an empty one, selects Mic1.
void EasyMicStrip::showMic(const QString& source)
{
    if (!mMicButtons)
        return;
    if (source == QLatin1String("Mic35"))
        mMicButtons->setStateMic35(true);
    else if (source == QLatin1String("MicHP"))
        mMicButtons->setStateMicHP(true);
    else
        mMicButtons->setStateMic1(true);
}

// Marking the value as sent keeps the next push from returning it to the device. Without that, a
// report of 48V on would look like a change made here and be emitted again.
void EasyMicStrip::report48V(bool on)
{
    mSent48V.set(on ? 1 : 0);
    if (mMicButtons)
        mMicButtons->setState48V(on);
    else
        mButtons->setState48V(on);
    saveAttribute(k48V, on ? 1 : 0);
}

// A report that is NaN or infinite changes nothing. Otherwise the fader is set first and read
// back: with the range 0 to 88, a report of 95 leaves 88 on the fader, and 88 is noted as sent.
// Noting 95 would make the next push see a difference and emit 88.
void EasyMicStrip::reportGain(float dB)
{
    if (!std::isfinite(dB))
        return;
    // The fader holds the report to its range; what it shows is stored and counts as sent.
    widgetVSlider->setValue(StoredNumber::saturatingInt(double(dB)));
    const int shown = gainValue();
    mSentGain.set(double(shown));
    saveAttribute(kGain, float(shown));
}

void EasyMicStrip::reportMute(bool on)
{
    mSentMute.set(on ? 1 : 0);
    if (mMicButtons)
        mMicButtons->setStateMUTE(on);
    else
        mButtons->setStateMUTE(on);
    saveAttribute(kMute, on ? 1 : 0);
}

void EasyMicStrip::reportMic(const QString& source)
{
    if (!mWithMic)
        return;
    mSentMic.set(source);
    showMic(source);
    saveAttribute(kMic, source);
}

void EasyMicStrip::feedMeter(int level)
{
    widgetVolumeMeter->setLevelLeft(level);
}

// Emits in a fixed order: microphone and 48V, then gain, then MUTE. While sending is off it
// returns before touching any last-sent value, so the changes made meanwhile still count as unsent
// and go out with a later push.
void EasyMicStrip::pushStateToDevice()
{
    if (!mSendEnabled)
        return;
    // A disabled strip holds back its microphone choice and 48V, but still sends gain.
    if (mEnabled) {
        if (mWithMic) {
            // The microphone is read from the workspace, not from the buttons as 48V and MUTE are.
            // A new choice must therefore be saved before this runs.
            const QString mic = loadText(kMic);
            if (mSentMic.update(mic))
                emitAttribute(kMic, mic);
        }
        const int phantom = is48VOn() ? 1 : 0;
        if (mSent48V.update(phantom))
            emitAttribute(k48V, QString::number(phantom));
    }
    const double gain = double(float(gainValue()));
    if (mSentGain.update(gain))
        emitAttribute(kGain, ValueText::ofNumber(gain));
    // A disabled strip always reports MUTE as 1, whatever its button shows. With the button off,
    // disabling sends 1 and enabling again sends 0; the button and the stored value don't change.
    const int mute = mEnabled ? (isMuteOn() ? 1 : 0) : 1;
    if (mSentMute.update(mute))
        emitAttribute(kMute, QString::number(mute));
}

// Describes the load as a plan and hands it to runWorkspaceLoad. The gain default is read from the
// fader at this moment, so applyGainDefault has to be called before the load to have an effect on
// it.
void EasyMicStrip::loadFromWorkspace()
{
    StripLoadPlan plan;
    if (mWithMic)
        plan.keys.append({kMic, QStringLiteral("Mic1"), StripValueType::Text});
    plan.keys.append({k48V, false, StripValueType::Bool});
    plan.keys.append({kMute, false, StripValueType::Bool});
    plan.keys.append({kGain, widgetVSlider->getDefault(), StripValueType::Float});
    // Forgetting the sent values makes the closing push emit even those that are the same in the
    // old and new workspace.
    plan.resetLastSent = [this] {
        mSentMic.reset();
        mSent48V.reset();
        mSentMute.reset();
        mSentGain.reset();
    };
    plan.apply = [this] {
        lineEdit->setText(loadText(kName));
        showMic(loadText(kMic));
        if (mMicButtons)
            mMicButtons->setState48V(loadBool(k48V));
        else
            mButtons->setState48V(loadBool(k48V));
        widgetVSlider->setValue(StoredNumber::saturatingInt(double(loadFloat(kGain))));
        // MUTE stays as the device or the user left it; the closing push sends it.
    };
    runWorkspaceLoad(plan);
}

void EasyMicStrip::appSettingChanged(QString, QString, QString) {}

// The new gain is pushed while the strip is still muted, and MUTE is released afterwards, so the
// device has the gain before the sound returns. The emitting setter is used so that the release
// passes through the button slot, which saves and pushes it.
void EasyMicStrip::in_widgetVSlider_valueChanged(int value)
{
    saveAttribute(kGain, value);
    pushStateToDevice();
    if (mUnmuteOnGainChange && isMuteOn()) {
        if (mMicButtons)
            mMicButtons->setStateMUTEAndEmit(false);
        else
            mButtons->setStateMUTEAndEmit(false);
    }
}

// 48V and MUTE share this path. The push reads their state from the buttons; the saved value is
// for the workspace.
void EasyMicStrip::switchPressed(const QString& key, bool state)
{
    if (!key.isEmpty())
        saveAttribute(key, state);
    pushStateToDevice();
}

// A microphone button saves its name and leaves the switch for the push at the end, which reads
// that name back. 48V and MUTE return early because switchPressed has already pushed.
void EasyMicStrip::in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M8::ButtonID button, bool state)
{
    switch (button) {
    case PushButtonS1M8::buttonMic1:
        saveAttribute(kMic, QStringLiteral("Mic1"));
        break;
    case PushButtonS1M8::buttonMic35:
        saveAttribute(kMic, QStringLiteral("Mic35"));
        break;
    case PushButtonS1M8::buttonMicHP:
        saveAttribute(kMic, QStringLiteral("MicHP"));
        break;
    case PushButtonS1M8::button48V:
        switchPressed(k48V, state);
        return;
    case PushButtonS1M8::buttonMUTE:
        switchPressed(kMute, state);
        return;
    }
    pushStateToDevice();
}

void EasyMicStrip::in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M9::ButtonID button, bool state)
{
    switch (button) {
    case PushButtonS1M9::button48V:
        switchPressed(k48V, state);
        return;
    case PushButtonS1M9::buttonMUTE:
        switchPressed(kMute, state);
        return;
    }
    pushStateToDevice();
}

void EasyMicStrip::on_lineEdit_textChanged(QString text)
{
    mPanel->trimName(text);
}

void EasyMicStrip::on_lineEdit_editingFinished()
{
    mPanel->finishName();
}

void EasyMicStrip::on_pushButtonClose_clicked()
{
    mPanel->close();
}

void EasyMicStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Sizes are percentages of the strip, and each term is cut to a whole pixel before it is added.
// Merging terms into one expression can therefore shift a widget by a pixel or more.
void EasyMicStrip::relayout()
{
    const int w = width();
    const int h = height();
    const double W = w / 100.0;
    const double H = h / 100.0;
    const auto t = [](double value) { return int(value); };
    const int e = t(8 * H);
    lineEdit->setGeometry(0, 0, w, e);
    if (mWithMic) {
        const int s = e * 50 / 100;
        pushButtonClose->setGeometry(t(w - 1.3 * s), (e - s) / 2, s, s);
        widgetVolumeMeter->setGeometry(t(19 * W), e + t(2 * H), t(32 * W), t(60 * H));
        // The fader is shorter than the meter and sits lower by 70% of the difference. At a height
        // of 220 the meter is 132 high from y 21 and the fader 123 high: 9 * 0.7 = 6.3 puts it at
        // y 27, which leaves 6 pixels above and 3 below.
        widgetVSlider->setGeometry(t(10 * W) + t(32 * W) + t(19 * W), t((t(60 * H) - t(56 * H)) * 0.7 + e + t(2 * H)),
                                   t(20 * W), t(56 * H));
        mMicButtons->setGeometry(t(10 * W), e + t(2 * H) + t(60 * H) + t(H), t(w - 1.2 * t(10 * W)), t(50 * H));
    } else {
        const int s = t(e / 100.0 * 50);
        pushButtonClose->setGeometry(t(w - 1.3 * s), (e - s) / 2, s, s);
        widgetVolumeMeter->setGeometry(t(19 * W), e + t(3 * H), t(32 * W), t(60 * H));
        widgetVSlider->setGeometry(t(32 * W) + t(10 * W) + t(19 * W), t(0.7 * (t(60 * H) - t(56 * H))) + e + t(3 * H),
                                   t(20 * W), t(56 * H));
        // The terms stack the name row, gap, meter and a further gap. At a height of 220 that is
        // 17 + 6 + 132 + 22 = 177, and with 35 for the buttons the group ends at 212.
        mButtons->setGeometry(t(2 * W), t(60 * H) + t(10 * H) + t(3 * H) + e, w - 2 * t(2 * W), t(16 * H));
    }
    mPanel->fitNameBand(mFont, 0.04);
}
