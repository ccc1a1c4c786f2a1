#pragma once

#include <QtGlobal>

// The level maths between decibels and the fixed-point linear gains the device and the
// driver exchange.
class LevelMath
{
public:
    // Gains travel as fixed-point numbers with this value as unity (0 dB).
    static constexpr qint64 UnityGain = 33554432; // 2^25
    static constexpr double SilenceDb = -90.0;

    // 20·log10(x / 2^25); -90 for x <= 0.
    static double linearToDb(qint64 linear);
    // 0 at or below the floor, else 10^(dB/20)·2^25 truncated toward zero.
    static qint64 dbToLinear(double dB, double floor);
};
