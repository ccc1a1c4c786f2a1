/*
 * Keeps one flag per switch beside its button, with the font, width share and corner radius common
 * to all three.
 */
#pragma once

#include <QFont>
#include <QPushButton>
#include <QWidget>

// The polarity switch above SOLO and MUTE, centred.
class PushButtonS1M11 : public QWidget
{
    Q_OBJECT

public:
    // The numbers do not follow the screen order: buttonANTI is 2 but sits on top.
    enum ButtonID
    {
        buttonSOLO = 0,
        buttonMUTE = 1,
        buttonANTI = 2
    };
    Q_ENUM(ButtonID)

    explicit PushButtonS1M11(QWidget* parent = nullptr);
    ~PushButtonS1M11() override;

signals:
    void buttonStateChanged(PushButtonS1M11::ButtonID button, bool state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButtonSOLO_clicked();
    void in_mPushButtonMUTE_clicked();
    void in_mPushButtonANTI_clicked();

private:
    void toggle(ButtonID id, QPushButton& button, bool& state, const char* colour);

    QFont mFont;
    bool mStateSOLO = false;
    bool mStateMUTE = false;
    bool mStateANTI = false;
    QPushButton mPushButtonSOLO;
    QPushButton mPushButtonMUTE;
    QPushButton mPushButtonANTI;
    int mWidthPercent = 40;
    // Written by resizeEvent() and read by toggle(); it stays 0 until the first layout.
    int mRadius = 0;
};
