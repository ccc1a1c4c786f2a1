/*
 * Runs two exclusive button groups and a dial, and turns their stored values into effect and
 * routing messages. User changes from all three meet in in_mWidgetListAll_attributeChanged, which
 * saves, pushes and echoes in that order, since the push reads the store and the echo reads the
 * last-sent trackers. A push sends just the values that changed, and a change of either type also
 * resends the whole routing. loadFromWorkspace resets the trackers, sets the controls without
 * triggering the user path, then pushes everything.
 */
#include "strips/origin/OriginS1M4.h"

#include "app/GlobalFont.h"
#include "strips/common/StripGeometry.h"
#include "strips/common/StripKeys.h"
#include "strips/common/ValueText.h"
#include "widgets/gauges/DialS1M1.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace {
const QString kNC = QStringLiteral("NCType");
const QString kReverb = QStringLiteral("ReverbType");
using StripKeys::kDryWet;
const QString kEffectNC = QStringLiteral("Effect_NC");
const QString kEffectReverb = QStringLiteral("Effect_Reverb");
// Name of the dynamic property that holds a button's stored value, so lookup and click handling do
// not depend on its caption.
const char* const kValue = "choiceValue";

// All four cells of each mix, crossed ones included, so the direct signal of either input reaches
// both sides.
const char* const kMixerCells[12] = {"MixA_GainMLCL", "MixA_GainMLCR", "MixA_GainMRCL", "MixA_GainMRCR",
                                     "MixB_GainMLCL", "MixB_GainMLCR", "MixB_GainMRCL", "MixB_GainMRCR",
                                     "MixC_GainMLCL", "MixC_GainMLCR", "MixC_GainMRCL", "MixC_GainMRCR"};
// Just the straight cells, left to left and right to right, because the effect return keeps its
// two sides apart.
const char* const kReturnCells[6] = {"MixA_GainMLCL", "MixA_GainMRCR", "MixB_GainMLCL",
                                     "MixB_GainMRCR", "MixC_GainMLCL", "MixC_GainMRCR"};

// Searches one group at a time because "OFF" exists in both. Gives nullptr when no button carries
// the value, so callers must check.
QAbstractButton* buttonWithValue(QButtonGroup* group, const QString& value)
{
    for (QAbstractButton* button : group->buttons())
        if (button->property(kValue).toString() == value)
            return button;
    return nullptr;
}
} // namespace

OriginS1M4::OriginS1M4(QWidget* parent, QString name) : OriginBase(parent)
{
    setObjectName(QStringLiteral("OriginS1M4"));
    setMinimumSize(80, 220);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral("background:transparent"));
    // The frame keeps its 80 : 220 shape, centred by the resize handler (no layout).
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setMinimumSize(80, 220);
    frame->setStyleSheet(QStringLiteral("background: rgba(22, 22, 22, 1);border-radius: 8px;"));
    labelNC = new QLabel(QStringLiteral("NC"), frame);
    labelNC->setObjectName(QStringLiteral("labelNC"));
    labelNC->setAlignment(Qt::AlignCenter);
    labelNC->setMinimumHeight(20);
    // Holds the dial, its labels and the buttons. addButton uses it as parent, so it has to exist
    // before the first of those calls.
    widget = new QWidget(frame);
    widget->setObjectName(QStringLiteral("widget"));
    DialReverb = new DialS1M1(widget);
    DialReverb->setObjectName(QStringLiteral("DialReverb"));
    labelReverb = new QLabel(QStringLiteral("Reverb"), widget);
    labelReverb->setObjectName(QStringLiteral("labelReverb"));
    labelReverb->setAlignment(Qt::AlignCenter);
    labelReverb->setMinimumHeight(20);
    labelDialLeft = new QLabel(QStringLiteral("Dry"), widget);
    labelDialLeft->setObjectName(QStringLiteral("labelDialLeft"));
    labelDialLeft->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labelDialRight = new QLabel(QStringLiteral("Wet"), widget);
    labelDialRight->setObjectName(QStringLiteral("labelDialRight"));
    labelDialRight->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel* label : {labelDialLeft, labelDialRight})
        label->setStyleSheet(QStringLiteral("background: transparent; color: rgb(161,161,161)"));
    mGroupNC = new QButtonGroup(this);
    mGroupNC->setExclusive(true);
    mGroupReverb = new QButtonGroup(this);
    mGroupReverb->setExclusive(true);
    buttonNCOFF = addButton(QStringLiteral("buttonNCOFF"), QStringLiteral("OFF"), QStringLiteral("OFF"));
    buttonNC1 = addButton(QStringLiteral("buttonNC1"), QStringLiteral("NC1"), QStringLiteral("NC1"));
    buttonNC2 = addButton(QStringLiteral("buttonNC2"), QStringLiteral("NC2"), QStringLiteral("NC2"));
    buttonNC3 = addButton(QStringLiteral("buttonNC3"), QStringLiteral("NC3"), QStringLiteral("NC3"));
    for (QPushButton* button : {buttonNCOFF, buttonNC1, buttonNC2, buttonNC3})
        mGroupNC->addButton(button);
    buttonReverbOFF = addButton(QStringLiteral("buttonReverbOFF"), QStringLiteral("OFF"), QStringLiteral("OFF"));
    buttonSTU = addButton(QStringLiteral("buttonSTU"), QStringLiteral("STU"), QStringLiteral("STU"));
    buttonLive = addButton(QStringLiteral("buttonLive"), QStringLiteral("LIVE"), QStringLiteral("LIVE"));
    buttonHALL = addButton(QStringLiteral("buttonHALL"), QStringLiteral("HALL"), QStringLiteral("HALL"));
    for (QPushButton* button : {buttonReverbOFF, buttonSTU, buttonLive, buttonHALL})
        mGroupReverb->addButton(button);
    buttonNC3->hide();
    // Starting state of both groups, which stays until a load or a click changes it.
    buttonNCOFF->setChecked(true);
    buttonReverbOFF->setChecked(true);
    DialReverb->setBackgroundColor(Qt::transparent);
    DialReverb->showArc(false);

    // buttonClicked reports clicks but not setChecked, so loading a choice into the buttons does
    // not save or push it again.
    connect(mGroupNC, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* button) {
        in_mWidgetListAll_attributeChanged(objectName(), kNC, button->property(kValue).toString());
    });
    connect(mGroupReverb, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* button) {
        in_mWidgetListAll_attributeChanged(objectName(), kReverb, button->property(kValue).toString());
    });
    connect(DialReverb, &DialS1M1::valueChanged, this, [this](float value) {
        in_mWidgetListAll_attributeChanged(objectName(), kDryWet, ValueText::ofNumber(double(value)));
    });
    if (!name.isEmpty())
        setName(name);
}

OriginS1M4::~OriginS1M4() = default;

// Makes the button but leaves it outside any group; the caller must add it to one, or its clicks
// go unheard and it is not exclusive.
QPushButton* OriginS1M4::addButton(const QString& objectName, const QString& text, const QString& value)
{
    auto* button = new QPushButton(text, widget);
    button->setObjectName(objectName);
    button->setCheckable(true);
    button->setMinimumHeight(15);
    button->setProperty(kValue, value);
    return button;
}

OriginS1M4* OriginS1M4::setName(QString name)
{
    OriginBase::setName(name);
    return this;
}

OriginS1M4* OriginS1M4::setFont(QFont font)
{
    // Reaches nested children too, and replaces the pixel sizes fitted by relayout, which fits
    // them again on the next resize.
    for (QWidget* child : findChildren<QWidget*>())
        child->setFont(font);
    return this;
}

void OriginS1M4::in_mWidgetListAll_attributeChanged(QString, QString attribute, QString value)
{
    // The push works from the workspace, so pushing before this save would send the previous
    // choice.
    saveValue(attribute, value);
    pushStateToDevice();
    sendSaveEcho(attribute);
}

// Echoes the last-sent values rather than the stored ones, so it belongs after the push. An
// attribute other than the three known keys sends nothing.
void OriginS1M4::sendSaveEcho(QString attribute)
{
    if (!mSaveNotify)
        return;
    if (attribute == kNC)
        emit attributeChanged(kEffectNC, QStringLiteral("Save_NCType"), mSentNCType.value());
    else if (attribute == kReverb)
        emit attributeChanged(kEffectReverb, QStringLiteral("Save_ReverbType"), mSentReverbType.value());
    else if (attribute == kDryWet)
        emit attributeChanged(kEffectReverb, QStringLiteral("Save_DryWet"), ValueText::ofNumber(mSentDryWet.value()));
}

void OriginS1M4::pushStateToDevice()
{
    const double dryWet = double(loadFloat(kDryWet));
    // Handled before the type check and apart from it: moving the dial sends one value and leaves
    // the routing alone.
    if (mSentDryWet.update(dryWet))
        emit attributeChanged(kEffectReverb, kDryWet, ValueText::ofNumber(dryWet));
    const QString nc = loadText(kNC);
    const QString reverb = loadText(kReverb);
    // differs is used here to look at both types before either update call. With neither changed,
    // the 18 routing messages are spared.
    if (!mSentNCType.differs(nc) && !mSentReverbType.differs(reverb))
        return;
    if (mSentNCType.update(nc))
        emit attributeChanged(kEffectNC, kNC, nc);
    if (mSentReverbType.update(reverb))
        emit attributeChanged(kEffectReverb, kReverb, reverb);
    // Must follow both updates, because the routing is worked out from the trackers. Going from
    // OFF to NC1 with reverb OFF sends NCType, skips ReverbType, then routes through the effect
    // return.
    sendRouting();
}

void OriginS1M4::sendRouting()
{
    // One active effect is enough to leave the dry path: NC1 with reverb OFF gives false, and so
    // does OFF with HALL.
    const bool dry = mSentNCType.value() == QLatin1String("OFF") && mSentReverbType.value() == QLatin1String("OFF");
    const QString mixer = QStringLiteral("Mixer_IN12");
    const QString ret = QStringLiteral("Mixer_FX");
    // Exactly one of the two paths carries signal. Dry puts 16777216 in the 12 mixer cells and 0
    // in the 6 return cells; otherwise the mixer gets 0 and the return 33554432, twice the dry
    // figure.
    const QString mixerGain = dry ? QStringLiteral("16777216") : QStringLiteral("0");
    const QString returnGain = dry ? QStringLiteral("0") : QStringLiteral("33554432");
    for (const char* cell : kMixerCells)
        emit attributeChanged(mixer, QLatin1String(cell), mixerGain);
    for (const char* cell : kReturnCells)
        emit attributeChanged(ret, QLatin1String(cell), returnGain);
}

// The push ignores the sending flag, so the load leaves it as it is; the effect values
// echo under the effect blocks' names.
void OriginS1M4::loadFromWorkspace()
{
    // Without these resets, values equal to those sent before the load would be held back by the
    // push below.
    mSentDryWet.reset();
    mSentNCType.reset();
    mSentReverbType.reset();
    // Comes before the first read, so that the controls, the echo and the push work from the same
    // starting values: both types OFF and the dial at 0.
    writeFirstUse({{kNC, QStringLiteral("OFF"), StripValueType::Text},
                   {kReverb, QStringLiteral("OFF"), StripValueType::Text},
                   {kDryWet, 0, StripValueType::Float}});
    // A stored text that matches no button leaves the current selection standing. The push still
    // sends that text, since it reads the store and not the buttons.
    if (QAbstractButton* button = buttonWithValue(mGroupNC, loadText(kNC)))
        button->setChecked(true);
    if (QAbstractButton* button = buttonWithValue(mGroupReverb, loadText(kReverb)))
        button->setChecked(true);
    // Unlike the groups, the dial is connected through valueChanged, so its signals are blocked to
    // keep a load from running the save path.
    DialReverb->blockSignals(true);
    DialReverb->setValue(loadFloat(kDryWet));
    DialReverb->blockSignals(false);
    echoLoad({});
    if (mSaveNotify) {
        // Reads the store directly, because the trackers were reset above and are filled again by
        // the push that follows.
        emit attributeChanged(kEffectReverb, QStringLiteral("Save_DryWet"),
                              ValueText::ofNumber(double(loadFloat(kDryWet))));
        emit attributeChanged(kEffectNC, QStringLiteral("Save_NCType"), loadText(kNC));
        emit attributeChanged(kEffectReverb, QStringLiteral("Save_ReverbType"), loadText(kReverb));
    }
    pushStateToDevice();
}

void OriginS1M4::appSettingChanged(QString, QString, QString) {}

void OriginS1M4::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void OriginS1M4::relayout()
{
    StripGeometry::centreStripShape(frame, this);
    const int W = frame->width();
    const int H = frame->height();
    // The title and content shares add up to 100. With a frame 500 px high, the title gets 40 px
    // and the content starts at 40 with 460 px.
    labelNC->setGeometry(0, 0, W, H * mTitlePercent / 100);
    widget->setGeometry(0, H * mTitlePercent / 100, W, H * mContentPercent / 100);
    const double w = widget->width() / 100.0;
    const double h = widget->height() / 100.0;
    // Cuts fractions off instead of rounding: with 460 px of content, a 6 percent button comes to
    // 27.6 and is laid out as 27.
    const auto t = [](double value) { return int(value); };
    const int r = t(6 * h);
    buttonNCOFF->setGeometry(t(32 * w), t(3 * h), t(36 * w), r);
    buttonNC1->setGeometry(t(32 * w), t(12 * h), t(36 * w), r);
    buttonNC2->setGeometry(t(32 * w), t(21 * h), t(36 * w), r);
    buttonNC3->setGeometry(t(32 * w), t(30 * h), t(36 * w), r);
    labelReverb->setGeometry(0, t(40 * h), t(100 * w), t(8 * h));
    // Both sides come from the width, which keeps the dial square whatever the height.
    DialReverb->setGeometry(t(31 * w), t(52 * h), t(42 * w), t(42 * w));
    // Puts the Dry and Wet captions three quarters of the way down the dial. At a content width of
    // 200 px, the dial is 84 px high and the captions start about 63 px below its top.
    const int dialTextTop = t(0.75 * 0.42 * widget->width() + t(52 * h));
    labelDialLeft->setGeometry(0, dialTextTop, t(35 * w), t(7 * h));
    labelDialRight->setGeometry(t(70 * w), dialTextTop, t(35 * w), t(7 * h));
    buttonReverbOFF->setGeometry(t(12 * w), t(78 * h), t(35 * w), r);
    buttonSTU->setGeometry(t(12 * w), t(88 * h), t(35 * w), r);
    buttonLive->setGeometry(t(55 * w), t(78 * h), t(35 * w), r);
    buttonHALL->setGeometry(t(55 * w), t(88 * h), t(35 * w), r);

    // Reads the target's current height, so it may run only after the geometry above is set. A
    // fitted size of 20 at 80 percent gives 16, and the result never drops below 1.
    const auto scaled = [](QWidget* target, int percent) {
        QFont font = target->font();
        font.setPixelSize(qMax(1, GlobalFont::fitPixelSizeToHeight(font, target->height()) * percent / 100));
        return font;
    };
    const QFont dialFont = scaled(labelDialLeft, 90);
    labelDialLeft->setFont(dialFont);
    labelDialRight->setFont(dialFont);
    for (QLabel* label : {labelNC, labelReverb}) {
        label->setFont(scaled(label, 80));
        label->setStyleSheet(QStringLiteral("background: rgb(46,46,46);color: rgb(161,161,161);border-radius: 5px;"));
    }
    for (QPushButton* button :
         {buttonNCOFF, buttonNC1, buttonNC2, buttonNC3, buttonReverbOFF, buttonSTU, buttonLive, buttonHALL}) {
        button->setFont(scaled(button, 85));
        // The corner radius grows with the button: 3 px at the minimum height of 15, 6 px at 30.
        const double radius = 3.0 * button->height() / button->minimumHeight();
        button->setStyleSheet(
            QStringLiteral("QPushButton{background: rgb(60,60,60);color: rgb(161,161,161);border-radius: %1px;}"
                           "QPushButton:hover {border: 2px solid gray;border-radius: 3px;}QPushButton:checked{color: "
                           "rgb(229, 229, 229);background-color: rgb(21, 140, 132);}")
                .arg(radius));
    }
}

// Draws the style sheet background by hand, which Qt leaves to a QWidget subclass that overrides
// paintEvent.
void OriginS1M4::paintEvent(QPaintEvent*)
{
    StripGeometry::paintStyledBackground(this);
}
