#pragma once

#include "strips/common/StripKeys.h"
#include "strips/input/ButtonGroupHandle.h"

#include <utility>

// A strip of the Solo family (Family: InputBase, a mixer strip body) whose SOLO and MUTE
// are two buttons of one group, mSolo, for both sides: Solo's state operations on that
// group; the left and right ones do nothing. The strip builds the group and hands it to
// mSolo.
template <class Family>
class SoloGroupStrip : public Family
{
public:
    void setSoloState(bool on) override { mSolo.setOn(StripKeys::kSolo, on, false); }
    void setSoloLeftState(bool) override {}
    void setSoloRightState(bool) override {}
    void setMuteState(bool on) override { mSolo.setOn(StripKeys::kMute, on, false); }
    void setMuteLeftState(bool) override {}
    void setMuteRightState(bool) override {}
    void setSoloAndEmit(bool on) override { mSolo.setOn(StripKeys::kSolo, on, true); }
    void setSoloLeftAndEmit(bool) override {}
    void setSoloRightAndEmit(bool) override {}
    void setMuteAndEmit(bool on) override { mSolo.setOn(StripKeys::kMute, on, true); }
    void setMuteLeftAndEmit(bool) override {}
    void setMuteRightAndEmit(bool) override {}
    bool isSolo() override { return mSolo.isOn(StripKeys::kSolo); }
    bool isSoloLeft() override { return false; }
    bool isSoloRight() override { return false; }
    bool isMute() override { return mSolo.isOn(StripKeys::kMute); }
    bool isMuteLeft() override { return false; }
    bool isMuteRight() override { return false; }

protected:
    template <class... Args>
    explicit SoloGroupStrip(Args&&... args) : Family(std::forward<Args>(args)...)
    {
    }

    ButtonGroupHandle mSolo;
};
