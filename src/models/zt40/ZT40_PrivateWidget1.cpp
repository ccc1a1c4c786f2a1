/*
 * Runs a control page with two inputs, a delay, a reverb and an FX output. The setters are shared
 * by user input, which arrives with send true, and by loading, which passes false: a value is
 * stored, shown on its control and, when send is true, passed to emitValue. Reverb values take a
 * detour through mReverb, which works the page through the callbacks made in reverbView. The
 * stored "Unit" decides what the time dial, field and button mean, so it has to be saved before
 * they are refreshed. Children are placed by weighted spans on show and resize, and fonts are
 * fitted afterwards.
 */
#include "models/zt40/ZT40_PrivateWidget1.h"

#include "app/GlobalFont.h"
#include "models/r75/EffectsPanelKit.h"
#include "strips/common/StripKeys.h"
#include "strips/common/ValueText.h"
#include "widgets/StyleSheets.h"
#include "widgets/controls/FontWalk.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M3.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/VolumeMeterS1M3.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

using EffectsPanelKit::formatDb;

namespace {

// Lowers a label's font, where needed, until every line of its text fits the label: the
// shared small font is fitted to the widest caption's slot, and a longer caption in a
// narrower slot ("Delay" beside the mix dial, a two-line CJK caption) would be clipped.
void shrinkToFit(QLabel* label)
{
    // Splitting an empty text still gives one entry, so the list has at least one line and the
    // divisions by its size below cannot divide by zero.
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    QFont font = label->font();
    const QFontMetrics metrics(font);
    QString widest;
    int widestAdvance = 0;
    for (const QString& line : lines) {
        const int advance = metrics.horizontalAdvance(line);
        if (advance > widestAdvance) {
            widestAdvance = advance;
            widest = line;
        }
    }
    // Width is checked for the widest line, height for all lines together: two lines with a metric
    // height of 12 need 24 pixels, so a label 20 high goes on to be refitted even when it is wide
    // enough.
    if (widestAdvance <= label->width() && metrics.height() * int(lines.size()) <= label->height())
        return;
    // Each line gets an equal part of the height. For two lines in a label 100 wide and 40 high,
    // the widest line is fitted into 100 by 20.
    const int size =
        GlobalFont::fitPointSizeToRect(font, widest, QRect(0, 0, label->width(), label->height() / int(lines.size())));
    // Only a smaller size is applied, so a caption is not enlarged here. A font sized in pixels
    // reports a pointSize() of -1, which cannot be compared, and then a positive result is taken
    // as it is.
    if (size > 0 && (font.pointSize() <= 0 || size < font.pointSize())) {
        font.setPointSize(size);
        label->setFont(font);
    }
}

const QString kGroup = QStringLiteral("Effect_Integration");
// BPM and Time are both the values "Unit" can hold and the keys under which the dial's value for
// that unit is stored. setTime relies on this when it saves and sends under the unit itself.
const QString kBpm = QStringLiteral("BPM");
const QString kTime = QStringLiteral("Time");
const QString kStudio = QStringLiteral("Studio");
const QString kLive = QStringLiteral("Live");
const QString kHall = QStringLiteral("Hall");
using StripKeys::kBypass;

// The reverb, as its description names its types, keys and values; the values in the order
// of the description.
const TypedEffectTable& kReverb = TypedEffects::zt40Reverb;
// The numbers go to mReverb as indexes and come back in reverbView's value callback, so moving an
// entry would tie a dial to another value. The callback treats an index other than the first three
// as Width.
enum Zt40ReverbValue
{
    Zt40DryWet,
    Zt40Room,
    Zt40Decay,
    Zt40Width
};

// Shares its index with levelSlider and levelText: setLevel uses one number for the key, the
// slider and the text, so the three arrays have to keep the same order.
const char* const kLevelKeys[3] = {"Input1Level", "Input2Level", "SliderFx"};
// Shares its index with dialIN and valueIN in the same way, through setBalance.
const char* const kDialKeys[2] = {"Input1Dial", "Input2Dial"};

// The level sliders follow the device: -90 (off) to +12 dB.
constexpr int kLevelMinimum = -90;
constexpr int kLevelMaximum = 12;
// The longest gap between two taps that still counts as an interval. It also sets the slowest
// tempo that can be tapped: 60000 / 1500 = 40 BPM.
constexpr int kTapWindowMs = 1500;

// Appended to the style of both sections in restyle, so it reaches their buttons through the
// parent. The radius stands only in the plain rule and carries over to the checked state.
const QString kBlueButtons = QStringLiteral(
    "QPushButton {   color: rgb(161, 161, 161);   background-color: rgb(60, 60, 60);   border-radius:2px;}"
    "QPushButton:checked {   color: rgb(229, 229, 229);   background-color: rgba(1, 217, 255, 51);   border:1px solid "
    "rgb(1, 217, 255);}");
const QString kRedButtons = QStringLiteral(
    "QPushButton {   color: rgb(161, 161, 161);   background-color: rgb(60, 60, 60);   border-radius:2px;}"
    "QPushButton:checked {   color: rgb(229, 229, 229);   background-color: rgba(255, 0, 0, 51);   border:1px solid "
    "rgb(255, 0, 0);}");
// There is no checked rule in the channel styles: refreshChannelButton picks one of the three
// sheets from the button's state instead.
const QString kChannelRight = QStringLiteral(
    "        QPushButton {\n            color: rgb(222, 222, 222);\n            background-color: rgba(255, 128, 0, "
    "0.2);\n            border-radius:2px;\n            border:1px solid rgba(255, 128, 0, 1);\n        }");
const QString kChannelLeft = QStringLiteral(
    "        QPushButton {\n            color: rgb(222, 222, 222);\n            background-color: rgba(1, 255, 68, "
    "0.2);\n            border-radius:2px;\n            border:1px solid rgba(1, 255, 68, 1);\n        }");
const QString kChannelOff = QStringLiteral(
    "        QPushButton {\n            color: rgb(63, 63, 63);\n            background-color: rgb(33, 33, 33);\n    "
    "        border-radius:2px;\n            border:none;\n        }");

// Weighted placement: a widget (or an empty slot when null) with its share of a row or
// column. Each share is weight / sum × length, cut to a whole number, and starts where
// the cut shares before it end.
struct Slot
{
    QWidget* widget;
    double weight;
};
// Several widgets that take the same span, such as the labels of both inputs in one band of a
// column. An empty list is a gap, whose weight still counts.
struct GroupSlot
{
    std::vector<QWidget*> widgets;
    double weight;
};

// Returns a start and a size for each weight. Length 100 with weights 1, 1 and 1 gives (0, 33),
// (33, 33) and (66, 33): the pixel lost by cutting stays free at the end and is not handed to any
// span.
std::vector<std::pair<int, int>> spans(int length, const std::vector<double>& weights)
{
    double sum = 0;
    for (double weight : weights)
        sum += weight;
    std::vector<std::pair<int, int>> result;
    // Written as a negation so that a NaN sum is turned away along with zero and negative ones.
    // The result is then empty, and the placing functions, which loop over the spans, move
    // nothing.
    if (!(sum > 0))
        return result;
    int at = 0;
    for (double weight : weights) {
        const int size = int(weight / sum * length);
        result.emplace_back(at, size);
        at += size;
    }
    return result;
}

// Changes x and width and keeps y and height. A widget therefore needs one row pass and one column
// pass to be placed, and the two can run in either order.
void placeRowGroups(int width, const std::vector<GroupSlot>& groups)
{
    std::vector<double> weights;
    for (const GroupSlot& group : groups)
        weights.push_back(group.weight);
    const auto placed = spans(width, weights);
    for (size_t i = 0; i < placed.size(); ++i)
        for (QWidget* widget : groups[i].widgets)
            if (widget)
                widget->setGeometry(placed[i].first, widget->y(), placed[i].second, widget->height());
}

// The vertical counterpart: y and height change, while x and width stay as a row pass left them.
void placeColumnGroups(int height, const std::vector<GroupSlot>& groups)
{
    std::vector<double> weights;
    for (const GroupSlot& group : groups)
        weights.push_back(group.weight);
    const auto placed = spans(height, weights);
    for (size_t i = 0; i < placed.size(); ++i)
        for (QWidget* widget : groups[i].widgets)
            if (widget)
                widget->setGeometry(widget->x(), placed[i].first, widget->width(), placed[i].second);
}

// Wraps each slot as a group of one, so that the group functions do the placing for both forms. A
// null widget is carried along and skipped there.
std::vector<GroupSlot> single(std::initializer_list<Slot> items)
{
    std::vector<GroupSlot> groups;
    for (const Slot& item : items)
        groups.push_back({{item.widget}, item.weight});
    return groups;
}

// Weights count against their own sum and need not add up to 100: 7, 16, 49, 16 and 7 make 95 and
// still share out the whole row.
void placeRow(int width, std::initializer_list<Slot> items)
{
    placeRowGroups(width, single(items));
}

void placeColumn(int height, std::initializer_list<Slot> items)
{
    placeColumnGroups(height, single(items));
}

// Gives the widget the middle 40 percent: in a row 200 wide it starts at 60 and is 80 wide.
void centerInRow(int width, QWidget* widget)
{
    placeRow(width, {{nullptr, 30}, {widget, 40}, {nullptr, 30}});
}

// Like the other factories below, it gives the widget a parent, which owns and deletes it. That is
// why Ui can hold plain pointers.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, bool checkable)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(checkable);
    return button;
}

// A line edit that serves as a caption: being disabled, it takes neither focus nor typing. Because
// of these titles setText has to handle line edits as well as labels.
QLineEdit* makeTitle(QWidget* parent, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignCenter);
    edit->setEnabled(false);
    return edit;
}

// A page step of 1 makes a click beside the handle move the level by one step instead of Qt's
// default of 10. A new slider stands at 0, which lies inside the range.
QSlider* makeLevelSlider(QWidget* parent, const char* name)
{
    auto* slider = new QSlider(Qt::Vertical, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(kLevelMinimum, kLevelMaximum);
    slider->setPageStep(1);
    return slider;
}

// The range is set first, since the default and the value have to lie in it. All this runs before
// connectControls, so the starting value does not reach a setter as if the user had turned the
// dial.
DialS1M1* makeSmallDial(QWidget* parent, const char* name, float minimum, float maximum, float defaultValue)
{
    auto* dial = new DialS1M1(parent);
    dial->setObjectName(QString::fromLatin1(name));
    dial->setRange(minimum, maximum).setDefault(defaultValue).setValue(defaultValue).showText(false).showArc(false);
    return dial;
}

// 50 is the middle of the range, and the arc is drawn from the centre, so it grows to either side
// with the balance.
DialS1M3* makeBalanceDial(QWidget* parent, const char* name)
{
    auto* dial = new DialS1M3(parent);
    dial->setObjectName(QString::fromLatin1(name));
    dial->setRange(0, 100).setDefault(50).setValue(50).setArcFromCenter(true).showText(false);
    return dial;
}

// Tries the three kinds of widget in turn. A null pointer or another kind of widget fails every
// cast and is left alone.
void setText(QWidget* widget, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        button->setText(text);
}

} // namespace

// The page's form: every child by its object name.
struct ZT40_PrivateWidget1::Ui
{
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* widget1 = nullptr;
    QWidget* widget2 = nullptr;
    QWidget* widget3 = nullptr;

    // Index 0 is input 1 and index 1 is input 2 in these three arrays.
    QLabel* labelInput[2] = {};
    DialS1M3* dialIN[2] = {};
    QLabel* valueIN[2] = {};
    // Input 1, input 2, FX.
    QSlider* levelSlider[3] = {};
    QLabel* levelText[3] = {};

    QWidget* widgetDelay = nullptr;
    QLineEdit* lineEditDelay = nullptr;
    DialS1M5* dialDryDelay = nullptr;
    QLabel* labelDry_2 = nullptr;
    QLabel* labelDelay = nullptr;
    QPushButton* btnTime = nullptr;
    DialS1M1* dialTime = nullptr;
    QLineEdit* lineEditTime = nullptr;
    QPushButton* btnTap = nullptr;
    QLabel* labelFeedback = nullptr;
    DialS1M1* dialFeedback = nullptr;
    QPushButton* btnDelayPingpong = nullptr;
    QPushButton* btnDelayChannel = nullptr;
    QPushButton* btnDelayBypass = nullptr;

    QWidget* widgetReverb = nullptr;
    QLineEdit* lineEditReverb = nullptr;
    QLabel* labelDry = nullptr;
    DialS1M5* dialDryWet = nullptr;
    QLabel* labelWet = nullptr;
    QLabel* labelRoomSize = nullptr;
    DialS1M1* dialRoom = nullptr;
    QLabel* labelDecayRate = nullptr;
    DialS1M1* dialDecay = nullptr;
    QLabel* labelWidth = nullptr;
    DialS1M1* dialWidth = nullptr;
    QPushButton* btnReverbStudio = nullptr;
    QPushButton* btnReverbLive = nullptr;
    QPushButton* btnReverbHall = nullptr;
    QPushButton* btnReverbBypass = nullptr;
    // Holds the three type buttons and BYPASS, of which one at a time is checked. The page is its
    // parent and deletes it.
    QButtonGroup* reverbButtons = nullptr;

    QLabel* labelFxIn = nullptr;
    QLabel* labelFxOut = nullptr;
    VolumeMeterS1M3* widgetVolumeMeter = nullptr;
    QPushButton* pushButtonMuteFx = nullptr;

    // Finds the button for a type by exact, case-sensitive comparison. An unknown type gives null,
    // which the callback in reverbView takes as nothing to check.
    QPushButton* reverbButton(const QString& type) const
    {
        if (type == kStudio)
            return btnReverbStudio;
        if (type == kLive)
            return btnReverbLive;
        if (type == kHall)
            return btnReverbHall;
        if (type == kBypass)
            return btnReverbBypass;
        return nullptr;
    }
};

// The callbacks handed to mReverb read mUi when they run, not when they are made, so they can be
// used once buildForm has filled the pointers. For the same reason buildForm has to come before
// the event filters and connectControls. The object name matters beyond lookup: loadFromWorkspace
// saves a value under it.
ZT40_PrivateWidget1::ZT40_PrivateWidget1(QWidget* parent, QString name)
    : EffectBase(parent), mUi(std::make_unique<Ui>()), mReverb(kReverb, *this, reverbView())
{
    setObjectName(name);
    setObserverNames(name);
    buildForm();
    setStyleSheet(QStringLiteral("QWidget {   color: rgb(161, 161, 161);}"));
    // The two input sliders are watched for the double click that resets them, the time field for
    // the focus that starts an edit. The FX slider has no filter and so no reset by double click.
    mUi->levelSlider[0]->installEventFilter(this);
    mUi->levelSlider[1]->installEventFilter(this);
    mUi->lineEditTime->installEventFilter(this);
    // Serves as a stopwatch for onTapClicked: while it runs, a first tap is waiting for its
    // second, and the time it has left gives the interval between them.
    mTapTimer = new QTimer(this);
    mTapTimer->setSingleShot(true);
    mTapTimer->setInterval(kTapWindowMs);
    mTapTimer->setObjectName(QStringLiteral("tapTimer"));
    connectControls();
}

// Has to stand where Ui is a complete type, because the std::unique_ptr cannot delete an
// incomplete one. Deleting Ui frees only the pointers; the widgets go with their parents.
ZT40_PrivateWidget1::~ZT40_PrivateWidget1() = default;

// Only the three columns are in a layout. Everything inside them, and the toggle, is positioned by
// hand in placeChildren, so a new child needs a place there too or it stays at its default
// geometry.
void ZT40_PrivateWidget1::buildForm()
{
    Ui& ui = *mUi;
    resize(879, 574);
    setMinimumSize(370, 270);
    ui.horizontalLayout = new QHBoxLayout(this);
    ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui.horizontalLayout->setSpacing(0);
    ui.horizontalLayout->setContentsMargins(0, 0, 0, 0);
    QWidget** columns[3] = {&ui.widget1, &ui.widget2, &ui.widget3};
    // The stretches add up to 382. A page 879 wide without spacing is split into about 214, 467
    // and 198 pixels.
    const int stretches[3] = {93, 203, 86};
    for (int i = 0; i < 3; ++i) {
        *columns[i] = new QWidget(this);
        (*columns[i])->setObjectName(QStringLiteral("widget%1").arg(i + 1));
        ui.horizontalLayout->addWidget(*columns[i], stretches[i]);
    }

    // Inputs.
    QWidget* inputs = ui.widget1;
    ui.labelInput[0] = makeLabel(inputs, "labelInput1", QStringLiteral("IN1"));
    ui.labelInput[1] = makeLabel(inputs, "labelInput2", QStringLiteral("IN2"));
    ui.dialIN[0] = makeBalanceDial(inputs, "dialIN1");
    ui.dialIN[1] = makeBalanceDial(inputs, "dialIN2");
    ui.valueIN[0] = makeLabel(inputs, "valueIN1", QStringLiteral("R30"));
    ui.valueIN[1] = makeLabel(inputs, "valueIN2", QStringLiteral("R30"));
    ui.levelSlider[0] = makeLevelSlider(inputs, "sliderInput1");
    ui.levelSlider[1] = makeLevelSlider(inputs, "sliderInput2");
    ui.levelText[0] = makeLabel(inputs, "labelInputLevel1", QStringLiteral("+12"));
    ui.levelText[1] = makeLabel(inputs, "labelInputLevel2", QStringLiteral("-∞"));

    // Delay.
    ui.widgetDelay = new QWidget(ui.widget2);
    ui.widgetDelay->setObjectName(QStringLiteral("widgetDelay"));
    QWidget* delay = ui.widgetDelay;
    ui.lineEditDelay = makeTitle(delay, "lineEditDelay", QStringLiteral("Delay"));
    ui.dialDryDelay = new DialS1M5(delay);
    ui.dialDryDelay->setObjectName(QStringLiteral("dialDryDelay"));
    // The delay mix ends at 50, while the reverb's dry/wet dial below goes up to 100.
    ui.dialDryDelay->setRange(0, 50);
    ui.labelDry_2 = makeLabel(delay, "labelDry_2", QStringLiteral("Dry "));
    ui.labelDelay = makeLabel(delay, "labelDelay", QStringLiteral("Delay"));
    ui.btnTime = makeButton(delay, "btnTime", QStringLiteral("TIME"), false);
    ui.btnTime->setIcon(QIcon(QStringLiteral(":/Icon/toggle.png")));
    // Right to left puts the icon after the text instead of before it.
    ui.btnTime->setLayoutDirection(Qt::RightToLeft);
    // Gets no range here, since that depends on the unit: setUnit sets 0 to 100 for BPM and 0 to
    // 1500 for Time.
    ui.dialTime = new DialS1M1(delay);
    ui.dialTime->setObjectName(QStringLiteral("dialTime"));
    ui.lineEditTime = new QLineEdit(delay);
    ui.lineEditTime->setObjectName(QStringLiteral("lineEditTime"));
    ui.lineEditTime->setAlignment(Qt::AlignCenter);
    ui.btnTap = makeButton(delay, "btnTap", QStringLiteral("TAP"), false);
    ui.labelFeedback = makeLabel(delay, "labelFeedback", QStringLiteral("Feedback"));
    ui.dialFeedback = makeSmallDial(delay, "dialFeedback", 1, 6, 4);
    ui.btnDelayPingpong = makeButton(delay, "btnDelayPingpong", QStringLiteral("PINGPONG"), true);
    ui.btnDelayChannel = makeButton(delay, "btnDelayChannel", QStringLiteral("RIGHT"), true);
    ui.btnDelayBypass = makeButton(delay, "btnDelayBypass", QStringLiteral("BYPASS"), true);

    // Reverb.
    ui.widgetReverb = new QWidget(ui.widget2);
    ui.widgetReverb->setObjectName(QStringLiteral("widgetReverb"));
    QWidget* reverb = ui.widgetReverb;
    ui.lineEditReverb = makeTitle(reverb, "lineEditReverb", QStringLiteral("Reverb"));
    ui.labelDry = makeLabel(reverb, "labelDry", QStringLiteral("Dry "));
    ui.dialDryWet = new DialS1M5(reverb);
    ui.dialDryWet->setObjectName(QStringLiteral("dialDryWet"));
    ui.dialDryWet->setRange(0, 100).setDisabledColor(QColor(81, 81, 81));
    ui.labelWet = makeLabel(reverb, "labelWet", QStringLiteral("Wet"));
    ui.labelRoomSize = makeLabel(reverb, "labelRoomSize", QStringLiteral("Room Size"));
    ui.dialRoom = makeSmallDial(reverb, "dialRoom", 1, 6, 4);
    ui.labelDecayRate = makeLabel(reverb, "labelDecayRate", QStringLiteral("Decay"));
    ui.dialDecay = makeSmallDial(reverb, "dialDecay", 0, 18, 11);
    ui.labelWidth = makeLabel(reverb, "labelWidth", QStringLiteral("Width"));
    ui.dialWidth = makeSmallDial(reverb, "dialWidth", 0, 1, 0.7f);
    // The whole range is only 1 wide, so the steps are set to 0.05, which makes 20 steps from end
    // to end.
    ui.dialWidth->setMouseStep(0.05f).setWheelStep(0.05f);
    ui.btnReverbStudio = makeButton(reverb, "btnReverbStudio", QStringLiteral("STUDIO"), true);
    ui.btnReverbLive = makeButton(reverb, "btnReverbLive", QStringLiteral("LIVE"), true);
    ui.btnReverbHall = makeButton(reverb, "btnReverbHall", QStringLiteral("HALL"), true);
    ui.btnReverbBypass = makeButton(reverb, "btnReverbBypass", QStringLiteral("BYPASS"), true);
    ui.reverbButtons = new QButtonGroup(this);
    // Checking one button unchecks the one before it, so code that changes the type has to check
    // the new button and nothing else.
    ui.reverbButtons->setExclusive(true);
    for (QPushButton* button : {ui.btnReverbStudio, ui.btnReverbLive, ui.btnReverbHall, ui.btnReverbBypass})
        ui.reverbButtons->addButton(button);
    ui.btnReverbStudio->setChecked(true);

    // FX output.
    QWidget* fx = ui.widget3;
    ui.labelFxIn = makeLabel(fx, "labelFxIn", QStringLiteral("FX IN"));
    ui.labelFxOut = makeLabel(fx, "labelFxOut", QStringLiteral("FX OUT"));
    ui.widgetVolumeMeter = new VolumeMeterS1M3(fx);
    ui.widgetVolumeMeter->setObjectName(QStringLiteral("widgetVolumeMeter"));
    ui.widgetVolumeMeter->setBackgroundColor(Qt::transparent);
    ui.widgetVolumeMeter->setWidthRatio(9, 6, 12, 9, 25);
    ui.widgetVolumeMeter->setHeightRatio(2, 2, 96, 0);
    ui.widgetVolumeMeter->setScaleTicksHidden(true);
    ui.levelSlider[2] = makeLevelSlider(fx, "sliderFX");
    ui.levelText[2] = makeLabel(fx, "labelSliderFX", QStringLiteral("+12"));
    ui.pushButtonMuteFx = makeButton(fx, "pushButtonMuteFx", QStringLiteral("MUTE FX"), true);

    // The process-mode toggle sits over the gap between the two sections.
    mToggle = new QPushButton(this);
    mToggle->setObjectName(QStringLiteral("toggleProcessMode"));
    mToggle->setCheckable(true);
    mToggle->setChecked(true);
    mToggle->setStyleSheet(QStringLiteral("QPushButton{border-image:url(:/Icon/expanded.png)}"
                                          "QPushButton:checked{border-image:url(:/Icon/collapsed.png)}"));
    // The toggle is a sibling of the columns and overlaps widget2, so it has to be above it in the
    // stacking order to be seen and clicked.
    mToggle->raise();
}

// Everything the user does enters the setters here with send true. The buttons use clicked, which
// setChecked does not emit. QSlider::valueChanged is different: it also fires on setValue, so
// setLevel has to block it.
void ZT40_PrivateWidget1::connectControls()
{
    Ui& ui = *mUi;
    connect(ui.levelSlider[0], &QSlider::valueChanged, this, [this](int value) { setInput1Level(value, true); });
    connect(ui.levelSlider[1], &QSlider::valueChanged, this, [this](int value) { setInput2Level(value, true); });
    connect(ui.levelSlider[2], &QSlider::valueChanged, this, [this](int value) { setFxLevel(value, true); });
    connect(ui.dialIN[0], &DialS1M3::valueChanged, this, [this](float value) { setInput1Dial(value, true); });
    connect(ui.dialIN[1], &DialS1M3::valueChanged, this, [this](float value) { setInput2Dial(value, true); });
    connect(ui.dialDryDelay, &DialS1M5::valueChanged, this, [this](float value) { setDelayMix(value, true); });
    connect(ui.dialTime, &DialS1M1::valueChanged, this, [this](float value) { setTime(value, true); });
    connect(ui.dialFeedback, &DialS1M1::valueChanged, this, [this](float value) { setFeedback(value, true); });
    connect(ui.btnTime, &QPushButton::clicked, this, [this] { onTimeButtonClicked(); });
    connect(ui.lineEditTime, &QLineEdit::editingFinished, this, [this] { onTimeEditingFinished(); });
    // Without focus, the next click into the field brings a new FocusIn, and that event is what
    // marks the start of another edit in eventFilter.
    connect(ui.lineEditTime, &QLineEdit::returnPressed, ui.lineEditTime,
            [edit = ui.lineEditTime] { edit->clearFocus(); });
    connect(ui.btnTap, &QPushButton::clicked, this, [this] { onTapClicked(); });
    connect(ui.btnDelayPingpong, &QPushButton::clicked, this, [this](bool on) { setPingPong(on, true); });
    connect(ui.btnDelayChannel, &QPushButton::clicked, this, [this](bool right) { setChannel(right, true); });
    connect(ui.btnDelayBypass, &QPushButton::clicked, this, [this](bool bypass) { setDelayBypass(bypass, true); });
    connect(ui.btnReverbStudio, &QPushButton::clicked, this, [this] { setReverbType(kStudio, false, true); });
    connect(ui.btnReverbLive, &QPushButton::clicked, this, [this] { setReverbType(kLive, false, true); });
    connect(ui.btnReverbHall, &QPushButton::clicked, this, [this] { setReverbType(kHall, false, true); });
    connect(ui.btnReverbBypass, &QPushButton::clicked, this, [this] { onReverbBypassClicked(); });
    connect(ui.dialDryWet, &DialS1M5::valueChanged, this, [this](float value) { setDryWet(value, true); });
    connect(ui.dialRoom, &DialS1M1::valueChanged, this, [this](float value) { setRoom(value, true); });
    connect(ui.dialDecay, &DialS1M1::valueChanged, this, [this](float value) { setDecay(value, true); });
    connect(ui.dialWidth, &DialS1M1::valueChanged, this, [this](float value) { setWidth(value, true); });
    connect(ui.pushButtonMuteFx, &QPushButton::clicked, this, [this](bool mute) { setMuteFx(mute, true); });
    // One click sends two attributes, first "Expanded" and then "ProcessMode". Only the second is
    // stored, by setProcessMode; onToggleClicked just sends.
    connect(mToggle, &QPushButton::clicked, this, [this](bool on) {
        onToggleClicked(on);
        setProcessMode(on, true);
    });
}

// The way out for the page's values, including those mReverb sends through its callback. It stores
// nothing, so a caller that wants the value kept has to save it itself.
void ZT40_PrivateWidget1::emitValue(const QString& attribute, const QString& value)
{
    emit attributeChanged(kGroup, attribute, value);
}

// Read from storage on each call, so code that runs after setUnit has saved sees the new unit. The
// text may be neither BPM nor Time, and callers have to allow for that.
QString ZT40_PrivateWidget1::storedUnit()
{
    return loadText(QStringLiteral("Unit"));
}

// With a range of 0 to 100 the middle is 50: 20 gives L30, 80 gives R30 and 50 gives C, while the
// two ends give a plain L and R without a number.
QString ZT40_PrivateWidget1::balanceText(double value, double minimum, double maximum)
{
    const double middle = (minimum + maximum) / 2;
    if (value < middle)
        return value == minimum ? QStringLiteral("L") : QStringLiteral("L%1").arg(middle - value);
    if (value > middle)
        return value == maximum ? QStringLiteral("R") : QStringLiteral("R%1").arg(value - middle);
    return QStringLiteral("C");
}

// ---- Setters ----
//
// A value from the device, a workspace or the user's own control is held to its control's
// range (the minimum below it, the maximum above it); what the control then shows is what
// is stored and sent, and what a load sends.

namespace {

// The value a dial shows after taking value: value itself when the dial kept it (no float
// rounding creeps into what is stored), else the end of the range it was held to.
double shownOf(float shown, double value)
{
    // Compared as floats on purpose: 0.7 as a double differs from 0.7f widened to double, about
    // 0.699999988, and would otherwise be stored in that form. A NaN equals nothing, so what the
    // dial shows is returned for it.
    return shown == float(value) ? value : double(shown);
}

// A value that is not finite does not reach this dial. The dial keeps what it shows, and that is
// returned for the caller to store.
double heldOn(DialS1M5* dial, double value)
{
    if (std::isfinite(value))
        dial->setValue(float(value));
    return shownOf(dial->getValue(), value);
}

// The small dials and the balance dials come here. Setting the dial and reading back what it shows
// are one call in this case.
double heldOn(PaintedDial* dial, double value)
{
    return shownOf(dial->holdValue(float(value)), value);
}

} // namespace

// The common path of the three sliders. With the range of -90 to 12, a level of 20 becomes 12 and
// -7.9 becomes -7, as the cut goes towards zero. NaN and both infinities become 0, not an end of
// the range.
void ZT40_PrivateWidget1::setLevel(int index, double level, bool send)
{
    const QString key = QString::fromLatin1(kLevelKeys[index]);
    QSlider* slider = mUi->levelSlider[index];
    // Cut to a whole number within the slider's range.
    const int whole =
        std::isfinite(level) ? int(qBound(double(slider->minimum()), level, double(slider->maximum()))) : 0;
    saveValue(key, double(whole));
    {
        // The slider's valueChanged leads back to this setter with send true. Unblocked, a level
        // that was only being loaded would be sent as if the user had moved the slider.
        const QSignalBlocker blocker(slider);
        slider->setValue(whole);
    }
    mUi->levelText[index]->setText(formatDb(whole));
    if (send)
        emitValue(key, ValueText::ofNumber(whole));
}

void ZT40_PrivateWidget1::setInput1Level(double level, bool send)
{
    setLevel(0, level, send);
}

void ZT40_PrivateWidget1::setInput2Level(double level, bool send)
{
    setLevel(1, level, send);
}

void ZT40_PrivateWidget1::setFxLevel(double level, bool send)
{
    setLevel(2, level, send);
}

// The dial is set first, because what it then shows, and not the value passed in, is what gets
// stored, written beside it and sent.
void ZT40_PrivateWidget1::setBalance(int index, double value, bool send)
{
    const QString key = QString::fromLatin1(kDialKeys[index]);
    DialS1M3* dial = mUi->dialIN[index];
    value = heldOn(dial, value);
    saveValue(key, value);
    mUi->valueIN[index]->setText(balanceText(value, mBalanceMinimum, mBalanceMaximum));
    if (send)
        emitValue(key, ValueText::ofNumber(value));
}

void ZT40_PrivateWidget1::setInput1Dial(double value, bool send)
{
    setBalance(0, value, send);
}

void ZT40_PrivateWidget1::setInput2Dial(double value, bool send)
{
    setBalance(1, value, send);
}

void ZT40_PrivateWidget1::setDelayMix(double value, bool send)
{
    value = heldOn(mUi->dialDryDelay, value);
    saveValue(QStringLiteral("Delay"), value);
    if (send)
        emitValue(QStringLiteral("Delay"), ValueText::ofNumber(value));
}

void ZT40_PrivateWidget1::setFeedback(double value, bool send)
{
    value = heldOn(mUi->dialFeedback, value);
    saveValue(QStringLiteral("Feedback"), value);
    if (send)
        emitValue(QStringLiteral("Feedback"), ValueText::ofNumber(value));
}

void ZT40_PrivateWidget1::setTime(double value, bool send)
{
    // The value is kept under the unit's own key. A damaged "Unit" names no such key:
    // it must not overwrite another value of the group or reach the device.
    const QString unit = storedUnit();
    const bool known = unit == kTime || unit == kBpm;
    if (known)
        saveValue(unit, value);
    {
        // Blocked because the dial's valueChanged is connected to this method with send true.
        const QSignalBlocker blocker(mUi->dialTime);
        mUi->dialTime->setValue(float(value));
    }
    // In Time the field repeats the dial. In BPM it shows the tempo, which is a value of its own
    // that the dial does not change.
    if (unit == kTime)
        setTimeText(ValueText::ofNumber(mUi->dialTime->getValue()));
    if (send && known)
        emitValue(unit, ValueText::ofNumber(value));
}

// Turns one dial into the control for either unit. Each unit has its own stored dial value, so
// changing to the other unit and back brings the earlier value up again.
void ZT40_PrivateWidget1::setUnit(QString unit, bool send)
{
    // Saved before anything else: setTimeText, refreshTimeField and appSettingChanged below read
    // the unit back from storage and would otherwise work with the old one.
    saveValue(QStringLiteral("Unit"), unit);
    // Another unit name is kept, and leaves the dial and the field as they are.
    const double stored = unit == kTime || unit == kBpm ? loadDouble(unit) : 0.0;
    DialS1M1* dial = mUi->dialTime;
    // BPM comes with two values: the dial's own, stored under "BPM", and the tempo in the field,
    // stored under "BMPLineEdit".
    if (unit == kBpm) {
        dial->setRange(0, 100).showText(true).showArc(false).setDefault(4).setMouseStep(1);
        dial->setTextFunction([] { return QStringLiteral("1/4 T"); });
        setTimeText(ValueText::ofNumber(loadDouble(QStringLiteral("BMPLineEdit"))));
    } else if (unit == kTime) {
        dial->setRange(0, 1500).showText(false).showArc(false).setDefault(4).setMouseStep(100);
        // An empty function takes away the fixed text that the BPM branch gave the dial.
        dial->setTextFunction({});
        setTimeText(ValueText::ofNumber(stored));
    }
    if (unit == kBpm || unit == kTime) {
        // The value goes in only after the new range is set: a time of 800 would not fit the BPM
        // range of 0 to 100. The signals are blocked because this restores a stored value and is
        // not user input.
        const QSignalBlocker blocker(dial);
        dial->setValue(float(stored));
        dial->update();
    }
    refreshTimeField();
    // Runs the caption step again with the language last received, since the text on the TIME
    // button depends on the unit as well as on the language.
    appSettingChanged(QString(), QStringLiteral("Language"), mLanguage);
    if (send)
        emitValue(QStringLiteral("Unit"), unit);
}

// Takes the bare number and adds the suffix itself. In BPM it also stores the number as the tempo,
// so callers need not; in Time it only shows it. With any other unit it does nothing.
void ZT40_PrivateWidget1::setTimeText(QString text)
{
    const QString unit = storedUnit();
    if (unit == kBpm) {
        saveValue(QStringLiteral("BMPLineEdit"), text);
        mUi->lineEditTime->setText(text + QStringLiteral("BPM"));
    } else if (unit == kTime) {
        mUi->lineEditTime->setText(text + QStringLiteral("ms"));
    }
}

// Typing is possible only for the tempo, and only while the delay is not bypassed. In Time the
// field just displays the dial. An unknown unit leaves the field as it was.
void ZT40_PrivateWidget1::refreshTimeField()
{
    const QString unit = storedUnit();
    if (unit == kBpm || unit == kTime)
        mUi->lineEditTime->setEnabled(!mUi->btnDelayBypass->isChecked() && unit != kTime);
}

void ZT40_PrivateWidget1::setPingPong(bool on, bool send)
{
    saveValue(QStringLiteral("PingPong"), on);
    {
        const QSignalBlocker blocker(mUi->btnDelayPingpong);
        mUi->btnDelayPingpong->setChecked(on);
    }
    // Called after setChecked, because refreshChannelButton reads the buttons and not the stored
    // values.
    refreshChannelButton();
    if (send)
        emitValue(QStringLiteral("PingPong"), ValueText::ofBool(on));
}

void ZT40_PrivateWidget1::setChannel(bool right, bool send)
{
    saveValue(QStringLiteral("Channel"), right);
    {
        const QSignalBlocker blocker(mUi->btnDelayChannel);
        mUi->btnDelayChannel->setChecked(right);
    }
    mUi->btnDelayChannel->setText(right ? QStringLiteral("Right") : QStringLiteral("Left"));
    refreshChannelButton();
    if (send)
        emitValue(QStringLiteral("Channel"), ValueText::ofBool(right));
}

// Bypass disables the delay's controls without touching their values. The TIME button is not among
// them, so the unit can still be switched while the delay is bypassed.
void ZT40_PrivateWidget1::setDelayBypass(bool bypass, bool send)
{
    saveValue(QStringLiteral("Bypass"), bypass);
    Ui& ui = *mUi;
    {
        const QSignalBlocker blocker(ui.btnDelayBypass);
        ui.btnDelayBypass->setChecked(bypass);
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui.dialDryDelay, ui.dialTime, ui.dialFeedback, ui.btnDelayPingpong, ui.btnTap})
        control->setEnabled(!bypass);
    const QString unit = storedUnit();
    ui.lineEditTime->setEnabled(!bypass && unit != kTime);
    refreshChannelButton();
    if (send)
        emitValue(QStringLiteral("Bypass"), ValueText::ofBool(bypass));
}

// Of the four combinations of ping-pong and bypass only one, ping-pong on and bypass off, lets the
// user pick a channel. In the others the button is greyed out, whichever channel is stored.
void ZT40_PrivateWidget1::refreshChannelButton()
{
    QPushButton* channel = mUi->btnDelayChannel;
    const bool enabled = mUi->btnDelayPingpong->isChecked() && !mUi->btnDelayBypass->isChecked();
    channel->setEnabled(enabled);
    if (!enabled)
        StyleSheets::setIfChanged(channel, kChannelOff);
    else
        StyleSheets::setIfChanged(channel, channel->isChecked() ? kChannelRight : kChannelLeft);
}

void ZT40_PrivateWidget1::setProcessMode(bool on, bool send)
{
    saveValue(QStringLiteral("ProcessMode"), on);
    {
        const QSignalBlocker blocker(mToggle);
        mToggle->setChecked(on);
    }
    if (send)
        emitValue(QStringLiteral("ProcessMode"), ValueText::ofBool(on));
}

// The callbacks are matched by position: check a type's button, enable the dials, show a value,
// send an attribute. The third returns what the dial shows after taking the value, so that a value
// outside the range is not taken for the one in use.
TypedEffect::View ZT40_PrivateWidget1::reverbView()
{
    return {[this](const QString& type) {
                if (QPushButton* button = mUi->reverbButton(type)) {
                    // Blocking the button's signals does not stop the exclusive group from
                    // unchecking the previous button, as the group does not depend on them for
                    // that.
                    const QSignalBlocker blocker(button);
                    button->setChecked(true);
                }
            },
            [this](bool on) {
                const Ui& ui = *mUi;
                for (QWidget* dial :
                     std::initializer_list<QWidget*>{ui.dialRoom, ui.dialDryWet, ui.dialDecay, ui.dialWidth})
                    dial->setEnabled(on);
            },
            [this](int index, double value) {
                const Ui& ui = *mUi;
                switch (index) {
                case Zt40DryWet:
                    return heldOn(ui.dialDryWet, value);
                case Zt40Room:
                    return heldOn(ui.dialRoom, value);
                case Zt40Decay:
                    return heldOn(ui.dialDecay, value);
                default:
                    return heldOn(ui.dialWidth, value);
                }
            },
            [this](const QString& attribute, const QString& value) { emitValue(attribute, value); }};
}

// Splits by origin: with send true the type goes to mReverb as the user's choice and restoreValues
// is not used; otherwise it is a report, and restoreValues is passed along.
void ZT40_PrivateWidget1::setReverbType(QString type, bool restoreValues, bool send)
{
    if (send)
        mReverb.choose(type);
    else
        mReverb.report(type, restoreValues);
}

// Splits as setReverbType does. Neither branch stores, shows or sends anything here; that is left
// to mReverb. The four setters below only add their index.
void ZT40_PrivateWidget1::setReverbValue(int index, double value, bool send)
{
    if (send)
        mReverb.userValue(index, value);
    else
        mReverb.reportValue(index, value);
}

bool ZT40_PrivateWidget1::reportReverbFrame(quint16 address, qint32 value)
{
    return mReverb.reportFrame(address, value);
}

void ZT40_PrivateWidget1::setDryWet(double value, bool send)
{
    setReverbValue(Zt40DryWet, value, send);
}

void ZT40_PrivateWidget1::setRoom(double value, bool send)
{
    setReverbValue(Zt40Room, value, send);
}

void ZT40_PrivateWidget1::setDecay(double value, bool send)
{
    setReverbValue(Zt40Decay, value, send);
}

void ZT40_PrivateWidget1::setWidth(double value, bool send)
{
    setReverbValue(Zt40Width, value, send);
}

void ZT40_PrivateWidget1::setMuteFx(bool mute, bool send)
{
    saveValue(QStringLiteral("MuteFX"), mute);
    {
        const QSignalBlocker blocker(mUi->pushButtonMuteFx);
        mUi->pushButtonMuteFx->setChecked(mute);
    }
    if (send)
        emitValue(QStringLiteral("MuteFX"), ValueText::ofBool(mute));
}

// Keeps the font as the base from which restyle works out its sizes. The sizes are not fitted here
// but in placeChildren, at the next show or resize. Returns the page so that calls can be chained.
ZT40_PrivateWidget1* ZT40_PrivateWidget1::setFont(QFont font)
{
    mPanelFont = font;
    FontWalk::setTreeFont(this, font);
    return this;
}

// ---- User input ----

void ZT40_PrivateWidget1::onTimeButtonClicked()
{
    // Swaps between the two units. Any other stored name is passed on unchanged, and setUnit then
    // leaves the dial and the field alone.
    QString unit = storedUnit();
    if (unit == kBpm)
        unit = kTime;
    else if (unit == kTime)
        unit = kBpm;
    setUnit(unit, true);
}

void ZT40_PrivateWidget1::onTimeEditingFinished()
{
    // Return and the focus leaving both finish an edit: it counts once.
    if (!mEditingTime)
        return;
    mEditingTime = false;
    // The text should be a bare number here, since eventFilter removed the suffix when the edit
    // began. Something like "120BPM" does not convert and is refused.
    const QString typed = mUi->lineEditTime->text().trimmed();
    bool ok = false;
    const double value = typed.toDouble(&ok);
    // The device takes the tempo as a whole number.
    const double tempo = ok ? std::round(value) : 0.0;
    // 119.6 is taken as 120 and 0.5 as 1, but 0.4 rounds to 0 and is refused. NaN and infinity
    // fail these comparisons too, so they get neither into storage nor out to the device.
    if (storedUnit() == kBpm && tempo >= 1 && tempo <= std::numeric_limits<qint32>::max()) {
        const QString text = ValueText::ofNumber(tempo);
        setTimeText(text);
        emitValue(QStringLiteral("BMPLineEdit"), text);
        return;
    }
    // Anything else: the field shows what it showed before the edit.
    const QString unit = storedUnit();
    if (unit == kBpm)
        setTimeText(ValueText::ofNumber(loadDouble(QStringLiteral("BMPLineEdit"))));
    else if (unit == kTime)
        setTimeText(ValueText::ofNumber(mUi->dialTime->getValue()));
}

// Taps work in pairs: the first starts the timer, the second measures the interval and stops it,
// so a third tap begins a new pair. A tap made after the timer has run out counts as a first one.
void ZT40_PrivateWidget1::onTapClicked()
{
    if (!mTapTimer->isActive()) {
        mTapTimer->start();
        return;
    }
    // The time passed is the window less what is left: 1000 ms left means 500 ms between the taps.
    // It has to be read before stop(), after which remainingTime() is -1. The bounds keep a late
    // reading within the window.
    const int interval = qBound(0, kTapWindowMs - mTapTimer->remainingTime(), kTapWindowMs);
    mTapTimer->stop();
    // In the Time unit the interval in milliseconds is the delay time itself and needs no
    // conversion.
    if (storedUnit() != kBpm) {
        setTime(interval, true);
        return;
    }
    // In the BPM unit a tap sets the tempo: beats per minute from the interval.
    if (interval <= 0)
        return;
    // Taps 500 ms apart give 60000 / 500 = 120, and 333 ms give 180.18, rounded to 180. An
    // interval of zero has to be turned away first because of the division.
    const QString tempo = QString::number(qRound(60000.0 / interval));
    setTimeText(tempo);
    emitValue(QStringLiteral("BMPLineEdit"), tempo);
}

void ZT40_PrivateWidget1::onReverbBypassClicked()
{
    // The buttons are exclusive, so the BYPASS button stays on when clicked while on: it
    // switches between Bypass and the type Bypass returns to.
    mReverb.bypassClicked(mReverb.currentType() != kBypass);
}

void ZT40_PrivateWidget1::onToggleClicked(bool on)
{
    emitValue(QStringLiteral("Expanded"), ValueText::ofBool(on));
}

// ---- Workspace and settings ----

void ZT40_PrivateWidget1::loadFromWorkspace()
{
    // A load has three stages: defaults on first use, then stored values put on the controls with
    // send false, then everything sent. Sending comes last so that values the setters held to a
    // range go out in that form. The reverb takes part through beginLoad, applyLoad and sendLoad,
    // which have to stay in this order.
    mReverb.beginLoad();
    if (!hasWorkspaceMarker()) {
        // The page's own object name, saved as true, marks the workspace as set up, so the
        // defaults below are for first use only.
        saveValue(objectName(), true);
        saveDefaultValue(QStringLiteral("ChannelName"), mDefaultName);
        for (const char* key : {"Input1Level", "Input2Level", "Input1Dial", "Input2Dial", "BPM", "Time", "BMPLineEdit"})
            saveDefaultValue(QString::fromLatin1(key), 0);
        // Feedback and room size start where their dials do: 0 lies outside their range,
        // so the dial would show one value while another is stored and sent.
        saveDefaultValue(QStringLiteral("Feedback"), double(mUi->dialFeedback->getDefault()));
        saveDefaultValue(QStringLiteral("Unit"), kBpm);
        for (const char* key : {"PingPong", "Channel", "Bypass", "ProcessMode"})
            saveDefaultValue(QString::fromLatin1(key), 0);
        for (const auto& [key, value] : TypedEffect::firstUseValues(kReverb))
            saveDefaultValue(key, value);
        saveDefaultValue(QStringLiteral("MuteFX"), false);
        saveDefaultValue(QStringLiteral("SliderFx"), 0);
    }

    setInput1Level(loadDouble(QStringLiteral("Input1Level")), false);
    setInput1Dial(loadDouble(QStringLiteral("Input1Dial")), false);
    setInput2Level(loadDouble(QStringLiteral("Input2Level")), false);
    setInput2Dial(loadDouble(QStringLiteral("Input2Dial")), false);
    setDelayMix(loadDouble(QStringLiteral("Delay")), false);
    setFeedback(loadDouble(QStringLiteral("Feedback")), false);
    // setTime is not needed in a load, because setUnit puts the stored dial value of the unit back
    // itself.
    setUnit(storedUnit(), false);
    // These three setters each refresh the channel button from the state of the buttons, so after
    // the last of them it fits all three values.
    setPingPong(loadBool(QStringLiteral("PingPong")), false);
    setChannel(loadBool(QStringLiteral("Channel")), false);
    setDelayBypass(loadBool(QStringLiteral("Bypass")), false);
    setProcessMode(loadBool(QStringLiteral("ProcessMode")), false);
    mReverb.applyLoad();
    setMuteFx(loadBool(QStringLiteral("MuteFX")), false);
    setFxLevel(loadDouble(QStringLiteral("SliderFx")), false);

    // Both helpers read storage and not the controls, so what goes out is what the setters above
    // have just saved.
    auto number = [this](const QString& key) { return ValueText::ofNumber(loadDouble(key)); };
    auto flag = [this](const QString& key) { return ValueText::ofBool(loadBool(key)); };
    emitValue(QStringLiteral("Input1Level"), number(QStringLiteral("Input1Level")));
    emitValue(QStringLiteral("Input1Dial"), number(QStringLiteral("Input1Dial")));
    emitValue(QStringLiteral("Input2Level"), number(QStringLiteral("Input2Level")));
    emitValue(QStringLiteral("Input2Dial"), number(QStringLiteral("Input2Dial")));
    const QString unit = storedUnit();
    // The same rule as in setTime: the unit serves as a key, so a dial value goes out only under
    // one of the two known names.
    if (unit == kTime || unit == kBpm)
        emitValue(unit, number(unit));
    emitValue(QStringLiteral("Feedback"), number(QStringLiteral("Feedback")));
    emitValue(QStringLiteral("Delay"), number(QStringLiteral("Delay")));
    emitValue(QStringLiteral("BMPLineEdit"), number(QStringLiteral("BMPLineEdit")));
    emitValue(QStringLiteral("Unit"), unit);
    emitValue(QStringLiteral("PingPong"), flag(QStringLiteral("PingPong")));
    emitValue(QStringLiteral("Channel"), flag(QStringLiteral("Channel")));
    emitValue(QStringLiteral("Bypass"), flag(QStringLiteral("Bypass")));
    emitValue(QStringLiteral("ProcessMode"), flag(QStringLiteral("ProcessMode")));
    mReverb.sendLoad();
    emitValue(QStringLiteral("MuteFX"), flag(QStringLiteral("MuteFX")));
    emitValue(QStringLiteral("SliderFx"), number(QStringLiteral("SliderFx")));
}

// Reached for settings of the application and also called directly by setUnit, which passes an
// empty object name. Only "Language" has an effect.
void ZT40_PrivateWidget1::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    if (attribute != QLatin1String("Language"))
        return;
    // Remembered before the check below, so a language without captions here is kept too, although
    // it leaves the texts as they are.
    mLanguage = value;
    const bool chinese = value == QLatin1String("Chinese");
    if (!chinese && value != QLatin1String("English"))
        return;
    Ui& ui = *mUi;
    // One caption in both languages. The strings are read as UTF-8, so the source has to be stored
    // in that encoding. A line break in a caption makes a label of two lines, which shrinkToFit
    // takes into account.
    struct Text
    {
        QWidget* widget;
        const char* english;
        const char* chinese;
    };
    const Text texts[] = {{ui.lineEditDelay, "Delay", "延迟"},    {ui.labelDelay, "Delay", "延迟"},
                          {ui.lineEditReverb, "Reverb", "混响"},  {ui.labelDry_2, "Dry", "干声"},
                          {ui.labelDry, "Dry", "干声"},           {ui.labelFeedback, "Feedback", "反馈"},
                          {ui.labelWet, "Wet", "混响"},           {ui.labelRoomSize, "Room Size", "空间大小"},
                          {ui.labelWidth, "Width", "宽度"},       {ui.labelDecayRate, "Decay", "衰减"},
                          {ui.labelFxIn, "FX\nIN", "效果\n输入"}, {ui.labelFxOut, "FX\nOUT", "效果\n输出"}};
    for (const Text& text : texts)
        setText(text.widget, QString::fromUtf8(chinese ? text.chinese : text.english));
    // This button names the unit in use, so it cannot be in the table above. BPM reads the same in
    // both languages.
    const QString unit = storedUnit();
    if (unit == kBpm)
        ui.btnTime->setText(kBpm);
    else if (unit == kTime)
        ui.btnTime->setText(chinese ? QStringLiteral("时间") : kTime);
}

// ---- Events and layout ----

bool ZT40_PrivateWidget1::eventFilter(QObject* watched, QEvent* event)
{
    Ui& ui = *mUi;
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 2; ++i) {
            if (watched == ui.levelSlider[i]) {
                // Left unblocked, unlike in setLevel: the change has to run through valueChanged
                // so that the reset to 0 is stored and sent like a move by hand. Returning true
                // keeps the double click from the slider itself.
                ui.levelSlider[i]->setValue(0);
                return true;
            }
        }
    }
    if (watched == ui.lineEditTime && event->type() == QEvent::FocusIn) {
        // Ready for editing: the number alone, without its unit. In the BPM unit that is
        // the tempo the field shows.
        mEditingTime = true;
        const QString unit = storedUnit();
        if (unit == kBpm)
            ui.lineEditTime->setText(ValueText::ofNumber(loadDouble(QStringLiteral("BMPLineEdit"))));
        else
            ui.lineEditTime->setText(ValueText::ofNumber(ui.dialTime->getValue()));
    }
    // The focus event is passed on after the text has been changed, since the field still has to
    // handle it to become editable.
    return EffectBase::eventFilter(watched, event);
}

// Placing again on show also fits a font that setFont was given while the page was hidden.
void ZT40_PrivateWidget1::showEvent(QShowEvent* event)
{
    EffectBase::showEvent(event);
    placeChildren();
}

void ZT40_PrivateWidget1::resizeEvent(QResizeEvent* event)
{
    EffectBase::resizeEvent(event);
    placeChildren();
}

void ZT40_PrivateWidget1::placeChildren()
{
    Ui& ui = *mUi;
    // The gap is 1.2 percent of the page height, cut to a whole number: a height of 574 gives
    // 6.888 and so 6 pixels.
    const int spacing = int(height() / 100.0 * 1.2);
    ui.horizontalLayout->setSpacing(spacing);
    // The columns take their new widths now, so that everything below is placed in them.
    ui.horizontalLayout->activate();
    placeInputs();
    placeSections(spacing);
    placeToggle();
    placeFxOutput();
    // Has to come last, as the font sizes and several style sheets are worked out from the widths
    // and heights set above.
    restyle();
}

void ZT40_PrivateWidget1::placeInputs()
{
    Ui& ui = *mUi;
    const int w = ui.widget1->width();
    placeRow(w, {{ui.labelInput[0], 50}, {ui.labelInput[1], 50}});
    placeRow(w, {{ui.dialIN[0], 50}, {ui.dialIN[1], 50}});
    placeRow(w, {{ui.valueIN[0], 50}, {ui.valueIN[1], 50}});
    // These weights add up to 86. In a column 200 wide both sliders are 32 wide and start at 32
    // and 133, which puts each near the middle of its half, under its dial.
    placeRow(w, {{nullptr, 14}, {ui.levelSlider[0], 14}, {nullptr, 30}, {ui.levelSlider[1], 14}, {nullptr, 14}});
    placeRow(w, {{ui.levelText[0], 50}, {ui.levelText[1], 50}});
    placeColumnGroups(ui.widget1->height(), {{{ui.labelInput[0], ui.labelInput[1]}, 25},
                                             {{}, 5},
                                             {{ui.dialIN[0], ui.dialIN[1]}, 35},
                                             {{ui.valueIN[0], ui.valueIN[1]}, 20},
                                             {{}, 6},
                                             {{ui.levelSlider[0], ui.levelSlider[1]}, 180},
                                             {{}, 5},
                                             {{ui.levelText[0], ui.levelText[1]}, 14}});
}

void ZT40_PrivateWidget1::placeSections(int spacing)
{
    Ui& ui = *mUi;
    // The two sections side by side, the gap between them as wide as the outer spacing.
    const int sectionWidth = (ui.widget2->width() - spacing) / 2;
    const int sectionHeight = ui.widget2->height();
    ui.widgetDelay->setGeometry(0, 0, sectionWidth, sectionHeight);
    // QRect::right() is the last column inside the rectangle, hence the 1. With sections 230 wide
    // and a spacing of 6 the reverb starts at 229 + 1 + 6 = 236.
    ui.widgetReverb->setGeometry(ui.widgetDelay->geometry().right() + 1 + spacing, 0, sectionWidth, sectionHeight);
    placeDelay(sectionWidth, sectionHeight);
    placeReverb(sectionWidth, sectionHeight);
}

// The height is shared out three times: for the main stack, for the labels beside the mix dial and
// for the TAP button. The last two lie next to widgets of the main stack, so they cannot be slots
// in it.
void ZT40_PrivateWidget1::placeDelay(int w, int h)
{
    Ui& ui = *mUi;
    placeRow(w, {{ui.lineEditDelay, 100}});
    placeRow(w, {{nullptr, 7}, {ui.labelDry_2, 16}, {ui.dialDryDelay, 49}, {ui.labelDelay, 16}, {nullptr, 7}});
    placeRowGroups(w, {{{}, 35}, {{ui.btnTime, ui.dialTime, ui.lineEditTime, ui.dialFeedback}, 29}, {{}, 35}});
    placeRow(w, {{nullptr, 31}, {ui.labelFeedback, 38}, {nullptr, 31}});
    placeRow(w, {{nullptr, 74}, {ui.btnTap, 18}, {nullptr, 8}});
    for (QWidget* button : {ui.btnDelayPingpong, ui.btnDelayChannel, ui.btnDelayBypass})
        centerInRow(w, button);
    placeColumn(h, {{ui.lineEditDelay, 25},
                    {nullptr, 16},
                    {ui.dialDryDelay, 55},
                    {nullptr, 10},
                    {ui.btnTime, 13},
                    {nullptr, 1},
                    {ui.dialTime, 35},
                    {nullptr, 1},
                    {ui.lineEditTime, 8},
                    {nullptr, 13},
                    {ui.labelFeedback, 13},
                    {nullptr, 1},
                    {ui.dialFeedback, 35},
                    {nullptr, 18},
                    {ui.btnDelayPingpong, 16},
                    {nullptr, 5},
                    {ui.btnDelayChannel, 16},
                    {nullptr, 5},
                    {ui.btnDelayBypass, 16}});
    // These weights have a sum of their own. At height 500 the mix dial covers 67 to 158, and the
    // labels start at 118 and are 25 high, so they lie beside the lower part of the dial.
    placeColumnGroups(h, {{{}, 60}, {{ui.labelDry_2, ui.labelDelay}, 13}, {{}, 181}});
    placeColumn(h, {{nullptr, 110}, {ui.btnTap, 20}, {nullptr, 138}});
    // Makes the button square by taking its width as its height. It has to follow both passes,
    // because the row pass sets the width and the column pass would overwrite the height.
    ui.btnTap->resize(ui.btnTap->width(), ui.btnTap->width());
}

// Works like placeDelay, with room size alone in its row and decay and width side by side below
// it. The weights add up to 308 here and to 302 there, so changing a weight in one section shifts
// its rows against the other's.
void ZT40_PrivateWidget1::placeReverb(int w, int h)
{
    Ui& ui = *mUi;
    placeRow(w, {{ui.lineEditReverb, 100}});
    placeRow(w, {{nullptr, 7}, {ui.labelDry, 16}, {ui.dialDryWet, 49}, {ui.labelWet, 16}, {nullptr, 7}});
    placeRow(w, {{ui.labelRoomSize, 100}});
    placeRow(w, {{nullptr, 35}, {ui.dialRoom, 30}, {nullptr, 35}});
    placeRow(w, {{ui.labelDecayRate, 50}, {ui.labelWidth, 50}});
    placeRow(w, {{nullptr, 10}, {ui.dialDecay, 30}, {nullptr, 20}, {ui.dialWidth, 30}, {nullptr, 10}});
    for (QWidget* button : {ui.btnReverbStudio, ui.btnReverbLive, ui.btnReverbHall, ui.btnReverbBypass})
        centerInRow(w, button);
    placeColumnGroups(h, {{{ui.lineEditReverb}, 25},
                          {{}, 16},
                          {{ui.dialDryWet}, 55},
                          {{}, 10},
                          {{ui.labelRoomSize}, 13},
                          {{}, 1},
                          {{ui.dialRoom}, 35},
                          {{}, 10},
                          {{ui.labelDecayRate, ui.labelWidth}, 13},
                          {{}, 1},
                          {{ui.dialDecay, ui.dialWidth}, 35},
                          {{}, 15},
                          {{ui.btnReverbStudio}, 16},
                          {{}, 5},
                          {{ui.btnReverbLive}, 16},
                          {{}, 5},
                          {{ui.btnReverbHall}, 16},
                          {{}, 5},
                          {{ui.btnReverbBypass}, 16}});
    placeColumnGroups(h, {{{}, 60}, {{ui.labelDry, ui.labelWet}, 13}, {{}, 181}});
}

// The toggle: a square centred on the delay section's right edge.
void ZT40_PrivateWidget1::placeToggle()
{
    Ui& ui = *mUi;
    // Three fixed positive weights give three spans, so index 1 exists. Of a height of 574 the
    // middle one starts at 473 and is 39 long, and that length becomes the side of the square.
    const auto placed = spans(ui.widget2->height(), {225, 19, 29});
    const int side = placed[1].second;
    // The delay section's position is relative to widget2, while the toggle is a child of the
    // page, so widget2's own x has to be added.
    const int edge = ui.widget2->x() + ui.widgetDelay->x() + ui.widgetDelay->width();
    mToggle->setGeometry(edge - side / 2, ui.widget2->y() + placed[1].first, side, side);
    mToggle->raise();
}

void ZT40_PrivateWidget1::placeFxOutput()
{
    Ui& ui = *mUi;
    const int w = ui.widget3->width();
    placeRow(w, {{nullptr, 8}, {ui.labelFxIn, 16}, {nullptr, 16}, {ui.labelFxOut, 16}, {nullptr, 15}});
    // The level text shares the slider's span and so stays centred under it. The meter has the
    // wider span to their left.
    placeRowGroups(w, {{{}, 10}, {{ui.widgetVolumeMeter}, 70}, {{}, 2}, {{ui.levelSlider[2], ui.levelText[2]}, 22}});
    placeRow(w, {{nullptr, 20}, {ui.pushButtonMuteFx, 60}, {nullptr, 32}});
    placeColumnGroups(ui.widget3->height(), {{{ui.labelFxIn, ui.labelFxOut}, 19},
                                             {{}, 8},
                                             {{ui.widgetVolumeMeter}, 218},
                                             {{}, 8},
                                             {{ui.pushButtonMuteFx}, 13},
                                             {{}, 9}});
    // The slider and its text stand beside the meter and have a column of their own, independent
    // of the weights used for the meter and the mute button.
    placeColumn(ui.widget3->height(),
                {{nullptr, 35}, {ui.levelSlider[2], 200}, {nullptr, 8}, {ui.levelText[2], 15}, {nullptr, 9}});
}

// Sizes are worked out from mPanelFont and not from the fonts the widgets have at the moment, so
// repeated resizing does not add up and captions can grow again after they were shrunk.
void ZT40_PrivateWidget1::restyle()
{
    using namespace EffectsPanelKit;
    Ui& ui = *mUi;
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.labelInput[0], ui.labelInput[1], ui.valueIN[0],
                                                           ui.valueIN[1], ui.lineEditDelay, ui.lineEditReverb})
        fitWidgetFontToHeight(mPanelFont, widget, 1.0);
    fitWidgetFontToHeight(mPanelFont, ui.labelFxIn, 0.9);
    fitWidgetFontToHeight(mPanelFont, ui.labelFxOut, 0.9);
    fitLabelFontToRect(mPanelFont, ui.levelText[0], 1.0);
    fitLabelFontToRect(mPanelFont, ui.levelText[1], 1.0);

    // One size for all small captions, measured on the Feedback label and reduced by 2. If nothing
    // positive is left, the size of the panel font stays.
    QFont small = mPanelFont;
    const int smallSize =
        GlobalFont::fitPixelSizeToRect(mPanelFont, ui.labelFeedback->text(), ui.labelFeedback->rect()) - 2;
    if (smallSize > 0)
        small.setPointSize(smallSize);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{ui.btnTime, ui.labelFeedback, ui.labelDry_2, ui.labelDelay, ui.btnTap,
                                         ui.labelDry, ui.labelWet, ui.labelRoomSize, ui.labelDecayRate, ui.labelWidth})
        widget->setFont(small);

    auto fitToHeight = [this](QWidget* widget, double height) {
        QFont font = mPanelFont;
        const int size = GlobalFont::fitPixelSizeToHeight(mPanelFont, int(height));
        if (size > 0)
            font.setPointSize(size);
        widget->setFont(font);
    };
    fitToHeight(ui.lineEditTime, ui.lineEditTime->height());
    fitToHeight(ui.levelText[2], ui.levelText[2]->height() * 0.7);

    // Starts as a copy of the small font but gets a size in pixels, which replaces the point size.
    // The height of the ping-pong button decides for all eight buttons, so they look alike.
    QFont buttons = small;
    const int buttonSize = GlobalFont::fitPixelSizeToHeight(mPanelFont, int(ui.btnDelayPingpong->height() * 0.7));
    if (buttonSize > 0)
        buttons.setPixelSize(buttonSize);
    for (QPushButton* button : {ui.btnDelayPingpong, ui.btnDelayChannel, ui.btnDelayBypass, ui.btnReverbBypass,
                                ui.btnReverbStudio, ui.btnReverbLive, ui.btnReverbHall, ui.pushButtonMuteFx})
        button->setFont(buttons);

    // The style is made from the slider's width, so it has to be built anew after a resize.
    for (QSlider* slider : ui.levelSlider)
        StyleSheets::setIfChanged(slider, sliderStyle(slider->width()));

    StyleSheets::setIfChanged(ui.widget2, QStringLiteral("background-color: rgb(31,31,31);"));
    const QString section =
        QStringLiteral(
            "QWidget {   background-color: rgb(22,22,22);   border-radius: 8px;}QLabel{background:transparent}") +
        titleEditStyle(ui.widget2->width() * 0.5 * 0.04) + kBlueButtons;
    StyleSheets::setIfChanged(ui.widgetDelay, section);
    StyleSheets::setIfChanged(ui.widgetReverb, section);
    StyleSheets::setIfChanged(ui.lineEditTime, QStringLiteral("background:transparent"));
    // Set on the buttons themselves, because a widget's own style sheet wins over the blue button
    // rules that come down from the section.
    StyleSheets::setIfChanged(ui.btnDelayBypass, kRedButtons);
    StyleSheets::setIfChanged(ui.btnReverbBypass, kRedButtons);
    StyleSheets::setIfChanged(ui.widget3,
             QStringLiteral(
                 "QWidget {   background-color: transparent;   border-radius: 8px;}QLabel{background:transparent}") +
                 kRedButtons);
    const int icon = int(ui.btnTime->height() * 0.7);
    ui.btnTime->setIconSize(QSize(icon, icon));
    StyleSheets::setIfChanged(ui.btnTime, QStringLiteral("background:transparent"));
    StyleSheets::setIfChanged(ui.btnTap, QStringLiteral("border-radius:%1px").arg(styleNumber(ui.btnTime->height() * 0.21)));

    // Has to stay at the end: shrinkToFit measures with the font the label has at that point, so
    // the fitted fonts must already be set. Only the captions in narrow slots need it.
    for (QLabel* label : {ui.labelDry_2, ui.labelDelay, ui.labelDry, ui.labelWet, ui.labelFxIn, ui.labelFxOut})
        shrinkToFit(label);
}
