#pragma once

#include <QString>

class QWidget;

namespace StyleSheets {

// Gives widget the sheet unless it has it already: setting a style sheet polishes the
// widget and everything below it again (and loads its pictures again), even when the
// sheet is the same. Resize handlers that rebuild their sheets from the size, and
// controls showing states the device reports again and again, go through here.
void setIfChanged(QWidget* widget, const QString& sheet);

} // namespace StyleSheets
