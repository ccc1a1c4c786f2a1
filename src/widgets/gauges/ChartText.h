#pragma once

#include <QGraphicsTextItem>

#include <memory>

// One text label of a Chart: a text item in the chart's scene anchored at a value on one
// of the two axes.
struct ChartText
{
    int orientation = 0; // Qt::Horizontal (1) or Qt::Vertical (2)
    double value = 0.0;
    int alignment = 0; // Qt alignment flags placing the text against its anchor
    bool inside = false;
    std::unique_ptr<QGraphicsTextItem> item;
    // Text metrics in the chart font, refreshed whenever the font or the text changes.
    int height = 0;
    int advance = 0;
};
