/*
 * Keeps one gain and one mute in step between the controls, the workspace and the device. A user's
 * move is saved first and then pushed, and the push sends only what differs from the last value
 * sent. Device reports also update that last value, so they are not echoed back. Loading forgets
 * the last values, so the next push sends everything again. The gain control belongs to the
 * concrete strip and is reached through virtual calls.
 */
#include "strips/origin/OriginGainStrip.h"

#include "strips/common/HoverCloseController.h"
#include "strips/common/NameFieldController.h"
#include "strips/common/StripKeys.h"
#include "strips/common/ValueText.h"
#include "strips/input/InputStripFrame.h"
#include "widgets/controls/PushButtonGroupS1M4.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace {
using StripKeys::kGain;
using StripKeys::kMute;
using StripKeys::kName;
} // namespace

// gainValue and showGain are still pure virtual at this point, so the constructor must not touch
// the gain; the concrete strip creates its control afterwards.
OriginGainStrip::OriginGainStrip(QWidget* parent, const Shape& shape)
    : OriginBase(parent), mForm(new InputStripFrame(this)), mShape(shape)
{
    setMinimumSize(shape.minimumSize);
    resize(minimumSize());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mMuteGroup = new PushButtonGroupS1M4(mForm->frame());
    mMuteGroup->setObjectName(shape.muteGroupName);
    mMuteGroup->setMinimumSize(12, 7);
}

OriginGainStrip::~OriginGainStrip() = default;

OriginGainStrip* OriginGainStrip::setChannelNameEditable(bool editable)
{
    mForm->lineEdit()->setEnabled(editable);
    return this;
}

OriginGainStrip* OriginGainStrip::setUnmuteOnGainChange(bool on)
{
    mUnmuteOnGainChange = on;
    return this;
}

OriginGainStrip* OriginGainStrip::setOverlayVisible(bool visible)
{
    mForm->overlay()->setVisible(visible);
    return this;
}

bool OriginGainStrip::isOverlayVisible() const
{
    // isHidden asks about the overlay's own state. isVisible would also be false whenever the
    // surrounding page is not on screen.
    return !mForm->overlay()->isHidden();
}

OriginGainStrip* OriginGainStrip::setGain(float dB)
{
    // The control holds the report to its range; what it shows is stored and counts as sent.
    showGain(dB);
    const float shown = gainValue();
    mLastGain.set(double(shown));
    saveAttribute(kGain, shown);
    return this;
}

OriginGainStrip* OriginGainStrip::setMute(bool on)
{
    mLastMute.set(int(on));
    mMuteGroup->setButtonState(kMute, ValueText::ofBool(on), false);
    saveAttribute(kMute, int(on));
    return this;
}

bool OriginGainStrip::muteOn() const
{
    return mMuteGroup->getButtonState(kMute) == QLatin1String("1");
}

void OriginGainStrip::pushStateToDevice()
{
    if (!mSendEnabled)
        return;
    // Disabling the strip holds back only the extras; the gain below still goes out.
    if (mEnabled)
        pushExtras();
    const double gain = double(gainValue());
    if (mLastGain.update(gain)) {
        const QString text = ValueText::ofNumber(gain);
        if (mShape.sideGains) {
            emitAttribute(QStringLiteral("GAINLeft"), text);
            emitAttribute(QStringLiteral("GAINRight"), text);
        } else {
            emitAttribute(kGain, text);
        }
    }
    // A hidden channel is muted on the device whatever its button shows.
    const int mute = mEnabled ? int(muteOn()) : 1;
    // For example, with the button off, disabling the strip sends 1 and enabling it again sends 0,
    // provided a push follows each change.
    if (mLastMute.update(mute))
        emitAttribute(kMute, QString::number(mute));
}

void OriginGainStrip::loadFromWorkspace()
{
    // Read before the load runs and captured by value, so the later callback still sees whether
    // the marker was absent at the start.
    const bool firstLoad = !hasWorkspaceMarker() && hasBoundWorkspace();
    StripLoadPlan plan;
    plan.keys = extraKeys();
    plan.keys.append({kGain, gainDefault(), StripValueType::Float});
    plan.keys.append({kMute, false, StripValueType::Bool});
    plan.firstLoadOrder = mShape.keyOrder;
    plan.echoKeys = mShape.keyOrder;
    // With the last values forgotten, the next push sends even values equal to those sent before.
    plan.resetLastSent = [this] {
        resetExtras();
        mLastMute.reset();
        mLastGain.reset();
    };
    plan.afterFirstLoad = [this, firstLoad] { afterFirstLoad(firstLoad); };
    plan.apply = [this] {
        mForm->lineEdit()->setText(loadText(kName));
        applyExtras();
        showGain(loadFloat(kGain));
        mMuteGroup->setButtonState(kMute, ValueText::ofBool(loadBool(kMute)), false);
    };
    runWorkspaceLoad(plan);
}

void OriginGainStrip::appSettingChanged(QString, QString, QString) {}

void OriginGainStrip::gainMoved(float value)
{
    // Saving comes before the push, so the workspace keeps the value even when sending is off. The
    // push in turn precedes the unmute, so the new gain goes out before the mute is lifted.
    saveAttribute(kGain, value);
    pushStateToDevice();
    if (mUnmuteOnGainChange && muteOn())
        mMuteGroup->setButtonState(kMute, QStringLiteral("0"), true);
}

void OriginGainStrip::muteGroupChanged(const QString& button, const QString& state)
{
    if (button != kMute)
        return;
    // Text that is not a number converts to 0 and so counts as unmuted.
    saveAttribute(kMute, state.toInt() != 0);
    pushStateToDevice();
}

int OriginGainStrip::layoutNameBand()
{
    return mForm->layoutNameBand(mFont, mShape.radius);
}

void OriginGainStrip::on_lineEdit_textChanged(QString text)
{
    mForm->trimName(text);
}

void OriginGainStrip::on_lineEdit_editingFinished()
{
    mForm->finishName();
}

void OriginGainStrip::on_pushButtonClose_clicked()
{
    mForm->close();
}
