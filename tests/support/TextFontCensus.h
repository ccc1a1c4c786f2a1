#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TabWidgetS1M1;

// A census of the font families a widget tree shows its texts in. Every visible widget
// under (and including) a root, and every menu a visible widget pops up, is painted on its
// own into a recording device, and each text it draws is taken with the font it is drawn
// in; the visible widgets that hold a text for the user (labels and buttons with a text,
// combo boxes, line edits, spin boxes, tab bars) are also asked for their font. The result
// names every widget with a text in another family.
namespace TextFontCensus {

struct Result
{
    QString family;
    // "objectName (ClassName): what, family" for each widget with a text not in the family.
    QStringList offenders;
    // How many texts were looked at (a census that saw none proves nothing).
    int texts = 0;

    // True when texts were seen and all of them are in the family.
    bool clean() const { return offenders.isEmpty() && texts > 0; }
    // What is wrong: the offenders one a line (alike lines once, with their count).
    QString report() const;
};

Result take(QWidget* root, const QString& family);

// A main window shown as a user finds it: the language applied (English), shown, its
// layouts done. False when it was not shown.
bool showAsAUserFindsIt(QWidget* window);

// A window of its own (a dialog): shown, its census taken once it is exposed, hidden again.
Result takeShown(QWidget* window, const QString& family);
// The settings dialog shown on each of its tabs in turn; offenders name the tab.
Result takeTabs(TabWidgetS1M1* dialog, const QString& family);

} // namespace TextFontCensus
