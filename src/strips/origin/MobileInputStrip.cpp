#include "strips/origin/MobileInputStrip.h"

#include "strips/common/ValueText.h"
#include "strips/input/InputStripFrame.h"
#include "strips/input/ProcessorClick.h"
#include "widgets/controls/PushButtonGroupS1M11.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/controls/PushButtonGroupS1M9.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/VolumeMeterS1M1.h"

#include <QFrame>
#include <QResizeEvent>

namespace {
const QString kMic = QStringLiteral("MIC");
const QString k48V = QStringLiteral("48V");
const QString kAuto = QStringLiteral("AUTO");
const QString kEq = QStringLiteral("EQ");
const QString kDucking = QStringLiteral("DUCKING");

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

MobileInputStrip::MobileInputStrip(QWidget* parent, bool micSelector)
    : OriginGainStrip(parent, shape(micSelector))
{
    QFrame* frame = mForm->frame();
    if (micSelector) {
        widgetPushButtonGroup1 = new PushButtonGroupS1M9(frame);
        widgetPushButtonGroup1->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
        widgetPushButtonGroup1->setMinimumSize(1, 1);
    }
    widgetVolumeMeter = new VolumeMeterS1M1(frame);
    widgetVolumeMeter->setObjectName(QStringLiteral("widgetVolumeMeter"));
    widgetDial = new DialS1M5(frame);
    widgetDial->setObjectName(QStringLiteral("widgetDial"));
    widgetPushButtonGroup3 = new PushButtonGroupS1M11(frame);
    widgetPushButtonGroup3->setObjectName(QStringLiteral("widgetPushButtonGroup3"));
    widgetPushButtonGroup3->setMinimumSize(6, 10);
    AutoGainFlow::setUp(this, mAutoGain, widgetVolumeMeter, widgetDial);
    if (widgetPushButtonGroup1)
        connect(widgetPushButtonGroup1, SIGNAL(stateChanged(QString, QString)), this,
                SLOT(in_widgetPushButtonGroup1_stateChanged(QString, QString)), Qt::UniqueConnection);
    connect(mMuteGroup, SIGNAL(stateChanged(QString, QString)), this,
            SLOT(in_widgetPushButtonGroup2_stateChanged(QString, QString)), Qt::UniqueConnection);
    connect(widgetPushButtonGroup3, SIGNAL(stateChanged(QString, QString)), this,
            SLOT(in_widgetPushButtonGroup3_stateChanged(QString, QString)), Qt::UniqueConnection);
    connect(widgetPushButtonGroup3, SIGNAL(mouseClickEvent(QString, QString)), this,
            SLOT(in_widgetPushButtonGroup3_stateChanged(QString, QString)), Qt::UniqueConnection);
}

MobileInputStrip::~MobileInputStrip() = default;

MobileInputStrip* MobileInputStrip::setName(QString name)
{
    OriginBase::setName(name);
    return this;
}

MobileInputStrip* MobileInputStrip::setFont(QFont font)
{
    mFont = font;
    widgetVolumeMeter->setFont(font);
    if (widgetPushButtonGroup1)
        widgetPushButtonGroup1->setFont(font);
    mMuteGroup->setFont(font);
    widgetPushButtonGroup3->setFont(font);
    widgetDial->setFont(font);
    mAutoGain.setFontRecursive(&mAutoGain, font);
    relayout();
    update();
    return this;
}

MobileInputStrip* MobileInputStrip::setGainRange(float min, float max)
{
    if (!(min > max))
        widgetDial->setRange(min, max);
    return this;
}

MobileInputStrip* MobileInputStrip::setGainDefault(float value)
{
    widgetDial->setDefault(value);
    return this;
}

MobileInputStrip* MobileInputStrip::setAutoGainChannelName(QHash<QString, QString> names)
{
    mAutoGain.setChannelName(names);
    return this;
}

MobileInputStrip* MobileInputStrip::setMicReport(const QString& name)
{
    if (!widgetPushButtonGroup1)
        return this;
    mLastMic.set(name);
    widgetPushButtonGroup1->setButtonState(name, QStringLiteral("1"), false);
    saveAttribute(kMic, name);
    return this;
}

MobileInputStrip* MobileInputStrip::set48V(bool on)
{
    mLast48V.set(int(on));
    widgetPushButtonGroup3->setButtonState(k48V, ValueText::ofBool(on), false);
    saveAttribute(k48V, int(on));
    return this;
}

MobileInputStrip* MobileInputStrip::setEq(bool on)
{
    widgetPushButtonGroup3->setButtonState(kEq, ValueText::ofBool(on), false);
    return this;
}

MobileInputStrip* MobileInputStrip::setDucking(bool on)
{
    widgetPushButtonGroup3->setButtonState(kDucking, ValueText::ofBool(on), false);
    return this;
}

MobileInputStrip* MobileInputStrip::setMeterLevel(int tenthsOfDb)
{
    widgetVolumeMeter->setLevelLeft(tenthsOfDb);
    mAutoGain.addSample(float(tenthsOfDb / 10.0));
    return this;
}

void MobileInputStrip::appSettingChanged(QString, QString attribute, QString value)
{
    if (attribute == QLatin1String("Language"))
        mAutoGain.setLanguage(value);
}

float MobileInputStrip::gainValue() const
{
    return widgetDial->getValue();
}

void MobileInputStrip::showGain(float dB)
{
    widgetDial->setValue(dB);
}

float MobileInputStrip::gainDefault() const
{
    return widgetDial->getDefault();
}

QList<StripKey> MobileInputStrip::extraKeys() const
{
    QList<StripKey> keys;
    if (widgetPushButtonGroup1)
        keys.append({kMic, QStringLiteral("Mic1"), StripValueType::Text});
    keys.append({k48V, false, StripValueType::Bool});
    return keys;
}

void MobileInputStrip::resetExtras()
{
    mLastMic.reset();
    mLast48V.reset();
}

void MobileInputStrip::applyExtras()
{
    if (widgetPushButtonGroup1)
        widgetPushButtonGroup1->setButtonState(loadText(kMic), QStringLiteral("1"), false);
    widgetPushButtonGroup3->setButtonState(k48V, ValueText::ofBool(loadBool(k48V)), false);
}

void MobileInputStrip::pushExtras()
{
    if (widgetPushButtonGroup1) {
        const QString mic = widgetPushButtonGroup1->getButtonState(kMic);
        if (mLastMic.update(mic))
            emitAttribute(kMic, mic);
    }
    const int phantom = int(widgetPushButtonGroup3->getButtonState(k48V) == QLatin1String("1"));
    if (mLast48V.update(phantom))
        emitAttribute(k48V, QString::number(phantom));
}

void MobileInputStrip::afterFirstLoad(bool firstLoad)
{
    // A new workspace starts with the channel's EQ off, even before sending is on.
    if (firstLoad)
        emitAttribute(kEq, QStringLiteral("Off"));
}

void MobileInputStrip::in_widgetPushButtonGroup1_stateChanged(QString button, QString)
{
    saveAttribute(kMic, button);
    pushStateToDevice();
}

void MobileInputStrip::in_widgetPushButtonGroup2_stateChanged(QString button, QString state)
{
    muteGroupChanged(button, state);
}

void MobileInputStrip::in_widgetPushButtonGroup3_stateChanged(QString button, QString state)
{
    if (button == k48V) {
        saveAttribute(k48V, state);
        pushStateToDevice();
    } else if (button == kAuto) {
        AutoGainFlow::run(this, mAutoGain, flowStrip());
    } else if (button == kEq || button == kDucking) {
        const QString report = ProcessorClick::report(state);
        if (!report.isEmpty())
            emitAttribute(button, report);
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

AutoGainFlow::Strip MobileInputStrip::flowStrip()
{
    AutoGainFlow::Strip strip;
    strip.dialValue = [this] { return widgetDial->getValue(); };
    strip.setDialSilently = [this](float value) { widgetDial->setValue(value); };
    strip.runDialHandler = [this] { gainMoved(widgetDial->getValue()); };
    strip.storedGain = [this] { return loadFloat(QStringLiteral("GAIN")); };
    strip.storeGain = [this](float value) { saveAttribute(QStringLiteral("GAIN"), value); };
    strip.autoOff = [this] { widgetPushButtonGroup3->setButtonState(kAuto, QStringLiteral("0"), false); };
    return strip;
}

void MobileInputStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void MobileInputStrip::relayout()
{
    const int W = width();
    const float w = float(W) / 100.0f;
    const float h = float(height()) / 100.0f;
    const int n = int(8 * h);
    widgetVolumeMeter->setGeometry(int(8 * w), n, int(32 * w), int(57 * h));
    if (widgetPushButtonGroup1) {
        const int selectorWidth = int(38 * w);
        widgetPushButtonGroup1->setGeometry(int(48 * w), int(n + 8 * h), selectorWidth,
                                            ratioHeight(widgetPushButtonGroup1, selectorWidth));
    }
    const int switchesWidth = int(60 * w);
    widgetPushButtonGroup3->setGeometry(int(38 * w), int(32.5f * h), switchesWidth,
                                        ratioHeight(widgetPushButtonGroup3, switchesWidth));
    widgetDial->setGeometry(0, int(int(h) + int(57 * h) + n + 5 * h), W, int(19 * h));
    const int muteWidth = int(W - 40.2f * w);
    mMuteGroup->setGeometry(int(20.1f * w), int(87 * h), muteWidth, ratioHeight(mMuteGroup, muteWidth));
    layoutNameBand();
}
