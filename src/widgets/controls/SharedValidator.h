#pragma once

#include <QString>

class QRegularExpressionValidator;

// The validator for an entry pattern, made once per process and shared by every entry
// that uses the pattern. A validator compiles its own anchored copy of the expression, so
// one validator per control meant one compilation per control; entries only read it.
// It belongs to the application object; callers never delete it.
QRegularExpressionValidator* sharedPatternValidator(const QString& pattern);

// The characters a workspace name may not hold: backslash, star, question mark, double
// quote, less-than and greater-than sign, vertical bar and slash.
QString workspaceNameRefusedCharacters();

// The validator of a workspace name typed by the user: one or more characters, none of
// them refused (workspaceNameRefusedCharacters).
QRegularExpressionValidator* workspaceNameValidator();
