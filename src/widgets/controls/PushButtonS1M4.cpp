/*
 * Supplies the PushButtonS1SourceTiles base with three sources and four tiles, then works by
 * button number. Setters pass their number to select(), click slots pass theirs to click(), and
 * report() turns a number back into a ButtonID for the signal.
 */
#include "widgets/controls/PushButtonS1M4.h"

PushButtonS1M4::PushButtonS1M4(QWidget* parent)
    : PushButtonS1SourceTiles(parent, {{"IN1", "IN 1"}, {"IN2", "IN 2"}, {"IN12", "IN 1+2"}},
                              {{"OFF", "OFF"}, {"NC1", "NC1"}, {"NC2", "NC2"}, {"NC3", "NC3"}}, 1)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    // Called here because the object gains this class's own meta-object and slots after the base
    // constructor has returned.
    connectSlots();
}

PushButtonS1M4::~PushButtonS1M4() = default;

void PushButtonS1M4::report(int button, bool state)
{
    // The cast is unchecked and relies on the base using the enum's numbers: 4 goes out as
    // buttonNC1.
    emit buttonStateChanged(ButtonID(button), state);
}

// clang-format off
PushButtonS1M4* PushButtonS1M4::setStateIN1(bool) { select(buttonIN1); return this; }
// The argument is ignored: setStateIN2(false) selects IN 2 just as true does.
PushButtonS1M4* PushButtonS1M4::setStateIN2(bool) { select(buttonIN2); return this; }
PushButtonS1M4* PushButtonS1M4::setStateIN12(bool) { select(buttonIN12); return this; }
PushButtonS1M4* PushButtonS1M4::setStateOFF(bool) { select(buttonOFF); return this; }
PushButtonS1M4* PushButtonS1M4::setStateNC1(bool) { select(buttonNC1); return this; }
PushButtonS1M4* PushButtonS1M4::setStateNC2(bool) { select(buttonNC2); return this; }
PushButtonS1M4* PushButtonS1M4::setStateNC3(bool) { select(buttonNC3); return this; }
void PushButtonS1M4::in_mPushButtonIN1_clicked() { click(buttonIN1); }
void PushButtonS1M4::in_mPushButtonIN2_clicked() { click(buttonIN2); }
void PushButtonS1M4::in_mPushButtonIN12_clicked() { click(buttonIN12); }
void PushButtonS1M4::in_mPushButtonOFF_clicked() { click(buttonOFF); }
void PushButtonS1M4::in_mPushButtonNC1_clicked() { click(buttonNC1); }
void PushButtonS1M4::in_mPushButtonNC2_clicked() { click(buttonNC2); }
void PushButtonS1M4::in_mPushButtonNC3_clicked() { click(buttonNC3); }
// clang-format on
