#pragma once

#include <QString>
#include <QVariant>

class WorkspaceSubject;

// Mixed into every widget that keeps values in the workspace. Values live in the group
// mGroupName of the bound workspace. An observer is bound while it is on the store's
// list: it follows whatever workspace the store binds meanwhile, and once taken off the
// list (the list cleared at a page switch, the observer removed or detached) it neither
// saves nor loads until it is added again. A page's workspace thereby takes only what the
// page's own widgets and dialogs keep, whatever the widgets of other pages are shown.
class WorkspaceObserver
{
public:
    virtual ~WorkspaceObserver();

    // Writes key = value inside the observer's group (a float as the text of its number,
    // in at most six significant digits); nothing while the observer is not registered or
    // no workspace is bound.
    virtual void saveValue(QString key, QVariant value);

    // Writes a first-use default: key = value inside the observer's group unless the group
    // already holds key. A first load fills in only what is missing, so a value stored
    // before the group had its marker (a change or a report stored while the observer was
    // bound but not yet loaded) is kept, shown and sent by that load. Nothing while the
    // observer is not registered or no workspace is bound.
    void saveDefaultValue(const QString& key, const QVariant& value);

    // The value of key inside the observer's group (invalid when missing); the int 0
    // while the observer is not registered or no workspace is bound.
    virtual QVariant loadValue(QString key);

    // A first-use marker: whether the bound workspace's group holds key. Unbound while the
    // observer is not registered or no workspace is bound; asking writes nothing.
    enum class Marker
    {
        Unbound,
        Missing,
        Present
    };
    Marker marker(const QString& key) const;

    // Reloads the widget's controls from the workspace; called for every registered
    // observer when a workspace is opened.
    virtual void loadFromWorkspace() = 0;

protected:
    // Whether the observer is on the store's list and a workspace is bound: its values are
    // then read and changed in that workspace.
    bool isBound() const;

    // The store that registered the observer; null until then and again once it is detached.
    WorkspaceSubject* mStore = nullptr;
    // The group of this observer's values; the deriving widget sets its object name.
    QString mGroupName;

private:
    friend class WorkspaceSubject;
};
