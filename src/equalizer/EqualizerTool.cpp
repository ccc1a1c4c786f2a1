#include "equalizer/EqualizerTool.h"

#include "app/ScratchFiles.h"
#include "dialogs/FileChoice.h"
#include "effects/SplineCurve.h"
#include "platform/FolderAnswer.h"
#include "platform/VerifiedFile.h"
#include "strips/common/ValueText.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringDecoder>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

namespace {

const QStringList kTypeCodes = {QStringLiteral("PK"), QStringLiteral("LP"), QStringLiteral("HP"),
                                QStringLiteral("LSC"), QStringLiteral("HSC")};

// A number as the files hold it: C-locale text; anything else, infinities and NaN
// included, reads as 0.
double readNumber(QStringView text)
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
    NoAnswer
};

// The bytes of a text file the user chose, read off this thread within a bound: a file on a
// share that has stopped answering would hold the window until the share answers. Only
// regular files are opened: a named pipe or a device would block or never end. A file over
// the byte cap is refused whole.
ReadResult readBytes(const QString& path, QByteArray* data)
{
    FolderAnswer::FileRead read = FolderAnswer::readFile(path, EqualizerTool::MaxFileBytes, FolderAnswer::ReadBound);
    switch (read.status) {
    case FolderAnswer::FileRead::Whole:
        *data = std::move(read.bytes);
        return ReadResult::Ok;
    case FolderAnswer::FileRead::TooLarge:
        return ReadResult::TooLarge;
    case FolderAnswer::FileRead::NoAnswer:
        return ReadResult::NoAnswer;
    case FolderAnswer::FileRead::Unreadable:
    case FolderAnswer::FileRead::NotFile:
        break;
    }
    return ReadResult::OpenFailed;
}

// The line that tells a file did not answer within the bound of a read.
void warnNoAnswer(const char* caller, const QString& path)
{
    qWarning().noquote() << QLatin1String(caller) << QStringLiteral("//the file")
                         << QDir::toNativeSeparators(path) << QStringLiteral("did not answer within")
                         << FolderAnswer::ReadBound.count() << QStringLiteral("ms");
}

// The number of lines of a text: a last line without a line end counts as well.
qsizetype lineCount(QByteArrayView data)
{
    return std::count(data.cbegin(), data.cend(), '\n') + (data.isEmpty() || data.back() == '\n' ? 0 : 1);
}

// Takes the first line off the bytes, its line end (LF or CR LF) removed; false once they
// are used up. LF and CR are single bytes in UTF-8 and never part of a longer sequence, so
// these are the lines of the decoded text.
bool takeByteLine(QByteArrayView* rest, QByteArrayView* line)
{
    if (rest->isEmpty())
        return false;
    const char* const begin = rest->data();
    const char* stop = static_cast<const char*>(std::memchr(begin, '\n', size_t(rest->size())));
    const qsizetype next = stop ? stop - begin + 1 : rest->size();
    qsizetype length = stop ? stop - begin : rest->size();
    if (length > 0 && begin[length - 1] == '\r')
        --length;
    *line = rest->first(length);
    *rest = rest->sliced(next);
    return true;
}

// A line of a file as it goes into a message: at most 80 characters, "..." marking a cut.
QString shortened(const QString& text)
{
    constexpr qsizetype kShown = 80;
    if (text.size() <= kShown)
        return text;
    const qsizetype kept = text.at(kShown - 1).isHighSurrogate() ? kShown - 1 : kShown;
    return text.left(kept) + QLatin1String("...");
}

bool isAscii(QByteArrayView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](char c) { return uchar(c) < 0x80; });
}

// True when the field, lower-cased, holds the word (lower-case ASCII). ASCII text is
// compared as it stands; other text is decoded and lower-cased as Unicode.
bool holdsLowered(QByteArrayView field, QLatin1String word)
{
    if (isAscii(field))
        return QLatin1String(field.data(), field.size()).contains(word, Qt::CaseInsensitive);
    return QString::fromUtf8(field).toLower().contains(word);
}

// The header of a curve file: its first comma-separated field holds "fre(hz)" and its
// second "raw(db)", lower-cased. Only these two fields are looked at, however long the
// line.
bool isCurveHeader(QByteArrayView line)
{
    const qsizetype comma = line.indexOf(',');
    if (comma < 0)
        return false;
    QByteArrayView second = line.sliced(comma + 1);
    const qsizetype secondEnd = second.indexOf(',');
    if (secondEnd >= 0)
        second.truncate(secondEnd);
    return holdsLowered(line.first(comma), QLatin1String("fre(hz)")) &&
           holdsLowered(second, QLatin1String("raw(db)"));
}

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isContinuation(char c)
{
    return (uchar(c) & 0xc0) == 0x80;
}

// The code point of the well-formed UTF-8 sequence of two or three bytes (the Basic
// Multilingual Plane, where every white space character lies) that the text starts with,
// and its length; a length of 0 for anything else.
qsizetype leadingCodePoint(QByteArrayView text, char32_t* point)
{
    const uchar lead = text.isEmpty() ? 0 : uchar(text.front());
    if (lead >= 0xc2 && lead <= 0xdf && text.size() >= 2 && isContinuation(text[1])) {
        *point = char32_t(lead & 0x1f) << 6 | char32_t(text[1] & 0x3f);
        return 2;
    }
    if (lead >= 0xe0 && lead <= 0xef && text.size() >= 3 && isContinuation(text[1]) && isContinuation(text[2])) {
        *point = char32_t(lead & 0x0f) << 12 | char32_t(text[1] & 0x3f) << 6 | char32_t(text[2] & 0x3f);
        // Overlong forms and surrogates are not well-formed.
        return *point >= 0x800 && (*point < 0xd800 || *point > 0xdfff) ? 3 : 0;
    }
    return 0;
}

// The same for the sequence the text ends with.
qsizetype trailingCodePoint(QByteArrayView text, char32_t* point)
{
    for (qsizetype length = 2; length <= 3 && length <= text.size(); ++length) {
        if (!isContinuation(text[text.size() - length]))
            return leadingCodePoint(text.last(length), point) == length ? length : 0;
    }
    return 0;
}

// The text without the white space (Unicode's included) at its ends.
QByteArrayView trimmedField(QByteArrayView text)
{
    char32_t point = 0;
    while (!text.isEmpty()) {
        qsizetype length = isAsciiSpace(text.front()) ? 1 : 0;
        if (length == 0 && uchar(text.front()) >= 0x80) {
            length = leadingCodePoint(text, &point);
            if (length > 0 && !QChar::isSpace(point))
                length = 0;
        }
        if (length == 0)
            break;
        text = text.sliced(length);
    }
    while (!text.isEmpty()) {
        qsizetype length = isAsciiSpace(text.back()) ? 1 : 0;
        if (length == 0 && uchar(text.back()) >= 0x80) {
            length = trailingCodePoint(text, &point);
            if (length > 0 && !QChar::isSpace(point))
                length = 0;
        }
        if (length == 0)
            break;
        text.chop(length);
    }
    return text;
}

// The numbers of curve rows, accepted and valued exactly as QString::toDouble() takes the
// field's UTF-8 text: C locale, white space (Unicode's too) around the number allowed.
// The usual field, an ASCII number with any white space around it, is read from its bytes
// without a string: QByteArrayView::toDouble() reads an ASCII number the same way, except
// that it takes an empty field for 0 and refuses infinities and NaN (which a row may not
// hold anyway), so empty and blank fields are refused here. A field with other characters
// between its ends is decoded into a buffer kept from field to field and read as text.
class RowNumberReader
{
public:
    double read(QByteArrayView field, bool* ok)
    {
        const QByteArrayView number = trimmedField(field);
        if (number.isEmpty()) {
            *ok = false;
            return 0.0;
        }
        if (isAscii(number))
            return number.toDouble(ok);
        return readDecoded(field, ok);
    }

private:
    double readDecoded(QByteArrayView field, bool* ok)
    {
        mText.resize(mDecoder.requiredSpace(field.size()));
        const QChar* const end = mDecoder.appendToBuffer(mText.data(), field);
        return QStringView(mText.data(), end - mText.data()).toDouble(ok);
    }

    // A BOM is not white space: the decoder keeps it, as it does inside a file.
    QStringDecoder mDecoder{QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
    QVarLengthArray<QChar, 64> mText;
};

// The curves computed from the Source and Target curves.
const char* const kCurveNames[] = {"TargetRaw",           "TargetCompensated",   "SourceRaw",
                                   "SourceCompensated",   "FilteredRaw",         "FilteredRawAlignment",
                                   "FilteredCompensated", "FilteredCompensatedAlignment"};

bool finiteCurve(const QList<QPointF>& curve)
{
    return std::all_of(curve.cbegin(), curve.cend(), [](const QPointF& p) { return std::isfinite(p.y()); });
}

// Writes the text through a temporary sibling that replaces the file only once the text is
// whole on the disk. What runs killed while writing there left goes first.
bool writeWhole(const QString& path, const QByteArray& text)
{
    // The folder the user chose is looked at off this thread first, within a bound: one on a
    // share that has stopped answering would hold the window in the write.
    const QString folder = QFileInfo(path).absolutePath();
    if (FolderAnswer::ask({folder}, FolderAnswer::LookBound).constFirst() == FolderAnswer::NoAnswer) {
        qWarning().noquote() << "EqualizerTool //the folder" << QDir::toNativeSeparators(folder)
                             << "did not answer within" << FolderAnswer::LookBound.count() << "ms:"
                             << QDir::toNativeSeparators(path) << "is not written";
        return false;
    }
    ScratchFiles::removeEndedBeside(path);
    return VerifiedFile::replace(path, text);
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

QString EqualizerTool::chooseFile(bool save, const char* english, const char* chinese, const char* filter,
                                  const char* suffix) const
{
    const QString caption =
        mLanguage == QLatin1String("Chinese") ? QString::fromUtf8(chinese) : QString::fromUtf8(english);
    return save ? FileChoice::saveFile(nullptr, caption, QString(), QString::fromLatin1(filter),
                                       QString::fromLatin1(suffix))
                : FileChoice::openFile(nullptr, caption, QString(), QString::fromLatin1(filter));
}

QString EqualizerTool::exportBandData(QString path)
{
    if (path.isEmpty()) {
        // The user's choice runs an event loop: the tool may be gone when it returns.
        const QPointer<EqualizerTool> alive(this);
        path = chooseFile(true, "Export Filter Parameters", "导出滤波参数", "txt Files (*.txt)", "txt");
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
        emit writeFailed(path);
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
    QByteArray data;
    const ReadResult read = readBytes(path, &data);
    if (read == ReadResult::NoAnswer)
        warnNoAnswer("EqualizerTool::importBandData", path);
    if (read == ReadResult::OpenFailed || read == ReadResult::NoAnswer) {
        qWarning() << "EqualizerTool::importBandData //failed to open filter parameters file";
        return QString();
    }
    if (read == ReadResult::TooLarge) {
        qWarning() << "EqualizerTool::importBandData //The current filter parameters file is too large";
        return QString();
    }
    // A file with more lines than allowed is invalid. In the others, a line is decoded and
    // split only when it has as many blanks or commas as a line of its form (counted in the
    // bytes: both are single bytes in UTF-8, never part of a longer sequence), so that a
    // long line of blanks or commas is passed over as it stands. Lines decode as in the
    // whole text: a BOM is dropped at the start of the file and kept anywhere else.
    QByteArrayView rest = lineCount(data) > MaxFilterLines ? QByteArrayView() : QByteArrayView(data);
    if (rest.startsWith("\xef\xbb\xbf"))
        rest = rest.sliced(3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QByteArrayView line;
    enum Form
    {
        None,
        Blank,
        Comma
    };
    Form form = None;
    double preGain = mPreGain;
    qsizetype lineNumber = 0;
    while (form == None && takeByteLine(&rest, &line)) {
        ++lineNumber;
        if (line == QByteArrayView("EQFilterParameters")) {
            form = Comma;
        } else if (line.contains("Preamp") && line.count(' ') == 2) {
            form = Blank;
            const QString text = decoder(line);
            preGain = readNumber(QStringView(text).split(QLatin1Char(' ')).at(1));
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
    // Lines of unknown filter types are skipped and reported once for the whole file: how
    // many, and the first of them.
    qsizetype skipped = 0;
    qsizetype firstSkippedLine = 0;
    QString firstSkipped;
    auto skip = [&](const QString& text) {
        if (skipped++ == 0) {
            firstSkippedLine = lineNumber;
            firstSkipped = shortened(text);
        }
    };
    // Only the tool's own bands are kept.
    QHash<QString, BandData> read_;
    while (takeByteLine(&rest, &line)) {
        ++lineNumber;
        if (form == Blank) {
            if (line.count(' ') != 11)
                continue;
            const QString text = decoder(line);
            const QList<QStringView> fields = QStringView(text).split(QLatin1Char(' '));
            const int type = int(kTypeCodes.indexOf(fields.at(3)));
            if (type < 0) {
                skip(text);
                continue;
            }
            QString name = fields.at(1).toString();
            name.remove(QLatin1Char(':'));
            if (!mBands.contains(name))
                continue;
            read_.insert(name, bandFrom(name, fields.at(2) == QLatin1String("ON"), type, readNumber(fields.at(5)),
                                        readNumber(fields.at(8)), readNumber(fields.at(11))));
        } else {
            const qsizetype commas = line.count(',');
            if (commas != 1 && commas != 5)
                continue;
            const QString text = decoder(line);
            const QList<QStringView> fields = QStringView(text).split(QLatin1Char(','));
            if (fields.size() == 2 && fields.at(0) == QLatin1String("PreGain")) {
                preGain = readNumber(fields.at(1));
            } else if (fields.size() == 6) {
                const int type = fields.at(2).toInt();
                if (type < 0 || type >= kTypeCodes.size()) {
                    skip(text);
                    continue;
                }
                const QString name = fields.at(0).toString();
                if (!mBands.contains(name))
                    continue;
                read_.insert(name, bandFrom(name, fields.at(1).toInt() != 0, type, readNumber(fields.at(3)),
                                            readNumber(fields.at(4)), readNumber(fields.at(5))));
            }
        }
    }

    if (skipped > 0) {
        qWarning().nospace() << "EqualizerTool::importBandData //unknown filter type, " << skipped
                             << (skipped == 1 ? " line" : " lines") << " skipped, the first at line " << firstSkippedLine
                             << ": " << firstSkipped;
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
        path = chooseFile(true, "Save FR File", "保存频响文件", "FR Files (*.csv)", "csv");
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
        emit writeFailed(path);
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
    if (read == ReadResult::NoAnswer)
        warnNoAnswer("EqualizerTool::importCurve", path);
    if (read == ReadResult::OpenFailed || read == ReadResult::NoAnswer) {
        qWarning() << "EqualizerTool::importCurve //failed to open curve file";
        return QString();
    }
    if (read == ReadResult::TooLarge) {
        qWarning() << "EqualizerTool::importCurve //The current curve file is too large";
        return QString();
    }
    // A file without the header line is invalid; so is one with more rows than allowed,
    // a row being a line after the header that holds a comma (empty lines and lines of
    // other text are passed over and do not count).
    QByteArrayView rest(data);
    QByteArrayView line;
    bool header = false;
    while (!header && takeByteLine(&rest, &line))
        header = isCurveHeader(line);
    // Points sorted by frequency, the last of equal frequencies winning; rows without two
    // finite numbers (the first two fields), or at a frequency of 0 Hz or below, are dropped.
    QList<double> xs;
    QList<double> ys;
    if (header) {
        const qsizetype rowsAtMost = std::min<qsizetype>(lineCount(rest), MaxCurveRows);
        xs.reserve(rowsAtMost);
        ys.reserve(rowsAtMost);
    }
    RowNumberReader numbers;
    qsizetype rows = 0;
    bool sorted = true;
    while (header && takeByteLine(&rest, &line)) {
        const qsizetype comma = line.indexOf(',');
        if (comma < 0)
            continue;
        if (++rows > MaxCurveRows)
            break;
        QByteArrayView second = line.sliced(comma + 1);
        const qsizetype secondEnd = second.indexOf(',');
        if (secondEnd >= 0)
            second.truncate(secondEnd);
        bool okX = false;
        bool okY = false;
        const double x = numbers.read(line.first(comma), &okX);
        const double y = numbers.read(second, &okY);
        if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y) || x <= 0.0)
            continue;
        if (!xs.isEmpty() && !(xs.constLast() < x))
            sorted = false;
        xs.append(x);
        ys.append(y);
    }
    if (!sorted) {
        // Equal frequencies stay in file order, so the last of each run is the one kept.
        const double* const x = xs.constData();
        const double* const y = ys.constData();
        std::vector<qsizetype> order(size_t(xs.size()));
        std::iota(order.begin(), order.end(), qsizetype(0));
        std::stable_sort(order.begin(), order.end(), [x](qsizetype a, qsizetype b) { return x[a] < x[b]; });
        QList<double> keptX;
        QList<double> keptY;
        keptX.reserve(xs.size());
        keptY.reserve(ys.size());
        for (const qsizetype i : order) {
            if (!keptX.isEmpty() && !(keptX.constLast() < x[i])) {
                keptX.last() = x[i];
                keptY.last() = y[i];
            } else {
                keptX.append(x[i]);
                keptY.append(y[i]);
            }
        }
        xs.swap(keptX);
        ys.swap(keptY);
    }
    if (!header || rows > MaxCurveRows || xs.size() < 2) {
        qWarning() << "EqualizerTool::importCurve //The current curve is invalid";
        return QString();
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
