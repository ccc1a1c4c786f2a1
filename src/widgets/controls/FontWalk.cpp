/*
 * Sets one font on widgets through a shared queue walk; the two entry points differ only in
 * whether the root itself takes it.
 */
#include "widgets/controls/FontWalk.h"

#include <QList>
#include <QWidget>

namespace {

void walk(QWidget* root, const QFont& font, bool includeRoot)
{
    if (!root)
        return;
    QList<QWidget*> work{root};
    while (!work.isEmpty()) {
        QWidget* widget = work.takeFirst();
        if (widget != root || includeRoot)
            widget->setFont(font);
        // children() also lists layouts and other plain objects, so the type check must come
        // before the static cast.
        for (QObject* child : widget->children()) {
            if (child->isWidgetType())
                work.append(static_cast<QWidget*>(child));
        }
    }
}

} // namespace

void FontWalk::setChildrenFont(QWidget* root, const QFont& font)
{
    walk(root, font, false);
}

void FontWalk::setTreeFont(QWidget* root, const QFont& font)
{
    walk(root, font, true);
}
