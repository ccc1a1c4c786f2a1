/*
 * Builds a one-fader output strip in three variants and keeps its controls, the stored attributes
 * and the last sent values in step. User input arrives in the slots and goes on to handlers of the
 * base class, while device reports enter through setGain and setMute, which also mark the value as
 * sent. Meter levels pass through feedMeter, which reads the fader and MUTE at that moment, so
 * those two must be current before a level is shown. relayout derives the positions from the
 * widget's size and the variant.
 */
#include "strips/origin/OutputS1M1.h"

#include "strips/common/StripGeometry.h"
#include "strips/common/StripKeys.h"
#include "strips/common/ValueText.h"
#include "strips/input/ProcessorClick.h"
#include "widgets/controls/PushButtonGroupS1M10.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/gauges/VSliderS1M2.h"
#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M5.h"

#include <algorithm>

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {
using StripKeys::kEq;
using StripKeys::kGain;
using StripKeys::kMute;
} // namespace

OutputS1M1::OutputS1M1(QWidget* parent, QString name) : OutputS1M1(Variant::S1M1, parent, name) {}

// The fader gets its range and default before the signals are connected, so this setup does not
// reach the strip's slots. The name comes last, when the controls exist.
OutputS1M1::OutputS1M1(Variant variant, QWidget* parent, QString name) : MonoFaderStrip(parent), mVariant(variant)
{
    buildSourcePanel(variant == Variant::S1M1   ? QStringLiteral("OutputS1M1")
                     : variant == Variant::S1M3 ? QStringLiteral("OutputS1M3")
                                                : QStringLiteral("OutputS1M4"),
                     QSize(variant == Variant::S1M1 ? 56 : 67, 220), 8);
    mBody.addMeterLeft(frame);
    mBody.addFader(frame);
    mBody.addMeterRight(frame);
    mBody.addGroup(frame);
    widgetOverlay = StripGeometry::createOverlay(frame);
    // In the other variants the pointer stays null, which the later checks rely on. OutputS1M4
    // uses it unchecked because its constructor passes this variant.
    if (variant == Variant::S1M4) {
        widgetPushButtonGroup2 = new PushButtonGroupS1M10(frame);
        widgetPushButtonGroup2->setObjectName(QStringLiteral("widgetPushButtonGroup2"));
        widgetPushButtonGroup2->setMinimumSize(12, 5);
    }
    shapeMonoFader();
    // From top to bottom: maximum 0, scale points -10 and -20, minimum -30. setGainRange replaces
    // these four.
    mBody.fader->setRange(0, -10, -20, -30).setDefault(0).setHeightRatio(6, 4, 90).showInfinityAtMin(true);
    connectMonoFader(&OutputS1M1::in_widgetLinkedVSlider_valueChanged, &OutputS1M1::in_widgetToolButton_actionChanged,
                     &OutputS1M1::in_widgetPushButtonGroup1_stateChanged);
    if (widgetPushButtonGroup2) {
        // Both signals of the group end in one slot. They are matched as text at run time: after
        // renaming the slot the code still compiles, but the connection is not made.
        connect(widgetPushButtonGroup2, SIGNAL(stateChanged(QString, QString)), this,
                SLOT(in_widgetPushButtonGroup2_stateChanged(QString, QString)), Qt::UniqueConnection);
        connect(widgetPushButtonGroup2, SIGNAL(mouseClickEvent(QString, QString)), this,
                SLOT(in_widgetPushButtonGroup2_stateChanged(QString, QString)), Qt::UniqueConnection);
    }
    if (!name.isEmpty())
        setName(name);
}

OutputS1M1::~OutputS1M1() = default;

// Set the range before the first setGain, which stores the value as the fader limits it.
OutputS1M1* OutputS1M1::setGainRange(int max, int scalePoint1, int scalePoint2, int min)
{
    mBody.fader->setRange(max, scalePoint1, scalePoint2, min);
    return this;
}

OutputS1M1* OutputS1M1::setGainDefault(float gain)
{
    mBody.fader->setDefault(gain);
    return this;
}

OutputS1M1* OutputS1M1::setUnmuteOnGainChange(bool on)
{
    mUnmuteOnGainChange = on;
    return this;
}

OutputS1M1* OutputS1M1::setOverlayVisible(bool visible)
{
    widgetOverlay->setVisible(visible);
    return this;
}

OutputS1M1* OutputS1M1::setGain(float dB)
{
    // The fader holds the report to its range; what it shows is stored and counts as sent.
    mBody.fader->setValue(dB);
    // With the range 0 to -30, a report of 5 is read back as 0, and 0 is what gets recorded and
    // stored.
    const float shown = mBody.fader->getValue();
    mBody.lastGain.set(double(shown));
    saveAttribute(kGain, shown);
    return this;
}

OutputS1M1* OutputS1M1::setMute(bool on)
{
    mBody.lastMute.set(on ? 1 : 0);
    // The false keeps the button from signalling, so a device report does not come back as a
    // click. The unmute in the fader's slot passes true for the opposite effect.
    mBody.group->setButtonState(kMute, on ? "1" : "0", false);
    saveAttribute(kMute, on ? 1 : 0);
    return this;
}

void OutputS1M1::feedMeter(bool right, int level)
{
    // The casts bring both pointers to their common base, which the conditional expression needs
    // when their classes differ.
    OriginGainedMeter* meter =
        right ? static_cast<OriginGainedMeter*>(mBody.meterRight) : static_cast<OriginGainedMeter*>(mBody.meterLeft);
    // Here the level goes to the first bar unchanged by fader or MUTE; the second bar is fed by
    // OutputS1M4's own setters.
    if (mVariant == Variant::S1M4) {
        meter->setLevelOrigin(level);
        return;
    }
    const float fader = mBody.fader->getValue();
    // The fader can stand at infinity, and converting such a value to int is undefined, so
    // anything outside the bounds, NaN included, becomes -90. Other values lose their fraction:
    // -7.5 gives -7.
    const int gain = mBody.muteOn() ? -90 : (fader > -1.0e9f && fader < 1.0e9f ? int(fader) : -90);
    meter->setLevel(level, gain);
}

OutputS1M1* OutputS1M1::setMeterLevelLeft(int level)
{
    feedMeter(false, level);
    return this;
}

OutputS1M1* OutputS1M1::setMeterLevelRight(int level)
{
    feedMeter(true, level);
    return this;
}

void OutputS1M1::in_widgetLinkedVSlider_valueChanged(float value)
{
    // The gain is handled before MUTE is released, so the new value is already in place when the
    // unmute is signalled.
    gainMoved(value);
    if (mUnmuteOnGainChange && mBody.muteOn())
        mBody.group->setButtonState(kMute, QStringLiteral("0"), true);
}

void OutputS1M1::in_widgetPushButtonGroup2_stateChanged(QString button, QString state)
{
    if (button != kEq)
        return;
    const QString report = ProcessorClick::report(state);
    if (!report.isEmpty())
        emitAttribute(kEq, report);
}

void OutputS1M1::relayout()
{
    const int W = width();
    const int H = height();
    // w and h are one percent of the strip's size: a strip of 67 by 220 gives 0.67 and 2.2.
    const float w = float(W) / 100.0f;
    const float h = float(H) / 100.0f;
    const int row = placeNameBand();
    using StripGeometry::ratioHeight;
    if (mVariant == Variant::S1M1) {
        placeBody(row);
    } else {
        // The terms are cut to whole pixels one by one, not as a sum. At a height of 220 they are
        // 24, twice 6, and 4, so y is row + 40.
        const int y = row + int(11 * h) + 2 * int(3.1 * double(h)) + int(2 * h);
        StripGeometry::placeLinkedFader(mBody.meterLeft, mBody.fader, mBody.meterRight, W, y, int(62 * h), 4 * h,
                                        StripGeometry::kSpacedLinkedFader);
        // Leaves 14 % free on both sides: at a width of 67 the group starts at 9 and is 48 wide.
        const int gw = int(W - 28 * w);
        mBody.group->setGeometry(int(14 * w), int(88 * h), gw, ratioHeight(mBody.group, gw));
        if (widgetPushButtonGroup2) {
            // The EQ button sits in the band between the source button and the fader's value
            // text: as wide as 70 % of the strip where the band is tall enough, else as tall as
            // the band, keeping its picture's proportions, centred in it.
            const int top = widgetToolButton->geometry().bottom() + 1;
            // Not below zero, even where the source button reaches past the fader's top.
            const int band = std::max(0, mBody.fader->y() - top);
            int ew = int(70 * w);
            int eh = ratioHeight(widgetPushButtonGroup2, ew);
            if (eh > band) {
                // The minimum size serves as the picture's proportions: 12 by 5 in a band 10 high
                // gives a width of 24. A minimum height of zero keeps the width and avoids
                // dividing by it.
                const QSize min = widgetPushButtonGroup2->minimumSize();
                eh = band;
                ew = min.height() > 0 ? eh * min.width() / min.height() : ew;
            }
            widgetPushButtonGroup2->setGeometry((W - ew) / 2, top + (band - eh) / 2, ew, eh);
        }
    }
    mPanel->fitNameBand(mFont, 0.06);
    StripGeometry::placeOverlay(widgetOverlay, W, row, 0.06);
}
