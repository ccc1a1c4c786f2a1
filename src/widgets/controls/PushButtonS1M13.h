/*
 * Pairs a flag and a button for each function and side, while font, width share and radius are
 * common to all six. Every click is reported through one signal, whose ID tells both the function
 * and the side.
 */
#pragma once

#include <QFont>
#include <QPushButton>
#include <QWidget>

// Polarity, SOLO and MUTE for a left and a right channel, in two columns.
class PushButtonS1M13 : public QWidget
{
    Q_OBJECT

public:
    // Left is even and right is the following odd number within each pair.
    enum ButtonID
    {
        buttonSOLOLeft = 0,
        buttonSOLORight = 1,
        buttonMUTELeft = 2,
        buttonMUTERight = 3,
        buttonANTILeft = 4,
        buttonANTIRight = 5
    };
    Q_ENUM(ButtonID)

    explicit PushButtonS1M13(QWidget* parent = nullptr);
    ~PushButtonS1M13() override;

signals:
    void buttonStateChanged(PushButtonS1M13::ButtonID button, bool state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButtonSOLOLeft_clicked();
    void in_mPushButtonSOLORight_clicked();
    void in_mPushButtonMUTELeft_clicked();
    void in_mPushButtonMUTERight_clicked();
    void in_mPushButtonANTILeft_clicked();
    void in_mPushButtonANTIRight_clicked();

private:
    void toggle(ButtonID id, QPushButton& button, bool& state, const char* colour);

    QFont mFont;
    bool mStateSOLOLeft = false;
    bool mStateSOLORight = false;
    bool mStateMUTELeft = false;
    bool mStateMUTERight = false;
    bool mStateANTILeft = false;
    bool mStateANTIRight = false;
    // Held by value and also parented to this widget; as members they are destroyed before the
    // base class and leave its child list, so they are not deleted twice.
    QPushButton mPushButtonSOLOLeft;
    QPushButton mPushButtonSOLORight;
    QPushButton mPushButtonMUTELeft;
    QPushButton mPushButtonMUTERight;
    QPushButton mPushButtonANTILeft;
    QPushButton mPushButtonANTIRight;
    // Share of the full widget width for one button, so two columns take 80%.
    int mWidthPercent = 40;
    int mRadius = 0;
};
