#include "equalizer/EqualizerTool.h"

#include "dialogs/FileChoice.h"
#include "effects/SplineCurve.h"
#include "strips/common/ValueText.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

const QStringList kTypeCodes = {QStringLiteral("PK"), QStringLiteral("LP"), QStringLiteral("HP"),
                                QStringLiteral("LSC"), QStringLiteral("HSC")};

// A number as the files hold it: C-locale text; anything else, infinities and NaN
// included, reads as 0.
double readNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

double clampTo(double value, double low, double high)
{
    return std::clamp(value, low, high);
}

enum class ReadResult
{
    Ok,
    OpenFailed,
    TooLarge,
    TooManyLines
};

// The bytes of a text file. Only regular files are opened: a named pipe or a device would
// block or never end. A file over the byte cap is refused whole; one that is not is read in
// one piece.
ReadResult readBytes(const QString& path, QByteArray* data)
{
    if (!QFileInfo(path).isFile())
        return ReadResult::OpenFailed;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return ReadResult::OpenFailed;
    if (file.size() > EqualizerTool::MaxFileBytes)
        return ReadResult::TooLarge;
    // One byte more than the cap tells a file that grew since its size was taken.
    *data = file.read(EqualizerTool::MaxFileBytes + 1);
    if (data->size() > EqualizerTool::MaxFileBytes)
        return ReadResult::TooLarge;
    return ReadResult::Ok;
}

// The lines of a text file, line ends (LF or CR LF) removed; a file with more than maxLines
// lines is refused whole.
ReadResult readLines(const QString& path, int maxLines, QStringList* lines)
{
    QByteArray data;
    const ReadResult read = readBytes(path, &data);
    if (read != ReadResult::Ok)
        return read;
    const QString text = QString::fromUtf8(data);
    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        if (lines->size() >= maxLines)
            return ReadResult::TooManyLines;
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        const qsizetype next = end < 0 ? all.size() : end + 1;
        if (end < 0)
            end = all.size();
        QStringView line = all.mid(start, end - start);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines->append(line.toString());
        start = next;
    }
    return ReadResult::Ok;
}

// The lines of the bytes as views into them, line ends (LF or CR LF) removed, split the way
// readLines splits the text: false when there are more than maxLines lines. LF and CR are
// single bytes in UTF-8 and never part of a longer sequence, so the lines are the same.
bool splitLines(QByteArrayView data, qsizetype maxLines, std::vector<QByteArrayView>* lines)
{
    const char* const begin = data.data();
    const char* const end = begin + data.size();
    const qsizetype count = std::count(begin, end, '\n') + (data.isEmpty() || data.back() == '\n' ? 0 : 1);
    if (count > maxLines)
        return false;
    lines->reserve(size_t(count));
    for (const char* start = begin; start < end;) {
        const char* stop = static_cast<const char*>(std::memchr(start, '\n', size_t(end - start)));
        const char* const next = stop ? stop + 1 : end;
        if (!stop)
            stop = end;
        qsizetype length = stop - start;
        if (length > 0 && start[length - 1] == '\r')
            --length;
        lines->emplace_back(start, length);
        start = next;
    }
    return true;
}

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A number of a curve row, accepted and valued exactly as QString::toDouble() takes the
// field's UTF-8 text (C locale, white space around it allowed), without a string for the
// usual all-ASCII field. QByteArrayView::toDouble() reads ASCII the same way, except that
// it takes an empty or blank field for 0 and refuses infinities and NaN (which a row may
// not hold anyway): blank fields are refused here.
double rowNumber(QByteArrayView field, bool* ok)
{
    bool blank = true;
    for (const char c : field) {
        if (uchar(c) >= 0x80) {
            // Unicode white space around the number is allowed too; a BOM is not white space
            // (the decoder keeps it, as it does inside a file).
            QStringDecoder decoder(QStringDecoder::Utf8,
                                   QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            return QString(decoder(field)).toDouble(ok);
        }
        if (!isAsciiSpace(c))
            blank = false;
    }
    if (blank) {
        *ok = false;
        return 0.0;
    }
    return field.toDouble(ok);
}

// The curves computed from the Source and Target curves.
const char* const kCurveNames[] = {"TargetRaw",           "TargetCompensated",   "SourceRaw",
                                   "SourceCompensated",   "FilteredRaw",         "FilteredRawAlignment",
                                   "FilteredCompensated", "FilteredCompensatedAlignment"};

bool finiteCurve(const QList<QPointF>& curve)
{
    return std::all_of(curve.cbegin(), curve.cend(), [](const QPointF& p) { return std::isfinite(p.y()); });
}

// Writes the text through a temporary sibling that replaces the file only when complete.
bool writeWhole(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

bool finite(const std::complex<double>& value)
{
    return std::isfinite(value.real()) && std::isfinite(value.imag());
}

} // namespace

EqualizerTool::EqualizerTool(unsigned fMin, unsigned fMax, unsigned sampleCount, bool debug)
    : QObject(nullptr), mFreqMin(fMin), mFreqMax(fMax)
{
    if (fMin > 0 && sampleCount > 0) {
        const unsigned ratio = fMax / fMin;
        const double d = std::log(double(ratio)) / double(sampleCount);
        int previous = 0;
        for (unsigned i = 0; i < sampleCount; ++i) {
            const int g = int(double(fMin) * std::exp(d * double(i)));
            if (g != previous)
                mFrequencies.append(g);
            previous = g;
        }
    }
    if (debug) {
        qWarning() << "EqualizerTool::EqualizerTool //SampleCount Request[" << sampleCount << "] Actual["
                   << mFrequencies.size() << "]";
    }
    const qsizetype n = mFrequencies.size();
    mGridS.reserve(n);
    mGridS2.reserve(n);
    for (const int f : std::as_const(mFrequencies)) {
        const std::complex<double> s(0.0, 2.0 * M_PI * f);
        mGridS.append(s);
        mGridS2.append(std::pow(s, 2));
    }
    for (QList<QPointF>* curve : {&mTarget, &mTargetRaw, &mTargetCompensated, &mSource, &mSourceRaw,
                                  &mSourceCompensated, &mCombined, &mFilteredRaw, &mFilteredRawAlignment,
                                  &mFilteredCompensated, &mFilteredCompensatedAlignment})
        curve->fill(QPointF(fMin, 0.0), n);
    for (QList<QPointF>* curve :
         {&mTarget, &mTargetRaw, &mTargetCompensated, &mSource, &mSourceRaw, &mSourceCompensated}) {
        for (qsizetype i = 0; i < n; ++i)
            (*curve)[i] = QPointF(mFrequencies.at(i), 0.0);
    }
    mDefaultBand = BandData{QString(), false, 0, 632.0, 0.0, 0.707};
}

EqualizerTool::~EqualizerTool()
{
    clearBands();
}

void EqualizerTool::clearBands()
{
    qDeleteAll(mBandResponses);
    qDeleteAll(mBandCurves);
    mBands.clear();
    mBandOrder.clear();
    mCoefficients.clear();
    mBandResponses.clear();
    mBandCurves.clear();
}

void EqualizerTool::setLanguage(QString language)
{
    mLanguage = language;
}

EqualizerTool::Coefficients EqualizerTool::designFilter(int type, double freq, double gain, double q)
{
    const double a = std::sqrt(std::pow(10.0, gain / 20.0));
    const double sa = std::sqrt(a);
    const double w = 2.0 * M_PI * freq;
    const double w2 = w * w;
    switch (type) {
    case 0:
        return {{1.0, a * w / q, w2}, {1.0, w / (a * q), w2}};
    case 1:
        return {{0.0, 0.0, w2}, {1.0, w / q, w2}};
    case 2:
        return {{1.0, 0.0, 0.0}, {1.0, w / q, w2}};
    case 3:
        return {{1.0, sa * w / q, a * w2}, {1.0, w / (sa * q), w2 / a}};
    case 4:
        return {{a, sa * w / q, w2}, {1.0 / a, w / (sa * q), w2}};
    default:
        return {{0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}};
    }
}

void EqualizerTool::setBandData(const QList<BandData>& bands)
{
    if (bands.size() > 1)
        clearBands();
    for (const BandData& band : bands) {
        mBands.insert(band.name, band);
        if (!mBandOrder.contains(band.name)) {
            mBandOrder.append(band.name);
            mBandResponses.insert(band.name, new QList<std::complex<double>>());
            mBandCurves.insert(band.name, new QList<QPointF>());
        }
        const Coefficients coefficients = band.enabled ? designFilter(band.type, band.freq, band.gain, band.q)
                                                       : designFilter(0, mFreqMin, 0.0, 0.707);
        mCoefficients.insert(band.name, coefficients);
        updateBandCurve(band.name);
    }
    updateCombinedCurve();
    updateFilteredCurves();
}

void EqualizerTool::updateBandCurve(const QString& name)
{
    QList<std::complex<double>>* response = mBandResponses.value(name);
    QList<QPointF>* curve = mBandCurves.value(name);
    if (!response || !curve)
        return;
    response->clear();
    curve->clear();
    const Coefficients c = mCoefficients.value(name);
    if (c.numerator.size() != 3 || c.denominator.size() != 3)
        return;
    const qsizetype n = mFrequencies.size();
    response->reserve(n);
    curve->reserve(n);
    bool neutral = false;
    for (qsizetype i = 0; i < n && !neutral; ++i) {
        const double f = mFrequencies.at(i);
        const std::complex<double> s = mGridS.at(i);
        const std::complex<double> s2 = mGridS2.at(i);
        const std::complex<double> num = c.numerator[0] * s2 + c.numerator[1] * s + c.numerator[2];
        const std::complex<double> den = c.denominator[0] * s2 + c.denominator[1] * s + c.denominator[2];
        const std::complex<double> h = num / den;
        const double level = 20.0 * std::log10(std::hypot(h.real(), h.imag()));
        if (!finite(h) || !std::isfinite(level)) {
            neutral = true;
            break;
        }
        response->append(h);
        curve->append(QPointF(f, level));
    }
    if (neutral) {
        // A response that cannot be drawn counts as 0 dB, like a switched-off band.
        response->clear();
        curve->clear();
        for (qsizetype i = 0; i < n; ++i) {
            response->append(std::complex<double>(1.0, 0.0));
            curve->append(QPointF(mFrequencies.at(i), 0.0));
        }
    }
}

void EqualizerTool::updateCombinedCurve()
{
    // The level of the product of the band responses, as the sum of the band levels: the
    // same value, and it cannot overflow where the product would. Band by band over the grid,
    // every point adds the bands in the same order.
    const qsizetype n = mFrequencies.size();
    mCombined.clear();
    mCombined.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        mCombined.append(QPointF(mFrequencies.at(i), mPreGain));
    QPointF* combined = mCombined.data();
    for (const QList<QPointF>* curve : std::as_const(mBandCurves)) {
        const qsizetype m = std::min(n, curve->size());
        const QPointF* band = curve->constData();
        for (qsizetype i = 0; i < m; ++i)
            combined[i].ry() += band[i].y();
    }
}

void EqualizerTool::updateFilteredCurves()
{
    const qsizetype n = mFrequencies.size();
    mFilteredRaw.clear();
    mFilteredRawAlignment.clear();
    mFilteredCompensated.clear();
    mFilteredCompensatedAlignment.clear();
    if (n == 0 || mSource.size() < n || mCombined.size() < n || mTarget.size() < n)
        return;
    const qsizetype m = n / 2;
    const double middle = mSource.at(m).y() + mCombined.at(m).y();
    for (qsizetype i = 0; i < n; ++i) {
        const double x = mFrequencies.at(i);
        const double d = mSource.at(i).y() + mCombined.at(i).y();
        const double target = mTarget.at(i).y();
        mFilteredRaw.append(QPointF(x, d));
        mFilteredRawAlignment.append(QPointF(x, d - middle));
        mFilteredCompensated.append(QPointF(x, d - target));
        mFilteredCompensatedAlignment.append(QPointF(x, d - middle - target));
    }
}

void EqualizerTool::updateTargetCurves()
{
    const qsizetype n = std::min(mFrequencies.size(), mTarget.size());
    mTargetRaw.clear();
    mTargetCompensated.clear();
    for (qsizetype i = 0; i < n; ++i) {
        mTargetRaw.append(QPointF(mFrequencies.at(i), mTarget.at(i).y()));
        mTargetCompensated.append(QPointF(mFrequencies.at(i), 0.0));
    }
}

void EqualizerTool::updateSourceCurves()
{
    const qsizetype n = std::min({mFrequencies.size(), mSource.size(), mTarget.size()});
    mSourceRaw.clear();
    mSourceCompensated.clear();
    for (qsizetype i = 0; i < n; ++i) {
        mSourceRaw.append(QPointF(mFrequencies.at(i), mSource.at(i).y()));
        mSourceCompensated.append(QPointF(mFrequencies.at(i), mSource.at(i).y() - mTarget.at(i).y()));
    }
}

void EqualizerTool::setPreGain(double dB)
{
    // A pre-gain that is not a finite number would make every computed curve undrawable.
    if (!std::isfinite(dB))
        return;
    mPreGain = dB;
    updateCombinedCurve();
    updateFilteredCurves();
}

QList<QPointF>* EqualizerTool::getCurve(const QString& name)
{
    static const QStringList names = {"Target",
                                      "TargetRaw",
                                      "TargetCompensated",
                                      "Source",
                                      "SourceRaw",
                                      "SourceCompensated",
                                      "Combined",
                                      "FilteredRaw",
                                      "FilteredRawAlignment",
                                      "FilteredCompensated",
                                      "FilteredCompensatedAlignment"};
    QList<QPointF>* curves[] = {&mTarget,      &mTargetRaw,  &mTargetCompensated,   &mSource,
                                &mSourceRaw,   &mSourceCompensated, &mCombined,     &mFilteredRaw,
                                &mFilteredRawAlignment, &mFilteredCompensated, &mFilteredCompensatedAlignment};
    const qsizetype index = names.indexOf(name);
    if (index >= 0)
        return curves[index];
    return mBandCurves.value(name, nullptr);
}

QString EqualizerTool::chooseFile(bool save, const char* english, const char* chinese, const char* filter) const
{
    const QString caption =
        mLanguage == QLatin1String("Chinese") ? QString::fromUtf8(chinese) : QString::fromUtf8(english);
    return save ? FileChoice::saveFile(nullptr, caption, QString(), QString::fromLatin1(filter))
                : FileChoice::openFile(nullptr, caption, QString(), QString::fromLatin1(filter));
}

QString EqualizerTool::exportBandData(QString path)
{
    if (path.isEmpty()) {
        // The user's choice runs an event loop: the tool may be gone when it returns.
        const QPointer<EqualizerTool> alive(this);
        path = chooseFile(true, "Export Filter Parameters", "导出滤波参数", "txt Files (*.txt)");
        if (!alive)
            return QString();
    }
    if (path.isEmpty())
        return QString();
    QString text = QStringLiteral("Preamp: ") + ValueText::ofNumber(mPreGain) + QStringLiteral(" dB\n");
    for (const QString& name : std::as_const(mBandOrder)) {
        const BandData band = mBands.value(name);
        text += QStringLiteral("Filter ") + name + QStringLiteral(": ") +
                (band.enabled ? QStringLiteral("ON ") : QStringLiteral("OFF "));
        if (band.type >= 0 && band.type < kTypeCodes.size())
            text += kTypeCodes.at(band.type) + QLatin1Char(' ');
        text += QStringLiteral("Fc ") + ValueText::ofNumber(band.freq) + QStringLiteral(" Hz ") +
                QStringLiteral("Gain ") + ValueText::ofNumber(band.gain) + QStringLiteral(" dB ") +
                QStringLiteral("Q ") + ValueText::ofNumber(band.q) + QLatin1Char('\n');
    }
    if (!writeWhole(path, text.toUtf8())) {
        qWarning() << "EqualizerTool::exportBandData //failed to open filter parameters file";
        return QString();
    }
    return path;
}

QString EqualizerTool::importBandData(QString path)
{
    if (path.isEmpty()) {
        // The user's choice runs an event loop: the tool may be gone when it returns.
        const QPointer<EqualizerTool> alive(this);
        path = chooseFile(false, "Import Filter Parameters", "导入滤波参数", "txt Files (*.txt)");
        if (!alive)
            return QString();
    }
    if (path.isEmpty())
        return QString();
    QStringList lines;
    const ReadResult read = readLines(path, MaxFilterLines, &lines);
    if (read == ReadResult::OpenFailed) {
        qWarning() << "EqualizerTool::importBandData //failed to open filter parameters file";
        return QString();
    }
    if (read == ReadResult::TooLarge) {
        qWarning() << "EqualizerTool::importBandData //The current filter parameters file is too large";
        return QString();
    }
    enum Form
    {
        None,
        Blank,
        Comma
    };
    Form form = None;
    qsizetype next = 0;
    double preGain = mPreGain;
    if (read == ReadResult::Ok) {
        for (; next < lines.size() && form == None; ++next) {
            const QString& line = lines.at(next);
            if (line == QLatin1String("EQFilterParameters")) {
                form = Comma;
            } else if (line.contains(QLatin1String("Preamp"))) {
                const QStringList fields = line.split(QLatin1Char(' '));
                if (fields.size() == 3) {
                    form = Blank;
                    preGain = readNumber(fields.at(1));
                }
            }
        }
    }
    if (form == None) {
        qWarning() << "EqualizerTool::importBandData //The current filter parameters file is invalid";
        return QString();
    }

    // Values outside the band editor's ranges are brought inside them, so that what is
    // shown, stored and sent agree.
    auto bandFrom = [](const QString& name, bool on, int type, double freq, double gain, double q) {
        return BandData{name,
                        on,
                        type,
                        clampTo(freq, FreqMin, FreqMax),
                        clampTo(gain, GainMin, GainMax),
                        clampTo(q, QMin, QMax)};
    };
    QHash<QString, BandData> read_;
    for (; next < lines.size(); ++next) {
        const QString& line = lines.at(next);
        if (form == Blank) {
            const QStringList fields = line.split(QLatin1Char(' '));
            if (fields.size() != 12)
                continue;
            const int type = int(kTypeCodes.indexOf(fields.at(3)));
            if (type < 0) {
                qWarning() << "EqualizerTool::importBandData //unknown filter type, line skipped:" << line;
                continue;
            }
            QString name = fields.at(1);
            name.remove(QLatin1Char(':'));
            read_.insert(name, bandFrom(name, fields.at(2) == QLatin1String("ON"), type, readNumber(fields.at(5)),
                                        readNumber(fields.at(8)), readNumber(fields.at(11))));
        } else {
            const QStringList fields = line.split(QLatin1Char(','));
            if (fields.size() == 2 && fields.at(0) == QLatin1String("PreGain")) {
                preGain = readNumber(fields.at(1));
            } else if (fields.size() == 6) {
                const int type = fields.at(2).toInt();
                if (type < 0 || type >= kTypeCodes.size()) {
                    qWarning() << "EqualizerTool::importBandData //unknown filter type, line skipped:" << line;
                    continue;
                }
                read_.insert(fields.at(0), bandFrom(fields.at(0), fields.at(1).toInt() != 0, type,
                                                    readNumber(fields.at(3)), readNumber(fields.at(4)),
                                                    readNumber(fields.at(5))));
            }
        }
    }

    // The pre-gain is held to the dialog's range before any curve is computed with it.
    mPreGain = clampTo(preGain, PreGainMin, PreGainMax);
    QList<BandData> bands;
    for (const QString& name : std::as_const(mBandOrder)) {
        if (read_.contains(name)) {
            bands.append(read_.value(name));
        } else {
            BandData band = mDefaultBand;
            band.name = name;
            bands.append(band);
        }
    }
    setBandData(bands);
    return path;
}

QString EqualizerTool::exportCurve(QString name, QString path)
{
    if (name != QLatin1String("Combined")) {
        qWarning() << "EqualizerTool::exportCurve //The current curve does not support export";
        return QString();
    }
    if (path.isEmpty()) {
        // The user's choice runs an event loop: the tool may be gone when it returns.
        const QPointer<EqualizerTool> alive(this);
        path = chooseFile(true, "Save FR File", "保存频响文件", "FR Files (*.csv)");
        if (!alive)
            return QString();
    }
    if (path.isEmpty())
        return QString();
    QByteArray text = "fre(Hz),raw(dB)\n";
    for (qsizetype i = 0; i < mFrequencies.size() && i < mCombined.size(); ++i) {
        const QPointF& point = mCombined.at(i);
        text += (ValueText::ofNumber(point.x()) + QLatin1Char(',') + ValueText::ofNumber(point.y()) + QLatin1Char('\n'))
                    .toUtf8();
    }
    if (!writeWhole(path, text)) {
        qWarning() << "EqualizerTool::exportCurve //failed to open curve file";
        return QString();
    }
    return path;
}

QString EqualizerTool::importCurve(QString name, QString path)
{
    const bool target = name == QLatin1String("Target");
    if (!target && name != QLatin1String("Source")) {
        qWarning() << "EqualizerTool::importCurve //The current curve does not support import";
        return QString();
    }
    if (path.isEmpty()) {
        // The user's choice runs an event loop: the tool may be gone when it returns.
        const QPointer<EqualizerTool> alive(this);
        path = chooseFile(false, "Select FR File", "选择频响文件", "FR Files (*.csv *.txt *.mic)");
        if (!alive)
            return QString();
    }
    if (path.isEmpty())
        return QString();
    QByteArray data;
    const ReadResult read = readBytes(path, &data);
    if (read == ReadResult::OpenFailed) {
        qWarning() << "EqualizerTool::importCurve //failed to open curve file";
        return QString();
    }
    if (read == ReadResult::TooLarge) {
        qWarning() << "EqualizerTool::importCurve //The current curve file is too large";
        return QString();
    }
    // A file with more rows than allowed is invalid; so is one without the header line.
    std::vector<QByteArrayView> lines;
    size_t next = 0;
    bool header = false;
    if (splitLines(data, MaxCurveRows + 1, &lines)) {
        for (; next < lines.size() && !header; ++next) {
            const QStringList fields = QString::fromUtf8(lines[next]).split(QLatin1Char(','));
            header = fields.size() >= 2 && fields.at(0).toLower().contains(QLatin1String("fre(hz)")) &&
                     fields.at(1).toLower().contains(QLatin1String("raw(db)"));
        }
    }
    // Points sorted by frequency, the last of equal frequencies winning; rows without two
    // finite numbers (the first two fields), or at a frequency of 0 Hz or below, are dropped.
    std::vector<std::pair<double, double>> points;
    points.reserve(lines.size() - std::min(next, lines.size()));
    bool sorted = true;
    for (; header && next < lines.size(); ++next) {
        const QByteArrayView line = lines[next];
        const qsizetype comma = line.indexOf(',');
        if (comma < 0)
            continue;
        QByteArrayView second = line.sliced(comma + 1);
        const qsizetype secondEnd = second.indexOf(',');
        if (secondEnd >= 0)
            second.truncate(secondEnd);
        bool okX = false;
        bool okY = false;
        const double x = rowNumber(line.first(comma), &okX);
        const double y = rowNumber(second, &okY);
        if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y) || x <= 0.0)
            continue;
        if (!points.empty() && !(points.back().first < x))
            sorted = false;
        points.emplace_back(x, y);
    }
    if (!sorted) {
        // Equal frequencies stay in file order, so the last of each run is the one kept.
        std::stable_sort(points.begin(), points.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        auto kept = points.begin();
        for (auto it = points.begin(); it != points.end(); ++it) {
            if (kept != points.begin() && !((kept - 1)->first < it->first))
                *(kept - 1) = *it;
            else
                *kept++ = *it;
        }
        points.erase(kept, points.end());
    }
    if (!header || points.size() < 2) {
        qWarning() << "EqualizerTool::importCurve //The current curve is invalid";
        return QString();
    }
    QList<double> xs;
    QList<double> ys;
    xs.reserve(qsizetype(points.size()));
    ys.reserve(qsizetype(points.size()));
    for (const auto& [x, y] : points) {
        xs.append(x);
        ys.append(y);
    }

    SplineCurve spline;
    spline.mKind = SplineCurve::Cubic;
    spline.mLeftBoundary = SplineCurve::SecondDerivative;
    spline.mRightBoundary = SplineCurve::SecondDerivative;
    spline.mLeftValue = 0.0;
    spline.mRightValue = 0.0;
    spline.fit(xs, ys, SplineCurve::Cubic);

    QList<QPointF> fitted;
    fitted.reserve(mFrequencies.size());
    for (const int f : std::as_const(mFrequencies))
        fitted.append(QPointF(f, spline.value(f)));
    // Huge but finite rows can still overflow the fit (a steep slope, its extension past
    // the last row) or the curves computed from it: such a file is refused and the model
    // keeps what it had.
    QList<QPointF>& curve = target ? mTarget : mSource;
    QList<QPointF> previous = fitted;
    curve.swap(previous);
    updateTargetCurves();
    updateSourceCurves();
    updateFilteredCurves();
    const bool finite = finiteCurve(curve) &&
                        std::all_of(std::begin(kCurveNames), std::end(kCurveNames),
                                    [this](const char* name) { return finiteCurve(*getCurve(QLatin1String(name))); });
    if (!finite) {
        curve.swap(previous);
        updateTargetCurves();
        updateSourceCurves();
        updateFilteredCurves();
        qWarning() << "EqualizerTool::importCurve //The current curve is invalid";
        return QString();
    }
    return path;
}
