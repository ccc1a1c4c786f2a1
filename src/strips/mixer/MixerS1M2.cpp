/*
 * Turns one fader and a SOLO/MUTE group into the gains of a source on the current bus. A fader
 * move is saved under the bus's key and then sent, with controlGains() reading the controls at
 * that moment, while storedBusGains() works out gains for a bus from the workspace alone. Both end
 * in the virtual gainsOf(), so a subclass reroutes live and stored gains by overriding that one
 * method. Incoming levels take a separate path, straight to the two meters.
 */
#include "strips/mixer/MixerS1M2.h"

#include "strips/common/StripGeometry.h"
#include "strips/common/StripKeys.h"
#include "strips/common/StripNamePanel.h"
#include "widgets/controls/PushButtonGroupS1M2.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M5.h"

#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {
using StripKeys::kMute;
using StripKeys::kSolo;
} // namespace

MixerS1M2::MixerS1M2(QWidget* parent, QString name) : SoloGroupStrip(parent, name)
{
    setObjectName(QStringLiteral("MixerS1M2"));
    setMinimumSize(56, 220);
    widgetPushButtonGroup1 = new PushButtonGroupS1M2(frame);
    widgetPushButtonGroup1->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
    widgetPushButtonGroup1->setMinimumSize(12, 7);
    // The handle is made from the group, so the group has to be built before this line.
    mSolo = ButtonGroupHandle::of(widgetPushButtonGroup1);
    widgetLinkedMeterLeft = new VolumeMeterS1M4(frame);
    widgetLinkedMeterLeft->setObjectName(QStringLiteral("widgetLinkedMeterLeft"));
    widgetLinkedMeterRight = new VolumeMeterS1M5(frame);
    widgetLinkedMeterRight->setObjectName(QStringLiteral("widgetLinkedMeterRight"));
    widgetLinkedVSlider = new VSliderS1M1(frame);
    widgetLinkedVSlider->setObjectName(QStringLiteral("widgetLinkedVSlider"));
    resize(minimumSize());
    StripGeometry::shapeLinkedMeters(widgetLinkedMeterLeft, widgetLinkedMeterRight);
    // The lowest step, -90, is shown as infinity and is also the value meterFader() reports for a
    // muted strip.
    widgetLinkedVSlider->setRange(-90, 12).setDefault(0).setHeightRatio(6, 4, 90).showInfinityAtMin(true);
    connect(widgetLinkedVSlider, &VSliderS1M1::valueChanged, this, &MixerS1M2::in_widgetLinkedVSlider_valueChanged,
            Qt::UniqueConnection);
    connect(widgetPushButtonGroup1, &PushButtonGroupS1M2::stateChanged, this,
            &MixerS1M2::in_widgetPushButtonGroup1_stateChanged, Qt::UniqueConnection);
    mLinked = true;
}

MixerS1M2::~MixerS1M2() = default;

MixerS1M2* MixerS1M2::setName(QString name)
{
    MixerStripBody::setName(name);
    return this;
}

MixerS1M2* MixerS1M2::setFont(QFont font)
{
    // Has to be set before relayout(), which fits the name band with mFont.
    mFont = font;
    widgetLinkedMeterLeft->setFont(font);
    widgetLinkedVSlider->setFont(font);
    widgetLinkedMeterRight->setFont(font);
    widgetPushButtonGroup1->setFont(font);
    relayout();
    update();
    return this;
}

// The loader puts these suffixes after a bus key, so a bus "A" gives A_GAIN, A_SOLO and A_MUTE.
// The same literals are spelled out again in storedBusGains(), applyBus() and the two slots, so
// they must change together.
QList<MixerStripBody::Suffix> MixerS1M2::suffixes() const
{
    return {{QStringLiteral("_GAIN"), 0, StripValueType::Int},
            {QStringLiteral("_SOLO"), false, StripValueType::Bool},
            {QStringLiteral("_MUTE"), false, StripValueType::Bool}};
}

GainMatrix::Gains MixerS1M2::gainsOf(int g) const
{
    return GainMatrix::straight(g);
}

GainMatrix::Gains MixerS1M2::storedBusGains(const QString& bus)
{
    if (!shownOnBus(bus) || storedMuted(bus, QStringLiteral("_SOLO"), QStringLiteral("_MUTE")))
        return {0, 0, 0, 0};
    return gainsOf(GainMatrix::lin(loadInt(bus + QStringLiteral("_GAIN"))));
}

GainMatrix::Gains MixerS1M2::controlGains()
{
    // Mute becomes a linear gain of 0 before gainsOf() runs, so an override needs no mute case of
    // its own.
    return gainsOf(isMute() ? 0 : GainMatrix::lin(widgetLinkedVSlider->getValue()));
}

void MixerS1M2::applyBus(const QString& bus)
{
    widgetLinkedVSlider->setValue(loadInt(bus + QStringLiteral("_GAIN")));
    // This strip stores one solo and one mute per bus; the four remaining flags have no key and
    // are passed as false.
    loadSoloState(true, loadBool(bus + QStringLiteral("_SOLO")), false, false, loadBool(bus + QStringLiteral("_MUTE")),
                  false, false);
}

int MixerS1M2::meterFader()
{
    return isMute() ? -90 : widgetLinkedVSlider->getValue();
}

// The fader's dB is read at the moment a level arrives. The fader's slot does not touch the
// meters, so a new position shows there with the next level.
MixerS1M2* MixerS1M2::setMeterLevelLeft(int level)
{
    widgetLinkedMeterLeft->setLevel(level, meterFader());
    return this;
}

MixerS1M2* MixerS1M2::setMeterLevelRight(int level)
{
    widgetLinkedMeterRight->setLevel(level, meterFader());
    return this;
}

void MixerS1M2::in_widgetLinkedVSlider_valueChanged(int value)
{
    saveAttribute(busKey(QStringLiteral("_GAIN")), value);
    sendGainMatrix();
}

void MixerS1M2::in_widgetPushButtonGroup1_stateChanged(QString button, QString state)
{
    const bool on = state != QLatin1String("0");
    if (button == kSolo) {
        if (onSoloChanged())
            saveAttribute(busKey(QStringLiteral("_SOLO")), on);
    } else if (button == kMute) {
        if (onMuteChanged())
            saveAttribute(busKey(QStringLiteral("_MUTE")), on);
        // Sent even when onMuteChanged() returns false and nothing is saved; the solo branch makes
        // no send of its own.
        sendGainMatrix();
    }
}

void MixerS1M2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Positions are percentages of the size, cut to whole pixels. At 56 x 220 the name field is 17
// high (8 * 2.2 = 17.6), the close button is 8 square at x 45, the meters start at y 30 and the
// button group at y 181.
void MixerS1M2::relayout()
{
    const int W = width();
    const int H = height();
    const float w = float(W) / 100.0f;
    const float h = float(H) / 100.0f;
    const int n = int(8 * h);
    lineEdit->setGeometry(0, 0, W, n);
    const int c = int(n * 0.5f);
    pushButtonClose->setGeometry(int(W - 1.3f * c), (n - c) / 2, c, c);
    const int t = n + int(6 * h);
    StripGeometry::placeLinkedFader(widgetLinkedMeterLeft, widgetLinkedVSlider, widgetLinkedMeterRight, W, t,
                                    int(68 * h), 4.1f * h, StripGeometry::kCloseLinkedFader);
    const int groupWidth = int(W - 14 * w);
    widgetPushButtonGroup1->setGeometry(int(7 * w), int(82.5f * h), groupWidth,
                                        StripGeometry::ratioHeight(widgetPushButtonGroup1, groupWidth));
    mPanel->fitNameBand(mFont, 0.06);
}
