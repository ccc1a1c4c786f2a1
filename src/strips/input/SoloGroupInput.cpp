/*
 * Routes device reports and button clicks of the mSolo group through the solo rule, which decides
 * whether SOLO or MUTE is stored. Reports mark their value as sent, while MUTE and ANTI clicks end
 * in a push.
 */
#include "strips/input/SoloGroupInput.h"

#include "strips/common/StripKeys.h"

namespace {
using StripKeys::kAnti;
using StripKeys::kMute;
using StripKeys::kSolo;
} // namespace

SoloGroupInput::SoloGroupInput(QWidget* parent) : SoloGroupStrip(parent) {}

SoloGroupInput::~SoloGroupInput() = default;

void SoloGroupInput::takeMuteReport(bool on)
{
    mLastMute.set(int(on));
    mSolo.setOn(kMute, on, false);
    // onMuteChanged reads the button, so the button has to be set before it.
    if (onMuteChanged())
        saveAttribute(kMute, int(on));
}

void SoloGroupInput::takeAntiReport(bool on)
{
    mLastAnti.set(int(on));
    mSolo.setOn(kAnti, on, false);
    saveAttribute(kAnti, int(on));
}

bool SoloGroupInput::soloGroupClicked(const QString& button, const QString& state, bool anti)
{
    if (button == kSolo) {
        if (onSoloChanged())
            saveAttribute(kSolo, state.toInt() != 0);
    } else if (button == kMute) {
        if (onMuteChanged())
            saveAttribute(kMute, state.toInt() != 0);
        // Pushed even when not stored, since a mute forced by the solo rule must still reach the
        // device.
        pushStateToDevice();
    } else if (button == kAnti && anti) {
        saveAttribute(kAnti, state.toInt() != 0);
        pushStateToDevice();
    } else {
        return false;
    }
    return true;
}
