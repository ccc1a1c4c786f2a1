#pragma once

#include "strips/input/AutoGainS1M1_WidgetBase.h"

// The completed page: Back abandons the measured level, Apply takes it.
class AutoGainS1M1_WidgetS1M3 : public AutoGainS1M1_WidgetBase
{
    Q_OBJECT

public:
    explicit AutoGainS1M1_WidgetS1M3(QWidget* parent = nullptr);
    ~AutoGainS1M1_WidgetS1M3() override;
};
