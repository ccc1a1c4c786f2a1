#pragma once

// The device's gain steps of the AUX, BT and OTG IN inputs and of the outputs: index 0 is off, 99 the top.
// Boost scale: 0.5 dB steps from -10 to +9 dB, 1 dB steps from -52 to -10 dB, 2 dB steps from -88 to
// -52 dB. Unity scale: 0.5 dB steps from -10 to 0 dB, 1 dB steps from -88 to -10 dB.

// Index of a finite gain in dB; a step part is truncated toward zero.
int gainIndexFromDbBoost(double db);
int gainIndexFromDbUnity(double db);

// Gain in dB of a reported index.
float dbFromGainIndexBoost(int index);
float dbFromGainIndexUnity(int index);
