#pragma once

#include "widgets/controls/PushButtonGroupBody.h"

// Phantom power, auto gain and EQ switches, one picture per combination; EQ reports how it
// was clicked.
class PushButtonGroupS1M12 : public PushButtonGroupOf<PushButtonGroupS1M12>
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M12(QWidget* parent = nullptr);

signals:
    void mouseClickEvent(QString button, QString event);

protected:
    void reportClick(const QString& button, const QString& kind) override;

private slots:
    void on_PushButton48V_clicked(bool checked);
    void on_PushButtonAUTO_clicked(bool checked);
    void on_PushButtonEQ_clicked(bool checked);
};
