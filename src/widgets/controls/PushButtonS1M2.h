/*
 * Offers the owner two switches with readable and settable states. The setters return this widget,
 * so calls can be chained, and the signal reports clicks as well as the AndEmit calls.
 */
#pragma once

#include <QFont>
#include <QPushButton>
#include <QWidget>

// SOLO above MUTE, centred, with corners that follow the size.
class PushButtonS1M2 : public QWidget
{
    Q_OBJECT

public:
    enum ButtonID
    {
        buttonSOLO = 0,
        buttonMUTE = 1
    };
    Q_ENUM(ButtonID)

    explicit PushButtonS1M2(QWidget* parent = nullptr);
    ~PushButtonS1M2() override;

    // Emits nothing, so an owner can set the state from its own handler without a signal coming
    // back.
    PushButtonS1M2* setStateSOLO(bool state);
    PushButtonS1M2* setStateMUTE(bool state);
    PushButtonS1M2* setStateSOLOAndEmit(bool state);
    PushButtonS1M2* setStateMUTEAndEmit(bool state);
    bool getStateSOLO() const { return mStateSOLO; }
    bool getStateMUTE() const { return mStateMUTE; }
    PushButtonS1M2* setWidthPercent(int value);

signals:
    void buttonStateChanged(PushButtonS1M2::ButtonID button, bool state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButtonSOLO_clicked();
    void in_mPushButtonMUTE_clicked();

private:
    void restyle();

    QFont mFont;
    bool mStateSOLO = false;
    bool mStateMUTE = false;
    QPushButton mPushButtonSOLO;
    QPushButton mPushButtonMUTE;
    // Percent of the widget's width; 100 makes the buttons fill it.
    int mWidthPercent = 40;
    int mRadius = 0;
};
