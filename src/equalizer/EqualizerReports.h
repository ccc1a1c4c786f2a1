#pragma once

#include <QtGlobal>

class EqualizerBase;

// Device reports to the equalizer dialogs: a frame's address and value in, the dialog's
// setter called without sending. Each returns whether it took the report. The main
// windows' frame handlers call them; the value conversions live here.
class EqualizerReports
{
public:
    // The R75's headphone equalizer "EQ_HP".
    static bool outputR75(EqualizerBase& dialog, quint16 address, qint32 value);
    // The R75's input equalizers "EQ_IN1" and "EQ_IN2".
    static bool inputsR75(EqualizerBase& in1, EqualizerBase& in2, quint16 address, qint32 value);
    // Band parameter 1 ... 5 (switch, type, gain, frequency, Q) of band b as the dialog's
    // band attribute; false for another parameter or band.
    static bool band(EqualizerBase& dialog, int band, int parameter, qint32 value);
};
