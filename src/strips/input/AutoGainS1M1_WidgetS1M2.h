#pragma once

#include "strips/input/AutoGainS1M1_WidgetBase.h"

// The detecting page: the circle counts down; Cancel ends the run.
class AutoGainS1M1_WidgetS1M2 : public AutoGainS1M1_WidgetBase
{
    Q_OBJECT

public:
    explicit AutoGainS1M1_WidgetS1M2(QWidget* parent = nullptr);
    ~AutoGainS1M1_WidgetS1M2() override;
};
