/*
 * Converts between dB and gain steps with straight-line pieces, one per step size, which meet at
 * their limits. The reverse functions return the exact dB of a whole step.
 */
#include "device/GainIndex.h"

#include "device/AttributeConversion.h"

namespace {

// Fixed points: 9 dB gives 99, -10 gives 61, -52 gives 19, -88 gives 1.
double boostIndex(double db)
{
    if (db >= -10.0) {
        return 99.0 - 2.0 * (9.0 - db);
    }
    if (db >= -52.0) {
        return 61.0 - (-10.0 - db);
    }
    if (db >= -88.0) {
        return 19.0 - 0.5 * (-52.0 - db);
    }
    return 0.0;
}

double unityIndex(double db)
{
    if (db >= -10.0) {
        return 99.0 - 2.0 * (0.0 - db);
    }
    if (db >= -88.0) {
        return 79.0 - (-10.0 - db);
    }
    return 0.0;
}

} // namespace

int gainIndexFromDbBoost(double db)
{
    return AttributeConversion::toWhole(boostIndex(db));
}

// -9.7 dB gives 79.6, cut to 79, which reads back as -10 dB.
int gainIndexFromDbUnity(double db)
{
    return AttributeConversion::toWhole(unityIndex(db));
}

float dbFromGainIndexBoost(int index)
{
    if (index >= 62) {
        return static_cast<float>(index - 62) * 0.5f - 9.5f;
    }
    if (index >= 20) {
        return static_cast<float>(index - 71);
    }
    if (index >= 1) {
        return static_cast<float>(2 * index - 90);
    }
    return -90.0f;
}

float dbFromGainIndexUnity(int index)
{
    if (index >= 80) {
        return static_cast<float>(index - 80) * 0.5f - 9.5f;
    }
    if (index >= 1) {
        return static_cast<float>(index - 89);
    }
    return -89.0f;
}
