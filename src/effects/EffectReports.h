#pragma once

#include <QtGlobal>

class CompressorS1M1;
class DenoiseS1M1;
class DynamicsDialog;
class EffectS1M3;
class EffectS1M4;
class EffectS1M5;

// Device reports to the effect widgets: a frame's address (or parameter) and value in,
// the widget's setter called with send off. Each returns whether it took the report.
// The main windows' frame handlers call them; the value conversions live here.
class EffectReports
{
public:
    // R75 compressor, addresses 0x4601 ... 0x460D.
    static bool compressorR75(DynamicsDialog& dialog, quint16 address, qint32 value);
    // ZT40 compressor and expander groups, parameters 1 ... 12 (9 to 12 in the ZT40's order).
    static bool dynamicsZT40(DynamicsDialog& dialog, int parameter, qint32 value);
    // ZT40 noise reduction groups: parameter 2 is the level, 3 the switch.
    static bool denoiseZT40(DenoiseS1M1& dialog, int parameter, qint32 value);
    // R75 Mobile-page blocks; the noise reduction's and the reverb's addresses and codes are
    // those of their descriptions (TypedEffects).
    static bool compactCompressorR75(EffectS1M5& block, quint16 address, qint32 value);
    static bool noiseReductionR75(EffectS1M3& block, quint16 address, qint32 value);
    static bool reverbR75(EffectS1M4& block, quint16 address, qint32 value);
};
