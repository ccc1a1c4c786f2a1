#pragma once

#include "strips/input/AutoGainS1M1_WidgetBase.h"

// The failed page: Retry measures again.
class AutoGainS1M1_WidgetS1M4 : public AutoGainS1M1_WidgetBase
{
    Q_OBJECT

public:
    explicit AutoGainS1M1_WidgetS1M4(QWidget* parent = nullptr);
    ~AutoGainS1M1_WidgetS1M4() override;
};
