#pragma once

#include "widgets/controls/PushButtonGroupBody.h"

// Polarity, SOLO and MUTE switches drawn as one picture per combination.
class PushButtonGroupS1M3 : public PushButtonGroupOf<PushButtonGroupS1M3>
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M3(QWidget* parent = nullptr);

private slots:
    void on_PushButtonANTI_clicked(bool checked);
    void on_PushButtonSOLO_clicked(bool checked);
    void on_PushButtonMUTE_clicked(bool checked);
};
