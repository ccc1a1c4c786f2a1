/*
 * Supplies the two switches, the slots and the typed signal, while the shared base class provides
 * the click handling that the slots call.
 */
#include "widgets/controls/PushButtonS1M10.h"

#include "widgets/controls/PushButtonS1Style.h"

using S = PushButtonS1Style;

PushButtonS1M10::PushButtonS1M10(QWidget* parent)
    : PushButtonS1MicSwitches(parent, {{"48V", "48V", S::colour48V}, {"AUTO", "AUTO", S::colourAUTO}})
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    // The base constructor has finished by now, so virtual calls made from here reach this class's
    // overrides.
    connectSlots();
}

PushButtonS1M10::~PushButtonS1M10() = default;

// The base interface carries the ID as a plain int; the cast is unchecked, so callers must pass a
// ButtonID value.
void PushButtonS1M10::report(int button, bool state)
{
    emit buttonStateChanged(ButtonID(button), state);
}

// clang-format off
void PushButtonS1M10::in_mPushButtonMic1_clicked() { clickMic(buttonMic1); }
void PushButtonS1M10::in_mPushButtonMic35_clicked() { clickMic(buttonMic35); }
void PushButtonS1M10::in_mPushButtonMicHP_clicked() { clickMic(buttonMicHP); }
// Passes the enum value, 3 for 48V, not its position 0 in the constructor's list.
void PushButtonS1M10::in_mPushButton48V_clicked() { clickSwitch(button48V); }
void PushButtonS1M10::in_mPushButtonAUTO_clicked() { clickSwitch(buttonAUTO); }
// clang-format on
