/*
 * Describes one strip as data: table() picks the groups, processor buttons, load orders and layout
 * numbers, and MicInputStrip builds and runs the strip from them.
 */
#include "strips/input/InputS1M2.h"

MicInputTable InputS1M2::table()
{
    MicInputTable table;
    // Without a selector no widget reads selectorRatio, selectorX, selectorY or selectorWidth.
    table.selector = MicInputTable::Selector::None;
    table.switches = MicInputTable::Switches::S1M11;
    table.soloGroup = MicInputTable::SoloGroup::S1M2;
    table.switchesName = QStringLiteral("widgetPushButtonGroup1");
    table.anti = false;
    table.inst = false;
    table.balance = true;
    table.autoInSoloGroup = false;
    table.processors = QStringList{QStringLiteral("EQ"), QStringLiteral("DUCKING")};
    table.firstLoadOrder = QStringList{QStringLiteral("48V"), QStringLiteral("SOLO"), QStringLiteral("MUTE"),
                                       QStringLiteral("GAIN"), QStringLiteral("Balance")};
    table.echoOrder = QStringList{QStringLiteral("48V"), QStringLiteral("SOLO"), QStringLiteral("MUTE"),
                                  QStringLiteral("GAIN"), QStringLiteral("Balance")};
    table.selectorRatio = QSize(1, 1);
    table.switchesRatio = QSize(6, 10);
    table.soloRatio = QSize(6, 5);
    table.meterHeight = 57;
    table.selectorX = 48;
    table.selectorY = 3;
    table.selectorWidth = 38;
    table.switchesX = 38;
    table.switchesY = 22;
    table.switchesWidth = 60;
    // The solo group's width is what remains after this margin on both sides: at a strip width of
    // 80 it starts at 16 and is 47 wide.
    table.soloX = 20.1;
    table.soloY = 82.5;
    return table;
}

InputS1M2::InputS1M2(QWidget* parent, QString name) : MicInputStrip(parent, table())
{
    if (!name.isEmpty())
        setName(name);
}

InputS1M2::~InputS1M2() = default;
