/*
 * Runs a stereo mixer channel pair that is driven either by one fader or by a fader per channel. A
 * fader, pan or Link change is saved under a bus key and then sent as a gain matrix, while
 * applyBus goes the other way and fills the controls from the stored keys. Gains come from two
 * sources: storedBusGains reads the workspace for the bus it is given, and controlGains reads the
 * live controls. Each view has its own faders but both share the two dials, so a change of view
 * has to reload the pans.
 */
#include "strips/mixer/StereoMixerStrip.h"

#include "strips/common/StereoLinkBody.h"
#include "widgets/gauges/VSliderS1M1.h"

#include <QPushButton>

namespace {
// Side 0 adds nothing, 1 adds "Left" and 2 adds "Right", in step with the Side enum. "_GAIN" thus
// gives "_GAIN", "_GAINLeft" and "_GAINRight" as a loop counts from 0 to 2; reordering the enum
// would point the handlers at the wrong keys.
QString sided(const char* base, int side)
{
    return QLatin1String(base) + (side == 1 ? QStringLiteral("Left") : side == 2 ? QStringLiteral("Right") : QString());
}
} // namespace

StereoMixerStrip::StereoMixerStrip(bool withAnti, QWidget* parent, QString name)
    : MixerStripBody(parent, name), mWithAnti(withAnti)
{
    pushButtonLink = new QPushButton(tr("Link"), frame);
    pushButtonLink->setObjectName(QStringLiteral("pushButtonLink"));
    widgetLinkedVSlider = new VSliderS1M1(frame);
    widgetLinkedVSlider->setObjectName(QStringLiteral("widgetLinkedVSlider"));
    widgetUnlinkVSliderLeft = new VSliderS1M1(frame);
    widgetUnlinkVSliderLeft->setObjectName(QStringLiteral("widgetUnlinkVSliderLeft"));
    widgetUnlinkVSliderRight = new VSliderS1M1(frame);
    widgetUnlinkVSliderRight->setObjectName(QStringLiteral("widgetUnlinkVSliderRight"));
    pushButtonLink->setStyleSheet(StereoLinkBody<VSliderS1M1>::linkStyle(true));
    // The faders stay hidden until a view is chosen. showView can't be called from here, because
    // linkedSet, unlinkedSet and setDials are pure virtual and the subclass isn't built yet.
    for (VSliderS1M1* fader : {widgetLinkedVSlider, widgetUnlinkVSliderLeft, widgetUnlinkVSliderRight}) {
        fader->setRange(-90, 12).setDefault(0).showInfinityAtMin(true);
        fader->hide();
    }
    connect(widgetLinkedVSlider, &VSliderS1M1::valueChanged, this,
            &StereoMixerStrip::in_widgetLinkedVSlider_valueChanged, Qt::UniqueConnection);
    connect(widgetUnlinkVSliderLeft, &VSliderS1M1::valueChanged, this,
            &StereoMixerStrip::in_widgetUnlinkVSliderLeft_valueChanged, Qt::UniqueConnection);
    connect(widgetUnlinkVSliderRight, &VSliderS1M1::valueChanged, this,
            &StereoMixerStrip::in_widgetUnlinkVSliderRight_valueChanged, Qt::UniqueConnection);
    connect(pushButtonLink, &QPushButton::clicked, this, &StereoMixerStrip::on_pushButtonLink_clicked);
}

StereoMixerStrip::~StereoMixerStrip() = default;

// Gives 14 suffixes, or 17 with ANTI: the link flag, four pans, and three sides each of GAIN, SOLO
// and MUTE. The pan defaults must agree with the dial defaults in showView, or resetting a dial
// would give another pan than a fresh workspace does.
QList<MixerStripBody::Suffix> StereoMixerStrip::suffixes() const
{
    QList<Suffix> table{{QStringLiteral("_Link"), mLinkDefault, StripValueType::Bool},
                        {QStringLiteral("_BalanceLinkedLeft"), 0, StripValueType::Float},
                        {QStringLiteral("_BalanceLinkedRight"), 100, StripValueType::Float},
                        {QStringLiteral("_BalanceUnlinkLeft"), 50, StripValueType::Float},
                        {QStringLiteral("_BalanceUnlinkRight"), 50, StripValueType::Float}};
    if (mWithAnti)
        for (int side = 0; side < 3; ++side)
            table.append({sided("_ANTI", side), false, StripValueType::Bool});
    // The comparison with QLatin1String goes by text, not by pointer. It gives the GAIN entries an
    // Int default of 0 and the SOLO and MUTE entries a Bool default of false.
    for (const char* base : {"_GAIN", "_SOLO", "_MUTE"})
        for (int side = 0; side < 3; ++side)
            table.append({sided(base, side), base == QLatin1String("_GAIN") ? QVariant(0) : QVariant(false),
                          base == QLatin1String("_GAIN") ? StripValueType::Int : StripValueType::Bool});
    return table;
}

// Works from stored values alone, so it can answer for a bus whose values aren't on the controls.
// A bus the strip isn't shown on gets four zero gains.
GainMatrix::Gains StereoMixerStrip::storedBusGains(const QString& bus)
{
    if (!shownOnBus(bus))
        return {0, 0, 0, 0};
    // Pans read from the workspace are held inside 0..100: a stored 150 would otherwise
    // give the other side a negative gain.
    const auto pan = [this, &bus](const char* suffix) {
        return GainMatrix::clampPan(loadFloat(bus + QLatin1String(suffix)));
    };
    // Without ANTI the suffix table has no "_ANTI" keys, so the test of mWithAnti comes first and
    // they are never read.
    const auto anti = [this, &bus](int side) { return mWithAnti && loadBool(bus + sided("_ANTI", side)); };
    const auto muted = [this, &bus](int side) { return storedMuted(bus, sided("_SOLO", side), sided("_MUTE", side)); };
    // Linked, both channels take the same gain, mute and ANTI and differ only in pan. With the
    // default pans that is 0 for the left channel and 100 for the right.
    if (loadBool(bus + QStringLiteral("_Link"))) {
        const int g = loadInt(bus + QStringLiteral("_GAIN"));
        return GainMatrix::stereo({g, pan("_BalanceLinkedLeft"), muted(Both), anti(Both)},
                                  {g, pan("_BalanceLinkedRight"), muted(Both), anti(Both)});
    }
    return GainMatrix::stereo(
        {loadInt(bus + QStringLiteral("_GAINLeft")), pan("_BalanceUnlinkLeft"), muted(Left), anti(Left)},
        {loadInt(bus + QStringLiteral("_GAINRight")), pan("_BalanceUnlinkRight"), muted(Right), anti(Right)});
}

// The live counterpart of storedBusGains, with the same split by view. The dials are read in both
// cases because they always hold the pans of the view on display.
GainMatrix::Gains StereoMixerStrip::controlGains()
{
    if (mLinked) {
        const int g = widgetLinkedVSlider->getValue();
        return GainMatrix::stereo({g, dialLeft(), isMute(), antiOn(Both)}, {g, dialRight(), isMute(), antiOn(Both)});
    }
    return GainMatrix::stereo({widgetUnlinkVSliderLeft->getValue(), dialLeft(), isMuteLeft(), antiOn(Left)},
                              {widgetUnlinkVSliderRight->getValue(), dialRight(), isMuteRight(), antiOn(Right)});
}

void StereoMixerStrip::showView(bool linked, const QString& bus)
{
    for (QWidget* widget : linkedSet())
        widget->setVisible(linked);
    for (QWidget* widget : unlinkedSet())
        widget->setVisible(!linked);
    // The dials are shared by the views, so defaults and values are swapped together: 0 and 100
    // for linked, 50 and 50 for unlinked. The faders need no such reload, since each view keeps
    // its own.
    if (linked)
        setDials(0, loadFloat(bus + QStringLiteral("_BalanceLinkedLeft")), 100,
                 loadFloat(bus + QStringLiteral("_BalanceLinkedRight")));
    else
        setDials(50, loadFloat(bus + QStringLiteral("_BalanceUnlinkLeft")), 50,
                 loadFloat(bus + QStringLiteral("_BalanceUnlinkRight")));
    pushButtonLink->setStyleSheet(StereoLinkBody<VSliderS1M1>::linkStyle(linked));
}

// Fills the controls of both views, not just the visible one, so that a later press of Link finds
// the other view's faders already at their stored gains. The layout comes last, once the view and
// button states are settled.
void StereoMixerStrip::applyBus(const QString& bus)
{
    const bool linked = loadBool(bus + QStringLiteral("_Link"));
    showView(linked, bus);
    if (mWithAnti)
        for (int side = 0; side < 3; ++side)
            setAntiState(Side(side), loadBool(bus + sided("_ANTI", side)));
    widgetLinkedVSlider->setValue(loadInt(bus + QStringLiteral("_GAIN")));
    widgetUnlinkVSliderLeft->setValue(loadInt(bus + QStringLiteral("_GAINLeft")));
    widgetUnlinkVSliderRight->setValue(loadInt(bus + QStringLiteral("_GAINRight")));
    loadSoloState(linked, loadBool(bus + QStringLiteral("_SOLO")), loadBool(bus + QStringLiteral("_SOLOLeft")),
                  loadBool(bus + QStringLiteral("_SOLORight")), loadBool(bus + QStringLiteral("_MUTE")),
                  loadBool(bus + QStringLiteral("_MUTELeft")), loadBool(bus + QStringLiteral("_MUTERight")));
    relayout();
}

// mLinked still holds the old view while showView runs. The dials must therefore change silently:
// a signal from them would store the new view's pan under the old view's key. setLinked comes
// before the send because controlGains chooses its faders by mLinked.
void StereoMixerStrip::on_pushButtonLink_clicked()
{
    const bool linked = !mLinked;
    showView(linked, currentBus());
    setLinked(linked);
    relayout();
    saveAttribute(busKey(QStringLiteral("_Link")), linked);
    sendGainMatrix();
}

// Each view keeps its own pan, so the key depends on mLinked. A turn of the left dial in the
// unlinked view leaves "_BalanceLinkedLeft" as it was, and pressing Link brings that value back.
void StereoMixerStrip::in_widgetDialLeft_valueChanged(float value)
{
    saveAttribute(busKey(mLinked ? QStringLiteral("_BalanceLinkedLeft") : QStringLiteral("_BalanceUnlinkLeft")), value);
    sendGainMatrix();
}

void StereoMixerStrip::in_widgetDialRight_valueChanged(float value)
{
    saveAttribute(busKey(mLinked ? QStringLiteral("_BalanceLinkedRight") : QStringLiteral("_BalanceUnlinkRight")),
                  value);
    sendGainMatrix();
}

void StereoMixerStrip::in_widgetLinkedVSlider_valueChanged(int value)
{
    saveAttribute(busKey(QStringLiteral("_GAIN")), value);
    sendGainMatrix();
}

void StereoMixerStrip::in_widgetUnlinkVSliderLeft_valueChanged(int value)
{
    saveAttribute(busKey(QStringLiteral("_GAINLeft")), value);
    sendGainMatrix();
}

void StereoMixerStrip::in_widgetUnlinkVSliderRight_valueChanged(int value)
{
    saveAttribute(busKey(QStringLiteral("_GAINRight")), value);
    sendGainMatrix();
}

// The bookkeeping call for the side has to run first, as its result decides whether the press is
// stored.
void StereoMixerStrip::soloChanged(Side side, bool on)
{
    const bool counted = side == Both ? onSoloChanged() : side == Left ? onSoloLeftChanged() : onSoloRightChanged();
    if (counted)
        saveAttribute(busKey(sided("_SOLO", side)), on);
}

// A mute change that isn't the user's own must not overwrite the stored choice, so it skips the
// save. The gains still have to go out, because controlGains takes the mute state into account.
void StereoMixerStrip::muteChanged(Side side, bool on)
{
    const bool own = side == Both ? onMuteChanged() : side == Left ? onMuteLeftChanged() : onMuteRightChanged();
    if (own)
        saveAttribute(busKey(sided("_MUTE", side)), on);
    sendGainMatrix();
}

void StereoMixerStrip::antiChanged(Side side, bool on)
{
    saveAttribute(busKey(sided("_ANTI", side)), on);
    sendGainMatrix();
}
