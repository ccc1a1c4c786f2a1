#pragma once

#include "widgets/controls/PushButtonGroupBody.h"

// Phantom power, auto gain, EQ and ducking switches, one picture per combination; EQ and
// DUCKING report how they were clicked.
class PushButtonGroupS1M11 : public PushButtonGroupOf<PushButtonGroupS1M11>
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M11(QWidget* parent = nullptr);

signals:
    void mouseClickEvent(QString button, QString event);

protected:
    void reportClick(const QString& button, const QString& kind) override;

private slots:
    void on_PushButton48V_clicked(bool checked);
    void on_PushButtonAUTO_clicked(bool checked);
    void on_PushButtonEQ_clicked(bool checked);
    void on_PushButtonDUCKING_clicked(bool checked);
};
