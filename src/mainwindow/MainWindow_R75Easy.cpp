// The Easy page of the R75 window: its two rows of strips, the reactions the window
// attaches to them, and the channel frames that move them while the page is shown.
#include "mainwindow/MainWindow_R75.h"

#include "app/GlobalFont.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "mainwindow/R75FrameKit.h"
#include "sections/FieldOriginS1M1.h"
#include "strips/origin/OriginRelay.h"
#include "strips/origin/OriginS1M1.h"
#include "strips/origin/OriginS1M2.h"
#include "strips/origin/OriginS1M3.h"
#include "strips/origin/OriginS1M4.h"
#include "strips/origin/OriginS1M6.h"
#include "strips/origin/OriginS1M7.h"
#include "strips/origin/OriginS1M8.h"
#include "strips/origin/OriginS1M9.h"

#include <array>

namespace {

// A stereo strip's gain: (max, first and second scale point, min) and its default.
struct GainRow
{
    // The object name each control is built under. prepareStrip takes it together with the label,
    // and it comes back as objectName in the strips' attributeChanged signals.
    const char* name;
    const char* label;
    // Highest value first, the reverse of the (min, max) pair the microphone strips take. In the
    // BT, OTG IN and OTG OUT rows the second scale point equals the minimum (-89), so the last
    // stretch of the scale has no length.
    int range[4];
    float gainDefault;
};

// A row's position is its channel number: row i configures mEasy.stereo[i], and stereoLevel,
// stereoGain and stereoMute use the same number. Reordering the rows here alone would let the
// frames for AUX move another strip.
const GainRow kStereoInputs[] = {
    {"Input_AUX", "AUX", {9, -10, -52, -90}, 0},
    {"Input_BT", "BT", {0, -10, -89, -89}, -6},
    {"Input_OTGIN", "OTG IN", {0, -10, -89, -89}, 0},
};

// Strips are built by position but fetched through OutHP and OutOTGOUT, so the row order has to
// agree with those two constants.
const GainRow kEasyOutputs[] = {
    {"Output_HP", "HP", {9, -10, -52, -90}, -50},
    {"Output_OTGOUT", "OTG OUT", {0, -10, -89, -89}, 0},
};

// Each pair is object name, then label. The first index is the slot in mEasy.playbacks.
const char* const kPlaybacks[2][2] = {{"Mixer_PB12", "Playback 1/2"}, {"Mixer_PB34", "Playback 3/4"}};

// The microphone strips take (min, max) and a default.
template <class Strip>
Strip* configureMic(Strip* strip)
{
    // The two strip types share this code through the template, which asks only that they offer
    // these setters. The range goes in before the default, so 26 lands in a scale of 0 to 88 that
    // is already set.
    strip->setFont(GlobalFont::font())
        ->setGainRange(0, 88)
        ->setGainDefault(26)
        ->setChannelNameEditable(false)
        ->setUnmuteOnGainChange(true);
    return strip;
}

template <class Strip>
Strip* configureGain(Strip* strip, const GainRow& row)
{
    // Used for the stereo inputs and the outputs alike. The HP row, for example, yields
    // setGainRange(9, -10, -52, -90) followed by a default of -50.
    strip->setFont(GlobalFont::font())
        ->setGainRange(row.range[0], row.range[1], row.range[2], row.range[3])
        ->setGainDefault(row.gainDefault)
        ->setChannelNameEditable(false)
        ->setUnmuteOnGainChange(true);
    return strip;
}

} // namespace

// ---------------------------------------------------------------- builders

void MainWindow_R75::initPageTyroFieldTop()
{
    // The section is created by MainWindow_R75Form::setupUi, which therefore has to run before
    // this builder.
    FieldOriginS1M1* section = ui->PageTyroFieldTop;
    section->setName(QStringLiteral("FieldTop"));
    prepareSection(section, false);

    // handleEasyChannelFrame takes a non-null in1 as the sign that the page is built, and then
    // reaches for strips of both rows. This builder and initPageTyroFieldBottom must therefore
    // both have finished before channel frames are delivered.
    mEasy.in1 = new OriginS1M1(section->container());
    prepareStrip(mEasy.in1, "Input_IN1", "IN1");
    configureMic(mEasy.in1);
    mEasy.in2 = new OriginS1M2(section->container());
    prepareStrip(mEasy.in2, "Input_IN2", "IN2");
    configureMic(mEasy.in2);
    // The bound has to follow the number of rows in kStereoInputs and the size of mEasy.stereo.
    for (int i = 0; i < 3; ++i) {
        const GainRow& row = kStereoInputs[i];
        mEasy.stereo[i] = new OriginS1M9(section->container());
        prepareStrip(mEasy.stereo[i], row.name, row.label);
        configureGain(mEasy.stereo[i], row);
    }
    for (int i = 0; i < 2; ++i) {
        mEasy.playbacks[i] = new OriginS1M8(section->container());
        prepareStrip(mEasy.playbacks[i], kPlaybacks[i][0], kPlaybacks[i][1]);
        // Playbacks get no gain range or default here, and the frame table below holds nothing but
        // level rows for them.
        mEasy.playbacks[i]->setFont(GlobalFont::font())->setChannelNameEditable(false);
    }

    // The split decides which device slot hears a strip: microphones and stereo inputs report to
    // the input field, playbacks to the mixer field.
    const QList<StripBase*> inputs{mEasy.in1, mEasy.in2, mEasy.stereo[0], mEasy.stereo[1], mEasy.stereo[2]};
    for (StripBase* strip : inputs)
        connectToDevice(strip, &DeviceR75::in_fieldInput_attributeChanged);
    for (OriginS1M8* strip : mEasy.playbacks)
        connectToDevice(strip, &DeviceR75::in_fieldMixer_attributeChanged);

    // One list serves as the widget order, the default visibility and the observer row, so a strip
    // added here enters all three. The order is IN1, IN2, AUX, BT, OTG IN, then the two playbacks.
    const QList<StripBase*> strips = inputs + QList<StripBase*>{mEasy.playbacks[0], mEasy.playbacks[1]};
    section->setWidgetList(strips);
    section->addDefaultVisible(strips);
    registerRow(mObserversTyro, section, strips);

    // This is a second receiver besides the device's mixer slot connected above, so a playback
    // change is also handed on by the window.
    for (OriginS1M8* strip : mEasy.playbacks)
        connect(strip, &StripBase::attributeChanged, this, &MainWindow_R75::in_easyPlayback_attributeChanged);
}

void MainWindow_R75::initPageTyroFieldBottom()
{
    FieldOriginS1M1* section = ui->PageTyroFieldBottom;
    section->setName(QStringLiteral("FieldBottom"));
    prepareSection(section, false);

    const QFont font = GlobalFont::font();
    mEasy.configMenu = new OriginS1M3(section->container());
    prepareStrip(mEasy.configMenu, "ConfigMenuTyro", "ConfigMenu");
    mEasy.configMenu->setFont(font);
    mEasy.effect = new OriginS1M4(section->container());
    prepareStrip(mEasy.effect, "Effect", "Effect");
    // The panel itself, then every control inside it.
    static_cast<QWidget*>(mEasy.effect)->setFont(font);
    // QWidget::setFont is not virtual, so the cast above reaches the widget's own setter, while
    // this call reaches the one OriginS1M4 declares. Dropping either leaves part of the panel in
    // another font.
    mEasy.effect->setFont(font);
    mEasy.loopback = new OriginS1M7(section->container());
    prepareStrip(mEasy.loopback, "Loopback_LB12", "Loopback 1/2");
    mEasy.loopback->setFont(font)->setChannelNameEditable(false)->setFloorGainOnMute(true)->setFloorGain(-90);
    // OutputChannels must not exceed the number of rows in kEasyOutputs, because the table is
    // indexed without a check.
    for (int i = 0; i < OutputChannels; ++i) {
        const GainRow& row = kEasyOutputs[i];
        mEasy.outputs[i] = new OriginS1M6(section->container());
        prepareStrip(mEasy.outputs[i], row.name, row.label);
        configureGain(mEasy.outputs[i], row);
    }

    connectToDevice(mEasy.configMenu, &DeviceR75::in_Others_attributeChanged);
    // The effect panel is wired to two device slots, so each attribute it reports arrives at the
    // effect field and at the mixer field.
    connectToDevice(mEasy.effect, &DeviceR75::in_fieldEffect_attributeChanged);
    connectToDevice(mEasy.effect, &DeviceR75::in_fieldMixer_attributeChanged);
    connectToDevice(mEasy.loopback, &DeviceR75::in_fieldLoopback_attributeChanged);
    for (OriginS1M6* strip : mEasy.outputs)
        connectToDevice(strip, &DeviceR75::in_fieldOutput_attributeChanged);

    // Outputs are picked by constant rather than by loop index, which keeps HP ahead of OTG OUT in
    // the row.
    const QList<StripBase*> strips{mEasy.configMenu, mEasy.effect, mEasy.loopback, mEasy.outputs[OutHP],
                                   mEasy.outputs[OutOTGOUT]};
    section->setWidgetList(strips);
    section->addDefaultVisible(strips);
    registerRow(mObserversTyro, section, strips);

    connect(mEasy.configMenu, &StripBase::attributeChanged, this, &MainWindow_R75::in_easyConfigMenu_attributeChanged);
}

// ---------------------------------------------------------------- reactions

void MainWindow_R75::in_easyPlayback_attributeChanged(QString objectName, QString attribute, QString value)
{
    // The strip is identified by the object name in the signal, not by its sender, so one slot can
    // serve both playbacks.
    OriginRelay::forward(&mDevice, objectName, attribute, value);
}

void MainWindow_R75::in_easyConfigMenu_attributeChanged(QString objectName, QString attribute, QString value)
{
    // The name adds nothing, as initPageTyroFieldBottom connects the configuration menu alone to
    // this slot.
    Q_UNUSED(objectName);
    Q_UNUSED(value);
    // The item is checkable: its second choice reports "false" and leaves all the same.
    if (attribute == QLatin1String("Professional"))
        setPage(PageLive);
}

// ---------------------------------------------------------------- channel frames

using ReportRows::choice;
using ReportRows::kLevel;
using ReportRows::kNumber;
using ReportRows::kSwitch;
using R75FrameKit::kMicCodes;

// The Easy page's rows of the channel frames: the address picks the entry, the entry
// the strip of the page and the setter.
struct MainWindow_R75EasyFrames
{
    using Page = MainWindow_R75::EasyPage;
    using Side = R75FrameKit::Side;
    static constexpr Side L = R75FrameKit::Left;
    static constexpr Side R = R75FrameKit::Right;
    using Apply = void (*)(Page& page, qint32 value);
    // One table entry. It holds nothing but constants, so the whole table can be built and checked
    // at compile time.
    struct Row
    {
        quint16 address;
        Apply apply;
        // Describes the value for ReportRows::listRows. Applying a frame does not consult it.
        ReportRows::Value value;
    };

    // The channel is a template argument so that each instance is a plain function that fits
    // Apply. IN1 and IN2 have different types and cannot share an array, hence the branch: 0 means
    // in1, and any other number means in2.
    template <int Channel>
    static void micLevel(Page& p, qint32 v)
    {
        if constexpr (Channel == 0)
            p.in1->setMeterLevel(v);
        else
            p.in2->setMeterLevel(v);
    }
    template <int Channel>
    static void micPhantom(Page& p, qint32 v)
    {
        if constexpr (Channel == 0)
            p.in1->set48V(v != 0);
        else
            p.in2->set48V(v != 0);
    }
    // The number is used as the gain unchanged, so 26 becomes 26.0. The stereo inputs and outputs
    // convert theirs through gainDb instead.
    template <int Channel>
    static void micGain(Page& p, qint32 v)
    {
        if constexpr (Channel == 0)
            p.in1->setGain(float(v));
        else
            p.in2->setGain(float(v));
    }
    template <int Channel>
    static void micMute(Page& p, qint32 v)
    {
        if constexpr (Channel == 0)
            p.in1->setMute(v != 0);
        else
            p.in2->setMute(v != 0);
    }
    // IN1 alone has a microphone choice: 0x2102 is listed below, with no counterpart at 0x2202.
    static void micSelect(Page& p, qint32 v) { p.in1->setMic(R75FrameKit::micName(v)); }

    // Stereo inputs: 0 AUX (boost scale), 1 BT, 2 OTG IN (unity scale).
    template <int Channel, Side S>
    static void stereoLevel(Page& p, qint32 v)
    {
        R75FrameKit::showLevel(*p.stereo[Channel], S, v);
    }
    template <int Channel>
    static void stereoGain(Page& p, qint32 v)
    {
        // The flag selects the conversion scale: 0x2304 (AUX, top of range 9) passes true, while
        // 0x2504 (BT, top of range 0) passes false.
        p.stereo[Channel]->setGain(R75FrameKit::gainDb(Channel == 0, v));
    }
    template <int Channel>
    static void stereoMute(Page& p, qint32 v)
    {
        p.stereo[Channel]->setMute(v != 0);
    }

    template <int Channel, Side S>
    static void playbackLevel(Page& p, qint32 v)
    {
        R75FrameKit::showLevel(*p.playbacks[Channel], S, v);
    }

    // Mix A is what the loopback records.
    template <Side S>
    static void loopbackLevel(Page& p, qint32 v)
    {
        R75FrameKit::showLevel(*p.loopback, S, v);
    }

    // Outputs: the bus they play (Mix B on HP, Mix C on OTG OUT) and their own levels.
    template <int Channel, Side S>
    static void outputLevel(Page& p, qint32 v)
    {
        R75FrameKit::showLevel(*p.outputs[Channel], S, v);
    }
    template <int Channel>
    static void outputGain(Page& p, qint32 v)
    {
        // HP is the output whose range reaches 9, so it takes the same scale as AUX.
        p.outputs[Channel]->setGain(R75FrameKit::gainDb(Channel == MainWindow_R75::OutHP, v));
    }
    template <int Channel>
    static void outputMute(Page& p, qint32 v)
    {
        p.outputs[Channel]->setMute(v != 0);
    }

    static constexpr int HP = MainWindow_R75::OutHP;
    static constexpr int OTG = MainWindow_R75::OutOTGOUT;

    // The number of rows listed; a row too many does not compile, a row too few is caught
    // by the check behind the struct.
    static constexpr std::size_t RowCount = 39;
    // Gain and mute of a stereo input sit beside its left level (0x2304, 0x2305), those of an
    // output beside its right one (0x6203, 0x6204). Output meters are fed from two addresses per
    // side: 0x3315 and 0x6301 both call outputLevel<HP, L>.
    static constexpr std::array<Row, RowCount> rows{{
        {0x2101, &micLevel<0>, kLevel},
        {0x2102, &micSelect, choice(kMicCodes)},
        {0x2103, &micPhantom<0>, kSwitch},
        {0x2104, &micGain<0>, kNumber},
        {0x2105, &micMute<0>, kSwitch},
        {0x2201, &micLevel<1>, kLevel},
        {0x2203, &micPhantom<1>, kSwitch},
        {0x2204, &micGain<1>, kNumber},
        {0x2205, &micMute<1>, kSwitch},
        {0x2301, &stereoLevel<0, L>, kLevel},
        {0x2304, &stereoGain<0>, kNumber},
        {0x2305, &stereoMute<0>, kSwitch},
        {0x2401, &stereoLevel<0, R>, kLevel},
        {0x2501, &stereoLevel<1, L>, kLevel},
        {0x2504, &stereoGain<1>, kNumber},
        {0x2505, &stereoMute<1>, kSwitch},
        {0x2601, &stereoLevel<1, R>, kLevel},
        {0x2701, &stereoLevel<2, L>, kLevel},
        {0x2704, &stereoGain<2>, kNumber},
        {0x2705, &stereoMute<2>, kSwitch},
        {0x2801, &stereoLevel<2, R>, kLevel},
        {0x3115, &loopbackLevel<L>, kLevel},
        {0x3215, &loopbackLevel<R>, kLevel},
        {0x3315, &outputLevel<HP, L>, kLevel},
        {0x3415, &outputLevel<HP, R>, kLevel},
        {0x3515, &outputLevel<OTG, L>, kLevel},
        {0x3615, &outputLevel<OTG, R>, kLevel},
        {0x3901, &playbackLevel<0, L>, kLevel},
        {0x3902, &playbackLevel<0, R>, kLevel},
        {0x3903, &playbackLevel<1, L>, kLevel},
        {0x3904, &playbackLevel<1, R>, kLevel},
        {0x6101, &outputLevel<OTG, L>, kLevel},
        {0x6201, &outputLevel<OTG, R>, kLevel},
        {0x6203, &outputGain<OTG>, kNumber},
        {0x6204, &outputMute<OTG>, kSwitch},
        {0x6301, &outputLevel<HP, L>, kLevel},
        {0x6401, &outputLevel<HP, R>, kLevel},
        {0x6403, &outputGain<HP>, kNumber},
        {0x6404, &outputMute<HP>, kSwitch},
    }};

    static const Row* find(quint16 address)
    {
        // Built on the first lookup and shared by all later ones. It is made from a table with
        // static lifetime, so the row pointers it returns stay valid.
        static const R75FrameKit::RowIndex index(rows);
        return index.find(address);
    }
};

// The check yields the row count when no row is out of place. Any other result stops the build.
static_assert(R75FrameKit::firstRowOutOfOrder(MainWindow_R75EasyFrames::rows) == MainWindow_R75EasyFrames::RowCount,
              "Easy frame rows: addresses ascend, each listed once");
// Rows left out would be filled with zeros at the end of the array, giving address 0 and a null
// apply pointer that a lookup could hand out to be called.
static_assert(R75FrameKit::rowsListed(MainWindow_R75EasyFrames::rows) == MainWindow_R75EasyFrames::RowCount,
              "Easy frame rows: RowCount is the number of rows listed");

void MainWindow_R75::listEasyAddresses(QList<ReportRows::Address>& list)
{
    // The same table feeds the list and the lookup, so the addresses announced and those handled
    // cannot drift apart.
    ReportRows::listRows(list, MainWindow_R75EasyFrames::rows);
}

// Returns true once a row has been applied, and false if the page is not built or the address is
// not one of its rows. A frame at 0x2504, for example, finds stereoGain<1> and sets the gain of
// the BT strip.
bool MainWindow_R75::handleEasyChannelFrame(const DeviceType1::FrameInfo& frame)
{
    if (!mEasy.in1)
        return false; // not built yet
    const quint16 address = quint16(frame.address);
    const MainWindow_R75EasyFrames::Row* row = MainWindow_R75EasyFrames::find(address);
    if (!row)
        return false;
    row->apply(mEasy, frame.value);
    return true;
}
