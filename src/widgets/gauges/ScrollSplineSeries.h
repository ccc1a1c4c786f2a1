#pragma once

#include <QSplineSeries>
#include <QTimer>

// A spline series that scrolls left on its own timer like a strip chart (see Chart).
struct ScrollSplineSeries
{
    QSplineSeries* series = nullptr;
    QTimer* timer = nullptr;
};
