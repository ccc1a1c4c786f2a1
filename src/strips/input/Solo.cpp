/*
 * Keeps each side's MUTE in step with its SOLO while the section's count is not 0, and puts the
 * user's own mutes back afterwards. A solo change is reported and then aligns that side's mute; a
 * mute change goes through onSideMuteChanged, which tells a user's change from one made by
 * alignMute. The saved mutes carry the user's choice across solo mode, and applySoloMode has to be
 * called when the count changes.
 */
#include "strips/input/Solo.h"

Solo::Solo(QWidget* parent) : StripBase(parent)
{
    connect(this, &Solo::soloStateChanged, this, &Solo::in_widgetBase_soloStateChanged, Qt::UniqueConnection);
}

Solo::~Solo() = default;

Solo* Solo::bindSoloState(const int* soloState)
{
    // Only the pointer is kept, so the count must outlive its use here.
    mSoloState = soloState;
    return this;
}

void Solo::in_widgetBase_soloStateChanged(QString objectName, bool state)
{
    emit attributeChanged(objectName, QStringLiteral("Solo"), state ? QStringLiteral("1") : QStringLiteral("0"));
}

bool Solo::solo(Side side)
{
    switch (side) {
    case Side::Main:
        return isSolo();
    case Side::Left:
        return isSoloLeft();
    case Side::Right:
        return isSoloRight();
    }
    return false;
}

bool Solo::mute(Side side)
{
    switch (side) {
    case Side::Main:
        return isMute();
    case Side::Left:
        return isMuteLeft();
    case Side::Right:
        return isMuteRight();
    }
    return false;
}

void Solo::muteAndEmit(Side side, bool on)
{
    switch (side) {
    case Side::Main:
        setMuteAndEmit(on);
        break;
    case Side::Left:
        setMuteLeftAndEmit(on);
        break;
    case Side::Right:
        setMuteRightAndEmit(on);
        break;
    }
}

void Solo::soloAndEmit(Side side, bool on)
{
    switch (side) {
    case Side::Main:
        setSoloAndEmit(on);
        break;
    case Side::Left:
        setSoloLeftAndEmit(on);
        break;
    case Side::Right:
        setSoloRightAndEmit(on);
        break;
    }
}

bool& Solo::saved(Side side)
{
    switch (side) {
    case Side::Left:
        return mMuteLeftSaved;
    case Side::Right:
        return mMuteRightSaved;
    case Side::Main:
        break;
    }
    return mMuteSaved;
}

void Solo::alignMute(Side side)
{
    // Emitting only on a difference keeps sides that are already aligned quiet.
    const bool wanted = inSoloMode() ? !solo(side) : saved(side);
    if (mute(side) != wanted)
        muteAndEmit(side, wanted);
}

void Solo::applySoloMode()
{
    alignMute(Side::Main);
    alignMute(Side::Left);
    alignMute(Side::Right);
}

bool Solo::onSideSoloChanged(Side side)
{
    // Reported first, so that a directly connected receiver can update the count before alignMute
    // reads it.
    emit soloStateChanged(objectName(), solo(side));
    alignMute(side);
    return true;
}

bool Solo::onSoloChanged()
{
    return onSideSoloChanged(Side::Main);
}

bool Solo::onSoloLeftChanged()
{
    return onSideSoloChanged(Side::Left);
}

bool Solo::onSoloRightChanged()
{
    return onSideSoloChanged(Side::Right);
}

bool Solo::onSideMuteChanged(Side side)
{
    if (inSoloMode()) {
        // Solo and mute that differ are the aligned state, so the change came from alignMute and
        // the saved mute stays. Equal values mean a user's change: with a count of 1, unmuting an
        // unsoloed side gives solo 0 and mute 0, so its solo is switched on.
        if (solo(side) != mute(side))
            return false;
        saved(side) = mute(side);
        soloAndEmit(side, !mute(side));
        return true;
    }
    saved(side) = mute(side);
    return true;
}

bool Solo::onMuteChanged()
{
    return onSideMuteChanged(Side::Main);
}

bool Solo::onMuteLeftChanged()
{
    return onSideMuteChanged(Side::Left);
}

bool Solo::onMuteRightChanged()
{
    return onSideMuteChanged(Side::Right);
}

void Solo::loadSoloState(bool linked, bool solo, bool soloLeft, bool soloRight, bool mute, bool muteLeft,
                         bool muteRight)
{
    mMuteSaved = mute;
    mMuteLeftSaved = muteLeft;
    mMuteRightSaved = muteRight;
    mLinked = linked;
    setSoloState(solo);
    setSoloLeftState(soloLeft);
    setSoloRightState(soloRight);
    if (inSoloMode()) {
        // The buttons show the solo rule while the saved mutes keep the loaded values: solo 0 with
        // mute 0 shows MUTE on, and applySoloMode turns it off once the count is 0.
        setMuteState(!solo);
        setMuteLeftState(!soloLeft);
        setMuteRightState(!soloRight);
    } else {
        setMuteState(mute);
        setMuteLeftState(muteLeft);
        setMuteRightState(muteRight);
    }
}

void Solo::setLinked(bool linked)
{
    mLinked = linked;
    if (linked) {
        if (isSolo())
            setSoloAndEmit(true);
        // A side's solo is reported off but its state is not cleared, so unlinking can report it
        // again.
        if (isSoloLeft())
            emit soloStateChanged(objectName(), false);
        if (isSoloRight())
            emit soloStateChanged(objectName(), false);
    } else {
        if (isSoloLeft())
            setSoloLeftAndEmit(true);
        if (isSoloRight())
            setSoloRightAndEmit(true);
        if (isSolo())
            emit soloStateChanged(objectName(), false);
    }
}

void Solo::reportSoloForEnable(bool enabled)
{
    // Only the solos that apply in the present link mode are reported, straight to
    // attributeChanged without soloStateChanged.
    if (mLinked) {
        if (isSolo())
            in_widgetBase_soloStateChanged(objectName(), enabled);
    } else {
        if (isSoloLeft())
            in_widgetBase_soloStateChanged(objectName(), enabled);
        if (isSoloRight())
            in_widgetBase_soloStateChanged(objectName(), enabled);
    }
}
