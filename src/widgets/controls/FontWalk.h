#pragma once

#include <QFont>

class QWidget;

// Gives a font to a whole widget tree. The tree is walked with a work list, breadth
// first, so a deep form costs no recursion; every descendant that is a widget takes the
// font, and the root too when asked.
namespace FontWalk {

void setChildrenFont(QWidget* root, const QFont& font);
void setTreeFont(QWidget* root, const QFont& font);

} // namespace FontWalk
