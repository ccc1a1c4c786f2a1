#pragma once

#include <QPushButton>

class QGraphicsDropShadowEffect;

// A plain push button carrying a drop shadow that starts switched off.
class PushButtonS1M15 : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButtonS1M15(QWidget* parent = nullptr);
    ~PushButtonS1M15() override;

private:
    QGraphicsDropShadowEffect* mShadow;
};
