#pragma once

#include <QString>

// One item of a button menu panel: its text, its name (the button's object name and the
// attribute of its reports) and whether it is checkable.
struct MenuItemInfo
{
    QString text;
    QString name;
    bool checkable = false;
};
