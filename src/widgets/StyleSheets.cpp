/*
 * Compares before setting, so an equal sheet costs nothing; null is ignored.
 */
#include "widgets/StyleSheets.h"

#include <QWidget>

namespace StyleSheets {

void setIfChanged(QWidget* widget, const QString& sheet)
{
    if (widget && widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

} // namespace StyleSheets
