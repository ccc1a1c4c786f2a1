#pragma once

#include "equalizer/EqualizerDialog.h"

class VSliderS1M2;
class VolumeMeterS1M5;

// The ten-band equalizer of the headphone output ("EQ_HP"): the panel between an input
// column (meter, input gain that also sets the curves' pre-gain) and an output column
// (meter, output gain). It keeps the curve states and the imported curve files per
// workspace.
class EqualizerS1M1 : public EqualizerDialog
{
    Q_OBJECT

public:
    explicit EqualizerS1M1(const QString& name = QString(), QWidget* parent = nullptr);

    void setGainInputLeft(float dB) override;
    void setGainInputRight(float dB) override;
    void setGainOutputLeft(float dB) override;
    void setGainOutputRight(float dB) override;
    void setMeterInputLeft(int level) override;
    void setMeterInputRight(int level) override;
    void setMeterOutputLeft(int level) override;
    void setMeterOutputRight(int level) override;

    VolumeMeterS1M5* inputMeter() const { return mMeterInput; }
    VolumeMeterS1M5* outputMeter() const { return mMeterOutput; }
    VSliderS1M2* inputSlider() const { return mSliderInput; }
    VSliderS1M2* outputSlider() const { return mSliderOutput; }

protected:
    QList<QPair<QString, QVariant>> firstUseValues() const override;
    void loadGains() override;
    void emitLoadedGains() override;
    void onImportPreGain(double preGain) override;
    void adjustColumns(int lw, int lh, int rw, int rh) override;
    void applyColumnFonts(const QFont& fitted, const QFont& meters) override;

private:
    void applyInputGain(int dB);
    void onOutputGain(float dB);

    VolumeMeterS1M5* mMeterInput = nullptr;
    VSliderS1M2* mSliderInput = nullptr;
    VolumeMeterS1M5* mMeterOutput = nullptr;
    VSliderS1M2* mSliderOutput = nullptr;
    QString mLoadedInput;
    QString mLoadedOutput;
};
