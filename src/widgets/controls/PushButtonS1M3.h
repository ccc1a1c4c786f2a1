/*
 * Declares a widget with three switches whose states are kept here as plain flags and announced
 * through one signal that carries the button's number.
 */
#pragma once

#include <QFont>
#include <QPushButton>
#include <QWidget>

// The 48V, AUTO and Ducking switches, one above the other.
class PushButtonS1M3 : public QWidget
{
    Q_OBJECT

public:
    // The numbers go out with buttonStateChanged(), so changing one changes what receivers see.
    enum ButtonID
    {
        button48V = 0,
        buttonAUTO = 1,
        buttonDucking = 2
    };
    Q_ENUM(ButtonID)

    explicit PushButtonS1M3(QWidget* parent = nullptr);
    ~PushButtonS1M3() override;

signals:
    void buttonStateChanged(PushButtonS1M3::ButtonID button, bool state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButton48V_clicked();
    void in_mPushButtonAUTO_clicked();
    void in_mPushButtonDucking_clicked();

private:
    void toggle(QPushButton& button, bool& state, const char* colour);

    QFont mFont;
    bool mState48V = false;
    bool mStateAUTO = false;
    bool mStateDucking = false;
    // Members parented to this widget: they are destroyed before the QWidget base, which therefore
    // finds no children left to delete.
    QPushButton mPushButton48V;
    QPushButton mPushButtonAUTO;
    QPushButton mPushButtonDucking;
    // Set by resizeEvent() and reused by toggle(); 0 until the first resize.
    int mRadius = 0;
};
