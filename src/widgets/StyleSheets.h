#pragma once

#include <QString>

class QWidget;

namespace StyleSheets {

// Gives widget the sheet unless it has it already: setting a style sheet polishes the
// widget and everything below it again (and loads its pictures again), even when the
// sheet is the same. Resize handlers that rebuild their sheets from the size go through
// here, since most resizes leave the sheet as it was.
void setIfChanged(QWidget* widget, const QString& sheet);

} // namespace StyleSheets
