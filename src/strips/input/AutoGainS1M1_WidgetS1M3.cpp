/*
 * Hands the base class circle state 2, one label and two buttons in a row.
 */
#include "strips/input/AutoGainS1M1_WidgetS1M3.h"

// The buttons sit symmetrically: the left spans 0.13 to 0.48, the right 0.52 to 0.87, leaving a
// gap of 0.04.
AutoGainS1M1_WidgetS1M3::AutoGainS1M1_WidgetS1M3(QWidget* parent)
    : AutoGainS1M1_WidgetBase(parent, 2, {{-1, 0.5, 0.8, 0.2, 2.0, 0.85}},
                              {{QStringLiteral("Abandon"),
                                QStringLiteral("pushButtonBack"),
                                false,
                                {0.13, 0.7999999999999999, 0.35, 0.12, 1.0, 0.8}},
                               {QStringLiteral("Apply"),
                                QStringLiteral("pushButtonApply"),
                                true,
                                {0.52, 0.7999999999999999, 0.35, 0.12, 1.0, 0.8}}})
{
    setObjectName(QStringLiteral("AutoGainS1M1_WidgetS1M3"));
}

AutoGainS1M1_WidgetS1M3::~AutoGainS1M1_WidgetS1M3() = default;
