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

// One side of the pair's bus level for the meters: a1·(200 − bL)/200 + a2·(200 − bR)/200
// (or the right side with bL, bR), with int-range operands.
qint64 pairSideLevel(qint64 a1, int factorLeft, qint64 a2, int factorRight);

// A visible-list text ("|IN|AUX|") lists name as a whole entry.
bool shownOnBus(const QString& visibleText, const QString& name);
// Muted on a bus: in solo mode (count not 0) when not soloed, else when muted.
bool mutedOnBus(int soloCount, bool solo, bool mute);

// The send rule: while enabled, each gain that differs from its last-sent value is
// recorded and listed; while disabled, each gain whose last-sent value is not 0 becomes
// 0 and is listed. Returns (index, value) pairs in send order.
QList<QPair<int, int>> toSend(bool enabled, const Gains& gains, std::array<LastSentInt, 4>& last);

} // namespace GainMatrix
