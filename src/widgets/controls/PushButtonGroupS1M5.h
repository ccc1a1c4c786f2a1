#pragma once

#include "widgets/controls/PushButtonGroupBody.h"

// Phantom power and auto gain switches drawn as one picture per combination.
class PushButtonGroupS1M5 : public PushButtonGroupOf<PushButtonGroupS1M5>
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M5(QWidget* parent = nullptr);

private slots:
    void on_PushButton48V_clicked(bool checked);
    void on_PushButtonAUTO_clicked(bool checked);
};
