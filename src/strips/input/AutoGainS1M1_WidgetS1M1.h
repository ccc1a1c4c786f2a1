#pragma once

#include "strips/input/AutoGainS1M1_WidgetBase.h"

// The start page: prompt, note and the Start button; the circle is idle.
class AutoGainS1M1_WidgetS1M1 : public AutoGainS1M1_WidgetBase
{
    Q_OBJECT

public:
    explicit AutoGainS1M1_WidgetS1M1(QWidget* parent = nullptr);
    ~AutoGainS1M1_WidgetS1M1() override;
};
