#pragma once

#include <QString>

#include <functional>

class QEvent;
class QLineEdit;
class QSlider;

// Rules shared by the faders that pair a slider with a text entry: the entry pattern of
// the whole-number faders, their value text, their slider event filter, and applying a
// typed entry to the slider.
class FaderEntry
{
public:
    // The entry pattern of a whole-number fader: empty, "-", "+", "-∞", "+∞" and every
    // integer of the range (positives also with "+", zero also as "-0" and "+0").
    static QString integerPattern(int min, int max);

    // "+5", "-5", zeroText for 0, "-∞" at the minimum when infinityAtMin is set.
    static QString integerText(int value, bool atMinimum, bool infinityAtMin, const QString& zeroText);

    // Wheel and double-click of the whole-number faders; swallows PageUp, PageDown, Home
    // and End. Returns true when the event was consumed.
    static bool filterIntegerSlider(QSlider& slider, QEvent* e, int defaultValue);

    // Applies the entry's text: "-∞" and "+∞" move to the ends, other texts without
    // digits rewrite the current position, a number moves to positionOf(text). When the
    // slider is already at the target, rewrite runs with it so the entry shows its
    // normal form. The entry then gives up the focus.
    static void apply(QLineEdit& entry, QSlider& slider, const std::function<void(int)>& rewrite,
                      const std::function<int(const QString&)>& positionOf);
};
