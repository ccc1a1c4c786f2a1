// The Live streaming and Pro audio pages of the R75 window: their builders, one per
// section or panel, and the reactions the window attaches to their strips.
#include "mainwindow/MainWindow_R75.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "models/r75/R75_PrivateWidget2.h"
#include "models/r75/R75_PrivateWidget3.h"
#include "models/r75/R75_PrivateWidget5.h"
#include "sections/FieldEffectS1M1.h"
#include "sections/FieldInputS1M1.h"
#include "sections/FieldLoopbackS1M1.h"
#include "sections/FieldMixerS1M1.h"
#include "sections/FieldOutputS1M1.h"
#include "strips/input/InputS1M1.h"
#include "strips/input/InputS1M2.h"
#include "strips/input/InputS1M3.h"
#include "strips/input/InputS1M4.h"
#include "strips/input/InputS1M5.h"
#include "strips/input/InputS1M6.h"
#include "strips/mixer/LoopbackS1M1.h"
#include "strips/mixer/LoopbackS1M2.h"
#include "strips/mixer/MixerS1M2.h"
#include "strips/mixer/MixerS1M3.h"
#include "strips/mixer/MixerS1M4.h"
#include "strips/origin/OutputS1M1.h"
#include "strips/origin/OutputS1M3.h"
#include "strips/origin/OutputS1M4.h"
#include "effects/EffectS1M5.h"
#include "strips/origin/MobileInputStrip.h"

#include <QHash>

namespace {

// Used by applySourceColour when the page's mixer has no valid colour for the chosen source.
const QColor kPlainSourceColour(216, 216, 216);

// One input strip of a page: its class comes from make; a mic strip takes (min, max) as its
// range, a stereo strip (max, first and second scale point, min).
struct InputRow
{
    const char* name;
    const char* label;
    // Lets one table create strips of different classes. buildInputs later finds out by a cast
    // whether it got a mic or a stereo strip.
    InputBase* (*make)(QWidget* parent);
    int range[4];
    float gainDefault;
    // Null in the stereo rows, which is fine because buildInputs reads the two names only after
    // the cast to a mic strip has succeeded.
    const char* autoGainEnglish; // mic strips only
    const char* autoGainChinese;
};

// Each instantiation is an ordinary function with the same signature, which a constant table can
// point to; a constructor has no address to store.
template <class Strip>
InputBase* makeInput(QWidget* parent)
{
    return new Strip(parent);
}

// The order has to match the channel numbers, because buildInputRow copies row i to inputs[i]. The
// first two classes are fixed as well: initPageLiveFieldInput casts those strips to InputS1M1 and
// InputS1M2 without a run-time check.
const InputRow kLiveInputs[] = {
    {"Input_IN1", "IN 1", &makeInput<InputS1M1>, {0, 88, 0, 0}, 26, "IN1", "输入1"},
    {"Input_IN2", "IN 2", &makeInput<InputS1M2>, {0, 88, 0, 0}, 26, "IN2", "输入2"},
    {"Input_AUX", "AUX", &makeInput<InputS1M3>, {9, -10, -52, -90}, 0, nullptr, nullptr},
    {"Input_BT", "BT", &makeInput<InputS1M3>, {0, -10, -89, -89}, -6, nullptr, nullptr},
    {"Input_OTGIN", "OTG IN", &makeInput<InputS1M3>, {0, -10, -89, -89}, 0, nullptr, nullptr},
};

// Bound by the same order. Here the last three rows also have to stay InputS1M6, because
// initPageProfFieldInput casts them unchecked.
const InputRow kProInputs[] = {
    {"Input_IN1", "IN 1", &makeInput<InputS1M4>, {0, 88, 0, 0}, 26, "IN1", "输入1"},
    {"Input_IN2", "IN 2", &makeInput<InputS1M5>, {0, 88, 0, 0}, 26, "IN2", "输入2"},
    {"Input_AUX", "AUX", &makeInput<InputS1M6>, {9, -10, -52, -90}, 0, nullptr, nullptr},
    {"Input_BT", "BT", &makeInput<InputS1M6>, {0, -10, -89, -89}, -6, nullptr, nullptr},
    {"Input_OTGIN", "OTG IN", &makeInput<InputS1M6>, {0, -10, -89, -89}, 0, nullptr, nullptr},
};

// Mixer strips in row order; visible holds one bit per bus (bit 0 Mix A) for the strips a
// fresh workspace shows.
struct MixerRow
{
    // The index under which the strip is stored, which leaves the table order free to be the order
    // on screen.
    MainWindow_R75::MixerChannel channel;
    const char* name;
    const char* label;
    unsigned visible;
};

// 0b00111 shows a strip on Mix A, B and C, 0b00001 on Mix A only. No row sets bit 3 or 4, so Mix D
// and Mix E get an empty default list.
const MixerRow kLiveMixers[] = {
    {MainWindow_R75::MxIN12, "Mixer_IN12", "IN", 0b00111},
    {MainWindow_R75::MxAUX, "Mixer_AUX", "AUX", 0b00111},
    {MainWindow_R75::MxBT, "Mixer_BT", "BT", 0b00111},
    {MainWindow_R75::MxOTGIN, "Mixer_OTGIN", "OTG IN", 0b00001},
    {MainWindow_R75::MxFX, "Mixer_FX", "FX", 0b00011},
    {MainWindow_R75::MxPB12, "Mixer_PB12", "Playback 1/2", 0b00011},
    {MainWindow_R75::MxPB34, "Mixer_PB34", "Playback 3/4", 0b00011},
    {MainWindow_R75::MxPB56, "Mixer_PB56", "Playback 5/6", 0b00011},
    {MainWindow_R75::MxPB78, "Mixer_PB78", "Playback 7/8", 0b00011},
    {MainWindow_R75::MxPB910, "Mixer_PB910", "Playback 9/10", 0b00011},
};

// Has no effect return, so no strip is created for MxFX on this page; its loopback and output
// menus leave out the effect entry as well.
const MixerRow kProMixers[] = {
    {MainWindow_R75::MxIN12, "Mixer_IN12", "IN", 0b111},
    {MainWindow_R75::MxAUX, "Mixer_AUX", "AUX", 0b111},
    {MainWindow_R75::MxBT, "Mixer_BT", "BT", 0b111},
    {MainWindow_R75::MxOTGIN, "Mixer_OTGIN", "OTG IN", 0b001},
    {MainWindow_R75::MxPB12, "Mixer_PB12", "Playback 1/2", 0b011},
    {MainWindow_R75::MxPB34, "Mixer_PB34", "Playback 3/4", 0b011},
    {MainWindow_R75::MxPB56, "Mixer_PB56", "Playback 5/6", 0b011},
    {MainWindow_R75::MxPB78, "Mixer_PB78", "Playback 7/8", 0b011},
    {MainWindow_R75::MxPB910, "Mixer_PB910", "Playback 9/10", 0b011},
};

struct BusRow
{
    // The key identifies the bus in addDefaultVisible, the label is its display text. The label of
    // the first row has the same wording as the default source set in addSourceMenus.
    const char* key;
    const char* label;
    const char* colour;
};

// The position of a row is also its bit number in MixerRow::visible, so reordering the buses would
// shift the default strips of each mix.
const BusRow kBuses[] = {
    {"MixA", "Mix A", "#43CF7C"}, {"MixB", "Mix B", "#00AAFF"}, {"MixC", "Mix C", "#FFEB3B"},
    {"MixD", "Mix D", "#FF4C00"}, {"MixE", "Mix E", "#C267E6"},
};

// Gives the first count buses: 5 for the Live page, 3 for Pro audio. The count must not exceed the
// table, as nothing checks it. One colour from the table fills all three colour fields of an
// entry.
QList<MixBusInfo> buses(int count)
{
    QList<MixBusInfo> list;
    for (int i = 0; i < count; ++i) {
        const QColor colour(QLatin1String(kBuses[i].colour));
        list.append({QLatin1String(kBuses[i].key), QString::fromUtf8(kBuses[i].label), colour, colour, colour});
    }
    return list;
}

// First index the strip, second index 0 for the object name and 1 for the label. buildLoopbackRow
// always walks all four rows, on either page.
const char* const kLoopbackNames[4][2] = {{"Loopback_LB12", "Loopback 1/2"},
                                          {"Loopback_LB34", "Loopback 3/4"},
                                          {"Loopback_LB56", "Loopback 5/6"},
                                          {"Loopback_LB78", "Loopback 7/8"}};

struct OutputRow
{
    const char* name;
    const char* label;
    int range[4];
    float gainDefault;
};

// HP has to come before OTG OUT, because outputs[OutOTGOUT] is looked up by number and the Pro
// page fills its array in the same order.
const OutputRow kOutputs[] = {
    {"Output_HP", "HP", {9, -10, -52, -90}, -50},
    {"Output_OTGOUT", "OTG OUT", {0, -10, -89, -89}, 0},
};

const QStringList kInputSources{QStringLiteral("IN 1"), QStringLiteral("IN 2"),  QStringLiteral("IN 1+2"),
                                QStringLiteral("AUX"),  QStringLiteral("BT"),    QStringLiteral("OTG IN")};
const QStringList kPlaybackSources{QStringLiteral("Playback 1/2"), QStringLiteral("Playback 3/4"),
                                   QStringLiteral("Playback 5/6"), QStringLiteral("Playback 7/8"),
                                   QStringLiteral("Playback 9/10")};

// The source menus of a loopback or output strip; the Live page adds the effect return.
template <class Strip>
void addSourceMenus(Strip* strip, const QStringList& mixes, bool withEffect)
{
    // The mixes come from the mixer of the strip's own page, so the Live menus offer five and the
    // Pro audio menus three.
    strip->setDefaultAudioSource(QStringLiteral("Mix A"));
    strip->addAudioSourceMenu(QStringLiteral("Mixer"), mixes);
    strip->addAudioSourceMenu(QStringLiteral("Input"), kInputSources);
    strip->addAudioSourceMenu(QStringLiteral("Playback"), kPlaybackSources);
    if (withEffect)
        strip->addAudioSourceMenu(QStringLiteral("Effect"), {QStringLiteral("FX")});
}

// Number of an attribute value: text that is not a number reads as 0, a fraction is cut.
int truncatedNumber(const QString& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return 0;
    // Clamped before the cast, since converting a double outside the int range is undefined. So
    // "1e12" gives the largest int, while "3.9" gives 3 and "-3.9" gives -3.
    if (number >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (number <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(number);
}

} // namespace

// ---------------------------------------------------------------- shared builder steps

void MainWindow_R75::prepareSection(FieldSectionBase* section, bool additionVisible)
{
    section->setAdditionSizePercent(90, 25);
    section->setBackgroundVisible(false);
    // True for the two mixer sections only; the input, effect, loopback and output builders all
    // pass false.
    section->setAdditionVisible(additionVisible);
    section->setFont(GlobalFont::font());
}

void MainWindow_R75::prepareStrip(StripBase* strip, const char* name, const char* label)
{
    strip->setName(QLatin1String(name));
    strip->setDefaultName(QString::fromUtf8(label));
    // The builders that call this connect the strip to the device only afterwards, so the setting
    // is in place before the device slot can hear the strip.
    strip->setSaveNotify(false);
}

// Enters the section and then its strips, in row order, in the page's workspace list and with the
// application settings. The section may be null, which registers the strips alone.
void MainWindow_R75::registerRow(QList<WorkspaceObserver*>& list, NamedObservers* section,
                                 const QList<StripBase*>& strips)
{
    QList<AppSettingsObserver*> settingsObservers;
    if (section) {
        list.append(section);
        settingsObservers.append(section);
    }
    for (StripBase* strip : strips) {
        // StripBase does not promise the observer parts, so the object itself is asked at run
        // time. A strip without them, like a null pointer, is passed over and stays in the row
        // unregistered.
        auto* parts = dynamic_cast<NamedObservers*>(strip);
        if (!parts)
            continue;
        list.append(parts);
        settingsObservers.append(parts);
    }
    AppSettingsSubject::instance().addObservers(settingsObservers);
}

namespace {

// The result holds one strip per table row, in table order, and callers rely on that when they use
// channel numbers as indexes. N is deduced from the table, so a table passed through a pointer
// would not compile.
template <size_t N>
QList<InputBase*> buildInputs(const InputRow (&rows)[N], QWidget* parent)
{
    QList<InputBase*> strips;
    const QFont font = GlobalFont::font();
    for (const InputRow& row : rows) {
        InputBase* strip = row.make(parent);
        strip->setName(QLatin1String(row.name));
        strip->setDefaultName(QString::fromUtf8(row.label));
        strip->setSaveNotify(false);
        // The two families read the range differently: a mic strip takes 0 and 88 as minimum and
        // maximum, a stereo strip takes all four numbers starting with the maximum. A strip of
        // neither family would keep only its name, label and save setting.
        if (auto* mic = qobject_cast<MicInputStrip*>(strip)) {
            mic->setFont(font)
                ->setGainRange(float(row.range[0]), float(row.range[1]))
                ->setGainDefault(row.gainDefault)
                ->setNameEditable(false)
                ->setUnmuteOnGainChange(true)
                ->setOverlayVisible(true)
                ->setAutoGainChannelName({{QStringLiteral("English"), QString::fromUtf8(row.autoGainEnglish)},
                                          {QStringLiteral("Chinese"), QString::fromUtf8(row.autoGainChinese)}});
        } else if (auto* stereo = qobject_cast<StereoInputStrip*>(strip)) {
            stereo->setFont(font)
                ->setGainRange(row.range[0], row.range[1], row.range[2], row.range[3])
                ->setGainDefault(row.gainDefault)
                ->setNameEditable(false)
                ->setUnmuteOnGainChange(true)
                ->setOverlayVisible(true);
        }
        strips.append(strip);
    }
    return strips;
}

// The mixer strips a fresh workspace shows on each of the first busCount buses.
template <class Rows, class Mixers>
void addDefaultMixes(FieldMixerS1M1* section, const Rows& rows, const Mixers& mixers, int busCount)
{
    // Tests one bit per bus: on the Live page FX has 0b00011, so it passes for bus 0 and bus 1 and
    // is listed under MixA and MixB only. The mixers array must already be filled, since the
    // strips are looked up in it by channel.
    for (int bus = 0; bus < busCount; ++bus) {
        QList<MixerBase*> shown;
        for (const MixerRow& row : rows)
            if (row.visible & (1u << bus))
                shown.append(mixers[row.channel]);
        section->addDefaultVisible(QLatin1String(kBuses[bus].key), shown);
    }
}

// Converts to base pointers and leaves out null entries, so the result can be shorter than its
// source and its indexes need not be channel numbers.
template <class List>
QList<StripBase*> stripList(const List& strips)
{
    QList<StripBase*> list;
    for (auto* strip : strips)
        if (strip)
            list.append(strip);
    return list;
}

} // namespace

// ---------------------------------------------------------------- Live streaming page

template <class Rows>
QList<InputBase*> MainWindow_R75::buildInputRow(FieldInputS1M1* section, const Rows& rows,
                                                std::array<InputBase*, InputChannels>& inputs,
                                                QList<WorkspaceObserver*>& observers,
                                                void (MainWindow_R75::*reaction)(QString, QString, QString))
{
    section->setName(QStringLiteral("FieldInput"));
    prepareSection(section, false);
    connectToDevice(section, &DeviceR75::in_fieldInput_attributeChanged);

    const QList<InputBase*> strips = buildInputs(rows, section->container());
    // The table must have at least InputChannels rows, because at() does not allow an index beyond
    // the list.
    for (int i = 0; i < InputChannels; ++i)
        inputs[i] = strips.at(i);
    for (InputBase* strip : strips)
        connectToDevice(strip, &DeviceR75::in_fieldInput_attributeChanged);
    section->setWidgetList(strips);
    section->addDefaultVisible(strips);
    registerRow(observers, section, stripList(strips));
    // Only the two mics get a window reaction, and it is the one part that differs by page: the
    // caller passes its own slot. The stereo strips talk to the device alone.
    connect(strips.at(ChIN1), &StripBase::attributeChanged, this, reaction);
    connect(strips.at(ChIN2), &StripBase::attributeChanged, this, reaction);
    return strips;
}

void MainWindow_R75::buildOutputRow(FieldOutputS1M1* section, FieldMixerBase1* mixer, bool withEffect,
                                    std::array<OutputS1M1*, OutputChannels>& outputs,
                                    QList<WorkspaceObserver*>& observers)
{
    section->setName(QStringLiteral("FieldOutput"));
    prepareSection(section, false);

    QList<OutputBase*> strips;
    // Read once, before the strips exist, so the mixer must already have its bus list. A mix added
    // to it later would not appear in these menus.
    const QStringList mixes = mixer->mixTexts();
    for (int i = 0; i < OutputChannels; ++i) {
        const OutputRow& row = kOutputs[i];
        // Keeps a strip the caller has put there already, which is how the Pro audio page brings
        // in its own classes, and creates the plain one for an empty place. Each entry must
        // therefore be null or a valid strip on entry.
        if (!outputs[i])
            outputs[i] = new OutputS1M1(section->container());
        OutputS1M1* strip = outputs[i];
        prepareStrip(strip, row.name, row.label);
        strip->setFont(GlobalFont::font());
        addSourceMenus(strip, mixes, withEffect);
        strip->setGainRange(row.range[0], row.range[1], row.range[2], row.range[3])
            ->setGainDefault(row.gainDefault)
            ->setChannelNameEditable(false)
            ->setUnmuteOnGainChange(true)
            ->setOverlayVisible(true);
        connectToDevice(strip, &DeviceR75::in_fieldOutput_attributeChanged);
        strips.append(strip);
    }
    section->setWidgetList(strips);
    section->addDefaultVisible(strips);
    registerRow(observers, section, stripList(strips));
}

void MainWindow_R75::initPageLiveFieldInput()
{
    const QList<InputBase*> strips = buildInputRow(ui->PageLiveFieldInput, kLiveInputs, mLive.inputs, mObserversLive,
                                                   &MainWindow_R75::in_liveInput_attributeChanged);
    mLive.in1 = static_cast<InputS1M1*>(strips.at(ChIN1));
    mLive.in2 = static_cast<InputS1M2*>(strips.at(ChIN2));
}

void MainWindow_R75::initPageLiveFieldMixer()
{
    FieldMixerS1M1* section = ui->PageLiveFieldMixer;
    // The bus list goes in before the default lists at the end, which refer to these buses by key.
    section->setMixList(buses(5));
    section->setName(QStringLiteral("FieldMixer"));
    prepareSection(section, true);
    connectToDevice(section, &DeviceR75::in_fieldMixer_attributeChanged);

    QList<MixerBase*> strips;
    const QFont font = GlobalFont::font();
    for (const MixerRow& row : kLiveMixers) {
        MixerS1M2* strip = nullptr;
        // IN gets a class of its own because it takes the balances of both mics, which
        // in_liveInput_attributeChanged sends to mixerIN12. The same object is also stored in the
        // mixers array, so code that walks the channels treats it like the others.
        if (row.channel == MxIN12) {
            mLive.mixerIN12 = new MixerS1M3(section->container());
            strip = mLive.mixerIN12;
        } else {
            strip = new MixerS1M2(section->container());
        }
        prepareStrip(strip, row.name, row.label);
        strip->setFont(font);
        strip->setChannelNameEditable(false);
        connectToDevice(strip, &DeviceR75::in_fieldMixer_attributeChanged);
        mLive.mixers[row.channel] = strip;
        strips.append(strip);
    }
    section->setWidgetList(strips);
    // Has to follow the loop, since it picks the strips out of mLive.mixers.
    addDefaultMixes(section, kLiveMixers, mLive.mixers, 5);
    registerRow(mObserversLive, section, stripList(strips));
}

void MainWindow_R75::initPageLiveFieldEffect()
{
    FieldEffectS1M1* section = ui->PageLiveFieldEffect;
    section->setName(QStringLiteral("FieldEffect"));
    prepareSection(section, false);

    auto* panel = new R75_PrivateWidget3(section->container());
    mLive.effect = panel;
    prepareStrip(panel, "Effect_Integration", "Effect_Integration");
    panel->setFont(GlobalFont::font());
    panel->setApplyOnLoad(false);
    connectToDevice(panel, &DeviceR75::in_fieldEffect_attributeChanged);
    section->setWidgetList({panel});
    section->addDefaultVisible({panel});
    registerRow(mObserversLive, section, {panel});
    // The same reaction serves the Mobile compressor block. Both displays therefore work on one
    // dialog, which reports back to each of them.
    connect(panel, &StripBase::attributeChanged, this, &MainWindow_R75::in_compressorBlock_attributeChanged);
}

template <class Strip>
void MainWindow_R75::buildLoopbackRow(FieldLoopbackS1M1* section, FieldMixerBase1* mixer, bool withEffect,
                                      std::array<Strip*, 4>& row, QList<WorkspaceObserver*>& observers)
{
    section->setName(QStringLiteral("FieldLoopback"));
    prepareSection(section, false);

    QList<LoopbackBase*> strips;
    const QStringList mixes = mixer->mixTexts();
    for (int i = 0; i < 4; ++i) {
        auto* strip = new Strip(section->container());
        prepareStrip(strip, kLoopbackNames[i][0], kLoopbackNames[i][1]);
        strip->setFont(GlobalFont::font());
        addSourceMenus(strip, mixes, withEffect);
        // The mute settings are specific to loopbacks: muting is tied to a floor gain of -90,
        // which the output strips built above do not get.
        strip->setChannelNameEditable(false)->setFloorGainOnMute(true)->setFloorGain(-90);
        connectToDevice(strip, &DeviceR75::in_fieldLoopback_attributeChanged);
        row[size_t(i)] = strip;
        strips.append(strip);
    }
    section->setWidgetList(strips);
    section->addDefaultVisible(strips);
    registerRow(observers, section, stripList(strips));
    // Attached last, so source changes signalled during set-up or registration do not recolour the
    // strip. The strip class has to be one that applySourceColour recognises, otherwise the call
    // has no effect.
    for (Strip* strip : row)
        followSourceColour(strip, mixer);
}

void MainWindow_R75::initPageLiveFieldLoopback()
{
    buildLoopbackRow(ui->PageLiveFieldLoopback, ui->PageLiveFieldMixer, true, mLive.loopbacks, mObserversLive);
}

void MainWindow_R75::initPageLiveFieldOutput()
{
    buildOutputRow(ui->PageLiveFieldOutput, ui->PageLiveFieldMixer, true, mLive.outputs, mObserversLive);
    for (OutputS1M1* strip : mLive.outputs)
        followSourceColour(strip, ui->PageLiveFieldMixer);
}

void MainWindow_R75::initPageLiveWidgetConfigMenu()
{
    R75_PrivateWidget2* panel = ui->PageLiveWidgetConfigMenu;
    panel->setName(QStringLiteral("ConfigMenuLive"));
    panel->setFont(GlobalFont::font());
    connectToDevice(panel, &DeviceR75::in_Others_attributeChanged);
    mObserversLive.append(panel);
    AppSettingsSubject::instance().addObserver(panel);
}

// ---------------------------------------------------------------- Pro audio page

void MainWindow_R75::initPageProfFieldInput()
{
    const QList<InputBase*> strips = buildInputRow(ui->PageProfFieldInput, kProInputs, mProf.inputs, mObserversProf,
                                                   &MainWindow_R75::in_proInput_attributeChanged);
    mProf.in1 = static_cast<InputS1M4*>(strips.at(ChIN1));
    mProf.in2 = static_cast<InputS1M5*>(strips.at(ChIN2));
    // Relies on AUX, BT and OTG IN having consecutive channel numbers, so that stereo[1] is the BT
    // strip.
    for (int i = 0; i < 3; ++i)
        mProf.stereo[i] = static_cast<InputS1M6*>(strips.at(ChAUX + i));
}

void MainWindow_R75::initPageProfFieldMixer()
{
    FieldMixerS1M1* section = ui->PageProfFieldMixer;
    section->setName(QStringLiteral("FieldMixer"));
    section->setMixList(buses(3));
    prepareSection(section, true);
    connectToDevice(section, &DeviceR75::in_fieldMixer_attributeChanged);

    QList<MixerBase*> strips;
    const QFont font = GlobalFont::font();
    for (const MixerRow& row : kProMixers) {
        auto* strip = new MixerS1M4(section->container());
        prepareStrip(strip, row.name, row.label);
        strip->setFont(font);
        strip->setChannelNameEditable(false);
        // IN joins the two separate mics IN 1 and IN 2, so its link is off by default. The other
        // channels keep the strip's own default.
        if (row.channel == MxIN12)
            strip->setLinkDefault(false);
        connectToDevice(strip, &DeviceR75::in_fieldMixer_attributeChanged);
        mProf.mixers[row.channel] = strip;
        strips.append(strip);
    }
    section->setWidgetList(strips);
    addDefaultMixes(section, kProMixers, mProf.mixers, 3);
    registerRow(mObserversProf, section, stripList(strips));
}

void MainWindow_R75::initPageProfFieldLoopback()
{
    buildLoopbackRow(ui->PageProfFieldLoopback, ui->PageProfFieldMixer, false, mProf.loopbacks, mObserversProf);
}

void MainWindow_R75::initPageProfFieldOutput()
{
    // The Pro audio page's outputs are its own strips: HP with its equalizer, OTG OUT.
    QWidget* row = ui->PageProfFieldOutput->container();
    mProf.outputHp = new OutputS1M4(row);
    // Filled before buildOutputRow is called, whose null test then keeps these two and gives them
    // the common set-up. HP comes first to match OutHP and the first row of kOutputs.
    mProf.outputs = {mProf.outputHp, new OutputS1M3(row)};
    buildOutputRow(ui->PageProfFieldOutput, ui->PageProfFieldMixer, false, mProf.outputs, mObserversProf);
    // HP gets no followSourceColour call because this reaction handles AudioSource itself, along
    // with the gain and equalizer attributes that OTG OUT has no reaction for.
    connect(mProf.outputHp, &StripBase::attributeChanged, this, &MainWindow_R75::in_proOutputHp_attributeChanged);
    followSourceColour(mProf.outputs[OutOTGOUT], ui->PageProfFieldMixer);
}

void MainWindow_R75::initPageProfWidgetConfigMenu()
{
    R75_PrivateWidget5* panel = ui->PageProfWidgetConfigMenu;
    panel->setName(QStringLiteral("ConfigMenuProf"));
    panel->setFont(GlobalFont::font());
    connectToDevice(panel, &DeviceR75::in_Others_attributeChanged);
    mObserversProf.append(panel);
    AppSettingsSubject::instance().addObserver(panel);
}

// ---------------------------------------------------------------- reactions

void MainWindow_R75::applySourceColour(QObject* strip, const QString& value, FieldMixerBase1* mixer)
{
    QColor colour = mixer->mixColor(value);
    if (!colour.isValid())
        colour = kPlainSourceColour;
    // Tries the classes in turn because the argument is a bare QObject. The last cast also accepts
    // the Pro audio page's OutputS1M3 and OutputS1M4, which are kept as OutputS1M1 pointers. An
    // object of some other class is left as it is.
    if (auto* loopback = qobject_cast<LoopbackS1M1*>(strip))
        loopback->setAudioSourceColor(colour);
    else if (auto* loopback2 = qobject_cast<LoopbackS1M2*>(strip))
        loopback2->setAudioSourceColor(colour);
    else if (auto* output = qobject_cast<OutputS1M1*>(strip))
        output->setAudioSourceColor(colour);
}

void MainWindow_R75::followSourceColour(StripBase* strip, FieldMixerBase1* mixer)
{
    // The window is the connection's context, so the lambda cannot run after the window is gone.
    // The mixer is captured as a plain pointer and has to live as long as the strip keeps
    // signalling.
    connect(strip, &StripBase::attributeChanged, this, [this, strip, mixer](QString, QString attribute, QString value) {
        if (attribute == QLatin1String("AudioSource"))
            applySourceColour(strip, value, mixer);
    });
}

void MainWindow_R75::toggle(QWidget* dialog)
{
    // Goes by visibility alone: a dialog that is open but hidden behind another window is closed
    // by the first call and brought to the front by the second.
    if (dialog->isVisible()) {
        dialog->hide();
    } else {
        dialog->show();
        dialog->raise();
    }
}

void MainWindow_R75::equalizerCommand(EqualizerBase& dialog, const QString& value)
{
    // Another value is ignored. The EQ buttons are not set here; they follow the Switch attribute
    // the dialog reports, in in_equalizer_attributeChanged.
    if (value == QLatin1String("Show"))
        toggle(&dialog);
    else if (value == QLatin1String("On"))
        dialog.setSwitch(true, true);
    else if (value == QLatin1String("Off"))
        dialog.setSwitch(false, true);
}

void MainWindow_R75::duckingCommand(const QString& value)
{
    if (value == QLatin1String("Show"))
        toggle(&mWidgetDucking);
    else if (value == QLatin1String("On"))
        mWidgetDucking.setDuckingSwitch(true, true, true);
    else if (value == QLatin1String("Off"))
        mWidgetDucking.setDuckingSwitch(false, true, true);
}

// Returns true once the attribute is a dialog command, even if its value is unknown, and false
// otherwise, which lets the Live reaction go on to the balance. The cast in the EQ branch gives
// the conditional a base both dialogs share.
bool MainWindow_R75::micCommand(bool in1, const QString& attribute, const QString& value)
{
    if (attribute == QLatin1String("DUCKING"))
        duckingCommand(value);
    else if (attribute == QLatin1String("EQ"))
        equalizerCommand(in1 ? static_cast<EqualizerBase&>(mEqualizerIN1) : mEqualizerIN2, value);
    else
        return false;
    return true;
}

void MainWindow_R75::in_liveInput_attributeChanged(QString objectName, QString attribute, QString value)
{
    const bool in1 = objectName == QLatin1String("Input_IN1");
    if (!in1 && objectName != QLatin1String("Input_IN2"))
        return;
    if (micCommand(in1, attribute, value))
        return;
    if (attribute.startsWith(QLatin1String("Balance"))) {
        // A user move re-sends the IN 1+2 matrix; a loaded balance is only kept.
        const bool send = attribute == QLatin1String("Balance");
        const int balance = truncatedNumber(value);
        // IN 1 drives the left side of the IN strip and IN 2 the right. The strip comes from
        // initPageLiveFieldMixer and is used untested, so that builder has to run before a balance
        // arrives.
        if (in1)
            mLive.mixerIN12->setBalanceLeft(balance, send);
        else
            mLive.mixerIN12->setBalanceRight(balance, send);
    }
}

void MainWindow_R75::in_proInput_attributeChanged(QString objectName, QString attribute, QString value)
{
    // The Pro strips' DUCKING is no command of theirs.
    const bool in1 = objectName == QLatin1String("Input_IN1");
    if (attribute == QLatin1String("EQ") && (in1 || objectName == QLatin1String("Input_IN2")))
        micCommand(in1, attribute, value);
}

void MainWindow_R75::in_proOutputHp_attributeChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    // GAINLeft and the dialog's GainOutputLeft form a pair: this sets the dialog from the strip,
    // and in_equalizer_attributeChanged sets the strip from the dialog.
    if (attribute == QLatin1String("AudioSource"))
        applySourceColour(mProf.outputHp, value, ui->PageProfFieldMixer);
    else if (attribute == QLatin1String("GAINLeft"))
        mEqualizerHP.setGainOutputLeft(value.toFloat());
    else if (attribute == QLatin1String("EQ"))
        equalizerCommand(mEqualizerHP, value);
}

void MainWindow_R75::in_compressorBlock_attributeChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    // Bypass and the dialog's switch are opposites: "1" turns the dialog off and "0" turns it on.
    // Text that is not a number counts as 0 and so also turns it on.
    if (attribute == QLatin1String("Show"))
        toggle(&mCompressor);
    else if (attribute == QLatin1String("Bypass"))
        mCompressor.setSwitch(truncatedNumber(value) == 0, true);
    else if (attribute == QLatin1String("Threshold"))
        mCompressor.setThreshold(value.toDouble(), true);
    else if (attribute == QLatin1String("Gain"))
        mCompressor.setGain(value.toDouble(), true);
}

void MainWindow_R75::in_compressor_attributeChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    // The Mobile compressor block first, then the Live panel.
    if (attribute == QLatin1String("Switch")) {
        // Turns the switch back into a bypass, so "1" gives false. The displays are set with false
        // as second argument, in contrast to the true used towards the dialog, so that mirroring a
        // value does not start another round. Either display may be null while its page is not
        // built.
        const bool bypass = truncatedNumber(value) == 0;
        if (mMble.compressor)
            mMble.compressor->setBypass(bypass, false);
        if (mLive.effect)
            mLive.effect->setCompressorBypass(bypass, false);
    } else if (attribute == QLatin1String("Threshold")) {
        if (mMble.compressor)
            mMble.compressor->setThreshold(value.toFloat(), false);
        if (mLive.effect)
            mLive.effect->setCompressorThreshold(value.toFloat(), false);
    } else if (attribute == QLatin1String("Gain")) {
        if (mMble.compressor)
            mMble.compressor->setGain(value.toFloat(), false);
        if (mLive.effect)
            mLive.effect->setCompressorGain(value.toFloat(), false);
    }
}

void MainWindow_R75::in_equalizer_attributeChanged(QString objectName, QString attribute, QString value)
{
    // One slot serves all three equalizers and finds its dialog through sender(), so it works only
    // when called by a signal; a direct call finds no sender and returns. A signal that carries
    // another object's name is dropped too.
    auto* dialog = qobject_cast<EqualizerBase*>(sender());
    if (!dialog || objectName != dialog->objectName())
        return;
    const bool on = truncatedNumber(value) != 0;
    // The headphone equalizer belongs to the Pro audio page alone, and outputHp is used untested,
    // so that page's outputs must exist before this dialog reports. The return keeps its switch
    // away from the mic buttons.
    if (dialog == &mEqualizerHP) {
        if (attribute == QLatin1String("GainOutputLeft"))
            mProf.outputHp->setGain(value.toFloat());
        else if (attribute == QLatin1String("Switch"))
            mProf.outputHp->setEq(on);
        return;
    }
    if (attribute != QLatin1String("Switch"))
        return;
    // Every dialog that is neither HP nor IN 1 counts as IN 2. A fourth equalizer connected here
    // would need a case of its own.
    const int channel = dialog == &mEqualizerIN1 ? ChIN1 : ChIN2;
    if (MobileInputStrip* strip = mMble.mics[channel])
        strip->setEq(on);
    // Sets the button on each page so they agree whichever one is shown next. Places without a
    // strip are null and skipped; the Mobile strips are of another class and were handled just
    // above.
    for (int page : {int(PageMble), int(PageLive), int(PageProf)})
        if (MicInputStrip* strip = mMicInputs[page][channel])
            strip->setEq(on);
}

void MainWindow_R75::in_ducking_attributeChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    // The buttons follow what the dialog reports and not the command that was sent, so a switch
    // made inside the dialog shows on the strips as well.
    if (attribute == QLatin1String("DuckingSwitch"))
        setDuckingButtons(truncatedNumber(value) != 0);
}

void MainWindow_R75::setDuckingButtons(bool on)
{
    // Covers the Live and Mobile mics only; the Pro audio strips have no ducking command. Each
    // strip is tested by itself, so the call also works while just one of the two pages is built.
    if (mLive.in1)
        mLive.in1->setDucking(on);
    if (mMble.in1)
        mMble.mics[ChIN1]->setDucking(on);
    if (mLive.in2)
        mLive.in2->setDucking(on);
    if (mMble.in2)
        mMble.mics[ChIN2]->setDucking(on);
}
