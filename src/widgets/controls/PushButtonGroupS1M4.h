#pragma once

#include "widgets/controls/PushButtonGroupBody.h"

// A single MUTE switch drawn as a picture per state.
class PushButtonGroupS1M4 : public PushButtonGroupOf<PushButtonGroupS1M4>
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M4(QWidget* parent = nullptr);

private slots:
    void on_PushButtonMUTE_clicked(bool checked);
};
