#pragma once

#include "widgets/controls/PushButtonGroupBody.h"

// An EQ switch drawn as a picture per state; reports how it was clicked.
class PushButtonGroupS1M10 : public PushButtonGroupOf<PushButtonGroupS1M10>
{
    Q_OBJECT

public:
    explicit PushButtonGroupS1M10(QWidget* parent = nullptr);

signals:
    void mouseClickEvent(QString button, QString event);

protected:
    void reportClick(const QString& button, const QString& kind) override;

private slots:
    void on_PushButtonEQ_clicked(bool checked);
};
