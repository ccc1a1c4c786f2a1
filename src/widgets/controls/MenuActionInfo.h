#pragma once

#include <QString>

// One option of a button menu panel's item: its label, the value reported when it is
// chosen, and whether it can be chosen.
struct MenuActionInfo
{
    QString text;
    QString value;
    bool enabled = true;
};
