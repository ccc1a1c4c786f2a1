#pragma once

#include "strips/mixer/MixerS1M2.h"

// The Live page's IN 1/IN 2 strip: IN 1 is its left channel and IN 2 its right, each
// panned across the bus by its input strip's balance (0 left ... 200 right, both 0
// until the input strips report). The meters' gained bars show what reaches the bus.
class MixerS1M3 : public MixerS1M2
{
    Q_OBJECT

public:
    explicit MixerS1M3(QWidget* parent = nullptr, QString name = QString());
    ~MixerS1M3() override;

    MixerS1M3* setName(QString name);
    // Balances outside 0..200 are held at the nearest end. With send, every other
    // bus's gains go out, then the current bus's changed gains.
    MixerS1M3* setBalanceLeft(int balance, bool send);
    MixerS1M3* setBalanceRight(int balance, bool send);
    int balanceLeft() const { return mBalanceLeft; }
    int balanceRight() const { return mBalanceRight; }
    // IN 1's and IN 2's levels (tenths of a dB, raised to -900).
    MixerS1M3* setMeterLevelLeft(int level) override;
    MixerS1M3* setMeterLevelRight(int level) override;

protected:
    GainMatrix::Gains gainsOf(int g) const override;

private:
    void updateMeters();

    int mBalanceLeft = 0;
    int mBalanceRight = 0;
    int mLevelLeft = -900;
    int mLevelRight = -900;
};
