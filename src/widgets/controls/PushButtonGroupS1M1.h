#pragma once

#include "widgets/controls/PushButtonGroupBody.h"

// Phantom power, auto gain and ducking switches drawn as one picture per combination.
class PushButtonGroupS1M1 : public PushButtonGroupOf<PushButtonGroupS1M1>
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M1(QWidget* parent = nullptr);

signals:
    void mouseClickEvent(QString button, QString event);

protected:
    void reportClick(const QString& button, const QString& kind) override;

private slots:
    void on_PushButton48V_clicked(bool checked);
    void on_PushButtonAUTO_clicked(bool checked);
    void on_PushButtonDUCKING_clicked(bool checked);
};
