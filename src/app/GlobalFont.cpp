#include "app/GlobalFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QResource>
#include <QScreen>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>

namespace {
constexpr int kFirstSize = 5;
constexpr int kLastSize = 60;
constexpr int kSizes = kLastSize - kFirstSize + 1;

enum class Unit
{
    Point,
    Pixel
};

void setSize(QFont& font, Unit unit, int size)
{
    if (unit == Unit::Point)
        font.setPointSize(size);
    else
        font.setPixelSize(size);
}

// Fitting grows a size from 5 until the text no longer fits. Each size measured the first
// time costs a font engine (a font configuration match and a face set-up, about half a
// millisecond), so growing one size at a time from 5 made fitting the largest part of the
// start-up. Here every measurement is kept per font (without its size), unit and text,
// and the first size that does not fit is found by probing where the measurements so far
// say it lies: usually the fitted size and the next, the very sizes the widget then uses.
//
// Line heights and advances grow with the size, so the first size that does not fit
// splits the range in two and the probes find the same size as growing one by one.
// Should a series of measurements ever be seen to shrink as the size grows, that series
// is searched one size after the other from 5 instead, still from the kept measurements.
class Measurements
{
public:
    static Measurements& instance()
    {
        static Measurements measurements;
        return measurements;
    }

    // Forgets everything: the fonts a family name stands for may have changed.
    void clear()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mSeries.clear();
    }

    // The first size from 5 to 60 at which the line height exceeds limit; 61 if none does.
    int firstHeightAbove(const QFont& font, Unit unit, int limit)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return firstAbove(series(font, unit, nullptr), font, unit, nullptr, limit);
    }

    // The same for the advance of text.
    int firstAdvanceAbove(const QFont& font, Unit unit, const QString& text, int limit)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return firstAbove(series(font, unit, &text), font, unit, &text, limit);
    }

private:
    struct Series
    {
        std::array<int, kSizes> values; // -1 until measured
        bool shrinks = false;           // some measurement was smaller than one at a lower size
    };

    // Series of advances are dropped in one go once there are this many (texts the user typed
    // could otherwise make the store grow without end).
    static constexpr int kMaxSeries = 4096;

    Series& series(const QFont& font, Unit unit, const QString* text)
    {
        QFont sizeless = font;
        sizeless.setPointSize(12);
        QString key = sizeless.key();
        key += unit == Unit::Point ? QStringLiteral("|pt|") : QStringLiteral("|px|");
        // Point sizes become pixels at the screen's resolution.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            key += QString::number(screen->logicalDotsPerInchY());
        if (text) {
            key += QLatin1Char('|');
            key += *text;
        }
        auto it = mSeries.find(key);
        if (it == mSeries.end()) {
            if (mSeries.size() >= kMaxSeries)
                mSeries.clear();
            Series fresh;
            fresh.values.fill(-1);
            it = mSeries.insert(key, fresh);
        }
        return it.value();
    }

    static int measure(Series& series, const QFont& font, Unit unit, const QString* text, int size)
    {
        int& value = series.values[size_t(size - kFirstSize)];
        if (value >= 0)
            return value;
        QFont sized = font;
        setSize(sized, unit, size);
        const QFontMetrics metrics(sized);
        value = text ? metrics.horizontalAdvance(*text) : metrics.height();
        for (int i = 0; i < kSizes && !series.shrinks; ++i) {
            const int other = series.values[size_t(i)];
            const int otherSize = kFirstSize + i;
            if (other >= 0 && ((otherSize < size && other > value) || (otherSize > size && other < value)))
                series.shrinks = true;
        }
        return value;
    }

    static int firstAbove(Series& series, const QFont& font, Unit unit, const QString* text, int limit)
    {
        if (!series.shrinks) {
            const int found = probe(series, font, unit, text, limit);
            if (!series.shrinks)
                return found;
        }
        int size = kFirstSize;
        while (size <= kLastSize && measure(series, font, unit, text, size) <= limit)
            ++size;
        return size;
    }

    // Search over a growing series: every size up to fits is known to fit, the size misfits
    // is known not to (kLastSize + 1 stands for "beyond the range").
    static int probe(Series& series, const QFont& font, Unit unit, const QString* text, int limit)
    {
        int fits = kFirstSize - 1;
        int misfits = kLastSize + 1;
        // Where to look first: from the nearest measurement already made, the size at which
        // the value would reach the limit if it grew in proportion to the size.
        int nearestSize = 0;
        int nearestValue = 0;
        for (int i = 0; i < kSizes; ++i) {
            const int value = series.values[size_t(i)];
            if (value < 0)
                continue;
            const int size = kFirstSize + i;
            if (value <= limit)
                fits = std::max(fits, size);
            else
                misfits = std::min(misfits, size);
            if (value > 0 && (nearestSize == 0 || std::abs(value - limit) < std::abs(nearestValue - limit))) {
                nearestSize = size;
                nearestValue = value;
            }
        }
        int guess = nearestSize ? estimate(nearestSize, nearestValue, limit) : firstGuess(unit, text, limit);
        int probes = 0;
        while (misfits - fits > 1) {
            // After a few proportional guesses, halve the interval.
            const int size = probes < 4 ? std::clamp(guess, fits + 1, misfits - 1) : (fits + misfits) / 2;
            const int value = measure(series, font, unit, text, size);
            ++probes;
            if (value <= limit) {
                fits = size;
                // The next size is the likely first misfit.
                guess = value > 0 ? std::max(estimate(size, value, limit), size + 1) : size + 1;
            } else {
                misfits = size;
                guess = value > 0 ? std::min(estimate(size, value, limit), size - 1) : size - 1;
            }
        }
        return misfits;
    }

    // Before anything is measured: a line is about 1.4 times the pixel size high; an
    // advance depends on the text, so it starts from a common size.
    static int firstGuess(Unit unit, const QString* text, int limit)
    {
        if (text)
            return 12;
        double pixelsPerPoint = 96.0 / 72.0;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            pixelsPerPoint = screen->logicalDotsPerInchY() / 72.0;
        const double perSize = unit == Unit::Point ? 1.4 * pixelsPerPoint : 1.4;
        return int(std::floor(double(limit) / perSize));
    }

    // The size around which the value crosses limit, the value growing in proportion to the
    // size; probing there and one above usually settles the search.
    static int estimate(int size, int value, int limit)
    {
        const double last = double(limit) * double(size) / double(value);
        return int(std::floor(last));
    }

    std::mutex mMutex;
    QHash<QString, Series> mSeries;
};

int lastFitting(int firstMisfit)
{
    return firstMisfit == kFirstSize ? kFirstSize - 1 : firstMisfit - 1;
}

int fitHeight(const QFont& font, Unit unit, int height)
{
    return lastFitting(Measurements::instance().firstHeightAbove(font, unit, height));
}

int fitRect(const QFont& font, Unit unit, const QString& text, int width, int height)
{
    // Growing stops at the first size where either the advance or the line height is too
    // large: the earlier of the two sizes where each alone stops.
    Measurements& measurements = Measurements::instance();
    int stop = kLastSize + 1;
    if (height != std::numeric_limits<int>::max())
        stop = measurements.firstHeightAbove(font, unit, height);
    if (stop > kFirstSize)
        stop = std::min(stop, measurements.firstAdvanceAbove(font, unit, text, width));
    return lastFitting(stop);
}

// Registers one font file. An uncompressed embedded file is handed over as it lies in the
// executable, without a copy on the heap (the CJK face alone is about 16 MB).
int addFont(const QString& path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.size() > 0)
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
    return QFontDatabase::addApplicationFont(path);
}

// Built during static initialisation, so that it exists before main like the other
// process-wide services.
[[maybe_unused]] GlobalFont& gGlobalFontConstruction = GlobalFont::instance();
} // namespace

GlobalFont& GlobalFont::instance()
{
    static GlobalFont font;
    return font;
}

bool GlobalFont::load(const QStringList& paths)
{
    if (paths.isEmpty()) {
        qWarning() << "GlobalFont::load // failed to load font";
        return false;
    }
    int firstId = -1;
    for (const QString& path : paths) {
        const int id = addFont(path);
        if (id < 0) {
            qWarning().noquote() << QStringLiteral("GlobalFont::load // failed to add file[%1]").arg(path);
            continue;
        }
        if (firstId < 0)
            firstId = id;
    }
    // A family name may now stand for another face: measure again.
    if (firstId >= 0)
        Measurements::instance().clear();
    const QStringList families = firstId < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(firstId);
    if (families.isEmpty()) {
        qWarning() << "GlobalFont::load // failed to load font";
        return false;
    }
    instance().mFamily = families.first();
    return true;
}

QFont GlobalFont::font()
{
    const QString& family = instance().mFamily;
    QFont result;
    if (family.isEmpty())
        return result;
    result.setFamily(family);
    result.setWeight(QFont::Bold);
    result.setPixelSize(16);
    return result;
}

int GlobalFont::fitPointSizeToHeight(QFont font, int height)
{
    return fitHeight(font, Unit::Point, height);
}

int GlobalFont::fitPixelSizeToHeight(QFont font, int height)
{
    return fitHeight(font, Unit::Pixel, height);
}

int GlobalFont::fitPointSizeToWidth(QFont font, const QString& text, int width)
{
    return fitRect(font, Unit::Point, text, width, std::numeric_limits<int>::max());
}

int GlobalFont::fitPointSizeToRect(QFont font, const QString& text, const QRect& rect)
{
    return fitRect(font, Unit::Point, text, rect.width(), rect.height());
}

int GlobalFont::fitPixelSizeToRect(QFont font, const QString& text, const QRect& rect)
{
    return fitRect(font, Unit::Pixel, text, rect.width(), rect.height());
}

int GlobalFont::textWidthAtHeight(QFont font, const QString& text, int height)
{
    font.setPointSize(Measurements::instance().firstHeightAbove(font, Unit::Point, height));
    return QFontMetrics(font).horizontalAdvance(text);
}

bool GlobalFont::textFits(const QFont& font, const QString& text, int width)
{
    return QFontMetrics(font).horizontalAdvance(text) <= width;
}

QString GlobalFont::widerText(const QString& first, const QString& second)
{
    QFont measure = font();
    measure.setPointSize(kFirstSize);
    const QFontMetrics metrics(measure);
    return metrics.horizontalAdvance(first) > metrics.horizontalAdvance(second) ? first : second;
}
