#pragma once

#include <QString>

#include <functional>

class AutoGainS1M1;
class DialS1M5;
class QWidget;
class VolumeMeterS1M1;

// The auto-gain run of a strip with an AUTO button, written once for every such strip.
// The strip supplies its dial and its dial handler:
//   - on "Start": remember the dial, set it to 0 silently, run the dial handler (the
//     device measures at 0 dB gain), then store the remembered gain again;
//   - after the dialog: INT_MIN puts the stored gain back, a level r (tenths of a dB)
//     gives -5 - trunc(r / 10); the dial clamps; the dial handler runs; AUTO ends off.
class AutoGainFlow
{
public:
    struct Strip
    {
        std::function<float()> dialValue;
        std::function<void(float)> setDialSilently;
        // Stores "GAIN", pushes and unmutes when configured, from the dial's value.
        std::function<void()> runDialHandler;
        std::function<float()> storedGain;
        std::function<void(float)> storeGain;
        // Sets AUTO to "0" without emission.
        std::function<void()> autoOff;
        // Whether the strip's page is shown, so that its workspace keeps what the run sets.
        std::function<bool()> kept;
    };

    // The set-up every such strip shares: the level meter's and the gain dial's looks, and
    // the dialog modal and fixed in place and size. The strip connects (unique) the
    // dialog's reports and the dial's moves to its slots in_mAutoGain_attributeChanged and
    // in_widgetDial_valueChanged.
    static void setUp(AutoGainS1M1& dialog, VolumeMeterS1M1* meter, DialS1M5* dial);

    // The gain the dialog's result asks for (before the dial's clamping).
    static float gainForLevel(int tenthsOfDb);

    // The dialog's "Start" report (other attributes are ignored).
    static void onDialogReport(const Strip& strip, const QString& attribute);

    // Runs the dialog modally and applies its result; nothing happens after the modal
    // loop when host went away meanwhile, and only AUTO ends off when the strip's page was
    // left meanwhile (the page shown has sent its own gain, and no workspace would keep
    // one set now).
    static void run(QWidget* host, AutoGainS1M1& dialog, const Strip& strip);

    // Ends a run under way as cancelled; a strip calls it when its page is left.
    static void endWithPage(AutoGainS1M1& dialog);
};
