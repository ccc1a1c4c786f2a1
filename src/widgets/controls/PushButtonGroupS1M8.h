#pragma once

#include "widgets/controls/PushButtonGroupBody.h"

// A narrow MUTE switch drawn as a picture per state.
class PushButtonGroupS1M8 : public PushButtonGroupOf<PushButtonGroupS1M8>
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M8(QWidget* parent = nullptr);

private slots:
    void on_PushButtonMUTE_clicked(bool checked);
};
