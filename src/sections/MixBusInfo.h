#pragma once

#include <QColor>
#include <QString>

// One mix bus as a page builder registers it with the mixer section: its key ("MixA"),
// its label text ("Mix A") and the label's text colours when idle, hovered and current.
struct MixBusInfo
{
    QString name;
    QString text;
    QColor colorNormal;
    QColor colorHover;
    QColor colorCurrent;
};
