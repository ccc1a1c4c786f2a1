#pragma once

#include <QList>
#include <QObject>
#include <QPointF>

// The model behind the dynamics charts: keeps threshold, ratio, make-up gain and mix in dB,
// builds the static input/output curve on the chart's axes, puts the handle where the input
// level meets it, splits the curve at the handle into the lists drawn as "Green", "Red" and
// "Gray", and estimates the output level. Every setter except attack and release rebuilds
// everything at once.
//
// The curve is built from working copies limited to the chart (threshold to the input axis,
// gain to plus or minus the output axis' span, ratio to 1 ... 1e6), and a corner that does
// not lie right of the one before is left out, so the handle is always a finite point.
class CompressorTool : public QObject
{
    Q_OBJECT

public:
    explicit CompressorTool(double xMin = -48, double xMax = 0, double yMin = -48, double yMax = 0);
    ~CompressorTool() override;

    void setThreshold(double dB);
    void setRatio(QPointF ratio);
    void setGainAuto(bool on);
    void setGain(double dB);
    void setMix(double percent);
    void setInputLevel(int tenths);
    void setGainReduction(int tenths);
    void setAttack(double ms);
    void setRelease(double ms);

    // The make-up gain; rounded to whole dB (halves up) when asked.
    double getGain(bool rounded) const;

    void updateCurves();

    double mXMin;
    double mXMax;
    double mYMin;
    double mYMax;
    double mInputLevel = -90;
    double mGainReduction = 0;
    bool mRedActive = false;
    double mOutputLevel = -90;
    double mThreshold = -36;
    QPointF mRatio{1, 1};
    double mAttack = 1;
    double mRelease = 1;
    double mGain = 0;
    bool mGainAuto = false;
    double mMix = 0;
    QPointF mHandle{0, 0};
    QList<QPointF> mCurve;
    QList<QPointF> mCurveGreen;
    QList<QPointF> mCurveRed;
    QList<QPointF> mCurveGray;

private:
    double workingThreshold() const;
    double workingRatio() const;
    double workingGain() const;
    void autoGain();
};
