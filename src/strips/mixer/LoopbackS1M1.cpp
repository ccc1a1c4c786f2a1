#include "strips/mixer/LoopbackS1M1.h"

#include "strips/common/StripKeys.h"

#include <QResizeEvent>

namespace {
using StripKeys::kGain;
using StripKeys::kMute;
} // namespace

LoopbackS1M1::LoopbackS1M1(QWidget* parent, QString name) : SourceStrip(parent)
{
    buildSourcePanel(QStringLiteral("LoopbackS1M1"), QSize(56, 220));
    mBody.group = new PushButtonGroupS1M4(frame);
    mBody.group->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
    mBody.group->setMinimumSize(12, 7);
    mBody.meterLeft = new VolumeMeterS1M4(frame);
    mBody.meterLeft->setObjectName(QStringLiteral("widgetLinkedMeterLeft"));
    mBody.meterRight = new VolumeMeterS1M5(frame);
    mBody.meterRight->setObjectName(QStringLiteral("widgetLinkedMeterRight"));
    mBody.fader = new VSliderS1M1(frame);
    mBody.fader->setObjectName(QStringLiteral("widgetLinkedVSlider"));

    resize(minimumSize());
    mSource.setButton(widgetToolButton);
    mBody.shapeMeters();
    mBody.fader->setRange(-90, 0).setDefault(0).setHeightRatio(6, 4, 90).showInfinityAtMin(true);
    connect(mBody.fader, SIGNAL(valueChanged(int)), this, SLOT(in_widgetLinkedVSlider_valueChanged(int)),
            Qt::UniqueConnection);
    connectSourceButton();
    connect(mBody.group, SIGNAL(stateChanged(QString, QString)), this,
            SLOT(in_widgetPushButtonGroup1_stateChanged(QString, QString)), Qt::UniqueConnection);
    if (!name.isEmpty())
        setName(name);
}

LoopbackS1M1::~LoopbackS1M1() = default;

LoopbackS1M1* LoopbackS1M1::setFont(QFont font)
{
    mFont = font;
    widgetToolButton->setFont(font);
    mBody.setFont(font);
    relayout();
    update();
    return this;
}

LoopbackS1M1* LoopbackS1M1::setFloorGain(float gain)
{
    mFloorGain = gain;
    return this;
}

LoopbackS1M1* LoopbackS1M1::setFloorGainOnMute(bool on)
{
    mFloorGainOnMute = on;
    return this;
}

int LoopbackS1M1::meterGain() const
{
    return mBody.muteOn() ? -90 : mBody.fader->getValue();
}

LoopbackS1M1* LoopbackS1M1::setMeterLevelLeft(int level)
{
    mBody.meterLeft->setLevel(level, meterGain());
    return this;
}

LoopbackS1M1* LoopbackS1M1::setMeterLevelRight(int level)
{
    mBody.meterRight->setLevel(level, meterGain());
    return this;
}

void LoopbackS1M1::pushStateToDevice()
{
    if (!mSendEnabled)
        return;
    pushSource();
    const bool floor = mFloorGainOnMute && (!mEnabled || mBody.muteOn());
    mBody.push([this](const QString& attribute, const QString& value) { emitAttribute(attribute, value); }, mEnabled,
               floor ? double(mFloorGain) : double(mBody.fader->getValue()));
}

void LoopbackS1M1::loadFromWorkspace()
{
    StripLoadPlan plan;
    plan.keys = {sourceKey()};
    plan.keys += mBody.keys();
    plan.resetLastSent = [this] {
        mSource.reset();
        mBody.resetForLoad();
    };
    plan.apply = [this] {
        showNameAndSource();
        mBody.apply(*this);
    };
    runWorkspaceLoad(plan);
}

void LoopbackS1M1::in_widgetLinkedVSlider_valueChanged(int value)
{
    saveAttribute(kGain, value);
    pushStateToDevice();
}

void LoopbackS1M1::in_widgetPushButtonGroup1_stateChanged(QString button, QString state)
{
    if (button != kMute)
        return;
    saveAttribute(kMute, state != QLatin1String("0"));
    pushStateToDevice();
}

void LoopbackS1M1::in_widgetToolButton_actionChanged(QString actionName)
{
    sourceChosen(actionName);
    mBody.meterLeft->resetLevels();
    mBody.meterRight->resetLevels();
}

void LoopbackS1M1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void LoopbackS1M1::relayout()
{
    const int W = width();
    const float h = float(height()) / 100.0f;
    const int n = int(8 * h);
    lineEdit->setGeometry(0, 0, W, n);
    const int c = int(n * 0.5f);
    pushButtonClose->setGeometry(int(W - 1.3f * c), (n - c) / 2, c, c);
    widgetToolButton->setGeometry(0, n + int(2 * h), W, n);
    mBody.layout(W, height(), 2 * n + int(4 * h) + int(2 * h));
    mPanel->fitNameBand(mFont, 0.06);
}
