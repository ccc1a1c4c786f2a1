#pragma once

#include "platform/TUsbAudioApi.h"

#include <array>

class TUsbAudioApiDll;

// The driver's DSP-property channel to one open device: bound to a handle, it reads the
// device's six channel counts (each capped at its limit) and switches the DSP link on and off.
class TUsbAudioDspPropertyLink
{
public:
    static constexpr int ChannelCountKinds = 6;

    explicit TUsbAudioDspPropertyLink(const TUsbAudioApiDll& api);

    void setChannelCountLimit(int kind, quint32 limit);
    quint32 channelCountLimit(int kind) const;
    quint32 channelCount(int kind) const;

    // Binds to an open handle; stays unbound when the device does not speak the protocol.
    bool bind(TUsbAudioHandle handle);
    // Switches the link on (the device starts serving DSP properties).
    void enable();
    // Switches the link off when bound, and unbinds.
    void release();
    bool isBound() const { return mBound; }
    TUsbAudioHandle handle() const { return mHandle; }

private:
    bool readProperty(quint32 id, quint32& value) const;
    void writeProperty(quint32 id, quint32 value) const;

    const TUsbAudioApiDll& mApi;
    bool mBound = false;
    TUsbAudioHandle mHandle = 0;
    std::array<quint32, ChannelCountKinds> mLimits{};
    std::array<quint32, ChannelCountKinds> mCounts{};
};
