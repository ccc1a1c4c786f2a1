/*
 * Describes a strip with INST, five processor buttons and AUTO in the solo group as data for
 * MicInputStrip. A second constructor takes a ready table, so a derived strip can reuse this class
 * with changed data.
 */
#include "strips/input/InputS1M7.h"

#include <utility>

MicInputTable InputS1M7::table()
{
    MicInputTable table;
    table.selector = MicInputTable::Selector::XlrHidden;
    table.switches = MicInputTable::Switches::S1M13;
    table.soloGroup = MicInputTable::SoloGroup::S1M15;
    table.switchesName = QStringLiteral("widgetPushButtonGroup3");
    table.anti = true;
    table.inst = true;
    table.balance = false;
    // An AUTO click is therefore taken from the solo group; the same button name from the switch
    // group would start nothing.
    table.autoInSoloGroup = true;
    table.processors = QStringList{QStringLiteral("NC"), QStringLiteral("EQ"), QStringLiteral("COMP"),
                                   QStringLiteral("EXP"), QStringLiteral("DUCKING")};
    table.firstLoadOrder =
        QStringList{QStringLiteral("MIC"),  QStringLiteral("INST"), QStringLiteral("48V"), QStringLiteral("SOLO"),
                    QStringLiteral("MUTE"), QStringLiteral("ANTI"), QStringLiteral("GAIN")};
    // Not a copy of firstLoadOrder: 48V comes before INST here and after it there.
    table.echoOrder =
        QStringList{QStringLiteral("MIC"),  QStringLiteral("48V"),  QStringLiteral("INST"), QStringLiteral("SOLO"),
                    QStringLiteral("MUTE"), QStringLiteral("ANTI"), QStringLiteral("GAIN")};
    table.selectorRatio = QSize(10, 6);
    table.switchesRatio = QSize(19, 59);
    table.soloRatio = QSize(8, 5);
    table.meterHeight = 57;
    table.selectorX = 50;
    table.selectorY = 3;
    table.selectorWidth = 38;
    table.switchesX = 50;
    table.switchesY = 22;
    table.switchesWidth = 38;
    table.soloX = 9.5;
    table.soloY = 82.4;
    return table;
}

InputS1M7::InputS1M7(QWidget* parent, QString name) : InputS1M7(parent, table(), std::move(name)) {}

// The parameter hides the static table() here, so a derived strip's own table reaches the base
// class.
InputS1M7::InputS1M7(QWidget* parent, const MicInputTable& table, QString name) : MicInputStrip(parent, table)
{
    if (!name.isEmpty())
        setName(name);
}

InputS1M7::~InputS1M7() = default;
