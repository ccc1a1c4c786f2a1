/*
 * Exchanges small buffers of little-endian words with one open device through the driver's DSP
 * property calls: a magic word, the property's id, then its value. Binding first probes the
 * protocol version and reads the channel counts only after the expected answer. Limits outlast
 * bind and release, which both clear the counts, and they take effect at the next bind.
 */
#include "platform/TUsbAudioDspPropertyLink.h"

#include "platform/TUsbAudioApiDll.h"

#include <QtEndian>

#include <algorithm>

namespace {
constexpr quint32 RequestMagic = 77;
constexpr quint32 PropertyProtocol = 42;
constexpr quint32 ProtocolVersion = 2;
constexpr quint32 PropertyFirstChannelCount = 100;
constexpr quint32 PropertyEnable = 300;

// Index counts words, not bytes: word 2 fills bytes 8 to 11.
void putWord(quint8* buffer, int index, quint32 value)
{
    qToLittleEndian(value, buffer + 4 * index);
}

quint32 word(const quint8* buffer, int index)
{
    return qFromLittleEndian<quint32>(buffer + 4 * index);
}
} // namespace

TUsbAudioDspPropertyLink::TUsbAudioDspPropertyLink(const TUsbAudioApiDll& api) : mApi(api) {}

void TUsbAudioDspPropertyLink::setChannelCountLimit(int kind, quint32 limit)
{
    if (kind >= 0 && kind < ChannelCountKinds)
        mLimits[size_t(kind)] = limit;
}

quint32 TUsbAudioDspPropertyLink::channelCountLimit(int kind) const
{
    return kind >= 0 && kind < ChannelCountKinds ? mLimits[size_t(kind)] : 0;
}

quint32 TUsbAudioDspPropertyLink::channelCount(int kind) const
{
    return kind >= 0 && kind < ChannelCountKinds ? mCounts[size_t(kind)] : 0;
}

bool TUsbAudioDspPropertyLink::bind(TUsbAudioHandle handle)
{
    // Reset before the probe, so a failed bind keeps no handle or counts from an earlier one.
    mBound = false;
    mHandle = 0;
    mCounts.fill(0);
    if (!mApi.TUSBAUDIO_GetDspProperty)
        return false;
    quint8 request[16] = {};
    putWord(request, 0, RequestMagic);
    putWord(request, 1, PropertyProtocol);
    // The version comes back in word 2, zeroed beforehand, so a call that succeeds without filling
    // it does not match.
    if (mApi.TUSBAUDIO_GetDspProperty(handle, request, sizeof request) != TUsbAudioStatusSuccess ||
        word(request, 2) != ProtocolVersion)
        return false;
    mBound = true;
    // Set before the loop, as readProperty sends to mHandle.
    mHandle = handle;
    for (int kind = 0; kind < ChannelCountKinds; ++kind) {
        quint32 value = 0;
        // Kind 3 asks for property 103; an answer of 32 under a limit of 16 is kept as 16. A
        // failed read leaves 0, as does a limit never set, and binding still succeeds.
        if (readProperty(PropertyFirstChannelCount + quint32(kind), value))
            mCounts[size_t(kind)] = std::min(value, mLimits[size_t(kind)]);
    }
    return true;
}

void TUsbAudioDspPropertyLink::enable()
{
    if (mBound)
        writeProperty(PropertyEnable, 1);
}

void TUsbAudioDspPropertyLink::release()
{
    // Written while mHandle still names the device; a second release writes nothing.
    if (mBound)
        writeProperty(PropertyEnable, 0);
    mBound = false;
    mHandle = 0;
    mCounts.fill(0);
}

bool TUsbAudioDspPropertyLink::readProperty(quint32 id, quint32& value) const
{
    if (!mApi.TUSBAUDIO_GetDspProperty)
        return false;
    quint8 request[12] = {};
    putWord(request, 0, RequestMagic);
    putWord(request, 1, id);
    if (mApi.TUSBAUDIO_GetDspProperty(mHandle, request, sizeof request) != TUsbAudioStatusSuccess)
        return false;
    value = word(request, 2);
    return true;
}

// The driver's status is dropped, so callers cannot tell whether the write took.
void TUsbAudioDspPropertyLink::writeProperty(quint32 id, quint32 value) const
{
    if (!mApi.TUSBAUDIO_SetDspProperty)
        return;
    quint8 request[12] = {};
    putWord(request, 0, RequestMagic);
    putWord(request, 1, id);
    putWord(request, 2, value);
    mApi.TUSBAUDIO_SetDspProperty(mHandle, request, sizeof request);
}
