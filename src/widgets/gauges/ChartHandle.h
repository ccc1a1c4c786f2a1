#pragma once

#include <QLineSeries>
#include <QScatterSeries>

// One draggable handle of a Chart: an image marker with a dashed horizontal and vertical
// cross-hair line through it. The series belong to the record; the chart deletes them.
struct ChartHandle
{
    QScatterSeries* marker = nullptr;
    QLineSeries* horizontalLine = nullptr;
    QLineSeries* verticalLine = nullptr;
};
