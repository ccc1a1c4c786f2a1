#include "effects/EffectS1M1.h"

#include "effects/StoredValue.h"
#include "strips/common/StripKeys.h"
#include "strips/common/StripNamePanel.h"
#include "strips/common/ValueText.h"
#include "widgets/gauges/DialS1M3.h"
#include "widgets/gauges/VolumeMeterS1M1.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {
const int kEffectS1M1Registered = qRegisterMetaType<EffectS1M1*>("EffectS1M1*");

using StripKeys::kName;
const QString kChannel = QStringLiteral("NCChannel");
const QString kType = QStringLiteral("NCType");
using StripKeys::kGain;
using StripKeys::kMute;
const QString kFirstChannel = QStringLiteral("IN1");
const QString kFirstType = QStringLiteral("OFF");
} // namespace

EffectS1M1::EffectS1M1(QWidget* parent, QString name) : EffectBase(parent)
{
    Q_UNUSED(kEffectS1M1Registered);
    setObserverNames(name);
    setObjectName(QStringLiteral("EffectS1M1"));
    resize(140, 280);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(80, 220);
    mPanel = StripNamePanel::create(this);
    frame = mPanel->frame();
    lineEdit = mPanel->lineEdit();
    pushButtonClose = mPanel->closeButton();
    widgetPushButtonGroup1 = new PushButtonS1M4(frame);
    widgetPushButtonGroup1->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
    widgetVolumeMeter = new VolumeMeterS1M1(frame);
    widgetVolumeMeter->setObjectName(QStringLiteral("widgetVolumeMeter"));
    widgetDial = new DialS1M3(frame);
    widgetDial->setObjectName(QStringLiteral("widgetDial"));
    widgetPushButtonGroup2 = new PushButtonS1M7(frame);
    widgetPushButtonGroup2->setObjectName(QStringLiteral("widgetPushButtonGroup2"));

    resize(minimumSize());
    widgetVolumeMeter->setWidthRatio(23, 30, 6, 35);
    widgetVolumeMeter->setScaleTicksHidden(true);
    widgetDial->setRange(-90, 0).setDefault(0).showInfinityAtMin(true);

    connect(widgetPushButtonGroup1, SIGNAL(buttonStateChanged(PushButtonS1M4::ButtonID, bool)), this,
            SLOT(in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M4::ButtonID, bool)), Qt::UniqueConnection);
    connect(widgetDial, SIGNAL(valueChanged(float)), this, SLOT(in_widgetDial_valueChanged(float)),
            Qt::UniqueConnection);
    connect(widgetPushButtonGroup2, SIGNAL(buttonStateChanged(PushButtonS1M7::ButtonID, bool)), this,
            SLOT(in_widgetPushButtonGroup2_buttonStateChanged(PushButtonS1M7::ButtonID, bool)), Qt::UniqueConnection);
}

EffectS1M1::~EffectS1M1() = default;

EffectS1M1* EffectS1M1::setName(QString name)
{
    EffectBase::setName(name);
    return this;
}

float EffectS1M1::gainToSend() const
{
    if (mFloorGainOnMute && (!mEnabled || widgetPushButtonGroup2->getStateMUTE()))
        return mFloorGain;
    return widgetDial->getValue();
}

void EffectS1M1::pushStateToDevice()
{
    if (!mSendEnabled)
        return;
    const float gain = gainToSend();
    if (mEnabled) {
        // A key missing from the group reads as its first-use value, as the buttons show it.
        const QString channel = StoredValue::text(*this, kChannel, kFirstChannel);
        if (mSentNCChannel.update(channel))
            emitAttribute(kChannel, channel);
        const QString type = StoredValue::text(*this, kType, kFirstType);
        if (mSentNCType.update(type))
            emitAttribute(kType, type);
    }
    if (mSentGAIN.update(gain))
        emitAttribute(kGain, ValueText::ofNumber(gain));
    const int mute = mEnabled ? (widgetPushButtonGroup2->getStateMUTE() ? 1 : 0) : 1;
    if (mSentMUTE.update(mute))
        emitAttribute(kMute, QString::number(mute));
}

void EffectS1M1::loadFromWorkspace()
{
    StripLoadPlan plan;
    plan.keys = {{kChannel, kFirstChannel, StripValueType::Text},
                 {kType, kFirstType, StripValueType::Text},
                 {kGain, 0, StripValueType::Float},
                 {kMute, false, StripValueType::Bool}};
    plan.resetLastSent = [this] {
        mSentNCChannel.reset();
        mSentNCType.reset();
        mSentMUTE.reset();
        mSentGAIN.reset();
    };
    plan.apply = [this] {
        lineEdit->setText(loadText(kName));
        const QString channel = StoredValue::text(*this, kChannel, kFirstChannel);
        if (channel == QLatin1String("IN2"))
            widgetPushButtonGroup1->setStateIN2(true);
        else if (channel == QLatin1String("IN12"))
            widgetPushButtonGroup1->setStateIN12(true);
        else
            widgetPushButtonGroup1->setStateIN1(true);
        const QString type = StoredValue::text(*this, kType, kFirstType);
        if (type == QLatin1String("NC1"))
            widgetPushButtonGroup1->setStateNC1(true);
        else if (type == QLatin1String("NC2"))
            widgetPushButtonGroup1->setStateNC2(true);
        else if (type == QLatin1String("NC3"))
            widgetPushButtonGroup1->setStateNC3(true);
        else
            widgetPushButtonGroup1->setStateOFF(true);
        widgetDial->setValue(float(StoredValue::number(*this, kGain, 0)));
        widgetPushButtonGroup2->setStateMUTE(StoredValue::flag(*this, kMute, false));
    };
    runWorkspaceLoad(plan);
}

void EffectS1M1::appSettingChanged(QString, QString, QString) {}

void EffectS1M1::in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M4::ButtonID button, bool)
{
    switch (button) {
    case PushButtonS1M4::buttonIN1:
        saveAttribute(kChannel, QStringLiteral("IN1"));
        break;
    case PushButtonS1M4::buttonIN2:
        saveAttribute(kChannel, QStringLiteral("IN2"));
        break;
    case PushButtonS1M4::buttonIN12:
        saveAttribute(kChannel, QStringLiteral("IN12"));
        break;
    case PushButtonS1M4::buttonOFF:
        saveAttribute(kType, QStringLiteral("OFF"));
        break;
    case PushButtonS1M4::buttonNC1:
        saveAttribute(kType, QStringLiteral("NC1"));
        break;
    case PushButtonS1M4::buttonNC2:
        saveAttribute(kType, QStringLiteral("NC2"));
        break;
    case PushButtonS1M4::buttonNC3:
        saveAttribute(kType, QStringLiteral("NC3"));
        break;
    }
    pushStateToDevice();
}

void EffectS1M1::in_widgetDial_valueChanged(float value)
{
    saveAttribute(kGain, value);
    pushStateToDevice();
    if (mUnmuteOnGainChange && widgetPushButtonGroup2->getStateMUTE())
        widgetPushButtonGroup2->setStateMUTEAndEmit(false);
}

void EffectS1M1::in_widgetPushButtonGroup2_buttonStateChanged(PushButtonS1M7::ButtonID button, bool state)
{
    if (button != PushButtonS1M7::buttonMUTE)
        return;
    saveAttribute(kMute, state);
    pushStateToDevice();
}

void EffectS1M1::on_lineEdit_textChanged(QString arg1)
{
    mPanel->trimName(arg1);
}

void EffectS1M1::on_lineEdit_editingFinished()
{
    mPanel->finishName();
}

void EffectS1M1::on_pushButtonClose_clicked()
{
    mPanel->close();
}

void EffectS1M1::resizeEvent(QResizeEvent* event)
{
    EffectBase::resizeEvent(event);
    const int W = width();
    const int H = height();
    const float pw = float(double(W) / 100.0);
    const float ph = float(double(H) / 100.0);
    const int hn = int(ph * 8);
    const int hm = int(ph * 58);
    const int u = int(ph);
    const int hd = int(ph * 18);
    const int g = int(ph * 4);
    const int hb = int(ph * 6);
    const int x1 = int(pw * 13);
    const int wm = int(pw * 32);
    const int gap = int(pw * 6);
    const int wb = int(pw * 42);
    const int d = int(hn / 100.0 * 50);
    lineEdit->setGeometry(0, 0, W, hn);
    pushButtonClose->setGeometry(int(W - d * 1.3), (hn - d) / 2, d, d);
    widgetVolumeMeter->setGeometry(x1, hn, wm, hm);
    widgetPushButtonGroup1->setGeometry(x1 + wm + gap, hn, wb, hm);
    widgetDial->setGeometry(0, hn + hm + u, W, hd);
    widgetPushButtonGroup2->setGeometry(0, hn + hm + u + hd + g, W, hb);
    mFont = mPanel->fitNameBand(mFont, 0.04);
}
