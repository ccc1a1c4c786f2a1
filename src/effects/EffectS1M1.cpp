/*
 * Builds the noise-cancel strip and keeps its dial, buttons, workspace values and device output in
 * step. A dial move is saved to the workspace first and then pushed; the push compares the values
 * with those last sent and emits only what changed. A workspace load clears the last-sent values
 * and sets the controls from the stored ones, while a resize places the column again and refits
 * the name.
 */
#include "effects/EffectS1M1.h"

#include "strips/common/ValueText.h"

#include <QResizeEvent>

namespace {
const int kEffectS1M1Registered = qRegisterMetaType<EffectS1M1*>("EffectS1M1*");

using StripKeys::kGain;
using StripKeys::kMute;
} // namespace

EffectS1M1::EffectS1M1(QWidget* parent, QString name)
    : SourceTypeEffect(parent, name,
                       {QStringLiteral("NCChannel"),
                        {QStringLiteral("IN1"), QStringLiteral("IN2"), QStringLiteral("IN12")},
                        QStringLiteral("NCType"),
                        {QStringLiteral("OFF"), QStringLiteral("NC1"), QStringLiteral("NC2"), QStringLiteral("NC3")}})
{
    Q_UNUSED(kEffectS1M1Registered);
    setObjectName(QStringLiteral("EffectS1M1"));
    resize(140, 280);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(80, 220);
    mPanel = StripNamePanel::create(this);
    frame = mPanel->frame();
    lineEdit = mPanel->lineEdit();
    pushButtonClose = mPanel->closeButton();
    buildColumn(frame);

    resize(minimumSize());
    // The range and default are set before the signals are connected, so setting them up cannot
    // run in_widgetDial_valueChanged and write to the workspace.
    widgetDial->setRange(-90, 0).setDefault(0).showInfinityAtMin(true);

    connect(widgetPushButtonGroup1, &PushButtonS1M4::buttonStateChanged, this,
            &EffectS1M1::in_widgetPushButtonGroup1_buttonStateChanged, Qt::UniqueConnection);
    connect(widgetDial, &DialS1M3::valueChanged, this, &EffectS1M1::in_widgetDial_valueChanged, Qt::UniqueConnection);
    connect(widgetPushButtonGroup2, &PushButtonS1M7::buttonStateChanged, this,
            &EffectS1M1::in_widgetPushButtonGroup2_buttonStateChanged, Qt::UniqueConnection);
}

EffectS1M1::~EffectS1M1() = default;

float EffectS1M1::gainToSend() const
{
    // mFloorGainOnMute is a constant false, so the dial's value is returned even while the strip
    // is muted or disabled.
    if (mFloorGainOnMute && (!mEnabled || widgetPushButtonGroup2->getStateMUTE()))
        return mFloorGain;
    return widgetDial->getValue();
}

void EffectS1M1::pushStateToDevice()
{
    if (!mSendEnabled)
        return;
    const float gain = gainToSend();
    if (mEnabled)
        pushChoices(mSentNCChannel, mSentNCType);
    if (mSentGAIN.update(gain))
        emitAttribute(kGain, ValueText::ofNumber(gain));
    // A disabled strip reports 1 whatever its button shows; enabling it with MUTE off makes this
    // 0, which differs from the 1 last sent and goes out on the next push.
    const int mute = mEnabled ? (widgetPushButtonGroup2->getStateMUTE() ? 1 : 0) : 1;
    if (mSentMUTE.update(mute))
        emitAttribute(kMute, QString::number(mute));
}

void EffectS1M1::loadFromWorkspace()
{
    StripLoadPlan plan;
    plan.keys = choiceKeys();
    plan.keys += {{kGain, 0, StripValueType::Float}, {kMute, false, StripValueType::Bool}};
    plan.resetLastSent = [this] {
        mSentNCChannel.reset();
        mSentNCType.reset();
        mSentMUTE.reset();
        mSentGAIN.reset();
    };
    plan.apply = [this] {
        showNameAndChoices();
        widgetDial->setValue(float(StoredValue::number(*this, kGain, 0)));
        widgetPushButtonGroup2->setStateMUTE(StoredValue::flag(*this, kMute, false));
    };
    runWorkspaceLoad(plan);
}

void EffectS1M1::in_widgetDial_valueChanged(float value)
{
    saveAttribute(kGain, value);
    pushStateToDevice();
    if (mUnmuteOnGainChange && widgetPushButtonGroup2->getStateMUTE())
        widgetPushButtonGroup2->setStateMUTEAndEmit(false);
}

void EffectS1M1::resizeEvent(QResizeEvent* event)
{
    EffectBase::resizeEvent(event);
    placeColumn(width(), height());
    // The fitted font is kept as the starting font for the next resize.
    mFont = mPanel->fitNameBand(mFont, 0.04);
}
