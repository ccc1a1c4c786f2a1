#include "strips/mixer/GainMatrix.h"

#include "device/LevelMath.h"
#include "strips/common/StoredNumber.h"

#include <climits>

namespace GainMatrix {

QString suffix(int index)
{
    static const char* const names[] = {"_GainMLCL", "_GainMLCR", "_GainMRCL", "_GainMRCR"};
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

Gains pairBalance(int g, int balanceLeft, int balanceRight)
{
    const qint64 bl = balanceLeft;
    const qint64 br = balanceRight;
    return {scaled200(g, 200 - bl), scaled200(g, 200 - br), scaled200(g, bl), scaled200(g, br)};
}

int panLeft(int g, float p)
{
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

qint64 pairSideLevel(qint64 a1, int factorLeft, qint64 a2, int factorRight)
{
    const qint64 x1 = StoredNumber::saturatingInt(a1);
    const qint64 x2 = StoredNumber::saturatingInt(a2);
    return x1 * factorLeft / 200 + x2 * factorRight / 200;
}

bool shownOnBus(const QString& visibleText, const QString& name)
{
    return visibleText.contains(QLatin1Char('|') + name + QLatin1Char('|'));
}

bool mutedOnBus(int soloCount, bool solo, bool mute)
{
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
            last[i].set(0);
            out.append({i, 0});
        }
    }
    return out;
}

} // namespace GainMatrix
