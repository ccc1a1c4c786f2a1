/*
 * Declares the ID numbering, the signal and the slots that tie this variant to its shared base.
 */
#pragma once

#include "widgets/controls/PushButtonS1MicSwitches.h"

// Microphone type selector above the 48V and AUTO switches.
class PushButtonS1M10 : public PushButtonS1MicSwitches
{
    Q_OBJECT

public:
    // Microphones come first, then the switches in the order the constructor lists them.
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
    // String-based connections compare this text, so the enum must stay qualified with its class.
    void buttonStateChanged(PushButtonS1M10::ButtonID button, bool state);

protected:
    void report(int button, bool state) override;

private slots:
    void in_mPushButtonMic1_clicked();
    void in_mPushButtonMic35_clicked();
    void in_mPushButtonMicHP_clicked();
    void in_mPushButton48V_clicked();
    void in_mPushButtonAUTO_clicked();
};
