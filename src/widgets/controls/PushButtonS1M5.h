/*
 * Declares the named setters, slots and signal of a selector with four sources and four tiles, on
 * top of a base that works with integers.
 */
#pragma once

#include "widgets/controls/PushButtonS1SourceTiles.h"

// Source selector (NC, IN 1, IN 2, IN 1+2) above the reverb type tiles (OFF, STU, LIVE, HALL).
class PushButtonS1M5 : public PushButtonS1SourceTiles
{
    Q_OBJECT

public:
    // Sources are 0 to 3 and tiles 4 to 7, in the order of the constructor's lists. The same name
    // can have another number elsewhere: buttonIN1 is 1 here but 0 in PushButtonS1M4.
    enum ButtonID
    {
        buttonNC = 0,
        buttonIN1 = 1,
        buttonIN2 = 2,
        buttonIN12 = 3,
        buttonOFF = 4,
        buttonSTU = 5,
        buttonLIVE = 6,
        buttonHALL = 7
    };
    Q_ENUM(ButtonID)

    explicit PushButtonS1M5(QWidget* parent = nullptr);
    ~PushButtonS1M5() override;

    // The setters return this for chaining.
    PushButtonS1M5* setStateNC(bool state);
    PushButtonS1M5* setStateIN1(bool state);
    PushButtonS1M5* setStateIN2(bool state);
    PushButtonS1M5* setStateIN12(bool state);
    PushButtonS1M5* setStateOFF(bool state);
    PushButtonS1M5* setStateSTU(bool state);
    PushButtonS1M5* setStateLIVE(bool state);
    PushButtonS1M5* setStateHALL(bool state);

signals:
    void buttonStateChanged(PushButtonS1M5::ButtonID button, bool state);

protected:
    void report(int button, bool state) override;

private slots:
    // The part between in_mPushButton and _clicked equals the first string of the matching
    // constructor pair.
    void in_mPushButtonNC_clicked();
    void in_mPushButtonIN1_clicked();
    void in_mPushButtonIN2_clicked();
    void in_mPushButtonIN12_clicked();
    void in_mPushButtonOFF_clicked();
    void in_mPushButtonSTU_clicked();
    void in_mPushButtonLIVE_clicked();
    void in_mPushButtonHALL_clicked();
};
