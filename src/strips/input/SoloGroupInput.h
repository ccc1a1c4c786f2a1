#pragma once

#include "strips/common/LastSentInt.h"
#include "strips/input/InputBase.h"
#include "strips/input/SoloGroupStrip.h"

// An input strip whose SOLO and MUTE (and ANTI, where it has one) are buttons of one
// group, mSolo: besides the solo operations, the device's MUTE and ANTI reports and the
// group's SOLO, MUTE and ANTI clicks. The strip sends MUTE and ANTI from its push.
class SoloGroupInput : public SoloGroupStrip<InputBase>
{
    Q_OBJECT

public:
    ~SoloGroupInput() override;

protected:
    explicit SoloGroupInput(QWidget* parent);

    // Device reports: the button follows silently, the value counts as sent and is
    // stored (MUTE only where the solo rule lets the user's mute change).
    void takeMuteReport(bool on);
    void takeAntiReport(bool on);

    // A click in the group: SOLO is stored where the solo rule lets it change; MUTE
    // likewise, then a push; ANTI (where the strip has it) is stored and pushed. False
    // for any other button.
    bool soloGroupClicked(const QString& button, const QString& state, bool anti);

    LastSentInt mLastMute;
    LastSentInt mLastAnti;
};
