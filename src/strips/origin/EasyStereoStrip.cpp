/*
 * Runs four stereo strips from one body, with a row of traits deciding the fader, meters, layout
 * and form in which the gain is sent. A fader move or MUTE press is saved and then pushed; the
 * push compares with the last values sent and emits just the differences. Reports from the device
 * set the controls, count as sent and are saved. One of the two faders exists in each strip, so
 * code that needs the gain goes through gainValue, and other code tests mFloatFader.
 */
#include "strips/origin/EasyStereoStrip.h"

#include "device/USBAudioAPI.h"
#include "strips/common/StoredNumber.h"
#include "strips/common/StripKeys.h"
#include "strips/common/StripNamePanel.h"
#include "strips/common/ValueText.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VSliderS1M2.h"
#include "widgets/gauges/VolumeMeterS1M1.h"
#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M5.h"
#include "widgets/gauges/VolumeMeterS1M6.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include <cmath>

namespace {
using StripKeys::kGain;
using StripKeys::kMute;
using StripKeys::kName;
// The order must match the cells array in pushMatrix, which is paired with these names by index.
const char* const kMatrix[4] = {"GainMLCL", "GainMLCR", "GainMRCL", "GainMRCR"};
} // namespace

// How the gain leaves the strip.
enum class EasyGainSend
{
    Plain,  // "GAIN"
    Split,  // "GAINLeft" then "GAINRight" with the same text
    Matrix, // four linear gains, no "GAIN" or "MUTE"
};

// A strip refers to its row for as long as it lives, and nothing here changes a row after
// construction. A new difference between the strips belongs here as a field, not as a test of the
// form name.
struct EasyStereoStrip::Traits
{
    const char* formName;
    bool floatFader;    // VSliderS1M2 (half-dB steps) or VSliderS1M1 (whole dB)
    int intMin, intMax; // range of a whole-dB fader
    bool plainMeters;   // level-only meters (VolumeMeterS1M6, VolumeMeterS1M1) and own layout
    EasyGainSend send;
    bool floorGain;    // a muted or hidden strip may send its floor gain
    bool faderUnmutes; // the fader may switch MUTE off
};

// The variant's number is the index, so the rows must stay in the order of the Variant
// enumerators. The table is static because a reference into it is returned and kept. Rows with a
// float fader leave the whole-dB range at 0, 0, as it isn't read for them.
const EasyStereoStrip::Traits& EasyStereoStrip::traitsOf(Variant variant)
{
    static const Traits table[] = {
        {"OriginS1M6", true, 0, 0, false, EasyGainSend::Split, false, true},
        {"OriginS1M7", false, -90, 0, false, EasyGainSend::Split, true, false},
        {"OriginS1M8", false, -90, 12, false, EasyGainSend::Matrix, false, false},
        {"OriginS1M9", true, 0, 0, true, EasyGainSend::Plain, false, true},
    };
    return table[int(variant)];
}

EasyStereoStrip::EasyStereoStrip(Variant variant, QWidget* parent, QString name)
    : OriginBase(parent), mTraits(traitsOf(variant))
{
    setObjectName(QString::fromLatin1(mTraits.formName));
    setMinimumSize(60, 220);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mPanel = StripNamePanel::create(this);
    frame = mPanel->frame();
    lineEdit = mPanel->lineEdit();
    pushButtonClose = mPanel->closeButton();
    widgetPushButtonGroup1 = new PushButtonS1M7(frame);
    widgetPushButtonGroup1->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
    // plainMeters decides the class of both meters here, and applyFont and feedMeter cast by the
    // same flag. The casts are static and unchecked, so a meter of another kind must change all
    // three places together.
    if (mTraits.plainMeters) {
        widgetLinkedMeterLeft = new VolumeMeterS1M6(frame);
        widgetLinkedMeterRight = new VolumeMeterS1M1(frame);
    } else {
        widgetLinkedMeterLeft = new VolumeMeterS1M4(frame);
        widgetLinkedMeterRight = new VolumeMeterS1M5(frame);
    }
    widgetLinkedMeterLeft->setObjectName(QStringLiteral("widgetLinkedMeterLeft"));
    widgetLinkedMeterRight->setObjectName(QStringLiteral("widgetLinkedMeterRight"));
    QWidget* fader = nullptr;
    if (mTraits.floatFader) {
        mFloatFader = new VSliderS1M2(frame);
        // The arguments run from the maximum through two scale points down to the minimum, while
        // the whole-dB fader below takes its minimum first.
        mFloatFader->setRange(0, -10, -20, -30).setDefault(0).showInfinityAtMin(true);
        fader = mFloatFader;
    } else {
        mIntFader = new VSliderS1M1(frame);
        mIntFader->setRange(mTraits.intMin, mTraits.intMax).setDefault(0).showInfinityAtMin(true);
        fader = mIntFader;
    }
    fader->setObjectName(QStringLiteral("widgetLinkedVSlider"));
    resize(minimumSize());
    widgetPushButtonGroup1->setWidthPercent(50);
    // The slot is overloaded for float and int, and the signature text selects the one that suits
    // the fader. A mismatch would show up only at run time, as a fader that moves but saves
    // nothing.
    if (mFloatFader)
        connect(mFloatFader, SIGNAL(valueChanged(float)), this, SLOT(in_widgetLinkedVSlider_valueChanged(float)),
                Qt::UniqueConnection);
    else
        connect(mIntFader, SIGNAL(valueChanged(int)), this, SLOT(in_widgetLinkedVSlider_valueChanged(int)),
                Qt::UniqueConnection);
    connect(widgetPushButtonGroup1, SIGNAL(buttonStateChanged(PushButtonS1M7::ButtonID, bool)), this,
            SLOT(in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M7::ButtonID, bool)), Qt::UniqueConnection);
    if (!name.isEmpty())
        setName(name);
}

EasyStereoStrip::~EasyStereoStrip() = default;

// The meters are held as plain widgets, so they have to be cast back to reach setFont. relayout
// follows because the name band is fitted with mFont.
void EasyStereoStrip::applyFont(const QFont& font)
{
    mFont = font;
    if (mTraits.plainMeters) {
        static_cast<SingleBarMeter*>(widgetLinkedMeterLeft)->setFont(font);
        static_cast<SingleBarMeter*>(widgetLinkedMeterRight)->setFont(font);
    } else {
        static_cast<OriginGainedMeter*>(widgetLinkedMeterLeft)->setFont(font);
        static_cast<OriginGainedMeter*>(widgetLinkedMeterRight)->setFont(font);
    }
    if (mFloatFader)
        mFloatFader->setFont(font);
    else
        mIntFader->setFont(font);
    widgetPushButtonGroup1->setFont(font);
    relayout();
    update();
}

// The whole-dB fader has no scale points and drops the middle two values: 0, -10, -20, -30 becomes
// the range -30 to 0.
void EasyStereoStrip::applyGainRange(int max, int scalePoint1, int scalePoint2, int min)
{
    if (mFloatFader)
        mFloatFader->setRange(max, scalePoint1, scalePoint2, min);
    else
        mIntFader->setRange(min, max);
}

void EasyStereoStrip::applyGainDefault(float value)
{
    if (mFloatFader)
        mFloatFader->setDefault(value);
    else
        mIntFader->setDefault(StoredNumber::saturatingInt(double(value)));
}

void EasyStereoStrip::applyChannelNameEditable(bool editable)
{
    lineEdit->setEnabled(editable);
}

bool EasyStereoStrip::isMuteOn() const
{
    return widgetPushButtonGroup1->getStateMUTE();
}

// Both fader types widen to double, so comparing and formatting the gain needs no further case
// split.
double EasyStereoStrip::gainValue() const
{
    return mFloatFader ? double(mFloatFader->getValue()) : double(mIntFader->getValue());
}

// Ignores NaN and infinity, leaving the fader, the last-sent value and the workspace alone. The
// gain noted as sent is read back from the fader: on a range of -90 to 0, a report of 6 shows 0,
// and noting 6 would make the next push emit 0 as if the user had moved it.
void EasyStereoStrip::reportGain(float dB)
{
    if (!std::isfinite(dB))
        return;
    // The fader holds the report to its range; what it shows is stored and counts as sent.
    if (mFloatFader)
        mFloatFader->setValue(dB);
    else
        mIntFader->setValue(StoredNumber::saturatingInt(double(dB)));
    const double shown = gainValue();
    mSentGain.set(shown);
    saveAttribute(kGain, float(shown));
}

void EasyStereoStrip::reportMute(bool on)
{
    mSentMute.set(on ? 1 : 0);
    widgetPushButtonGroup1->setStateMUTE(on);
    saveAttribute(kMute, on ? 1 : 0);
}

// Plain meters take the level alone. The others also take the gain, which is passed as -90 while
// MUTE is on, so the meter follows the button without moving the fader.
void EasyStereoStrip::feedMeter(bool right, int level)
{
    QWidget* meter = right ? widgetLinkedMeterRight : widgetLinkedMeterLeft;
    if (mTraits.plainMeters) {
        static_cast<SingleBarMeter*>(meter)->setLevelLeft(level);
        return;
    }
    const int gain = isMuteOn() ? -90 : StoredNumber::saturatingInt(gainValue());
    static_cast<OriginGainedMeter*>(meter)->setLevel(level, gain);
}

// One last-sent value covers both sides, since left and right carry the same text. They are
// emitted together or not at all.
void EasyStereoStrip::pushGain(double gain)
{
    if (!mSentGain.update(gain))
        return;
    const QString text = ValueText::ofNumber(gain);
    if (mTraits.send == EasyGainSend::Split) {
        emitAttribute(QStringLiteral("GAINLeft"), text);
        emitAttribute(QStringLiteral("GAINRight"), text);
    } else {
        emitAttribute(kGain, text);
    }
}

// Cells 0 and 3 carry the gain and cells 1 and 2 stay 0. A muted or disabled strip sends 0 in all
// four, which is how this variant mutes without a MUTE attribute. Each cell remembers its own last
// value: the first push after a load emits four attributes, and a fader move after that at most
// two.
void EasyStereoStrip::pushMatrix()
{
    qint64 through = 0;
    if (mEnabled && !isMuteOn())
        through = USBAudioAPI::dbToLinear(gainValue(), -90);
    const int cells[4] = {int(through), 0, 0, int(through)};
    for (int i = 0; i < 4; ++i)
        if (mSentMatrix[i].update(cells[i]))
            emitAttribute(QLatin1String(kMatrix[i]), QString::number(cells[i]));
}

// Returns before any last-sent value is touched while sending is off, so the changes stay pending
// for a later push. The matrix variant ends early because its cells already contain the mute.
void EasyStereoStrip::pushStateToDevice()
{
    if (!mSendEnabled)
        return;
    if (mTraits.send == EasyGainSend::Matrix) {
        pushMatrix();
        return;
    }
    // The floor replaces the gain just for sending; the fader and the stored value keep the user's
    // setting. With the fader at -20, pressing MUTE emits the floor gain and then MUTE 1, and
    // releasing it emits -20 and then MUTE 0. It takes both the trait and the mFloorGainOnMute
    // setting.
    double gain = gainValue();
    if (mTraits.floorGain && mFloorGainOnMute && (!mEnabled || isMuteOn()))
        gain = double(mFloorGain);
    pushGain(gain);
    // A disabled strip reports MUTE as 1 even when its button is off, and the button's own state
    // goes out once it is enabled again.
    const int mute = mEnabled ? (isMuteOn() ? 1 : 0) : 1;
    if (mSentMute.update(mute))
        emitAttribute(kMute, QString::number(mute));
}

// The gain is declared as Float or Int to suit the fader, and its default is read from the fader,
// so a default set after the load comes too late for it. Unlike EasyMicStrip, this strip does
// apply the stored MUTE to its button.
void EasyStereoStrip::loadFromWorkspace()
{
    StripLoadPlan plan;
    if (mFloatFader)
        plan.keys = {{kGain, QVariant(mFloatFader->getDefault()), StripValueType::Float},
                     {kMute, false, StripValueType::Bool}};
    else
        plan.keys = {{kGain, QVariant(mIntFader->getDefault()), StripValueType::Int},
                     {kMute, false, StripValueType::Bool}};
    // Clears the matrix cells along with gain and MUTE, whichever of them the variant uses, so the
    // push after the load repeats values that haven't changed.
    plan.resetLastSent = [this] {
        mSentMute.reset();
        mSentGain.reset();
        for (LastSentInt& cell : mSentMatrix)
            cell.reset();
    };
    plan.apply = [this] {
        lineEdit->setText(loadText(kName));
        if (mFloatFader)
            mFloatFader->setValue(loadFloat(kGain));
        else
            mIntFader->setValue(loadInt(kGain));
        widgetPushButtonGroup1->setStateMUTE(loadBool(kMute));
    };
    runWorkspaceLoad(plan);
}

void EasyStereoStrip::appSettingChanged(QString, QString, QString) {}

// Takes a QVariant so that a float or an int is stored as it came from the fader. The gain is
// pushed before MUTE is released, so the device has the new gain when the sound returns. The
// emitting setter leads back through the button slot, which saves MUTE and pushes again; the gain
// is the same by then and isn't repeated.
void EasyStereoStrip::faderMoved(const QVariant& stored)
{
    saveAttribute(kGain, stored);
    pushStateToDevice();
    if (mTraits.faderUnmutes && mUnmuteOnGainChange && isMuteOn())
        widgetPushButtonGroup1->setStateMUTEAndEmit(false);
}

void EasyStereoStrip::in_widgetLinkedVSlider_valueChanged(float value)
{
    faderMoved(value);
}

void EasyStereoStrip::in_widgetLinkedVSlider_valueChanged(int value)
{
    faderMoved(value);
}

// MUTE is saved first and then pushed, and the push reads the button rather than the saved value.
void EasyStereoStrip::in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M7::ButtonID button, bool state)
{
    if (button != PushButtonS1M7::buttonMUTE)
        return;
    saveAttribute(kMute, state);
    pushStateToDevice();
}

void EasyStereoStrip::on_lineEdit_textChanged(QString text)
{
    mPanel->trimName(text);
}

void EasyStereoStrip::on_lineEdit_editingFinished()
{
    mPanel->finishName();
}

void EasyStereoStrip::on_pushButtonClose_clicked()
{
    mPanel->close();
}

void EasyStereoStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Works in percentages of the strip, cutting each term to whole pixels before adding. Positions
// are sums of the same cut terms that size the neighbouring widgets, so these line up without
// rounding gaps.
void EasyStereoStrip::relayout()
{
    const int W = width();
    const int H = height();
    const double a = W / 100.0;
    const double d = H / 100.0;
    const auto t = [](double value) { return int(value); };
    const int row = t(8 * d);
    lineEdit->setGeometry(0, 0, W, row);
    const int s = t(row / 100.0 * 50);
    pushButtonClose->setGeometry(t(W - 1.3 * s), (row - s) / 2, s, s);
    QWidget* fader = mFloatFader ? static_cast<QWidget*>(mFloatFader) : static_cast<QWidget*>(mIntFader);
    // The fader starts higher than the meters and ends level with them. At a height of 220 the
    // meters run from y 34 for 121 pixels and the fader from 28 for 127, so both end at 155.
    if (!mTraits.plainMeters) {
        const int top = t(3 * d) + t(5 * d) + row;
        widgetLinkedMeterLeft->setGeometry(t(7 * a), top, t(30 * a), t(55 * d));
        const int faderX = t(30 * a) + t(3 * a) + t(7 * a);
        fader->setGeometry(faderX, t(5 * d) + row, t(24 * a), t(3 * d) + t(55 * d));
        widgetLinkedMeterRight->setGeometry(faderX + t(2 * a) + t(24 * a), top, t(30 * a), t(55 * d));
        widgetPushButtonGroup1->setGeometry(0, t(12 * d) + t(55 * d) + t(3 * d) + t(5 * d) + row, W, t(6 * d));
    } else {
        // With plain meters the fader shares their top and height, and the right meter starts
        // exactly where the fader ends.
        const int top = t(3 * d) + row;
        widgetLinkedMeterLeft->setGeometry(t(4 * a), top, t(33 * a), t(60 * d));
        const int faderX = t(33 * a) + t(3 * a) + t(4 * a);
        fader->setGeometry(faderX, top, t(24 * a), t(60 * d));
        widgetLinkedMeterRight->setGeometry(faderX + t(24 * a), top, t(33 * a), t(60 * d));
        widgetPushButtonGroup1->setGeometry(0, t(60 * d) + t(12 * d) + t(3 * d) + row, W, t(6 * d));
    }
    mPanel->fitNameBand(mFont, 0.04);
}
