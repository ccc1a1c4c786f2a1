#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>

#include <complex>

// The model behind the equalizer panel: a logarithmic grid of integer frequencies, the
// bands as analog second-order prototypes, and the named response curves over the grid
// ("Target", "Source", "Combined", the filtered curves and one curve per band). It also
// reads and writes the filter parameter files and the frequency-response files.
//
// Every curve stays finite: a band whose response is not finite and non-zero at every grid
// point (an unknown type, Q 0, a lowpass at 0 Hz, an overflowing gain) counts as neutral,
// like a switched-off band.
class EqualizerTool : public QObject
{
    Q_OBJECT

public:
    struct BandData
    {
        QString name;
        bool enabled = false;
        int type = 0;
        double freq = 632.0;
        double gain = 0.0;
        double q = 0.707;
    };

    struct Coefficients
    {
        QList<double> numerator;
        QList<double> denominator;
    };

    // The limits of band values read from a filter file (those of the band editor).
    static constexpr double GainMin = -12.0;
    static constexpr double GainMax = 12.0;
    static constexpr double FreqMin = 20.0;
    static constexpr double FreqMax = 22000.0;
    static constexpr double QMin = 0.1;
    static constexpr double QMax = 15.0;

    // The pre-gain a filter file may bring, that of the equalizer dialog's input gain.
    static constexpr double PreGainMin = -60.0;
    static constexpr double PreGainMax = 0.0;

    // Files larger than this are refused as too large; a curve file with more rows (lines
    // after its header that hold a comma) or a filter file with more lines, as invalid.
    static constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;
    static constexpr int MaxCurveRows = 100000;
    static constexpr int MaxFilterLines = 10000;

    EqualizerTool(unsigned fMin, unsigned fMax, unsigned sampleCount, bool debug);
    ~EqualizerTool() override;

    void setLanguage(QString language);
    void setBandData(const QList<BandData>& bands);
    void setPreGain(double dB);

    // The named curve, else the curve of the band of that name; null when neither exists.
    QList<QPointF>* getCurve(const QString& name);
    const QList<int>& frequencies() const { return mFrequencies; }

    // File operations: an empty path asks the user; the result is the path used, or empty.
    // A name chosen for an export without its extension gets it (".txt" for the filter
    // parameters, ".csv" for the curve). An export whose file cannot be written returns
    // empty, as a cancelled one does, leaves the old file as it was and emits writeFailed.
    QString exportBandData(QString path);
    QString importBandData(QString path);
    QString exportCurve(QString name, QString path);
    QString importCurve(QString name, QString path);

    // Coefficients of s^2, s and 1 of the prototype of a band.
    static Coefficients designFilter(int type, double freq, double gain, double q);

    double mPreGain = 0.0;
    QString mLanguage = QStringLiteral("English");
    unsigned int mFreqMin = 0;
    unsigned int mFreqMax = 0;
    QList<int> mFrequencies;
    BandData mDefaultBand;
    QHash<QString, BandData> mBands;
    QList<QString> mBandOrder;
    QHash<QString, Coefficients> mCoefficients;
    QHash<QString, QList<std::complex<double>>*> mBandResponses;
    QHash<QString, QList<QPointF>*> mBandCurves;

    QList<QPointF> mTarget;
    QList<QPointF> mTargetRaw;
    QList<QPointF> mTargetCompensated;
    QList<QPointF> mSource;
    QList<QPointF> mSourceRaw;
    QList<QPointF> mSourceCompensated;
    QList<QPointF> mCombined;
    QList<QPointF> mFilteredRaw;
    QList<QPointF> mFilteredRawAlignment;
    QList<QPointF> mFilteredCompensated;
    QList<QPointF> mFilteredCompensatedAlignment;

signals:
    // An export could not write the file at path; the file there, if any, is unchanged.
    void writeFailed(QString path);

private:
    // s = j 2 pi f and s^2 at every grid frequency: the same for every band.
    QList<std::complex<double>> mGridS;
    QList<std::complex<double>> mGridS2;

    void updateBandCurve(const QString& name);
    void updateCombinedCurve();
    void updateFilteredCurves();
    void updateSourceCurves();
    void updateTargetCurves();
    void clearBands();
    // suffix: for a file to save, the extension (without its dot) a chosen name gets.
    QString chooseFile(bool save, const char* english, const char* chinese, const char* filter,
                       const char* suffix = "") const;
};
