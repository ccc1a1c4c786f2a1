#include "strips/mixer/LoopbackS1M1.h"

#include "strips/common/StripNamePanel.h"
#include "strips/common/ValueText.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/controls/ToolButtonS1M1.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M5.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {
const QString kMute = QStringLiteral("MUTE");
const QString kGain = QStringLiteral("GAIN");
const QString kSource = QStringLiteral("AudioSource");
const QString kName = QStringLiteral("ChannelName");
} // namespace

LoopbackS1M1::LoopbackS1M1(QWidget* parent, QString name) : LoopbackBase(parent)
{
    setObjectName(QStringLiteral("LoopbackS1M1"));
    setMinimumSize(56, 220);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mPanel = StripNamePanel::create(this);
    frame = mPanel->frame();
    lineEdit = mPanel->lineEdit();
    pushButtonClose = mPanel->closeButton();
    widgetToolButton = new ToolButtonS1M1(frame);
    widgetToolButton->setObjectName(QStringLiteral("widgetToolButton"));
    widgetPushButtonGroup1 = new PushButtonGroupS1M4(frame);
    widgetPushButtonGroup1->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
    widgetPushButtonGroup1->setMinimumSize(12, 7);
    widgetLinkedMeterLeft = new VolumeMeterS1M4(frame);
    widgetLinkedMeterLeft->setObjectName(QStringLiteral("widgetLinkedMeterLeft"));
    widgetLinkedMeterRight = new VolumeMeterS1M5(frame);
    widgetLinkedMeterRight->setObjectName(QStringLiteral("widgetLinkedMeterRight"));
    widgetLinkedVSlider = new VSliderS1M1(frame);
    widgetLinkedVSlider->setObjectName(QStringLiteral("widgetLinkedVSlider"));

    resize(minimumSize());
    mSource.setButton(widgetToolButton);
    for (OriginGainedMeter* meter : {static_cast<OriginGainedMeter*>(widgetLinkedMeterLeft),
                                     static_cast<OriginGainedMeter*>(widgetLinkedMeterRight)}) {
        meter->setWidthRatio(43, 8, 20, 15, 14);
        meter->setHeightRatio(2, 2, 94, 2);
        meter->setScaleTicksHidden(true);
    }
    widgetLinkedVSlider->setRange(-90, 0).setDefault(0).setHeightRatio(6, 4, 90).showInfinityAtMin(true);
    connect(widgetLinkedVSlider, SIGNAL(valueChanged(int)), this, SLOT(in_widgetLinkedVSlider_valueChanged(int)),
            Qt::UniqueConnection);
    connect(widgetToolButton, SIGNAL(actionChanged(QString)), this, SLOT(in_widgetToolButton_actionChanged(QString)),
            Qt::UniqueConnection);
    connect(widgetPushButtonGroup1, SIGNAL(stateChanged(QString, QString)), this,
            SLOT(in_widgetPushButtonGroup1_stateChanged(QString, QString)), Qt::UniqueConnection);
    if (!name.isEmpty())
        setName(name);
}

LoopbackS1M1::~LoopbackS1M1() = default;

LoopbackS1M1* LoopbackS1M1::setName(QString name)
{
    LoopbackBase::setName(name);
    return this;
}

LoopbackS1M1* LoopbackS1M1::setFont(QFont font)
{
    mFont = font;
    widgetToolButton->setFont(font);
    widgetLinkedMeterLeft->setFont(font);
    widgetLinkedVSlider->setFont(font);
    widgetLinkedMeterRight->setFont(font);
    widgetPushButtonGroup1->setFont(font);
    relayout();
    update();
    return this;
}

LoopbackS1M1* LoopbackS1M1::setDefaultAudioSource(QString source)
{
    mSource.setDefault(source);
    return this;
}

LoopbackS1M1* LoopbackS1M1::addAudioSourceMenu(QString menu, QStringList sources)
{
    mSource.addMenu(menu, sources);
    return this;
}

LoopbackS1M1* LoopbackS1M1::setAudioSourceColor(QColor color)
{
    mSource.setColor(color);
    return this;
}

LoopbackS1M1* LoopbackS1M1::setChannelNameEditable(bool editable)
{
    lineEdit->setEnabled(editable);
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

bool LoopbackS1M1::muteOn() const
{
    return widgetPushButtonGroup1->getButtonState(kMute) != QLatin1String("0");
}

int LoopbackS1M1::meterGain() const
{
    return muteOn() ? -90 : widgetLinkedVSlider->getValue();
}

LoopbackS1M1* LoopbackS1M1::setMeterLevelLeft(int level)
{
    widgetLinkedMeterLeft->setLevel(level, meterGain());
    return this;
}

LoopbackS1M1* LoopbackS1M1::setMeterLevelRight(int level)
{
    widgetLinkedMeterRight->setLevel(level, meterGain());
    return this;
}

QString LoopbackS1M1::audioSource() const
{
    return mSource.lastSent();
}

void LoopbackS1M1::pushStateToDevice()
{
    if (!mSendEnabled)
        return;
    if (mEnabled) {
        const QString source = loadText(kSource);
        if (mSource.takeIfChanged(source))
            emitAttribute(kSource, source);
    }
    const bool floor = mFloorGainOnMute && (!mEnabled || muteOn());
    const double gain = floor ? double(mFloorGain) : double(widgetLinkedVSlider->getValue());
    if (mLastGain.update(gain)) {
        const QString text = ValueText::ofNumber(gain);
        emitAttribute(QStringLiteral("GAINLeft"), text);
        emitAttribute(QStringLiteral("GAINRight"), text);
    }
    const int mute = mEnabled ? (muteOn() ? 1 : 0) : 1;
    if (mLastMute.update(mute))
        emitAttribute(kMute, QString::number(mute));
}

void LoopbackS1M1::loadFromWorkspace()
{
    StripLoadPlan plan;
    plan.keys = {{kSource, mSource.defaultSource(), StripValueType::Text},
                 {kGain, widgetLinkedVSlider->getDefault(), StripValueType::Int},
                 {kMute, false, StripValueType::Bool}};
    plan.resetLastSent = [this] {
        mSource.reset();
        mLastMute.reset();
        mLastGain.reset();
    };
    plan.apply = [this] {
        lineEdit->setText(loadText(kName));
        mSource.show(loadText(kSource));
        widgetLinkedMeterLeft->resetLevels();
        widgetLinkedMeterRight->resetLevels();
        widgetLinkedVSlider->setValue(loadInt(kGain));
        widgetPushButtonGroup1->setButtonState(kMute, ValueText::ofBool(loadBool(kMute)), false);
    };
    runWorkspaceLoad(plan);
}

void LoopbackS1M1::appSettingChanged(QString, QString, QString) {}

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
    saveAttribute(kSource, actionName);
    pushStateToDevice();
    widgetLinkedMeterLeft->resetLevels();
    widgetLinkedMeterRight->resetLevels();
}

void LoopbackS1M1::on_lineEdit_textChanged(QString text)
{
    mPanel->trimName(text);
}

void LoopbackS1M1::on_lineEdit_editingFinished()
{
    mPanel->finishName();
}

void LoopbackS1M1::on_pushButtonClose_clicked()
{
    mPanel->close();
}

void LoopbackS1M1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void LoopbackS1M1::relayout()
{
    const int W = width();
    const int H = height();
    const float w = float(W) / 100.0f;
    const float h = float(H) / 100.0f;
    const int d = int(2 * w);
    const int m = int(34 * w);
    const int s = int(24 * w);
    const int x0 = (W - 4 * d - 2 * m - s) / 2;
    const int n = int(8 * h);
    lineEdit->setGeometry(0, 0, W, n);
    const int c = int(n * 0.5f);
    pushButtonClose->setGeometry(int(W - 1.3f * c), (n - c) / 2, c, c);
    widgetToolButton->setGeometry(0, n + int(2 * h), W, n);
    const int t = 2 * n + int(4 * h) + int(2 * h);
    const int mh = int(67 * h);
    widgetLinkedMeterLeft->setGeometry(x0 + d, t, m, mh);
    widgetLinkedVSlider->setGeometry(x0 + 2 * d + m, int(t - 3.9f * h), s, int(mh + 3.9f * h));
    widgetLinkedMeterRight->setGeometry(x0 + 3 * d + m + s, t, m, mh);
    const int groupWidth = int(W - 14 * w);
    const QSize groupMin = widgetPushButtonGroup1->minimumSize();
    const int groupHeight = groupMin.width() > 0 ? int(float(groupWidth) / groupMin.width() * groupMin.height()) : 0;
    widgetPushButtonGroup1->setGeometry(int(7 * w), int(87 * h), groupWidth, groupHeight);
    mPanel->fitNameBand(mFont, 0.06);
}
