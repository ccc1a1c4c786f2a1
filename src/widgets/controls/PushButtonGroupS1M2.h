#pragma once

#include "widgets/controls/PushButtonGroupBody.h"

// SOLO and MUTE switches drawn as one picture per combination.
class PushButtonGroupS1M2 : public PushButtonGroupOf<PushButtonGroupS1M2>
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M2(QWidget* parent = nullptr);

private slots:
    void on_PushButtonSOLO_clicked(bool checked);
    void on_PushButtonMUTE_clicked(bool checked);
};
