#pragma once

#include "strips/common/LastSentInt.h"

#include <QList>
#include <QPair>
#include <QString>

#include <array>

// The maths of a mixer strip's gain matrix into one bus: four linear gains (2^25 is
// unity) in the order MLCL, MLCR, MRCL, MRCR (M the bus side, C the strip's channel).
namespace GainMatrix {

using Gains = std::array<int, 4>;

// Attribute suffixes in send order: "_GainMLCL", "_GainMLCR", "_GainMRCL", "_GainMRCR".
QString suffix(int index);

// The linear gain of a fader value in dB with the floor -90: 0 at or below the floor
// (and for no number), else 10^(dB/20)·2^25 truncated, held inside the int range.
int lin(double dB);

// A source whose two channels go straight to the bus's two sides (g, 0, 0, g).
Gains straight(int g);
// The IN 1/IN 2 pair, each input panned by its balance (0 left ... 200 right):
// g·(200 − b)/200 and g·b/200 in 64-bit integers with int-range operands, truncated.
Gains pairBalance(int g, int balanceLeft, int balanceRight);
// A channel's share of the bus's left and right sides for a pan p (0 left ... 100
// right), in single precision as the stereo strips compute it, truncated.
int panLeft(int g, float p);
int panRight(int g, float p);
// Both channels panned: (panLeft(gl, pl), panLeft(gr, pr), panRight(gl, pl), panRight(gr, pr)).
Gains pan(int gLeft, float pLeft, int gRight, float pRight);

// One channel of a stereo strip as its controls stand: fader (whole dB), pan (0 left
// ... 100 right), MUTE and ANTI (polarity inverted: its gains negated).
struct Channel
{
    int faderDb = 0;
    float pan = 0.0f;
    bool mute = false;
    bool anti = false;
};
// Both channels into the bus: (L(left), L(right), R(left), R(right)) with L and R the
// single-precision pan shares of lin(fader); a muted channel gives 0, ANTI negates.
Gains stereo(const Channel& left, const Channel& right);

// One side of the pair's bus level for the meters: a1·(200 − bL)/200 + a2·(200 − bR)/200
// (or the right side with bL, bR), with int-range operands.
qint64 pairSideLevel(qint64 a1, int factorLeft, qint64 a2, int factorRight);

// The gained-bar offsets (whole dB) of a strip's two meters: what reaches the bus's
// left and right sides, relative to the source channel's own level.
struct MeterGains
{
    int left = 0;
    int right = 0;
};

// The IN 1/IN 2 pair: levels in tenths of a dB (already raised to -900), fader in dB
// (-90 while muted), balances 0..200. Each input is taken through the fader, panned
// by its balance, summed per bus side, and compared with its own level.
MeterGains pairMeter(int levelLeft, int levelRight, int faderDb, int balanceLeft, int balanceRight);
// A stereo strip: each channel through its own fader (-90 while muted) and its pan
// (0..100), the sides summed in single precision.
MeterGains stereoMeter(int levelLeft, int levelRight, int gainLeftDb, int gainRightDb, float panLeft,
                       float panRight);

// A balance taken into its range (0..200 for the pair, 0..100 for a stored pan).
int clampBalance(int balance);
float clampPan(float pan);

// A visible-list text ("|IN|AUX|") lists name as a whole entry.
bool shownOnBus(const QString& visibleText, const QString& name);
// Muted on a bus: in solo mode (count not 0) when not soloed, else when muted.
bool mutedOnBus(int soloCount, bool solo, bool mute);

// The send rule: while enabled, each gain that differs from its last-sent value is
// recorded and listed; while disabled, each gain whose last-sent value is not 0 becomes
// 0 and is listed. Returns (index, value) pairs in send order.
QList<QPair<int, int>> toSend(bool enabled, const Gains& gains, std::array<LastSentInt, 4>& last);

} // namespace GainMatrix
