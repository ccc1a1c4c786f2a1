#pragma once

#include <QAreaSeries>
#include <QLineSeries>
#include <QTimer>

// An area series that scrolls left on its own timer like a strip chart (see Chart). The
// area is spanned between the upper series (the samples) and the lower series (the floor).
struct ScrollAreaSeries
{
    QAreaSeries* series = nullptr;
    QLineSeries* upper = nullptr;
    QLineSeries* lower = nullptr;
    QTimer* timer = nullptr;
};
