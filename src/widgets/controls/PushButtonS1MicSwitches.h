#pragma once

#include <QFont>
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

// The microphone type selector (Mic 1, Mic-3.5, Mic-HP, each an indicator and a caption)
// above full-width switches, each with its colour when on. The members differ only in
// their switches (PushButtonS1M1, PushButtonS1M10); each keeps its ButtonID, its slots
// and its signal.
class PushButtonS1MicSwitches : public QWidget
{
    Q_OBJECT

public:
    struct Switch
    {
        const char* name;    // the slot in_mPushButton<name>_clicked() of the member
        const char* caption; // the button's text
        const char* colour;  // its colour when on
    };

protected:
    // Buttons are numbered the three microphones first, then the switches.
    PushButtonS1MicSwitches(QWidget* parent, const QList<Switch>& switches);

    // Run by the member's constructor: connects every button to the member's slot.
    void connectSlots();
    // Selects the microphone (0 to 2) unless it is selected, and reports it.
    void clickMic(int button);
    // Turns the switch (3 on) over and reports its new state.
    void clickSwitch(int button);
    virtual void report(int button, bool state) = 0;

    void resizeEvent(QResizeEvent* event) override;

private:
    QList<Switch> mSwitches;
    QFont mFont;
    bool mMics[3] = {false, false, false};
    QList<bool> mSwitchStates;
    QList<QPushButton*> mPushButtons;
    QList<QLabel*> mLabels;
    int mRadius = 0;
};
