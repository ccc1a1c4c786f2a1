#include "strips/mixer/MixerS1M4.h"

#include "app/GlobalFont.h"
#include "strips/common/StereoLinkBody.h"
#include "widgets/controls/PushButtonGroupS1M3.h"
#include "widgets/controls/PushButtonGroupS1M7.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VolumeMeterS1M3.h"
#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M5.h"

#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {
const QString kSolo = QStringLiteral("SOLO");
const QString kMute = QStringLiteral("MUTE");
const QString kAnti = QStringLiteral("ANTI");

QString sideSuffix(const QString& base, int side)
{
    return base + (side == 1 ? QStringLiteral("Left") : side == 2 ? QStringLiteral("Right") : QString());
}
} // namespace

MixerS1M4::MixerS1M4(QWidget* parent, QString name) : MixerStripBody(parent, name)
{
    setObjectName(QStringLiteral("MixerS1M4"));
    setWindowTitle(QStringLiteral("Form"));
    setMinimumSize(80, 220);
    pushButtonLink = new QPushButton(tr("Link"), frame);
    pushButtonLink->setObjectName(QStringLiteral("pushButtonLink"));
    widgetDialLeft = new DialS1M5(frame);
    widgetDialLeft->setObjectName(QStringLiteral("widgetDialLeft"));
    widgetDialRight = new DialS1M5(frame);
    widgetDialRight->setObjectName(QStringLiteral("widgetDialRight"));
    widgetLinkedVSlider = new VSliderS1M1(frame);
    widgetLinkedVSlider->setObjectName(QStringLiteral("widgetLinkedVSlider"));
    widgetLinkedMeterLeft = new VolumeMeterS1M4(frame);
    widgetLinkedMeterLeft->setObjectName(QStringLiteral("widgetLinkedMeterLeft"));
    widgetLinkedMeterRight = new VolumeMeterS1M5(frame);
    widgetLinkedMeterRight->setObjectName(QStringLiteral("widgetLinkedMeterRight"));
    widgetPushButtonGroup1 = new PushButtonGroupS1M3(frame);
    widgetPushButtonGroup1->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
    widgetPushButtonGroup1->setMinimumSize(6, 7);
    widgetUnlinkVSliderLeft = new VSliderS1M1(frame);
    widgetUnlinkVSliderLeft->setObjectName(QStringLiteral("widgetUnlinkVSliderLeft"));
    widgetUnlinkVSliderRight = new VSliderS1M1(frame);
    widgetUnlinkVSliderRight->setObjectName(QStringLiteral("widgetUnlinkVSliderRight"));
    widgetUnlinkMeter = new VolumeMeterS1M3(frame);
    widgetUnlinkMeter->setObjectName(QStringLiteral("widgetUnlinkMeter"));
    widgetPushButtonGroup2 = new PushButtonGroupS1M7(frame);
    widgetPushButtonGroup2->setObjectName(QStringLiteral("widgetPushButtonGroup2"));
    widgetPushButtonGroup2->setMinimumSize(4, 7);
    widgetPushButtonGroup3 = new PushButtonGroupS1M7(frame);
    widgetPushButtonGroup3->setObjectName(QStringLiteral("widgetPushButtonGroup3"));
    widgetPushButtonGroup3->setMinimumSize(4, 7);
    resize(minimumSize());
    styleForm();
    pushButtonLink->setStyleSheet(StereoLinkBody<VSliderS1M1>::linkStyle(true));
    for (OriginGainedMeter* meter : {static_cast<OriginGainedMeter*>(widgetLinkedMeterLeft),
                                     static_cast<OriginGainedMeter*>(widgetLinkedMeterRight)}) {
        meter->setWidthRatio(44, 6, 20, 16, 14);
        meter->setScaleTicksHidden(true);
    }
    widgetUnlinkMeter->setWidthRatio(9, 6, 12, 9, 28);
    widgetUnlinkMeter->setScaleTicksHidden(true);
    for (DialS1M5* dial : {widgetDialLeft, widgetDialRight})
        dial->setArcFromCenter(true).showText(false).setRange(0, 100).setDefault(50);
    for (VSliderS1M1* fader : {widgetLinkedVSlider, widgetUnlinkVSliderLeft, widgetUnlinkVSliderRight})
        fader->setRange(-90, 12).setDefault(0).setHeightRatio(8, 4, 88).showInfinityAtMin(true);
    for (QWidget* widget : QList<QWidget*>{widgetLinkedMeterLeft, widgetLinkedVSlider, widgetLinkedMeterRight,
                                           widgetPushButtonGroup1, widgetUnlinkVSliderLeft, widgetUnlinkMeter,
                                           widgetUnlinkVSliderRight, widgetPushButtonGroup2, widgetPushButtonGroup3})
        widget->hide();
    connect(widgetDialLeft, SIGNAL(valueChanged(float)), this, SLOT(in_widgetDialLeft_valueChanged(float)),
            Qt::UniqueConnection);
    connect(widgetDialRight, SIGNAL(valueChanged(float)), this, SLOT(in_widgetDialRight_valueChanged(float)),
            Qt::UniqueConnection);
    connect(widgetLinkedVSlider, SIGNAL(valueChanged(int)), this, SLOT(in_widgetLinkedVSlider_valueChanged(int)),
            Qt::UniqueConnection);
    connect(widgetUnlinkVSliderLeft, SIGNAL(valueChanged(int)), this,
            SLOT(in_widgetUnlinkVSliderLeft_valueChanged(int)), Qt::UniqueConnection);
    connect(widgetUnlinkVSliderRight, SIGNAL(valueChanged(int)), this,
            SLOT(in_widgetUnlinkVSliderRight_valueChanged(int)), Qt::UniqueConnection);
    connect(widgetPushButtonGroup1, SIGNAL(stateChanged(QString, QString)), this,
            SLOT(in_widgetPushButtonGroup1_stateChanged(QString, QString)), Qt::UniqueConnection);
    connect(widgetPushButtonGroup2, SIGNAL(stateChanged(QString, QString)), this,
            SLOT(in_widgetPushButtonGroup2_stateChanged(QString, QString)), Qt::UniqueConnection);
    connect(widgetPushButtonGroup3, SIGNAL(stateChanged(QString, QString)), this,
            SLOT(in_widgetPushButtonGroup3_stateChanged(QString, QString)), Qt::UniqueConnection);
    connect(pushButtonLink, SIGNAL(clicked()), this, SLOT(on_pushButtonLink_clicked()));
}

MixerS1M4::~MixerS1M4() = default;

MixerS1M4* MixerS1M4::setName(QString name)
{
    MixerStripBody::setName(name);
    return this;
}

MixerS1M4* MixerS1M4::setFont(QFont font)
{
    mFont = font;
    widgetDialLeft->setFont(font);
    widgetDialRight->setFont(font);
    widgetLinkedVSlider->setFont(font);
    widgetUnlinkVSliderLeft->setFont(font);
    widgetUnlinkVSliderRight->setFont(font);
    widgetLinkedMeterLeft->setFont(font);
    widgetLinkedMeterRight->setFont(font);
    widgetUnlinkMeter->setFont(font);
    widgetPushButtonGroup1->setFont(font);
    widgetPushButtonGroup2->setFont(font);
    widgetPushButtonGroup3->setFont(font);
    relayout();
    update();
    return this;
}

MixerS1M4* MixerS1M4::setLinkDefault(bool linked)
{
    mLinkDefault = linked;
    return this;
}

QString MixerS1M4::groupState(Side side, const QString& button) const
{
    if (side == Both)
        return widgetPushButtonGroup1->getButtonState(button);
    return (side == Left ? widgetPushButtonGroup2 : widgetPushButtonGroup3)->getButtonState(button);
}

void MixerS1M4::setGroupState(Side side, const QString& button, bool on, bool emitSignal)
{
    const QString state = on ? QStringLiteral("1") : QStringLiteral("0");
    if (side == Both)
        widgetPushButtonGroup1->setButtonState(button, state, emitSignal);
    else
        (side == Left ? widgetPushButtonGroup2 : widgetPushButtonGroup3)->setButtonState(button, state, emitSignal);
}

void MixerS1M4::setSoloState(bool on) { setGroupState(Both, kSolo, on, false); }
void MixerS1M4::setSoloLeftState(bool on) { setGroupState(Left, kSolo, on, false); }
void MixerS1M4::setSoloRightState(bool on) { setGroupState(Right, kSolo, on, false); }
void MixerS1M4::setMuteState(bool on) { setGroupState(Both, kMute, on, false); }
void MixerS1M4::setMuteLeftState(bool on) { setGroupState(Left, kMute, on, false); }
void MixerS1M4::setMuteRightState(bool on) { setGroupState(Right, kMute, on, false); }
void MixerS1M4::setSoloAndEmit(bool on) { setGroupState(Both, kSolo, on, true); }
void MixerS1M4::setSoloLeftAndEmit(bool on) { setGroupState(Left, kSolo, on, true); }
void MixerS1M4::setSoloRightAndEmit(bool on) { setGroupState(Right, kSolo, on, true); }
void MixerS1M4::setMuteAndEmit(bool on) { setGroupState(Both, kMute, on, true); }
void MixerS1M4::setMuteLeftAndEmit(bool on) { setGroupState(Left, kMute, on, true); }
void MixerS1M4::setMuteRightAndEmit(bool on) { setGroupState(Right, kMute, on, true); }
bool MixerS1M4::isSolo() { return groupState(Both, kSolo).toInt() != 0; }
bool MixerS1M4::isSoloLeft() { return groupState(Left, kSolo).toInt() != 0; }
bool MixerS1M4::isSoloRight() { return groupState(Right, kSolo).toInt() != 0; }
bool MixerS1M4::isMute() { return groupState(Both, kMute).toInt() != 0; }
bool MixerS1M4::isMuteLeft() { return groupState(Left, kMute).toInt() != 0; }
bool MixerS1M4::isMuteRight() { return groupState(Right, kMute).toInt() != 0; }

QList<MixerStripBody::Suffix> MixerS1M4::suffixes() const
{
    return {{QStringLiteral("_Link"), mLinkDefault, StripValueType::Bool},
            {QStringLiteral("_BalanceLinkedLeft"), 0, StripValueType::Float},
            {QStringLiteral("_BalanceLinkedRight"), 100, StripValueType::Float},
            {QStringLiteral("_BalanceUnlinkLeft"), 50, StripValueType::Float},
            {QStringLiteral("_BalanceUnlinkRight"), 50, StripValueType::Float},
            {QStringLiteral("_ANTI"), false, StripValueType::Bool},
            {QStringLiteral("_ANTILeft"), false, StripValueType::Bool},
            {QStringLiteral("_ANTIRight"), false, StripValueType::Bool},
            {QStringLiteral("_GAIN"), 0, StripValueType::Int},
            {QStringLiteral("_GAINLeft"), 0, StripValueType::Int},
            {QStringLiteral("_GAINRight"), 0, StripValueType::Int},
            {QStringLiteral("_SOLO"), false, StripValueType::Bool},
            {QStringLiteral("_SOLOLeft"), false, StripValueType::Bool},
            {QStringLiteral("_SOLORight"), false, StripValueType::Bool},
            {QStringLiteral("_MUTE"), false, StripValueType::Bool},
            {QStringLiteral("_MUTELeft"), false, StripValueType::Bool},
            {QStringLiteral("_MUTERight"), false, StripValueType::Bool}};
}

GainMatrix::Gains MixerS1M4::storedBusGains(const QString& bus)
{
    if (!shownOnBus(bus))
        return {0, 0, 0, 0};
    // Pans read from the workspace are held inside 0..100: a stored 150 would otherwise
    // give the other side a negative gain.
    const auto pan = [this, &bus](const char* suffix) {
        return GainMatrix::clampPan(loadFloat(bus + QLatin1String(suffix)));
    };
    if (loadBool(bus + QStringLiteral("_Link"))) {
        const bool muted = storedMuted(bus, QStringLiteral("_SOLO"), QStringLiteral("_MUTE"));
        const bool anti = loadBool(bus + QStringLiteral("_ANTI"));
        const int g = loadInt(bus + QStringLiteral("_GAIN"));
        return GainMatrix::stereo({g, pan("_BalanceLinkedLeft"), muted, anti},
                                  {g, pan("_BalanceLinkedRight"), muted, anti});
    }
    return GainMatrix::stereo({loadInt(bus + QStringLiteral("_GAINLeft")), pan("_BalanceUnlinkLeft"),
                               storedMuted(bus, QStringLiteral("_SOLOLeft"), QStringLiteral("_MUTELeft")),
                               loadBool(bus + QStringLiteral("_ANTILeft"))},
                              {loadInt(bus + QStringLiteral("_GAINRight")), pan("_BalanceUnlinkRight"),
                               storedMuted(bus, QStringLiteral("_SOLORight"), QStringLiteral("_MUTERight")),
                               loadBool(bus + QStringLiteral("_ANTIRight"))});
}

GainMatrix::Gains MixerS1M4::controlGains()
{
    const float pl = widgetDialLeft->getValue();
    const float pr = widgetDialRight->getValue();
    if (mLinked) {
        const int g = widgetLinkedVSlider->getValue();
        const bool mute = isMute();
        const bool anti = groupState(Both, kAnti).toInt() != 0;
        return GainMatrix::stereo({g, pl, mute, anti}, {g, pr, mute, anti});
    }
    return GainMatrix::stereo(
        {widgetUnlinkVSliderLeft->getValue(), pl, isMuteLeft(), groupState(Left, kAnti).toInt() != 0},
        {widgetUnlinkVSliderRight->getValue(), pr, isMuteRight(), groupState(Right, kAnti).toInt() != 0});
}

void MixerS1M4::showView(bool linked, const QString& bus)
{
    for (QWidget* widget :
         QList<QWidget*>{widgetLinkedMeterLeft, widgetLinkedVSlider, widgetLinkedMeterRight, widgetPushButtonGroup1})
        widget->setVisible(linked);
    for (QWidget* widget : QList<QWidget*>{widgetUnlinkVSliderLeft, widgetUnlinkMeter, widgetUnlinkVSliderRight,
                                           widgetPushButtonGroup2, widgetPushButtonGroup3})
        widget->setVisible(!linked);
    if (linked) {
        widgetDialLeft->setDefault(0).setValue(loadFloat(bus + QStringLiteral("_BalanceLinkedLeft")));
        widgetDialRight->setDefault(100).setValue(loadFloat(bus + QStringLiteral("_BalanceLinkedRight")));
    } else {
        widgetDialLeft->setDefault(50).setValue(loadFloat(bus + QStringLiteral("_BalanceUnlinkLeft")));
        widgetDialRight->setDefault(50).setValue(loadFloat(bus + QStringLiteral("_BalanceUnlinkRight")));
    }
    pushButtonLink->setStyleSheet(StereoLinkBody<VSliderS1M1>::linkStyle(linked));
}

void MixerS1M4::applyBus(const QString& bus)
{
    const bool linked = loadBool(bus + QStringLiteral("_Link"));
    showView(linked, bus);
    setGroupState(Both, kAnti, loadBool(bus + QStringLiteral("_ANTI")), false);
    setGroupState(Left, kAnti, loadBool(bus + QStringLiteral("_ANTILeft")), false);
    setGroupState(Right, kAnti, loadBool(bus + QStringLiteral("_ANTIRight")), false);
    widgetLinkedVSlider->setValue(loadInt(bus + QStringLiteral("_GAIN")));
    widgetUnlinkVSliderLeft->setValue(loadInt(bus + QStringLiteral("_GAINLeft")));
    widgetUnlinkVSliderRight->setValue(loadInt(bus + QStringLiteral("_GAINRight")));
    loadSoloState(linked, loadBool(bus + QStringLiteral("_SOLO")), loadBool(bus + QStringLiteral("_SOLOLeft")),
                  loadBool(bus + QStringLiteral("_SOLORight")), loadBool(bus + QStringLiteral("_MUTE")),
                  loadBool(bus + QStringLiteral("_MUTELeft")), loadBool(bus + QStringLiteral("_MUTERight")));
    relayout();
}

void MixerS1M4::on_pushButtonLink_clicked()
{
    const bool linked = !mLinked;
    showView(linked, currentBus());
    setLinked(linked);
    relayout();
    saveAttribute(busKey(QStringLiteral("_Link")), linked);
    sendGainMatrix();
}

void MixerS1M4::in_widgetDialLeft_valueChanged(float value)
{
    saveAttribute(busKey(mLinked ? QStringLiteral("_BalanceLinkedLeft") : QStringLiteral("_BalanceUnlinkLeft")), value);
    sendGainMatrix();
}

void MixerS1M4::in_widgetDialRight_valueChanged(float value)
{
    saveAttribute(busKey(mLinked ? QStringLiteral("_BalanceLinkedRight") : QStringLiteral("_BalanceUnlinkRight")),
                  value);
    sendGainMatrix();
}

void MixerS1M4::in_widgetLinkedVSlider_valueChanged(int value)
{
    saveAttribute(busKey(QStringLiteral("_GAIN")), value);
    sendGainMatrix();
}

void MixerS1M4::in_widgetUnlinkVSliderLeft_valueChanged(int value)
{
    saveAttribute(busKey(QStringLiteral("_GAINLeft")), value);
    sendGainMatrix();
}

void MixerS1M4::in_widgetUnlinkVSliderRight_valueChanged(int value)
{
    saveAttribute(busKey(QStringLiteral("_GAINRight")), value);
    sendGainMatrix();
}

void MixerS1M4::groupChanged(Side side, const QString& button, const QString& state)
{
    const bool on = state.toInt() != 0;
    if (button == kSolo) {
        const bool counted = side == Both ? onSoloChanged() : side == Left ? onSoloLeftChanged() : onSoloRightChanged();
        if (counted)
            saveAttribute(busKey(sideSuffix(QStringLiteral("_SOLO"), side)), on);
    } else if (button == kMute) {
        const bool own = side == Both ? onMuteChanged() : side == Left ? onMuteLeftChanged() : onMuteRightChanged();
        if (own)
            saveAttribute(busKey(sideSuffix(QStringLiteral("_MUTE"), side)), on);
        sendGainMatrix();
    } else if (button == kAnti) {
        saveAttribute(busKey(sideSuffix(QStringLiteral("_ANTI"), side)), on);
        sendGainMatrix();
    }
}

void MixerS1M4::in_widgetPushButtonGroup1_stateChanged(QString button, QString state)
{
    groupChanged(Both, button, state);
}

void MixerS1M4::in_widgetPushButtonGroup2_stateChanged(QString button, QString state)
{
    groupChanged(Left, button, state);
}

void MixerS1M4::in_widgetPushButtonGroup3_stateChanged(QString button, QString state)
{
    groupChanged(Right, button, state);
}

MixerS1M4* MixerS1M4::setMeterLevelLeft(int level)
{
    mLevelLeft = qMax(level, -900);
    updateMeters();
    return this;
}

MixerS1M4* MixerS1M4::setMeterLevelRight(int level)
{
    mLevelRight = qMax(level, -900);
    updateMeters();
    return this;
}

void MixerS1M4::updateMeters()
{
    int gl = 0;
    int gr = 0;
    if (mLinked) {
        gl = gr = isMute() ? -90 : widgetLinkedVSlider->getValue();
    } else {
        gl = isMuteLeft() ? -90 : widgetUnlinkVSliderLeft->getValue();
        gr = isMuteRight() ? -90 : widgetUnlinkVSliderRight->getValue();
    }
    const GainMatrix::MeterGains gains = GainMatrix::stereoMeter(mLevelLeft, mLevelRight, gl, gr,
                                                                 widgetDialLeft->getValue(), widgetDialRight->getValue());
    if (mLinked) {
        widgetLinkedMeterLeft->setLevel(mLevelLeft, gains.left);
        widgetLinkedMeterRight->setLevel(mLevelRight, gains.right);
    } else {
        widgetUnlinkMeter->setLevelLeft(mLevelLeft, gains.left);
        widgetUnlinkMeter->setLevelRight(mLevelRight, gains.right);
    }
}

void MixerS1M4::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void MixerS1M4::relayout()
{
    const int W = width();
    const int H = height();
    const float w = float(double(W) / 100.0);
    const float h = float(double(H) / 100.0);
    const int m = int(double(w) * 10.5);
    const int s = int(w * 18);
    const int c = int(w * 42);
    const int k = int(w * 25);
    const int e = int(w * 14);
    const int d = int(2 * w);
    const int xLeftFader = m + (W - 2 * m - 2 * s - c) / 2;
    const int xStereo = xLeftFader + s;
    const int xRightFader = xStereo + c;
    const int xLeftMeter = e + (W - 2 * e - 2 * k - 2 * d - s) / 2;
    const int xLinkedFader = xLeftMeter + d + k;
    const int xRightMeter = xLinkedFader + d + s;
    const int t = int(h * 8);
    const int l = int(double(h) * 3.5);
    const int D = int(h * 12);
    const int P = int(2 * h);
    const int F = int(h * 50);
    const int u = int(float(t) / 100 * 50);
    lineEdit->setGeometry(0, 0, W, t);
    pushButtonClose->setGeometry(int(W - 1.3 * u), (t - u) / 2, u, u);
    pushButtonLink->setGeometry(int(W / 2 - 1.2 * l), t, int(2.4 * l), int(1.3 * l));
    widgetDialLeft->setGeometry(int(3 * w), t + l, W / 2, D);
    widgetDialRight->setGeometry(int(W / 2 - 3 * w), t + l, W / 2, D);
    const int y = t + l + D + P;
    widgetUnlinkMeter->setGeometry(xStereo, y, c, F);
    widgetLinkedMeterLeft->setGeometry(xLeftMeter, y, k, F);
    widgetLinkedMeterRight->setGeometry(xRightMeter, y, k, F);
    widgetUnlinkVSliderLeft->setGeometry(xLeftFader, int(y - 3.5 * double(h)), s, int(F + 3.4 * double(h)));
    widgetUnlinkVSliderRight->setGeometry(xRightFader, int(y - 3.5 * double(h)), s, int(F + 3.4 * double(h)));
    widgetLinkedVSlider->setGeometry(xLinkedFader, int(y - 3.4 * double(h)), s, int(F + 3.4 * double(h)));
    const int q = int(75.5 * double(h));
    const auto aspect = [](QWidget* group, double width) {
        const QSize min = group->minimumSize();
        return min.width() > 0 ? int(min.height() * width / min.width()) : 0;
    };
    const double wide = W - 40.2 * double(w);
    const double narrow = W - 60.2 * double(w);
    widgetPushButtonGroup1->setGeometry(int(20.1 * double(w)), q, int(wide), aspect(widgetPushButtonGroup1, wide));
    widgetPushButtonGroup2->setGeometry(m, q, int(narrow), aspect(widgetPushButtonGroup2, narrow));
    widgetPushButtonGroup3->setGeometry(int(int(narrow) + 10.5 * double(w)), q, int(narrow),
                                        aspect(widgetPushButtonGroup3, narrow));
    fitNameBar(t, 0.04);
    QFont linkFont = mFont;
    linkFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, pushButtonLink->height()));
    pushButtonLink->setFont(linkFont);
}
