#pragma once

#include "strips/common/LastSentInt.h"
#include "strips/common/LastSentText.h"
#include "strips/input/AutoGainFlow.h"
#include "strips/input/AutoGainS1M1.h"
#include "strips/input/ButtonGroupHandle.h"

#include <QFont>
#include <QString>

#include <functional>

class DialS1M5;
class NamedObservers;
class StripBase;
class VolumeMeterS1M1;

// The microphone channel that the microphone input strips (Live, Pro) and the Mobile
// page's microphone strips share: the source selector where the strip has one ("MIC"),
// the level meter, the gain dial, the switch group with 48V, AUTO and the processor
// buttons, the auto-gain dialog and its wiring, the device reports of the selector and
// the switches, and the push of "MIC" and "48V". The strip builds the groups, keeps its
// own keys and slots, and calls these from them.
class MicChannel
{
public:
    using Emit = std::function<void(const QString&, const QString&)>;

    // The level meter ("widgetVolumeMeter") and the gain dial ("widgetDial") in frame.
    void buildMeter(QWidget* frame);
    void buildDial(QWidget* frame);
    // The meter's and the dial's looks and the dialog; the strip then connects the dialog
    // and the dial to its slots in_mAutoGain_attributeChanged and in_widgetDial_valueChanged.
    void setUpAutoGain();
    void setFont(const QFont& font);

    // Device reports: the control moves silently, the value counts as sent (the strip
    // stores it).
    void reportMic(const QString& name);
    void report48V(bool on);
    // The processor buttons follow their processor's switch; nothing is stored or sent.
    void showSwitch(const QString& button, bool on) { switches.setOn(button, on, false); }
    // A level report in tenths of a dB (1 means clip); also a sample for a running
    // auto-gain measurement.
    void setMeterLevel(int tenthsOfDb);

    // The load: last-sent values forgotten; the controls take the stored values silently.
    void resetLastSent();
    void applyStored(NamedObservers& store);
    // "MIC" (with a selector) and "48V", each when it differs from the value last sent.
    void push(const Emit& emitAttribute);

    // What a processor button's click reports ("Show", "On" or "Off"; nothing for other
    // click events).
    static void reportProcessor(const QString& button, const QString& state, const Emit& emitAttribute);

    // The auto-gain run on this dial: strip stores "GAIN", dialHandler is the strip's dial
    // handler, autoGroup the group holding AUTO.
    AutoGainFlow::Strip flowStrip(StripBase* strip, NamedObservers& store, std::function<void()> dialHandler,
                                  const ButtonGroupHandle& autoGroup);

    ButtonGroupHandle selector;
    ButtonGroupHandle switches;
    VolumeMeterS1M1* meter = nullptr;
    DialS1M5* dial = nullptr;
    AutoGainS1M1 autoGain;
    LastSentText lastMic;
    LastSentInt last48V;
};
