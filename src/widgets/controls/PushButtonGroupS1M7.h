#pragma once

#include "widgets/controls/PushButtonGroupBody.h"

// Polarity, SOLO and MUTE switches of one side of a stereo strip, one picture per combination.
class PushButtonGroupS1M7 : public PushButtonGroupOf<PushButtonGroupS1M7>
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M7(QWidget* parent = nullptr);

private slots:
    void on_PushButtonANTI_clicked(bool checked);
    void on_PushButtonSOLO_clicked(bool checked);
    void on_PushButtonMUTE_clicked(bool checked);
};
