#include "strips/origin/OutputS1M1.h"

#include "strips/common/NameBarFont.h"
#include "strips/common/StripNamePanel.h"
#include "strips/common/ValueText.h"
#include "widgets/controls/PushButtonGroupS1M10.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/controls/ToolButtonS1M1.h"
#include "widgets/gauges/VSliderS1M2.h"
#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M5.h"

#include <algorithm>

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {
const QString kSource = QStringLiteral("AudioSource");
const QString kName = QStringLiteral("ChannelName");
const QString kGain = QStringLiteral("GAIN");
const QString kMute = QStringLiteral("MUTE");
const QString kEq = QStringLiteral("EQ");
} // namespace

OutputS1M1::OutputS1M1(QWidget* parent, QString name) : OutputS1M1(Variant::S1M1, parent, name) {}

OutputS1M1::OutputS1M1(Variant variant, QWidget* parent, QString name) : OutputBase(parent), mVariant(variant)
{
    setObjectName(variant == Variant::S1M1 ? QStringLiteral("OutputS1M1")
                  : variant == Variant::S1M3 ? QStringLiteral("OutputS1M3")
                                             : QStringLiteral("OutputS1M4"));
    setMinimumSize(variant == Variant::S1M1 ? 56 : 67, 220);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mPanel = StripNamePanel::create(this, 8);
    frame = mPanel->frame();
    lineEdit = mPanel->lineEdit();
    pushButtonClose = mPanel->closeButton();
    widgetToolButton = new ToolButtonS1M1(frame);
    widgetToolButton->setObjectName(QStringLiteral("widgetToolButton"));
    widgetLinkedMeterLeft = new VolumeMeterS1M4(frame);
    widgetLinkedMeterLeft->setObjectName(QStringLiteral("widgetLinkedMeterLeft"));
    widgetLinkedVSlider = new VSliderS1M2(frame);
    widgetLinkedVSlider->setObjectName(QStringLiteral("widgetLinkedVSlider"));
    widgetLinkedMeterRight = new VolumeMeterS1M5(frame);
    widgetLinkedMeterRight->setObjectName(QStringLiteral("widgetLinkedMeterRight"));
    widgetPushButtonGroup1 = new PushButtonGroupS1M4(frame);
    widgetPushButtonGroup1->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
    widgetPushButtonGroup1->setMinimumSize(12, 7);
    widgetOverlay = new QWidget(frame);
    widgetOverlay->setObjectName(QStringLiteral("widgetOverlay"));
    if (variant == Variant::S1M4) {
        widgetPushButtonGroup2 = new PushButtonGroupS1M10(frame);
        widgetPushButtonGroup2->setObjectName(QStringLiteral("widgetPushButtonGroup2"));
        widgetPushButtonGroup2->setMinimumSize(12, 5);
    }
    resize(minimumSize());
    widgetOverlay->setStyleSheet(
        QStringLiteral("QWidget {   background-color: rgba(31, 31, 31, 153);   border-radius: 8px;}"));
    widgetOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    widgetOverlay->hide();
    mSource.setButton(widgetToolButton);
    for (OriginGainedMeter* meter : {static_cast<OriginGainedMeter*>(widgetLinkedMeterLeft),
                                     static_cast<OriginGainedMeter*>(widgetLinkedMeterRight)}) {
        meter->setWidthRatio(43, 8, 20, 15, 14);
        meter->setHeightRatio(2, 2, 94, 2);
        meter->setScaleTicksHidden(true);
    }
    widgetLinkedVSlider->setRange(0, -10, -20, -30).setDefault(0).setHeightRatio(6, 4, 90).showInfinityAtMin(true);
    connect(widgetLinkedVSlider, SIGNAL(valueChanged(float)), this, SLOT(in_widgetLinkedVSlider_valueChanged(float)),
            Qt::UniqueConnection);
    connect(widgetToolButton, SIGNAL(actionChanged(QString)), this, SLOT(in_widgetToolButton_actionChanged(QString)),
            Qt::UniqueConnection);
    connect(widgetPushButtonGroup1, SIGNAL(stateChanged(QString, QString)), this,
            SLOT(in_widgetPushButtonGroup1_stateChanged(QString, QString)), Qt::UniqueConnection);
    if (widgetPushButtonGroup2) {
        connect(widgetPushButtonGroup2, SIGNAL(stateChanged(QString, QString)), this,
                SLOT(in_widgetPushButtonGroup2_stateChanged(QString, QString)), Qt::UniqueConnection);
        connect(widgetPushButtonGroup2, SIGNAL(mouseClickEvent(QString, QString)), this,
                SLOT(in_widgetPushButtonGroup2_stateChanged(QString, QString)), Qt::UniqueConnection);
    }
    if (!name.isEmpty())
        setName(name);
}

OutputS1M1::~OutputS1M1() = default;

OutputS1M1* OutputS1M1::setName(QString name)
{
    OutputBase::setName(name);
    return this;
}

OutputS1M1* OutputS1M1::setFont(QFont font)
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

OutputS1M1* OutputS1M1::setDefaultAudioSource(QString source)
{
    mSource.setDefault(source);
    return this;
}

OutputS1M1* OutputS1M1::addAudioSourceMenu(QString menu, QStringList sources)
{
    mSource.addMenu(menu, sources);
    return this;
}

OutputS1M1* OutputS1M1::setAudioSourceColor(QColor color)
{
    mSource.setColor(color);
    return this;
}

OutputS1M1* OutputS1M1::setGainRange(int max, int scalePoint1, int scalePoint2, int min)
{
    widgetLinkedVSlider->setRange(max, scalePoint1, scalePoint2, min);
    return this;
}

OutputS1M1* OutputS1M1::setGainDefault(float gain)
{
    widgetLinkedVSlider->setDefault(gain);
    return this;
}

OutputS1M1* OutputS1M1::setChannelNameEditable(bool editable)
{
    lineEdit->setEnabled(editable);
    return this;
}

OutputS1M1* OutputS1M1::setUnmuteOnGainChange(bool on)
{
    mUnmuteOnGainChange = on;
    return this;
}

OutputS1M1* OutputS1M1::setOverlayVisible(bool visible)
{
    widgetOverlay->setVisible(visible);
    return this;
}

OutputS1M1* OutputS1M1::setGain(float dB)
{
    mLastGain.set(double(dB));
    widgetLinkedVSlider->setValue(dB);
    saveAttribute(kGain, dB);
    return this;
}

OutputS1M1* OutputS1M1::setMute(bool on)
{
    mLastMute.set(on ? 1 : 0);
    widgetPushButtonGroup1->setButtonState(kMute, on ? "1" : "0", false);
    saveAttribute(kMute, on ? 1 : 0);
    return this;
}

bool OutputS1M1::muteOn() const
{
    return widgetPushButtonGroup1->getButtonState(kMute) != QLatin1String("0");
}

void OutputS1M1::feedMeter(bool right, int level)
{
    OriginGainedMeter* meter = right ? static_cast<OriginGainedMeter*>(widgetLinkedMeterRight)
                                     : static_cast<OriginGainedMeter*>(widgetLinkedMeterLeft);
    if (mVariant == Variant::S1M4) {
        meter->setLevelOrigin(level);
        return;
    }
    const float fader = widgetLinkedVSlider->getValue();
    const int gain = muteOn() ? -90 : (fader > -1.0e9f && fader < 1.0e9f ? int(fader) : -90);
    meter->setLevel(level, gain);
}

OutputS1M1* OutputS1M1::setMeterLevelLeft(int level)
{
    feedMeter(false, level);
    return this;
}

OutputS1M1* OutputS1M1::setMeterLevelRight(int level)
{
    feedMeter(true, level);
    return this;
}

void OutputS1M1::pushStateToDevice()
{
    if (!mSendEnabled)
        return;
    if (mEnabled) {
        const QString source = loadText(kSource);
        if (mSource.takeIfChanged(source))
            emitAttribute(kSource, source);
    }
    const double gain = double(widgetLinkedVSlider->getValue());
    if (mLastGain.update(gain)) {
        const QString text = ValueText::ofNumber(gain);
        emitAttribute(QStringLiteral("GAINLeft"), text);
        emitAttribute(QStringLiteral("GAINRight"), text);
    }
    const int mute = mEnabled ? (muteOn() ? 1 : 0) : 1;
    if (mLastMute.update(mute))
        emitAttribute(kMute, QString::number(mute));
}

void OutputS1M1::loadFromWorkspace()
{
    StripLoadPlan plan;
    plan.keys = {{kSource, mSource.defaultSource(), StripValueType::Text},
                 {kGain, widgetLinkedVSlider->getDefault(), StripValueType::Float},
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
        widgetLinkedVSlider->setValue(loadFloat(kGain));
        widgetPushButtonGroup1->setButtonState(kMute, ValueText::ofBool(loadBool(kMute)), false);
    };
    runWorkspaceLoad(plan);
}

void OutputS1M1::appSettingChanged(QString, QString, QString) {}

void OutputS1M1::in_widgetLinkedVSlider_valueChanged(float value)
{
    saveAttribute(kGain, value);
    pushStateToDevice();
    if (mUnmuteOnGainChange && muteOn())
        widgetPushButtonGroup1->setButtonState(kMute, QStringLiteral("0"), true);
}

void OutputS1M1::in_widgetToolButton_actionChanged(QString actionName)
{
    saveAttribute(kSource, actionName);
    pushStateToDevice();
}

void OutputS1M1::in_widgetPushButtonGroup1_stateChanged(QString button, QString state)
{
    if (button != kMute)
        return;
    saveAttribute(kMute, state != QLatin1String("0"));
    pushStateToDevice();
}

void OutputS1M1::in_widgetPushButtonGroup2_stateChanged(QString button, QString state)
{
    if (button != kEq)
        return;
    if (state == QLatin1String("RightButtonSingle") || state == QLatin1String("LeftButtonDouble"))
        emitAttribute(kEq, QStringLiteral("Show"));
    else if (state == QLatin1String("1"))
        emitAttribute(kEq, QStringLiteral("On"));
    else if (state == QLatin1String("0"))
        emitAttribute(kEq, QStringLiteral("Off"));
}

void OutputS1M1::on_lineEdit_textChanged(QString text)
{
    mPanel->trimName(text);
}

void OutputS1M1::on_lineEdit_editingFinished()
{
    mPanel->finishName();
}

void OutputS1M1::on_pushButtonClose_clicked()
{
    mPanel->close();
}

void OutputS1M1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void OutputS1M1::relayout()
{
    const int W = width();
    const int H = height();
    const float w = float(W) / 100.0f;
    const float h = float(H) / 100.0f;
    const int row = int(8 * h);
    lineEdit->setGeometry(0, 0, W, row);
    widgetOverlay->setGeometry(0, 0, W, row);
    const int c = int(row * 0.5f);
    pushButtonClose->setGeometry(int(W - 1.3 * c), (row - c) / 2, c, c);
    widgetToolButton->setGeometry(0, row + int(2 * h), W, row);
    const auto aspectHeight = [](QWidget* widget, int width) {
        const QSize min = widget->minimumSize();
        return min.width() > 0 ? int(qint64(width) * min.height() / min.width()) : 0;
    };
    if (mVariant == Variant::S1M1) {
        const int m = int(34 * w);
        const int f = int(24 * w);
        const int g = int(2 * w);
        const int x0 = (W - f - 4 * g - 2 * m) / 2;
        const int y = 2 * row + int(4 * h) + int(2 * h);
        const int mh = int(67 * h);
        widgetLinkedMeterLeft->setGeometry(x0 + g, y, m, mh);
        const int fx = x0 + m + 2 * g;
        widgetLinkedVSlider->setGeometry(fx, int(y - 3.9 * double(h)), f, int(mh + 3.9 * double(h)));
        widgetLinkedMeterRight->setGeometry(fx + f + g, y, m, mh);
        const int gw = int(W - 14 * w);
        widgetPushButtonGroup1->setGeometry(int(7 * w), int(87 * h), gw, aspectHeight(widgetPushButtonGroup1, gw));
    } else {
        const int m = int(32 * w);
        const int f = int(22 * w);
        const int g = int(3 * w);
        const int x0 = int(4 * w) + (W - 2 * int(4 * w) - f - 2 * g - 2 * m) / 2;
        const int y = row + int(11 * h) + 2 * int(3.1 * double(h)) + int(2 * h);
        const int mh = int(62 * h);
        widgetLinkedMeterLeft->setGeometry(x0, y, m, mh);
        widgetLinkedVSlider->setGeometry(x0 + g + m, int(y - 4 * h), f, int(mh + 4 * h));
        widgetLinkedMeterRight->setGeometry(x0 + 2 * g + m + f, y, m, mh);
        const int gw = int(W - 28 * w);
        widgetPushButtonGroup1->setGeometry(int(14 * w), int(88 * h), gw, aspectHeight(widgetPushButtonGroup1, gw));
        if (widgetPushButtonGroup2) {
            // The EQ button sits in the band between the source button and the fader's value
            // text: as wide as 70 % of the strip where the band is tall enough, else as tall as
            // the band, keeping its picture's proportions, centred in it.
            const int top = widgetToolButton->geometry().bottom() + 1;
            const int band = std::max(0, widgetLinkedVSlider->y() - top);
            int ew = int(70 * w);
            int eh = aspectHeight(widgetPushButtonGroup2, ew);
            if (eh > band) {
                const QSize min = widgetPushButtonGroup2->minimumSize();
                eh = band;
                ew = min.height() > 0 ? eh * min.width() / min.height() : ew;
            }
            widgetPushButtonGroup2->setGeometry((W - ew) / 2, top + (band - eh) / 2, ew, eh);
        }
    }
    mPanel->fitNameBand(mFont, 0.06);
    const int r = NameBarFont::cornerRadius(W, 0.06);
    widgetOverlay->setStyleSheet(QStringLiteral("QWidget {   background-color: rgba(31, 31, 31, 153);   "
                                                "border-top-left-radius: %1px; border-top-right-radius: %1px;}")
                                     .arg(r));
}
