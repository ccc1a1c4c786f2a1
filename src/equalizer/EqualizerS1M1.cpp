/*
 * Fills the two side columns of the equalizer dialog with a meter and a gain slider each, and
 * keeps sliders, stored values, curves and sent attributes in step. A move of a slider is stored
 * and emitted for both channels; a device report goes the other way and is shown and stored
 * without an attribute being emitted here. The input gain also drives the panel's pre-gain, so
 * each path that changes it updates the curves too. Loading has two stages: loadGains() sets the
 * sliders and keeps their values as text, which emitLoadedGains() then sends.
 */
#include "equalizer/EqualizerS1M1.h"

#include "equalizer/EqualizerPanelS1M1.h"
#include "equalizer/EqualizerTool.h"
#include "strips/common/ValueText.h"
#include "widgets/gauges/VSliderS1M2.h"
#include "widgets/gauges/VolumeMeterS1M5.h"

#include <QGridLayout>

#include <algorithm>
#include <cmath>

namespace {

// Each default serves three times: as the slider's default, as the first-use value and as the
// fallback handed to storedGain(). Changing it here keeps the three equal.
constexpr float kInputDefault = 0.0f;
constexpr float kOutputDefault = -50.0f;

} // namespace

EqualizerS1M1::EqualizerS1M1(const QString& name, QWidget* parent)
    : EqualizerDialog(QStringLiteral("EqualizerS1M1"), QStringLiteral(":/Icon/EqBackgroundOut.svg"), true, name,
                      parent)
{
    mWidget->resize(692, 529);
    // The column widgets are the Qt parents and delete these children; the members only refer to
    // them.
    mMeterInput = new VolumeMeterS1M5(mUi.widgetLeft);
    mMeterInput->setObjectName(QStringLiteral("widgetMeter"));
    mSliderInput = new VSliderS1M2(mUi.widgetLeft);
    mSliderInput->setObjectName(QStringLiteral("slider"));
    mUi.gridLayout_6->addWidget(mMeterInput, 0, 0);
    mUi.gridLayout_6->addWidget(mSliderInput, 0, 1);
    mMeterOutput = new VolumeMeterS1M5(mUi.widgetRight);
    mMeterOutput->setObjectName(QStringLiteral("widgetMeter2"));
    mSliderOutput = new VSliderS1M2(mUi.widgetRight);
    mSliderOutput->setObjectName(QStringLiteral("slider_2"));
    mUi.gridLayout_7->addWidget(mMeterOutput, 0, 0);
    mUi.gridLayout_7->addWidget(mSliderOutput, 0, 1);

    mSliderInput->setRange(0, 0, -60, -60).setDefault(kInputDefault).setHeightRatio(5, 4, 89);
    mSliderOutput->setRange(9, -10, -52, -90).setDefault(kOutputDefault).setHeightRatio(5, 4, 89);
    for (VolumeMeterS1M5* meter : {mMeterInput, mMeterOutput}) {
        meter->setScaleTicksHidden(true);
        meter->setHeightRatio(2, 1, 95, 2);
        meter->setWidthRatio(35, 15, 15, 10, 15);
    }
    // Connected after the ranges and defaults are set, so that nothing the setup may signal is
    // stored or sent. The cast drops the fraction toward zero: -3.7 dB is applied as -3.
    connect(mSliderInput, &VSliderS1M2::valueChanged, this, [this](float dB) { applyInputGain(int(dB)); });
    connect(mSliderOutput, &VSliderS1M2::valueChanged, this, &EqualizerS1M1::onOutputGain);
}

QList<QPair<QString, QVariant>> EqualizerS1M1::firstUseValues() const
{
    return {{"EQStateTarget", 0},  {"EQStateSource", 0},  {"EQStateEachFilter", 0},
            {"EQStateCombined", 1}, {"EQStateFiltered", 0}, {"EQFilteredType", 0},
            {"Switch", 0},          {"GainInput", kInputDefault}, {"GainOutput", kOutputDefault},
            {"Expanded", 1}};
}

// Shared by the slider and the import. The one gain goes out under both channel names, because the
// dialog has a single input slider.
void EqualizerS1M1::applyInputGain(int dB)
{
    saveValue(QStringLiteral("GainInput"), dB);
    panel()->setPreGain(dB);
    emitAttribute(QStringLiteral("GainInputLeft"), QString::number(dB));
    emitAttribute(QStringLiteral("GainInputRight"), QString::number(dB));
}

// Stores and sends whole dB, cut toward zero as for the input gain. The panel is left alone: the
// output gain is not part of the curves.
void EqualizerS1M1::onOutputGain(float dB)
{
    const int n = int(dB);
    saveValue(QStringLiteral("GainOutput"), n);
    emitAttribute(QStringLiteral("GainOutputLeft"), QString::number(n));
    emitAttribute(QStringLiteral("GainOutputRight"), QString::number(n));
}

void EqualizerS1M1::onImportPreGain(double preGain)
{
    // The file's pre-gain becomes the input gain, as if the user had moved the slider.
    const double clamped = std::isfinite(preGain) ? std::clamp(preGain, EqualizerTool::PreGainMin, EqualizerTool::PreGainMax) : 0.0;
    // The cut to whole dB comes before both uses, so slider and attributes are given the same
    // number: -6.8 becomes -6. A pre-gain that is not finite has become 0 by now, which keeps the
    // conversion defined.
    const int n = int(clamped);
    mSliderInput->setValue(float(n));
    applyInputGain(n);
}

void EqualizerS1M1::loadGains()
{
    const double input = storedGain(QStringLiteral("GainInput"), kInputDefault, &mLoadedInput);
    const double output = storedGain(QStringLiteral("GainOutput"), kOutputDefault, &mLoadedOutput);
    // The sliders hold a stored gain outside their ranges to the ranges; the load sends and
    // the curves use what they show.
    mSliderInput->setValue(float(input));
    mSliderOutput->setValue(float(output));
    // Replaces the text storedGain() was given to fill, so it has to follow the setValue() calls;
    // read earlier, the sliders would still give their previous values.
    mLoadedInput = ValueText::ofNumber(double(mSliderInput->getValue()));
    mLoadedOutput = ValueText::ofNumber(double(mSliderOutput->getValue()));
    panel()->setPreGain(double(mSliderInput->getValue()));
}

// Relies on loadGains() having run: before that both texts are empty.
void EqualizerS1M1::emitLoadedGains()
{
    emitAttribute(QStringLiteral("GainInputLeft"), mLoadedInput);
    emitAttribute(QStringLiteral("GainInputRight"), mLoadedInput);
    emitAttribute(QStringLiteral("GainOutputLeft"), mLoadedOutput);
    emitAttribute(QStringLiteral("GainOutputRight"), mLoadedOutput);
}

void EqualizerS1M1::setGainInputLeft(float dB)
{
    // NaN and infinities are dropped before they can reach the slider, the curves or the stored
    // value, all of which keep what they had.
    if (!std::isfinite(dB))
        return;
    mSliderInput->setValue(dB);
    // The curves follow the gain the device applies, as the slider holds it to its range,
    // and what the slider shows is stored.
    panel()->setPreGain(double(mSliderInput->getValue()));
    saveValue(QStringLiteral("GainInput"), mSliderInput->getValue());
}

// Both channels share one slider and one stored value, so the later of two differing reports
// stays.
void EqualizerS1M1::setGainInputRight(float dB)
{
    setGainInputLeft(dB);
}

void EqualizerS1M1::setGainOutputLeft(float dB)
{
    if (!std::isfinite(dB))
        return;
    // The slider holds the report to its range; what it shows is stored.
    mSliderOutput->setValue(dB);
    saveValue(QStringLiteral("GainOutput"), mSliderOutput->getValue());
}

void EqualizerS1M1::setGainOutputRight(float dB)
{
    setGainOutputLeft(dB);
}

// The meter's two levels are fed through the left and right setters: left is the gained level,
// right the origin level. The output meter is used the same way.
void EqualizerS1M1::setMeterInputLeft(int level)
{
    mMeterInput->setLevelGained(level);
}

void EqualizerS1M1::setMeterInputRight(int level)
{
    mMeterInput->setLevelOrigin(level);
}

void EqualizerS1M1::setMeterOutputLeft(int level)
{
    mMeterOutput->setLevelGained(level);
}

void EqualizerS1M1::setMeterOutputRight(int level)
{
    mMeterOutput->setLevelOrigin(level);
}

void EqualizerS1M1::adjustColumns(int lw, int lh, int rw, int rh)
{
    // Sizes are fractions of the column, cut to whole pixels. For lw = 200 the margin is 16, the
    // meter 80, the gap 10 and the slider 50, 156 in all, which leaves 44 spare.
    mUi.gridLayout_6->setContentsMargins(int(lw * 0.08), int(lh * 0.026), 0, int(lh * 0.05));
    mUi.gridLayout_6->setSpacing(int(lw * 0.05));
    mUi.gridLayout_7->setContentsMargins(int(rw * 0.08), int(rh * 0.026), 0, int(rh * 0.05));
    mUi.gridLayout_7->setSpacing(int(rw * 0.05));
    mMeterInput->setFixedWidth(int(lw * 0.4));
    mMeterOutput->setFixedWidth(int(rw * 0.4));
    mSliderInput->setFixedWidth(int(lw * 0.25));
    mSliderOutput->setFixedWidth(int(rw * 0.25));
}

void EqualizerS1M1::applyColumnFonts(const QFont& fitted, const QFont& meters)
{
    mMeterInput->setFont(meters);
    mMeterOutput->setFont(meters);
    mSliderInput->setFont(fitted);
    mSliderOutput->setFont(fitted);
}
