/*
 * Turns the value texts of attributes into 32-bit frame values. The integer conversions go through
 * toInt. The decibel and factor conversions first go through decimal, which separates text that is
 * no number (read as 0) from NaN or infinity (no result). Scaled and linear results then end in
 * saturate, so they are clamped instead of wrapping.
 */
#include "device/AttributeConversion.h"

#include "device/GainIndex.h"
#include "device/LevelMath.h"

#include <cmath>
#include <limits>

namespace {

constexpr double wholeTolerance = 1e-6;

// The limits are tested before the cast, because casting a double outside the range of qint32 is
// undefined behaviour. NaN would pass both tests, so callers must rule it out first.
qint32 saturate(double value)
{
    if (value >= static_cast<double>(std::numeric_limits<qint32>::max())) {
        return std::numeric_limits<qint32>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<qint32>::min())) {
        return std::numeric_limits<qint32>::min();
    }
    return static_cast<qint32>(value);
}

} // namespace

qint32 AttributeConversion::toInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

qint32 AttributeConversion::inverted(const QString& text)
{
    return toInt(text) == 0 ? 1 : 0;
}

qint32 AttributeConversion::plusOne(const QString& text)
{
    const qint32 value = toInt(text);
    // The largest value stays as it is, since adding 1 would overflow a signed integer.
    return value == std::numeric_limits<qint32>::max() ? value : value + 1;
}

qint32 AttributeConversion::toWhole(double value)
{
    const double nearest = std::nearbyint(value);
    // A product such as 0.29 * 100 lands just below 29 in binary and would otherwise be cut to 28;
    // -2.7 is not near a whole number and becomes -2.
    if (std::fabs(value - nearest) <= wholeTolerance) {
        return saturate(nearest);
    }
    return saturate(std::trunc(value));
}

std::optional<double> AttributeConversion::decimal(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) {
        return 0.0;
    }
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<qint32> AttributeConversion::scaled(const QString& text, double factor)
{
    const std::optional<double> value = decimal(text);
    if (!value) {
        return std::nullopt;
    }
    const double product = *value * factor;
    // A finite text can still overflow when multiplied; toWhole expects a finite value, so
    // infinity is clamped here.
    if (std::isinf(product)) {
        return saturate(product);
    }
    return toWhole(product);
}

std::optional<qint32> AttributeConversion::linear(const QString& text)
{
    const std::optional<double> db = decimal(text);
    if (!db) {
        return std::nullopt;
    }
    const qint64 gain = LevelMath::dbToLinear(*db, LevelMath::SilenceDb);
    return saturate(static_cast<double>(gain));
}

std::optional<qint32> AttributeConversion::boostIndex(const QString& text)
{
    const std::optional<double> db = decimal(text);
    if (!db) {
        return std::nullopt;
    }
    return gainIndexFromDbBoost(*db);
}

std::optional<qint32> AttributeConversion::unityIndex(const QString& text)
{
    const std::optional<double> db = decimal(text);
    if (!db) {
        return std::nullopt;
    }
    return gainIndexFromDbUnity(*db);
}

int AttributeConversion::eqBandGroup(const QString& band)
{
    static const char* const bands[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    for (int i = 0; i < 10; ++i) {
        if (band == QLatin1String(bands[i])) {
            // Band "3" gives 0x300. The text must match exactly, so "03" gives 0, which
            // eqBandFrames treats as no band.
            return (i + 1) << 8;
        }
    }
    return 0;
}
