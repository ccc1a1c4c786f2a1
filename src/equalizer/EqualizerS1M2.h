#pragma once

#include "equalizer/EqualizerDialog.h"

class VSliderS1M1;
class VolumeMeterS1M6;

// The four-band equalizer of an input ("EQ_IN1", "EQ_IN2"): the panel without its curve
// controls, an input meter, and an output meter with a whole-dB gain sent as "Gain".
class EqualizerS1M2 : public EqualizerDialog
{
    Q_OBJECT

public:
    explicit EqualizerS1M2(const QString& name = QString(), QWidget* parent = nullptr);

    void setGainInputLeft(float dB) override;
    void setGainInputRight(float dB) override;
    void setGainOutputLeft(float dB) override;
    void setGainOutputRight(float dB) override;
    void setMeterInputLeft(int level) override;
    void setMeterInputRight(int level) override;
    void setMeterOutputLeft(int level) override;
    void setMeterOutputRight(int level) override;

    VolumeMeterS1M6* inputMeter() const { return mMeterInput; }
    VolumeMeterS1M6* outputMeter() const { return mMeterOutput; }
    VSliderS1M1* outputSlider() const { return mSlider; }

protected:
    QList<QPair<QString, QVariant>> firstUseValues() const override;
    void loadGains() override;
    void emitLoadedGains() override;
    void onImportPreGain(double preGain) override;
    void adjustColumns(int lw, int lh, int rw, int rh) override;
    void applyColumnFonts(const QFont& fitted, const QFont& meters) override;

private:
    void onOutputGain(int dB);

    VolumeMeterS1M6* mMeterInput = nullptr;
    VolumeMeterS1M6* mMeterOutput = nullptr;
    VSliderS1M1* mSlider = nullptr;
    QString mLoadedOutput;
};
