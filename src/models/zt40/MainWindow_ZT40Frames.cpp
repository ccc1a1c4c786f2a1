// The ZT40 window's device reports of blocks 0x2000 to 0x8000: one table per block from the
// 16-bit address to a handler and the kind of value it carries; the handlers call the silent
// device-to-interface setters of the window's strips, panels and dialogs.
#include "models/zt40/MainWindow_ZT40.h"

#include "effects/EffectReports.h"
#include "equalizer/EqualizerReports.h"
#include "mainwindow/R75FrameKit.h"
#include "models/zt40/ZT40_PrivateWidget1.h"
#include "models/zt40/ZT40_PrivateWidget3.h"
#include "strips/input/InputS1M3.h"
#include "strips/input/InputS1M7.h"
#include "strips/input/InputS1M8.h"
#include "strips/mixer/LoopbackS1M2.h"
#include "strips/mixer/MixerS1M4.h"
#include "strips/origin/OutputS1M3.h"

#include <array>

using namespace ReportRows;

// A friend of the window, so that its static handlers reach the private strips and dialogs. It
// holds no state of its own, and one common signature lets a row store a plain function pointer.
// Handlers test the page themselves: a value guarded by prof() is dropped on other pages and not
// kept for later, while dialogs, overlays and some strip buttons are updated whatever page is
// shown.
struct MainWindow_ZT40Frames
{
    using W = MainWindow_ZT40;
    using Handler = void (*)(W& w, quint16 address, qint32 v);
    // An aggregate, so that whole tables can be built at compile time. The handler receives the
    // address again, which lets one function serve many rows; the value kind is checked before the
    // handler runs.
    struct Row
    {
        quint16 address;
        Handler handler;
        ReportRows::Value value;
    };

    // True while the Pro audio page is the current one.
    static bool prof(const W& w) { return w.mCurrentPage == W::PageProf; }
    // Bits 8 to 11: 0x2204 gives 2, and 0x5A03 gives 10.
    static int group(quint16 address) { return (address >> 8) & 0xF; }
    // The low byte: 0x5B10 gives 0x10.
    static int parameter(quint16 address) { return address & 0xFF; }

    // ------------------------------------------------------------ block 0x2000

    // IN 1 (group 1) or IN 2 (group 2).
    template <class Apply>
    static void mic(W& w, quint16 address, Apply apply)
    {
        // Every group other than 1 falls to IN 2, so only rows of groups 1 and 2 may lead here.
        // The strips have different static types; callers therefore pass a generic lambda, which
        // is compiled once for each. Both strips must exist before the first frame arrives.
        if (group(address) == 0x1)
            apply(*w.mInputIN1);
        else
            apply(*w.mInputIN2);
    }
    static void micLevel(W& w, quint16 address, qint32 v)
    {
        // Only IN 1's level reports are counted, and they are counted on every page, since the
        // count comes before the page test.
        const bool first = group(address) == 0x1;
        if (first)
            w.countFrame();
        if (prof(w)) {
            if (first)
                w.mInputIN1->setMeterLevel(v);
            else
                w.mInputIN2->setMeterLevel(v);
            // A single microphone is mono and feeds both sides of a loopback. In the pair "IN
            // 1+2", IN 1 is the left side and IN 2 the right: a report at 0x2204 reaches "IN 2"
            // loopbacks on both sides and "IN 1+2" loopbacks on the right only.
            w.feedLoopbacks(first ? QStringLiteral("IN 1") : QStringLiteral("IN 2"), v, true, true);
            w.feedLoopbacks(QStringLiteral("IN 1+2"), v, first, !first);
        }
        // The ducking window and the equalizer dialogs are not part of the page, so their meters
        // follow the level on any page. Each input equalizer uses its left meter alone.
        if (first)
            w.mWidgetDucking.setMeterLevelLeft(v);
        else
            w.mWidgetDucking.setMeterLevelRight(v);
        (first ? w.mEqualizerIN1 : w.mEqualizerIN2).setMeterInputLeft(v);
    }
    // Like the phantom, instrument and gain reports below, this one changes the strip only while
    // the Pro audio page is shown.
    static void micMute(W& w, quint16 address, qint32 v)
    {
        if (prof(w))
            mic(w, address, [v](auto& strip) { strip.setMute(v != 0); });
    }
    static void micPhantom(W& w, quint16 address, qint32 v)
    {
        if (prof(w))
            mic(w, address, [v](auto& strip) { strip.set48V(v != 0); });
    }
    static void micInst(W& w, quint16 address, qint32 v)
    {
        if (prof(w))
            mic(w, address, [v](auto& strip) { strip.setInst(v != 0); });
    }
    static void micGain(W& w, quint16 address, qint32 v)
    {
        if (prof(w))
            mic(w, address, [v](auto& strip) { strip.setGain(float(v)); });
    }
    // Inverted: the value 0, not available, puts the overlay on the strip, and anything else
    // removes it. There is no page test, so the overlay is right when the user comes back to the
    // page.
    static void micAvailable(W& w, quint16 address, qint32 v)
    {
        mic(w, address, [v](auto& strip) { strip.setOverlayVisible(v == 0); });
    }
    static void micAnti(W& w, quint16 address, qint32 v)
    {
        mic(w, address, [v](auto& strip) { strip.setAnti(v != 0); });
    }
    // The row's choice lists the codes 1 and 2, and other values are refused before the handler
    // runs, so the second branch stands for 1.
    static void micSelect(W& w, quint16, qint32 v)
    {
        if (prof(w))
            w.mInputIN2->setMic(v == 2 ? QStringLiteral("MicHP") : QStringLiteral("XLR"));
    }
    static void otgMute(W& w, quint16, qint32 v)
    {
        if (prof(w))
            w.mInputOTGIN->setMute(v != 0);
    }
    // The two sides of OTG IN arrive in separate groups, left at 0x2304 and right at 0x2404. Each
    // updates its own side of the strip, of mixer strip 1 and of the loopbacks fed by "OTG IN".
    static void otgLevelLeft(W& w, quint16, qint32 v)
    {
        if (!prof(w))
            return;
        w.mInputOTGIN->setMeterLeft(v);
        w.mMixers.at(1)->setMeterLevelLeft(v);
        w.feedLoopbacks(QStringLiteral("OTG IN"), v, true, false);
    }
    static void otgGain(W& w, quint16, qint32 v)
    {
        if (prof(w))
            w.mInputOTGIN->setGain(float(v));
    }
    static void otgAvailable(W& w, quint16, qint32 v) { w.mInputOTGIN->setOverlayVisible(v == 0); }
    static void otgLevelRight(W& w, quint16, qint32 v)
    {
        if (!prof(w))
            return;
        w.mInputOTGIN->setMeterRight(v);
        w.mMixers.at(1)->setMeterLevelRight(v);
        w.feedLoopbacks(QStringLiteral("OTG IN"), v, false, true);
    }

    // ------------------------------------------------------------ block 0x3000

    static void hpLevelLeft(W& w, quint16, qint32 v)
    {
        // The strip's meter needs the page; the equalizer dialog's input meter is fed regardless.
        if (prof(w))
            w.mOutputHP->setLevelOriginLeft(v);
        w.mEqualizerHP.setMeterInputLeft(v);
    }
    // The headphone gain is the output gain in the equalizer dialog. That dialog's input gain has
    // its own address, 0x6B11, handled by hpEqGain.
    static void hpGain(W& w, quint16, qint32 v)
    {
        if (prof(w))
            w.mOutputHP->setGain(float(v));
        w.mEqualizerHP.setGainOutputLeft(float(v));
    }
    static void hpMute(W& w, quint16, qint32 v)
    {
        if (prof(w))
            w.mOutputHP->setMute(v != 0);
    }
    // As with the inputs, 0 shows the overlay, on whichever page.
    static void hpAvailable(W& w, quint16, qint32 v) { w.mOutputHP->setOverlayVisible(v == 0); }
    static void hpLevelRight(W& w, quint16, qint32 v)
    {
        if (prof(w))
            w.mOutputHP->setLevelOriginRight(v);
        w.mEqualizerHP.setMeterInputRight(v);
    }
    static void otgOutLevelLeft(W& w, quint16, qint32 v)
    {
        if (prof(w))
            w.mOutputOTGOUT->setMeterLevelLeft(v);
    }
    static void otgOutGain(W& w, quint16, qint32 v)
    {
        if (prof(w))
            w.mOutputOTGOUT->setGain(float(v));
    }
    static void otgOutMute(W& w, quint16, qint32 v)
    {
        if (prof(w))
            w.mOutputOTGOUT->setMute(v != 0);
    }
    // The OTG port carries the OTG input as well.
    static void otgPortAvailable(W& w, quint16, qint32 v)
    {
        // otgAvailable sets the same overlay from 0x2308, so the later of the two reports decides
        // what the input shows.
        w.mInputOTGIN->setOverlayVisible(v == 0);
        w.mOutputOTGOUT->setOverlayVisible(v == 0);
    }
    static void otgOutLevelRight(W& w, quint16, qint32 v)
    {
        if (prof(w))
            w.mOutputOTGOUT->setMeterLevelRight(v);
    }

    // ------------------------------------------------------------ block 0x4000

    // A bus or playback level: the mixer strip of the playback (none for a bus) and every
    // loopback whose source it is, on the Prof page.
    struct Level
    {
        // One side of one source: a stereo source takes two entries, with right telling them
        // apart.
        quint16 address;
        const char* source;
        int mixer; // index into the mixer strips, -1 for none
        bool right;
    };
    // The buses use one group per side with parameter 0x11, whereas the playbacks share group 9
    // and differ by parameter. An address must also have a row in kInputOutputRows to get here.
    // The highest mixer index is 6, so the window needs at least seven mixer strips.
    static constexpr std::array<Level, 16> levels{{{0x4111, "Mix A", -1, false},
                                                   {0x4211, "Mix A", -1, true},
                                                   {0x4311, "Mix B", -1, false},
                                                   {0x4411, "Mix B", -1, true},
                                                   {0x4511, "Mix C", -1, false},
                                                   {0x4611, "Mix C", -1, true},
                                                   {0x4711, "Mix D", -1, false},
                                                   {0x4811, "Mix D", -1, true},
                                                   {0x4901, "Playback 1/2", 3, false},
                                                   {0x4902, "Playback 1/2", 3, true},
                                                   {0x4905, "Playback 3/4", 4, false},
                                                   {0x4906, "Playback 3/4", 4, true},
                                                   {0x4907, "Playback 5/6", 5, false},
                                                   {0x4908, "Playback 5/6", 5, true},
                                                   {0x4909, "Playback 7/8", 6, false},
                                                   {0x490A, "Playback 7/8", 6, true}}};
    // Looks the address up among the 16 levels. For 0x4906 that gives the right side of mixer
    // strip 4 and of the loopbacks on "Playback 3/4"; for 0x4111 there is no mixer strip, and only
    // the left side of the "Mix A" loopbacks changes.
    static void busLevel(W& w, quint16 address, qint32 v)
    {
        if (!prof(w))
            return;
        for (const Level& row : levels) {
            if (row.address != address)
                continue;
            // The test keeps the -1 of a bus away from at(), which needs a valid index.
            if (row.mixer >= 0) {
                if (row.right)
                    w.mMixers.at(row.mixer)->setMeterLevelRight(v);
                else
                    w.mMixers.at(row.mixer)->setMeterLevelLeft(v);
            }
            // The text is the key by which loopbacks are chosen, so it has to be spelled exactly
            // as the loopbacks' source is.
            w.feedLoopbacks(QLatin1String(row.source), v, !row.right, row.right);
            return;
        }
    }

    // ------------------------------------------------------------ blocks 0x5000 and 0x6000

    // Parameters 1 to 5 address IN 1's band, 9 to 13 IN 2's.
    static void inputBand(W& w, quint16 address, qint32 v)
    {
        // The group is the band, 1 to 10. Taking 8 off maps IN 2's parameters onto IN 1's: 0x530B
        // becomes band 3, parameter 3 of IN 2. The table has no rows for 6 to 8 in these groups,
        // so the simple comparison is enough.
        const int p = parameter(address);
        if (p <= 0x05)
            EqualizerReports::band(w.mEqualizerIN1, group(address), p, v);
        else
            EqualizerReports::band(w.mEqualizerIN2, group(address), p - 8, v);
    }
    // The headphone equalizer has the block to itself, so its parameters need no offset.
    static void outputBand(W& w, quint16 address, qint32 v)
    {
        EqualizerReports::band(w.mEqualizerHP, group(address), parameter(address), v);
    }
    static void in1EqGain(W& w, quint16, qint32 v) { w.mEqualizerIN1.setGainOutputLeft(float(v)); }
    // Dialog and strip button both take the value, so they agree whichever of them the user looks
    // at.
    static void in1EqSwitch(W& w, quint16, qint32 v)
    {
        w.mEqualizerIN1.setSwitch(v != 0, false);
        w.mInputIN1->setEq(v != 0);
    }
    // The level after the equalizer is what mixer strip 0 shows: IN 1 on its left side here, IN 2
    // on its right side in in2EqLevel. The input strip's own meter gets the level from micLevel
    // instead.
    static void in1EqLevel(W& w, quint16, qint32 v)
    {
        w.mEqualizerIN1.setMeterOutputLeft(v);
        w.mMixers.at(0)->setMeterLevelLeft(v);
    }
    static void in2EqGain(W& w, quint16, qint32 v) { w.mEqualizerIN2.setGainOutputLeft(float(v)); }
    static void in2EqSwitch(W& w, quint16, qint32 v)
    {
        w.mEqualizerIN2.setSwitch(v != 0, false);
        w.mInputIN2->setEq(v != 0);
    }
    static void in2EqLevel(W& w, quint16, qint32 v)
    {
        w.mEqualizerIN2.setMeterOutputLeft(v);
        w.mMixers.at(0)->setMeterLevelRight(v);
    }
    static void hpEqSwitch(W& w, quint16, qint32 v)
    {
        w.mEqualizerHP.setSwitch(v != 0, false);
        w.mOutputHP->setEqSwitch(v != 0);
    }
    // The output strip shows two levels per side: this one, taken after the equalizer, and the
    // original one set by hpLevelLeft. The right side works the same way.
    static void hpEqLevelLeft(W& w, quint16, qint32 v)
    {
        w.mEqualizerHP.setMeterOutputLeft(v);
        w.mOutputHP->setLevelGainedLeft(v);
    }
    static void hpEqLevelRight(W& w, quint16, qint32 v)
    {
        w.mEqualizerHP.setMeterOutputRight(v);
        w.mOutputHP->setLevelGainedRight(v);
    }
    // The input side of the dialog; its output gain comes from hpGain.
    static void hpEqGain(W& w, quint16, qint32 v) { w.mEqualizerHP.setGainInputLeft(float(v)); }

    // ------------------------------------------------------------ block 0x7000

    // Noise reduction of IN 1 (group 1) or IN 2 (group 2): the level to the dialog; the
    // switch to the dialog and the strip's NC button, as after a change in the dialog.
    static void denoise(W& w, quint16 address, qint32 v)
    {
        const bool first = group(address) == 0x1;
        // The dialog gets both parameters. Only parameter 3, the switch, goes on to the strip:
        // 0x7203 with the value 1 lights NC on IN 2.
        EffectReports::denoiseZT40(first ? w.mDenoiseIN1 : w.mDenoiseIN2, parameter(address), v);
        if (parameter(address) == 0x03)
            (first ? w.mInputIN1 : w.mInputIN2)->setNC(v != 0);
    }
    // The dynamics dialog of the group: 3 and 4 the compressors, 5 and 6 the expanders of
    // IN 1 and IN 2. The strip's COMP or EXP button follows the switch as the dialog does
    // (reported inverted, 0 meaning on).
    static void dynamics(W& w, quint16 address, qint32 v)
    {
        const int g = group(address);
        // The order follows the groups, so group 3 is entry 0 and group 6 entry 3. The index is
        // not tested here; it stays in range because the table sends only groups 3 to 6.
        DynamicsDialog* const dialogs[] = {&w.mCompressorIN1, &w.mCompressorIN2, &w.mExpanderIN1, &w.mExpanderIN2};
        EffectReports::dynamicsZT40(*dialogs[g - 0x3], parameter(address), v);
        if (parameter(address) == 0x01) {
            // Odd groups belong to IN 1, even ones to IN 2. For 0x7401 with the value 0 the group
            // is 4: the dialog is IN 2's compressor, and COMP lights on IN 2's strip.
            InputS1M7* strip = g == 0x3 || g == 0x5 ? w.mInputIN1 : w.mInputIN2;
            if (g <= 0x4)
                strip->setComp(v == 0);
            else
                strip->setExp(v == 0);
        }
    }
    static void duckingThreshold(W& w, quint16, qint32 v) { w.mWidgetDucking.setThreshold(float(v), false); }
    static void duckingAttack(W& w, quint16, qint32 v) { w.mWidgetDucking.setAttack(float(v), false); }
    static void duckingReduction(W& w, quint16, qint32 v) { w.mWidgetDucking.setReduction(float(v), false); }
    static void duckingRelease(W& w, quint16, qint32 v) { w.mWidgetDucking.setRelease(float(v), false); }
    // Only the low eight bits form the map. The cast to unsigned makes the mask well defined for a
    // negative value too: -1 gives 0xFF.
    static void duckingMapIN1(W& w, quint16, qint32 v) { w.mWidgetDucking.setMapIN1(unsigned(v) & 0xFF, false); }
    static void duckingMapIN2(W& w, quint16, qint32 v) { w.mWidgetDucking.setMapIN2(unsigned(v) & 0xFF, false); }
    // The strip's button shows the device's switch too, as after a user change.
    static void duckingIN1(W& w, quint16, qint32 v)
    {
        w.mWidgetDucking.setDuckingSwitchIN1(v != 0, false, true);
        w.mInputIN1->setDucking(v != 0);
    }
    // IN 2's switch sits in group 8 at 0x7807, although its map, 0x7706, shares group 7 with the
    // other ducking values.
    static void duckingIN2(W& w, quint16, qint32 v)
    {
        w.mWidgetDucking.setDuckingSwitchIN2(v != 0, false, true);
        w.mInputIN2->setDucking(v != 0);
    }

    // ------------------------------------------------------------ block 0x8000 (Prof page)

    template <void (ZT40_PrivateWidget1::*Set)(double, bool)>
    static void effectNumber(W& w, quint16, qint32 v)
    {
        // The setter is a template argument, so each effect value gets its own function that fits
        // the Handler signature, with no switch over addresses. A setter must take exactly
        // (double, bool) to be usable here.
        if (prof(w))
            (w.mEffect->*Set)(v, false);
    }
    // The same for two-state values: anything but 0 counts as true.
    template <void (ZT40_PrivateWidget1::*Set)(bool, bool)>
    static void effectSwitch(W& w, quint16, qint32 v)
    {
        if (prof(w))
            (w.mEffect->*Set)(v != 0, false);
    }
    // The reverb's type and values, as its description lists them.
    static void reverb(W& w, quint16 address, qint32 v)
    {
        // One handler serves 0x8601 to 0x8605; the address is passed on so that the effects page
        // can tell which value it is.
        if (prof(w))
            w.mEffect->reportReverbFrame(address, v);
    }

    // ------------------------------------------------------------ the tables

    static const Row* find(quint16 address);
    static void list(QList<ReportRows::Address>& list);
};

namespace {

using Z = MainWindow_ZT40Frames;
using P = ZT40_PrivateWidget1;

// The microphone of IN 2 and the reverb types, as the device's maps send them.
constexpr Codes kMicCodes{{1, 2}, 2};
// Derived from the reverb's description, so the codes accepted at 0x8601 follow that description
// and need no second list.
constexpr Codes kReverbCodes = ReportRows::typeCodes(TypedEffects::zt40Reverb);

// Three blocks in one table of 20, 10 and 16 rows, in ascending order. A new row needs its place
// in that order and a larger array size: too small a size does not compile, and too large a one
// leaves an empty row, which the assertion below rejects.
constexpr std::array<Z::Row, 46> kInputOutputRows{{
    // block 0x2000: IN 1, IN 2, OTG IN (left), OTG IN right level
    {0x2101, &Z::micMute, kSwitch},
    {0x2102, &Z::micPhantom, kSwitch},
    {0x2103, &Z::micInst, kSwitch},
    {0x2104, &Z::micLevel, kLevel},
    {0x2105, &Z::micGain, kNumber},
    {0x2108, &Z::micAvailable, kState},
    {0x2109, &Z::micAnti, kSwitch},
    {0x2201, &Z::micMute, kSwitch},
    {0x2202, &Z::micPhantom, kSwitch},
    {0x2203, &Z::micInst, kSwitch},
    {0x2204, &Z::micLevel, kLevel},
    {0x2205, &Z::micGain, kNumber},
    {0x2206, &Z::micSelect, choice(kMicCodes)},
    {0x2208, &Z::micAvailable, kState},
    {0x2209, &Z::micAnti, kSwitch},
    {0x2301, &Z::otgMute, kSwitch},
    {0x2304, &Z::otgLevelLeft, kLevel},
    {0x2305, &Z::otgGain, kNumber},
    {0x2308, &Z::otgAvailable, kState},
    {0x2404, &Z::otgLevelRight, kLevel},
    // block 0x3000: HP (left), HP right level, OTG OUT (left), OTG OUT right level
    {0x3101, &Z::hpLevelLeft, kLevel},
    {0x3103, &Z::hpGain, kNumber},
    {0x3104, &Z::hpMute, kSwitch},
    {0x3105, &Z::hpAvailable, kState},
    {0x3201, &Z::hpLevelRight, kLevel},
    {0x3301, &Z::otgOutLevelLeft, kLevel},
    {0x3303, &Z::otgOutGain, kNumber},
    {0x3304, &Z::otgOutMute, kSwitch},
    {0x3305, &Z::otgPortAvailable, kState},
    {0x3401, &Z::otgOutLevelRight, kLevel},
    // block 0x4000: bus and playback levels
    {0x4111, &Z::busLevel, kLevel},
    {0x4211, &Z::busLevel, kLevel},
    {0x4311, &Z::busLevel, kLevel},
    {0x4411, &Z::busLevel, kLevel},
    {0x4511, &Z::busLevel, kLevel},
    {0x4611, &Z::busLevel, kLevel},
    {0x4711, &Z::busLevel, kLevel},
    {0x4811, &Z::busLevel, kLevel},
    {0x4901, &Z::busLevel, kLevel},
    {0x4902, &Z::busLevel, kLevel},
    {0x4905, &Z::busLevel, kLevel},
    {0x4906, &Z::busLevel, kLevel},
    {0x4907, &Z::busLevel, kLevel},
    {0x4908, &Z::busLevel, kLevel},
    {0x4909, &Z::busLevel, kLevel},
    {0x490A, &Z::busLevel, kLevel},
}};

// Bands 1 to 10 of both input equalizers (parameters 1 to 5 IN 1, 9 to 13 IN 2) and group
// 0xB, then bands 1 to 10 of the headphone equalizer (parameters 1 to 5) and its group 0xB.
constexpr std::size_t kEqualizerRowCount = 10 * 10 + 6 + 10 * 5 + 4;
// Generates 160 rows in the order in which they must ascend: within a band IN 1's parameters come
// before IN 2's, and 0x5A0D, the last band row, precedes 0x5B06. Since the result is a constant,
// writing past the array would stop compilation.
constexpr std::array<Z::Row, kEqualizerRowCount> equalizerRows()
{
    std::array<Z::Row, kEqualizerRowCount> rows{};
    std::size_t i = 0;
    for (int band = 1; band <= 10; ++band) {
        for (int p = 0x01; p <= 0x05; ++p)
            rows[i++] = {quint16(0x5000 | (band << 8) | p), &Z::inputBand, bandParameter(p)};
        // The value kind is looked up by the parameter without its offset, so 0x0A gets the same
        // kind as parameter 2 of IN 1.
        for (int p = 0x09; p <= 0x0D; ++p)
            rows[i++] = {quint16(0x5000 | (band << 8) | p), &Z::inputBand, bandParameter(p - 8)};
    }
    // Group 0xB keeps the offset of 8 between the inputs: gain, switch and level are 6, 7 and 8
    // for IN 1 and 0x0E, 0x0F and 0x10 for IN 2.
    rows[i++] = {0x5B06, &Z::in1EqGain, kNumber};
    rows[i++] = {0x5B07, &Z::in1EqSwitch, kSwitch};
    rows[i++] = {0x5B08, &Z::in1EqLevel, kLevel};
    rows[i++] = {0x5B0E, &Z::in2EqGain, kNumber};
    rows[i++] = {0x5B0F, &Z::in2EqSwitch, kSwitch};
    rows[i++] = {0x5B10, &Z::in2EqLevel, kLevel};
    for (int band = 1; band <= 10; ++band)
        for (int p = 0x01; p <= 0x05; ++p)
            rows[i++] = {quint16(0x6000 | (band << 8) | p), &Z::outputBand, bandParameter(p)};
    // The headphone equalizer has two output levels, one per side, and reports its input gain at
    // 0x11.
    rows[i++] = {0x6B07, &Z::hpEqSwitch, kSwitch};
    rows[i++] = {0x6B08, &Z::hpEqLevelLeft, kLevel};
    rows[i++] = {0x6B10, &Z::hpEqLevelRight, kLevel};
    rows[i++] = {0x6B11, &Z::hpEqGain, kNumber};
    return rows;
}
constexpr std::array<Z::Row, kEqualizerRowCount> kEqualizerRows = equalizerRows();

// Block 0x7000: noise reduction, the compressors and expanders, ducking.
constexpr std::size_t kDynamicsRowCount = 4 + 4 * 12 + 7 + 1;
// Generates 60 rows, again in ascending order. In the dynamics groups parameters 1 and 7 are
// switches, 9 to 12 are levels and the rest are numbers: 0x7307 is a switch, 0x7308 a number and
// 0x730A a level.
constexpr std::array<Z::Row, kDynamicsRowCount> dynamicsRows()
{
    std::array<Z::Row, kDynamicsRowCount> rows{};
    std::size_t i = 0;
    for (int g = 0x1; g <= 0x2; ++g) {
        // Group 1 gives 0x7102 and 0x7103, group 2 gives 0x7202 and 0x7203.
        rows[i++] = {quint16(0x7002 | (g << 8)), &Z::denoise, kNumber};
        rows[i++] = {quint16(0x7003 | (g << 8)), &Z::denoise, kSwitch};
    }
    // Switch (inverted), threshold, ratio, attack, release, gain, automatic gain, mix; then
    // gain reduction, input level and the two back levels.
    for (int g = 0x3; g <= 0x6; ++g)
        for (int p = 0x01; p <= 0x0C; ++p)
            rows[i++] = {quint16(0x7000 | (g << 8) | p), &Z::dynamics,
                         p == 0x01 || p == 0x07 ? kSwitch : p >= 0x09 ? kLevel : kNumber};
    rows[i++] = {0x7701, &Z::duckingThreshold, kNumber};
    rows[i++] = {0x7702, &Z::duckingAttack, kNumber};
    rows[i++] = {0x7703, &Z::duckingReduction, kNumber};
    rows[i++] = {0x7704, &Z::duckingRelease, kNumber};
    rows[i++] = {0x7705, &Z::duckingMapIN1, kNumber};
    rows[i++] = {0x7706, &Z::duckingMapIN2, kNumber};
    // The switches come last, one in group 7 and one in group 8, which also keeps the addresses
    // ascending.
    rows[i++] = {0x7707, &Z::duckingIN1, kSwitch};
    rows[i++] = {0x7807, &Z::duckingIN2, kSwitch};
    return rows;
}
constexpr std::array<Z::Row, kDynamicsRowCount> kDynamicsRows = dynamicsRows();

// Block 0x8000: the effects page, on the Prof page only.
constexpr std::array<Z::Row, 15> kEffectRows{{
    {0x8101, &Z::effectNumber<&P::setInput1Level>, kNumber},
    {0x8105, &Z::effectNumber<&P::setInput1Dial>, kNumber},
    {0x8201, &Z::effectNumber<&P::setInput2Level>, kNumber},
    {0x8205, &Z::effectNumber<&P::setInput2Dial>, kNumber},
    {0x8301, &Z::effectNumber<&P::setFxLevel>, kNumber},
    {0x8303, &Z::effectSwitch<&P::setMuteFx>, kSwitch},
    // two-state buttons: the page sends them as 0 and 1
    {0x8304, &Z::effectSwitch<&P::setProcessMode>, kSwitch},
    {0x8502, &Z::effectNumber<&P::setDelayMix>, kNumber},
    {0x8507, &Z::effectNumber<&P::setFeedback>, kNumber},
    {0x8508, &Z::effectSwitch<&P::setChannel>, kSwitch},
    {0x8601, &Z::reverb, choice(kReverbCodes)},
    {0x8602, &Z::reverb, kNumber},
    {0x8603, &Z::reverb, kNumber},
    {0x8604, &Z::reverb, kNumber},
    {0x8605, &Z::reverb, kNumber},
}};

// Both checks return the row count when they find nothing wrong, so each is compared with N.
template <std::size_t N>
constexpr bool ascending(const std::array<Z::Row, N>& rows)
{
    return R75FrameKit::firstRowOutOfOrder(rows) == N && R75FrameKit::rowsListed(rows) == N;
}
// Evaluated while compiling, so a misplaced, repeated or forgotten row stops the build instead of
// losing reports at run time.
static_assert(ascending(kInputOutputRows) && ascending(kEqualizerRows) &&
                  ascending(kDynamicsRows) && ascending(kEffectRows),
              "ZT40 frame rows: addresses ascend, each listed once, every row has an address");

// Every table by address: each holds fewer than 255 rows, as a row index needs.
template <std::size_t N>
const Z::Row* findIn(const std::array<Z::Row, N>& rows, quint16 address)
{
    // Built on the first lookup and then reused. There is one index for each N, not for each
    // array: the tables have 46, 160, 60 and 15 rows, so each has its own. Tables of equal size
    // would share the index of whichever was looked up first, so the sizes must stay different.
    static const R75FrameKit::RowIndex index(rows);
    return index.find(address);
}

} // namespace

// Picks the table by the top four bits, 0x6B07 giving 6, and returns null for an address that is
// not listed.
const MainWindow_ZT40Frames::Row* MainWindow_ZT40Frames::find(quint16 address)
{
    // The table of the address's block.
    switch (address >> 12) {
    case 0x2:
    case 0x3:
    case 0x4:
        return findIn(kInputOutputRows, address);
    case 0x5:
    case 0x6:
        return findIn(kEqualizerRows, address);
    case 0x7:
        return findIn(kDynamicsRows, address);
    case 0x8:
        return findIn(kEffectRows, address);
    // A block without a table ends like an unlisted address, so the caller needs a single null
    // test. The system block has its own handler in the window.
    default:
        return nullptr;
    }
}

// Walks the same four tables as find(). A table added there has to be added here too, or its
// addresses would be handled but not reported.
void MainWindow_ZT40Frames::list(QList<ReportRows::Address>& list)
{
    ReportRows::listRows(list, kInputOutputRows);
    ReportRows::listRows(list, kEqualizerRows);
    ReportRows::listRows(list, kDynamicsRows);
    ReportRows::listRows(list, kEffectRows);
}

QList<ReportRows::Address> MainWindow_ZT40::reportAddresses()
{
    QList<ReportRows::Address> list;
    MainWindow_ZT40Frames::list(list);
    return list;
}

// The path of every table-driven report: look up the row, check the value against the row's kind,
// then call the handler. The check comes before any page test, so a refused value is noticed on
// every page.
void MainWindow_ZT40::handleSettingFrame(const DeviceType1::FrameInfo& frame)
{
    // The tables are keyed by 16 bits, so only the low 16 bits of the frame's address count.
    const quint16 address = quint16(frame.address);
    const MainWindow_ZT40Frames::Row* row = MainWindow_ZT40Frames::find(address);
    // Reports at addresses without a row are ignored.
    if (!row)
        return;
    // A report whose value names none of the address's choices leaves every control as it is.
    const ReportRows::Address reported{address, row->value};
    if (!mRefusedChoices.takes("MainWindow_ZT40::dispatchFrame", &reported, frame.value))
        return;
    // The handler gets the raw value and does its own conversion to a switch, a gain or a level.
    row->handler(*this, address, frame.value);
}
