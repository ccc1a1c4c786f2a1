/*
 * Hands the base class circle state 3, one centred label and a grey Retry button; the page adds no
 * behaviour itself.
 */
#include "strips/input/AutoGainS1M1_WidgetS1M4.h"

AutoGainS1M1_WidgetS1M4::AutoGainS1M1_WidgetS1M4(QWidget* parent)
    : AutoGainS1M1_WidgetBase(
          parent, 3, {{-1, 0.45, 0.8, 0.3, 3.0, 0.85}},
          {{QStringLiteral("Retry"), QStringLiteral("pushButtonRetry"), false, {-1, 0.8, 0.35, 0.12, 1.0, 0.8}}})
{
    setObjectName(QStringLiteral("AutoGainS1M1_WidgetS1M4"));
}

AutoGainS1M1_WidgetS1M4::~AutoGainS1M1_WidgetS1M4() = default;
