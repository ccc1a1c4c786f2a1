/*
 * Stores the two sides' flags separately, so either can be on without the other; the signal's ID
 * tells which side changed.
 */
#pragma once

#include <QFont>
#include <QPushButton>
#include <QWidget>

// MUTE for a left and a right channel, side by side.
class PushButtonS1M14 : public QWidget
{
    Q_OBJECT

public:
    enum ButtonID
    {
        buttonMUTELeft = 0,
        buttonMUTERight = 1
    };
    Q_ENUM(ButtonID)

    explicit PushButtonS1M14(QWidget* parent = nullptr);
    ~PushButtonS1M14() override;

signals:
    void buttonStateChanged(PushButtonS1M14::ButtonID button, bool state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButtonMUTELeft_clicked();
    void in_mPushButtonMUTERight_clicked();

private:
    void toggle(ButtonID id, QPushButton& button, bool& state, const char* colour);

    QFont mFont;
    bool mStateMUTELeft = false;
    bool mStateMUTERight = false;
    QPushButton mPushButtonMUTELeft;
    QPushButton mPushButtonMUTERight;
    // Width of one button as a share of the whole widget; up to 50 the two fit side by side.
    int mWidthPercent = 40;
    int mRadius = 0;
};
