/*
 * Supplies the table that StereoInputStrip is built from, here with ANTI, and passes on a name if
 * one is given.
 */
#include "strips/input/InputS1M6.h"

StereoInputStrip::Table InputS1M6::table()
{
    Table table;
    table.anti = true;
    table.soloRatio = QSize(6, 7);
    table.meterWidth = 70;
    table.meterHeight = 50;
    table.soloY = 75.5;
    return table;
}

InputS1M6::InputS1M6(QWidget* parent, QString name) : StereoInputStrip(parent, table())
{
    if (!name.isEmpty())
        setName(name);
}

InputS1M6::~InputS1M6() = default;
