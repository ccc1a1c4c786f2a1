#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// What sets one microphone-input strip class apart from the others: its groups, which
// switches it has, its workspace orders and its layout. MicInputStrip runs every class
// from its table.
struct MicInputTable
{
    enum class Selector
    {
        None,      // no source selector, no "MIC"
        Mic,       // Mic1 / Mic35 / MicHP
        XlrHidden, // XLR / MicHP, hidden (still sends "MIC")
        XlrShown
    };
    enum class Switches
    {
        S1M11, // 48V AUTO EQ DUCKING
        S1M12, // 48V AUTO EQ
        S1M13  // INST 48V NC EQ COMP EXP DUCKING
    };
    enum class SoloGroup
    {
        S1M2, // SOLO MUTE
        S1M3, // ANTI SOLO MUTE
        S1M15 // ANTI AUTO SOLO MUTE
    };

    Selector selector = Selector::None;
    Switches switches = Switches::S1M11;
    SoloGroup soloGroup = SoloGroup::S1M2;
    QString switchesName; // object name of the switch group
    bool anti = false;
    bool inst = false;
    bool balance = false;
    bool autoInSoloGroup = false;
    QStringList processors;     // buttons reporting "Show"/"On"/"Off"
    QStringList firstLoadOrder; // after the marker and "ChannelName"
    QStringList echoOrder;      // after "Save_ChannelName" and "Save_Enable"

    // Aspect ratios of the groups (their minimum sizes).
    QSize selectorRatio;
    QSize switchesRatio;
    QSize soloRatio;
    // Layout in percent of the strip (y of the selector counted below the name band).
    double meterHeight = 57;
    double selectorX = 48, selectorY = 3, selectorWidth = 38;
    double switchesX = 38, switchesY = 22, switchesWidth = 60;
    double soloX = 20.1, soloY = 82.5;
    double radius = 0.04;
};
