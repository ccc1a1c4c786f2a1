#pragma once

#include <QString>

class QRegularExpressionValidator;

// The validator for an entry pattern, made once per process and shared by every entry
// that uses the pattern. A validator compiles its own anchored copy of the expression, so
// one validator per control meant one compilation per control; entries only read it.
// It belongs to the application object; callers never delete it.
QRegularExpressionValidator* sharedPatternValidator(const QString& pattern);

// The validator of a workspace name typed by the user: one or more characters, none of
// them a backslash, star, question mark, double quote, less-than or greater-than sign,
// vertical bar or slash.
QRegularExpressionValidator* workspaceNameValidator();
