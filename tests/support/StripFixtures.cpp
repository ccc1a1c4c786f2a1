/*
 * Implements an input strip and a mixer strip on the real strip bases, keeping solo, mute and
 * fader state in plain members. A user action changes the member, asks the base's solo or mute
 * handler whether to store the value, and for mutes and fader moves goes on to send to the device.
 * Loading fills a StripLoadPlan with the keys, the reset of the last sent values and the step that
 * applies the stored ones, and hands it to the base's runWorkspaceLoad.
 */
#include "support/StripFixtures.h"

#include "strips/common/ValueText.h"

namespace {
// The index is the same for the solo, mute and last-sent arrays: 0 has no suffix, 1 is left and 2
// is right, so key("SOLO", 1) gives "SOLOLeft".
const char* const kSides[] = {"", "Left", "Right"};
QString key(const char* base, int side)
{
    return QString::fromLatin1(base) + QString::fromLatin1(kSides[side]);
}
} // namespace

SoloFixtureStrip::SoloFixtureStrip(const QString& name, bool stereo, QWidget* parent)
    : InputBase(parent), mStereo(stereo)
{
    setMinimumSize(56, 220);
    setName(name);
    setDefaultName(name);
}

void SoloFixtureStrip::soloHandler(int side)
{
    // The base's answer decides only about storing: on false the strip keeps its new state but the
    // workspace value stays as it was.
    const bool counted = side == 0 ? onSoloChanged() : side == 1 ? onSoloLeftChanged() : onSoloRightChanged();
    if (counted)
        saveAttribute(key("SOLO", side), mSolo[side]);
}

void SoloFixtureStrip::muteHandler(int side)
{
    // Counts each run of the handler, including those whose mute is not stored.
    ++muteEmissions;
    const bool own = side == 0 ? onMuteChanged() : side == 1 ? onMuteLeftChanged() : onMuteRightChanged();
    if (own)
        saveAttribute(key("MUTE", side), mMute[side]);
    // Runs whether or not the mute was stored, because the device has to follow the strip's state
    // in both cases.
    pushStateToDevice();
}

void SoloFixtureStrip::setSoloAndEmit(bool on)
{
    mSolo[0] = on;
    soloHandler(0);
}

void SoloFixtureStrip::setSoloLeftAndEmit(bool on)
{
    if (!mStereo)
        return;
    mSolo[1] = on;
    soloHandler(1);
}

void SoloFixtureStrip::setSoloRightAndEmit(bool on)
{
    if (!mStereo)
        return;
    mSolo[2] = on;
    soloHandler(2);
}

void SoloFixtureStrip::setMuteAndEmit(bool on)
{
    mMute[0] = on;
    muteHandler(0);
}

void SoloFixtureStrip::setMuteLeftAndEmit(bool on)
{
    if (!mStereo)
        return;
    mMute[1] = on;
    muteHandler(1);
}

void SoloFixtureStrip::setMuteRightAndEmit(bool on)
{
    if (!mStereo)
        return;
    mMute[2] = on;
    muteHandler(2);
}

void SoloFixtureStrip::deviceMute(bool on)
{
    mMute[0] = on;
    // The report came from the device, so its value is noted as last sent; a later push of the
    // same value then emits nothing.
    mLastMute[0].set(on ? 1 : 0);
    if (onMuteChanged())
        saveValue(QStringLiteral("MUTE"), on);
}

void SoloFixtureStrip::pushStateToDevice()
{
    if (!mSendEnabled)
        return;
    // A linked strip sends "MUTE" alone, an unlinked one all three keys, each with its own
    // last-sent cell. While disabled the value is 1 whatever mMute holds, so an unmuted strip
    // sends "1" and goes back to "0" at the first push after it is enabled.
    for (int side = 0; side < (mLinked ? 1 : 3); ++side) {
        const int value = mEnabled ? int(mMute[side]) : 1;
        if (mLastMute[side].update(value))
            emitAttribute(key("MUTE", side), QString::number(value));
    }
}

void SoloFixtureStrip::loadFromWorkspace()
{
    StripLoadPlan plan;
    // The loops give six keys, "SOLO" to "MUTERight", that default to false; "Link" defaults to
    // true.
    for (const char* base : {"SOLO", "MUTE"})
        for (int side = 0; side < 3; ++side)
            plan.keys.append({key(base, side), false, StripValueType::Bool});
    plan.keys.append({QStringLiteral("Link"), true, StripValueType::Bool});
    plan.resetLastSent = [this] {
        // Forgetting these values lets the next push send a mute even where it equals the one sent
        // before the load.
        for (LastSentInt& cell : mLastMute)
            cell.reset();
    };
    plan.apply = [this] {
        loadSoloState(loadBool(QStringLiteral("Link")), loadBool(QStringLiteral("SOLO")),
                      loadBool(QStringLiteral("SOLOLeft")), loadBool(QStringLiteral("SOLORight")),
                      loadBool(QStringLiteral("MUTE")), loadBool(QStringLiteral("MUTELeft")),
                      loadBool(QStringLiteral("MUTERight")));
    };
    runWorkspaceLoad(plan);
}

MixerFixtureStrip::MixerFixtureStrip(const QString& name, const QString& defaultName, QWidget* parent)
    : MixerBase(parent)
{
    setMinimumSize(56, 220);
    setName(name);
    setDefaultName(defaultName);
    mLinked = true;
}

void MixerFixtureStrip::setFader(int dB)
{
    mFader = dB;
    // Values are kept per bus: for a current bus named A the fader goes to "A_GAIN".
    saveAttribute(currentBus() + QStringLiteral("_GAIN"), dB);
    sendGainMatrix();
}

void MixerFixtureStrip::setSoloAndEmit(bool on)
{
    mSolo = on;
    if (onSoloChanged())
        saveAttribute(currentBus() + QStringLiteral("_SOLO"), on);
}

void MixerFixtureStrip::setMuteAndEmit(bool on)
{
    mMute = on;
    if (onMuteChanged())
        saveAttribute(currentBus() + QStringLiteral("_MUTE"), on);
    sendGainMatrix();
}

GainMatrix::Gains MixerFixtureStrip::busGains(const QString& bus)
{
    // Reads the workspace and not the members, which hold the current bus only. A bus that is
    // muted or does not show the strip gets four zeros.
    if (!shownOnBus(bus) || mutedOnBus(bus, loadBool(bus + QStringLiteral("_SOLO")),
                                       loadBool(bus + QStringLiteral("_MUTE"))))
        return {0, 0, 0, 0};
    return GainMatrix::straight(GainMatrix::lin(loadInt(bus + QStringLiteral("_GAIN"))));
}

void MixerFixtureStrip::sendAllBusGains()
{
    const QString current = currentBus();
    // The other buses are computed from stored values; the current one follows last, from the live
    // fader and mute.
    for (const QString& bus : busList())
        if (bus != current)
            emitBusGains(bus, busGains(bus));
    sendGainMatrix();
}

void MixerFixtureStrip::sendGainMatrix()
{
    sendCurrentGains(GainMatrix::straight(mMute ? 0 : GainMatrix::lin(mFader)));
}

void MixerFixtureStrip::loadBus(QString bus)
{
    // Sending is held back while fader, solo and mute are replaced, so no mix of old and new bus
    // state goes out. The last gains are forgotten at the end because they belong to the bus just
    // left.
    mSendEnabled = false;
    mFader = loadInt(bus + QStringLiteral("_GAIN"));
    loadSoloState(true, loadBool(bus + QStringLiteral("_SOLO")), false, false, loadBool(bus + QStringLiteral("_MUTE")),
                  false, false);
    mSendEnabled = true;
    resetLastGains();
}

void MixerFixtureStrip::loadFromWorkspace()
{
    StripLoadPlan plan;
    // Taken once and captured by value, so the steps of the plan agree on the bus even if they run
    // after the current one has changed.
    const QString current = currentBus();
    for (const QString& bus : busList()) {
        plan.keys.append({bus + QStringLiteral("_GAIN"), 0, StripValueType::Int});
        plan.keys.append({bus + QStringLiteral("_SOLO"), false, StripValueType::Bool});
        plan.keys.append({bus + QStringLiteral("_MUTE"), false, StripValueType::Bool});
    }
    plan.echoKeys = {current + QStringLiteral("_GAIN"), current + QStringLiteral("_SOLO"),
                     current + QStringLiteral("_MUTE")};
    plan.resetLastSent = [this] { resetLastGains(); };
    // The current bus is left out here because apply loads it into the members.
    plan.afterFirstLoad = [this, current] {
        for (const QString& bus : busList())
            if (bus != current)
                loadOtherBus(bus,
                             {{QStringLiteral("_GAIN"), StripValueType::Int},
                              {QStringLiteral("_SOLO"), StripValueType::Bool},
                              {QStringLiteral("_MUTE"), StripValueType::Bool}},
                             busGains(bus));
    };
    plan.apply = [this, current] {
        mFader = loadInt(current + QStringLiteral("_GAIN"));
        loadSoloState(true, loadBool(current + QStringLiteral("_SOLO")), false, false,
                      loadBool(current + QStringLiteral("_MUTE")), false, false);
    };
    runWorkspaceLoad(plan);
}
