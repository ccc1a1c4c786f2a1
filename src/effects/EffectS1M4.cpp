/*
 * Builds a reverb panel of four dials and four buttons and joins it to TypedEffectBlock, which is
 * given the kReverb table. User actions go from the controls to the base through chooseType,
 * onBypassClicked and userValue, while the public setters go through reportType and reportValue.
 * The protected overrides let the base act on the controls without knowing them. Dials, keys and
 * stored values are matched by ValueIndex alone, so its order binds the whole block. Geometry and
 * fonts are worked out again on each resize.
 */
#include "effects/EffectS1M4.h"

#include "app/GlobalFont.h"
#include "effects/BlockLook.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M5.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The constructor, the key functions and the stored-value functions all read this one table, so
// they agree on the keys.
const TypedEffectTable& kReverb = TypedEffects::r75Reverb;
// The values in the order of the description.
enum ValueIndex
{
    // Counting starts at 0, so Room is 1 and Width is 3. The numbers go to the table and the base
    // and come back in showValue; a changed order would pair a dial with another value's key.
    DryWet,
    Room,
    Decay,
    Width
};

} // namespace

EffectS1M4::EffectS1M4(QWidget* parent, QString name) : TypedEffectBlock(kReverb, name, parent)
{
    setObjectName(QStringLiteral("EffectS1M4"));
    resize(311, 644);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(100, 274);

    auto label = [this](const QString& objectName, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(objectName);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    mUi.lineEditReverb = new QLineEdit(QStringLiteral("Reverb"), this);
    mUi.lineEditReverb->setObjectName(QStringLiteral("lineEditReverb"));
    mUi.lineEditReverb->setAlignment(Qt::AlignCenter);
    mUi.labelDry = label(QStringLiteral("labelDry"), QStringLiteral("Dry "));
    mUi.labelWet = label(QStringLiteral("labelWet"), QStringLiteral("Wet"));
    mUi.dialDryWet = new DialS1M5(this);
    mUi.dialDryWet->setObjectName(QStringLiteral("dialDryWet"));
    mUi.dialDryWet->setMinimumSize(0, 0);
    mUi.labelRoomSize = label(QStringLiteral("labelRoomSize"), QStringLiteral("Room Size"));
    mUi.dialRoom = new DialS1M1(this);
    mUi.dialRoom->setObjectName(QStringLiteral("dialRoom"));
    mUi.labelDecayRate = label(QStringLiteral("labelDecayRate"), QStringLiteral("Decay"));
    mUi.dialDecay = new DialS1M1(this);
    mUi.dialDecay->setObjectName(QStringLiteral("dialDecay"));
    mUi.labelWidth = label(QStringLiteral("labelWidth"), QStringLiteral("Width"));
    mUi.dialWidth = new DialS1M1(this);
    mUi.dialWidth->setObjectName(QStringLiteral("dialWidth"));

    mUi.rbWidget = new QWidget(this);
    mUi.rbWidget->setObjectName(QStringLiteral("rbWidget"));
    // The row numbers add up to 90 and the column numbers to 60, the same 1.5 ratio of height to
    // width that resizeEvent gives this widget. The buttons take the odd rows, 1 to 7, and the
    // middle column; the other cells are spacing.
    QGridLayout* grid = BlockLook::stretchGrid(mUi.rbWidget, {8, 14, 6, 14, 6, 14, 6, 14, 8}, {11, 38, 11});
    grid->setObjectName(QStringLiteral("gridLayout_3"));
    auto button = [this, grid](const QString& objectName, int row) {
        auto* b = new QPushButton(mUi.rbWidget);
        b->setObjectName(objectName);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        BlockLook::place(grid, b, row, 1);
        return b;
    };
    mUi.pushButtonReverbStudio = button(QStringLiteral("pushButtonReverbStudio"), 1);
    mUi.pushButtonReverbLive = button(QStringLiteral("pushButtonReverbLive"), 3);
    mUi.pushButtonReverbHall = button(QStringLiteral("pushButtonReverbHall"), 5);
    mUi.pushButtonBypassReverb = button(QStringLiteral("pushButtonBypassReverb"), 7);
    // Checkable, so that it holds a state setBypassChecked can set; the three type buttons only
    // report clicks.
    mUi.pushButtonBypassReverb->setCheckable(true);

    // An empty name leaves the class name set at the start as the object name.
    if (!name.isEmpty())
        setObjectName(name);
    // Without this attribute a QWidget subclass does not paint the background that fitFonts sets
    // through the style sheet.
    setAttribute(Qt::WA_StyledBackground);
    mUi.lineEditReverb->setEnabled(false);
    // Ranges, defaults and first values are set before the connections below, so building the
    // block cannot reach userValue and pass for a change by the user.
    mUi.dialDryWet->setRange(0, 100);
    mUi.dialRoom->setRange(1, 6).setDefault(4).setValue(4).showText(false).showArc(false);
    mUi.dialDecay->setRange(0, 18).setDefault(11).setValue(11).showText(false).showArc(false);
    // The range is only 0 to 1, so the steps are fractions: 0.05 gives 20 steps from end to end,
    // and six from the default 0.7 to the top.
    mUi.dialWidth->setRange(0, 1).setMouseStep(0.05f).setWheelStep(0.05f);
    mUi.dialWidth->setDefault(0.7f).setValue(0.7f).showText(false).showArc(false);

    connect(mUi.pushButtonReverbStudio, &QPushButton::clicked, this, [this] { chooseType(QStringLiteral("STUDIO")); });
    connect(mUi.pushButtonReverbLive, &QPushButton::clicked, this, [this] { chooseType(QStringLiteral("LIVE")); });
    connect(mUi.pushButtonReverbHall, &QPushButton::clicked, this, [this] { chooseType(QStringLiteral("HALL")); });
    connect(mUi.pushButtonBypassReverb, &QPushButton::clicked, this, &EffectS1M4::onBypassClicked);
    connect(mUi.dialDryWet, &DialS1M5::valueChanged, this, [this](float v) { userValue(DryWet, v); });
    connect(mUi.dialRoom, &DialS1M1::valueChanged, this, [this](float v) { userValue(Room, v); });
    connect(mUi.dialDecay, &DialS1M1::valueChanged, this, [this](float v) { userValue(Decay, v); });
    connect(mUi.dialWidth, &DialS1M1::valueChanged, this, [this](float v) { userValue(Width, v); });
}

EffectS1M4::~EffectS1M4() = default;

// Only stores the font. The widgets take it in the next resizeEvent, which also replaces its point
// size.
EffectS1M4& EffectS1M4::setFont(QFont font)
{
    mFont = font;
    return *this;
}

EffectS1M4& EffectS1M4::setReverbType(QString type, bool restoreValues)
{
    reportType(type, restoreValues);
    return *this;
}

// Like the other value setters, this hands its index and the value as given to reportValue,
// whereas a turn of the dial arrives through userValue.
EffectS1M4& EffectS1M4::setDryWet(float value)
{
    reportValue(DryWet, value);
    return *this;
}

EffectS1M4& EffectS1M4::setRoomSize(float value)
{
    reportValue(Room, value);
    return *this;
}

EffectS1M4& EffectS1M4::setDecay(float value)
{
    reportValue(Decay, value);
    return *this;
}

EffectS1M4& EffectS1M4::setWidth(float value)
{
    reportValue(Width, value);
    return *this;
}

QString EffectS1M4::roomSizeKey(const QString& type)
{
    return kReverb.key(Room, type);
}
QString EffectS1M4::dryWetKey(const QString& type)
{
    return kReverb.key(DryWet, type);
}
QString EffectS1M4::decayKey(const QString& type)
{
    return kReverb.key(Decay, type);
}
QString EffectS1M4::widthKey(const QString& type)
{
    return kReverb.key(Width, type);
}

// The cast drops the fraction, so a stored 3.9 reads as 3. The dry/wet and decay readers do the
// same.
int EffectS1M4::savedRoomSize(WorkspaceObserver& observer, const QString& type)
{
    return int(TypedEffect::savedValue(kReverb, observer, Room, type));
}

int EffectS1M4::savedDryWet(WorkspaceObserver& observer, const QString& type)
{
    return int(TypedEffect::savedValue(kReverb, observer, DryWet, type));
}

int EffectS1M4::savedDecay(WorkspaceObserver& observer, const QString& type)
{
    return int(TypedEffect::savedValue(kReverb, observer, Decay, type));
}

// Stays a float because the dial runs from 0 to 1; a cast to int would turn 0.7 into 0.
float EffectS1M4::savedWidth(WorkspaceObserver& observer, const QString& type)
{
    return float(TypedEffect::savedValue(kReverb, observer, Width, type));
}

QString EffectS1M4::typeImage(const QString& type)
{
    return kReverb.picture(type);
}

// setChecked does not emit clicked, so showing the state here does not run onBypassClicked again.
void EffectS1M4::setBypassChecked(bool on)
{
    mUi.pushButtonBypassReverb->setChecked(on);
}

// Covers the four dials only; the type buttons and the bypass button keep their state.
void EffectS1M4::enableDials(bool on)
{
    mUi.dialRoom->setEnabled(on);
    mUi.dialDryWet->setEnabled(on);
    mUi.dialDecay->setEnabled(on);
    mUi.dialWidth->setEnabled(on);
}

void EffectS1M4::updateTypeImages(const QString& type)
{
    BlockLook::showImage(mUi.rbWidget, QStringLiteral("rbWidget"), typeImage(type));
}

// Returns what the dial holds afterwards, which can differ from the value passed in, so the caller
// can go on with the shown value. The dry/wet dial is of another class and is set and then read
// back; the other three answer from holdValue directly.
double EffectS1M4::showValue(int index, double value)
{
    switch (index) {
    case DryWet:
        mUi.dialDryWet->setValue(float(value));
        return double(mUi.dialDryWet->getValue());
    case Decay:
        return double(mUi.dialDecay->holdValue(float(value)));
    case Room:
        return double(mUi.dialRoom->holdValue(float(value)));
    case Width:
        return double(mUi.dialWidth->holdValue(float(value)));
    // An index outside ValueIndex touches no dial and comes back unchanged.
    default:
        return value;
    }
}

// Reacts to the Language attribute alone. A language other than the two listed returns early and
// leaves the present texts, so the indexing below always finds six entries; both lists must keep
// the same order.
void EffectS1M4::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    if (attribute != QLatin1String("Language"))
        return;
    QStringList texts;
    if (value == QLatin1String("English"))
        texts = {"Reverb", "Dry", "Wet", "Room Size", "Decay", "Width"};
    else if (value == QLatin1String("Chinese"))
        texts = {"混响", "干声", "混响", "空间大小", "衰减", "宽度"};
    else
        return;
    mUi.lineEditReverb->setText(texts[0]);
    mUi.labelDry->setText(texts[1]);
    mUi.labelWet->setText(texts[2]);
    mUi.labelRoomSize->setText(texts[3]);
    mUi.labelDecayRate->setText(texts[4]);
    mUi.labelWidth->setText(texts[5]);
}

void EffectS1M4::resizeEvent(QResizeEvent* event)
{
    TypedEffectBlock::resizeEvent(event);
    const int W = width();
    const int H = height();
    const int h = int(0.1 * H);
    const int m = int(0.5 * W);
    const int r = int(0.342 * H);
    // At the first size of 311 by 644, r is 220 and t is int(220 / 1.5) = 146, so the button group
    // starts at x = (311 - 146) / 2 = 82.
    const int t = int(r / 1.5);
    mUi.lineEditReverb->setGeometry(0, 0, W, int(0.08 * H));
    mUi.dialDryWet->setGeometry(int((W - 0.19 * H) * 0.5), int(0.12 * H), int(0.19 * H), int(0.19 * H));
    mUi.dialDryWet->setFont(mFont);
    mUi.labelDry->setGeometry(int(0.07 * W), int(0.25 * H), int(0.19 * W), int(0.05 * H));
    mUi.labelWet->setGeometry(int(0.76 * W), int(0.25 * H), int(0.19 * W), int(0.05 * H));
    mUi.labelRoomSize->setGeometry(0, int(0.335 * H), W, int(0.04 * H));
    mUi.dialRoom->setGeometry(int((W - 0.1 * H) * 0.5), int(0.38 * H), h, h);
    mUi.labelDecayRate->setGeometry(0, int(0.503 * H), m, int(0.04 * H));
    mUi.dialDecay->setGeometry(0, int(0.55 * H), m, h);
    mUi.labelWidth->setGeometry(m, int(0.503 * H), m, int(0.04 * H));
    mUi.dialWidth->setGeometry(m, int(0.55 * H), m, h);
    mUi.rbWidget->setGeometry((W - t) / 2, int(0.662 * H), t, r);
    fitFonts();
}

// Needs the geometry set by resizeEvent, because the sizes are derived from the heights and
// rectangles of the title and the Room Size label.
void EffectS1M4::fitFonts()
{
    mFont.setPointSize(BlockLook::titleSize(mFont, mUi.lineEditReverb->height()));
    mUi.lineEditReverb->setFont(mFont);
    QFont caption = mFont;
    // All five captions share the size that fits Room Size, less 2 and never below 1, since QFont
    // rejects a point size of 0 or less. A fit of 12 gives 10; a fit of 2 gives 1.
    caption.setPointSize(
        std::max(1, GlobalFont::fitPixelSizeToRect(mFont, mUi.labelRoomSize->text(), mUi.labelRoomSize->rect()) - 2));
    for (QLabel* label : {mUi.labelDry, mUi.labelWet, mUi.labelRoomSize, mUi.labelDecayRate, mUi.labelWidth})
        label->setFont(caption);
    setStyleSheet(BlockLook::panelStyle(0.04 * width(), true));
}
