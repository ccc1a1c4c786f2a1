/*
 * Builds a five-section effects panel (input sends, noise reduction, compressor, reverb and FX
 * meter) and moves values between its controls, the workspace store and the attributeChanged
 * signal. A user action shows its value and emits it. Values arriving through the public setters
 * update the controls with signals held back, so they are not sent out again by the controls.
 * Noise reduction and reverb leave their type, bypass and value logic to two TypedEffect members,
 * which reach the widgets through the View callbacks made here; sends, compressor and MUTE FX are
 * handled directly. Placement is computed by hand from the section sizes, and fonts and style
 * sheets follow from a resize of the compressor title. The widgets must be built before anything
 * calls a View.
 */
#include "models/r75/R75_PrivateWidget3.h"

#include "app/GlobalFont.h"
#include "effects/EffectS1M3.h"
#include "models/r75/EffectsPanelKit.h"
#include "strips/common/StripKeys.h"
#include "strips/common/ValueText.h"
#include "widgets/StyleSheets.h"
#include "widgets/controls/FontWalk.h"
#include "widgets/gauges/Chart.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/VolumeMeterS1M7.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

using EffectsPanelKit::formatDb;

namespace {

using StripKeys::kBypass;
// The five arrays here are read with one index, the send number, so an entry must keep the same
// position in all of them. Each key serves both as the workspace key and as the emitted attribute
// name. loadFromWorkspace repeats the keys as literals when it writes defaults, so a rename has to
// be made there too.
const char* const sendKeys[5] = {"Input1Level", "Input2Level", "AuxLevel", "BluetoothLevel", "OtgLevel"};
const char* const sliderNames[5] = {"sliderInput1", "sliderInput2", "sliderAux", "sliderBluetooth", "sliderOtg"};
const char* const valueNames[5] = {"labelInputLevel1", "labelInput2Level", "labelAuxLevel", "labelBluetoothLevel",
                                   "labelOtgLevel"};
const char* const valueTexts[5] = {"+12", "-∞", "-99", "-99", "-99"};
const char* const nameNames[5] = {"labelInput1", "labelInput2", "labelAux", "labelBluetooth", "labelOtg"};
const char* const nameTexts[5] = {"IN1", "IN2", "AUX", "BT", "OTG"};

const QColor kDisabledDial(81, 81, 81);

const TypedEffectTable& kNoise = TypedEffects::r75NoiseReduction;
const TypedEffectTable& kReverb = TypedEffects::r75Reverb;

// A holder for a state image with transparent buttons laid over its drawn buttons.
QWidget* stateImageHolder(QWidget* parent, const QString& name, const QString& layoutName, QList<int> rows,
                          QList<int> columns, const QList<QPushButton*>& buttons)
{
    // Rows alternate between gap and button: even rows get a spacer, odd rows a button. The row
    // and column stretches are the proportions of the drawn picture, so each transparent button
    // lies over its drawn counterpart at any size. With rows {8, 14, 6, 14, 8} and two buttons,
    // the buttons land in rows 1 and 3, each 14/50 of the height. The caller must pass two rows
    // per button plus one.
    auto* holder = new QWidget(parent);
    holder->setObjectName(name);
    auto* grid = new QGridLayout(holder);
    grid->setObjectName(layoutName);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int r = 0; r < rows.size(); ++r) {
        grid->setRowStretch(r, rows.at(r));
        if (r % 2 == 0)
            grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), r, 1);
    }
    for (int c = 0; c < columns.size(); ++c)
        grid->setColumnStretch(c, columns.at(c));
    // The side spacers sit in row 1, which exists as soon as there is one button, and keep the
    // outer columns open so that the button stays in the middle column.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton* button = buttons.at(i);
        // The buttons arrive without a parent; from here the holder owns and deletes them.
        button->setParent(holder);
        button->setText(QString());
        // The drawn picture sets the size: the buttons' own hints do not count.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        grid->addWidget(button, 2 * i + 1, 1);
    }
    return holder;
}

QPushButton* button(const QString& name, bool checkable)
{
    // Created without a parent on purpose of the caller: stateImageHolder adopts it. A button that
    // is not handed to a holder needs its own owner.
    auto* b = new QPushButton;
    b->setObjectName(name);
    b->setCheckable(checkable);
    return b;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, Qt::Alignment alignment = Qt::AlignCenter)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(alignment);
    return l;
}

QLineEdit* title(QWidget* parent, const QString& name, const QString& text)
{
    // A disabled line edit serves as a heading: it cannot be typed into. Being a QLineEdit and not
    // a QLabel, it needs its own branch when the language changes.
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignCenter);
    edit->setEnabled(false);
    return edit;
}

DialS1M1* smallDial(QWidget* parent, const QString& name, float min, float max, float defaultValue)
{
    auto* dial = new DialS1M1(parent);
    dial->setObjectName(name);
    // The default is also the starting value. This runs before connectControls, so setting it
    // emits nothing through the panel.
    dial->setRange(min, max).setDefault(defaultValue).setValue(defaultValue).showText(false).showArc(false);
    return dial;
}

QRect rectOf(double x, double y, double w, double h)
{
    // Each number is cut towards zero on its own, not rounded: x = 8.33 and w = 190.9 give 8 and
    // 190. Neighbouring rectangles can therefore lie a pixel apart.
    return QRect(int(x), int(y), int(w), int(h));
}

// The reverb's values in the order of its description.
enum LiveReverbValue
{
    // These numbers are the value index handed to userValue, reportValue and firstUse, and the one
    // reverbView receives back in its switch, so they must stay in step with the table.
    LiveDryWet,
    LiveRoom,
    LiveDecay,
    LiveWidth
};

// The first-use value of a value of the type Bypass returns to before any other is known:
// the dials show it until a workspace or the device tells otherwise.
double firstUse(const TypedEffectTable& effect, std::size_t value)
{
    return effect.firstUse(value, effect.firstTypeName());
}

} // namespace

R75_PrivateWidget3::R75_PrivateWidget3(QWidget* parent, QString name)
    : EffectBase(parent), mNoiseReduction(kNoise, *this, noiseReductionView()), mReverb(kReverb, *this, reverbView())
{
    // The name comes first because it is the sender name in each emitted change and the workspace
    // marker key. The two effects were constructed above while no widget existed yet; their View
    // callbacks only capture this and read the widget pointers when called, so they may not run
    // before buildForm has finished.
    setObjectName(name);
    setObserverNames(name);
    buildForm();
    setStyleSheet(QStringLiteral("QWidget {   color: rgb(161, 161, 161);}"));
    // No TypedEffect drives the compressor's bypass, so its picture is set here; otherwise the
    // holder would stay without one until the first click or setCompressorBypass.
    updateCompressorBypassImage(false);
}

R75_PrivateWidget3::~R75_PrivateWidget3() = default;

void R75_PrivateWidget3::buildForm()
{
    // The sections must exist before their contents, and the connections come last, so that the
    // starting values set on the dials while building are not emitted or handed to the effects as
    // user input.
    buildSections();
    buildSends(mSections[0]);
    buildNoiseReduction(mSections[1]);
    buildCompressor(mSections[4]);
    buildReverb(mSections[2]);
    buildMeter(mSections[3]);
    connectControls();
}

void R75_PrivateWidget3::buildSections()
{
    resize(900, 649);
    setMinimumSize(393, 220);
    setWindowTitle(QStringLiteral("Form"));
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    mFrameMain = new QFrame(this);
    mFrameMain->setObjectName(QStringLiteral("frameMain"));
    mFrameMain->setFrameShape(QFrame::NoFrame);
    column->addWidget(mFrameMain);
    auto* row = new QHBoxLayout(mFrameMain);
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setContentsMargins(0, 0, 0, 0);
    // The screen order differs from the numbering: left to right stand sends, noise reduction,
    // compressor, reverb and meter. The stretches add up to 393, the minimum width, so before
    // spacing one unit is one pixel at that width.
    const char* sectionNames[5] = {"widget1", "widget2", "widget5", "widget3", "widget4"};
    const int stretches[5] = {101, 80, 80, 80, 52};
    QWidget* ordered[5];
    for (int i = 0; i < 5; ++i) {
        ordered[i] = new QWidget(mFrameMain);
        ordered[i]->setObjectName(QString::fromLatin1(sectionNames[i]));
        row->addWidget(ordered[i], stretches[i]);
    }
    // mSections: sends, noise reduction, reverb, meter, compressor (widget1 .. widget5).
    mSections[0] = ordered[0];
    // From here on the code uses the mSections index, not the screen position: index 2 is the
    // reverb although it stands fourth, and index 4 the compressor although it stands third.
    mSections[1] = ordered[1];
    mSections[2] = ordered[3];
    mSections[3] = ordered[4];
    mSections[4] = ordered[2];
}

void R75_PrivateWidget3::buildSends(QWidget* section)
{
    for (int i = 0; i < 5; ++i) {
        mSliders[i] = new QSlider(Qt::Vertical, section);
        mSliders[i]->setObjectName(QString::fromLatin1(sliderNames[i]));
        // These bounds are also the limits setSendLevel holds incoming levels to, since it reads
        // them back from the slider.
        mSliders[i]->setRange(-90, 12);
        mSliders[i]->setPageStep(1);
        // The filter catches the double click that resets a send.
        mSliders[i]->installEventFilter(this);
        // The value texts are read as UTF-8 because one of them holds the infinity sign; the names
        // are plain ASCII. The text is a placeholder until a level is loaded, set or dragged.
        mSendValues[i] = label(section, QString::fromLatin1(valueNames[i]), QString::fromUtf8(valueTexts[i]));
        mSendNames[i] = label(section, QString::fromLatin1(nameNames[i]), QString::fromLatin1(nameTexts[i]));
        connect(mSliders[i], &QSlider::valueChanged, this, [this, i](int value) { onSendChanged(i, value); });
    }
}

void R75_PrivateWidget3::buildNoiseReduction(QWidget* section)
{
    mTitleNoise = title(section, QStringLiteral("lineEditNoiseReduction"), QStringLiteral("Noise Reduction"));
    mDialNoise = new DialS1M5(section);
    mDialNoise->setObjectName(QStringLiteral("dialNoiseReduction"));
    // The starting value comes from the effect's table, so the dial shows the same first-use level
    // that loadFromWorkspace writes as the default.
    mDialNoise->setRange(1, 70).setDisabledColor(kDisabledDial).setValue(float(firstUse(kNoise, 0)));
    mLabelNoiseClass = label(section, QStringLiteral("labelNoiseClass"), QStringLiteral("Level"));
    mNc1 = button(QStringLiteral("pushButtonNC1"), false);
    mNc2 = button(QStringLiteral("pushButtonNC2"), false);
    // The heights add up to 50 and the widths to 60; placeNoiseReduction keeps the same ratio by
    // making the holder 1.2 times as wide as high.
    mNcWidget = stateImageHolder(section, QStringLiteral("ncWidget"), QStringLiteral("gridLayout"), {8, 14, 6, 14, 8},
                                 {11, 38, 11}, {mNc1, mNc2});
    mNcBypass = button(QStringLiteral("pushButtonBypassNoise"), true);
    // 35 units high and 60 wide. The compressor bypass and MUTE FX use the same grid, which is
    // where the factor 35 / 60 in the place methods comes from.
    mNcBypassWidget = stateImageHolder(section, QStringLiteral("ncBypassWidget"), QStringLiteral("gridLayout_2"),
                                       {11, 14, 10}, {11, 38, 11}, {mNcBypass});
    mNc3 = new QPushButton(QStringLiteral("NC3"), section);
    mNc3->setObjectName(QStringLiteral("pushButtonNC3"));
    mNc3->hide();
}

void R75_PrivateWidget3::buildCompressor(QWidget* section)
{
    mTitleCompress = title(section, QStringLiteral("lineEditCompress"), QStringLiteral("Compress"));
    // The resize of this title is the trigger for restyle, see eventFilter; without the filter
    // fonts and style sheets would not follow the panel's size.
    mTitleCompress->installEventFilter(this);
    mChart = new Chart(section);
    mChart->setObjectName(QStringLiteral("widgetCompress"));
    mChart->initDynamicsAxes();
    const QColor green(67, 207, 124);
    // The series and handle names are lookup keys: setCompressCurve addresses the curves by
    // exactly these names, and its caller passes the handle names. "Red" is drawn in the same
    // green as "Green".
    mChart->addLineSeries(QStringLiteral("Green"), green, 2, Qt::SolidLine)
        .addLineSeries(QStringLiteral("Red"), green, 2, Qt::SolidLine)
        .addLineSeries(QStringLiteral("Gray"), QColor(142, 142, 142), 2, Qt::SolidLine)
        .addHandle(QStringLiteral("CompressorS1M1Default"), QPointF(-24, -24),
                   QStringLiteral(":/Icon/CompressHandle.png"))
        .addHandle(QStringLiteral("CompressorS1M1Default1"), QPointF(-24, -24),
                   QStringLiteral(":/Icon/CompressHandle1.png"));
    // The panel only displays the compressor's point, so both handles are locked and their guide
    // lines hidden. They start at the same place, and setCompressCurve shows one and hides the
    // other.
    for (const QString& handle : {QStringLiteral("CompressorS1M1Default"), QStringLiteral("CompressorS1M1Default1")})
        mChart->setHandleLinesVisible(handle, false).setHandleLocked(handle, true);
    mChart->clearTexts();
    mDialThreshold = smallDial(section, QStringLiteral("dialThreshold"), -36, 0, -30);
    mDialGain = smallDial(section, QStringLiteral("dialGain"), 0, 36, 0);
    mThresholdValue = label(section, QStringLiteral("labelThresholdValue"), QStringLiteral("0"));
    mGainValue = label(section, QStringLiteral("labelGainValue"), QStringLiteral("0"));
    mLabelThreshold = label(section, QStringLiteral("labelThreshold"), QStringLiteral("Threshold"));
    mLabelThresholdSmall = label(section, QStringLiteral("labelThresholdSmall"), QStringLiteral("Small"),
                                 Qt::AlignRight | Qt::AlignVCenter);
    mLabelThresholdLarge = label(section, QStringLiteral("labelThresholdLarge"), QStringLiteral("Large"),
                                 Qt::AlignLeft | Qt::AlignVCenter);
    mLabelGain = label(section, QStringLiteral("labelGain"), QStringLiteral("Gain"));
    mLabelGainMin =
        label(section, QStringLiteral("labelGainMin"), QStringLiteral("Min"), Qt::AlignRight | Qt::AlignVCenter);
    mLabelGainMax =
        label(section, QStringLiteral("labelGainMax"), QStringLiteral("Max"), Qt::AlignLeft | Qt::AlignVCenter);
    mCompressBypass = button(QStringLiteral("compressBypass"), true);
    mCompressWidget = stateImageHolder(section, QStringLiteral("compressWidget"), QStringLiteral("gridLayout_5"),
                                       {11, 14, 10}, {11, 38, 11}, {mCompressBypass});
    mMore = new QPushButton(QStringLiteral("MORE"), section);
    mMore->setObjectName(QStringLiteral("buttonMore"));
    // MORE reaches into the upper margin of the bypass holder: it starts at 84% of the section's
    // height and the holder at 88%. It has to lie on top to stay visible and clickable there.
    mMore->raise();
}

void R75_PrivateWidget3::buildReverb(QWidget* section)
{
    mTitleReverb = title(section, QStringLiteral("lineEditReverb"), QStringLiteral("Reverb"));
    mDialDryWet = new DialS1M5(section);
    mDialDryWet->setObjectName(QStringLiteral("dialDryWet"));
    mDialDryWet->setRange(0, 100).setDisabledColor(kDisabledDial).setValue(float(firstUse(kReverb, LiveDryWet)));
    mDialRoom = smallDial(section, QStringLiteral("dialRoom"), 1, 6, 4);
    mDialDecay = smallDial(section, QStringLiteral("dialDecay"), 0, 18, 11);
    mDialWidth = smallDial(section, QStringLiteral("dialWidth"), 0, 1, 0.7f);
    // On a range of 0 to 1 a step of 0.05 divides the full travel into 20 steps.
    mDialWidth->setMouseStep(0.05f).setWheelStep(0.05f);
    mLabelDry = label(section, QStringLiteral("labelDry"), QStringLiteral("Dry "));
    mLabelWet = label(section, QStringLiteral("labelWet"), QStringLiteral("Wet"));
    mLabelRoomSize = label(section, QStringLiteral("labelRoomSize"), QStringLiteral("Room Size"));
    mLabelDecayRate = label(section, QStringLiteral("labelDecayRate"), QStringLiteral("Decay"));
    mLabelWidth = label(section, QStringLiteral("labelWidth"), QStringLiteral("Width"));
    mStudio = button(QStringLiteral("pushButtonReverbStudio"), false);
    mLive = button(QStringLiteral("pushButtonReverbLive"), false);
    mHall = button(QStringLiteral("pushButtonReverbHall"), false);
    mReverbBypass = button(QStringLiteral("pushButtonBypassReverb"), true);
    // Four buttons give nine rows that add up to 90 against a width of 60, the 1 : 1.5 shape
    // placeReverb uses. The bypass is the last button of this picture and so needs no holder of
    // its own.
    mRbWidget = stateImageHolder(section, QStringLiteral("rbWidget"), QStringLiteral("gridLayout_3"),
                                 {8, 14, 6, 14, 6, 14, 6, 14, 8}, {11, 38, 11}, {mStudio, mLive, mHall, mReverbBypass});
}

void R75_PrivateWidget3::buildMeter(QWidget* section)
{
    mLabelFxIn = label(section, QStringLiteral("labelFxIn"), QStringLiteral("FX IN"));
    mLabelFxOut = label(section, QStringLiteral("labelFxOut"), QStringLiteral("FX OUT"));
    mMeter = new VolumeMeterS1M7(section);
    mMeter->setObjectName(QStringLiteral("widgetVolumeMeter"));
    mMeter->setBackgroundColor(Qt::transparent);
    mMeter->setWidthRatio(13, 24, 26);
    mMeter->setHeightRatio(2, 2, 96, 0);
    mMeter->setScaleTicksHidden(true);
    mMuteFx = button(QStringLiteral("pushButtonMuteFx"), true);
    mMuteFxWidget = stateImageHolder(section, QStringLiteral("mutefxWidget"), QStringLiteral("gridLayout_4"),
                                     {11, 14, 10}, {11, 38, 11}, {mMuteFx});
}

void R75_PrivateWidget3::connectControls()
{
    // The buttons are connected through clicked, which setChecked does not emit, so only a user's
    // press reaches these handlers. Type buttons go through choose and the bypass buttons through
    // bypassClicked, while types reported from outside enter through report.
    connect(mNc1, &QPushButton::clicked, this, [this] { selectNoiseReductionType(QStringLiteral("NC1")); });
    connect(mNc2, &QPushButton::clicked, this, [this] { selectNoiseReductionType(QStringLiteral("NC2")); });
    connect(mNcBypass, &QPushButton::clicked, this, [this](bool checked) { mNoiseReduction.bypassClicked(checked); });
    connect(mStudio, &QPushButton::clicked, this, [this] { selectReverbType(QStringLiteral("STUDIO")); });
    connect(mLive, &QPushButton::clicked, this, [this] { selectReverbType(QStringLiteral("LIVE")); });
    connect(mHall, &QPushButton::clicked, this, [this] { selectReverbType(QStringLiteral("HALL")); });
    connect(mReverbBypass, &QPushButton::clicked, this, [this](bool checked) { mReverb.bypassClicked(checked); });
    // A dial turned by the user enters through userValue. The View callbacks that move the same
    // dials are the opposite direction and must not come back through these connections.
    connect(mDialNoise, &DialS1M5::valueChanged, this, [this](float value) { mNoiseReduction.userValue(0, value); });
    connect(mDialDryWet, &DialS1M5::valueChanged, this, [this](float value) { mReverb.userValue(LiveDryWet, value); });
    connect(mDialRoom, &DialS1M1::valueChanged, this, [this](float value) { mReverb.userValue(LiveRoom, value); });
    connect(mDialDecay, &DialS1M1::valueChanged, this, [this](float value) { mReverb.userValue(LiveDecay, value); });
    connect(mDialWidth, &DialS1M1::valueChanged, this, [this](float value) { mReverb.userValue(LiveWidth, value); });
    // Threshold and gain are shown and emitted but not stored: this panel neither saves nor loads
    // compressor values, unlike the sends and MUTE FX.
    connect(mDialThreshold, &DialS1M1::valueChanged, this, [this](float value) {
        mThresholdValue->setText(ValueText::ofNumber(value));
        emitValue(QStringLiteral("Threshold"), ValueText::ofNumber(value));
    });
    connect(mDialGain, &DialS1M1::valueChanged, this, [this](float value) {
        mGainValue->setText(ValueText::ofNumber(value));
        emitValue(QStringLiteral("Gain"), ValueText::ofNumber(value));
    });
    connect(mCompressBypass, &QPushButton::clicked, this, [this](bool checked) {
        // The button itself is transparent, so its checked state shows only through the holder's
        // picture, which has to be changed along with it.
        updateCompressorBypassImage(checked);
        emitValue(QStringLiteral("Bypass"), ValueText::ofBool(checked));
    });
    connect(mMore, &QPushButton::clicked, this, [this] { emitValue(QStringLiteral("Show"), QStringLiteral("1")); });
    connect(mMuteFx, &QPushButton::clicked, this, [this](bool checked) {
        // Stored and redrawn before the emit, so a receiver that reacts at once finds the new
        // state already in the workspace and on screen.
        saveValue(QStringLiteral("MuteFX"), checked);
        updateMuteFxImage(checked);
        emitValue(QStringLiteral("MuteFX"), ValueText::ofBool(checked));
    });
}

void R75_PrivateWidget3::emitValue(const QString& attribute, const QString& value)
{
    // Outgoing changes pass through this one place, including those of the two effects, whose
    // Views call it. The panel's object name travels along as the sender.
    emit attributeChanged(objectName(), attribute, value);
}

QString R75_PrivateWidget3::noiseReductionKey(const QString& type)
{
    return EffectS1M3::levelKey(type);
}

int R75_PrivateWidget3::savedNoiseReductionLevel(const QString& type)
{
    // The stored value is a double and loses its fraction here: 35.9 would be returned as 35.
    return int(mNoiseReduction.savedValue(0, type));
}

QString R75_PrivateWidget3::storedNoiseReductionType()
{
    return loadText(QLatin1String(kNoise.typeKey));
}

QString R75_PrivateWidget3::storedReverbType()
{
    return loadText(QLatin1String(kReverb.typeKey));
}

void R75_PrivateWidget3::onSendChanged(int send, int value)
{
    // The path for a user's change, including the double-click reset: show, store, then send.
    // setSendLevel is the silent counterpart for levels coming from outside.
    mSendValues[send]->setText(formatDb(value));
    const QString key = QString::fromLatin1(sendKeys[send]);
    saveValue(key, value);
    emitValue(key, QString::number(value));
}

// Stores and shows a level without emitting it. The blocker keeps the slider's valueChanged from
// reaching onSendChanged, which would send the level straight back out. With the range of -90 to
// 12, a level of 20 is stored and shown as 12, and -100 as -90.
void R75_PrivateWidget3::setSendLevel(int send, int level)
{
    // Held to the slider's range: what it shows is stored.
    level = qBound(mSliders[send]->minimum(), level, mSliders[send]->maximum());
    saveValue(QString::fromLatin1(sendKeys[send]), level);
    mSendValues[send]->setText(formatDb(level));
    const QSignalBlocker blocker(mSliders[send]);
    mSliders[send]->setValue(level);
}

R75_PrivateWidget3* R75_PrivateWidget3::setInput1Level(int level)
{
    setSendLevel(Input1, level);
    return this;
}

R75_PrivateWidget3* R75_PrivateWidget3::setInput2Level(int level)
{
    setSendLevel(Input2, level);
    return this;
}

R75_PrivateWidget3* R75_PrivateWidget3::setAuxLevel(int level)
{
    setSendLevel(Aux, level);
    return this;
}

R75_PrivateWidget3* R75_PrivateWidget3::setBluetoothLevel(int level)
{
    setSendLevel(Bluetooth, level);
    return this;
}

R75_PrivateWidget3* R75_PrivateWidget3::setOtgLevel(int level)
{
    setSendLevel(Otg, level);
    return this;
}

TypedEffect::View R75_PrivateWidget3::noiseReductionView()
{
    // The callbacks are matched to the View by position: show the type, enable the dials, show a
    // value and return what the dial then holds, send an attribute. The widgets are looked up at
    // call time, since this runs before they exist.
    return {[this](const QString& type) {
                {
                    const QSignalBlocker blocker(mNcBypass);
                    mNcBypass->setChecked(type == kBypass);
                }
                updateNoiseReductionImages(type);
            },
            [this](bool on) { mDialNoise->setEnabled(on); },
            [this](int, double value) {
                // Blocked so that a value shown by the effect does not return as user input
                // through valueChanged. The dial's own reading is returned, so the effect learns
                // what is really displayed.
                const QSignalBlocker blocker(mDialNoise);
                mDialNoise->setValue(float(value));
                return double(mDialNoise->getValue());
            },
            [this](const QString& attribute, const QString& value) { emitValue(attribute, value); }};
}

TypedEffect::View R75_PrivateWidget3::reverbView()
{
    return {[this](const QString& type) {
                {
                    // The bypass button is checked exactly when the type is Bypass, so choosing a
                    // reverb type also releases it.
                    const QSignalBlocker blocker(mReverbBypass);
                    mReverbBypass->setChecked(type == kBypass);
                }
                updateReverbImage(type);
            },
            [this](bool on) {
                // The element type is spelled out because the dials are of two different classes,
                // from which no common list type could be deduced.
                for (QWidget* dial : std::initializer_list<QWidget*>{mDialRoom, mDialDryWet, mDialDecay, mDialWidth})
                    dial->setEnabled(on);
            },
            [this](int index, double value) -> double {
                // The big dial is blocked and read back by hand, while for the small ones
                // holdValue returns the value to report. The default branch stands for LiveWidth,
                // the one index left.
                switch (index) {
                case LiveDryWet: {
                    const QSignalBlocker blocker(mDialDryWet);
                    mDialDryWet->setValue(float(value));
                    return mDialDryWet->getValue();
                }
                case LiveRoom:
                    return mDialRoom->holdValue(float(value));
                case LiveDecay:
                    return mDialDecay->holdValue(float(value));
                default:
                    return mDialWidth->holdValue(float(value));
                }
            },
            [this](const QString& attribute, const QString& value) { emitValue(attribute, value); }};
}

R75_PrivateWidget3* R75_PrivateWidget3::setNoiseReduction(int level)
{
    // Noise reduction has a single value, its level, at index 0; the dial's connection uses the
    // same index.
    mNoiseReduction.reportValue(0, level);
    return this;
}

R75_PrivateWidget3* R75_PrivateWidget3::setNoiseReductionType(QString type, bool restoreLevel)
{
    mNoiseReduction.report(type, restoreLevel);
    return this;
}

void R75_PrivateWidget3::selectNoiseReductionType(const QString& type)
{
    mNoiseReduction.choose(type);
}

R75_PrivateWidget3* R75_PrivateWidget3::setDryWet(float value)
{
    mReverb.reportValue(LiveDryWet, value);
    return this;
}

R75_PrivateWidget3* R75_PrivateWidget3::setRoomSize(float value)
{
    mReverb.reportValue(LiveRoom, value);
    return this;
}

R75_PrivateWidget3* R75_PrivateWidget3::setDecay(float value)
{
    mReverb.reportValue(LiveDecay, value);
    return this;
}

R75_PrivateWidget3* R75_PrivateWidget3::setWidth(float value)
{
    mReverb.reportValue(LiveWidth, value);
    return this;
}

R75_PrivateWidget3* R75_PrivateWidget3::setReverbType(QString type, bool restoreValues)
{
    mReverb.report(type, restoreValues);
    return this;
}

bool R75_PrivateWidget3::reportEffectFrame(quint16 address, qint32 value)
{
    // The noise reduction is asked first and the reverb only if it did not take the frame. The
    // result is false when neither did, so the caller can tell that the frame was not used here.
    return mNoiseReduction.reportFrame(address, value) || mReverb.reportFrame(address, value);
}

void R75_PrivateWidget3::selectReverbType(const QString& type)
{
    mReverb.choose(type);
}

void R75_PrivateWidget3::updateNoiseReductionImages(const QString& type)
{
    EffectsPanelKit::showStateImage(mNcWidget, kNoise.picture(type));
    EffectsPanelKit::showStateImage(mNcBypassWidget, kNoise.bypassPicture(type));
}

void R75_PrivateWidget3::updateReverbImage(const QString& type)
{
    EffectsPanelKit::showStateImage(mRbWidget, kReverb.picture(type));
}

void R75_PrivateWidget3::updateCompressorBypassImage(bool bypass)
{
    EffectsPanelKit::showStateImage(mCompressWidget, bypass ? QStringLiteral(":/Image/PushButtonGroup/PBG3_1.png")
                                                            : QStringLiteral(":/Image/PushButtonGroup/PBG3_0.png"));
}

void R75_PrivateWidget3::updateMuteFxImage(bool muted)
{
    EffectsPanelKit::showStateImage(mMuteFxWidget, muted ? QStringLiteral(":/Image/PushButtonGroup/PBG2_1.png")
                                                         : QStringLiteral(":/Image/PushButtonGroup/PBG2_0.png"));
}

R75_PrivateWidget3* R75_PrivateWidget3::setMuteFx(bool muted)
{
    // Unlike a click, this stores and shows the state without emitting it.
    saveValue(QStringLiteral("MuteFX"), muted);
    const QSignalBlocker blocker(mMuteFx);
    mMuteFx->setChecked(muted);
    updateMuteFxImage(muted);
    return this;
}

// With send false only the display changes; with send true the state is emitted as if clicked.
// Either way nothing is stored.
R75_PrivateWidget3* R75_PrivateWidget3::setCompressorBypass(bool bypass, bool send)
{
    {
        const QSignalBlocker blocker(mCompressBypass);
        mCompressBypass->setChecked(bypass);
    }
    updateCompressorBypassImage(bypass);
    if (send)
        emitValue(QStringLiteral("Bypass"), ValueText::ofBool(bypass));
    return this;
}

R75_PrivateWidget3* R75_PrivateWidget3::setCompressorThreshold(float dB, bool send)
{
    // The label and the emitted value use what the dial returns, not what was asked for, so
    // display, dial and receiver agree. setCompressorGain works the same way.
    dB = mDialThreshold->holdValue(dB);
    mThresholdValue->setText(ValueText::ofNumber(dB));
    if (send)
        emitValue(QStringLiteral("Threshold"), ValueText::ofNumber(dB));
    return this;
}

R75_PrivateWidget3* R75_PrivateWidget3::setCompressorGain(float dB, bool send)
{
    dB = mDialGain->holdValue(dB);
    mGainValue->setText(ValueText::ofNumber(dB));
    if (send)
        emitValue(QStringLiteral("Gain"), ValueText::ofNumber(dB));
    return this;
}

R75_PrivateWidget3* R75_PrivateWidget3::setApplyOnLoad(bool on)
{
    // Read only while loadFromWorkspace runs, so it must be set before that call to have an effect
    // on it.
    mApplyOnLoad = on;
    return this;
}

R75_PrivateWidget3* R75_PrivateWidget3::setMeterLevelLeft(int level)
{
    mMeter->setLevelLeft(level);
    return this;
}

R75_PrivateWidget3* R75_PrivateWidget3::setMeterLevelRight(int level)
{
    mMeter->setLevelRight(level);
    return this;
}

R75_PrivateWidget3* R75_PrivateWidget3::setFont(QFont font)
{
    // Kept because restyle derives its fitted sizes from this font, and the place methods hand it
    // to the two large dials.
    mPanelFont = font;
    FontWalk::setTreeFont(this, font);
    return this;
}

void R75_PrivateWidget3::setCompressCurve(QList<QPointF>& CurveGreen, QList<QPointF>& CurveRed,
                                          QList<QPointF>& CurveGray, QPointF& handle, QString visibleHanlde,
                                          QString hiddenHandle)
{
    // Both handle names must be among those added in buildCompressor. Only the visible handle is
    // moved; the hidden one keeps its old point until a later call shows it.
    mChart->setLineSeriesPoints(QStringLiteral("Green"), CurveGreen)
        .setLineSeriesPoints(QStringLiteral("Red"), CurveRed)
        .setLineSeriesPoints(QStringLiteral("Gray"), CurveGray)
        .setHandlePoint(visibleHanlde, handle)
        .setHandleVisible(visibleHanlde, true)
        .setHandleVisible(hiddenHandle, false);
}

void R75_PrivateWidget3::loadFromWorkspace()
{
    // On first use the marker is written under the panel's own name together with a default for
    // each value, so the loads below find something to read. Later calls skip this block and keep
    // what the user has stored. The two inputs and the three other sends have separate reset
    // levels.
    if (!hasWorkspaceMarker()) {
        saveValue(objectName(), true);
        saveDefaultValue(QStringLiteral("ChannelName"), mDefaultName);
        for (const TypedEffectTable* effect : {&kNoise, &kReverb})
            for (const auto& [key, value] : TypedEffect::firstUseValues(*effect))
                saveDefaultValue(key, value);
        saveDefaultValue(QStringLiteral("MuteFX"), false);
        saveDefaultValue(QStringLiteral("Input1Level"), mInputResetLevel);
        saveDefaultValue(QStringLiteral("Input2Level"), mInputResetLevel);
        saveDefaultValue(QStringLiteral("AuxLevel"), mSendResetLevel);
        saveDefaultValue(QStringLiteral("BluetoothLevel"), mSendResetLevel);
        saveDefaultValue(QStringLiteral("OtgLevel"), mSendResetLevel);
    }

    mReverb.beginLoad();
    mNoiseReduction.beginLoad();

    // The sliders stay silent until the load ends.
    int levels[5];
    // The levels are kept in an array because they are sent later. With signals on, moving a
    // slider from 0 to a stored -20 would run onSendChanged, which would save and emit -20 even
    // when mApplyOnLoad is off, and a second time when it is on.
    for (int i = 0; i < 5; ++i) {
        levels[i] = loadInt(QString::fromLatin1(sendKeys[i]));
        mSliders[i]->blockSignals(true);
        mSliders[i]->setValue(levels[i]);
        mSendValues[i]->setText(formatDb(levels[i]));
    }

    const bool muted = loadBool(QStringLiteral("MuteFX"));
    {
        const QSignalBlocker blocker(mMuteFx);
        mMuteFx->setChecked(muted);
    }
    updateMuteFxImage(muted);

    // Without this flag the sliders and MUTE FX show their stored state but nothing is emitted for
    // them, and the two effects stop after beginLoad. With it, both effects apply their load
    // before the first value goes out.
    if (mApplyOnLoad) {
        mNoiseReduction.applyLoad();
        mReverb.applyLoad();
        // Each type goes to the device before the values that belong to it.
        for (int i = 0; i < 5; ++i)
            emitValue(QString::fromLatin1(sendKeys[i]), QString::number(levels[i]));
        mNoiseReduction.sendLoad();
        mReverb.sendLoad();
        emitValue(QStringLiteral("MuteFX"), ValueText::ofBool(muted));
    }
    // Stands outside the condition because the sliders were blocked in both cases; a slider left
    // blocked would move without storing or sending its level.
    for (QSlider* slider : mSliders)
        slider->blockSignals(false);
}

bool R75_PrivateWidget3::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 5; ++i) {
            if (watched == mSliders[i]) {
                // Not blocked on purpose of the reset: valueChanged runs onSendChanged, which
                // stores and sends the level. If the slider already stands there, nothing changes
                // and nothing is sent. Indexes 0 and 1 are the inputs, 2 to 4 the other sends.
                // Returning true keeps the slider from handling the double click itself.
                mSliders[i]->setValue(i <= Input2 ? mInputResetLevel : mSendResetLevel);
                return true;
            }
        }
    }
    // The event is not consumed, so the title still handles its own resize. restyle must not
    // change the title's size, or it would trigger itself again.
    if (watched == mTitleCompress && event->type() == QEvent::Resize)
        restyle();
    return EffectBase::eventFilter(watched, event);
}

void R75_PrivateWidget3::showEvent(QShowEvent* event)
{
    EffectBase::showEvent(event);
    // Lays the panel out once more as it appears, even if its size has not changed. The null
    // pointer marks this as a call without a real event.
    resizeEvent(nullptr);
}

void R75_PrivateWidget3::resizeEvent(QResizeEvent* event)
{
    // showEvent passes null, which must not reach the base class.
    if (event)
        EffectBase::resizeEvent(event);
    // The gap between sections is 1.2% of the height: 649 pixels give 7.788, cut to 7.
    mFrameMain->layout()->setSpacing(int(mFrameMain->height() / 100.0 * 1.2));
    // The order matters. The meter copies the size of the noise reduction's bypass holder, and the
    // compressor comes last because resizing its title starts restyle, which measures the reverb's
    // room size label and the MUTE FX button.
    placeSends(mSections[0]);
    placeNoiseReduction(mSections[1]);
    placeReverb(mSections[2]);
    placeMeter(mSections[3]);
    placeCompressor(mSections[4]);
}

void R75_PrivateWidget3::placeSends(QWidget* section)
{
    const double W = section->width();
    const double H = section->height();
    // Five columns of 19% leave 5% of the width for six equal gaps, one at each edge. At a width
    // of 1000, c is 190 and g about 8.33, so the second column starts at about 206.67. Vertically
    // the name, slider and value take 8%, 87% and 5%, the full height.
    const double c = W * 0.19;
    const double g = (W - 5 * c) / 6;
    for (int i = 0; i < 5; ++i) {
        const double x = (c + g) * i + g;
        mSendNames[i]->setGeometry(rectOf(x, 0, c, H * 0.08));
        mSliders[i]->setGeometry(rectOf(x + c * 0.2, H * 0.08, c * 0.6, H * 0.87));
        mSendValues[i]->setGeometry(rectOf(x, H * 0.95, c, H * 0.05));
    }
}

void R75_PrivateWidget3::placeNoiseReduction(QWidget* section)
{
    const double W = section->width();
    const double H = section->height();
    mTitleNoise->setGeometry(rectOf(0, 0, W, H * 0.08));
    const double d = H * 0.19;
    // The side is cut to a whole number first, so the dial stays square and the holders below
    // build on the same number. At a height of 600, e is 114, f is 136 (from 136.8), and the
    // bypass holder becomes 136 by 79, the last from integer division.
    const int e = int(d);
    mDialNoise->setGeometry(int((W - d) * 0.5), int(H * 0.12), e, e);
    mDialNoise->setFont(mPanelFont);
    mLabelNoiseClass->setGeometry(rectOf(W * 0.25, H * 0.3, W * 0.5, H * 0.06));
    const int f = int(e * 1.2);
    const int x0 = int((W - f) / 2);
    mNcWidget->setGeometry(x0, int(H * 0.45), f, e);
    mNcBypassWidget->setGeometry(x0, int(H * 0.88), f, f * 35 / 60);
}

void R75_PrivateWidget3::placeReverb(QWidget* section)
{
    const double W = section->width();
    const double H = section->height();
    mTitleReverb->setGeometry(rectOf(0, 0, W, H * 0.08));
    const double h = H * 0.19;
    mDialDryWet->setGeometry(rectOf((W - h) * 0.5, H * 0.12, h, h));
    mDialDryWet->setFont(mPanelFont);
    mLabelDry->setGeometry(rectOf(W * 0.07, H * 0.25, W * 0.19, H * 0.05));
    mLabelWet->setGeometry(rectOf(W * 0.76, H * 0.25, W * 0.19, H * 0.05));
    mLabelRoomSize->setGeometry(rectOf(0, H * 0.335, W, H * 0.04));
    const double u = H * 0.1;
    mDialRoom->setGeometry(rectOf((W - u) * 0.5, H * 0.38, u, u));
    const double a = W * 0.5;
    mLabelDecayRate->setGeometry(rectOf(0, H * 0.503, a, H * 0.04));
    mDialDecay->setGeometry(rectOf(0, H * 0.55, a, u));
    mLabelWidth->setGeometry(rectOf(a, H * 0.503, a, H * 0.04));
    mDialWidth->setGeometry(rectOf(a, H * 0.55, a, u));
    // The height leads and the width follows at 1 : 1.5 to match the picture's 60 by 90 units. At
    // a section height of 600 this gives 205 by 136, as wide as the noise reduction's pictures.
    const int ch = int(H * 0.342);
    const int cw = int(ch / 1.5);
    mRbWidget->setGeometry(int((W - cw) / 2), int(H * 0.662), cw, ch);
}

void R75_PrivateWidget3::placeMeter(QWidget* section)
{
    const double W = section->width();
    const double H = section->height();
    mLabelFxIn->setGeometry(rectOf(0, 0, W * 0.5, H * 0.08));
    mLabelFxOut->setGeometry(rectOf(W * 0.5, 0, W * 0.5, H * 0.08));
    mMeter->setGeometry(rectOf(W * 0.16, H * 0.1, W * 0.68, H * 0.79));
    // MUTE FX as large as the noise reduction's BYPASS, placed before.
    const QSize size = mNcBypassWidget->size();
    mMuteFxWidget->setGeometry(int((W - size.width()) / 2), int(H * 0.88), size.width(), size.height());
}

void R75_PrivateWidget3::placeCompressor(QWidget* section)
{
    const double W = section->width();
    const double H = section->height();
    // This may run restyle at once through the event filter, before the rest of this section has
    // been placed.
    mTitleCompress->setGeometry(rectOf(0, 0, W, H * 0.08));
    mChart->setLayoutMargins(0, 0, 0, 0);
    mChart->setGeometry(rectOf(W * 0.1, H * 0.1047, W * 0.8, H * 0.2419));
    const double m = H * 0.04;
    const double n = H * 0.1;
    // Places the captions left and right of a dial and its value below it. It reads the dial's
    // geometry, so the dial must be placed first. QRect's right and bottom name the last pixel
    // inside, so the right caption starts on the dial's last column.
    auto flank = [&](DialS1M1* dial, QLabel* left, QLabel* right, QLabel* value, double y) {
        const QRect d = dial->geometry();
        left->setGeometry(rectOf(0, y, d.x(), H * 0.05));
        right->setGeometry(rectOf(d.right(), y, W - d.right(), H * 0.05));
        value->setGeometry(rectOf(d.x(), d.bottom() + H * 0.01, d.width(), m));
    };
    mLabelThreshold->setGeometry(rectOf(0, H * 0.388, W, m));
    mDialThreshold->setGeometry(rectOf((W - n) * 0.5, H * 0.435, n, n));
    flank(mDialThreshold, mLabelThresholdSmall, mLabelThresholdLarge, mThresholdValue, H * 0.495);
    mLabelGain->setGeometry(rectOf(0, H * 0.611, W, m));
    mDialGain->setGeometry(rectOf((W - n) * 0.5, H * 0.658, n, n));
    flank(mDialGain, mLabelGainMin, mLabelGainMax, mGainValue, H * 0.718);
    // flank gave these captions 5% of the height; they are cut to 4% here, from 30 to 24 pixels at
    // a height of 600. Position and width stay.
    mLabelGainMin->resize(mLabelGainMin->width(), int(m));
    mLabelGainMax->resize(mLabelGainMax->width(), int(m));
    // The same formula as for the noise reduction's bypass, including both cuts to whole numbers,
    // so at equal section heights the two bypass pictures match in size and line up.
    const int b = int(int(H * 0.19) * 1.2);
    mCompressWidget->setGeometry(int((W - b) / 2), int(H * 0.88), b, b * 35 / 60);
    // The bypass button's size follows from its holder's grid: settle it first.
    mCompressWidget->layout()->setGeometry(mCompressWidget->rect());
    const QSize size = mCompressBypass->size();
    mMore->setGeometry(int((W - size.width()) / 2), int(H * 0.84), size.width(), size.height());
}

void R75_PrivateWidget3::restyle()
{
    using namespace EffectsPanelKit;
    for (QLabel* name : mSendNames)
        fitWidgetFontToHeight(mPanelFont, name, 1.0);
    for (QLabel* value : mSendValues)
        fitLabelFontToRect(mPanelFont, value, 1.0);
    fitWidgetFontToHeight(mPanelFont, mTitleReverb, 1.0);
    fitWidgetFontToHeight(mPanelFont, mTitleCompress, 1.0);
    fitWidgetFontToHeight(mPanelFont, mLabelFxIn, 0.8);
    fitWidgetFontToHeight(mPanelFont, mLabelFxOut, 0.8);
    fitWidgetFontToHeight(mPanelFont, mTitleNoise, 1.0);

    QFont caption = mPanelFont;
    // One size, fitted to the room size caption, serves all the small captions so that they look
    // alike. In a tiny label the fit less 2 can drop to zero or below, which QFont does not accept
    // as a point size; the panel font's own size then stays.
    const int captionSize =
        GlobalFont::fitPixelSizeToRect(mPanelFont, mLabelRoomSize->text(), mLabelRoomSize->rect()) - 2;
    if (captionSize > 0)
        caption.setPointSize(captionSize);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{mLabelDry, mLabelWet, mLabelRoomSize, mLabelDecayRate, mLabelWidth,
                                         mLabelNoiseClass, mLabelThreshold, mLabelThresholdLarge, mLabelThresholdSmall,
                                         mThresholdValue, mLabelGain, mLabelGainMin, mLabelGainMax, mGainValue, mMore})
        widget->setFont(caption);
    QFont buttons = caption;
    // Measured on MUTE FX and used for all picture buttons. If nothing fits, the copy keeps the
    // caption size.
    const int buttonSize = GlobalFont::fitPointSizeToHeight(mPanelFont, int(mMuteFx->height() * 0.8));
    if (buttonSize > 0)
        buttons.setPointSize(buttonSize);
    for (QPushButton* b : {mNc1, mNc2, mNc3, mNcBypass, mStudio, mLive, mHall, mReverbBypass, mMuteFx, mCompressBypass})
        b->setFont(buttons);
    for (QSlider* slider : mSliders)
        applySliderStyle(slider);

    const QString pushButtons = QStringLiteral("QPushButton {   color: rgb(161, 161, 161);   background-color: "
                                               "transparent;}QPushButton:checked {   color: rgb(229, 229, 229);}");
    // Shared by noise reduction, reverb and compressor, with the title style scaled to 4% of the
    // noise section's width. The meter gets a transparent variant, and the sends section gets no
    // sheet here, only its sliders.
    const QString section =
        QStringLiteral("QWidget {   background-color: #161616;   border-radius: 8px;}QLabel{background:transparent}") +
        titleEditStyle(mSections[1]->width() * 0.04) + pushButtons;
    // The panel is laid out several times as it is first shown; a sheet set again unchanged
    // would restyle its whole section each time.
    StyleSheets::setIfChanged(mSections[1], section);
    StyleSheets::setIfChanged(mSections[2], section);
    StyleSheets::setIfChanged(mSections[4], section);
    StyleSheets::setIfChanged(mSections[3],
                              QStringLiteral("QWidget {   background-color: transparent;   border-radius: 8px;}") +
                                  pushButtons);
    StyleSheets::setIfChanged(mMore, QStringLiteral("background:rgba(60, 60, 60, 1);border-radius:2px"));
}

void R75_PrivateWidget3::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    // Only a change of language matters, whichever object it came from. A value other than Chinese
    // or English leaves the texts as they are.
    if (attribute != QLatin1String("Language"))
        return;
    const bool chinese = value == QLatin1String("Chinese");
    if (!chinese && value != QLatin1String("English"))
        return;
    struct Text
    {
        QWidget* widget;
        const char* english;
        const char* chinese;
    };
    // Lists only the texts that differ between languages; IN1, IN2, AUX and OTG stay as built. The
    // entries replace the building-time texts even for English: "Compress" becomes "Compressor",
    // and the FX captions break into two lines.
    const Text texts[] = {{mSendNames[Bluetooth], "BT", "蓝牙"},
                          {mTitleNoise, "Noise Reduction", "降噪"},
                          {mLabelNoiseClass, "Level", "降噪量"},
                          {mTitleReverb, "Reverb", "混响"},
                          {mLabelDry, "Dry", "干声"},
                          {mLabelWet, "Wet", "混响"},
                          {mLabelRoomSize, "Room Size", "空间大小"},
                          {mLabelWidth, "Width", "宽度"},
                          {mLabelDecayRate, "Decay", "衰减"},
                          {mLabelFxIn, "FX\nIN", "效果\n输入"},
                          {mLabelFxOut, "FX\nOUT", "效果\n输出"},
                          {mTitleCompress, "Compressor", "压缩"},
                          {mLabelThreshold, "Threshold", "压缩阈值"},
                          {mLabelThresholdSmall, "Small", "小"},
                          {mLabelThresholdLarge, "Large", "大"},
                          {mLabelGainMax, "Max", "大"},
                          {mLabelGainMin, "Min", "小"},
                          {mLabelGain, "Gain", "增益"},
                          {mMore, "MORE", "更多设置"}};
    for (const Text& text : texts) {
        const QString shown = QString::fromUtf8(chinese ? text.chinese : text.english);
        // QWidget has no setText, so the widget's real class decides the branch. A table entry of
        // a fourth class would be skipped silently.
        if (auto* l = qobject_cast<QLabel*>(text.widget))
            l->setText(shown);
        else if (auto* edit = qobject_cast<QLineEdit*>(text.widget))
            edit->setText(shown);
        else if (auto* b = qobject_cast<QPushButton*>(text.widget))
            b->setText(shown);
    }
}
