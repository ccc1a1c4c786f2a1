#pragma once

#include "strips/origin/OutputS1M1.h"

// The Pro page's headphone output strip: OutputS1M3's layout plus an EQ button
// ("EQ" "On"/"Off" on a click, "Show" on a right click or a double click). Its meters'
// first bars show the output level, the second bars the equalizer's level.
class OutputS1M4 : public OutputS1M1
{
    Q_OBJECT

public:
    explicit OutputS1M4(QWidget* parent = nullptr, QString name = QString());
    ~OutputS1M4() override;

    OutputS1M4* setEqMeterLevelLeft(int level);
    OutputS1M4* setEqMeterLevelRight(int level);
    // The EQ button follows the equalizer's switch; nothing is stored or reported.
    OutputS1M4* setEq(bool on);
    bool isEqOn() const;
};
