#pragma once

#include <QString>

// What a click on a processor button (EQ, DUCKING, NC, COMP, EXP) reports: a right
// click or a left double click opens its window ("Show"), a toggle reports "On"/"Off";
// every other click event reports nothing (empty).
namespace ProcessorClick {

QString report(const QString& state);

} // namespace ProcessorClick
