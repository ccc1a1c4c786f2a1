/*
 * Sets up the PushButtonS1SourceTiles base with four sources and four tiles and maps named calls
 * to button numbers. Setters go through select() and click slots through click(), while report()
 * is the way back, from a number to the typed signal.
 */
#include "widgets/controls/PushButtonS1M5.h"

PushButtonS1M5::PushButtonS1M5(QWidget* parent)
    : PushButtonS1SourceTiles(parent, {{"NC", "NC"}, {"IN1", "IN 1"}, {"IN2", "IN 2"}, {"IN12", "IN 1+2"}},
                              {{"OFF", "OFF"}, {"STU", "STU"}, {"LIVE", "LIVE"}, {"HALL", "HALL"}}, 2)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    // Must run in this constructor's body: while the base is being constructed, the object does
    // not yet have this class's meta-object.
    connectSlots();
}

PushButtonS1M5::~PushButtonS1M5() = default;

void PushButtonS1M5::report(int button, bool state)
{
    // Relies on the number being a ButtonID value, as nothing is checked: 5 goes out as buttonSTU.
    emit buttonStateChanged(ButtonID(button), state);
}

// clang-format off
PushButtonS1M5* PushButtonS1M5::setStateNC(bool) { select(buttonNC); return this; }
// Selecting has no off form, so the argument is dropped and false selects IN 1 as well.
PushButtonS1M5* PushButtonS1M5::setStateIN1(bool) { select(buttonIN1); return this; }
PushButtonS1M5* PushButtonS1M5::setStateIN2(bool) { select(buttonIN2); return this; }
PushButtonS1M5* PushButtonS1M5::setStateIN12(bool) { select(buttonIN12); return this; }
PushButtonS1M5* PushButtonS1M5::setStateOFF(bool) { select(buttonOFF); return this; }
PushButtonS1M5* PushButtonS1M5::setStateSTU(bool) { select(buttonSTU); return this; }
PushButtonS1M5* PushButtonS1M5::setStateLIVE(bool) { select(buttonLIVE); return this; }
PushButtonS1M5* PushButtonS1M5::setStateHALL(bool) { select(buttonHALL); return this; }
void PushButtonS1M5::in_mPushButtonNC_clicked() { click(buttonNC); }
void PushButtonS1M5::in_mPushButtonIN1_clicked() { click(buttonIN1); }
void PushButtonS1M5::in_mPushButtonIN2_clicked() { click(buttonIN2); }
void PushButtonS1M5::in_mPushButtonIN12_clicked() { click(buttonIN12); }
void PushButtonS1M5::in_mPushButtonOFF_clicked() { click(buttonOFF); }
void PushButtonS1M5::in_mPushButtonSTU_clicked() { click(buttonSTU); }
void PushButtonS1M5::in_mPushButtonLIVE_clicked() { click(buttonLIVE); }
void PushButtonS1M5::in_mPushButtonHALL_clicked() { click(buttonHALL); }
// clang-format on
