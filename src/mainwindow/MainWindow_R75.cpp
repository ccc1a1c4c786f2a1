/*
 * Builds the R75's pages and dialogs once, shows the page that the authentication result calls
 * for, and carries values between the controls, the device and the open workspace. Controls signal
 * their changes to mDevice, whose slots turn names and texts into device settings, while device
 * frames come back through dispatchFrame, which picks a handler by the block in the address.
 * setPage is the centre: it binds the page's observers to the workspace store, has the workspace
 * opened, lays the page out and lastly asks the device for its state. Splitter positions and
 * window widths are remembered per page in the settings store and hold for one scale factor only.
 */
#include "mainwindow/MainWindow_R75.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "app/SingleInstanceManager.h"
#include "app/WorkspaceHome.h"
#include "app/WorkspaceSubject.h"
#include "connector/UpdaterBase.h"
#include "connector/UpdaterFirmwareM1.h"
#include "connector/VersionCompare.h"
#include "effects/EffectS1M3.h"
#include "effects/EffectS1M4.h"
#include "effects/EffectS1M5.h"
#include "effects/TypedEffectTable.h"
#include "device/USBAudioAPI.h"
#include "dialogs/FileChoice.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/ScrollArea.h"
#include "equalizer/EqualizerReports.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "mainwindow/R75FrameKit.h"
#include "models/r75/R75_PrivateWidget3.h"
#include "sections/FieldHeadS1M1.h"
#include "sections/FieldHeadS1M2.h"
#include "strips/common/ValueText.h"
#include "widgets/gauges/DialS1M5.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QSystemTrayIcon>

namespace {

const QString kModel = QStringLiteral("R75");
// The Factor keys hold splitter positions and the Width keys window widths, for the three
// resizable pages. A change of scale removes all seven of them in in_AppSettings_attributeChanged,
// so a new layout key belongs in that list too. This page key is left alone there.
const QString kPageIdKey = QStringLiteral("R75/PageID");
const QString kMbleFactor1 = QStringLiteral("R75/PageMbleFactor1");
const QString kMbleWidth = QStringLiteral("R75/PageMbleWidth");
const QString kLiveFactor1 = QStringLiteral("R75/PageLiveFactor1");
const QString kLiveFactor2 = QStringLiteral("R75/PageLiveFactor2");
const QString kLiveWidth = QStringLiteral("R75/PageLiveWidth");
const QString kProfFactor1 = QStringLiteral("R75/PageProfFactor1");
const QString kProfWidth = QStringLiteral("R75/PageProfWidth");
// The Easy page has no workspace selector, so its single workspace has this fixed name.
// ensureEasyWorkspace creates it and setPage opens it under the same name.
const QString kEasyWorkspace = QStringLiteral("configFile");
// The scale the remembered layout was made for (the last one announced to the window).
const QString kLayoutScale = QStringLiteral("R75/PageScaleFactor");

// The first scale announcement of the process keeps the remembered layout, unless it was
// made for another scale; every later one discards it.
bool gScaleAnnouncedBefore = false;

// What setPage needs to tie a page to the workspace store and to the Device tab. The two pointers
// are not owned: the strings they point to must outlive the binding.
struct PageBinding
{
    QString folder;
    const char* prefix;
    const char* displayMode;
};

// A page without a workspace, such as the factory page, gets an empty folder and empty strings
// rather than null pointers, so the result can be turned into Qt strings without a check.
PageBinding binding(int page)
{
    const auto bound = [](const WorkspaceMode& mode, const char* displayMode) {
        return PageBinding{WorkspaceHome::modePath(mode), mode.prefix, displayMode};
    };
    switch (page) {
    case MainWindow_R75::PageMble:
        return bound(WorkspaceHome::R75Mobile, "Mobile mode");
    case MainWindow_R75::PageLive:
        return bound(WorkspaceHome::R75Live, "Live streaming mode");
    case MainWindow_R75::PageTyro:
        return bound(WorkspaceHome::R75Easy, "Easy mode");
    case MainWindow_R75::PageProf:
        return bound(WorkspaceHome::R75Pro, "Pro audio mode");
    default:
        return {QString(), "", ""};
    }
}

// The settings key under which a mode's last workspace is remembered: a prefix "Abc" gives
// "R75/AbcWorkspace". The prefix has to be the one given to setWorkspaceInfo, which is why setPage
// takes both from the same binding.
QString rememberedKey(const char* prefix)
{
    return kModel + QLatin1Char('/') + QLatin1String(prefix) + QStringLiteral("Workspace");
}

} // namespace

// The dialogs are made as the window's own and the settings pages inside their tabs: moved
// there once finished, each would be styled all over again.
MainWindow_R75::MainWindow_R75(QWidget* parent)
    : MainWindow_Base(parent), ui(new MainWindow_R75Form), mTabWidgetSettings(this),
      mAreaSystem(ScrollArea<WidgetSytem1>::addTab(mTabWidgetSettings, QStringLiteral("System"))),
      mAreaDevice(ScrollArea<R75_PrivateWidget7>::addTab(mTabWidgetSettings, QStringLiteral("Device"))),
      mAreaAudio(ScrollArea<WidgetAudio1>::addTab(mTabWidgetSettings, QStringLiteral("ASIO"))),
      mAreaAbout(ScrollArea<WidgetAbout1>::addTab(mTabWidgetSettings, QStringLiteral("About"))),
      mWidgetSystem(mAreaSystem->viewport()), mWidgetAudio(mAreaAudio->viewport()),
      mWidgetAbout(mAreaAbout->viewport()), mWidgetDevice(mAreaDevice->viewport()), mWidgetDucking(this),
      mEqualizerIN1(QString(), this), mEqualizerIN2(QString(), this), mEqualizerHP(QString(), this),
      mCompressor(QString(), this)
{
    // Comes before everything else in the body, because the calls below reach the page widgets
    // through ui.
    ui->setupUi(this);

    styleStatusBar(ui->statusBar);

    // Workspace announcements ("LoadSettings" ...) reach the device mapping.
    connect(&WorkspaceSubject::instance(), &WorkspaceSubject::attributeChanged, &mDevice,
            &DeviceR75::in_Others_attributeChanged, Qt::UniqueConnection);
    buildSettingsDialog();
    buildEffectDialogs();

    // The loading indicator shown after each authentication answer.
    prepareLoadingWindow();

    prepareFieldHead(ui->PageMbleFieldHead);
    initPageMbleFieldInput();
    initPageMbleFieldEffect();
    initPageMbleFieldOutput();
    initPageMbleWidgetConfigMenu();
    prepareFieldHead(ui->PageLiveFieldHead);
    initPageLiveFieldInput();
    initPageLiveFieldMixer();
    initPageLiveFieldEffect();
    initPageLiveFieldLoopback();
    initPageLiveFieldOutput();
    initPageLiveWidgetConfigMenu();
    initPageTyroFieldTop();
    initPageTyroFieldBottom();
    prepareFieldHead(ui->PageProfFieldHead);
    initPageProfFieldInput();
    initPageProfFieldMixer();
    initPageProfFieldLoopback();
    initPageProfFieldOutput();
    initPageProfWidgetConfigMenu();
    // This call and the next follow the building of all pages and dialogs. connectDialogReactions,
    // for one, leaves out a small compressor curve whose widget does not exist when it runs, and
    // would not connect it later.
    fillFrameTargets();
    connectDialogReactions();
    // The logo headers of the factory and Easy pages open the settings dialog as well.
    for (FieldHeadS1M2* head : {ui->PageFctyFieldHead, ui->PageTyroFieldHead})
        connect(head, &FieldHeadS1M2::attributeChanged, this, &MainWindow_R75::in_fieldHead_attributeChanged,
                Qt::UniqueConnection);

    connect(&AppSettingsSubject::instance(), &AppSettingsSubject::attributeChanged, this,
            &MainWindow_R75::in_AppSettings_attributeChanged, Qt::UniqueConnection);

    // On the first run there is no remembered page. handleAuthResult would then read 0 for it, so
    // the Live page is stored as the starting choice.
    if (!AppSettingsSubject::contains(kPageIdKey))
        AppSettingsSubject::setValue(kPageIdKey, int(PageLive));

    // From here on frames can reach dispatchFrame, so the controls they are shown on have to be
    // finished first.
    setDevice(&mDevice, kModel);
    mHeartBeatEnabled = true;
    // The effects keep the noise reduction's level and the reverb's values per type.
    setTypedSettings(TypedEffects::r75NoiseReduction);
    setTypedSettings(TypedEffects::r75Reverb);

    // Every widget made above asked to be polished from the event loop, ahead of the
    // device's answer: thousands of style-sheet resolutions, and the memory they keep, for
    // pages and dialogs nobody sees yet. Those requests are dropped: the page authentication
    // opens is polished by setPage, and every other page or dialog when it is first shown
    // (showing a widget polishes it and everything below it).
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
}

// Resolves the style of root and of every widget below it at once, so that sizes read afterwards
// are the styled ones. A widget polished before is passed over quickly, which keeps a return to a
// page already seen cheap.
void MainWindow_R75::polishTree(QWidget* root)
{
    root->ensurePolished();
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        widget->ensurePolished();
}

MainWindow_R75::~MainWindow_R75()
{
    // The store must not keep pointers to this window's widgets once they are gone.
    WorkspaceSubject::instance().clearObservers();
    delete ui;
    // The members and the base class are still to be destroyed. resizeEvent returns at once when
    // ui is null, so a resize arriving during that time does not touch the deleted form.
    ui = nullptr;
}

const QList<WorkspaceObserver*>& MainWindow_R75::observers(int page) const
{
    // Static because the method returns a reference: the empty list has to outlive the call for
    // pages that bind nothing.
    static const QList<WorkspaceObserver*> none;
    switch (page) {
    case PageMble:
        return mObserversMble;
    case PageLive:
        return mObserversLive;
    case PageTyro:
        return mObserversTyro;
    case PageProf:
        return mObserversProf;
    default:
        return none;
    }
}

float MainWindow_R75::scaleFactor() const
{
    return AppSettingsSubject::scaleFactor();
}

// Used for the headers with a workspace selector. Their changes go to the device mapping and to
// the window, which looks only for the request to open the settings. The logo headers of the
// factory and Easy pages are another class and are connected to the window alone, in the
// constructor.
void MainWindow_R75::prepareFieldHead(FieldHeadS1M1* head)
{
    head->setName(QStringLiteral("FieldHead"));
    head->setFont(GlobalFont::font());
    connect(head, &FieldHeadS1M1::attributeChanged, &mDevice, &DeviceR75::in_fieldHead_attributeChanged,
            Qt::UniqueConnection);
    AppSettingsSubject::instance().addObserver(head);
    connect(head, &FieldHeadS1M1::attributeChanged, this, &MainWindow_R75::in_fieldHead_attributeChanged,
            Qt::UniqueConnection);
}

void MainWindow_R75::buildSettingsDialog()
{
    AppSettingsSubject& settingsStore = AppSettingsSubject::instance();
    const QFont font = GlobalFont::font();

    prepareSettingsDialog(mTabWidgetSettings, font);
    mAreaSystem->setPage(&mWidgetSystem);
    mAreaDevice->setPage(&mWidgetDevice);
    mAreaAudio->setPage(&mWidgetAudio);
    mAreaAbout->setPage(&mWidgetAbout);
    settingsStore.addObserver(&mTabWidgetSettings);

    prepareSettingsPages(mWidgetSystem, mWidgetAudio, mWidgetAbout, font, kModel);

    mWidgetDevice.setName(QStringLiteral("SettingsDevice"));
    mWidgetDevice.setFont(font);
    connect(&mWidgetDevice, &R75_PrivateWidget7::attributeChanged, &mDevice, &DeviceR75::in_Others_attributeChanged);
    settingsStore.addObserver(&mWidgetDevice);

    connect(&mWidgetAbout, &WidgetAbout1::attributeChanged, this, &MainWindow_R75::in_widgetAbout_attributeChanged);
    // The device mapping was connected to the same signal first, and Qt calls slots in the order
    // they were connected. So the mapping has seen a change, DisplayMode included, before the
    // window reacts to it and perhaps switches the page.
    connect(&mWidgetDevice, &R75_PrivateWidget7::attributeChanged, this,
            &MainWindow_R75::in_widgetDevice_attributeChanged);
}

void MainWindow_R75::buildEffectDialogs()
{
    AppSettingsSubject& settingsStore = AppSettingsSubject::instance();
    const QFont font = GlobalFont::font();

    mWidgetDucking.setParent(this);
    mWidgetDucking.hide();
    mWidgetDucking.setName(QStringLiteral("Ducking"));
    mWidgetDucking.setFont(font);
    connect(&mWidgetDucking, &R75_PrivateWidget1::attributeChanged, &mDevice, &DeviceR75::in_Others_attributeChanged,
            Qt::UniqueConnection);
    // Ducking belongs to the Mobile and Live lists from the start, unlike the compressor and the
    // equalizers, which setPage appends later.
    mObserversMble.append(&mWidgetDucking);
    mObserversLive.append(&mWidgetDucking);
    settingsStore.addObserver(&mWidgetDucking);

    prepareEqualizers(mEqualizerIN1, mEqualizerIN2, mEqualizerHP, font, &mDevice);

    mCompressor.setParent(this);
    mCompressor.hide();
    mCompressor.setName(QStringLiteral("Compressor"));
    mCompressor.setFont(font);
    connect(&mCompressor, &CompressorS1M1::attributeChanged, &mDevice, &DeviceR75::in_Compressor_attributeChanged,
            Qt::UniqueConnection);
    settingsStore.addObserver(&mCompressor);

    // Kept apart from the page lists: on a page's first visit setPage appends them only after the
    // header has been given its workspace. From then on they stay in the page's list. The
    // headphone equalizer is in the Pro list only and the compressor in the Mobile and Live list
    // only, as each list here shows.
    mDialogObserversMbleLive = {&mCompressor, &mEqualizerIN1, &mEqualizerIN2};
    mDialogObserversProf = {&mEqualizerIN1, &mEqualizerIN2, &mEqualizerHP};

    // The stored factor serves until a scale is announced. in_AppSettings_attributeChanged then
    // sets the same dialogs again, so a dialog added here needs a line there as well.
    const double factor = scaleFactor();
    mWidgetDucking.setScaleFactor(factor);
    for (EqualizerDialog* eq : std::initializer_list<EqualizerDialog*>{&mEqualizerIN1, &mEqualizerIN2, &mEqualizerHP})
        eq->setScaleFactor(factor);
    mCompressor.setScaleFactor(factor);
}

void MainWindow_R75::connectDialogReactions()
{
    // These connections are made without Qt::UniqueConnection, so this method must run once per
    // window. A second run would make each reaction happen twice for one change.
    connect(&mWidgetDucking, &R75_PrivateWidget1::attributeChanged, this, &MainWindow_R75::in_ducking_attributeChanged);
    for (EqualizerBase* dialog : {static_cast<EqualizerBase*>(&mEqualizerIN1), static_cast<EqualizerBase*>(&mEqualizerIN2),
                                  static_cast<EqualizerBase*>(&mEqualizerHP)})
        connect(dialog, &EqualizerBase::attributeChanged, this, &MainWindow_R75::in_equalizer_attributeChanged);
    connect(&mCompressor, &CompressorS1M1::attributeChanged, this, &MainWindow_R75::in_compressor_attributeChanged);
    // What the dialog takes from the device, and what that changes with it, too.
    connect(&mCompressor, &DynamicsDialog::attributeShown, this, &MainWindow_R75::in_compressor_attributeChanged);
    // Both small compressor curves follow the dialog's.
    if (mMble.compressor)
        connect(&mCompressor, &CompressorS1M1::updateChart, mMble.compressor, &EffectS1M5::setCompressCurve,
                Qt::UniqueConnection);
    if (mLive.effect)
        connect(&mCompressor, &CompressorS1M1::updateChart, mLive.effect, &R75_PrivateWidget3::setCompressCurve,
                Qt::UniqueConnection);
    // Both show the dialog's switch, threshold and gain from the start, as they follow every
    // later change of them: the dialog is off (their bypass on) until a load or a report.
    const DynamicsDialog::Form& compressor = mCompressor.form();
    in_compressor_attributeChanged(mCompressor.objectName(), QStringLiteral("Switch"),
                                   ValueText::ofBool(compressor.buttonSwitch->isChecked()));
    in_compressor_attributeChanged(mCompressor.objectName(), QStringLiteral("Threshold"),
                                   ValueText::ofNumber(compressor.dialThreshold->getValue()));
    in_compressor_attributeChanged(mCompressor.objectName(), QStringLiteral("Gain"),
                                   ValueText::ofNumber(compressor.dialGain->getValue()));
    // And the dialog's curve.
    mCompressor.flushChart();

    // Each splitter is paired with the key that its layout method restores it from. The pairs here
    // and in layoutPageMble, layoutPageLive and layoutPageProf have to agree, or a dragged
    // position would be stored where it is never read back.
    const struct
    {
        QSplitter* splitter;
        QString key;
    } splitters[] = {{ui->PageMbleSplitterE_O, kMbleFactor1},
                     {ui->PageLiveSplitterIE_MLO, kLiveFactor1},
                     {ui->PageLiveSplitterL_O, kLiveFactor2},
                     {ui->PageProfSplitterIL_MO, kProfFactor1}};
    for (const auto& entry : splitters) {
        QSplitter* splitter = entry.splitter;
        const QString key = entry.key;
        // A drag emits this signal many times. The handler only notes the splitter and its key,
        // and mSplitterStates stores the position once the drag has rested. The lambda holds
        // copies of both, since the array they come from ends with this function.
        connect(splitter, &QSplitter::splitterMoved, this,
                [this, splitter, key](int, int) { mSplitterStates.moved(splitter, key); });
    }
}

void MainWindow_R75::in_widgetDevice_attributeChanged(QString objectName, QString attribute, QString value)
{
    if (attribute != QLatin1String("DisplayMode"))
        return;
    // Easy mode shares its authentication result with the Live streaming mode, so choosing it only
    // changes the page. Every other mode is sent to the device as a "FirmwareSelected" request,
    // and no page is switched here.
    if (value == QLatin1String("Easy mode")) {
        setPage(PageTyro);
        mTabWidgetSettings.hide();
    } else {
        mDevice.in_Others_attributeChanged(objectName, QStringLiteral("FirmwareSelected"), value);
    }
}

void MainWindow_R75::in_fieldHead_attributeChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(attribute);
    Q_UNUSED(value);
    openSettingsOn(objectName, mTabWidgetSettings);
}

// The headers that show battery, driver and workspace details. Code that must reach all of them
// goes through this list. The factory and Easy headers are of another class and are handled by
// name where needed.
QList<FieldHeadS1M1*> MainWindow_R75::fieldHeads() const
{
    return {ui->PageMbleFieldHead, ui->PageLiveFieldHead, ui->PageProfFieldHead};
}

void MainWindow_R75::giveWorkspaceList(FieldHeadS1M1* head, const QString& rememberedKey)
{
    // The selector makes the remembered workspace current (or a new one when it is missing)
    // and the header has the store open it.
    head->setWorkspaceList(WorkspaceSubject::instance().listWorkspaces(),
                           AppSettingsSubject::value(rememberedKey).toString());
}

// ---------------------------------------------------------------- model operations

void MainWindow_R75::sendSystemRequest(const QString& attribute)
{
    mDevice.in_fieldSystem_attributeChanged(QStringLiteral("MainWindow"), attribute, QStringLiteral("1"));
}

void MainWindow_R75::handleAuthResult(int result)
{
    // The result tells which mode the device runs, and so which page fits it. A result not listed
    // here leaves the current page as it is.
    switch (result) {
    case -1:
        setPage(PageFcty);
        break;
    case 1:
        setPage(PageMble);
        break;
    case 2: {
        // Result 2 stands for two pages, so the stored choice decides between them. Any stored
        // value other than PageTyro, even the number of the Mobile or Pro page, opens the Live
        // page.
        const int stored = AppSettingsSubject::value(kPageIdKey).toInt();
        // Only the two pages of the Live streaming mode may be remembered.
        setPage(stored == PageTyro ? PageTyro : PageLive);
        break;
    }
    case 3:
        setPage(PageProf);
        break;
    default:
        break;
    }
}

void MainWindow_R75::handleUSBAudioAttribute(QString attribute, QString value)
{
    Q_UNUSED(value);
    const QList<FieldHeadS1M1*> heads = fieldHeads();
    // A list of derived pointers does not convert to a list of base pointers in C++, so a new one
    // is built pointer by pointer. Only the attribute is handed on: the base method has no
    // parameter for the value.
    followUSBAudioAttribute(attribute, mWidgetAudio, QList<FieldHeadBase1*>(heads.cbegin(), heads.cend()));
}

// ---------------------------------------------------------------- page switch

void MainWindow_R75::setPage(int page)
{
    // Lives until the function returns, so that the workspace load and the state request at the
    // end both fall within the marked page switch.
    const PageSwitch pageSwitch(*this);
    WorkspaceSubject& store = WorkspaceSubject::instance();
    // Set before any layout work: the layout resizes the window, and resizeEvent picks the width
    // key from this member. With the former page still in it, the new page's width would be stored
    // under the wrong key.
    mCurrentPage = page;
    ui->stackedWidget->setCurrentIndex(page);
    // The page's own layout below works on its styled sizes.
    if (QWidget* shown = ui->stackedWidget->currentWidget())
        polishTree(shown);
    // Unbinds the former page first, so that the workspace opened below is not loaded into
    // controls that are no longer shown.
    store.clearObservers();
    // The dialog is shared between pages, so its extra rows are brought back on every switch. Only
    // the Mobile page hides them again, further down.
    mWidgetDucking.setExtraPlaybackRowsVisible(true);

    const PageBinding bind = binding(page);
    switch (page) {
    case PageFcty: {
        ui->statusBar->hide();
        const float s = scaleFactor();
        // The factory page cannot be resized. At a scale of 1.25 it measures 1375 by 806, as the
        // fraction of 806.25 is cut off. prepareResizablePage lifts this fixed size when a
        // resizable page follows.
        setFixedSize(int(s * 1100), int(s * 645));
        break;
    }
    case PageMble:
        // The blocks have to be bound and the folder set before the header receives its list,
        // because that opens a workspace. Afterwards the dialogs join the list, and the store is
        // cleared and given the whole list anew, so that blocks and dialogs are bound together.
        // The Live and Pro pages follow the same order.
        store.addObservers(mObserversMble);
        store.setWorkspaceInfo(kModel, bind.folder, QLatin1String(bind.prefix));
        giveWorkspaceList(ui->PageMbleFieldHead, rememberedKey(bind.prefix));
        addDialogObservers(mObserversMble, mDialogObserversMbleLive);
        store.clearObservers();
        store.addObservers(mObserversMble);
        // From now on a workspace load applies and sends the blocks' stored values.
        if (mMble.noise)
            mMble.noise->setApplyOnLoad(true);
        if (mMble.reverb)
            mMble.reverb->setApplyOnLoad(true);
        layoutPageMble();
        mWidgetDevice.setDisplayMode(QLatin1String(bind.displayMode));
        mWidgetDucking.setExtraPlaybackRowsVisible(false);
        break;
    case PageLive:
        AppSettingsSubject::setValue(kPageIdKey, int(PageLive));
        store.addObservers(mObserversLive);
        store.setWorkspaceInfo(kModel, bind.folder, QLatin1String(bind.prefix));
        giveWorkspaceList(ui->PageLiveFieldHead, rememberedKey(bind.prefix));
        addDialogObservers(mObserversLive, mDialogObserversMbleLive);
        store.clearObservers();
        store.addObservers(mObserversLive);
        // From now on a workspace load applies and sends the panel's stored values.
        if (mLive.effect)
            mLive.effect->setApplyOnLoad(true);
        layoutPageLive();
        mWidgetDevice.setDisplayMode(QLatin1String(bind.displayMode));
        break;
    case PageTyro:
        // Remembered so that the next authentication with result 2 opens the Easy page again. The
        // Mobile and Pro pages are not stored, as their results name them directly.
        AppSettingsSubject::setValue(kPageIdKey, int(PageTyro));
        // The fixed routing goes out before the workspace is opened, so whatever the workspace
        // load sends comes after it.
        sendEasySettings();
        store.addObservers(mObserversTyro);
        store.setWorkspaceInfo(kModel, bind.folder, QLatin1String(bind.prefix));
        ensureEasyWorkspace();
        store.modifyWorkspaceOrHoldInMemory(kEasyWorkspace, WorkspaceSubject::EditMode::SaveAsYouGo);
        mWidgetDevice.setDisplayMode(QLatin1String(bind.displayMode));
        break;
    case PageProf: {
        // Renames equalizer files found under the older prefix, for example
        // Output_HP_EQSourceFile.csv to EQ_HP_EQSourceFile.csv, before the workspace is opened. A
        // file already there under the newer name is kept and the older one left beside it. The
        // result of a rename is not checked: if it fails, the older file stays and the next switch
        // to this page tries again.
        const QString folder = bind.folder + QLatin1Char('/');
        const QStringList names{QStringLiteral("EQSourceFile.csv"), QStringLiteral("EQTargetFile.csv")};
        for (const QString& name : names) {
            const QString older = folder + QStringLiteral("Output_HP_") + name;
            const QString newer = folder + QStringLiteral("EQ_HP_") + name;
            if (QFile::exists(older) && !QFile::exists(newer))
                QFile::rename(older, newer);
        }
        store.addObservers(mObserversProf);
        store.setWorkspaceInfo(kModel, bind.folder, QLatin1String(bind.prefix));
        giveWorkspaceList(ui->PageProfFieldHead, rememberedKey(bind.prefix));
        addDialogObservers(mObserversProf, mDialogObserversProf);
        store.clearObservers();
        store.addObservers(mObserversProf);
        layoutPageProf();
        mWidgetDevice.setDisplayMode(QLatin1String(bind.displayMode));
        break;
    }
    default:
        break;
    }
    // Has to follow the binding, since it hides the dialogs missing from the store's list. On the
    // factory page nothing was bound after the clearing, so all five are hidden.
    closeUnboundDialogs({&mWidgetDucking, &mCompressor, &mEqualizerIN1, &mEqualizerIN2, &mEqualizerHP});

    requestDeviceState();
}

void MainWindow_R75::ensureEasyWorkspace()
{
    // The Easy page keeps its one workspace between switches: it is created only when its
    // file is missing.
    WorkspaceSubject& store = WorkspaceSubject::instance();
    if (!QFileInfo::exists(store.workspacePath(kEasyWorkspace)))
        store.createWorkspace(kEasyWorkspace);
}

// Puts the device into the fixed routing of the Easy page by calling the device slots directly, as
// if the controls of the other pages had been moved. None of it passes through a control.
void MainWindow_R75::sendEasySettings()
{
    const QString unity = QStringLiteral("33554432");
    const QString zero = QStringLiteral("0");
    // The order counts: the loops for Mixer_OTGIN take entries 0 to 3 as Mix A and Mix B, and
    // entries 4 and 5 as Mix C.
    const QStringList six{QStringLiteral("MixA_GainMLCL"), QStringLiteral("MixA_GainMRCR"),
                          QStringLiteral("MixB_GainMLCL"), QStringLiteral("MixB_GainMRCR"),
                          QStringLiteral("MixC_GainMLCL"), QStringLiteral("MixC_GainMRCR")};
    auto mixer = [this](const char* name, const QString& attribute, const QString& value) {
        mDevice.in_fieldMixer_attributeChanged(QLatin1String(name), attribute, value);
    };
    for (const QString& a : six)
        mixer("Mixer_AUX", a, unity);
    for (const QString& a : six)
        mixer("Mixer_BT", a, unity);
    // The OTG input goes into Mix A and Mix B at unity but into Mix C at zero. Mix C is what
    // Output_OTGOUT is given below, so the input is not fed back to its own output.
    for (int i = 0; i < 4; ++i)
        mixer("Mixer_OTGIN", six.at(i), unity);
    for (int i = 4; i < 6; ++i)
        mixer("Mixer_OTGIN", six.at(i), zero);
    for (const QString& a : six)
        mixer("Mixer_PB56", a, zero);
    for (const QString& a : six)
        mixer("Mixer_PB78", a, zero);
    // The effect return has no address of its own; the device map drops these two.
    mDevice.in_fieldEffect_attributeChanged(QStringLiteral("Effect_Integration"), QStringLiteral("GAIN"), zero);
    mDevice.in_fieldEffect_attributeChanged(QStringLiteral("Effect_Integration"), QStringLiteral("MUTE"), zero);
    mDevice.in_fieldLoopback_attributeChanged(QStringLiteral("Loopback_LB12"), QStringLiteral("AudioSource"),
                                              QStringLiteral("Mix A"));
    // Loopback gains travel per side.
    for (const char* name : {"Loopback_LB34", "Loopback_LB56"}) {
        mDevice.in_fieldLoopback_attributeChanged(QLatin1String(name), QStringLiteral("GAINLeft"),
                                                  QStringLiteral("-90"));
        mDevice.in_fieldLoopback_attributeChanged(QLatin1String(name), QStringLiteral("GAINRight"),
                                                  QStringLiteral("-90"));
    }
    mDevice.in_fieldOutput_attributeChanged(QStringLiteral("Output_HP"), QStringLiteral("AudioSource"),
                                            QStringLiteral("Mix B"));
    mDevice.in_fieldOutput_attributeChanged(QStringLiteral("Output_OTGOUT"), QStringLiteral("AudioSource"),
                                            QStringLiteral("Mix C"));
}

// ---------------------------------------------------------------- geometry

void MainWindow_R75::layoutPageMble()
{
    // The unscaled minimum width, 1080 pixels at a scale of 1.5. layoutPage gets the same number
    // because it uses the scaled minimum as the width on the page's first visit, so the two have
    // to be changed together.
    prepareResizablePage(720);
    restoreSplitter(ui->PageMbleSplitterE_O, kMbleFactor1, {800, 680});
    layoutPage(720, kMbleWidth);
}

void MainWindow_R75::layoutPageLive()
{
    prepareResizablePage(1100);
    restoreSplitter(ui->PageLiveSplitterIE_MLO, kLiveFactor1, {690, 800});
    restoreSplitter(ui->PageLiveSplitterL_O, kLiveFactor2, {370, 200});
    layoutPage(1100, kLiveWidth);
}

void MainWindow_R75::layoutPageProf()
{
    prepareResizablePage(1100);
    restoreSplitter(ui->PageProfSplitterIL_MO, kProfFactor1, {510, 800});
    layoutPage(1100, kProfWidth);
}

void MainWindow_R75::resizeEvent(QResizeEvent* event)
{
    MainWindow_Base::resizeEvent(event);
    if (!ui)
        return;
    const int h = height();
    fitStatusBar(ui->statusBar, h);

    // Header bars lay out their children from their own height; keep the bar low enough
    // that its row of choices fits the window's width.
    const int headHeight = qMax(1, qMin(int(h * 0.05), width() / 38));
    // In a window of 1100 by 645, 5% of the height gives 32 and the width divided by 38 gives 28,
    // so the bars are 28 high. From a width of 1216 on, the height decides at that size. The lower
    // bound of 1 keeps a tiny window from producing a height of zero.
    for (FieldHeadS1M1* head : fieldHeads())
        head->setFixedHeight(headHeight);
    ui->PageFctyFieldHead->setFixedHeight(int(h * 0.08));
    ui->PageTyroFieldHead->setFixedHeight(headHeight);

    // One gap for margins, spacings and splitter handles, growing with the window's height and cut
    // to whole pixels: 645 gives 3, and 4 is reached at 852. Below a height of 213 it is 0.
    const int a = int(h * 0.0047);
    ui->gridLayout_13->setVerticalSpacing(a);
    ui->gridLayout_13->setContentsMargins(0, 0, 0, a);
    ui->gridLayout_16->setVerticalSpacing(a);
    ui->gridLayout_16->setContentsMargins(a, 0, a, 0);
    ui->PageMbleSplitterE_O->setHandleWidth(a);
    ui->gridLayout_15->setHorizontalSpacing(a);

    ui->gridLayout->setVerticalSpacing(a);
    ui->gridLayout->setContentsMargins(0, 0, 0, a);
    ui->PageLiveSplitterIE_MLO->setHandleWidth(a);
    ui->gridLayout_2->setVerticalSpacing(a);
    ui->gridLayout_2->setContentsMargins(a, 0, 0, 0);
    ui->gridLayout_3->setVerticalSpacing(a);
    ui->gridLayout_3->setContentsMargins(0, 0, a, 0);
    ui->PageLiveSplitterL_O->setHandleWidth(a);
    ui->gridLayout_4->setHorizontalSpacing(a);

    ui->gridLayout_11->setVerticalSpacing(a);
    ui->gridLayout_11->setContentsMargins(0, 0, 0, a);
    ui->PageProfSplitterIL_MO->setHandleWidth(a);
    ui->gridLayout_8->setVerticalSpacing(a);
    ui->gridLayout_8->setContentsMargins(a, 0, 0, 0);
    ui->gridLayout_9->setVerticalSpacing(a);
    ui->gridLayout_9->setContentsMargins(0, 0, a, 0);
    ui->gridLayout_10->setHorizontalSpacing(a);

    // Stays empty on the factory and Easy pages, whose widths are not remembered.
    QString widthKey;
    if (mCurrentPage == PageMble)
        widthKey = kMbleWidth;
    else if (mCurrentPage == PageLive)
        widthKey = kLiveWidth;
    else if (mCurrentPage == PageProf)
        widthKey = kProfWidth;
    if (!widthKey.isEmpty())
        rememberPageWidth(widthKey);
}

void MainWindow_R75::closeEvent(QCloseEvent* event)
{
    // The compressor dialog keeps its state.
    hideOnClose(event, {&mTabWidgetSettings, &mWidgetDucking, &mEqualizerHP, &mEqualizerIN1, &mEqualizerIN2});
}

// ---------------------------------------------------------------- reactions

void MainWindow_R75::in_AppSettings_attributeChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    if (attribute == QLatin1String("ModifyScaleFactor")) {
        // Widths and splitter positions are pixels of the scale they were made at: a layout
        // remembered for another scale (changed while no R75 window listened) is not kept.
        bool otherScale = false;
        // Without a stored scale there is nothing to compare with, so the layout counts as made
        // for the announced one.
        if (AppSettingsSubject::contains(kLayoutScale)) {
            const double layoutScale = AppSettingsSubject::value(kLayoutScale).toDouble();
            otherScale = !qFuzzyCompare(1.0 + layoutScale, 1.0 + value.toDouble());
        }
        // For example, with 1.25 stored, a first announcement of 1.25 keeps the layout and a first
        // announcement of 1.5 discards it. A second announcement discards it whatever its value.
        if (gScaleAnnouncedBefore || otherScale) {
            // Has to come before the keys are removed and the page laid out. restoreSplitter first
            // stores a splitter that was moved and not yet saved, which would bring a position of
            // the old scale back.
            mSplitterStates.dropMoved();
            for (const QString& key :
                 {kMbleFactor1, kMbleWidth, kLiveFactor1, kLiveFactor2, kLiveWidth, kProfFactor1, kProfWidth})
                AppSettingsSubject::remove(key);
        }
        gScaleAnnouncedBefore = true;
        AppSettingsSubject::setValue(kLayoutScale, value);
        // Only the page shown is laid out again, from the defaults if the keys were removed. The
        // other resizable pages read their keys when setPage next shows them.
        if (mCurrentPage == PageMble)
            layoutPageMble();
        else if (mCurrentPage == PageLive)
            layoutPageLive();
        else if (mCurrentPage == PageProf)
            layoutPageProf();
        const double factor = value.toDouble();
        mTabWidgetSettings.setScaleFactor(factor);
        mWidgetDucking.setScaleFactor(factor);
        mEqualizerIN1.setScaleFactor(factor);
        mEqualizerIN2.setScaleFactor(factor);
        mEqualizerHP.setScaleFactor(factor);
        mCompressor.setScaleFactor(factor);
    } else if (attribute == QLatin1String("ModifyLanguage")) {
        showFactoryLanguage(value, ui->PageFctyLabel, ui->PageFctyPushButton1, ui->PageFctyPushButton2);
    }
}

void MainWindow_R75::on_PageFctyPushButton1_clicked()
{
    requestFactoryUpdateOnline(kModel);
}

void MainWindow_R75::on_PageFctyPushButton2_clicked()
{
    // The text before the brackets is what the file dialog displays. The patterns inside let
    // through names that begin with R75_FW and end in .bin or .zip.
    chooseFactoryFirmwareFile(kModel, QStringLiteral("R75_FW Files (R75_FW*.bin R75_FW*.zip)"));
}

void MainWindow_R75::in_widgetAbout_attributeChanged(QString objectName, QString attribute, QString value)
{
    // The command is handed over as a function because the base class has to stop taking frames
    // before it is queued. It carries copies of the arguments and so does not depend on this call
    // still running.
    handleAboutRequest(attribute,
                       [this, objectName, attribute, value] { mDevice.in_Others_attributeChanged(objectName, attribute, value); });
}

// ---------------------------------------------------------------- frames

void MainWindow_R75::dispatchFrame(const DeviceType1::FrameInfo& frame)
{
    using Handler = void (MainWindow_R75::*)(const DeviceType1::FrameInfo&);
    // Indexed by the block, the address's top four bits.
    static const Handler handlers[16] = {nullptr,
                                         &MainWindow_R75::handleSystemFrame,
                                         &MainWindow_R75::handleChannelBlock,
                                         &MainWindow_R75::handleChannelBlock,
                                         &MainWindow_R75::handleChannelBlock,
                                         &MainWindow_R75::handleChannelBlock,
                                         &MainWindow_R75::handleChannelBlock,
                                         nullptr,
                                         nullptr,
                                         &MainWindow_R75::handleInputEqualizerFrame,
                                         &MainWindow_R75::handleOutputEqualizerFrame};
    // Address 0x1104 gives block 1, the system block; 0x9000 gives 9 and 0xA000 gives 10, the two
    // equalizer blocks. The table names only the first eleven entries, and C++ fills the rest with
    // null, so frames of blocks 0, 7, 8 and 11 to 15 are dropped below.
    const Handler handler = handlers[(frame.address >> 12) & 0xF];
    if (!handler)
        return;
    // A report whose value names none of its address's choices leaves every control as it is.
    static const ReportRows::ChoiceIndex choices(reportAddresses());
    // Checked once here for all blocks, before any handler runs. Brightness at 0x1104, for
    // instance, lists the codes 0 to 2, so a report of 7 goes no further. The index is static and
    // is built from reportAddresses on the first frame that gets this far.
    if (!mRefusedChoices.takes("MainWindow_R75::dispatchFrame", choices.find(quint16(frame.address)), frame.value))
        return;
    (this->*handler)(frame);
}

// Collects the rows of the system and channel tables for the check in dispatchFrame. It is static
// and read once for the whole process, so the lists must not depend on a window or change later.
QList<ReportRows::Address> MainWindow_R75::reportAddresses()
{
    QList<ReportRows::Address> list;
    listSystemAddresses(list);
    listChannelAddresses(list);
    return list;
}

void MainWindow_R75::handleChannelBlock(const DeviceType1::FrameInfo& frame)
{
    handleChannelFrame(frame);
}

// Both equalizer blocks end in handleEqualizerFrame. It receives the whole frame, so the address
// can still tell the two apart.
void MainWindow_R75::handleInputEqualizerFrame(const DeviceType1::FrameInfo& frame)
{
    handleEqualizerFrame(frame);
}

void MainWindow_R75::handleOutputEqualizerFrame(const DeviceType1::FrameInfo& frame)
{
    handleEqualizerFrame(frame);
}

// The settings of the Device tab and the battery the system block reports, by address.
struct MainWindow_R75SystemFrames
{
    using Handler = void (*)(MainWindow_R75& w, qint32 value);
    struct Row
    {
        quint16 address;
        Handler handler;
        // The kind of value the address reports. listSystemAddresses passes it on to the check in
        // dispatchFrame, so it has to agree with what the handler accepts.
        ReportRows::Value value;
    };

    static void brightness(MainWindow_R75& w, qint32 value)
    {
        static const char* const levels[] = {"Dim", "Normal", "Bright"};
        // The value is used directly as an index, so the range is tested first. A value outside it
        // leaves the control unchanged.
        if (value >= 0 && value < 3)
            w.mWidgetDevice.setBrightness(QLatin1String(levels[value]));
    }
    static void batteryLevel(MainWindow_R75& w, qint32 value)
    {
        // Every header is updated, not just the visible one, so that a header on a hidden page
        // already shows the right level when its page comes up.
        for (FieldHeadS1M1* head : w.fieldHeads())
            head->setBatteryLevel(value);
    }
    static void batteryCharging(MainWindow_R75& w, qint32 value)
    {
        for (FieldHeadS1M1* head : w.fieldHeads())
            head->setBatteryCharging(value != 0);
    }
    static void bluetooth(MainWindow_R75& w, qint32 value) { w.mWidgetDevice.setBluetooth(value != 0); }
    static void otgDirection(MainWindow_R75& w, qint32 value) { w.mWidgetDevice.setOtgDirection(value != 0); }
    static void usbCCharging(MainWindow_R75& w, qint32 value)
    {
        static const char* const modes[] = {"Charge", "Discharge", "Disabled"};
        // These codes start at 1: 1 is "Charge" and 3 is "Disabled", hence the subtraction. A 0 is
        // ignored.
        if (value >= 1 && value <= 3)
            w.mWidgetDevice.setUsbCCharging(QLatin1String(modes[value - 1]));
    }
    static void autoPowerOff(MainWindow_R75& w, qint32 value) { w.mWidgetDevice.setAutoPowerOff(value != 0); }
    static void mainButtonSingle(MainWindow_R75& w, qint32 value) { w.mWidgetDevice.setMainButtonSingle(value); }
    static void mainButtonDouble(MainWindow_R75& w, qint32 value) { w.mWidgetDevice.setMainButtonDouble(value); }

    // Has to list the same codes that brightness handles: one missing here would be refused in
    // dispatchFrame before the handler saw it. The same holds for usbCCharging and the list below.
    static constexpr ReportRows::Codes kBrightnessCodes{{0, 1, 2}, 3};
    static constexpr ReportRows::Codes kUsbCCodes{{1, 2, 3}, 3};
    // Has to be raised with each row added. Too small a number does not compile, while too large a
    // one would leave zeroed rows at the end of the array, which the second assertion below
    // catches.
    static constexpr std::size_t RowCount = 9;
    static constexpr std::array<Row, RowCount> rows{{
        {0x1104, &brightness, ReportRows::choice(kBrightnessCodes)},
        {0x1118, &batteryLevel, ReportRows::kState},
        {0x1119, &batteryCharging, ReportRows::kState},
        {0x111A, &bluetooth, ReportRows::kSwitch},
        {0x111B, &otgDirection, ReportRows::kSwitch},
        {0x111C, &usbCCharging, ReportRows::choice(kUsbCCodes)},
        {0x111E, &autoPowerOff, ReportRows::kSwitch},
        // an index into the list of functions, which keeps its choice for an index it lacks
        {0x1122, &mainButtonSingle, ReportRows::kNumber},
        {0x1123, &mainButtonDouble, ReportRows::kNumber},
    }};
    // The helper returns RowCount when no row is out of place, so two swapped rows or an address
    // listed twice stop the build.
    static_assert(R75FrameKit::firstRowOutOfOrder(rows) == RowCount, "system frame rows: addresses ascend, each listed once");
    static_assert(R75FrameKit::rowsListed(rows) == RowCount, "system frame rows: RowCount is the number of rows listed");

    // Returns null for an address without a row, and handleSystemFrame then passes the frame over.
    // The index is built on first use and shared by all windows.
    static const Row* find(quint16 address)
    {
        static const R75FrameKit::RowIndex index(rows);
        return index.find(address);
    }
};

void MainWindow_R75::listSystemAddresses(QList<ReportRows::Address>& list)
{
    ReportRows::listRows(list, MainWindow_R75SystemFrames::rows);
}

void MainWindow_R75::handleSystemFrame(const DeviceType1::FrameInfo& frame)
{
    // The second hexadecimal digit of the address: 0x1104 is in group 1 with the settings and
    // answers, 0x1203 in group 2 with the version reports. Frames of other groups are dropped.
    const int group = (frame.address & 0x0F00) >> 8;
    if (group != 1 && group != 2)
        return;
    switch (frame.address & 0xFFFF) {
    case 0x1101:
        authAnswered(frame.value); // may end the window: nothing after it
        return;
    case 0x1124:
        heartBeatReceived();
        break;
    case 0x1125:
        stateAnswered();
        break;
    default:
        // All rows have addresses of group 1, so a version report finds none here and goes on to
        // the code after the switch.
        if (const MainWindow_R75SystemFrames::Row* row = MainWindow_R75SystemFrames::find(quint16(frame.address)))
            row->handler(*this, frame.value);
        break;
    }
    if (group != 2)
        return;
    // The low byte is the version parameter, so 0x1203 arrives as parameter 3. The function passed
    // along runs only if the user accepts an update offer, well after this frame has been handled,
    // and therefore captures nothing but the window.
    handleVersionReport(frame.address & 0xFF, frame.value, mWidgetAbout, [this] {
        mDevice.in_Others_attributeChanged(QStringLiteral("SettingsAbout"), QStringLiteral("UpdateFirmware"),
                                           QStringLiteral("1"));
    });
}

