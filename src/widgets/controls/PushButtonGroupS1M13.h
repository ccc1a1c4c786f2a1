#pragma once

#include "widgets/controls/PushButtonGroupBody.h"

// Seven switches of an input strip, each with its own off and on face; all but INST and 48V
// report how they were clicked.
class PushButtonGroupS1M13 : public PushButtonGroupOf<PushButtonGroupS1M13>
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M13(QWidget* parent = nullptr);

signals:
    void mouseClickEvent(QString button, QString event);

protected:
    void reportClick(const QString& button, const QString& kind) override;

private slots:
    void on_PushButtonINST_clicked(bool checked);
    void on_PushButton48V_clicked(bool checked);
    void on_PushButtonNC_clicked(bool checked);
    void on_PushButtonEQ_clicked(bool checked);
    void on_PushButtonCOMP_clicked(bool checked);
    void on_PushButtonEXP_clicked(bool checked);
    void on_PushButtonDUCKING_clicked(bool checked);
};
