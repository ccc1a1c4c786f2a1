/*
 * Declares the typed face of a source and tile selector: named setters, slots and a signal over a
 * base that handles buttons as integers.
 */
#pragma once

#include "widgets/controls/PushButtonS1SourceTiles.h"

// Source selector (IN 1, IN 2, IN 1+2) above the noise-cancel type tiles (OFF, NC1, NC2, NC3).
class PushButtonS1M4 : public PushButtonS1SourceTiles
{
    Q_OBJECT

public:
    // Numbered in the order of the constructor's two lists: sources take 0 to 2 and tiles go on
    // from 3 to 6. Reorder both together.
    enum ButtonID
    {
        buttonIN1 = 0,
        buttonIN2 = 1,
        buttonIN12 = 2,
        buttonOFF = 3,
        buttonNC1 = 4,
        buttonNC2 = 5,
        buttonNC3 = 6
    };
    Q_ENUM(ButtonID)

    explicit PushButtonS1M4(QWidget* parent = nullptr);
    ~PushButtonS1M4() override;

    // Returns this, so calls can be chained.
    PushButtonS1M4* setStateIN1(bool state);
    PushButtonS1M4* setStateIN2(bool state);
    PushButtonS1M4* setStateIN12(bool state);
    PushButtonS1M4* setStateOFF(bool state);
    PushButtonS1M4* setStateNC1(bool state);
    PushButtonS1M4* setStateNC2(bool state);
    PushButtonS1M4* setStateNC3(bool state);

signals:
    void buttonStateChanged(PushButtonS1M4::ButtonID button, bool state);

protected:
    void report(int button, bool state) override;

private slots:
    // Slot names contain the first string of the constructor's pairs, such as IN12, so keep the
    // two in step.
    void in_mPushButtonIN1_clicked();
    void in_mPushButtonIN2_clicked();
    void in_mPushButtonIN12_clicked();
    void in_mPushButtonOFF_clicked();
    void in_mPushButtonNC1_clicked();
    void in_mPushButtonNC2_clicked();
    void in_mPushButtonNC3_clicked();
};
