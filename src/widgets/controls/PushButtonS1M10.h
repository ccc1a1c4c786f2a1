#pragma once

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// Microphone type selector above the 48V and AUTO switches.
class PushButtonS1M10 : public QWidget
{
    Q_OBJECT

public:
    enum ButtonID
    {
        buttonMic1 = 0,
        buttonMic35 = 1,
        buttonMicHP = 2,
        button48V = 3,
        buttonAUTO = 4
    };
    Q_ENUM(ButtonID)

    explicit PushButtonS1M10(QWidget* parent = nullptr);
    ~PushButtonS1M10() override;

signals:
    void buttonStateChanged(PushButtonS1M10::ButtonID button, bool state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButtonMic1_clicked();
    void in_mPushButtonMic35_clicked();
    void in_mPushButtonMicHP_clicked();
    void in_mPushButton48V_clicked();
    void in_mPushButtonAUTO_clicked();

private:
    void clickMic(ButtonID button);
    void toggle(QPushButton& button, bool& state, const char* colour);

    QFont mFont;
    bool mStateMic1 = false;
    bool mStateMic35 = false;
    bool mStateMicHP = false;
    bool mState48V = false;
    bool mStateAUTO = false;
    QPushButton mPushButtonMic1;
    QPushButton mPushButtonMic35;
    QPushButton mPushButtonMicHP;
    QPushButton mPushButton48V;
    QPushButton mPushButtonAUTO;
    QLabel mLabelMic1;
    QLabel mLabelMic35;
    QLabel mLabelMicHP;
    int mRadius = 0;
};
