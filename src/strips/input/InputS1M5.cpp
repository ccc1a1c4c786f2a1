/*
 * Describes a strip without a source selector as data for MicInputStrip. Its layout numbers equal
 * those of InputS1M4, so equal-sized strips line up side by side.
 */
#include "strips/input/InputS1M5.h"

MicInputTable InputS1M5::table()
{
    MicInputTable table;
    table.selector = MicInputTable::Selector::None;
    table.switches = MicInputTable::Switches::S1M12;
    table.soloGroup = MicInputTable::SoloGroup::S1M3;
    // With no selector the name widgetPushButtonGroup1 is free for the switches; their signals
    // then arrive in the slot of that name.
    table.switchesName = QStringLiteral("widgetPushButtonGroup1");
    table.anti = true;
    table.inst = false;
    table.balance = false;
    table.autoInSoloGroup = false;
    table.processors = QStringList{QStringLiteral("EQ")};
    table.firstLoadOrder = QStringList{QStringLiteral("48V"), QStringLiteral("ANTI"), QStringLiteral("SOLO"),
                                       QStringLiteral("MUTE"), QStringLiteral("GAIN")};
    table.echoOrder = QStringList{QStringLiteral("48V"), QStringLiteral("ANTI"), QStringLiteral("SOLO"),
                                  QStringLiteral("MUTE"), QStringLiteral("GAIN")};
    table.selectorRatio = QSize(1, 1);
    table.switchesRatio = QSize(6, 8);
    table.soloRatio = QSize(6, 7);
    table.meterHeight = 50;
    table.selectorX = 48;
    table.selectorY = 8;
    table.selectorWidth = 38;
    table.switchesX = 38;
    // Kept at the height used beside a selector, so the space above the switches stays empty here.
    table.switchesY = 31;
    table.switchesWidth = 60;
    table.soloX = 20.1;
    table.soloY = 75.5;
    return table;
}

InputS1M5::InputS1M5(QWidget* parent, QString name) : MicInputStrip(parent, table())
{
    if (!name.isEmpty())
        setName(name);
}

InputS1M5::~InputS1M5() = default;
