/*
 * Supplies the table that StereoInputStrip is built from, here without ANTI, and passes on a name
 * if one is given.
 */
#include "strips/input/InputS1M3.h"

StereoInputStrip::Table InputS1M3::table()
{
    Table table;
    table.anti = false;
    table.soloRatio = QSize(6, 5);
    table.meterWidth = 68;
    table.meterHeight = 57;
    table.soloY = 82.5;
    return table;
}

InputS1M3::InputS1M3(QWidget* parent, QString name) : StereoInputStrip(parent, table())
{
    if (!name.isEmpty())
        setName(name);
}

InputS1M3::~InputS1M3() = default;
