/*
 * Builds a page wholly from constructor arguments: circle state 0, two centred labels and one
 * green button, all placed by the base class.
 */
#include "strips/input/AutoGainS1M1_WidgetS1M1.h"

AutoGainS1M1_WidgetS1M1::AutoGainS1M1_WidgetS1M1(QWidget* parent)
    : AutoGainS1M1_WidgetBase(
          parent, 0, {{-1, 0.44, 0.8, 0.2, 2.0, 0.85}, {-1, 0.66, 0.8, 0.08, 1.0, 0.9}},
          {{QStringLiteral("Start"), QStringLiteral("pushButtonStart"), true, {-1, 0.8, 0.35, 0.12, 1.0, 0.8}}})
{
    setObjectName(QStringLiteral("AutoGainS1M1_WidgetS1M1"));
}

AutoGainS1M1_WidgetS1M1::~AutoGainS1M1_WidgetS1M1() = default;
