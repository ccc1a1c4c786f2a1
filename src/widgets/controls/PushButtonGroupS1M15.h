#pragma once

#include "widgets/controls/PushButtonGroupBody.h"

// Polarity, auto gain, SOLO and MUTE in two rows, each with its own off and on face.
class PushButtonGroupS1M15 : public PushButtonGroupOf<PushButtonGroupS1M15>
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M15(QWidget* parent = nullptr);

signals:
    void mouseClickEvent(QString button, QString event);

private slots:
    void on_PushButtonANTI_clicked(bool checked);
    void on_PushButtonAUTO_clicked(bool checked);
    void on_PushButtonSOLO_clicked(bool checked);
    void on_PushButtonMUTE_clicked(bool checked);
};
