/*
 * Holds two flags and their buttons, which change independently; each click is reported with the
 * switch's ID and its new state.
 */
#pragma once

#include <QFont>
#include <QPushButton>
#include <QWidget>

// The 48V and AUTO switches, one above the other.
class PushButtonS1M12 : public QWidget
{
    Q_OBJECT

public:
    enum ButtonID
    {
        button48V = 0,
        buttonAUTO = 1
    };
    Q_ENUM(ButtonID)

    explicit PushButtonS1M12(QWidget* parent = nullptr);
    ~PushButtonS1M12() override;

signals:
    void buttonStateChanged(PushButtonS1M12::ButtonID button, bool state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButton48V_clicked();
    void in_mPushButtonAUTO_clicked();

private:
    // Takes the flag by reference, so button and state must belong to the same switch.
    void toggle(QPushButton& button, bool& state, const char* colour);

    QFont mFont;
    bool mState48V = false;
    bool mStateAUTO = false;
    QPushButton mPushButton48V;
    QPushButton mPushButtonAUTO;
    // Taken from the grid layout on each resize and reused for clicks in between.
    int mRadius = 0;
};
