/*
 * Declares a widget that joins an exclusive microphone choice with two free switches and reports
 * both kinds through one signal.
 */
#pragma once

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// Microphone type selector (Mic 1, Mic-3.5, Mic-HP) beside the 48V and MUTE switches.
class PushButtonS1M8 : public QWidget
{
    Q_OBJECT

public:
    // The microphones must stay at 0 to 2, since clickMic() uses the ID as an array index.
    enum ButtonID
    {
        buttonMic1 = 0,
        buttonMic35 = 1,
        buttonMicHP = 2,
        button48V = 3,
        buttonMUTE = 4
    };
    Q_ENUM(ButtonID)

    explicit PushButtonS1M8(QWidget* parent = nullptr);
    ~PushButtonS1M8() override;

    // The microphone setters ignore their argument, select without a signal and return this for
    // chaining.
    PushButtonS1M8* setStateMic1(bool state);
    PushButtonS1M8* setStateMic35(bool state);
    PushButtonS1M8* setStateMicHP(bool state);
    PushButtonS1M8* setState48V(bool state);
    PushButtonS1M8* setStateMUTE(bool state);
    PushButtonS1M8* setStateMUTEAndEmit(bool state);
    bool getState48V() const { return mState48V; }
    bool getStateMUTE() const { return mStateMUTE; }
    // Hides the non-virtual QWidget::setFont(). The family and style are kept, but the point size
    // is fitted again.
    PushButtonS1M8* setFont(const QFont& font);

signals:
    void buttonStateChanged(PushButtonS1M8::ButtonID button, bool state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButtonMic1_clicked();
    void in_mPushButtonMic35_clicked();
    void in_mPushButtonMicHP_clicked();
    void in_mPushButton48V_clicked();
    void in_mPushButtonMUTE_clicked();

private:
    // Updates flags and indicators without emitting; clickMic() adds the repeat check and the
    // signal.
    void selectMic(ButtonID button);
    void clickMic(ButtonID button);

    QFont mFont;
    // At most one of the three microphone flags is true, and none is before the first selection.
    bool mStateMic1 = false;
    bool mStateMic35 = false;
    bool mStateMicHP = false;
    bool mState48V = false;
    bool mStateMUTE = false;
    QPushButton mPushButtonMic1;
    QPushButton mPushButtonMic35;
    QPushButton mPushButtonMicHP;
    QPushButton mPushButton48V;
    QPushButton mPushButtonMUTE;
    QLabel mLabelMic1;
    QLabel mLabelMic35;
    QLabel mLabelMicHP;
};
