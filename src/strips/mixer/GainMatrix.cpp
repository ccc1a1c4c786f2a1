/*
 * Turns fader, pan and balance settings into the four integer gains of a bus, and into the offsets
 * the meters show. A fader value goes through lin() first, the pan and balance functions split the
 * result between the bus sides, and toSend() picks the gains that have to go out. Nothing is
 * stored here: the only memory is the last-sent array that the caller passes to toSend().
 */
#include "strips/mixer/GainMatrix.h"

#include "device/LevelMath.h"
#include "strips/common/StoredNumber.h"

#include <climits>

namespace GainMatrix {

QString suffix(int index)
{
    static const char* const names[] = {"_GainMLCL", "_GainMLCR", "_GainMRCL", "_GainMRCR"};
    // The mask keeps the lookup inside the four names: 4 wraps to 0 and -1 to 3.
    return QString::fromLatin1(names[index & 3]);
}

int lin(double dB)
{
    return StoredNumber::saturatingInt(LevelMath::dbToLinear(dB, -90.0));
}

Gains straight(int g)
{
    return {g, 0, 0, g};
}

namespace {
int scaled200(qint64 g, qint64 factor)
{
    return StoredNumber::saturatingInt(qint64(g * factor / 200));
}
} // namespace

// Balances are used as given, so they should already be within 0..200. Balances 0 and 200 give (g,
// 0, 0, g), the same as straight(g); 100 puts half of an input on each side.
Gains pairBalance(int g, int balanceLeft, int balanceRight)
{
    const qint64 bl = balanceLeft;
    const qint64 br = balanceRight;
    return {scaled200(g, 200 - bl), scaled200(g, 200 - br), scaled200(g, bl), scaled200(g, br)};
}

int panLeft(int g, float p)
{
    // With g = 33554432 and p = 25 this gives 25165824, and panRight() gives the remaining
    // 8388608.
    const float value = float(g) * (100.0f - p) / 100.0f;
    return StoredNumber::saturatingInt(double(value));
}

int panRight(int g, float p)
{
    const float value = float(g) * p / 100.0f;
    return StoredNumber::saturatingInt(double(value));
}

Gains pan(int gLeft, float pLeft, int gRight, float pRight)
{
    return {panLeft(gLeft, pLeft), panLeft(gRight, pRight), panRight(gLeft, pLeft), panRight(gRight, pRight)};
}

Gains stereo(const Channel& left, const Channel& right)
{
    // MUTE is tested first, so a muted channel gives 0 whatever its fader, pan or ANTI say.
    const auto side = [](const Channel& channel, bool rightSide) {
        if (channel.mute)
            return 0;
        const int g = lin(channel.faderDb);
        const int value = rightSide ? panRight(g, channel.pan) : panLeft(g, channel.pan);
        return channel.anti ? -value : value;
    };
    return {side(left, false), side(right, false), side(left, true), side(right, true)};
}

qint64 pairSideLevel(qint64 a1, int factorLeft, qint64 a2, int factorRight)
{
    const qint64 x1 = StoredNumber::saturatingInt(a1);
    const qint64 x2 = StoredNumber::saturatingInt(a2);
    // Each term is truncated on its own before the sum: two inputs of 1 at factor 100 give 0 + 0,
    // not 1.
    return x1 * factorLeft / 200 + x2 * factorRight / 200;
}

namespace {
int offsetOf(double busDb, double levelDb)
{
    return StoredNumber::saturatingInt(busDb - levelDb);
}

qint64 linear64(double dB)
{
    return lin(dB);
}
} // namespace

MeterGains pairMeter(int levelLeft, int levelRight, int faderDb, int balanceLeft, int balanceRight)
{
    // Clamping keeps both bl and 200 - bl within 0..200, so neither side gets a negative share.
    const int bl = clampBalance(balanceLeft);
    const int br = clampBalance(balanceRight);
    const double l1 = levelLeft / 10.0;
    const double l2 = levelRight / 10.0;
    const qint64 a1 = linear64(l1 + faderDb);
    const qint64 a2 = linear64(l2 + faderDb);
    const qint64 busLeft = pairSideLevel(a1, 200 - bl, a2, 200 - br);
    const qint64 busRight = pairSideLevel(a1, bl, a2, br);
    return {offsetOf(LevelMath::linearToDb(busLeft), l1), offsetOf(LevelMath::linearToDb(busRight), l2)};
}

MeterGains stereoMeter(int levelLeft, int levelRight, int gainLeftDb, int gainRightDb, float panLeft,
                       float panRight)
{
    const double l1 = levelLeft / 10.0;
    const double l2 = levelRight / 10.0;
    const float aL = float(lin(l1 + gainLeftDb));
    const float aR = float(lin(l2 + gainRightDb));
    const float sumLeft = aL * (100.0f - panLeft) / 100.0f + (100.0f - panRight) * aR / 100.0f;
    const float sumRight = aL * panLeft / 100.0f + aR * panRight / 100.0f;
    const auto toLinear = [](float sum) -> qint64 {
        // Written as a negated comparison so that NaN also ends up as 0.
        if (!(sum > 0.0f))
            return 0;
        // Converting a float beyond the 64-bit range to an integer is undefined, so large sums are
        // capped just below the limit.
        if (double(sum) >= 9.2e18)
            return Q_INT64_C(9200000000000000000);
        return qint64(sum);
    };
    return {offsetOf(LevelMath::linearToDb(toLinear(sumLeft)), l1),
            offsetOf(LevelMath::linearToDb(toLinear(sumRight)), l2)};
}

int clampBalance(int balance)
{
    return qBound(0, balance, 200);
}

float clampPan(float pan)
{
    // The negated test also catches NaN, which becomes 0.
    if (!(pan >= 0.0f))
        return 0.0f;
    return pan > 100.0f ? 100.0f : pan;
}

bool shownOnBus(const QString& visibleText, const QString& name)
{
    // The bars on both sides force a whole-entry match: "IN" is not found in "|IN 1|IN 2|".
    return visibleText.contains(QLatin1Char('|') + name + QLatin1Char('|'));
}

bool mutedOnBus(int soloCount, bool solo, bool mute)
{
    // While anything is soloed the strip's own MUTE is ignored, so a soloed strip is heard even
    // with MUTE on.
    return soloCount != 0 ? !solo : mute;
}

QList<QPair<int, int>> toSend(bool enabled, const Gains& gains, std::array<LastSentInt, 4>& last)
{
    QList<QPair<int, int>> out;
    for (int i = 0; i < 4; ++i) {
        if (enabled) {
            if (last[i].update(gains[i]))
                out.append({i, gains[i]});
        } else if (last[i].value() != 0) {
            // Recording the 0 makes a second call while disabled return nothing, and makes a
            // non-zero gain count as changed once enabled again.
            last[i].set(0);
            out.append({i, 0});
        }
    }
    return out;
}

} // namespace GainMatrix
