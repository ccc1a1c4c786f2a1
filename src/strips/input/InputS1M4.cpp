/*
 * Describes a strip with a source selector and ANTI as data for MicInputStrip, which does the
 * building, loading and reporting.
 */
#include "strips/input/InputS1M4.h"

MicInputTable InputS1M4::table()
{
    MicInputTable table;
    table.selector = MicInputTable::Selector::Mic;
    table.switches = MicInputTable::Switches::S1M12;
    table.soloGroup = MicInputTable::SoloGroup::S1M3;
    // The selector already has the object name widgetPushButtonGroup1, so the switches need
    // another; the name also decides which slot receives their signals.
    table.switchesName = QStringLiteral("widgetPushButtonGroup3");
    table.anti = true;
    table.inst = false;
    table.balance = false;
    table.autoInSoloGroup = false;
    table.processors = QStringList{QStringLiteral("EQ")};
    // No Balance here, as the strip builds no balance slider; the key still has a default in
    // MicInputStrip's load plan.
    table.firstLoadOrder = QStringList{QStringLiteral("MIC"),  QStringLiteral("48V"),  QStringLiteral("ANTI"),
                                       QStringLiteral("SOLO"), QStringLiteral("MUTE"), QStringLiteral("GAIN")};
    table.echoOrder = QStringList{QStringLiteral("MIC"),  QStringLiteral("48V"),  QStringLiteral("ANTI"),
                                  QStringLiteral("SOLO"), QStringLiteral("MUTE"), QStringLiteral("GAIN")};
    table.selectorRatio = QSize(1, 1);
    table.switchesRatio = QSize(6, 8);
    table.soloRatio = QSize(6, 7);
    table.meterHeight = 50;
    table.selectorX = 48;
    table.selectorY = 8;
    table.selectorWidth = 38;
    table.switchesX = 38;
    table.switchesY = 31;
    table.switchesWidth = 60;
    table.soloX = 20.1;
    table.soloY = 75.5;
    return table;
}

InputS1M4::InputS1M4(QWidget* parent, QString name) : MicInputStrip(parent, table())
{
    if (!name.isEmpty())
        setName(name);
}

InputS1M4::~InputS1M4() = default;
