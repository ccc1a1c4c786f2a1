/*
 * Hands the base class circle state 1, one centred label and a grey Cancel button; the page adds
 * no behaviour itself.
 */
#include "strips/input/AutoGainS1M1_WidgetS1M2.h"

AutoGainS1M1_WidgetS1M2::AutoGainS1M1_WidgetS1M2(QWidget* parent)
    : AutoGainS1M1_WidgetBase(
          parent, 1, {{-1, 0.45, 0.8, 0.3, 3.0, 0.85}},
          {{QStringLiteral("Cancel"), QStringLiteral("pushButtonCancel"), false, {-1, 0.8, 0.35, 0.12, 1.0, 0.8}}})
{
    setObjectName(QStringLiteral("AutoGainS1M1_WidgetS1M2"));
}

AutoGainS1M1_WidgetS1M2::~AutoGainS1M1_WidgetS1M2() = default;
