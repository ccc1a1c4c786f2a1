#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Conversions of an attribute's value text to the value of its frame. An empty result means nothing is
// sent. Decimal texts are read in double precision; a scaled result within 1e-6 of a whole number is
// that number (so "0.58" x100 is 58), any other result is truncated toward zero; results beyond the
// 32-bit range saturate; a text that reads as NaN or infinity gives nothing.
class AttributeConversion
{
public:
    // The text as a decimal integer; text that is not a whole number gives 0.
    static qint32 toInt(const QString& text);
    // 1 when toInt gives 0, else 0: a switch sent inverted.
    static qint32 inverted(const QString& text);
    // toInt + 1.
    static qint32 plusOne(const QString& text);
    // The decimal text times factor (10, 100, 10000; 1 for a plain truncation).
    static std::optional<qint32> scaled(const QString& text, double factor);
    // The linear gain of a decibel text, floor -90 dB.
    static std::optional<qint32> linear(const QString& text);
    // The device's gain indices of a decibel text (see GainIndex).
    static std::optional<qint32> boostIndex(const QString& text);
    static std::optional<qint32> unityIndex(const QString& text);
    // The group bits of an equalizer band number text: "1" 0x100 to "10" 0xA00, any other text 0.
    static int eqBandGroup(const QString& band);

    // Whole-number rule and saturation for a finite double.
    static qint32 toWhole(double value);

private:
    static std::optional<double> decimal(const QString& text);
};
