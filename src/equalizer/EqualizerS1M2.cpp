/*
 * Fills the side columns of an input's equalizer dialog: a meter on the left, a meter and a
 * whole-dB gain slider on the right. The slider is the only gain here, so input gain reports are
 * ignored and the curves' pre-gain is put back to 0 after an import. A move of the slider is
 * emitted and stored, while a device report is shown and stored without being emitted here. At a
 * load, loadGains() has to come before emitLoadedGains(), which sends the text it kept.
 */
#include "equalizer/EqualizerS1M2.h"

#include "equalizer/EqualizerPanelS1M1.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VolumeMeterS1M6.h"

#include <QGridLayout>

#include <algorithm>
#include <cmath>

EqualizerS1M2::EqualizerS1M2(const QString& name, QWidget* parent)
    : EqualizerDialog(QStringLiteral("EqualizerS1M2"), QStringLiteral(":/Icon/EqBackgroundIn.svg"), false, name,
                      parent)
{
    mWidget->resize(1359, 996);
    mMeterInput = new VolumeMeterS1M6(mUi.widgetLeft);
    mMeterInput->setObjectName(QStringLiteral("widgetMeter"));
    mUi.gridLayout_6->addWidget(mMeterInput, 0, 0);
    mMeterOutput = new VolumeMeterS1M6(mUi.widgetRight);
    mMeterOutput->setObjectName(QStringLiteral("widgetMeter2"));
    mSlider = new VSliderS1M1(mUi.widgetRight);
    mSlider->setObjectName(QStringLiteral("slider"));
    mUi.gridLayout_7->addWidget(mMeterOutput, 0, 0);
    mUi.gridLayout_7->addWidget(mSlider, 0, 1);

    // The slider starts where the first load puts it: at its default, the first-use gain.
    mSlider->setRange(-90, 12).setDefault(0).setValue(0).setHeightRatio(5, 4, 89).showInfinityAtMin(true);
    for (VolumeMeterS1M6* meter : {mMeterInput, mMeterOutput}) {
        meter->setScaleTicksHidden(true);
        meter->setWidthRatio(35, 15, 18, 35);
        meter->setHeightRatio(2, 2, 1, 1, 92, 2);
    }
    // Connected last, so that the setValue(0) above neither overwrites the stored gain nor sends
    // one.
    connect(mSlider, &VSliderS1M1::valueChanged, this, &EqualizerS1M2::onOutputGain);
}

// There is no "GainInput" entry, as this dialog neither loads nor stores an input gain.
QList<QPair<QString, QVariant>> EqualizerS1M2::firstUseValues() const
{
    return {{"EQStateTarget", 0},  {"EQStateSource", 0}, {"EQStateEachFilter", 0},
            {"EQStateCombined", 1}, {"EQStateFiltered", 0}, {"EQFilteredType", 0},
            {"Switch", 0},          {"GainOutput", 0},    {"Expanded", 0}};
}

void EqualizerS1M2::onOutputGain(int dB)
{
    emitAttribute(QStringLiteral("Gain"), QString::number(dB));
    saveValue(QStringLiteral("GainOutput"), dB);
}

void EqualizerS1M2::onImportPreGain(double preGain)
{
    // An input equalizer has no input gain: the file's pre-gain does not stay on the curves.
    Q_UNUSED(preGain);
    // Set explicitly because the tool's import has already computed the curves with the file's
    // pre-gain; setting 0 takes that offset out again.
    panel()->setPreGain(0.0);
}

void EqualizerS1M2::loadGains()
{
    // storedGain() is also handed mLoadedOutput, the text that emitLoadedGains() sends later.
    const double output = storedGain(QStringLiteral("GainOutput"), 0.0, &mLoadedOutput);
    mSlider->setValue(int(output));
}

void EqualizerS1M2::emitLoadedGains()
{
    emitAttribute(QStringLiteral("Gain"), mLoadedOutput);
}

// Nothing to show or store: the left column holds only a meter.
void EqualizerS1M2::setGainInputLeft(float dB)
{
    Q_UNUSED(dB);
}

void EqualizerS1M2::setGainInputRight(float dB)
{
    Q_UNUSED(dB);
}

void EqualizerS1M2::setGainOutputLeft(float dB)
{
    if (!std::isfinite(dB))
        return;
    // The slider holds the report to its range in whole dB (bounded first, so that the
    // conversion to int is defined); what it shows is stored.
    mSlider->setValue(int(std::clamp(dB, -1e6f, 1e6f)));
    saveValue(QStringLiteral("GainOutput"), mSlider->getValue());
}

// One slider stands for both channels; the later report wins.
void EqualizerS1M2::setGainOutputRight(float dB)
{
    setGainOutputLeft(dB);
}

void EqualizerS1M2::setMeterInputLeft(int level)
{
    mMeterInput->setLevelLeft(level);
}

// Left and right reports drive the same level, so the meter shows whichever came last. The output
// meter does likewise.
void EqualizerS1M2::setMeterInputRight(int level)
{
    mMeterInput->setLevelLeft(level);
}

void EqualizerS1M2::setMeterOutputLeft(int level)
{
    mMeterOutput->setLevelLeft(level);
}

void EqualizerS1M2::setMeterOutputRight(int level)
{
    mMeterOutput->setLevelLeft(level);
}

// Shares of the column width in whole pixels: for rw = 200 the margin is 26, the meter 80, the gap
// 10 and the slider 50, 166 in all. The left column has equal side margins, as its meter stands
// alone.
void EqualizerS1M2::adjustColumns(int lw, int lh, int rw, int rh)
{
    mUi.gridLayout_6->setContentsMargins(int(lw * 0.1), int(lh * 0.026), int(lw * 0.1), int(lh * 0.05));
    mUi.gridLayout_7->setContentsMargins(int(rw * 0.13), int(rh * 0.026), 0, int(rh * 0.05));
    mUi.gridLayout_7->setSpacing(int(rw * 0.05));
    mMeterInput->setFixedWidth(int(lw * 0.4));
    mMeterOutput->setFixedWidth(int(rw * 0.4));
    mSlider->setFixedWidth(int(rw * 0.25));
}

void EqualizerS1M2::applyColumnFonts(const QFont& fitted, const QFont& meters)
{
    mMeterInput->setFont(meters);
    mMeterOutput->setFont(meters);
    mSlider->setFont(fitted);
}
