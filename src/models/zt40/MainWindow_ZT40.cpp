/*
 * Builds and runs the main window for one device model: widgets report changes as three strings
 * (object name, attribute, value), which go to mDevice, while reactions here keep strips and
 * dialogs in step with each other. Frames from the device enter through dispatchFrame and are
 * routed by address. Two shared stores hold state: application settings, whose observers join
 * while the window is built, and the workspace, bound through mObserversProf when setPage shows
 * the Prof page. The builders must run before the device is set, and the mixer before the
 * loopbacks and outputs, which read its mix names.
 */
#include "models/zt40/MainWindow_ZT40.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "app/SingleInstanceManager.h"
#include "app/WorkspaceHome.h"
#include "app/WorkspaceSubject.h"
#include "device/USBAudioAPI.h"
#include "dialogs/ScrollArea.h"
#include "effects/TypedEffectTable.h"
#include "models/zt40/MainWindow_ZT40Form.h"
#include "models/zt40/ZT40_PrivateWidget1.h"
#include "models/zt40/ZT40_PrivateWidget3.h"
#include "sections/FieldEffectS1M1.h"
#include "sections/FieldHeadS1M1.h"
#include "sections/FieldHeadS1M2.h"
#include "sections/FieldHeadS1M3.h"
#include "sections/FieldInputS1M1.h"
#include "sections/FieldLoopbackS1M1.h"
#include "sections/FieldMixerS1M1.h"
#include "sections/FieldOutputS1M1.h"
#include "sections/FieldSectionBase.h"
#include "sections/MixBusInfo.h"
#include "strips/input/InputS1M3.h"
#include "strips/input/InputS1M7.h"
#include "strips/input/InputS1M8.h"
#include "strips/mixer/LoopbackS1M2.h"
#include "strips/mixer/MixerS1M4.h"
#include "strips/origin/OutputS1M3.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QtMath>

#include <functional>

namespace {

// This one string goes to setDevice, the workspace store, the settings pages and the factory
// update calls, so they all name the same model.
const QString kModel = QStringLiteral("ZT40");
const QString kPageIdKey = QStringLiteral("ZT40/PageID");
// These three keys hold the Prof page's layout: one per splitter and one for the window width.
// onAppSettingsChanged removes them together, so a new layout key belongs in that loop too, or it
// would outlive a change of scale.
const QString kProfFactor1 = QStringLiteral("ZT40/PageProfFactor1");
const QString kProfFactor2 = QStringLiteral("ZT40/PageProfFactor2");
const QString kProfWidth = QStringLiteral("ZT40/PageProfWidth");
// Read in setPage to tell the page head which workspace was in use. It is a settings key, not a
// workspace value, because it is needed to choose the workspace in the first place.
const QString kProfWorkspaceKey = QStringLiteral("ZT40/ZT40_Prof_Workspace");
const QString kProfFolder = WorkspaceHome::modePath(WorkspaceHome::ZT40Pro);
const QString kProfPrefix = QLatin1String(WorkspaceHome::ZT40Pro.prefix);
constexpr int kProfMinimumWidthBase = 1110;
constexpr int kProfWidthBase = 1100;
// Like the other base sizes, this is for scale 1 and is multiplied by the scale factor on use: at
// 1.25 the factory page becomes int(1.25 * 1100) = 1375 wide.
constexpr int kFactoryWidthBase = 1100;
// The factory page's pictures at scale 1. Its update buttons are at least 0.45 of their
// 440 x 300 pictures, so that the subtitle under each title can be read (the page's own
// share for them is about 123 x 50, where that line would be 3 px high); the room comes
// from the space above and below, as the notice keeps at least the height its 960 x 300
// picture takes at the width the page gives it, and the buttons keep a band of the page
// between them and the notice.
constexpr QSize kFactoryButtonLeastBase(198, 135);
constexpr int kFactoryNoticeLeastHeightBase = 191;
constexpr int kFactoryNoticeGapBase = 30;

// The first scale announcement of the process keeps the remembered layout, and so does
// every one an authentication makes when it applies the stored scale (each connection
// does); any other, a change of the user's, discards it.
bool gScaleAnnouncedBefore = false;

// These texts are more than menu captions. A strip reports the chosen one as its AudioSource
// value, and feedLoopbacks compares it letter for letter with the source it is given, so changing
// a text here means changing it wherever a level is fed under that name.
const QStringList kInputSources{QStringLiteral("IN 1"), QStringLiteral("IN 2"), QStringLiteral("IN 1+2"),
                                QStringLiteral("OTG IN")};
const QStringList kPlaybackSources{QStringLiteral("Playback 1/2"), QStringLiteral("Playback 3/4"),
                                   QStringLiteral("Playback 5/6"), QStringLiteral("Playback 7/8")};
// A list of one entry, because addAudioSourceMenu is given a list for each submenu.
const QStringList kEffectSources{QStringLiteral("FX")};

// Flips the dialog's visibility and returns the new state, true when it is now shown. A second
// "Show" from the same button therefore closes the dialog, even if another window covers it at
// that moment.
bool toggleVisible(QWidget& dialog)
{
    if (dialog.isVisible()) {
        dialog.hide();
        return false;
    }
    dialog.show();
    dialog.raise();
    return true;
}

} // namespace

// The strip pointers are filled in by the builders, but buildDialogs already connects lambdas that
// use them. No dialog may report a switch change until buildFieldInput and buildFieldOutput have
// run.
MainWindow_ZT40::MainWindow_ZT40(QWidget* parent) : MainWindow_Base(parent), ui(new MainWindow_ZT40Form)
{
    ui->setupUi(this);
    styleStatusBar(ui->statusBar);
    // The window carries the application font. Under a style sheet the toolkit does not
    // pass a font set on a widget down to its children, so every widget of the form that
    // has no font of its own (the factory page, the Game and HiFi sections and panels) is
    // given it too; the builders then set their own.
    const QFont font = GlobalFont::font();
    setFont(font);
    for (QWidget* child : findChildren<QWidget*>()) {
        if (!child->testAttribute(Qt::WA_SetFont))
            child->setFont(font);
    }
    // The headers and sections of the Game and HiFi pages, which no builder prepares, fit
    // their captions and buttons from a font of their own: it is the application font too.
    for (FieldHeadS1M1* head : {ui->PageGameFieldHead, ui->PageHiFiFieldHead})
        head->setFont(font);
    // These sections are found by type below each page, so a section added to either page in the
    // form gets its font without a change here.
    for (QWidget* page : {ui->PageGame, ui->PageHiFi}) {
        for (FieldSectionBase* section : page->findChildren<FieldSectionBase*>())
            section->setFont(font);
    }

    // The order matters from here on. buildFieldMixer hands the mix list to its section, and
    // buildFieldLoopback and buildFieldOutput then read it back with mixTexts() for their source
    // menus; run earlier, they would offer no mixes. Each builder also appends to mObserversProf
    // and must run once only, or its widgets would be listed twice.
    buildDialogs();
    prepareFieldHeads();
    buildFieldInput();
    buildFieldMixer();
    buildFieldEffect();
    buildFieldLoopback();
    buildFieldOutput();

    // Writes the starting page only when the key is absent, so a page stored by an earlier run is
    // kept.
    if (!AppSettingsSubject::contains(kPageIdKey))
        AppSettingsSubject::setValue(kPageIdKey, int(PageProf));

    // Comes after the builders, so that the strips and dialogs that reactions and frames touch
    // exist before the window is given its device.
    setDevice(&mDevice, kModel);
    mHeartBeatEnabled = true;
    // The effects page keeps the reverb's values per type.
    setTypedSettings(TypedEffects::zt40Reverb);
}

// The strips need no delete here: they were created with this window as parent, and Qt deletes
// children with their parent. The dialogs are members and are destroyed after this body has run,
// which is why both stores are emptied first.
MainWindow_ZT40::~MainWindow_ZT40()
{
    // The stores must not keep pointers to this window's widgets once they are gone.
    WorkspaceSubject::instance().clearObservers();
    AppSettingsSubject::instance().clearObservers();
    // Cleared only while it still points here. If another window has already registered itself,
    // its pointer must survive the end of this one.
    if (AppSettingsSubject::instance().mMainWindow == this)
        AppSettingsSubject::instance().mMainWindow = nullptr;
    // The pointer is set to null after the delete because resizeEvent tests it, and a resize
    // arriving during the rest of the destruction then leaves early.
    delete ui;
    ui = nullptr;
}

// ---------------------------------------------------------------- builders

void MainWindow_ZT40::buildDialogs()
{
    // Sets up the dialogs in three stages: names, fonts and device connections first, then the
    // reactions that tie dialogs to strips, and the scale last. Connections to mDevice name a
    // member function, so Qt::UniqueConnection can reject a repeat. Connections to lambdas cannot
    // be checked that way, so running this builder twice would make each reaction fire twice.
    AppSettingsSubject& settingsStore = AppSettingsSubject::instance();
    const QFont font = GlobalFont::font();

    // Workspace announcements ("LoadSettings" ...) reach the device.
    connect(&WorkspaceSubject::instance(), &WorkspaceSubject::attributeChanged, &mDevice,
            &DeviceZT40::in_fieldHead_attributeChanged, Qt::UniqueConnection);

    // The tabs appear in the order they are added. Three pages go through ScrollArea, while the
    // device page is added directly.
    prepareSettingsDialog(mTabWidgetSettings, font);
    ScrollArea<WidgetSytem1>::addTab(mTabWidgetSettings, &mWidgetSystem, QStringLiteral("System"));
    mTabWidgetSettings.addTab(&mWidgetDevice, QStringLiteral("Device"));
    ScrollArea<WidgetAudio1>::addTab(mTabWidgetSettings, &mWidgetAudio, QStringLiteral("ASIO"));
    ScrollArea<WidgetAbout1>::addTab(mTabWidgetSettings, &mWidgetAbout, QStringLiteral("About"));
    settingsStore.addObserver(&mTabWidgetSettings);

    prepareSettingsPages(mWidgetSystem, mWidgetAudio, mWidgetAbout, font, kModel);

    mWidgetDevice.setName(QStringLiteral("SettingsDevice"));
    mWidgetDevice.setFont(font);
    connect(&mWidgetDevice, &ZT40_PrivateWidget4::attributeChanged, &mDevice, &DeviceZT40::in_fieldHead_attributeChanged);
    settingsStore.addObserver(&mWidgetDevice);

    // The ducking dialog serves both inputs, unlike the other input dialogs, which come in pairs.
    // It is hidden straight after it gets its parent, so that it does not appear along with the
    // window.
    mWidgetDucking.setParent(this);
    mWidgetDucking.hide();
    mWidgetDucking.setName(QStringLiteral("Ducking"));
    mWidgetDucking.setFont(font);
    connect(&mWidgetDucking, &ZT40_PrivateWidget2::attributeChanged, &mDevice, &DeviceZT40::in_Ducking_attributeChanged,
            Qt::UniqueConnection);
    settingsStore.addObserver(&mWidgetDucking);

    prepareEqualizers(mEqualizerIN1, mEqualizerIN2, mEqualizerHP, font, &mDevice);

    // One row per dialog, so the four share the same steps. The slot is part of the row because
    // compressors and expanders report to different device slots, while the object name tells the
    // device which input is meant.
    const struct
    {
        DynamicsDialog* dialog;
        const char* name;
        void (DeviceZT40::*slot)(QString, QString, QString);
    } dynamics[] = {{&mCompressorIN1, "Compressor_IN1", &DeviceZT40::in_Compressor_attributeChanged},
                    {&mCompressorIN2, "Compressor_IN2", &DeviceZT40::in_Compressor_attributeChanged},
                    {&mExpanderIN1, "Expander_IN1", &DeviceZT40::in_Expander_attributeChanged},
                    {&mExpanderIN2, "Expander_IN2", &DeviceZT40::in_Expander_attributeChanged}};
    for (const auto& d : dynamics) {
        d.dialog->setParent(this);
        d.dialog->hide();
        // The table stores the common base type, but the names and signals are reached through the
        // concrete class, hence the casts. A row of a third type would pass both tests by: it
        // would get a parent and a settings observer, but no name and no connection to the device.
        if (auto* compressor = qobject_cast<CompressorS1M1*>(d.dialog))
            compressor->setName(QLatin1String(d.name)).setFont(font);
        else if (auto* expander = qobject_cast<ExpanderS1M1*>(d.dialog))
            expander->setName(QLatin1String(d.name)).setFont(font);
        if (auto* compressor = qobject_cast<CompressorS1M1*>(d.dialog))
            connect(compressor, &CompressorS1M1::attributeChanged, &mDevice, d.slot, Qt::UniqueConnection);
        else if (auto* expander = qobject_cast<ExpanderS1M1*>(d.dialog))
            connect(expander, &ExpanderS1M1::attributeChanged, &mDevice, d.slot, Qt::UniqueConnection);
        settingsStore.addObserver(d.dialog);
    }
    for (auto [dialog, name] : {std::pair{&mDenoiseIN1, "Denoise_IN1"}, std::pair{&mDenoiseIN2, "Denoise_IN2"}}) {
        dialog->setParent(this);
        dialog->hide();
        dialog->setName(QLatin1String(name)).setFont(font);
        connect(dialog, &DenoiseS1M1::attributeChanged, &mDevice, &DeviceZT40::in_Denoise_attributeChanged,
                Qt::UniqueConnection);
        settingsStore.addObserver(dialog);
    }

    prepareLoadingWindow();

    connect(&mWidgetAbout, &WidgetAbout1::attributeChanged, this,
            [this](QString o, QString a, QString v) { onSettingsAboutChanged(o, a, v); });
    connect(&mWidgetDucking, &ZT40_PrivateWidget2::attributeChanged, this,
            [this](QString o, QString a, QString v) { onDuckingChanged(o, a, v); });
    connect(&mEqualizerIN1, &EqualizerBase::attributeChanged, this,
            [this](QString o, QString a, QString v) { onEqualizerInputChanged(&mEqualizerIN1, 1, o, a, v); });
    connect(&mEqualizerIN2, &EqualizerBase::attributeChanged, this,
            [this](QString o, QString a, QString v) { onEqualizerInputChanged(&mEqualizerIN2, 2, o, a, v); });
    connect(&mEqualizerHP, &EqualizerBase::attributeChanged, this,
            [this](QString o, QString a, QString v) { onEqualizerHPChanged(o, a, v); });
    // The dialogs' own switches keep the strips' buttons in step.
    auto switchReaction = [](std::function<void(bool)> apply) {
        return [apply = std::move(apply)](QString objectName, QString attribute, QString value) {
            Q_UNUSED(objectName);
            if (attribute == QLatin1String("Switch"))
                apply(value.toInt() != 0);
        };
    };
    connect(&mCompressorIN1, &CompressorS1M1::attributeChanged, this,
            switchReaction([this](bool on) { mInputIN1->setComp(on); }));
    connect(&mCompressorIN2, &CompressorS1M1::attributeChanged, this,
            switchReaction([this](bool on) { mInputIN2->setComp(on); }));
    connect(&mExpanderIN1, &ExpanderS1M1::attributeChanged, this,
            switchReaction([this](bool on) { mInputIN1->setExp(on); }));
    connect(&mExpanderIN2, &ExpanderS1M1::attributeChanged, this,
            switchReaction([this](bool on) { mInputIN2->setExp(on); }));
    connect(&mDenoiseIN1, &DenoiseS1M1::attributeChanged, this,
            switchReaction([this](bool on) { mInputIN1->setNC(on); }));
    connect(&mDenoiseIN2, &DenoiseS1M1::attributeChanged, this,
            switchReaction([this](bool on) { mInputIN2->setNC(on); }));
    // The signal's position and index are dropped. The splitter itself is passed on with the key
    // it is stored under, and layoutPageProf must use the same pairs when it restores them.
    connect(ui->PageProfSplitterIE_MLO, &QSplitter::splitterMoved, this,
            [this] { onProfSplitterMoved(ui->PageProfSplitterIE_MLO, kProfFactor1); });
    connect(ui->PageProfSplitterL_O, &QSplitter::splitterMoved, this,
            [this] { onProfSplitterMoved(ui->PageProfSplitterL_O, kProfFactor2); });
    connect(&AppSettingsSubject::instance(), &AppSettingsSubject::attributeChanged, this,
            [this](QString o, QString a, QString v) { onAppSettingsChanged(o, a, v); });

    // Later changes of scale arrive through onAppSettingsChanged. The factor in force now is
    // applied by hand, so that these dialogs do not wait for an announcement to get their size.
    const double factor = AppSettingsSubject::scaleFactor();
    mWidgetDucking.setScaleFactor(factor);
    for (EqualizerDialog* eq : std::initializer_list<EqualizerDialog*>{&mEqualizerIN1, &mEqualizerIN2, &mEqualizerHP})
        eq->setScaleFactor(factor);
    for (const auto& d : dynamics)
        d.dialog->setScaleFactor(factor);
    mDenoiseIN1.setScaleFactor(factor);
    mDenoiseIN2.setScaleFactor(factor);
}

// Both heads carry the same object name, so the device handles a report from the factory page's
// head and one from the Prof page's head alike. Only the Prof head is also tied to the settings
// dialog.
void MainWindow_ZT40::prepareFieldHeads()
{
    const QFont font = GlobalFont::font();
    FieldHeadS1M2* factoryHead = ui->PageFctyFieldHead;
    factoryHead->setName(QStringLiteral("FieldHead"));
    factoryHead->setFont(font);
    connect(factoryHead, &FieldHeadS1M2::attributeChanged, &mDevice, &DeviceZT40::in_fieldHead_attributeChanged,
            Qt::UniqueConnection);
    AppSettingsSubject::instance().addObserver(factoryHead);

    FieldHeadS1M3* profHead = ui->PageProfFieldHead;
    profHead->setName(QStringLiteral("FieldHead"));
    profHead->setFont(font);
    connect(profHead, &FieldHeadS1M3::attributeChanged, &mDevice, &DeviceZT40::in_fieldHead_attributeChanged,
            Qt::UniqueConnection);
    AppSettingsSubject::instance().addObserver(profHead);
    connect(profHead, &FieldHeadS1M3::attributeChanged, this,
            [this](QString o, QString a, QString v) { onFieldHeadSystemSettings(o, a, v); });
}

void MainWindow_ZT40::buildFieldInput()
{
    // Builds the three input strips and connects each twice over: to the device for every change,
    // and, for IN 1 and IN 2, to onInputStripChanged, which drives their dialogs. The OTG strip
    // has no such dialogs and gets the device connection alone.
    const QFont font = GlobalFont::font();
    AppSettingsSubject& settingsStore = AppSettingsSubject::instance();
    FieldInputS1M1* section = ui->PageProfFieldInput;
    section->setName(QStringLiteral("FieldInput"));
    // The setters return the section and can be chained; setFont stands at the end of the chain,
    // as it does for the other sections. The mixer is the one section here that turns its addition
    // on.
    section->setAdditionSizePercent(90, 25)->setBackgroundVisible(false)->setAdditionVisible(false)->setFont(font);
    connect(section, &FieldInputS1M1::attributeChanged, &mDevice, &DeviceZT40::in_fieldInput_attributeChanged,
            Qt::UniqueConnection);

    mInputIN1 = new InputS1M7(this);
    mInputIN2 = new InputS1M8(this);
    mInputOTGIN = new InputS1M3(this);
    // The two microphone strips are of different classes but share MicInputStrip, so one loop can
    // set up both. The object name identifies the strip to the device and the stores, the label is
    // its default caption, and the last two texts are its names for the auto gain display in each
    // language.
    const struct
    {
        MicInputStrip* strip;
        const char* name;
        const char* label;
        const char* chinese;
        const char* english;
    } mics[] = {{mInputIN1, "Input_IN1", "IN 1", "输入1", "IN1"}, {mInputIN2, "Input_IN2", "IN 2", "输入2", "IN2"}};
    for (const auto& m : mics) {
        m.strip->setName(QLatin1String(m.name));
        m.strip->setDefaultName(QLatin1String(m.label));
        m.strip->setSaveNotify(false);
        m.strip->setFont(font);
        // Both microphone inputs take gains from 0 to 88 and default to 26. The OTG strip below is
        // given its own range and a default of 0.
        m.strip->setGainRange(0, 88);
        m.strip->setGainDefault(26);
        m.strip->setNameEditable(false);
        m.strip->setUnmuteOnGainChange(true);
        m.strip->setOverlayVisible(true);
        // The Chinese name has to go through fromUtf8. Its three characters take seven bytes in
        // UTF-8, and QLatin1String would turn them into seven separate characters.
        m.strip->setAutoGainChannelName(
            {{QStringLiteral("Chinese"), QString::fromUtf8(m.chinese)}, {QStringLiteral("English"), QLatin1String(m.english)}});
    }
    mInputOTGIN->setName(QStringLiteral("Input_OTGIN"));
    mInputOTGIN->setDefaultName(QStringLiteral("OTG IN"));
    mInputOTGIN->setSaveNotify(false);
    mInputOTGIN->setFont(font);
    mInputOTGIN->setGainRange(0, 0, -99, -99);
    mInputOTGIN->setGainDefault(0);
    mInputOTGIN->setNameEditable(false);
    mInputOTGIN->setUnmuteOnGainChange(true);
    mInputOTGIN->setOverlayVisible(true);

    // The list uses the base type because the section and the shared device connection need
    // nothing of the three concrete classes.
    const QList<InputBase*> strips{mInputIN1, mInputIN2, mInputOTGIN};
    for (InputBase* strip : strips)
        connect(strip, &InputBase::attributeChanged, &mDevice, &DeviceZT40::in_fieldInput_attributeChanged,
                Qt::UniqueConnection);
    section->setWidgetList(strips);
    section->addDefaultVisible(strips);

    // Two separate registrations: mObserversProf is only a list, which setPage binds to the
    // workspace store when the Prof page is shown, while the settings store takes the widgets at
    // once and keeps them on every page. A strip missing from the first would not take part in
    // workspaces; one missing from the second would not hear of changes in the settings.
    mObserversProf << section << mInputIN1 << mInputIN2 << mInputOTGIN;
    settingsStore.addObserver(section);
    settingsStore.addObservers({mInputIN1, mInputIN2, mInputOTGIN});
    connect(mInputIN1, &InputBase::attributeChanged, this,
            [this](QString, QString a, QString v) { onInputStripChanged(1, a, v); });
    connect(mInputIN2, &InputBase::attributeChanged, this,
            [this](QString, QString a, QString v) { onInputStripChanged(2, a, v); });
}

void MainWindow_ZT40::buildFieldMixer()
{
    const QFont font = GlobalFont::font();
    AppSettingsSubject& settingsStore = AppSettingsSubject::instance();
    FieldMixerS1M1* section = ui->PageProfFieldMixer;
    // The first text is the key by which addDefaultVisible finds a mix, the second the name that
    // appears in the source menus. "Mix A" is also the default source of the loopbacks and
    // outputs, so the two spellings must not be confused. The colours are those sourceColor looks
    // up for the strips fed by a mix.
    const QList<MixBusInfo> buses{
        {QStringLiteral("MixA"), QStringLiteral("Mix A"), QColor("#43CF7C"), QColor("#43CF7C"), QColor("#43CF7C")},
        {QStringLiteral("MixB"), QStringLiteral("Mix B"), QColor("#00AAFF"), QColor("#00AAFF"), QColor("#00AAFF")},
        {QStringLiteral("MixC"), QStringLiteral("Mix C"), QColor("#FFEB3B"), QColor("#FFEB3B"), QColor("#FFEB3B")}};
    section->setName(QStringLiteral("FieldMixer"));
    section->setMixList(buses);
    section->setAdditionSizePercent(90, 25)->setBackgroundVisible(false)->setAdditionVisible(true)->setFont(font);
    connect(section, &FieldMixerS1M1::attributeChanged, &mDevice, &DeviceZT40::in_fieldMixer_attributeChanged,
            Qt::UniqueConnection);

    // The order of the rows counts: the default lists below pick strips by index, where 0 is
    // Mixer_IN12 and 3 to 6 are the four playback pairs. A row inserted in the middle would shift
    // them.
    const char* const names[][2] = {{"Mixer_IN12", "IN"},           {"Mixer_OTGIN", "OTG IN"},
                                    {"Mixer_FX", "FX"},             {"Mixer_PB12", "Playback 1/2"},
                                    {"Mixer_PB34", "Playback 3/4"}, {"Mixer_PB56", "Playback 5/6"},
                                    {"Mixer_PB78", "Playback 7/8"}};
    QList<MixerBase*> strips;
    for (const auto& n : names) {
        auto* strip = new MixerS1M4(this);
        strip->setName(QLatin1String(n[0]));
        strip->setDefaultName(QLatin1String(n[1]));
        strip->setSaveNotify(false);
        strip->setFont(font);
        strip->setChannelNameEditable(false);
        mMixers.append(strip);
        strips.append(strip);
    }
    // Applies to Mixer_IN12 only, the first row of the table; the other strips keep the link
    // default of their class.
    mMixers.first()->setLinkDefault(false);
    for (MixerBase* strip : strips)
        connect(strip, &MixerBase::attributeChanged, &mDevice, &DeviceZT40::in_fieldMixer_attributeChanged,
                Qt::UniqueConnection);
    section->setWidgetList(strips);
    // Mix A starts with all seven strips. Mix B leaves out index 1 and 2, OTG IN and FX, and so
    // starts with five. Mix C starts with the IN strip alone.
    section->addDefaultVisible(QStringLiteral("MixA"), strips);
    section->addDefaultVisible(QStringLiteral("MixB"), {strips.at(0), strips.at(3), strips.at(4), strips.at(5), strips.at(6)});
    section->addDefaultVisible(QStringLiteral("MixC"), {strips.at(0)});

    mObserversProf << section;
    settingsStore.addObserver(section);
    // as_const keeps the loop from detaching, that is copying, the Qt list if its data is shared.
    // mMixers holds the concrete type for use elsewhere in the class, while the local list above
    // has the base type the section takes.
    for (MixerS1M4* strip : std::as_const(mMixers)) {
        mObserversProf << strip;
        settingsStore.addObserver(strip);
    }
}

void MainWindow_ZT40::buildFieldEffect()
{
    const QFont font = GlobalFont::font();
    // This section holds a single widget for all effects, so there is no table of strips. The
    // widget still follows the strips' pattern: device connection, section, workspace list,
    // settings store.
    FieldEffectS1M1* section = ui->PageProfFieldEffect;
    section->setName(QStringLiteral("FieldEffect"));
    section->setAdditionSizePercent(90, 25)->setBackgroundVisible(false)->setAdditionVisible(false)->setFont(font);

    mEffect = new ZT40_PrivateWidget1(this);
    mEffect->setName(QStringLiteral("Effect_Integration"));
    mEffect->setDefaultName(QStringLiteral("Effect_Integration"));
    mEffect->setSaveNotify(false);
    mEffect->setFont(font);
    connect(mEffect, &ZT40_PrivateWidget1::attributeChanged, &mDevice, &DeviceZT40::in_fieldEffect_attributeChanged,
            Qt::UniqueConnection);
    section->setWidgetList({mEffect});
    section->addDefaultVisible({mEffect});

    mObserversProf << section << mEffect;
    AppSettingsSubject::instance().addObserver(section).addObserver(mEffect);
}

void MainWindow_ZT40::buildFieldLoopback()
{
    const QFont font = GlobalFont::font();
    AppSettingsSubject& settingsStore = AppSettingsSubject::instance();
    FieldLoopbackS1M1* section = ui->PageProfFieldLoopback;
    section->setName(QStringLiteral("FieldLoopback"));
    section->setAdditionSizePercent(90, 25)->setBackgroundVisible(false)->setAdditionVisible(false)->setFont(font);
    // Taken once, as a copy, when the strips are built. The menus show the mixes that the mixer
    // section had at this moment.
    const QStringList mixes = ui->PageProfFieldMixer->mixTexts();

    const char* const names[][2] = {
        {"Loopback_LB12", "Loopback 1/2"}, {"Loopback_LB34", "Loopback 3/4"}, {"Loopback_LB56", "Loopback 5/6"}};
    QList<LoopbackBase*> strips;
    for (const auto& n : names) {
        auto* strip = new LoopbackS1M2(this);
        strip->setName(QLatin1String(n[0]));
        strip->setDefaultName(QLatin1String(n[1]));
        strip->setSaveNotify(false);
        strip->setFont(font);
        strip->setDefaultAudioSource(QStringLiteral("Mix A"));
        // Four submenus are added in the order in which they are to appear. The outputs offer the
        // same four, so a source can be chosen under the same name for a loopback and for an
        // output.
        strip->addAudioSourceMenu(QStringLiteral("Mixer"), mixes);
        strip->addAudioSourceMenu(QStringLiteral("Input"), kInputSources);
        strip->addAudioSourceMenu(QStringLiteral("Playback"), kPlaybackSources);
        strip->addAudioSourceMenu(QStringLiteral("Effect"), kEffectSources);
        strip->setChannelNameEditable(false);
        // With these two settings a muted loopback goes to a gain of -90.
        strip->setFloorGainOnMute(true);
        strip->setFloorGain(-90);
        mLoopbacks.append(strip);
        strips.append(strip);
        connect(strip, &LoopbackS1M2::attributeChanged, &mDevice, &DeviceZT40::in_fieldLoopback_attributeChanged,
                Qt::UniqueConnection);
    }
    section->setWidgetList(strips);
    section->addDefaultVisible(strips);

    mObserversProf << section;
    settingsStore.addObserver(section);
    for (LoopbackS1M2* strip : std::as_const(mLoopbacks)) {
        mObserversProf << strip;
        settingsStore.addObserver(strip);
        // The lambda captures the strip pointer itself, since the signal carries only an object
        // name and onAudioSourceChanged needs the widget to colour. The loop variable is copied,
        // so each connection keeps its own strip.
        connect(strip, &LoopbackBase::attributeChanged, this,
                [this, strip](QString, QString a, QString v) { onAudioSourceChanged(strip, a, v); });
    }
}

void MainWindow_ZT40::buildFieldOutput()
{
    const QFont font = GlobalFont::font();
    AppSettingsSubject& settingsStore = AppSettingsSubject::instance();
    FieldOutputS1M1* section = ui->PageProfFieldOutput;
    section->setName(QStringLiteral("FieldOutput"));
    section->setAdditionSizePercent(90, 25)->setBackgroundVisible(false)->setAdditionVisible(false)->setFont(font);
    const QStringList mixes = ui->PageProfFieldMixer->mixTexts();

    // The headphone output has its own class because it also carries an equalizer button, which
    // the OTG output lacks here. That is also why the two end up with different reactions at the
    // end of this builder.
    mOutputHP = new ZT40_PrivateWidget3(this);
    mOutputHP->setName(QStringLiteral("Output_HP"));
    mOutputHP->setDefaultName(QStringLiteral("HP"));
    mOutputHP->setSaveNotify(false);
    mOutputHP->setFont(font);
    mOutputHP->setDefaultAudioSource(QStringLiteral("Mix A"));
    mOutputHP->addAudioSourceMenu(QStringLiteral("Mixer"), mixes);
    mOutputHP->addAudioSourceMenu(QStringLiteral("Input"), kInputSources);
    mOutputHP->addAudioSourceMenu(QStringLiteral("Playback"), kPlaybackSources);
    mOutputHP->addAudioSourceMenu(QStringLiteral("Effect"), kEffectSources);
    mOutputHP->setGainRange(0, 0, -99, -99);
    // The headphone gain defaults to -30, whereas the OTG output below defaults to 0, although
    // both are given the same range.
    mOutputHP->setGainDefault(-30);
    mOutputHP->setChannelNameEditable(false);
    mOutputHP->setUnmuteOnGainChange(true);
    mOutputHP->setOverlayVisible(true);

    mOutputOTGOUT = new OutputS1M3(this);
    mOutputOTGOUT->setName(QStringLiteral("Output_OTGOUT"));
    mOutputOTGOUT->setDefaultName(QStringLiteral("OTG OUT"));
    mOutputOTGOUT->setSaveNotify(false);
    mOutputOTGOUT->setFont(font);
    mOutputOTGOUT->setDefaultAudioSource(QStringLiteral("Mix A"));
    mOutputOTGOUT->addAudioSourceMenu(QStringLiteral("Mixer"), mixes);
    mOutputOTGOUT->addAudioSourceMenu(QStringLiteral("Input"), kInputSources);
    mOutputOTGOUT->addAudioSourceMenu(QStringLiteral("Playback"), kPlaybackSources);
    mOutputOTGOUT->addAudioSourceMenu(QStringLiteral("Effect"), kEffectSources);
    mOutputOTGOUT->setGainRange(0, 0, -99, -99);
    mOutputOTGOUT->setGainDefault(0);
    mOutputOTGOUT->setChannelNameEditable(false);
    mOutputOTGOUT->setUnmuteOnGainChange(true);
    mOutputOTGOUT->setOverlayVisible(true);

    const QList<OutputBase*> strips{mOutputHP, mOutputOTGOUT};
    for (OutputBase* strip : strips)
        connect(strip, &OutputBase::attributeChanged, &mDevice, &DeviceZT40::in_fieldOutput_attributeChanged,
                Qt::UniqueConnection);
    section->setWidgetList(strips);
    section->addDefaultVisible(strips);

    mObserversProf << section << mOutputHP << mOutputOTGOUT;
    settingsStore.addObserver(section);
    settingsStore.addObservers({mOutputHP, mOutputOTGOUT});
    // onOutputHPChanged handles the source colour itself along with gain and equalizer. The OTG
    // output needs the colour only and goes to the shared onAudioSourceChanged.
    connect(mOutputHP, &OutputBase::attributeChanged, this,
            [this](QString, QString a, QString v) { onOutputHPChanged(a, v); });
    connect(mOutputOTGOUT, &OutputBase::attributeChanged, this,
            [this](QString, QString a, QString v) { onAudioSourceChanged(mOutputOTGOUT, a, v); });
}

// ---------------------------------------------------------------- reactions

void MainWindow_ZT40::onFieldHeadSystemSettings(const QString& objectName, const QString& attribute,
                                                const QString& value)
{
    Q_UNUSED(attribute);
    Q_UNUSED(value);
    // Only the object name decides whether and how the settings dialog opens. The head's
    // connection to the device is separate and receives the same report in full.
    openSettingsOn(objectName, mTabWidgetSettings);
}

void MainWindow_ZT40::onAppSettingsChanged(const QString& objectName, const QString& attribute,
                                           const QString& value)
{
    Q_UNUSED(objectName);
    if (attribute == QLatin1String("ModifyScaleFactor")) {
        // Example: the first announcement finds the flag false and keeps the layout. If the user
        // then picks another scale, the flag is true and no stored settings are being applied, so
        // the layout is dropped. If a reconnection announces the stored scale again,
        // applyingStoredSettings() holds and the layout stays.
        if (gScaleAnnouncedBefore && !applyingStoredSettings()) {
            // Must come before the keys are removed. A splitter move still waiting to be stored
            // would otherwise be written afterwards and bring back a position from the old scale.
            mSplitterStates.dropMoved();
            for (const QString& key : {kProfFactor1, kProfFactor2, kProfWidth})
                AppSettingsSubject::remove(key);
        }
        gScaleAnnouncedBefore = true;
        // Runs after the keys are gone, so that the page is laid out from its default sizes. While
        // another page is shown nothing is done here, because setPage lays out the Prof page
        // whenever it is shown.
        if (mCurrentPage == PageProf)
            layoutPageProf();
        // The factor comes as text in the announcement. A dialog added to this class must be added
        // to this list as well, or it keeps its old size after a change of scale.
        const double factor = value.toDouble();
        mTabWidgetSettings.setScaleFactor(factor);
        mWidgetDucking.setScaleFactor(factor);
        mEqualizerIN1.setScaleFactor(factor);
        mEqualizerIN2.setScaleFactor(factor);
        mEqualizerHP.setScaleFactor(factor);
        mCompressorIN1.setScaleFactor(factor);
        mCompressorIN2.setScaleFactor(factor);
        mExpanderIN1.setScaleFactor(factor);
        mExpanderIN2.setScaleFactor(factor);
        mDenoiseIN1.setScaleFactor(factor);
        mDenoiseIN2.setScaleFactor(factor);
    } else if (attribute == QLatin1String("ModifyLanguage")) {
        showFactoryLanguage(value, ui->PageFctyLabel, ui->PageFctyPushButton1, ui->PageFctyPushButton2);
    }
}

void MainWindow_ZT40::onSettingsAboutChanged(const QString& objectName, const QString& attribute,
                                             const QString& value)
{
    // The texts are captured by value, so the request stays valid even if it is run after this
    // slot has returned and the references have ended.
    handleAboutRequest(attribute, [this, objectName, attribute, value] {
        mDevice.in_fieldHead_attributeChanged(objectName, attribute, value);
    });
}

// Carries a strip's button press over to the matching dialog; the opposite direction is handled by
// the reactions connected in buildDialogs. "Show" toggles the dialog and leaves its switch alone,
// while "On" and "Off" set the switch and leave the dialog hidden or shown as it is. Example:
// input 2 with "COMP" and "On" calls mCompressorIN2.setSwitch(true, true). An input other than 1
// is taken as 2.
void MainWindow_ZT40::onInputStripChanged(int input, const QString& attribute, const QString& value)
{
    const bool show = value == QLatin1String("Show");
    const bool on = value == QLatin1String("On");
    // Strips report numbers and names through the same signal, such as gains. Values other than
    // the three words end here, before an attribute is looked at.
    if (!show && !on && value != QLatin1String("Off"))
        return;
    QWidget* dialog = nullptr;
    if (attribute == QLatin1String("DUCKING")) {
        dialog = &mWidgetDucking;
        // One dialog holds the switches of both inputs, so the input number selects the setter
        // here and not the dialog, as it does in the branches below.
        if (!show) {
            if (input == 1)
                mWidgetDucking.setDuckingSwitchIN1(on, true, true);
            else
                mWidgetDucking.setDuckingSwitchIN2(on, true, true);
        }
    } else if (attribute == QLatin1String("EQ")) {
        EqualizerS1M2& eq = input == 1 ? mEqualizerIN1 : mEqualizerIN2;
        dialog = &eq;
        if (!show)
            eq.setSwitch(on, true);
    } else if (attribute == QLatin1String("NC")) {
        DenoiseS1M1& nc = input == 1 ? mDenoiseIN1 : mDenoiseIN2;
        dialog = &nc;
        if (!show)
            nc.setSwitch(on, true);
    } else if (attribute == QLatin1String("COMP")) {
        CompressorS1M1& comp = input == 1 ? mCompressorIN1 : mCompressorIN2;
        dialog = &comp;
        if (!show)
            comp.setSwitch(on, true);
    } else if (attribute == QLatin1String("EXP")) {
        ExpanderS1M1& exp = input == 1 ? mExpanderIN1 : mExpanderIN2;
        dialog = &exp;
        if (!show)
            exp.setSwitch(on, true);
    }
    // The pointer is still null if the attribute belongs to none of the dialogs, and the report is
    // then ignored.
    if (dialog && show)
        toggleVisible(*dialog);
}

// The dialog covers both inputs, so the attribute name tells which strip's button to update. Its
// other attributes go only to the device.
void MainWindow_ZT40::onDuckingChanged(const QString& objectName, const QString& attribute, const QString& value)
{
    Q_UNUSED(objectName);
    if (attribute == QLatin1String("DuckingSwitchIN1"))
        mInputIN1->setDucking(value.toInt() != 0);
    else if (attribute == QLatin1String("DuckingSwitchIN2"))
        mInputIN2->setDucking(value.toInt() != 0);
}

void MainWindow_ZT40::onEqualizerInputChanged(EqualizerS1M2* dialog, int input, const QString& objectName,
                                              const QString& attribute, const QString& value)
{
    // Passes on only the switch, and only if the report carries the dialog's own object name. The
    // parameters of the curve have no counterpart on the strip.
    if (objectName != dialog->objectName() || attribute != QLatin1String("Switch"))
        return;
    if (input == 1)
        mInputIN1->setEq(value.toInt() != 0);
    else
        mInputIN2->setEq(value.toInt() != 0);
}

// Together with onOutputHPChanged this links the headphone strip and its equalizer both ways:
// GainOutputLeft here matches GAINLeft there, and the switches match likewise. Each side sets the
// other, so the exchange comes to rest only as long as a setter does not report a value that is
// already in place. Keep that in mind when changing either one.
void MainWindow_ZT40::onEqualizerHPChanged(const QString& objectName, const QString& attribute,
                                           const QString& value)
{
    if (objectName != mEqualizerHP.objectName())
        return;
    if (attribute == QLatin1String("GainOutputLeft"))
        mOutputHP->setGain(value.toFloat());
    else if (attribute == QLatin1String("Switch"))
        mOutputHP->setEqSwitch(value.toInt() != 0);
}

void MainWindow_ZT40::onOutputHPChanged(const QString& attribute, const QString& value)
{
    if (attribute == QLatin1String("AudioSource")) {
        mOutputHP->setAudioSourceColor(sourceColor(value));
    } else if (attribute == QLatin1String("GAINLeft")) {
        // The equalizer's output gain is the same quantity as the strip's gain, shown in a second
        // place. Only the left value is carried across, here and in onEqualizerHPChanged.
        mEqualizerHP.setGainOutputLeft(value.toFloat());
    } else if (attribute == QLatin1String("EQ")) {
        if (value == QLatin1String("Show"))
            toggleVisible(mEqualizerHP);
        else if (value == QLatin1String("On") || value == QLatin1String("Off"))
            mEqualizerHP.setSwitch(value == QLatin1String("On"), true);
    }
}

// Returns the mix's own colour, for instance #00AAFF for Mix B, and a light grey when the mixer
// section has no valid colour for the name. A source outside the mixes thus still gets a visible
// colour.
QColor MainWindow_ZT40::sourceColor(const QString& source) const
{
    const QColor colour = ui->PageProfFieldMixer->mixColor(source);
    return colour.isValid() ? colour : QColor(216, 216, 216, 255);
}

void MainWindow_ZT40::onAudioSourceChanged(QWidget* strip, const QString& attribute, const QString& value)
{
    if (attribute != QLatin1String("AudioSource"))
        return;
    const QColor colour = sourceColor(value);
    // The setter is declared in the concrete classes, so the strip's type has to be found first. A
    // strip of another type is left as it is; the headphone output does not come this way.
    if (auto* loopback = qobject_cast<LoopbackS1M2*>(strip))
        loopback->setAudioSourceColor(colour);
    else if (auto* output = qobject_cast<OutputS1M3*>(strip))
        output->setAudioSourceColor(colour);
}

void MainWindow_ZT40::onProfSplitterMoved(QSplitter* splitter, const QString& key)
{
    // Stored once the drag has rested (or when the window goes), not at every move.
    mSplitterStates.moved(splitter, key);
}

// ---------------------------------------------------------------- model operations

void MainWindow_ZT40::sendSystemRequest(const QString& attribute)
{
    // Requests go out in the same form as a widget's report, with "MainWindow" as the object name.
    // The attribute says what is wanted, and the value is "1" for each request.
    mDevice.in_fieldSystem_attributeChanged(QStringLiteral("MainWindow"), attribute, QStringLiteral("1"));
}

// Turns the result of the authentication into a page. A result outside -1 and 1 to 3, 0 for
// example, leaves the current page and its observers untouched.
void MainWindow_ZT40::handleAuthResult(int result)
{
    switch (result) {
    case -1:
        setPage(PageFcty);
        break;
    case 1:
    case 2:
        setPage(PageProf);
        break;
    case 3:
        setPage(PageHiFi);
        break;
    default:
        break;
    }
}

void MainWindow_ZT40::handleUSBAudioAttribute(QString attribute, QString value)
{
    Q_UNUSED(value);
    // Only the Prof page's head is handed over to follow the audio driver, together with the ASIO
    // settings page. The attribute alone is passed on.
    followUSBAudioAttribute(attribute, mWidgetAudio, {ui->PageProfFieldHead});
}

// ---------------------------------------------------------------- pages

void MainWindow_ZT40::setPage(int page)
{
    // This object has to stay a named local variable. It lives until the function returns, so it
    // spans the whole switch, including the request at the end; an unnamed temporary would already
    // be gone on the next line.
    const PageSwitch pageSwitch(*this);
    WorkspaceSubject& store = WorkspaceSubject::instance();
    // Set before anything changes the window's size. resizeEvent reads it, and with the old value
    // the fixed width of the factory page would be remembered as the width of the Prof page.
    mCurrentPage = page;
    // The page constants serve directly as indexes into the stacked widget, so their order must
    // match the order of pages in the form.
    ui->stackedWidget->setCurrentIndex(page);
    store.clearObservers();
    // Only the Prof page owns a workspace. The dialogs keep following the device on every
    // page, and the strips keep taking the reports that act on every page; while another
    // page is shown, nothing of the Prof page's list writes into the workspace the store
    // still has open (or reads from it) until the Prof page binds again.
    if (page != PageProf)
        store.detachObservers(mObserversProf);

    if (page == PageFcty) {
        ui->statusBar->hide();
        const float s = AppSettingsSubject::scaleFactor();
        // The factory page has one fixed size for each scale. Window sizes are cut to whole
        // pixels, whereas the minimum sizes below are rounded up so that they never fall short: at
        // scale 1.25 a button needs 247.5 by 168.75 and gets 248 by 169.
        setFixedSize(int(s * kFactoryWidthBase), int(s * PageHeightBase));
        const QSize button(qCeil(s * kFactoryButtonLeastBase.width()), qCeil(s * kFactoryButtonLeastBase.height()));
        ui->PageFctyPushButton1->setMinimumSize(button);
        ui->PageFctyPushButton2->setMinimumSize(button);
        ui->PageFctyLabel->setMinimumHeight(qCeil(s * kFactoryNoticeLeastHeightBase));
        ui->gridLayout_FctyBlock->setRowMinimumHeight(1, qCeil(s * kFactoryNoticeGapBase));
    } else if (page == PageProf) {
        // Binds the page's sections and strips first, so that they are in place when the store is
        // told its model, folder and prefix. The list of workspaces is read after that, since it
        // depends on the folder and prefix just set.
        store.clearObservers();
        store.addObservers(mObserversProf);
        store.setWorkspaceInfo(kModel, kProfFolder, kProfPrefix);
        ui->PageProfFieldHead->setWorkspaceList(store.listWorkspaces(),
                                                AppSettingsSubject::value(kProfWorkspaceKey).toString());
        // Each dialog joins the list once, however often the page is shown.
        addDialogObservers(mObserversProf, {&mDenoiseIN1, &mDenoiseIN2, &mEqualizerIN1, &mEqualizerIN2,
                                            &mCompressorIN1, &mCompressorIN2, &mExpanderIN1, &mExpanderIN2,
                                            &mWidgetDucking, &mEqualizerHP});
        // On the first showing the dialogs have only now joined the list, so it is bound a second
        // time, in full. The store is emptied before each binding, which keeps the widgets already
        // attached above from being added on top of themselves.
        store.clearObservers();
        store.addObservers(mObserversProf);
        layoutPageProf();
    }
    // Runs for every page, not only when leaving the Prof page. It names the same ten dialogs as
    // the list above, and a new dialog bound to the workspace belongs in both. The settings dialog
    // is in neither, as it does not depend on a workspace.
    closeUnboundDialogs({&mDenoiseIN1, &mDenoiseIN2, &mEqualizerIN1, &mEqualizerIN2, &mCompressorIN1, &mCompressorIN2,
                         &mExpanderIN1, &mExpanderIN2, &mWidgetDucking, &mEqualizerHP});

    // Comes last, so that whatever the device answers meets the page and the observers as they now
    // stand.
    requestDeviceState();
}

// Called when the page is shown and again after a change of scale. The page is made resizable
// before the splitters are restored, and the window width follows at the end. The pairs of numbers
// are the starting sizes of the two sides of each splitter, for use when nothing is stored under
// its key.
void MainWindow_ZT40::layoutPageProf()
{
    prepareResizablePage(kProfMinimumWidthBase);
    restoreSplitter(ui->PageProfSplitterIE_MLO, kProfFactor1, {405, 800});
    restoreSplitter(ui->PageProfSplitterL_O, kProfFactor2, {300, 200});
    layoutPage(kProfWidthBase, kProfWidth);
}

void MainWindow_ZT40::resizeEvent(QResizeEvent* event)
{
    MainWindow_Base::resizeEvent(event);
    if (!ui)
        return;
    const int h = height();
    fitStatusBar(ui->statusBar, h);

    // All gaps follow the window's height, so they grow with it and need no scale factor of their
    // own. The product is cut to whole pixels: a height of 900 gives 4.23 and so 4, and below 213
    // the gap is 0.
    const int s = int(h * 0.0047);
    ui->gridLayout->setVerticalSpacing(s);
    ui->gridLayout->setContentsMargins(0, 0, 0, s);
    ui->PageProfSplitterIE_MLO->setHandleWidth(s);
    ui->PageProfSplitterL_O->setHandleWidth(s);
    ui->gridLayout_2->setVerticalSpacing(s);
    ui->gridLayout_2->setContentsMargins(s, 0, 0, 0);
    ui->gridLayout_3->setVerticalSpacing(s);
    ui->gridLayout_3->setContentsMargins(0, 0, s, 0);
    ui->gridLayout_4->setHorizontalSpacing(s);

    // The factory page's fixed size must not end up under the Prof page's key, so only a resize on
    // the Prof page is remembered.
    if (mCurrentPage == PageProf)
        rememberPageWidth(kProfWidth);
}

void MainWindow_ZT40::closeEvent(QCloseEvent* event)
{
    // Names all eleven dialogs, the settings dialog included, so that none stays open on its own
    // when the window is closed. A new dialog has to be added here too.
    hideOnClose(event, {&mTabWidgetSettings, &mEqualizerHP, &mEqualizerIN1, &mEqualizerIN2, &mCompressorIN1,
                        &mCompressorIN2, &mExpanderIN1, &mExpanderIN2, &mDenoiseIN1, &mDenoiseIN2,
                        &mWidgetDucking});
}

void MainWindow_ZT40::changeEvent(QEvent* event)
{
    MainWindow_Base::changeEvent(event);
}

void MainWindow_ZT40::on_PageFctyPushButton1_clicked()
{
    // Starts the online route to a firmware; the second button lets the user choose a file
    // instead. Both pass the model name along.
    requestFactoryUpdateOnline(kModel);
}

void MainWindow_ZT40::on_PageFctyPushButton2_clicked()
{
    // Patterns in the parentheses are separated by spaces, as Qt's file dialogs expect. Both the
    // plain image and the zip archive must start with the model's firmware prefix to be listed.
    chooseFactoryFirmwareFile(kModel, QStringLiteral("ZT40_FW Files (ZT40_FW*.bin ZT40_FW*.zip)"));
}

// ---------------------------------------------------------------- frames

void MainWindow_ZT40::dispatchFrame(const DeviceType1::FrameInfo& frame)
{
    using Handler = void (MainWindow_ZT40::*)(const DeviceType1::FrameInfo&);
    // Indexed by the block, the address's top four bits; blocks 0x0 and 0x9 to 0xF carry
    // nothing for this window.
    // Blocks 0x2000 to 0x8000 (inputs, outputs, bus and playback levels, the equalizers,
    // dynamics and ducking, the effects page) go to their tables (MainWindow_ZT40Frames.cpp).
    static const Handler handlers[16] = {nullptr,
                                         &MainWindow_ZT40::handleSystemFrame,
                                         &MainWindow_ZT40::handleSettingFrame,
                                         &MainWindow_ZT40::handleSettingFrame,
                                         &MainWindow_ZT40::handleSettingFrame,
                                         &MainWindow_ZT40::handleSettingFrame,
                                         &MainWindow_ZT40::handleSettingFrame,
                                         &MainWindow_ZT40::handleSettingFrame,
                                         &MainWindow_ZT40::handleSettingFrame};
    // Example: 0x1203 shifted right by 12 gives 1 and goes to handleSystemFrame, while 0x4010
    // gives 4 and goes to handleSettingFrame. The mask keeps the index between 0 and 15 whatever
    // the address holds. Entries past the listed nine are null by the rules of array
    // initialisation, and the test below drops their frames.
    const Handler handler = handlers[(frame.address >> 12) & 0xF];
    if (handler)
        (this->*handler)(frame);
}

// Passes a level to each loopback that is listening to the given source. Several may have chosen
// the same one, so the loop goes on after a match: with two strips on "Mix A" both meters move.
// The two flags let a caller update one side and leave the other meter as it is.
void MainWindow_ZT40::feedLoopbacks(const QString& source, int level, bool left, bool right)
{
    for (LoopbackS1M2* loopback : std::as_const(mLoopbacks)) {
        if (loopback->audioSource() != source)
            continue;
        if (left)
            loopback->setMeterLevelLeft(level);
        if (right)
            loopback->setMeterLevelRight(level);
    }
}

// ---------------------------------------------------------------- system frames

void MainWindow_ZT40::handleSystemFrame(const DeviceType1::FrameInfo& frame)
{
    // Handles the frames of block 0x1. Three addresses are matched in full; the rest are sorted by
    // the second hex digit, the group, of which only 2 is used. For 0x1203 the group is 2 and the
    // low byte 0x03 is what the version report receives.
    const quint16 address = quint16(frame.address);
    const int group = (address >> 8) & 0xF;
    switch (address) {
    case 0x1101:
        authAnswered(frame.value); // may end the window: nothing after it
        return;
    case 0x110A:
        stateAnswered();
        return;
    case 0x110B:
        heartBeatReceived();
        return;
    default:
        break;
    }
    if (group != 0x2)
        return;
    handleVersionReport(address & 0xFF, frame.value, mWidgetAbout, [this] {
        // Sends the update request in the name of the about page, so the device gets the same kind
        // of call as from onSettingsAboutChanged. It is passed as a function because
        // handleVersionReport decides whether it is needed.
        mDevice.in_fieldHead_attributeChanged(QStringLiteral("SettingsAbout"), QStringLiteral("UpdateFirmware"),
                                              QStringLiteral("1"));
    });
}
