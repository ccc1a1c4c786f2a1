/*
 * Runs the controls of a microphone channel in both directions. Device reports move a control
 * silently and record the value as last sent, while push reads the controls and emits only what
 * differs from that record. The owning strip must build the meter and dial and fill in the
 * switches before it uses them, and it does the storing of reported values itself.
 */
#include "strips/input/MicChannel.h"

#include "strips/common/NamedObservers.h"
#include "strips/common/StripBase.h"
#include "strips/common/StripKeys.h"
#include "strips/input/ProcessorClick.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/VolumeMeterS1M1.h"

namespace {
using StripKeys::k48V;
using StripKeys::kAuto;
using StripKeys::kGain;
using StripKeys::kMic;
} // namespace

void MicChannel::buildMeter(QWidget* frame)
{
    meter = new VolumeMeterS1M1(frame);
    meter->setObjectName(QStringLiteral("widgetVolumeMeter"));
}

void MicChannel::buildDial(QWidget* frame)
{
    dial = new DialS1M5(frame);
    dial->setObjectName(QStringLiteral("widgetDial"));
}

void MicChannel::setUpAutoGain()
{
    AutoGainFlow::setUp(autoGain, meter, dial);
}

void MicChannel::setFont(const QFont& font)
{
    // The meter and dial are null until built, so a font may be set only after that; the handles
    // tolerate a missing group.
    meter->setFont(font);
    selector.setFont(font);
    switches.setFont(font);
    dial->setFont(font);
    autoGain.setFontRecursive(&autoGain, font);
}

void MicChannel::reportMic(const QString& name)
{
    // Recording the value keeps the next push from sending the device its own report back.
    lastMic.set(name);
    selector.set(name, QStringLiteral("1"), false);
}

void MicChannel::report48V(bool on)
{
    last48V.set(int(on));
    switches.setOn(k48V, on, false);
}

void MicChannel::setMeterLevel(int tenthsOfDb)
{
    meter->setLevelLeft(tenthsOfDb);
    // The meter takes tenths, the measurement whole decibels: -235 becomes -23.5.
    autoGain.addSample(float(tenthsOfDb / 10.0));
}

void MicChannel::resetLastSent()
{
    lastMic.reset();
    last48V.reset();
}

void MicChannel::applyStored(NamedObservers& store)
{
    if (selector)
        selector.set(store.loadText(kMic), QStringLiteral("1"), false);
    switches.setOn(k48V, store.loadBool(k48V), false);
}

void MicChannel::push(const Emit& emitAttribute)
{
    // Without this test a strip lacking a selector would read an empty text and could send it as
    // the source.
    if (selector) {
        const QString mic = selector.get(kMic);
        if (lastMic.update(mic))
            emitAttribute(kMic, mic);
    }
    const int phantom = int(switches.isOn(k48V));
    if (last48V.update(phantom))
        emitAttribute(k48V, QString::number(phantom));
}

void MicChannel::reportProcessor(const QString& button, const QString& state, const Emit& emitAttribute)
{
    const QString report = ProcessorClick::report(state);
    if (!report.isEmpty())
        emitAttribute(button, report);
}

// The returned callbacks hold this channel, the strip and the store by pointer or reference, so
// all three must outlive the flow. The button group handle is copied instead.
AutoGainFlow::Strip MicChannel::flowStrip(StripBase* strip, NamedObservers& store, std::function<void()> dialHandler,
                                          const ButtonGroupHandle& autoGroup)
{
    AutoGainFlow::Strip flow;
    flow.dialValue = [this] { return dial->getValue(); };
    flow.setDialSilently = [this](float value) { dial->setValue(value); };
    flow.runDialHandler = std::move(dialHandler);
    flow.storedGain = [&store] { return store.loadFloat(kGain); };
    flow.storeGain = [strip](float value) { strip->saveAttribute(kGain, value); };
    // Switches AUTO off without a signal, so the change does not come back as a click.
    flow.autoOff = [autoGroup] { autoGroup.set(kAuto, QStringLiteral("0"), false); };
    flow.kept = [&store] { return store.hasBoundWorkspace(); };
    return flow;
}
