#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;
class TabWidgetS1M1;

// A census of the font families a widget tree shows its texts in. Every visible widget
// under (and including) a root, and every menu under it that a visible widget pops up, is
// painted on its own into a recording device, and each text it draws is taken with the font it is drawn
// in; the visible widgets that hold a text for the user (labels and buttons with a text,
// combo boxes, line edits, spin boxes, tab bars) are also asked for their font. The result
// names every widget with a text in another family.
namespace TextFontCensus {

struct Result
{
    // Empty for a census of texts that do not fit.
    QString family;
    // "objectName (ClassName): what, family" for each widget with a text not in the family.
    QStringList offenders;
    // How many texts were looked at (a census that saw none proves nothing).
    int texts = 0;

    // True when texts were seen and all of them are in the family.
    bool clean() const { return offenders.isEmpty() && texts > 0; }
    // What is wrong: the offenders one a line (alike lines once, with their count).
    QString report() const;
    // Takes in another census: its texts, and its offenders each led by `where`.
    void add(const Result& other, const QString& where);
};

Result take(QWidget* root, const QString& family);

// Texts cut short, in the same way: every text the visible widgets under a root draw lies
// wholly inside its widget (its advance within the width, its ink within the height, a
// pixel given for rounding), and none is shortened with an ellipsis unless the widget's
// tool tip holds the whole. Offenders name the widget, the text and where it is cut; the
// result names no family.
Result takeFit(QWidget* root);

// A main window shown as a user finds it: the language applied (English), shown, its
// layouts done. False when it was not shown.
bool showAsAUserFindsIt(QWidget* window);

// A window of its own (a dialog): shown, its census taken once it is exposed, hidden again.
Result takeShown(QWidget* window, const QString& family);
// What a tab of a dialog is looked at for: what it shows, or what it opens (takeOpened).
enum class TabPart { Shown, Opened };
// The settings dialog shown on each of its tabs in turn; offenders name the tab.
Result takeTabs(TabWidgetS1M1* dialog, const QString& family, TabPart part = TabPart::Shown);

// Every list and menu that the visible widgets under a root open, each opened as a user
// opens it (a combo box's popup through showPopup, a tool button's menu with each of its
// submenus, a menu of a shown widget popped up), taken once it is exposed and closed
// again; offenders name the widget that opened it. A tool button's menu is opened whoever
// owns it, so a menu made without a parent is looked at too.
Result takeOpened(QWidget* root, const QString& family);

// One menu popped up below `opener` (anywhere when there is none), taken once it is
// exposed and closed again; offenders are led by `where`.
Result takeMenu(QMenu* menu, const QWidget* opener, const QString& family, const QString& where);

// A modal box: `open` runs what opens it and returns once the box is closed. The census is
// taken from inside the box's own loop once the box is exposed; then `close` ends the box
// (it may first take more censuses into the result, e.g. of the box's other pages; without
// one the box is rejected). A box that never came up is an offender.
Result takeModal(const std::function<void()>& open, const QString& family,
                 const std::function<void(QWidget* box, Result& result)>& close = {});

} // namespace TextFontCensus
