#pragma once

#include <QColor>

// The colours a battery gauge hands to its drawing strategy.
struct BatteryColors
{
    QColor level;
    QColor levelCharging;
    QColor chargingIcon;
    QColor text;
    QColor textCharging;
};
