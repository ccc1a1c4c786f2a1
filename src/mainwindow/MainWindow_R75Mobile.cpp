// The Mobile page of the R75 window: its builders, one per section or panel, the reactions
// the window attaches to its strips, and the Mobile strips' share of the channel frames.
#include "mainwindow/MainWindow_R75.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "device/USBAudioAPI.h"
#include "effects/EffectS1M3.h"
#include "effects/EffectS1M4.h"
#include "effects/EffectS1M5.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "mainwindow/R75FrameKit.h"
#include "models/r75/R75_PrivateWidget2.h"
#include "sections/FieldEffectS1M1.h"
#include "sections/FieldOriginS1M2.h"
#include "strips/origin/OriginRelay.h"
#include "strips/origin/OriginS1M10.h"
#include "strips/origin/OriginS1M11.h"
#include "strips/origin/OriginS1M12.h"
#include "strips/origin/OriginS1M13.h"

#include <array>

namespace {

// One dial or fader strip of the Mobile page: gain range as (max, first and second scale
// point, min), the default gain and whether the column overlay starts shown.
struct MobileGainRow
{
    // Also the key the reactions match on: in_mobileInput_attributeChanged compares it with
    // Input_IN1 and Input_IN2, so a renamed row would no longer reach its dialogs.
    const char* name;
    const char* label;
    // Handed to setGainRange in this order. The mic rows use only the first two numbers, and their
    // trailing zeros are never read.
    int range[4];
    float gainDefault;
    // Only the starting state. The availability rows of the frame table change it later for the
    // strips that have one; the playback and recording strips have no such row and start without
    // an overlay.
    bool overlay;
};

// IN 1 and IN 2 take (min, max) as their range.
const MobileGainRow kMobileMics[] = {
    {"Input_IN1", "IN 1", {0, 88, 0, 0}, 26, true},
    {"Input_IN2", "IN 2", {0, 88, 0, 0}, 26, true},
};
// Indexed by mic, then by language: 0 is English, 1 is Chinese. The first index has to follow the
// order of mMble.mics.
const char* const kMobileAutoGainNames[2][2] = {{"IN1", "输入1"}, {"IN2", "输入2"}};

// AUX, BT, OTG IN, then the playback strip.
const MobileGainRow kMobileStereo[] = {
    {"Input_AUX", "AUX", {9, -10, -52, -90}, 0, true},
    {"Input_BT", "BT", {0, -10, -89, -89}, -6, true},
    {"Input_OTGIN", "OTG IN", {0, -10, -89, -89}, -6, true},
    {"Input_PB12", "Playback 1/2", {12, 12, -90, -90}, -6, false},
};

// HP OUT, OTG OUT, then the recording strip.
const MobileGainRow kMobileOutputs[] = {
    {"Output_HP", "HP OUT", {9, -10, -52, -90}, -50, true},
    {"Output_OTGOUT", "OTG OUT", {0, -10, -89, -89}, 0, true},
    {"Output_LB12", "Recording", {0, 0, -90, -90}, 0, false},
};

// Builds a nested map of language name to text key to text, with FieldTitle as the single key.
// Both texts go through fromUtf8 because the Chinese literals are multi-byte; a Latin-1 conversion
// would turn each byte into a character of its own.
FieldOriginS1M2::LanguageTexts titles(const char* english, const char* chinese)
{
    return {{QStringLiteral("English"), {{QStringLiteral("FieldTitle"), QString::fromUtf8(english)}}},
            {QStringLiteral("Chinese"), {{QStringLiteral("FieldTitle"), QString::fromUtf8(chinese)}}}};
}

// Object name, label and no "Save_" echoes, through the strip's own setters.
template <class Strip>
Strip* named(Strip* strip, const char* name, const char* label)
{
    strip->setName(QLatin1String(name));
    strip->setDefaultName(QString::fromUtf8(label));
    strip->setSaveNotify(false);
    // Hands back the same pointer with its own type, so a builder can store the result straight in
    // a member of the concrete strip class.
    return strip;
}

// Dial and fader strips share the rest of their set-up.
template <class Strip>
Strip* ranged(Strip* strip, const MobileGainRow& row)
{
    named(strip, row.name, row.label);
    strip->setFont(GlobalFont::font());
    // The default follows the range it belongs to: HP OUT first gets 9, -10, -52, -90 and then
    // -50, which lies inside it.
    strip->setGainRange(row.range[0], row.range[1], row.range[2], row.range[3])->setGainDefault(row.gainDefault);
    strip->setChannelNameEditable(false)->setUnmuteOnGainChange(true);
    // A false flag makes no call at all and leaves the strip in its own initial state, whereas the
    // mic strips are given the flag either way.
    if (row.overlay)
        strip->setOverlayVisible(true);
    return strip;
}

// Copies strips of a concrete class into a list of base pointers, keeping their order. The copy is
// needed because a container of derived pointers does not convert to a QList of StripBase
// pointers.
template <class List>
QList<StripBase*> strips(const List& list)
{
    QList<StripBase*> result;
    for (auto* strip : list)
        result.append(strip);
    return result;
}

} // namespace

// ---------------------------------------------------------------- builders

void MainWindow_R75::initPageMbleFieldInput()
{
    // The strips are created and fully set up before they are connected, so a change signalled
    // while names, ranges and defaults go in reaches neither the device nor the window's
    // reactions.
    FieldOriginS1M2* section = ui->PageMbleFieldInput;
    section->setName(QStringLiteral("FieldInput"));
    prepareSection(section, false);
    section->setLanguageTexts(titles("Input", "输入"));
    connectToDevice(section, &DeviceR75::in_fieldInput_attributeChanged);

    // This pointer doubles as the mark that the Mobile strips exist: handleMobileFrame declines
    // frames while it is null, and setDuckingButtons tests it before it touches mics[ChIN1].
    mMble.in1 = new OriginS1M10(section->container());
    mMble.in2 = new OriginS1M11(section->container());
    // The frame handlers index this array with ChIN1 and ChIN2, so IN 1 has to stay first. The
    // typed pointers remain for what one class alone is asked to do, such as setMic on in1.
    mMble.mics = {mMble.in1, mMble.in2};
    for (int i = 0; i < 2; ++i) {
        const MobileGainRow& row = kMobileMics[i];
        MobileInputStrip* strip = named(mMble.mics[i], row.name, row.label);
        strip->setFont(GlobalFont::font())
            ->setGainRange(float(row.range[0]), float(row.range[1]))
            ->setGainDefault(row.gainDefault)
            ->setChannelNameEditable(false)
            ->setUnmuteOnGainChange(true)
            ->setOverlayVisible(row.overlay);
        strip->setAutoGainChannelName(
            {{QStringLiteral("English"), QString::fromUtf8(kMobileAutoGainNames[i][0])},
             {QStringLiteral("Chinese"), QString::fromUtf8(kMobileAutoGainNames[i][1])}});
    }
    // Rows 0 to 2 become AUX, BT and OTG IN. The frame handlers find a strip by subtracting ChAUX
    // from its channel, so table order and channel order have to agree.
    for (int i = 0; i < 3; ++i)
        mMble.stereo[i] = ranged(new OriginS1M12(section->container()), kMobileStereo[i]);
    // Kept out of the stereo array because its frames use the loop handlers, with a channel number
    // of their own and a linear gain.
    mMble.playback = ranged(new OriginS1M12(section->container()), kMobileStereo[3]);

    const QList<StripBase*> row = QList<StripBase*>{mMble.in1, mMble.in2} + strips(mMble.stereo) +
                                  QList<StripBase*>{mMble.playback};
    // Playback 1/2 reaches the device only through its relay.
    for (StripBase* strip : row)
        if (strip != mMble.playback)
            connectToDevice(strip, &DeviceR75::in_fieldInput_attributeChanged);
    section->setWidgetList(row);
    section->addDefaultVisible(row);
    registerRow(mObserversMble, section, row);
    // This comes on top of the device connection: the device slot gets each change of the strip,
    // while the window picks out the commands that open or switch a dialog.
    for (MobileInputStrip* strip : mMble.mics)
        connect(strip, &StripBase::attributeChanged, this, &MainWindow_R75::in_mobileInput_attributeChanged);
    connect(mMble.playback, &StripBase::attributeChanged, this, &MainWindow_R75::in_mobileRelay_attributeChanged);
}

void MainWindow_R75::initPageMbleFieldEffect()
{
    FieldEffectS1M1* section = ui->PageMbleFieldEffect;
    section->setName(QStringLiteral("FieldEffect"));
    prepareSection(section, false);

    const QFont font = GlobalFont::font();
    mMble.noise = named(new EffectS1M3(section->container()), "Effect_NC", "NC");
    mMble.noise->setFont(font);
    // Noise reduction and reverb are entered in the workspace list below and get this setting; the
    // compressor block is left out of that list and gets no such call.
    mMble.noise->setApplyOnLoad(false);
    mMble.compressor = new EffectS1M5(section->container());
    mMble.compressor->setName(QStringLiteral("Effect_Compressor"));
    mMble.compressor->setDefaultName(QStringLiteral("Compressor"));
    mMble.compressor->setSaveNotify(false);
    mMble.compressor->setFont(font);
    mMble.reverb = named(new EffectS1M4(section->container()), "Effect_Reverb", "Reverb");
    mMble.reverb->setFont(font);
    mMble.reverb->setApplyOnLoad(false);

    const QList<StripBase*> row{mMble.noise, mMble.compressor, mMble.reverb};
    for (StripBase* strip : row)
        connectToDevice(strip, &DeviceR75::in_fieldEffect_attributeChanged);
    section->setWidgetList(row);
    section->addDefaultVisible(row);
    // The compressor block keeps nothing in the workspace; it follows the compressor dialog.
    mObserversMble.append(section);
    mObserversMble.append(mMble.noise);
    mObserversMble.append(mMble.reverb);
    // Done by hand instead of through registerRow, which enters a strip in both lists or in
    // neither, while the compressor belongs in the settings list alone. The casts lead the two
    // other strips to the observer type through NamedObservers, the base registerRow looks for as
    // well.
    AppSettingsSubject::instance().addObservers(QList<AppSettingsObserver*>{
        section, static_cast<NamedObservers*>(mMble.noise), mMble.compressor, static_cast<NamedObservers*>(mMble.reverb)});
    // One half of a two-way link: the block's changes go to the compressor dialog here, and
    // in_compressor_attributeChanged brings the dialog's changes back to the block.
    connect(mMble.compressor, &StripBase::attributeChanged, this,
            &MainWindow_R75::in_compressorBlock_attributeChanged);
}

void MainWindow_R75::initPageMbleFieldOutput()
{
    FieldOriginS1M2* section = ui->PageMbleFieldOutput;
    section->setName(QStringLiteral("FieldOutput"));
    prepareSection(section, false);
    section->setLanguageTexts(titles("Output", "输出"));

    // Table order has to match OutHP and OutOTGOUT, since the frame handlers use those numbers as
    // indexes into this array.
    for (int i = 0; i < OutputChannels; ++i)
        mMble.outputs[i] = ranged(new OriginS1M13(section->container()), kMobileOutputs[i]);
    // The recording row stands directly behind the real outputs, so OutputChannels is its index. A
    // further output row would have to go in front of it.
    mMble.recording = ranged(new OriginS1M13(section->container()), kMobileOutputs[OutputChannels]);

    const QList<StripBase*> row = strips(mMble.outputs) + QList<StripBase*>{mMble.recording};
    // The recording strip goes to the output slot too, which has no address for it.
    for (StripBase* strip : row)
        connectToDevice(strip, &DeviceR75::in_fieldOutput_attributeChanged);
    section->setWidgetList(row);
    section->addDefaultVisible(row);
    registerRow(mObserversMble, section, row);
    connect(mMble.recording, &StripBase::attributeChanged, this, &MainWindow_R75::in_mobileRelay_attributeChanged);
}

void MainWindow_R75::initPageMbleWidgetConfigMenu()
{
    R75_PrivateWidget2* panel = ui->PageMbleWidgetConfigMenu;
    panel->setName(QStringLiteral("ConfigMenuMble"));
    panel->setFont(GlobalFont::font());
    connectToDevice(panel, &DeviceR75::in_Others_attributeChanged);
    mObserversMble.append(panel);
    AppSettingsSubject::instance().addObserver(panel);
}

// ---------------------------------------------------------------- reactions

void MainWindow_R75::in_mobileInput_attributeChanged(QString objectName, QString attribute, QString value)
{
    const bool in1 = objectName == QLatin1String("Input_IN1");
    if (!in1 && objectName != QLatin1String("Input_IN2"))
        return;
    // The result is dropped on purpose: an attribute that is no dialog command needs nothing more
    // from the window, as the strip's own connection already carries it to the device.
    micCommand(in1, attribute, value);
}

void MainWindow_R75::in_mobileRelay_attributeChanged(QString objectName, QString attribute, QString value)
{
    // Serves the playback and the recording strip alike; the object name is passed along because
    // it is what distinguishes Input_PB12 from Output_LB12.
    OriginRelay::forward(&mDevice, objectName, attribute, value);
}

// ---------------------------------------------------------------- channel frames

// The Mobile strips' rows of the channel frames: the address picks a handler and its
// channel. Targets of the shown page act only while the Mobile page is shown; overlays,
// EQ buttons, the compressor block and the playback and recording strips follow the
// device whatever page is shown.
struct MainWindow_R75MobileFrames
{
    using Side = R75FrameKit::Side;
    // Declared ahead because the two types need each other: a Handler takes a Row, and a Row
    // stores a Handler.
    struct Row;
    using Handler = void (*)(MainWindow_R75::MobilePage& page, const Row& row, qint32 value);
    // One reported address and what to do with it. For example, the row for 0x2304 names
    // stereoGain and ChAUX, so a frame at that address sets the AUX strip's gain, provided the
    // Mobile page is shown.
    struct Row
    {
        quint16 address;
        Handler handler;
        // Its meaning depends on the handler: an index for mics and outputs, a channel counted
        // from ChAUX for stereo inputs, 0 or 1 for the playback and recording strips. The effect
        // handlers ignore it and their rows hold 0.
        int channel;
        // Read only by the level handlers of two-sided strips. The other rows hold Left because
        // the field needs a value.
        Side side;
        bool everyPage;
        // No handler reads this. It describes the form of the reported value and goes with the
        // table to ReportRows::listRows.
        ReportRows::Value value;
    };

    static void micLevel(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        p.mics[row.channel]->setMeterLevel(value);
    }
    // Takes no channel because the microphone choice exists for IN 1 alone: the table has a row
    // for 0x2102 but none for 0x2202.
    static void micSelect(MainWindow_R75::MobilePage& p, const Row&, qint32 value)
    {
        p.in1->setMic(R75FrameKit::micName(value));
    }
    static void micPhantom(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        p.mics[row.channel]->set48V(value != 0);
    }
    // The reported number is used directly as the gain, unlike the stereo inputs and outputs,
    // whose numbers pass through gainDb first.
    static void micGain(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        p.mics[row.channel]->setGain(float(value));
    }
    static void micMute(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        p.mics[row.channel]->setMute(value != 0);
    }
    // The sense is inverted: a report of 0 covers the strip with its overlay, and any other value
    // uncovers it. The stereo and output versions work the same way.
    static void micAvailable(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        p.mics[row.channel]->setOverlayVisible(value == 0);
    }
    static void micEq(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        p.mics[row.channel]->setEq(value != 0);
    }

    // Turns a channel number into an array index, so ChBT gives element 1. Only ChAUX, ChBT and
    // ChOTGIN may be passed, as there is no range test.
    static OriginS1M12* stereo(MainWindow_R75::MobilePage& p, int channel)
    {
        return p.stereo[channel - MainWindow_R75::ChAUX];
    }
    // One strip shows two meters fed by separate addresses. For AUX, 0x2301 brings the left level
    // and 0x2401 the right, and row.side says which one this is.
    static void stereoLevel(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        R75FrameKit::showLevel(*stereo(p, row.channel), row.side, value);
    }
    // The flag is true for AUX only, the one input here whose scale runs from 9 to -90; BT and OTG
    // IN run from 0 to -89. outputGain makes the same distinction for HP.
    static void stereoGain(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        stereo(p, row.channel)->setGain(R75FrameKit::gainDb(row.channel == MainWindow_R75::ChAUX, value));
    }
    static void stereoMute(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        stereo(p, row.channel)->setMute(value != 0);
    }
    static void stereoAvailable(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        stereo(p, row.channel)->setOverlayVisible(value == 0);
    }

    // Playback 1/2 (channel 0) and the recording strip (channel 1): levels, and the linear
    // gains of the Mobile loopback registers shown in dB.
    static OriginGainStrip* loopStrip(MainWindow_R75::MobilePage& p, int channel)
    {
        // The cast gives both branches one type. Playback and recording strips are different
        // classes, and the conditional operator would not find a common base by itself.
        return channel == 0 ? static_cast<OriginGainStrip*>(p.playback) : p.recording;
    }
    // Branches instead of using loopStrip, so that showLevel is given each strip as its own class
    // and not as the shared gain base.
    static void loopLevel(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        if (row.channel == 0)
            R75FrameKit::showLevel(*p.playback, row.side, value);
        else
            R75FrameKit::showLevel(*p.recording, row.side, value);
    }
    static void loopGain(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        loopStrip(p, row.channel)->setGain(float(USBAudioAPI::linearToDb(value)));
    }
    static void loopMute(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        loopStrip(p, row.channel)->setMute(value != 0);
    }

    // The address is passed on because one handler serves several settings: two addresses here and
    // five in the reverb handler below.
    static void noise(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        EffectReports::noiseReductionR75(*p.noise, row.address, value);
    }
    static void reverb(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        EffectReports::reverbR75(*p.reverb, row.address, value);
    }
    // Non-zero means bypassed here, the reverse of the dialog's Switch attribute. Both setters get
    // false as second argument, as they do when the dialog's values are mirrored, since the value
    // comes from outside the block and not from a user's move on it.
    static void compressor(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        // The make-up gain (0x4606) reaches the block from the compressor dialog, which takes
        // it only while Auto is off (MainWindow_R75::in_compressor_attributeChanged).
        if (row.address == 0x4601)
            p.compressor->setBypass(value != 0, false);
        else if (row.address == 0x4602)
            p.compressor->setThreshold(float(value), false);
    }

    static void outputLevel(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        R75FrameKit::showLevel(*p.outputs[row.channel], row.side, value);
    }
    static void outputGain(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        p.outputs[row.channel]->setGain(R75FrameKit::gainDb(row.channel == MainWindow_R75::OutHP, value));
    }
    static void outputMute(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        p.outputs[row.channel]->setMute(value != 0);
    }
    static void outputAvailable(MainWindow_R75::MobilePage& p, const Row& row, qint32 value)
    {
        p.outputs[row.channel]->setOverlayVisible(value == 0);
        // The OTG port carries the OTG input as well.
        if (row.channel == MainWindow_R75::OutOTGOUT)
            stereo(p, MainWindow_R75::ChOTGIN)->setOverlayVisible(value == 0);
    }

    // The number of rows listed in kMobileRows; a row too many does not compile, a row too
    // few is caught by the check behind the table.
    static constexpr std::size_t RowCount = 55;
    // Gives null for an address without a row. The definition has to stand behind kMobileRows,
    // which in turn needs this struct complete.
    static const Row* find(quint16 address);
};

namespace {

using M = MainWindow_R75MobileFrames;
using W = MainWindow_R75;
using R75FrameKit::Left;
using R75FrameKit::Right;
using namespace ReportRows;
using R75FrameKit::kMicCodes;
using R75FrameKit::kNoiseReductionCodes;
using R75FrameKit::kReverbCodes;
// Names for the everyPage field: a kShown row acts only while the Mobile page is current, a kEvery
// row whatever page is current.
constexpr bool kShown = false;
constexpr bool kEvery = true;

// A new row goes in at its place by address and raises RowCount by one. Left and right levels lie
// 0x100 apart. The pair's gain, mute and state sit in the left block for inputs, such as 0x2304 to
// 0x2306, but in the right block for outputs, such as 0x6203 to 0x6206.
constexpr std::array<M::Row, M::RowCount> kMobileRows{{
    // inputs
    {0x2101, &M::micLevel, W::ChIN1, Left, kShown, kLevel},
    {0x2102, &M::micSelect, W::ChIN1, Left, kShown, choice(kMicCodes)},
    {0x2103, &M::micPhantom, W::ChIN1, Left, kShown, kSwitch},
    {0x2104, &M::micGain, W::ChIN1, Left, kShown, kNumber},
    {0x2105, &M::micMute, W::ChIN1, Left, kShown, kSwitch},
    {0x2106, &M::micAvailable, W::ChIN1, Left, kEvery, kState},
    {0x2201, &M::micLevel, W::ChIN2, Left, kShown, kLevel},
    {0x2203, &M::micPhantom, W::ChIN2, Left, kShown, kSwitch},
    {0x2204, &M::micGain, W::ChIN2, Left, kShown, kNumber},
    {0x2205, &M::micMute, W::ChIN2, Left, kShown, kSwitch},
    {0x2206, &M::micAvailable, W::ChIN2, Left, kEvery, kState},
    {0x2301, &M::stereoLevel, W::ChAUX, Left, kShown, kLevel},
    {0x2304, &M::stereoGain, W::ChAUX, Left, kShown, kNumber},
    {0x2305, &M::stereoMute, W::ChAUX, Left, kShown, kSwitch},
    {0x2306, &M::stereoAvailable, W::ChAUX, Left, kEvery, kState},
    {0x2401, &M::stereoLevel, W::ChAUX, Right, kShown, kLevel},
    {0x2501, &M::stereoLevel, W::ChBT, Left, kShown, kLevel},
    {0x2504, &M::stereoGain, W::ChBT, Left, kShown, kNumber},
    {0x2505, &M::stereoMute, W::ChBT, Left, kShown, kSwitch},
    {0x2506, &M::stereoAvailable, W::ChBT, Left, kEvery, kState},
    {0x2601, &M::stereoLevel, W::ChBT, Right, kShown, kLevel},
    {0x2701, &M::stereoLevel, W::ChOTGIN, Left, kShown, kLevel},
    {0x2704, &M::stereoGain, W::ChOTGIN, Left, kShown, kNumber},
    {0x2705, &M::stereoMute, W::ChOTGIN, Left, kShown, kSwitch},
    {0x2706, &M::stereoAvailable, W::ChOTGIN, Left, kEvery, kState},
    {0x2801, &M::stereoLevel, W::ChOTGIN, Right, kShown, kLevel},
    // playback 1/2 and 3/4 levels: the playback strip and the recording strip
    {0x3901, &M::loopLevel, 0, Left, kShown, kLevel},
    {0x3902, &M::loopLevel, 0, Right, kShown, kLevel},
    {0x3903, &M::loopLevel, 1, Left, kShown, kLevel},
    {0x3904, &M::loopLevel, 1, Right, kShown, kLevel},
    // effects
    {0x4406, &M::noise, 0, Left, kShown, kNumber},
    {0x4407, &M::noise, 0, Left, kShown, choice(kNoiseReductionCodes)},
    {0x4408, &M::reverb, 0, Left, kShown, kNumber},
    {0x4409, &M::reverb, 0, Left, kShown, kNumber},
    {0x440A, &M::reverb, 0, Left, kShown, kNumber},
    {0x440B, &M::reverb, 0, Left, kShown, choice(kReverbCodes)},
    {0x440F, &M::reverb, 0, Left, kShown, kNumber},
    {0x4601, &M::compressor, 0, Left, kEvery, kSwitch},
    {0x4602, &M::compressor, 0, Left, kEvery, kNumber},
    // recording (loopback A) and playback 1/2 (loopback B)
    {0x5103, &M::loopGain, 1, Left, kEvery, kLinearGain},
    {0x5104, &M::loopMute, 1, Left, kEvery, kSwitch},
    {0x5303, &M::loopGain, 0, Left, kEvery, kLinearGain},
    {0x5304, &M::loopMute, 0, Left, kEvery, kSwitch},
    // outputs
    {0x6101, &M::outputLevel, W::OutOTGOUT, Left, kShown, kLevel},
    {0x6201, &M::outputLevel, W::OutOTGOUT, Right, kShown, kLevel},
    {0x6203, &M::outputGain, W::OutOTGOUT, Left, kShown, kNumber},
    {0x6204, &M::outputMute, W::OutOTGOUT, Left, kShown, kSwitch},
    {0x6206, &M::outputAvailable, W::OutOTGOUT, Left, kEvery, kState},
    {0x6301, &M::outputLevel, W::OutHP, Left, kShown, kLevel},
    {0x6401, &M::outputLevel, W::OutHP, Right, kShown, kLevel},
    {0x6403, &M::outputGain, W::OutHP, Left, kShown, kNumber},
    {0x6404, &M::outputMute, W::OutHP, Left, kShown, kSwitch},
    {0x6406, &M::outputAvailable, W::OutHP, Left, kEvery, kState},
    // EQ buttons
    {0x9B0F, &M::micEq, W::ChIN1, Left, kEvery, kSwitch},
    {0x9B10, &M::micEq, W::ChIN2, Left, kEvery, kSwitch},
}};
static_assert(R75FrameKit::firstRowOutOfOrder(kMobileRows) == M::RowCount,
              "Mobile frame rows: addresses ascend, each listed once");
// Needed because std::array fills absent rows with zeros and still compiles, which would leave
// null handlers in the table.
static_assert(R75FrameKit::rowsListed(kMobileRows) == M::RowCount,
              "Mobile frame rows: RowCount is the number of rows listed");

} // namespace

const MainWindow_R75MobileFrames::Row* MainWindow_R75MobileFrames::find(quint16 address)
{
    // Built from the table on the first lookup and kept for later ones, so a frame costs only the
    // search. The language makes this one-time initialisation thread-safe.
    static const R75FrameKit::RowIndex index(kMobileRows);
    return index.find(address);
}

void MainWindow_R75::listMobileAddresses(QList<ReportRows::Address>& list)
{
    ReportRows::listRows(list, kMobileRows);
}

bool MainWindow_R75::handleMobileFrame(const DeviceType1::FrameInfo& frame)
{
    const MainWindow_R75MobileFrames::Row* row = MainWindow_R75MobileFrames::find(quint16(frame.address));
    // The test on in1 stands for the whole page. Handlers use the effect, output, playback and
    // recording strips untested, so the input, effect and output builders must all have finished
    // before frames arrive.
    if (!row || !mMble.in1)
        return false;
    // A page-bound report that arrives while another page is shown is dropped, not stored. With
    // the Live page shown, 0x2304 changes nothing here while 0x2306 still moves the AUX overlay.
    if (row->everyPage || mCurrentPage == PageMble)
        row->handler(mMble, *row, frame.value);
    // True means the address belongs to this table, even if the page test has just kept the
    // handler from running.
    return true;
}
