/*
 * Declares a two-channel SOLO and MUTE widget that can be driven by clicks or from code, with a
 * silent and a signalling setter for each switch.
 */
#pragma once

#include <QFont>
#include <QPushButton>
#include <QWidget>

// SOLO and MUTE for a left and a right channel, in two columns.
class PushButtonS1M6 : public QWidget
{
    Q_OBJECT

public:
    // These numbers identify the switch in buttonStateChanged(); left comes before right within
    // each pair.
    enum ButtonID
    {
        buttonSOLOLeft = 0,
        buttonSOLORight = 1,
        buttonMUTELeft = 2,
        buttonMUTERight = 3
    };
    Q_ENUM(ButtonID)

    explicit PushButtonS1M6(QWidget* parent = nullptr);
    ~PushButtonS1M6() override;

    // Silent setters: they change the flag and the look but do not emit.
    PushButtonS1M6* setStateSOLOLeft(bool state);
    PushButtonS1M6* setStateSOLORight(bool state);
    PushButtonS1M6* setStateMUTELeft(bool state);
    PushButtonS1M6* setStateMUTERight(bool state);
    // These end at the given state and emit once per call, even when nothing changed.
    PushButtonS1M6* setStateSOLOLeftAndEmit(bool state);
    PushButtonS1M6* setStateSOLORightAndEmit(bool state);
    PushButtonS1M6* setStateMUTELeftAndEmit(bool state);
    PushButtonS1M6* setStateMUTERightAndEmit(bool state);
    bool getStateSOLOLeft() const { return mStateSOLOLeft; }
    bool getStateSOLORight() const { return mStateSOLORight; }
    bool getStateMUTELeft() const { return mStateMUTELeft; }
    bool getStateMUTERight() const { return mStateMUTERight; }
    // Width of one column as a percentage of the whole widget, not of its half. It is not clamped.
    PushButtonS1M6* setWidthPercent(int value);

signals:
    void buttonStateChanged(PushButtonS1M6::ButtonID button, bool state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButtonSOLOLeft_clicked();
    void in_mPushButtonSOLORight_clicked();
    void in_mPushButtonMUTELeft_clicked();
    void in_mPushButtonMUTERight_clicked();

private:
    QFont mFont;
    // The flags are the source of truth for the getters and the click slots; the buttons
    // themselves are not asked.
    bool mStateSOLOLeft = false;
    bool mStateSOLORight = false;
    bool mStateMUTELeft = false;
    bool mStateMUTERight = false;
    QPushButton mPushButtonSOLOLeft;
    QPushButton mPushButtonSOLORight;
    QPushButton mPushButtonMUTELeft;
    QPushButton mPushButtonMUTERight;
    int mWidthPercent = 40;
};
