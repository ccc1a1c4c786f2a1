#pragma once

#include <QLineSeries>
#include <QTimer>

// A line series that scrolls left on its own timer like a strip chart (see Chart).
struct ScrollLineSeries
{
    QLineSeries* series = nullptr;
    QTimer* timer = nullptr;
};
