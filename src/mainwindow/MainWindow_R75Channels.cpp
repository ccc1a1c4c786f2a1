// The R75 window's channel frames (inputs, mix buses and playbacks, effects, outputs): a
// table from the 16-bit address to a handler and its channel; the handlers call the silent
// device-to-interface setters of the shown page's strips and of the shared dialogs.
#include "mainwindow/MainWindow_R75.h"

#include "effects/EffectReports.h"
#include "equalizer/EqualizerReports.h"
#include "mainwindow/R75FrameKit.h"
#include "models/r75/R75_PrivateWidget3.h"
#include "sections/FieldHeadS1M1.h"
#include "strips/input/InputS1M1.h"
#include "strips/input/InputS1M2.h"
#include "strips/input/InputS1M4.h"
#include "strips/input/InputS1M5.h"
#include "strips/input/InputS1M6.h"
#include "strips/input/MicInputStrip.h"
#include "strips/input/StereoInputStrip.h"
#include "strips/mixer/LoopbackS1M1.h"
#include "strips/mixer/LoopbackS1M2.h"
#include "strips/mixer/MixerS1M2.h"
#include "strips/mixer/MixerS1M3.h"
#include "strips/mixer/MixerS1M4.h"
#include "strips/origin/OutputS1M1.h"
#include "strips/origin/OutputS1M4.h"

#include <array>

using namespace R75FrameKit;
using namespace ReportRows;

// A loopback source that also receives a level, and the meter it goes to.
struct Forward
{
    // Null marks an unused slot. Otherwise it is compared character for character with a loopback
    // strip's audioSource(), so the labels in the table must match the strips' own spelling,
    // spaces and slashes included, or the meter stays still.
    const char* source;
    Side side;
};

// Each handler takes the window, its own table row and the raw value, so one function can serve
// several addresses and read the differences from the row. Strips are looked up afresh on every
// frame and tested for null before use.
struct MainWindow_R75ChannelFrames
{
    // Declared ahead because Handler takes a Row and Row in turn stores a Handler.
    struct Row;
    using Handler = void (*)(MainWindow_R75& w, const Row& row, qint32 value);
    struct Row
    {
        quint16 address;
        Handler handler;
        // The meaning depends on the handler: an input index for the 0x2000 rows, a mixer index
        // for playbackLevel, a send number for effectSend and an output index for the 0x6000 rows.
        // An index from one set must not be paired with a handler of another. Handlers such as
        // busLevel and ducking do not read it.
        int channel;
        // Left or Right where a stereo pair reports over two addresses; Both where one value
        // covers the channel or the handler does not look at the side.
        Side side;
        // Two slots because a microphone level has two destinations: IN 1 drives both meters of
        // the "IN 1" source and the left meter of "IN 1+2". The other rows fill one slot or
        // neither.
        Forward forward[2];
        // Not consulted while a frame is handled: each handler converts the raw number itself. A
        // changed conversion therefore has to be made in the handler as well as here.
        ReportRows::Value value;
    };

    static bool livePro(const MainWindow_R75& w) { return w.mCurrentPage == MainWindow_R75::PageLive || w.mCurrentPage == MainWindow_R75::PageProf; }

    // A level to every loopback strip of the Live or Pro page whose source is the label.
    static void forward(MainWindow_R75& w, const Forward& f, qint32 value)
    {
        // Most rows leave one or both slots empty, and the handlers pass them on unchecked, so the
        // empty slot is sorted out here.
        if (!f.source)
            return;
        // Wraps the literal without copying it, which is fine because the table's string literals
        // live as long as the program.
        const QLatin1String label(f.source);
        // Generic because the two pages use different loopback classes. More than one strip may
        // have the same source selected, so the loop does not stop at the first match, and a strip
        // that does not exist is passed over.
        auto send = [&](auto* strip) {
            if (strip && strip->audioSource() == label)
                showLevel(*strip, f.side, value);
        };
        // Only the strips of the page being shown are fed; on the remaining pages the level is
        // dropped here.
        if (w.mCurrentPage == MainWindow_R75::PageLive)
            for (LoopbackS1M1* strip : w.mLive.loopbacks)
                send(strip);
        else if (w.mCurrentPage == MainWindow_R75::PageProf)
            for (LoopbackS1M2* strip : w.mProf.loopbacks)
                send(strip);
    }

    // Callers need not know how many slots a row fills. For 0x2201 this sends the value to both
    // meters of "IN 2" and then to the right meter of "IN 1+2".
    static void forwardAll(MainWindow_R75& w, const Row& row, qint32 value)
    {
        forward(w, row.forward[0], value);
        forward(w, row.forward[1], value);
    }

    // Calls apply on at most one strip, the shown page's strip for a mixer index. The strips have
    // different classes, so apply must be a generic callable that compiles for each of them.
    template <class Apply>
    static void mixer(MainWindow_R75& w, int channel, Apply apply)
    {
        if (w.mCurrentPage == MainWindow_R75::PageLive) {
            // The Live page keeps its IN 1/2 strip in a member of its own. If that is null, the
            // condition fails and the lookup goes on to mixers[channel], so the index must be
            // valid for that array too.
            if (channel == MainWindow_R75::MxIN12 && w.mLive.mixerIN12)
                apply(*w.mLive.mixerIN12);
            else if (MixerS1M2* strip = w.mLive.mixers[channel])
                apply(*strip);
        } else if (w.mCurrentPage == MainWindow_R75::PageProf) {
            // The Pro page has no special case: its IN 1/2 strip is looked up in the same array as
            // the others.
            if (MixerS1M4* strip = w.mProf.mixers[channel])
                apply(*strip);
        }
    }

    static void mixerLevel(MainWindow_R75& w, int channel, Side side, qint32 value)
    {
        // The auto parameter lets the same lambda accept every strip class that mixer() may hand
        // over.
        mixer(w, channel, [&](auto& strip) { showLevel(strip, side, value); });
    }

    // The current page is used as an array index by the three lookups below, so a value outside 0
    // to Pages - 1 has to be caught first.
    static bool shown(const MainWindow_R75& w) { return w.mCurrentPage >= 0 && w.mCurrentPage < MainWindow_R75::Pages; }
    static MicInputStrip* mic(MainWindow_R75& w, int channel)
    {
        // Null means either that no valid page is current or that the page has no such strip;
        // callers treat both alike and skip the update.
        return shown(w) ? w.mMicInputs[w.mCurrentPage][channel] : nullptr;
    }
    static StereoInputStrip* stereo(MainWindow_R75& w, int channel)
    {
        // The stereo arrays begin at AUX, so ChAUX maps to index 0. Passing a microphone channel
        // would give a negative index; only the stereo rows may use this lookup.
        return shown(w) ? w.mStereoInputs[w.mCurrentPage][channel - MainWindow_R75::ChAUX] : nullptr;
    }
    static OutputS1M1* output(MainWindow_R75& w, int channel)
    {
        return shown(w) ? w.mOutputs[w.mCurrentPage][channel] : nullptr;
    }

    // ------------------------------------------------------------ block 0x2000

    static void micLevel(MainWindow_R75& w, const Row& row, qint32 value)
    {
        // Frames are counted on the IN 1 level alone, so a pair of microphone levels, 0x2101 and
        // 0x2201, counts once. The ducking widget shows IN 1 on its left meter and IN 2 on its
        // right, whichever page is current.
        if (row.channel == MainWindow_R75::ChIN1) {
            w.countFrame();
            w.mWidgetDucking.setMeterLevelLeft(value);
        } else {
            w.mWidgetDucking.setMeterLevelRight(value);
        }
        // Both dialogs are passed together with the address and without the channel, so the
        // address is what tells the two inputs apart.
        EqualizerReports::inputsR75(w.mEqualizerIN1, w.mEqualizerIN2, row.address, value);
        if (MicInputStrip* strip = mic(w, row.channel))
            strip->setMeterLevel(value);
        forwardAll(w, row, value);
    }

    static void micSelect(MainWindow_R75& w, const Row&, qint32 value)
    {
        // Only IN 1 has a microphone selection row (0x2102), which is why the row parameter is
        // unused and the code goes straight to the two pages' in1 strips.
        const QString name = micName(value);
        if (w.mCurrentPage == MainWindow_R75::PageLive && w.mLive.in1)
            w.mLive.in1->setMic(name);
        else if (w.mCurrentPage == MainWindow_R75::PageProf && w.mProf.in1)
            w.mProf.in1->setMic(name);
    }

    static void micPhantom(MainWindow_R75& w, const Row& row, qint32 value)
    {
        if (MicInputStrip* strip = mic(w, row.channel))
            strip->set48V(value != 0);
    }

    static void micGain(MainWindow_R75& w, const Row& row, qint32 value)
    {
        // The number is passed on unscaled, unlike the stereo inputs' gain, which goes through
        // gainDb first.
        if (MicInputStrip* strip = mic(w, row.channel))
            strip->setGain(float(value));
    }

    static void micMute(MainWindow_R75& w, const Row& row, qint32 value)
    {
        if (MicInputStrip* strip = mic(w, row.channel))
            strip->setMute(value != 0);
    }

    static void inputAvailable(MainWindow_R75& w, const Row& row, qint32 value)
    {
        // Availability is written to all three pages, not only the shown one, so that a page
        // opened later already has the right overlay. Zero means unavailable and shows the
        // overlay; any other value hides it.
        for (int page : {int(MainWindow_R75::PageMble), int(MainWindow_R75::PageLive), int(MainWindow_R75::PageProf)}) {
            // Relies on the two microphone channels being numbered before AUX: up to ChIN2 the
            // microphone array is used, and from ChAUX on the stereo array with the offset taken
            // off.
            if (row.channel <= MainWindow_R75::ChIN2) {
                if (MicInputStrip* strip = w.mMicInputs[page][row.channel])
                    strip->setOverlayVisible(value == 0);
            } else if (StereoInputStrip* strip = w.mStereoInputs[page][row.channel - MainWindow_R75::ChAUX]) {
                strip->setOverlayVisible(value == 0);
            }
        }
    }

    static void inputAnti(MainWindow_R75& w, const Row& row, qint32 value)
    {
        const bool on = value != 0;
        // Only the Pro page's strips take this switch. They are set without asking which page is
        // current, so the state is already right when the Pro page is opened.
        switch (row.channel) {
        case MainWindow_R75::ChIN1:
            if (w.mProf.in1)
                w.mProf.in1->setAnti(on);
            break;
        case MainWindow_R75::ChIN2:
            if (w.mProf.in2)
                w.mProf.in2->setAnti(on);
            break;
        default:
            // AUX, BT and OTG IN all land here and are told apart by their distance from ChAUX. A
            // new row with any other channel would index outside the stereo strips.
            if (InputS1M6* strip = w.mProf.stereo[row.channel - MainWindow_R75::ChAUX])
                strip->setAnti(on);
            break;
        }
    }

    static void micBalance(MainWindow_R75& w, const Row& row, qint32 value)
    {
        // Balance goes to the Live page's strips only, again whether or not that page is shown.
        // The value is used as it arrives.
        if (row.channel == MainWindow_R75::ChIN1 && w.mLive.in1)
            w.mLive.in1->setBalance(float(value));
        else if (row.channel == MainWindow_R75::ChIN2 && w.mLive.in2)
            w.mLive.in2->setBalance(float(value));
    }

    static void stereoLevel(MainWindow_R75& w, const Row& row, qint32 value)
    {
        // Leaves before any strip is touched, because only these two pages take stereo input
        // levels from this table.
        if (!livePro(w))
            return;
        // The two sides come in separate frames, for example 0x2301 for AUX left and 0x2401 for
        // AUX right, so each call moves a single meter and leaves the other as it was.
        if (StereoInputStrip* strip = stereo(w, row.channel)) {
            if (row.side == Left)
                strip->setMeterLeft(value);
            else
                strip->setMeterRight(value);
        }
        // The stereo inputs' mixer strips follow the input rows' order.
        mixerLevel(w, MainWindow_R75::MxAUX + (row.channel - MainWindow_R75::ChAUX), row.side, value);
        forwardAll(w, row, value);
    }

    static void stereoGain(MainWindow_R75& w, const Row& row, qint32 value)
    {
        // The flag passed to gainDb is true for AUX alone, so BT and OTG IN are converted by the
        // other rule. Treating the three alike would show a wrong gain.
        if (StereoInputStrip* strip = stereo(w, row.channel))
            strip->setGain(gainDb(row.channel == MainWindow_R75::ChAUX, value));
    }

    static void stereoMute(MainWindow_R75& w, const Row& row, qint32 value)
    {
        if (StereoInputStrip* strip = stereo(w, row.channel))
            strip->setMute(value != 0);
    }

    // ------------------------------------------------------------ block 0x3000

    static void busLevel(MainWindow_R75& w, const Row& row, qint32 value) { forwardAll(w, row, value); }

    static void playbackLevel(MainWindow_R75& w, const Row& row, qint32 value)
    {
        // For these rows the channel is already a mixer index (MxPB12 and so on), so it is used
        // without the offset that the stereo inputs need.
        mixerLevel(w, row.channel, row.side, value);
        forwardAll(w, row, value);
    }

    // ------------------------------------------------------------ block 0x4000

    static void ducking(MainWindow_R75& w, const Row&, qint32 value)
    {
        w.mWidgetDucking.setDuckingSwitch(value != 0, false, true);
        // The window's buttons are set along with the widget's switch so that both show the same
        // state after a report.
        w.setDuckingButtons(value != 0);
    }

    static void effectSend(MainWindow_R75& w, const Row& row, qint32 value)
    {
        // The sends are written to the Live page's panel even while another page is shown; only a
        // panel that does not exist stops them.
        R75_PrivateWidget3* panel = w.mLive.effect;
        if (!panel)
            return;
        // The channel is the send's number from the table: 0x4401 carries 0 for input 1, and
        // 0x4404 carries 3 for Bluetooth. The default branch is reached by 0x4405 with 4.
        switch (row.channel) {
        case 0:
            panel->setInput1Level(value);
            break;
        case 1:
            panel->setInput2Level(value);
            break;
        case 2:
            panel->setAuxLevel(value);
            break;
        case 3:
            panel->setBluetoothLevel(value);
            break;
        default:
            panel->setOtgLevel(value);
            break;
        }
    }

    // The Live page's panel, when the Live page is shown.
    static R75_PrivateWidget3* livePanel(MainWindow_R75& w)
    {
        // Returning null for the other pages lets callers cover "not shown" and "not created" with
        // one test. The sends, the mute and the compressor bypass this and use the panel directly.
        return w.mCurrentPage == MainWindow_R75::PageLive ? w.mLive.effect : nullptr;
    }

    // The noise reduction's and the reverb's addresses, as their descriptions list them.
    static void effectParameter(MainWindow_R75& w, const Row& row, qint32 value)
    {
        if (R75_PrivateWidget3* panel = livePanel(w))
            panel->reportEffectFrame(row.address, value);
    }

    static void effectMute(MainWindow_R75& w, const Row&, qint32 value)
    {
        // No page test here: the mute is a lasting state, and a frame dropped while another page
        // is shown would leave the button wrong on return.
        if (w.mLive.effect)
            w.mLive.effect->setMuteFx(value != 0);
    }

    static void effectLevel(MainWindow_R75& w, const Row& row, qint32 value)
    {
        R75_PrivateWidget3* panel = livePanel(w);
        if (!panel)
            return;
        // The left frame moves the panel's left meter and ends here. The mixer strip and the "FX"
        // loopback source are driven by the right frame, 0x440E, alone, with its one value on both
        // meters; without this return each would be set twice per pair.
        if (row.side == Left) {
            panel->setMeterLevelLeft(value);
            return;
        }
        panel->setMeterLevelRight(value);
        mixerLevel(w, MainWindow_R75::MxFX, Both, value);
        forwardAll(w, row, value);
    }

    static void compressor(MainWindow_R75& w, const Row& row, qint32 value)
    {
        // The dialog gets every 0x46xx row first, by address. The panel below repeats only the
        // bypass and the threshold, so a new compressor row needs no change here unless the panel
        // is to show it too.
        EffectReports::compressorR75(w.mCompressor, row.address, value);
        R75_PrivateWidget3* panel = w.mLive.effect;
        if (!panel)
            return;
        switch (row.address) {
        case 0x4601:
            panel->setCompressorBypass(value != 0, false);
            break;
        case 0x4602:
            panel->setCompressorThreshold(float(value), false);
            break;
        // 0x4606: the make-up gain comes from the dialog, which takes it only while Auto is off.
        default:
            break;
        }
    }

    // ------------------------------------------------------------ block 0x6000

    static void outputLevel(MainWindow_R75& w, const Row& row, qint32 value)
    {
        // Only the headphone output has an equalizer dialog. It is fed before the strip lookup, so
        // its meter moves even when the current page has no headphone strip.
        if (row.channel == MainWindow_R75::OutHP)
            EqualizerReports::outputR75(w.mEqualizerHP, row.address, value);
        if (OutputS1M1* strip = output(w, row.channel))
            showLevel(*strip, row.side, value);
    }

    static void outputGain(MainWindow_R75& w, const Row& row, qint32 value)
    {
        // The same flag chooses the conversion and decides whether the equalizer dialog is
        // updated. Converting once keeps the strip and the dialog on the same dB value.
        const bool hp = row.channel == MainWindow_R75::OutHP;
        const float dB = gainDb(hp, value);
        if (OutputS1M1* strip = output(w, row.channel))
            strip->setGain(dB);
        if (hp)
            w.mEqualizerHP.setGainOutputLeft(dB);
    }

    static void outputMute(MainWindow_R75& w, const Row& row, qint32 value)
    {
        if (OutputS1M1* strip = output(w, row.channel))
            strip->setMute(value != 0);
    }

    static void outputAvailable(MainWindow_R75& w, const Row& row, qint32 value)
    {
        // As with the inputs, every page is brought up to date. Both 0x2706 and 0x6206 set the OTG
        // IN overlay, so whichever frame arrives last decides it.
        for (int page : {int(MainWindow_R75::PageMble), int(MainWindow_R75::PageLive), int(MainWindow_R75::PageProf)}) {
            if (OutputS1M1* strip = w.mOutputs[page][row.channel])
                strip->setOverlayVisible(value == 0);
            // The OTG port carries the OTG input as well.
            if (row.channel == MainWindow_R75::OutOTGOUT)
                if (StereoInputStrip* strip = w.mStereoInputs[page][MainWindow_R75::ChOTGIN - MainWindow_R75::ChAUX])
                    strip->setOverlayVisible(value == 0);
        }
    }

    // ------------------------------------------------------------ equalizer groups 11

    static void inputEqLevel(MainWindow_R75& w, const Row& row, qint32 value)
    {
        EqualizerReports::inputsR75(w.mEqualizerIN1, w.mEqualizerIN2, row.address, value);
        // The two microphones share one mixer strip, so the row's side places them: 0x9B0B (IN 1)
        // moves the left meter and 0x9B0C (IN 2) the right.
        mixerLevel(w, MainWindow_R75::MxIN12, row.side, value);
    }

    static void inputEqSwitch(MainWindow_R75& w, const Row& row, qint32 value)
    {
        EqualizerReports::inputsR75(w.mEqualizerIN1, w.mEqualizerIN2, row.address, value);
        // The switch is a state rather than a passing level, so the strips of all three pages take
        // it, while the level above reaches only the shown page's mixer.
        for (int page : {int(MainWindow_R75::PageMble), int(MainWindow_R75::PageLive), int(MainWindow_R75::PageProf)})
            if (MicInputStrip* strip = w.mMicInputs[page][row.channel])
                strip->setEq(value != 0);
    }

    static void outputEqLevel(MainWindow_R75& w, const Row& row, qint32 value)
    {
        EqualizerReports::outputR75(w.mEqualizerHP, row.address, value);
        // Among the strips, only the Pro page's headphone output has equalizer meters. It is
        // reached through its own pointer because the shared output lookup returns the more
        // general class.
        if (OutputS1M4* strip = w.mProf.outputHp) {
            if (row.side == Left)
                strip->setEqMeterLevelLeft(value);
            else
                strip->setEqMeterLevelRight(value);
        }
    }

    static void outputEqSwitch(MainWindow_R75& w, const Row& row, qint32 value)
    {
        EqualizerReports::outputR75(w.mEqualizerHP, row.address, value);
        if (w.mProf.outputHp)
            w.mProf.outputHp->setEq(value != 0);
    }

    // The number of rows listed in rows(); a row too many does not compile, a row too few
    // is caught by the check behind the table.
    static constexpr size_t RowCount = 98;
    static const std::array<Row, RowCount>& rows();
    // Returns null for an address that has no row, which is how the caller learns that another
    // table may have to take the frame.
    static const Row* find(quint16 address);
};

namespace {

using F = MainWindow_R75ChannelFrames;
using W = MainWindow_R75;
// The side is only a filler: forward() returns on the null source before reading it.
constexpr Forward none{nullptr, Left};

} // namespace

// Rows must stay in ascending address order. To add one, insert it at its place and raise
// RowCount; the present 98 are 33 for inputs, 20 for buses and playbacks, 28 for effects, 10 for
// outputs and 7 for the equalizers.
const std::array<MainWindow_R75ChannelFrames::Row, MainWindow_R75ChannelFrames::RowCount>&
MainWindow_R75ChannelFrames::rows()
{
    // Being constexpr lets the checks below run while compiling, and being static keeps the
    // returned reference and the row pointers from find() valid for the whole run.
    static constexpr std::array<Row, RowCount> table{{
        // inputs
        {0x2101, &F::micLevel, W::ChIN1, Both, {{"IN 1", Both}, {"IN 1+2", Left}}, kLevel},
        {0x2102, &F::micSelect, W::ChIN1, Both, {none, none}, choice(kMicCodes)},
        {0x2103, &F::micPhantom, W::ChIN1, Both, {none, none}, kSwitch},
        {0x2104, &F::micGain, W::ChIN1, Both, {none, none}, kNumber},
        {0x2105, &F::micMute, W::ChIN1, Both, {none, none}, kSwitch},
        {0x2106, &F::inputAvailable, W::ChIN1, Both, {none, none}, kState},
        {0x210A, &F::inputAnti, W::ChIN1, Both, {none, none}, kSwitch},
        {0x210B, &F::micBalance, W::ChIN1, Both, {none, none}, kNumber},
        {0x2201, &F::micLevel, W::ChIN2, Both, {{"IN 2", Both}, {"IN 1+2", Right}}, kLevel},
        {0x2203, &F::micPhantom, W::ChIN2, Both, {none, none}, kSwitch},
        {0x2204, &F::micGain, W::ChIN2, Both, {none, none}, kNumber},
        {0x2205, &F::micMute, W::ChIN2, Both, {none, none}, kSwitch},
        {0x2206, &F::inputAvailable, W::ChIN2, Both, {none, none}, kState},
        {0x220A, &F::inputAnti, W::ChIN2, Both, {none, none}, kSwitch},
        {0x220B, &F::micBalance, W::ChIN2, Both, {none, none}, kNumber},
        {0x2301, &F::stereoLevel, W::ChAUX, Left, {{"AUX", Left}, none}, kLevel},
        {0x2304, &F::stereoGain, W::ChAUX, Both, {none, none}, kNumber},
        {0x2305, &F::stereoMute, W::ChAUX, Both, {none, none}, kSwitch},
        {0x2306, &F::inputAvailable, W::ChAUX, Both, {none, none}, kState},
        {0x230A, &F::inputAnti, W::ChAUX, Both, {none, none}, kSwitch},
        {0x2401, &F::stereoLevel, W::ChAUX, Right, {{"AUX", Right}, none}, kLevel},
        {0x2501, &F::stereoLevel, W::ChBT, Left, {{"BT", Left}, none}, kLevel},
        {0x2504, &F::stereoGain, W::ChBT, Both, {none, none}, kNumber},
        {0x2505, &F::stereoMute, W::ChBT, Both, {none, none}, kSwitch},
        {0x2506, &F::inputAvailable, W::ChBT, Both, {none, none}, kState},
        {0x250A, &F::inputAnti, W::ChBT, Both, {none, none}, kSwitch},
        {0x2601, &F::stereoLevel, W::ChBT, Right, {{"BT", Right}, none}, kLevel},
        {0x2701, &F::stereoLevel, W::ChOTGIN, Left, {{"OTG IN", Left}, none}, kLevel},
        {0x2704, &F::stereoGain, W::ChOTGIN, Both, {none, none}, kNumber},
        {0x2705, &F::stereoMute, W::ChOTGIN, Both, {none, none}, kSwitch},
        {0x2706, &F::inputAvailable, W::ChOTGIN, Both, {none, none}, kState},
        {0x270A, &F::inputAnti, W::ChOTGIN, Both, {none, none}, kSwitch},
        {0x2801, &F::stereoLevel, W::ChOTGIN, Right, {{"OTG IN", Right}, none}, kLevel},
        // mix buses and playbacks
        {0x3115, &F::busLevel, 0, Left, {{"Mix A", Left}, none}, kLevel},
        {0x3215, &F::busLevel, 0, Right, {{"Mix A", Right}, none}, kLevel},
        {0x3315, &F::busLevel, 1, Left, {{"Mix B", Left}, none}, kLevel},
        {0x3415, &F::busLevel, 1, Right, {{"Mix B", Right}, none}, kLevel},
        {0x3515, &F::busLevel, 2, Left, {{"Mix C", Left}, none}, kLevel},
        {0x3615, &F::busLevel, 2, Right, {{"Mix C", Right}, none}, kLevel},
        {0x3715, &F::busLevel, 3, Left, {{"Mix D", Left}, none}, kLevel},
        {0x3815, &F::busLevel, 3, Right, {{"Mix D", Right}, none}, kLevel},
        {0x3901, &F::playbackLevel, W::MxPB12, Left, {{"Playback 1/2", Left}, none}, kLevel},
        {0x3902, &F::playbackLevel, W::MxPB12, Right, {{"Playback 1/2", Right}, none}, kLevel},
        {0x3903, &F::playbackLevel, W::MxPB34, Left, {{"Playback 3/4", Left}, none}, kLevel},
        {0x3904, &F::playbackLevel, W::MxPB34, Right, {{"Playback 3/4", Right}, none}, kLevel},
        {0x3905, &F::playbackLevel, W::MxPB56, Left, {{"Playback 5/6", Left}, none}, kLevel},
        {0x3906, &F::playbackLevel, W::MxPB56, Right, {{"Playback 5/6", Right}, none}, kLevel},
        {0x3907, &F::playbackLevel, W::MxPB78, Left, {{"Playback 7/8", Left}, none}, kLevel},
        {0x3908, &F::playbackLevel, W::MxPB78, Right, {{"Playback 7/8", Right}, none}, kLevel},
        {0x3911, &F::playbackLevel, W::MxPB910, Left, {{"Playback 9/10", Left}, none}, kLevel},
        {0x3912, &F::playbackLevel, W::MxPB910, Right, {{"Playback 9/10", Right}, none}, kLevel},
        {0x3B15, &F::busLevel, 4, Left, {{"Mix E", Left}, none}, kLevel},
        {0x3C15, &F::busLevel, 4, Right, {{"Mix E", Right}, none}, kLevel},
        // effects
        {0x4307, &F::ducking, 0, Both, {none, none}, kSwitch},
        {0x4401, &F::effectSend, 0, Both, {none, none}, kNumber},
        {0x4402, &F::effectSend, 1, Both, {none, none}, kNumber},
        {0x4403, &F::effectSend, 2, Both, {none, none}, kNumber},
        {0x4404, &F::effectSend, 3, Both, {none, none}, kNumber},
        {0x4405, &F::effectSend, 4, Both, {none, none}, kNumber},
        {0x4406, &F::effectParameter, 0, Both, {none, none}, kNumber},
        {0x4407, &F::effectParameter, 0, Both, {none, none}, choice(kNoiseReductionCodes)},
        {0x4408, &F::effectParameter, 0, Both, {none, none}, kNumber},
        {0x4409, &F::effectParameter, 0, Both, {none, none}, kNumber},
        {0x440A, &F::effectParameter, 0, Both, {none, none}, kNumber},
        {0x440B, &F::effectParameter, 0, Both, {none, none}, choice(kReverbCodes)},
        {0x440C, &F::effectMute, 0, Both, {none, none}, kSwitch},
        {0x440D, &F::effectLevel, 0, Left, {none, none}, kLevel},
        {0x440E, &F::effectLevel, 0, Right, {{"FX", Both}, none}, kLevel},
        {0x440F, &F::effectParameter, 0, Both, {none, none}, kNumber},
        {0x4601, &F::compressor, 0, Both, {none, none}, kSwitch},
        {0x4602, &F::compressor, 0, Both, {none, none}, kNumber},
        {0x4603, &F::compressor, 0, Both, {none, none}, kNumber},
        {0x4604, &F::compressor, 0, Both, {none, none}, kNumber},
        {0x4605, &F::compressor, 0, Both, {none, none}, kNumber},
        {0x4606, &F::compressor, 0, Both, {none, none}, kNumber},
        {0x4607, &F::compressor, 0, Both, {none, none}, kSwitch},
        {0x4608, &F::compressor, 0, Both, {none, none}, kNumber},
        {0x4609, &F::compressor, 0, Both, {none, none}, kLevel},
        {0x460A, &F::compressor, 0, Both, {none, none}, kLevel},
        {0x460C, &F::compressor, 0, Both, {none, none}, kLevel},
        {0x460D, &F::compressor, 0, Both, {none, none}, kLevel},
        // outputs
        {0x6101, &F::outputLevel, W::OutOTGOUT, Left, {none, none}, kLevel},
        {0x6201, &F::outputLevel, W::OutOTGOUT, Right, {none, none}, kLevel},
        {0x6203, &F::outputGain, W::OutOTGOUT, Both, {none, none}, kNumber},
        {0x6204, &F::outputMute, W::OutOTGOUT, Both, {none, none}, kSwitch},
        {0x6206, &F::outputAvailable, W::OutOTGOUT, Both, {none, none}, kState},
        {0x6301, &F::outputLevel, W::OutHP, Left, {none, none}, kLevel},
        {0x6401, &F::outputLevel, W::OutHP, Right, {none, none}, kLevel},
        {0x6403, &F::outputGain, W::OutHP, Both, {none, none}, kNumber},
        {0x6404, &F::outputMute, W::OutHP, Both, {none, none}, kSwitch},
        {0x6406, &F::outputAvailable, W::OutHP, Both, {none, none}, kState},
        // equalizer meters and switches
        {0x9B0B, &F::inputEqLevel, W::ChIN1, Left, {none, none}, kLevel},
        {0x9B0C, &F::inputEqLevel, W::ChIN2, Right, {none, none}, kLevel},
        {0x9B0F, &F::inputEqSwitch, W::ChIN1, Both, {none, none}, kSwitch},
        {0x9B10, &F::inputEqSwitch, W::ChIN2, Both, {none, none}, kSwitch},
        {0xAB0B, &F::outputEqLevel, W::OutHP, Left, {none, none}, kLevel},
        {0xAB0C, &F::outputEqLevel, W::OutHP, Right, {none, none}, kLevel},
        {0xAB0F, &F::outputEqSwitch, W::OutHP, Both, {none, none}, kSwitch},
    }};
    // A row too many does not compile; a row too few leaves one empty (address 0).
    static_assert(R75FrameKit::firstRowOutOfOrder(table) == RowCount,
                  "channel frame rows: addresses ascend, each listed once");
    static_assert(R75FrameKit::rowsListed(table) == RowCount,
                  "channel frame rows: RowCount is the number of rows listed");
    return table;
}

const MainWindow_R75ChannelFrames::Row* MainWindow_R75ChannelFrames::find(quint16 address)
{
    // Built once, on the first lookup, and reused for every later frame.
    static const RowIndex index(rows());
    return index.find(address);
}

// The equalizers' own rows (bands, the input equalizers' output gains, the headphone
// equalizer's input gain): the reports the channel rows above leave to the equalizers.
struct MainWindow_R75EqualizerFrames
{
    using Handler = void (*)(MainWindow_R75& w, quint16 address, qint32 value);
    // Simpler than a channel row: the handlers only pass the address on to the equalizer dialogs,
    // so no channel, side or forward is needed.
    struct Row
    {
        quint16 address;
        Handler handler;
        ReportRows::Value value;
    };

    static void inputs(MainWindow_R75& w, quint16 address, qint32 value)
    {
        EqualizerReports::inputsR75(w.mEqualizerIN1, w.mEqualizerIN2, address, value);
    }
    static void output(MainWindow_R75& w, quint16 address, qint32 value)
    {
        EqualizerReports::outputR75(w.mEqualizerHP, address, value);
    }

    // 100 input band rows (10 bands of 10 parameters), 2 output gains, 50 headphone band rows and
    // 1 input gain make 153. Must be kept in step with the loops in equalizerRows().
    static constexpr std::size_t RowCount = 10 * 10 + 2 + 10 * 5 + 1;
    static const std::array<Row, RowCount>& rows();
    static const Row* find(quint16 address);
};

namespace {

using E = MainWindow_R75EqualizerFrames;

// Bands 1 to 10 of both input equalizers (parameters 1 to 5 IN 1, 6 to 10 IN 2), their
// output gains, bands 1 to 10 of the headphone equalizer (parameters 1 to 5) and its input
// gain.
constexpr std::array<E::Row, E::RowCount> equalizerRows()
{
    // The braces zero every row, so a slot the loops fail to fill keeps address 0 and is noticed
    // by the check on listed rows.
    std::array<E::Row, E::RowCount> rows{};
    std::size_t i = 0;
    // Band 3, parameter 7 gives 0x9000 | 0x300 | 7 = 0x9307, and (7 - 1) % 5 + 1 = 2, so it is IN
    // 2's second parameter. With the band in the outer loop the addresses come out ascending.
    for (int band = 1; band <= 10; ++band)
        for (int parameter = 1; parameter <= 10; ++parameter)
            rows[i++] = {quint16(0x9000 | (band << 8) | parameter), &E::inputs, bandParameter((parameter - 1) % 5 + 1)};
    // The last band address is 0x9A0A, so the two gains must be added after the loop and before
    // the 0xA000 rows to keep the order.
    rows[i++] = {0x9B12, &E::inputs, kNumber};
    rows[i++] = {0x9B13, &E::inputs, kNumber};
    // Only one equalizer here, so the parameter is used directly: band 10, parameter 5 gives
    // 0xAA05, which still lies below the gain at 0xAB14.
    for (int band = 1; band <= 10; ++band)
        for (int parameter = 1; parameter <= 5; ++parameter)
            rows[i++] = {quint16(0xA000 | (band << 8) | parameter), &E::output, bandParameter(parameter)};
    rows[i++] = {0xAB14, &E::output, kNumber};
    return rows;
}

// Evaluated while compiling, so a loop that wrote past RowCount would be a compile error instead
// of a stray write.
constexpr std::array<E::Row, E::RowCount> kEqualizerRows = equalizerRows();
static_assert(R75FrameKit::firstRowOutOfOrder(kEqualizerRows) == E::RowCount,
              "equalizer frame rows: addresses ascend, each listed once");
static_assert(R75FrameKit::rowsListed(kEqualizerRows) == E::RowCount, "equalizer frame rows: every row has an address");

} // namespace

const std::array<MainWindow_R75EqualizerFrames::Row, MainWindow_R75EqualizerFrames::RowCount>&
MainWindow_R75EqualizerFrames::rows()
{
    return kEqualizerRows;
}

const MainWindow_R75EqualizerFrames::Row* MainWindow_R75EqualizerFrames::find(quint16 address)
{
    // Indexes the namespace-level table, which lives for the whole run, so the row pointers handed
    // out stay valid.
    static const RowIndex index(kEqualizerRows);
    return index.find(address);
}

void MainWindow_R75::handleEqualizerFrame(const DeviceType1::FrameInfo& frame)
{
    // Channel rows go first, and a frame they claim ends here. The equalizer meters and switches,
    // such as 0x9B0B, are channel rows because they also move strips; bands and gains fall through
    // to the table below.
    if (handleChannelFrame(frame))
        return;
    const quint16 address = quint16(frame.address);
    if (const MainWindow_R75EqualizerFrames::Row* row = MainWindow_R75EqualizerFrames::find(address))
        row->handler(*this, address, frame.value);
}

void MainWindow_R75::listChannelAddresses(QList<ReportRows::Address>& list)
{
    // Gathers the addresses of all four tables, independent of the shown page. A new table of rows
    // has to be added here as well as to the frame handling, or its addresses will be missing from
    // the list.
    ReportRows::listRows(list, MainWindow_R75ChannelFrames::rows());
    listMobileAddresses(list);
    listEasyAddresses(list);
    ReportRows::listRows(list, MainWindow_R75EqualizerFrames::rows());
}

bool MainWindow_R75::handleChannelFrame(const DeviceType1::FrameInfo& frame)
{
    // The tables are keyed by 16-bit addresses, so the frame's address is narrowed once and used
    // for the lookup.
    const quint16 address = quint16(frame.address);
    // The Mobile strips are of their own classes: their share comes from their own rows.
    const bool mobile = handleMobileFrame(frame);
    // The lookup result is not acted on until the Easy rows have had the frame too. An address may
    // concern several tables, and returning at the first hit would leave the others' strips out of
    // date.
    const MainWindow_R75ChannelFrames::Row* row = MainWindow_R75ChannelFrames::find(address);
    // The Easy page's strips have rows of their own; the shared targets follow below.
    const bool easy = mCurrentPage == PageTyro && handleEasyChannelFrame(frame);
    // Without a shared row, the frame still counts as handled if the Mobile or Easy rows took it;
    // otherwise false lets handleEqualizerFrame try its own table.
    if (!row)
        return mobile || easy;
    row->handler(*this, *row, frame.value);
    // True means that the address is known, not that something changed on screen: a handler that
    // finds no strip for the current page still ends here.
    return true;
}

void MainWindow_R75::fillFrameTargets()
{
    // Copies the strip pointers as they are now, so this has to run after the Live and Pro strips
    // are created and again if they are replaced. Until then the lookups by page do not find them.
    mMicInputs[PageLive] = {mLive.in1, mLive.in2};
    mMicInputs[PageProf] = {mProf.in1, mProf.in2};
    for (int i = 0; i < 3; ++i) {
        // Live inputs are indexed by channel, hence ChAUX + i, while the Pro page's stereo array
        // already starts at AUX. The cast yields null for an empty entry or another strip class,
        // and the handlers then skip it.
        mStereoInputs[PageLive][i] = qobject_cast<StereoInputStrip*>(mLive.inputs[ChAUX + i]);
        mStereoInputs[PageProf][i] = mProf.stereo[i];
    }
    // The output arrays are copied whole, so both pages must keep them in the order of the output
    // indexes used in the table.
    mOutputs[PageLive] = mLive.outputs;
    mOutputs[PageProf] = mProf.outputs;
}
